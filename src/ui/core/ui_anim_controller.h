#pragma once
/// Slides the standing HUD of the current scene away while a dialog or a full-screen feature screen
/// is up, and back when exactly that screen closes. The scene HUD screens forward the open and
/// close events of every screen to their scene's handlers.
#include <optional>
#include <span>
#include <string_view>

#include "core/framework/events/ui_events.h"
#include "ui/core/screen_type.h"

namespace torv::ui {

/// The scenes with a HUD set of their own.
enum class HudScene { Camp, LevelMap, Level, Activity };

class UIAnimController {
public:
    /// Non-dialog classes that hide the HUD (exact classes).
    static std::span<const std::string_view> AnimTriggerUITypes();
    /// The HUD screens of a scene, in the order they are hidden and shown.
    static std::span<const std::string_view> HudSet(HudScene scene);

    static void HandleUIOpenInCamp(const core::OpenUIEvent& e) { HandleOpen(HudScene::Camp, e); }
    static void HandleUIOpenInLevelMap(const core::OpenUIEvent& e) { HandleOpen(HudScene::LevelMap, e); }
    static void HandleUIOpenInLevel(const core::OpenUIEvent& e) { HandleOpen(HudScene::Level, e); }
    static void HandleUIOpenInActivity(const core::OpenUIEvent& e) { HandleOpen(HudScene::Activity, e); }
    static void HandleUICloseInCamp(const core::CloseUIEvent& e) { HandleClose(HudScene::Camp, e); }
    static void HandleUICloseInLevelMap(const core::CloseUIEvent& e) { HandleClose(HudScene::LevelMap, e); }
    static void HandleUICloseInLevel(const core::CloseUIEvent& e) { HandleClose(HudScene::Level, e); }
    static void HandleUICloseInActivity(const core::CloseUIEvent& e) { HandleClose(HudScene::Activity, e); }

    static void HandleOpen(HudScene scene, const core::OpenUIEvent& e);
    static void HandleClose(HudScene scene, const core::CloseUIEvent& e);

    /// `Hide` or `Show` on each open screen of the scene's set.
    static void HideAnimUI(HudScene scene, bool reset);
    static void ShowAnimUI(HudScene scene, bool reset);
    static void HideAnimUIInCamp(bool reset) { HideAnimUI(HudScene::Camp, reset); }
    static void HideAnimUIInLevelMap(bool reset) { HideAnimUI(HudScene::LevelMap, reset); }
    static void HideAnimUIInLevel(bool reset) { HideAnimUI(HudScene::Level, reset); }
    static void HideAnimUIInActivity(bool reset) { HideAnimUI(HudScene::Activity, reset); }
    static void ShowAnimUIInCamp(bool reset) { ShowAnimUI(HudScene::Camp, reset); }
    static void ShowAnimUIInLevelMap(bool reset) { ShowAnimUI(HudScene::LevelMap, reset); }
    static void ShowAnimUIInLevel(bool reset) { ShowAnimUI(HudScene::Level, reset); }
    static void ShowAnimUIInActivity(bool reset) { ShowAnimUI(HudScene::Activity, reset); }
    /// The scene whose HUD is standing: camp, level map, level or activity world, tested in that
    /// order; none outside them.
    static std::optional<HudScene> CurrentScene();
    /// The same for the scene that is current; no scene: nothing.
    static void HideCurrentUI(bool reset);
    static void ShowCurrentSceneUI(bool reset);

    /// True, and remembered, for the first triggering class while none is remembered.
    static bool ShouldTriggerHideAnim(core::ScreenClass type);
    /// True, and forgotten, for the remembered class.
    static bool ShouldTriggerShowAnim(core::ScreenClass type);
    /// The class that hid the HUD, or null.
    static core::ScreenClass TriggeredType();
    /// Back to idle (a restart of the core).
    static void Reset();
};

}  // namespace torv::ui
