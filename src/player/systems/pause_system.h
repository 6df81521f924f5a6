#pragma once
/// Decides when the loaded world stands still: while a dialog or one of the listed full screens
/// is open, or while a feature forces a pause (tutorial steps, a level's start and end).
#include <array>
#include <cstdint>
#include <string_view>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"

namespace torv::core {
class OpenUIEvent;
class CloseUIEvent;
}  // namespace torv::core
namespace torv::ui {
struct ScreenType;
}

namespace torv::player {

class PauseSystem final : public Object {
public:
    /// The full screens that pause the world besides the dialogs, matched by exact class.
    static constexpr std::array<std::string_view, 9> IncludeUiTypes{
        "IapShopUi",           "BookUi", "ChainUi", "ShopUI", "ShopLevelUI", "ShopActivityUI", "PassUI",
        "NormalLevelRewardUI", "ReadyUI"};
    /// Dialogs that do not pause: none.
    static constexpr std::array<std::string_view, 0> ExcludeDialogTypes{};

    PauseSystem();
    ~PauseSystem() override;
    void Dispose();

    /// The forced pause that features set and clear.
    void PauseWorld(bool pause) { ForcePauseWorld(pause); }
    void ForcePauseWorld(bool value);
    void UiPauseWorld(bool value);
    void RegisterUi() { HandleUiStatusChange(true); }
    void UnRegisterUi() { HandleUiStatusChange(false); }

    /// A screen of that class opened or closed.
    void OnUIStatusChange(const ui::ScreenType* type, bool open);
    static bool IsDialogType(const ui::ScreenType* type);
    static bool IsIncludeUIType(const ui::ScreenType* type);
    static bool IsExcludeDialogType(const ui::ScreenType* type);

    int RegisterUiCount() const { return _registerUiCount; }
    bool IsForcePause() const { return _forcePause; }
    /// What the system last asked of the world.
    bool IsPausing() const { return _pausing; }

private:
    void OnUIOpen(const core::OpenUIEvent& e);
    void OnUIClose(const core::CloseUIEvent& e);
    void HandleUiStatusChange(bool open);
    void InternalPauseWorld(bool value);

    std::int32_t _registerUiCount = 0;
    bool _forcePause = false;
    bool _pausing = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::player
