/*
 * Writes a snapshot of the check-in into a JSON object: the main track's numbers, the navigation
 * bar's red dots, the place of the dialog's close button and the newbie track. The main track's
 * values are written on each call, while the other parts are added only when their source exists.
 * A reader therefore has to take a missing key as "not there", not as false.
 */
#include "screens/checkin/checkin_debug_view.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/host/server_time_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/model_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "screens/checkin/daily_checkin_ui.h"
#include "screens/checkin/newbie_checkin_view.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/navigation/navigation_ui.h"

namespace torv::screens {

void CheckinDebugView::Describe(nlohmann::json& state) {
    const auto& model = live_events::ModelManager::Instance().GetModel<live_events::IDailyCheckinModel>();
    // The assignment replaces an earlier "checkin" whole, so keys from a previous call do not
    // linger. The reference points into state, and the parts below add to it in place.
    auto& checkin = state["checkin"] = {
        {"main", model.IsMainCheckinEnabled()},        {"state", static_cast<int>(model.GetCheckinAbleState())},
        {"due", model.IsCheckinAbleIncludeAddition()}, {"day", model.CeaselessRewardIndex()},
        {"counted", model.AccumulateDayCount()},       {"threshold", model.AccumulateRewardIndex()},
    };
    if (const auto* player = player::PlayerManager::GetPlayerInfo()) checkin["gameDay"] = player->Version.GameDay;
    // The red dot on the navigation bar's check-in button, and on the folder that holds it.
    if (const auto nav = ui::UIManager::FindUI<ui::NavigationUI>())
        for (const auto& [name, path] : {std::pair{"dot", "Content/Folder/Content/DailyReward/RedDot"},
                                         std::pair{"folderDot", "Content/Folder/RedDot"}})
            if (const Ref<Node> dot = ui::UIHelper::FindChild(nav->GetUITransform(), path))
                checkin[name] = dot->IsActiveSelf();
    // The dialog's close button, in screen pixels: a cross cut by the screen's edge shows here.
    if (const auto dialog = ui::UIManager::FindUI<DailyCheckinUI>(); dialog && !dialog->IsClosed() && Camera::Main())
        if (const auto icon = dialog->GetComponent<RectTransform>("Dialog/CloseButton/Icon")) {
            // Corners 0 and 2 are taken as opposite ends of the icon, and min and max sort them
            // whichever way they project. On a screen 1080 pixels wide, a right of 1095 means 15
            // pixels are cut off.
            const auto corners = icon->GetWorldCorners();
            const Camera& camera = *Camera::Main();
            const float a = camera.WorldToScreen(corners[0]).x;
            const float b = camera.WorldToScreen(corners[2]).x;
            checkin["close"] = {{"left", std::min(a, b)}, {"right", std::max(a, b)}};
        }
    // Without a newbie track the "newbie" key is left out. "able" is judged against the server's
    // time at the moment of the call.
    if (const auto* track = NewbieCheckinContentView::Track())
        checkin["newbie"] = {{"step", track->CheckingIndex()},
                             {"opens", track->NextAbleCheckinTime()},
                             {"able", track->IsAbleCheckin(core::ServerTimeManager::TimeStamp())}};
}

}  // namespace torv::screens
