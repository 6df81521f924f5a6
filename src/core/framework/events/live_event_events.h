#pragma once
/// Events of the timed activities, the battle pass and the season pass, the continuous bundle,
/// feature gates, mail and the board game.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

// The points activity.
TORV_EVENT_1(ActivityPointChangeEvent, int, DeltaValue)
TORV_EVENT_0(ActivityPointStageChangeEvent)
TORV_EVENT_0(ActivityRequestedEvent)
TORV_EVENT_0(ActivityEndEvent)
TORV_EVENT_1(ActivityStatusChangeEvent, live_events::ActivityStatus, NewStatus)
TORV_EVENT_0(ActivityRewardSpinEvent)

// The battle pass.
TORV_EVENT_0(BattlePassPointChangeEvent)
TORV_EVENT_0(BattlePassActivePassEvent)
TORV_EVENT_0(BattlePassClaimRewardFreeEvent)
TORV_EVENT_0(BattlePassClaimRewardPassEvent)
TORV_EVENT_0(BattlePassClaimExtraRewardEvent)
TORV_EVENT_0(BattlePassDailyMissionUpdatedEvent)
TORV_EVENT_0(BattlePassWeekMissionUpdatedEvent)
TORV_EVENT_0(BattlePassSeasonMissionUpdatedEvent)
TORV_EVENT_0(BattlePassClaimDailyMissionEvent)
TORV_EVENT_0(BattlePassClaimWeekMissionEvent)
TORV_EVENT_0(BattlePassClaimSeasonMissionEvent)
TORV_EVENT_0(BattlePassMissionProgressChangeEvent)

// The season pass.
TORV_EVENT_1(PassPointChangeEvent, bool, UpGrade)
TORV_EVENT_1(PassRewardClaimEvent, int, Level)
TORV_EVENT_0(PassLoopRewardClaimEvent)
TORV_EVENT_0(ActivatePassTicketEvent)
TORV_EVENT_0(UpdatePassDailyMissionsEvent)
TORV_EVENT_0(UpdatePassSeasonMissionsEvent)
TORV_EVENT_0(PassMissionClaimEvent)
TORV_EVENT_0(PassActiveEvent)
TORV_EVENT_0(PassDeActiveEvent)

// The continuous bundle.
TORV_BUNDLE_EVENT_0(GenerateContinuousBundleEvent)
TORV_BUNDLE_EVENT_0(ContinuousBundleFinishedEvent)
TORV_BUNDLE_EVENT_0(ContinuousBundleClaimedRewardEvent)

TORV_EVENT_1(FeatureOpenEvent, design_data::RuleFeatureName, FeatureName)
TORV_EVENT_0(MailListRefreshEvent)
TORV_EVENT_1(GotMailAttachmentEvent, IntList, rewardIds)
TORV_EVENT_0(MailListReadyEvent)
TORV_EVENT_0(MailPastEvent)
TORV_EVENT_0(RichManUseDiceEvent)
TORV_EVENT_1(RichManRequestedEvent, int, EventId)
TORV_EVENT_0(MonopolyUIGoRoundEndEvent)
TORV_EVENT_1(RichManStateChangedEvent, live_events::EventRichManState, State)
TORV_EVENT_0(MonopolyMissionProgressChangeEvent)
TORV_EVENT_0(MonopolyResourceChangeEvent)
TORV_EVENT_2(DailyCheckinUpdateEvent, bool, RefreshFlag, bool, IsAddition)
TORV_EVENT_1(EventShopBuyItemSuccessEvent, int, EventShopItemId)

}  // namespace torv::core
