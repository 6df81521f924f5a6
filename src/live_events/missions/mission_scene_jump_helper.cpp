/*
 * Sends the player to the place where a mission can be advanced, by switching on the mission's
 * kind. Event-point missions depend on the current activity and its status, while level missions
 * leave home for the level map. The result is true on each path but the one that ends in the
 * not-open toast.
 */
#include "live_events/missions/mission_scene_jump_helper.h"

#include <string>

#include "design_data/localisation/lang.h"
#include "design_data/tables/table_enums.h"
#include "live_events/activity/activity_manager.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/records/mission_info.h"

namespace torv::live_events {

bool MissionSceneJumpHelper::HandleMissionSceneJump(const world::MissionInfo& missionInfo, std::string_view anaFrom) {
    using design_data::QuestType;
    switch (missionInfo.Type) {
        case QuestType::GainEventPoint: {
            const ActivityStatus status = ActivityManager::GetActivityStatus();
            // A mission that belongs to an activity other than the current one ends in the toast,
            // even while that other activity is in progress.
            if (missionInfo.Param == ActivityManager::GetCurrentActivityId()) {
                if (status == ActivityStatus::InProgress) {
                    ActivityManager::SwitchSceneToActivity(EnterFromType::Entrance, false);
                    return true;
                }
                if (status == ActivityStatus::InWarmUp) {
                    ui::UIQueueHelper::Enqueue("ActivityWarmUpUI", ui::UIParams{std::any(false)});
                    return true;
                }
            }
            ui::ToastHelper::Show(design_data::Lang::Get("CommonToast_SmallNotify_EventNotOpen"));
            return false;
        }
        case QuestType::FinishLevel:
            // The callback owns a copy of `anaFrom`, so it does not depend on the caller's string
            // still existing when it runs.
            ui::MiscHelper::ReadyForChangeWorld([from = std::string(anaFrom)] {
                player::HomeManager::LeaveHome();
                player::LevelManager::EnterLevelMap(from, false);
            });
            return true;
        default:
            return true;
    }
}

}  // namespace torv::live_events
