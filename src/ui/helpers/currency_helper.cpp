/*
 * Forwards currency requests from screens to the currency bar, which the methods that need it look
 * up anew, so no pointer to a closed bar is kept. The lookup is null when no bar is open, and the
 * request is then dropped; the icon position has a fallback instead. The gem amount takes another
 * path: it goes out as an event and needs no bar here.
 */
#include "ui/helpers/currency_helper.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/render/camera.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_ui.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"

namespace torv::ui {

void CurrencyHelper::PlayFlyAnimation(core::CurrencyType type, int value, glm::vec2 beginPos, int elementIdForIcon) {
    if (const auto bar = UIManager::FindUI<CurrencyUI>())
        bar->PlayFlyAnimation(type, value, beginPos, elementIdForIcon);
}

void CurrencyHelper::ShowCurrencyMode(CurrencyBarMode mode) {
    if (const auto bar = UIManager::FindUI<CurrencyUI>()) {
        bar->Show(false);
        bar->ChangeBarMode(mode);
    }
}

void CurrencyHelper::ShowAsOverlay(CurrencyBarMode mode) {
    if (const auto bar = UIManager::FindUI<CurrencyUI>()) bar->ShowAsOverlayStyle(mode);
}

void CurrencyHelper::HideOverlay(bool force) {
    if (const auto bar = UIManager::FindUI<CurrencyUI>()) bar->HideOverlayStyle(force);
}

glm::vec2 CurrencyHelper::GetResIconWorldPosition(core::CurrencyType type) {
    if (const auto bar = UIManager::FindUI<CurrencyUI>()) return bar->GetResIconWorldPos(type);
    // Without a bar the screen's centre is turned into a world point; without a world as well, the
    // origin is returned.
    const glm::vec2 centre(Screen::GetWidth() * 0.5f, Screen::GetHeight() * 0.5f);
    if (const world::GameWorld* world = world::WorldManager::GetWorld())
        return world->GetWorldPositionWithScreenPos(centre);
    return glm::vec2(0);
}

void CurrencyHelper::SetGemText(int gem) {
    core::EventManager::Send(core::LevelRewardSelectedEvent(gem));
}

}  // namespace torv::ui
