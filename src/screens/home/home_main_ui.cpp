#include "screens/home/home_main_ui.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/task/task.h"
#include "screens/home/func_director_ui.h"
#include "screens/mission/mission_ui.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/currency_helper.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/hud_cover.h"
#include "world/core/world_manager.h"
#include "world/map/map_entity.h"
#include "world/query/world_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(HomeMainUI, ui::UIRow::Normal(catalog::ResDefine::UiHome::HomeMainUI, 0).Permanent())

namespace {
/// How many frames the camp's view waits for its columns to stand in place.
constexpr int kFrameWaitFrames = 120;

/// Frames the camp's view between its columns once they stand still where they slid in to, the
/// goals column among them: the land that opens the camp does not start under them.
Task<> FrameOpenLandBetweenColumns() {
    std::vector<world::ScreenBox> before;
    std::optional<glm::vec2> opened;
    for (int frame = 0; frame < kFrameWaitFrames; ++frame) {
        co_await EndOfFrame{};
        world::GameWorld* camp = world::WorldManager::GetWorld();
        if (!camp || !world::WorldHelper::IsCampWorld()) co_return;
        // A view that the player or a lesson has moved meanwhile is theirs: it stays.
        const world::CameraOperator* rig = camp->GetMap() ? camp->GetMap()->GetCameraOperator() : nullptr;
        if (!rig) co_return;
        if (!opened) opened = rig->Center();
        if (rig->Center() != *opened || rig->IsMoving() || rig->IsInertialMove()) co_return;
        const auto goals = ui::UIManager::FindUI<MissionUI>();
        std::vector<world::ScreenBox> boxes = world::HudCover::Boxes();
        const auto same = [](const world::ScreenBox& a, const world::ScreenBox& b) {
            return a.min == b.min && a.max == b.max;
        };
        const bool still = !boxes.empty() && std::ranges::equal(boxes, before, same);
        if (goals && !goals->IsClosed() && still) {
            world::HudCover::FrameOpenLand(*camp);
            co_return;
        }
        before = std::move(boxes);
    }
}
}  // namespace

void HomeMainUI::OnOpen(const ui::UIParams&) {
    ui::CurrencyHelper::ShowCurrencyMode(ui::CurrencyBarMode::All);
    ui::UIManager::OpenUI<MissionUI>();
    ui::UIManager::OpenUI<FuncDirectorUI>();
    ui::UIAnimController::ShowAnimUIInCamp(true);
    Routines::Start(FrameOpenLandBetweenColumns(), GetUITransform());
    core::EventManager::Register(this, &HomeMainUI::OnOpenUIEvent);
    core::EventManager::Register(this, &HomeMainUI::OnCloseUIEvent);
}

void HomeMainUI::OnClose() {
    ui::UIManager::CloseUI<MissionUI>();
    ui::UIManager::CloseUI<FuncDirectorUI>();
    core::EventManager::UnRegister(this, &HomeMainUI::OnOpenUIEvent);
    core::EventManager::UnRegister(this, &HomeMainUI::OnCloseUIEvent);
}

void HomeMainUI::OnOpenUIEvent(const core::OpenUIEvent& e) {
    ui::UIAnimController::HandleUIOpenInCamp(e);
}

void HomeMainUI::OnCloseUIEvent(const core::CloseUIEvent& e) {
    ui::UIAnimController::HandleUICloseInCamp(e);
}

}  // namespace torv::screens
