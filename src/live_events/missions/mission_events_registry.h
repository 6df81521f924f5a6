#pragma once
/// The mission kinds and the game events each of them listens to: every mission-relevant event
/// is passed on to the owners that joined (worlds, boxes, guide steps), which test their missions
/// with `HandleEvent`.
#include <cstring>
#include <functional>
#include <vector>

namespace torv::core {
class BaseEvent;
}
namespace torv::world {
class MissionInfo;
}

namespace torv::live_events {

class MissionEventsRegistry {
public:
    // TODO(live_events): the registry's subscriptions to the game events and its kinds' rules.
    static void Init() {}
    static void UnInit() { Registers().clear(); }

    /// Joins `owner->fn` to the events passed on; a pair joined twice is called twice.
    template <class O>
    static void RegisterEvents(O* owner, void (O::*fn)(const core::BaseEvent&)) {
        Registers().push_back({owner, KeyOf(fn), [owner, fn](const core::BaseEvent& e) { (owner->*fn)(e); }});
    }
    /// Removes the last joining of the same pair; nothing when it is absent.
    template <class O>
    static void UnRegisterEvents(O* owner, void (O::*fn)(const core::BaseEvent&)) {
        auto& list = Registers();
        const auto key = KeyOf(fn);
        for (auto i = list.size(); i-- > 0;)
            if (list[i].owner == owner && list[i].function == key) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    /// Passes the event to every joined owner, in joining order.
    static void OnMissionEvent(const core::BaseEvent& evt) {
        const auto snapshot = Registers();
        for (const auto& entry : snapshot) entry.call(evt);
    }
    static int CountRegistered() { return static_cast<int>(Registers().size()); }

    /// Whether the event advanced the mission; false for none or an empty one.
    static bool HandleEvent(const core::BaseEvent& evt, world::MissionInfo* mission) { return false; }
    /// Seeds a mission that counts what the world holds; false for other kinds.
    static bool HandleHaveTypeMission(world::MissionInfo* mission) { return false; }

private:
    struct Entry {
        const void* owner;
        std::vector<unsigned char> function;
        std::function<void(const core::BaseEvent&)> call;
    };
    template <class F>
    static std::vector<unsigned char> KeyOf(F fn) {
        std::vector<unsigned char> bytes(sizeof(F));
        std::memcpy(bytes.data(), &fn, sizeof(F));
        return bytes;
    }
    static std::vector<Entry>& Registers() {
        static std::vector<Entry> list;
        return list;
    }
};

}  // namespace torv::live_events
