#pragma once
/// The process-wide bus on which subsystems announce changes of state to each other. One channel
/// per event class, keyed by its simple name; a send runs the handlers at once, in registration
/// order, over the list of that moment.
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/framework/events/base_event.h"
#include "engine/scene/ref.h"

namespace torv::core {

template <class T>
concept EventClass = std::is_base_of_v<BaseEvent, T> && requires { T::kEventName; };

class EventManager {
public:
    /// Who a handler belongs to and which function it is, so that the same pair can be removed.
    struct HandlerKey {
        const void* owner = nullptr;
        std::vector<unsigned char> function;
        friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
    };

    class EventListener {
    public:
        virtual ~EventListener() = default;
        virtual void Trigger(const BaseEvent& msg) = 0;
        virtual int Count() const = 0;
    };

    template <class T>
    class EventListenerImpl final : public EventListener {
    public:
        struct Handler {
            HandlerKey key;
            /// Set for owners with a lifeline: the handler is skipped once the owner is gone.
            std::shared_ptr<Lifeline> lifeline;
            /// Set for owners held by shared pointers: locked for the call, which keeps them alive.
            std::weak_ptr<const void> holder;
            bool held = false;
            std::function<void(const T&)> call;
        };
        using List = std::vector<Handler>;

        void Trigger(const BaseEvent& msg) override { Call(static_cast<const T&>(msg)); }
        int Count() const override { return static_cast<int>(_list->size()); }

        void Call(const T& msg) const {
            if (_list->empty()) return;
            const std::shared_ptr<const List> snapshot = _list;
            for (const Handler& h : *snapshot) {
                if (h.lifeline && !h.lifeline->object) continue;
                const std::shared_ptr<const void> hold = h.holder.lock();
                if (h.held && !hold) continue;
                h.call(msg);
            }
        }
        /// The list is replaced, never changed, so a send that is walking it is not disturbed.
        void Append(Handler handler) {
            auto next = std::make_shared<List>(*_list);
            next->push_back(std::move(handler));
            _list = std::move(next);
        }
        void RemoveLast(const HandlerKey& key) {
            for (std::size_t i = _list->size(); i-- > 0;)
                if ((*_list)[i].key == key) {
                    auto next = std::make_shared<List>(*_list);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    _list = std::move(next);
                    return;
                }
        }

    private:
        std::shared_ptr<const List> _list = std::make_shared<List>();
    };

    // --- Registration ---------------------------------------------------------------------------
    /// A member function of an owner with a lifeline (a node, a component, a framework object);
    /// owners that are also shared (`enable_shared_from_this`) are kept alive for the call.
    template <EventClass T, class O>
        requires std::is_base_of_v<Object, O>
    static void Register(O* owner, void (O::*fn)(const T&)) {
        typename EventListenerImpl<T>::Handler h{
            Key(owner, fn), owner->GetLifeline(), {}, false, [owner, fn](const T& e) { (owner->*fn)(e); }};
        if constexpr (requires { owner->weak_from_this(); }) {
            h.holder = owner->weak_from_this();
            h.held = !h.holder.expired();
        }
        Channel<T>().Append(std::move(h));
    }
    template <EventClass T, class O>
        requires std::is_base_of_v<Object, O>
    static void UnRegister(O* owner, void (O::*fn)(const T&)) {
        if (auto* channel = FindChannel<T>()) channel->RemoveLast(Key(owner, fn));
    }

    /// A member function of an owner held by shared pointers: skipped once the owner is gone.
    template <EventClass T, class O>
    static void Register(const std::shared_ptr<O>& owner, void (O::*fn)(const T&)) {
        O* raw = owner.get();
        Channel<T>().Append({Key(raw, fn), {}, owner, true, [raw, fn](const T& e) { (raw->*fn)(e); }});
    }
    template <EventClass T, class O>
    static void UnRegister(const std::shared_ptr<O>& owner, void (O::*fn)(const T&)) {
        if (auto* channel = FindChannel<T>()) channel->RemoveLast(Key(owner.get(), fn));
    }

    /// A function of a static manager, which lives as long as the process.
    template <EventClass T>
    static void Register(void (*fn)(const T&)) {
        Channel<T>().Append({Key(nullptr, fn), {}, {}, false, fn});
    }
    template <EventClass T>
    static void UnRegister(void (*fn)(const T&)) {
        if (auto* channel = FindChannel<T>()) channel->RemoveLast(Key(nullptr, fn));
    }

    // --- Sending --------------------------------------------------------------------------------
    /// Runs the handlers of the event's own channel now. Throws `std::bad_cast` when that channel
    /// belongs to another class than T (sending a derived event as its base). An error of a
    /// handler stops the send and reaches the caller.
    template <EventClass T>
    static void Send(const T& e) {
        NoteSent(e.GetEventName());
        auto it = EventList().find(e.GetEventName());
        if (it == EventList().end()) return;
        auto* channel = dynamic_cast<EventListenerImpl<T>*>(it->second.get());
        if (!channel) throw std::bad_cast();
        channel->Call(e);
    }
    template <EventClass T>
    static void Send() {
        Send(T{});
    }
    /// Sends after `delaySeconds` of game time, also while the host is paused. It cannot be
    /// cancelled; a failure of the send is reported as a fault.
    template <EventClass T>
    static void SendDelay(T e, float delaySeconds) {
        StartDelayed(std::make_shared<const T>(std::move(e)), delaySeconds,
                     [](const BaseEvent& sent) { Send(static_cast<const T&>(sent)); });
    }

    template <EventClass T>
    static std::string_view GetEventName() {
        return T::kEventName;
    }

    /// Whether a channel exists under the key, and how many handlers it has (0 when none).
    static bool HasChannel(std::string_view key);
    static int CountHandlers(std::string_view key);

    /// Empties the table. The host does not call it: registrations outlive a restart.
    static bool Startup();
    static void Shutdown() {}

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::unique_ptr<EventListener>, KeyHash, std::equal_to<>>;
    static Table& EventList();

    template <class F>
    static HandlerKey Key(const void* owner, F fn) {
        HandlerKey key{owner, std::vector<unsigned char>(sizeof(F))};
        std::memcpy(key.function.data(), static_cast<const void*>(&fn), sizeof(F));
        return key;
    }

    /// The channel of T, made on first use. Throws `std::bad_cast` when another class holds the key.
    template <EventClass T>
    static EventListenerImpl<T>& Channel() {
        auto& slot = EventList()[std::string(T::kEventName)];
        if (!slot) slot = std::make_unique<EventListenerImpl<T>>();
        auto* channel = dynamic_cast<EventListenerImpl<T>*>(slot.get());
        if (!channel) throw std::bad_cast();
        return *channel;
    }
    template <EventClass T>
    static EventListenerImpl<T>* FindChannel() {
        auto it = EventList().find(T::kEventName);
        return it == EventList().end() ? nullptr : dynamic_cast<EventListenerImpl<T>*>(it->second.get());
    }

    /// Tells a watcher of the game's emissions that the event went out.
    static void NoteSent(std::string_view name);
    static void StartDelayed(std::shared_ptr<const BaseEvent> e, float delaySeconds, void (*send)(const BaseEvent&));
};

}  // namespace torv::core
