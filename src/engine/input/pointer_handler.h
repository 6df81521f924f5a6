#pragma once
/// Components that receive pointer events. The event system finds, for each event, the nearest
/// node at or above the hit object with a target for that kind, and calls every such target there.
#include <array>

#include "engine/core/signal.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace torv {

class PointerTarget : public Component {
public:
    /// Whether this target wants events of this kind now.
    virtual bool Handles(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) = 0;
};

/// Fans pointer events out to signals, one per kind; a kind with no connection is not handled,
/// so events of that kind go on to the nodes above.
class PointerHandler : public PointerTarget {
public:
    static void Describe(ComponentFields<PointerHandler>& fields) {}

    Signal<const PointerEvent&>& On(PointerEventKind kind) { return _signals[static_cast<std::size_t>(kind)]; }

    bool Handles(PointerEventKind kind) const override { return !_signals[static_cast<std::size_t>(kind)].IsEmpty(); }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override {
        _signals[static_cast<std::size_t>(kind)].Emit(event);
    }

private:
    std::array<Signal<const PointerEvent&>, static_cast<std::size_t>(PointerEventKind::Count)> _signals;
};

}  // namespace torv
