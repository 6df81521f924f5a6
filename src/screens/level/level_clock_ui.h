#pragma once
/// The clock of a challenge level: a bar that shrinks with the time left, the time as text, and a
/// clock icon that swings when time runs short. The bar is green above 30 % of the limit, yellow down
/// to 15 %, and red below, where the clock also offers more time (a tap on it or on its plus button
/// asks the level for the added-time dialog). When the goal panel closes, the clock is put on it,
/// then flies along a curve to its corner and plays its entry clip, which brings in its bar and text.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv {
class ClipPlayer;
class Text;
}  // namespace torv
namespace torv::core {
class LevelDefeatEvent;
}
namespace torv::ui {
class MaskedProgress;
}

namespace torv::screens {

class LevelClockUI final : public ui::BaseUI {
public:
    /// Shares of the limit below which the bar turns red, and at or below which it is yellow.
    static constexpr float ThresholdRed = 0.15f;
    static constexpr float ThresholdYellow = 0.3f;
    static constexpr std::string_view RedProgressImg = "ui_main_icon_time_bar3";
    static constexpr std::string_view YellowProgressImg = "ui_main_icon_time_bar2";
    static constexpr std::string_view GreenProgressImg = "ui_main_icon_time_bar1";
    /// The folder of the bar pictures.
    static constexpr std::string_view kProgressAtlas = "art/level";
    static constexpr std::string_view ClockOpenAnimName = "clock_ui_entry";
    /// The canvas order while the clock flies over the dialogs.
    static constexpr int kFlyingOrder = 30000;
    static constexpr float kFlyGrowScale = 1.7f, kFlyGrowSeconds = 0.5f, kFlyShrinkSeconds = 1, kFlyPathSeconds = 1;
    /// The curve bows this far left of the straight way, and its handles sit this far above and
    /// below it, in world units.
    static constexpr float kCurveBow = 2, kCurveHandle = 1;
    static constexpr float kFadeSeconds = 0.3f;

    LevelClockUI();
    ~LevelClockUI() override;

    /// The bar picture for a share of the limit left.
    static std::string_view ProgressImageFor(float share);
    /// Below this share the clock warns and offers more time.
    static bool IsWarning(float share) { return share < ThresholdRed; }

    /// The time left in whole seconds; `playNotifyAudio` lets the warning sound play.
    void UpdateTime(int time, bool playNotifyAudio);
    /// Puts the clock at a world point at that scale, its icon showing.
    void SetClockPosition(float x, float y, float scale);
    void UpCanvasOrder();
    void DownCanvasOrder();
    /// Flies the clock from where it stands back to its place, then plays its entry clip.
    void PlayClockBackToOriginPos();
    /// The clock's tap and its plus button: asks for more time while time is short.
    void OnAddClick();

    int GetTotalTime() const { return _totalTime; }
    int GetCurTime() const { return _curTime; }
    const std::string& GetProgressImage() const { return _curProgressImage; }
    bool IsPlayedEntryAnim() const { return _isPlayedEntryAnim; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool resetPosition) override;

private:
    void PreloadProgressImages();
    void SwitchProgressImage(std::string_view sprite);
    void StartRotation();
    void StopRotation();
    void PlayClockOpenAnim();
    void FadePanel(float alpha);
    void OnLevelDefeat(const core::LevelDefeatEvent&);
    static Task<> FadeAtEndOfFrame(Ref<LevelClockUI> self, float alpha);

    int _totalTime = 0;
    int _curTime = 0;
    std::string _curProgressImage;
    Ref<Text> _timeText;
    Ref<ui::MaskedProgress> _progress;
    Ref<ClipPlayer> _clockAnimation;
    Ref<ClipPlayer> _uiAnimation;
    Ref<Node> _clockTrans;
    std::function<void()> _callback;
    int _originOrder = 0;
    bool _isPlayedEntryAnim = false;
    Sequence _fly;
    Sequence _entry;
    Tween _fade;
    /// Keeps the clip bundle open while the clock lives.
    std::shared_ptr<const void> _clips;
    /// The three bar pictures, loading from the opening on, so that a switch shows at once.
    std::vector<std::shared_ptr<const void>> _barSprites;
};

}  // namespace torv::screens
