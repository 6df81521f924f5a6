#pragma once
/// The camp's daily chest: `DailyChestUi` stands on the map at the chest's spot and shows the
/// chest, its cool-down bar and, while the feature is closed, the lock text; `DailyChestCoolUI` is
/// the dialog a tap on the cooling chest opens, with the possible rewards and the time left.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"
#include "ui/core/scene_ui.h"

namespace torv {
class Slider;
class Text;
}  // namespace torv
namespace torv::core {
class AssetUri;
class FeatureOpenEvent;
class GameUIRaycastFilter;
class ParticleSfx;
}  // namespace torv::core

namespace torv::screens {

class DailyChestUi final : public ui::SceneUI {
public:
    /// The canvas order of the screen and, two above it, of the ready chest.
    static constexpr int kCanvasOrder = 5;
    static constexpr int kBoxCanvasOffset = 2;
    /// The bars under the chest, the "Refills in" words over the time bar with it: beside the
    /// buttons down the screen's sides they slide along under the chest to stay clear of them.
    static constexpr std::string_view kTimeBarPath = "Content/TimeBar", kLockBarPath = "Content/LockBar";
    static constexpr std::array<std::string_view, 1> kTimeBarWords{"ReadyText"};

    DailyChestUi();
    ~DailyChestUi() override;

    /// Shows the present state anew, as if the chest had just changed.
    void ForceRefreshForDebug();
    bool IsReadyShown() const { return _isReady; }
    float GetBarValue() const;
    /// The cool-down bar's fill for the seconds left of a cool-down of `total` seconds.
    static float BarValue(std::int64_t secondsLeft, int total);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    /// Refreshes, and keeps the bar under the chest clear of the buttons down the screen's sides.
    void OnTick(float deltaTime) override;

private:
    void RefreshInfo();
    void KeepBarsClearOfColumns();
    /// Whether more than half of the named part lies under the buttons down the screen's sides.
    bool MostlyUnderButtons(std::string_view path) const;
    void SetClickEvent();
    void OnFeatureOpen(const core::FeatureOpenEvent& e);
    void OnBoxClick();
    void OnBoxCoolClick();
    void OnBgClick();
    void PlayLoopSfx();
    void StopLoopSfx();
    void PlayBoxSfx();
    void StopBoxSfx(bool isQuit, const core::AssetUri* coolSfx);
    void StopCoolSfx();

    Ref<Slider> _timeBar;
    Ref<Text> _timeText;
    Ref<Text> _readyText;
    Ref<Node> _boxObj;
    Ref<Node> _boxCoolObj;
    Ref<Node> _boxEffectPoint;
    bool _isUnlock = false;
    std::string _lastLockBarText;
    bool _isPlayBoxSfx = false;
    std::shared_ptr<core::ParticleSfx> _loopTopSfx;
    std::shared_ptr<core::ParticleSfx> _loopBottomSfx;
    std::shared_ptr<core::ParticleSfx> _coolBoxSfx;
    std::shared_ptr<core::ParticleSfx> _loopFireSfx1;
    std::shared_ptr<core::ParticleSfx> _loopFireSfx2;
    bool _isReady = false;
    /// What the time text shows, the ready chest's number or the seconds left: it is rewritten
    /// only when that changes, not every frame.
    struct ShownTime {
        bool ready = false;
        std::int64_t value = 0;
        friend bool operator==(const ShownTime&, const ShownTime&) = default;
    };
    std::optional<ShownTime> _shownTime;
    std::unique_ptr<core::GameUIRaycastFilter> _gameUiRayCastFilter;
    core::Subscriptions _subscriptions;
    /// Where the template puts the two bars under the chest (anchored positions).
    std::optional<glm::vec2> _timeBarRest, _lockBarRest;
};

class DailyChestCoolUI final : public ui::DialogUI {
public:
    DailyChestCoolUI();

protected:
    /// (the box id).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void Refresh();

    int _boxId = 0;
    Ref<Text> _timeText;
};

}  // namespace torv::screens
