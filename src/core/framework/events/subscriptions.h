#pragma once
/// The handlers one owner has put on the bus, held by the owner: `End` takes them all off again,
/// and so does the set's end, so a handler cannot outstay the object it belongs to. Handlers end
/// in the order they were added. A set is the owner's member, added to from its own functions
/// (`_subscriptions.Add(this, &Owner::OnEvent)`); it is neither copied nor moved, since what it
/// holds names its owner.
#include <functional>
#include <utility>
#include <vector>

#include "core/framework/events/event_manager.h"

namespace torv::core {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { End(); }

    /// A member function of an owner with a lifeline, as `EventManager::Register` takes it.
    template <EventClass T, class O>
        requires std::is_base_of_v<Object, O>
    void Add(O* owner, void (O::*fn)(const T&)) {
        EventManager::Register(owner, fn);
        _ends.emplace_back([owner, fn] { EventManager::UnRegister(owner, fn); });
    }
    /// A free function, or a static manager's.
    template <EventClass T>
    void Add(void (*fn)(const T&)) {
        EventManager::Register(fn);
        _ends.emplace_back([fn] { EventManager::UnRegister(fn); });
    }

    /// The ending of a joining made with another registry, run with the rest.
    void AddEnd(std::function<void()> end) { _ends.push_back(std::move(end)); }

    /// Takes every handler off the bus; the set can be added to again afterwards.
    void End() {
        auto ends = std::move(_ends);
        _ends.clear();
        for (const auto& end : ends) end();
    }
    /// Whether any handler is on the bus through this set.
    bool Active() const { return !_ends.empty(); }

private:
    std::vector<std::function<void()>> _ends;
};

}  // namespace torv::core
