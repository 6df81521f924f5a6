#include "screens/home/camp_arrival.h"

#include "design_data/constants/configure.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/model_manager.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "screens/checkin/daily_checkin_ui.h"
#include "screens/home/daily_chest_ui.h"
#include "screens/home/daily_trade_entry_ui.h"
#include "ui/scene/scene_helper.h"
#include "world/core/world_manager.h"

namespace torv::screens {

namespace {

/// The daily chest stands on the map under the Stone layer. Its spot lies out in the mist, so its
/// screen keeps the world-space order above the mist, and the ready chest its own canvas above that.
void OpenDailyChestUi() {
    const Ref<Node> stone = world::WorldManager::GetMapLayer(world::WorldLayerType::Stone);
    if (stone) ui::SceneHelper::OpenUI<DailyChestUi>(stone, design_data::Configure::Home::DailyChestWorldPos);
}

/// The trader opens at canvas order 1; the scene-screen set-up then moves it to its own order.
void OpenDailyTradeEntryUi() {
    const Ref<Node> stone = world::WorldManager::GetMapLayer(world::WorldLayerType::Stone);
    if (stone)
        ui::SceneHelper::OpenUI<DailyTradeEntryUi>(stone, design_data::Configure::Home::DailyTradeWorldPos,
                                                   ui::UIParams{1});
}

/// The chest and the trader on the map, then a due check-in, which opens by itself.
void OpenCampScreens() {
    OpenDailyChestUi();
    OpenDailyTradeEntryUi();
    using live_events::FeatureOpenManager;
    if (FeatureOpenManager::AreSelfOpeningScreensHeld() || !FeatureOpenManager::IsDailyCheckinOpened() ||
        !live_events::ModelManager::Instance()
             .GetModel<live_events::IDailyCheckinModel>()
             .IsCheckinAbleIncludeAddition())
        return;
    const player::BehaviorDataManager* behaviour = player::BehaviorDataManager::Instance();
    if (behaviour && behaviour->GetUiOpenTime(ui::ScreenTypeOf<DailyCheckinUI>()) == 0)
        DailyCheckinUI::OpenWithUnlockAnim();
    else
        DailyCheckinUI::OpenAvoidGuide();
}

/// The events ask the server for what runs now, and bring up the screens they open on arrival.
void WakeEvents() {
    live_events::ActivityManager::RequestActivity();
    live_events::BattlePassManager::Request();
    live_events::BattlePassManager::CheckDisplayUI();
    live_events::EventRichManManager::Instance().RequestRichManEvent();
    live_events::ActivityManager::OnAutoOpenActivityEnterUI(false);
    live_events::ActivityManager::CheckOpenActivityFinishUI();
    live_events::PuzzleEventManager::TryOpenPuzzleUi();
    live_events::EventRichManManager::Instance().TryOpenRichManUi();
}

}  // namespace

void RegisterCampArrival() {
    player::HomeManager::SetArrival({&OpenCampScreens, &WakeEvents});
}

}  // namespace torv::screens
