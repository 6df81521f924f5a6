#pragma once
/// Events of the NPCs: placed, moved, merged, commanded, asleep and awake.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

/// An NPC was double-clicked; the NPC is kept in the base's field and in this class's own.
class DoubleClickNpcEvent final : public NpcEvent {
    TORV_EVENT_NAME(DoubleClickNpcEvent)
    explicit DoubleClickNpcEvent(NpcRef master) : NpcEvent(kEventName, master), Master(std::move(master)) {}
    const NpcRef Master;
};

/// An NPC attribute changed; `ChangeValue` is the new value minus the old.
class NpcAttrChangedEvent final : public NpcEvent {
    TORV_EVENT_NAME(NpcAttrChangedEvent)
    NpcAttrChangedEvent(NpcRef master, world::NpcAttrIndex index, float oldValue, float newValue)
        : NpcEvent(kEventName, std::move(master)),
          Index(index),
          OldValue(oldValue),
          NewValue(newValue),
          ChangeValue(newValue - oldValue) {}
    const world::NpcAttrIndex Index;
    const float OldValue;
    const float NewValue;
    const float ChangeValue;
};

TORV_NPC_EVENT_0(NpcFocusEvent)
TORV_NPC_EVENT_2(NpcMoveEvent, bool, IsQuickMove, Point2, TargetPos)
TORV_NPC_EVENT_0(NpcDeadEvent)
TORV_NPC_EVENT_1(PushNpcEvent, bool, IsNew)
TORV_NPC_EVENT_0(PopNpcEvent)
TORV_NPC_EVENT_0(AttachNpcEvent)
TORV_NPC_EVENT_0(DetachNpcEvent)
TORV_NPC_EVENT_1(ActiveNpcEvent, bool, IsActive)
TORV_NPC_EVENT_0(NpcRestEvent)
TORV_NPC_EVENT_0(NpcEndRestEvent)
TORV_NPC_EVENT_0(NpcIdleEvent)

TORV_EVENT_2(MergeNpcEvent, NpcList, MergeList, IntList, MergeResult)
TORV_EVENT_2(NpcMergeOutElementEvent, int, NpcId, ElementList, Result)
TORV_EVENT_2(NpcSleepEvent, NpcRef, MasterNpc, bool, IsNew)
TORV_EVENT_1(NpcAwakeEvent, NpcRef, MasterNpc)
TORV_EVENT_0(NpcPolluteStoneEvent)
TORV_EVENT_1(NpcBeginDoCommandEvent, NpcCommandRef, Command)
TORV_EVENT_1(NpcDoCommandSuccessEvent, NpcCommandRef, Command)
TORV_EVENT_1(NpcDoCommandFailEvent, NpcCommandRef, Command)

}  // namespace torv::core
