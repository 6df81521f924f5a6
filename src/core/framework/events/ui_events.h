#pragma once
/// Events of the screens, the navigation bar and the buttons that the tutorial waits for.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

TORV_EVENT_1(OpenUIEvent, ScreenClass, UIType)
// clang-format off
/// A screen's opening animation has ended. A screen closed before then still announces the end, so
/// that nothing waits for it for good; `ClosedEarly` tells that the player never saw it open.
class OpenUIAnimEndEvent final : public BaseEvent { TORV_EVENT_NAME(OpenUIAnimEndEvent)
    explicit OpenUIAnimEndEvent(ScreenClass type, bool closedEarly = false)
        : BaseEvent(kEventName), UIType(type), ClosedEarly(closedEarly) {}
    const ScreenClass UIType;
    const bool ClosedEarly; };
// clang-format on
TORV_EVENT_1(CloseUIEvent, ScreenClass, UIType)
TORV_EVENT_1(CloseUIAnimEndEvent, ScreenClass, UIType)
TORV_EVENT_1(ShowUIEvent, ScreenClass, UIType)
TORV_EVENT_1(HideUIEvent, ScreenClass, UIType)
TORV_EVENT_0(NavigationVisibleChangeEvent)
TORV_EVENT_0(AppendHeadUpEvent)
TORV_EVENT_0(SettingEggFiveEvent)
TORV_EVENT_1(ClickMaskEvent, int, GuideId)
TORV_EVENT_0(ClickLevelDetailStartButtonEvent)
TORV_EVENT_0(ClickLevelDetailCloseButtonEvent)
TORV_EVENT_0(ClickDoubleChallengeRewardEvent)
TORV_EVENT_0(ClickBackToCampEvent)
TORV_EVENT_0(MainMissionDetailShowEvent)
TORV_EVENT_0(SubMissionDetailShowEvent)
TORV_EVENT_1(ChooseLevelRewardEvent, bool, IsSelected)
TORV_EVENT_1(LevelRewardSelectedEvent, int, Gem)
TORV_EVENT_0(LevelGoalCloseEvent)
TORV_EVENT_1(OpenQuestBoxUIEvent, bool, IsMissionDone)
TORV_EVENT_0(EnterLevelMapEvent)

// Tutorial.
TORV_EVENT_1(GuideStepStartEvent, int, GuideID)
TORV_EVENT_1(GuideStepEndEvent, int, GuideID)
TORV_EVENT_1(GuideGroupFinishEvent, int, GroupID)
TORV_EVENT_0(GuideShowFogAnimEvent)

}  // namespace torv::core
