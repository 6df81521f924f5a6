#pragma once
/// Bringing a screen actor inside its slot.
#include "engine/scene/node.h"

namespace torv::ui {

/// A creature's screen model stands on its feet at the slot's centre and grows with its stage, so
/// that a grown one rises far out of a small slot: this brings the actor inside the slot, its
/// authored box no larger than the slot and centred on it. An actor without a box of its own is
/// left as it is. Returns the actor.
Ref<Node> FitActorInSlot(const Ref<Node>& actor);

}  // namespace torv::ui
