/*
 * Decides when the open and close events of screens should hide or show the standing HUD, and
 * applies this to the scene's set of screens. One remembered class is the whole state: the first
 * triggering open sets it, and the close of that class clears it. The HUD screens are looked up by
 * name in `UIManager` on each pass, so those not open are skipped.
 */
#include "ui/core/ui_anim_controller.h"

#include <algorithm>

#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "world/query/world_helper.h"

namespace torv::ui {

namespace {

constexpr std::string_view kAnimTriggerUITypes[] = {"BookUi",         "ChainUi",   "ShopUI",      "ShopLevelUI",
                                                    "ShopActivityUI", "IapShopUi", "EventShopUI", "RichManMainUI"};

constexpr std::string_view kCampHud[] = {"NavigationUI", "MissionUI", "CurrencyUI", "WorldStatusUI"};
constexpr std::string_view kLevelMapHud[] = {"NavigationUI", "CurrencyUI", "LevelMapUi"};
constexpr std::string_view kLevelHud[] = {"NavigationUI", "CurrencyUI", "LevelMainUI", "LevelClockUI", "WorldStatusUI"};
constexpr std::string_view kActivityHud[] = {
    "ActivityMainUI", "NavigationUI", "ActivityMissionRewardEntryUI", "ActivityPointProgressUI", "MissionUI",
    "CurrencyUI",     "WorldStatusUI"};

// Shared by all scenes. Comparing pointers is enough, since `ScreenTypeOf` gives one value per
// class.
core::ScreenClass triggeredType = nullptr;

}  // namespace

std::span<const std::string_view> UIAnimController::AnimTriggerUITypes() {
    return kAnimTriggerUITypes;
}

std::span<const std::string_view> UIAnimController::HudSet(HudScene scene) {
    switch (scene) {
        case HudScene::Camp:
            return kCampHud;
        case HudScene::LevelMap:
            return kLevelMapHud;
        case HudScene::Level:
            return kLevelHud;
        case HudScene::Activity:
            return kActivityHud;
    }
    return {};
}

void UIAnimController::HandleOpen(HudScene scene, const core::OpenUIEvent& e) {
    // The question changes the state, so it is asked once per event: a second handler given the
    // same open event gets false and hides nothing.
    if (ShouldTriggerHideAnim(e.UIType)) HideAnimUI(scene, false);
}

void UIAnimController::HandleClose(HudScene scene, const core::CloseUIEvent& e) {
    if (ShouldTriggerShowAnim(e.UIType)) ShowAnimUI(scene, false);
}

void UIAnimController::HideAnimUI(HudScene scene, bool reset) {
    for (std::string_view name : HudSet(scene))
        if (auto ui = UIManager::FindUI(name)) ui->Hide(reset);
}

void UIAnimController::ShowAnimUI(HudScene scene, bool reset) {
    for (std::string_view name : HudSet(scene))
        if (auto ui = UIManager::FindUI(name)) ui->Show(reset);
}

std::optional<HudScene> UIAnimController::CurrentScene() {
    if (world::WorldHelper::IsCampWorld()) return HudScene::Camp;
    if (world::WorldHelper::IsLevelMap()) return HudScene::LevelMap;
    if (world::WorldHelper::IsLevelWorld()) return HudScene::Level;
    if (world::WorldHelper::IsActivityWorld()) return HudScene::Activity;
    return std::nullopt;
}

// Hides without remembering a class, so no close event undoes it; the caller has to show the HUD
// again.
void UIAnimController::HideCurrentUI(bool reset) {
    if (const auto scene = CurrentScene()) HideAnimUI(*scene, reset);
}

void UIAnimController::ShowCurrentSceneUI(bool reset) {
    if (const auto scene = CurrentScene()) ShowAnimUI(*scene, reset);
}

bool UIAnimController::ShouldTriggerHideAnim(core::ScreenClass type) {
    // While ShopUI is remembered, a dialog opened over it returns false here, and its close
    // returns false below, so the HUD stays hidden until ShopUI closes.
    if (triggeredType || !type) return false;
    const auto list = AnimTriggerUITypes();
    if (type->isDialog || std::find(list.begin(), list.end(), type->name) != list.end()) {
        triggeredType = type;
        return true;
    }
    return false;
}

bool UIAnimController::ShouldTriggerShowAnim(core::ScreenClass type) {
    if (!type || type != triggeredType) return false;
    triggeredType = nullptr;
    return true;
}

core::ScreenClass UIAnimController::TriggeredType() {
    return triggeredType;
}

void UIAnimController::Reset() {
    // A class left over from an earlier run would block every hide until that class closed.
    triggeredType = nullptr;
}

}  // namespace torv::ui
