#pragma once
/// Events of the merge board: elements placed, moved, tapped, merged, produced and built.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

TORV_ELEMENT_EVENT_0(ElementFocusEvent)
TORV_ELEMENT_EVENT_1(PushElementEvent, bool, IsNew)
TORV_ELEMENT_EVENT_0(PopElementEvent)
TORV_ELEMENT_EVENT_0(AttachElementEvent)
TORV_ELEMENT_EVENT_0(DetachElementEvent)
TORV_ELEMENT_EVENT_3(ActiveElementEvent, bool, IsUnlock, bool, IsNew, bool, FromMerge)
TORV_ELEMENT_EVENT_0(ClickElementEvent)
TORV_ELEMENT_EVENT_0(DoubleClickElementEvent)
TORV_ELEMENT_EVENT_1(PointerDownElementEvent, Tile, Position)
TORV_ELEMENT_EVENT_1(PointerUpElementEvent, Tile, Position)
TORV_ELEMENT_EVENT_1(DragElementEvent, Tile, Position)
TORV_ELEMENT_EVENT_3(DropElementEvent, Tile, PrePosition, Tile, NewPosition, bool, TriggeredMerge)
TORV_ELEMENT_EVENT_0(UseElementEvent)

/// Elements have merged. `ElementId` is the element id of the first merged element; `DepthIndex`
/// is 1 for the player's merge and one more for each merge that a product sets off in turn.
class MergeElementEvent final : public BaseEvent {
    TORV_EVENT_NAME(MergeElementEvent)
    /// `mergeList` holds at least one element.
    MergeElementEvent(ElementList mergeList, IntList mergeResultList, Tile basePosition, int depthIndex);

    const int ElementId;
    const ElementList MergeList;
    const IntList MergeResultList;
    const Tile BasePosition;
    const int DepthIndex;
};

TORV_EVENT_3(MergeElementDelayedEvent, int, ElementId, IntList, MergeResultList, Tile, BasePosition)
TORV_EVENT_1(MergeElementOnDeadEvent, int, ElementId)
TORV_EVENT_1(MergeElementOnSuperDeadEvent, int, ElementId)
TORV_EVENT_1(ElementDeadEvent, ElementRef, Target)
TORV_EVENT_0(UseElementBlessingStuffEvent)
TORV_EVENT_1(QuestUpgradeMissionDoneEvent, ElementUpgradeRef, Entity)
TORV_EVENT_0(ClaimQuestUpgradeMissionEvent)
TORV_EVENT_0(StartUpgradeEffectEvent)
TORV_EVENT_1(ElementBuildDoneEvent, BuildSiteRef, BuildSite)
TORV_EVENT_3(ActivityPointElementClaimEvent, int, ElementId, Point3, Position, int, Value)

// Production.
TORV_EVENT_2(AutoProduceEvent, ElementRef, From, int, TargetId)
TORV_EVENT_1(AutoChangeEvent, int, ElementID)
TORV_EVENT_2(ClickProduceEvent, ElementRef, From, int, TargetId)
TORV_EVENT_2(ClickProduceFinishEvent, ElementRef, From, IntList, ResultList)
TORV_EVENT_1(CollectProduceFinishEvent, ElementRef, From)
TORV_EVENT_1(AutoProduceFinishEvent, ElementRef, From)
TORV_EVENT_1(ClickRemainCountRecoverEvent, ElementRef, Element)

}  // namespace torv::core
