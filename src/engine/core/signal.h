#pragma once
/// A list of handlers, each named by its owner. A handler is (owner, member function), or
/// (owner, callable) when it need never be removed alone. An emit walks a snapshot in
/// registration order and skips owners that are gone, so handlers may emit, connect and
/// disconnect freely.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"

namespace torv {

template <class... Args>
class Signal {
public:
    /// Connects `owner->fn`; the same pair may be connected twice and then runs twice.
    template <class O>
    void Connect(O* owner, void (O::*fn)(Args...)) {
        Slot slot{owner->GetLifeline(), Key(fn), [owner, fn](Args... a) { (owner->*fn)(a...); }};
        Slots().push_back(std::move(slot));
    }
    /// Connects a callable owned by `owner`: dropped with it, removed only by DisconnectAll.
    void Connect(const Object* owner, std::function<void(Args...)> fn) {
        Slots().push_back(Slot{owner->GetLifeline(), {}, std::move(fn)});
    }
    void Connect(std::shared_ptr<Lifeline> owner, std::function<void(Args...)> fn) {
        Slots().push_back(Slot{std::move(owner), {}, std::move(fn)});
    }

    /// Removes the last connection of `owner->fn`.
    template <class O>
    void Disconnect(const O* owner, void (O::*fn)(Args...)) {
        auto key = Key(fn);
        auto& slots = Slots();
        for (auto it = slots.rbegin(); it != slots.rend(); ++it)
            if (it->owner.get() == owner->GetLifeline().get() && it->key == key) {
                slots.erase(std::next(it).base());
                return;
            }
    }
    void DisconnectAll(const Object* owner) { DisconnectAll(owner->GetLifeline().get()); }
    void DisconnectAll(const Lifeline* owner) {
        std::erase_if(Slots(), [owner](const Slot& s) { return s.owner.get() == owner; });
    }
    void Clear() { Slots().clear(); }

    void Emit(Args... args) const {
        if (_slots->empty()) return;
        const auto snapshot = _slots;  // handlers that change the list write a new copy
        for (const Slot& slot : *snapshot) {
            if (!slot.owner || !slot.owner->object) continue;
            slot.fn(args...);
        }
    }

    bool IsEmpty() const { return _slots->empty(); }
    int Count() const { return static_cast<int>(_slots->size()); }

private:
    using MemberKey = std::vector<unsigned char>;
    struct Slot {
        std::shared_ptr<Lifeline> owner;
        MemberKey key;
        std::function<void(Args...)> fn;
    };
    template <class F>
    static MemberKey Key(F fn) {
        MemberKey key(sizeof(F));
        std::memcpy(key.data(), &fn, sizeof(F));
        return key;
    }
    /// Copy on write while an emit walks the current list.
    std::vector<Slot>& Slots() {
        if (_slots.use_count() > 1) _slots = std::make_shared<std::vector<Slot>>(*_slots);
        return *_slots;
    }

    std::shared_ptr<std::vector<Slot>> _slots = std::make_shared<std::vector<Slot>>();
};

}  // namespace torv
