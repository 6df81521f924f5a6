#pragma once
/// The mission kinds and the game events each of them listens to: every mission-relevant event
/// is passed on to the owners that joined (worlds, boxes, guide steps), which test their missions
/// with `HandleEvent`. The registry owns no mission and keeps no progress.
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/framework/events/subscriptions.h"

namespace torv::core {
class BaseEvent;
}
namespace torv::world {
class MissionInfo;
}
namespace torv::design_data {
enum class QuestType : int;
}

namespace torv::live_events {

class MissionEventsRegistry {
public:
    /// The `Level` column value of a nest element.
    static constexpr std::string_view NestLevelStr = "Level_Nest";

    /// A kind's rule: whether the event advanced the mission (see `MissionInfo::AddProgress`).
    using Rule = bool (*)(world::MissionInfo& mission, const core::BaseEvent& evt);

    /// Listens to the thirty mission events on the bus, for the whole main game state.
    static void Init();
    /// Stops listening and lets every owner go.
    static void UnInit();

    /// Joins `owner->fn` to the events passed on; a pair joined twice is called twice.
    template <class O>
    static void RegisterEvents(O* owner, void (O::*fn)(const core::BaseEvent&)) {
        Registers().push_back(std::make_shared<Entry>(
            Entry{owner, KeyOf(fn), [owner, fn](const core::BaseEvent& e) { (owner->*fn)(e); }}));
    }
    /// Joins `owner->fn` for as long as the owner's set of subscriptions holds it.
    template <class O>
    static void RegisterEvents(core::Subscriptions& subscriptions, O* owner, void (O::*fn)(const core::BaseEvent&)) {
        RegisterEvents(owner, fn);
        subscriptions.AddEnd([owner, fn] { UnRegisterEvents(owner, fn); });
    }
    /// Removes the last joining of the same pair; nothing when it is absent.
    template <class O>
    static void UnRegisterEvents(O* owner, void (O::*fn)(const core::BaseEvent&)) {
        auto& list = Registers();
        const auto key = KeyOf(fn);
        for (auto i = list.size(); i-- > 0;)
            if (list[i]->owner == owner && list[i]->function == key) {
                // An owner that leaves while an event is being passed on is not called any more:
                // it may be gone by the time its turn comes.
                list[i]->left = true;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    /// Passes the event to every joined owner, in joining order; owners joining meanwhile wait for
    /// the next event.
    static void OnMissionEvent(const core::BaseEvent& evt);
    static int CountRegistered() { return static_cast<int>(Registers().size()); }

    /// Whether the event advanced the mission; false for none, an empty one or an unknown kind.
    static bool HandleEvent(const core::BaseEvent& evt, world::MissionInfo* mission);
    /// Seeds a status kind from what the loaded world holds now (added, not set); false for the
    /// kinds that have no such value.
    static bool HandleHaveTypeMission(world::MissionInfo* mission);
    /// The rule of a kind; null for a value outside the table.
    static Rule FindRule(design_data::QuestType type);

private:
    struct Entry {
        const void* owner;
        std::vector<unsigned char> function;
        std::function<void(const core::BaseEvent&)> call;
        bool left = false;
    };
    template <class F>
    static std::vector<unsigned char> KeyOf(F fn) {
        std::vector<unsigned char> bytes(sizeof(F));
        std::memcpy(bytes.data(), &fn, sizeof(F));
        return bytes;
    }
    static std::vector<std::shared_ptr<Entry>>& Registers() {
        static std::vector<std::shared_ptr<Entry>> list;
        return list;
    }
};

}  // namespace torv::live_events
