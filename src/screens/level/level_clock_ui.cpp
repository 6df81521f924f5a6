/*
 * Shows the time left of a challenge level and turns each time update into bar length, bar colour,
 * warning sound and icon swing. OnOpen hides the icon, bar and text. A dialog or panel then places
 * the clock, raises its canvas and sends it flying, and the landing plays the entry clip. The name
 * of the current bar picture serves as the state: sound and swing change only when that picture
 * changes. Fades on show and hide are held back until the entry has played.
 */
#include "screens/level/level_clock_ui.h"

#include <algorithm>
#include <array>

#include "catalog/res_define.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_visitor_helpers.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"
#include "ui/effects/bezier_tween_extension.h"
#include "ui/helpers/misc_helper.h"
#include "ui/layout/masked_progress.h"

namespace torv::screens {

TORV_REGISTER_UI(LevelClockUI, ui::UIRow::Normal(catalog::ResDefine::UiLevel::LevelClockUI, 0).Permanent())

namespace {

using design_data::Configure;

constexpr std::string_view kPanel = "ClockPanel";
constexpr std::string_view kAddButton = "ClockPanel/AddTimeButton";
constexpr std::string_view kIcon = "ClockPanel/IconImage";
constexpr std::string_view kProgress = "ClockPanel/Progress";
constexpr std::string_view kTimeText = "ClockPanel/TimeText";
constexpr std::string_view kFill = "ClockPanel/Progress/Mask/Fill";
constexpr std::string_view kOrigin = "ClockPanelOriginPos";

}  // namespace

LevelClockUI::LevelClockUI() {
    SetDepthMode(ui::UIDepthMode::Normal);
    SetDepthIndex(0);
}

LevelClockUI::~LevelClockUI() = default;

// A share of 0.5 gives green, 0.3 and 0.15 give yellow, and 0.14 gives red.
std::string_view LevelClockUI::ProgressImageFor(float share) {
    if (IsWarning(share)) return RedProgressImg;
    return share <= ThresholdYellow ? YellowProgressImg : GreenProgressImg;
}

void LevelClockUI::OnOpen(const ui::UIParams& paramsList) {
    _clips = ui::HoldScreenClips();
    PreloadProgressImages();
    // The total must be known before UpdateTime below, which divides by it, and the components
    // must be fetched first because UpdateTime writes to them.
    _totalTime = ui::params::Number<int>(paramsList, 0, 0);
    _callback = ui::params::Action(paramsList, 1);
    _timeText = GetComponent<Text>(kTimeText);
    _progress = GetComponent<ui::MaskedProgress>(kProgress);
    _clockAnimation = GetComponent<ClipPlayer>(kIcon);
    _uiAnimation = GetComponent<ClipPlayer>();
    _clockTrans = FindChild(kPanel);

    AddClickEventToChild(kAddButton, &LevelClockUI::OnAddClick, nullptr, ui::EventSystemType::ClickAnim);
    AddEventToChild(kPanel, &LevelClockUI::OnAddClick, ui::EventSystemType::Click);
    if (const auto button = GetComponent<Image>(kAddButton)) {
        // Only the button's own picture is made transparent. Whether the button is active at all
        // is decided by UpdateTime.
        Color color = button->GetColor();
        color.a = 0;
        button->SetColor(color);
    }
    SetActive(kIcon, false);
    SetActive(kProgress, false);
    SetActive(kTimeText, false);
    // Sets the first bar picture without the warning sound, even if the level opens with little
    // time left.
    UpdateTime(_totalTime, false);
    // Remembered before any flight raises the order, so that DownCanvasOrder can restore it.
    _originOrder = GetUICanvas() ? GetUICanvas()->GetSortingOrder() : 0;
    core::EventManager::Register(this, &LevelClockUI::OnLevelDefeat);
}

void LevelClockUI::PreloadProgressImages() {
    _barSprites.clear();
    for (const std::string_view sprite : {GreenProgressImg, YellowProgressImg, RedProgressImg}) {
        // Each picture is tried on its own: one that fails is logged and the others still load.
        try {
            _barSprites.push_back(core::AssetManager::GetInstance().LoadAsset<SpriteFrame>(
                core::AssetUri(kProgressAtlas, sprite, false)));
        } catch (const std::exception& e) {
            Log::Warning("clock bar {} not loaded: {}", sprite, e.what());
        }
    }
}

void LevelClockUI::OnClose() {
    core::EventManager::UnRegister(this, &LevelClockUI::OnLevelDefeat);
}

// With a total of 200, a time of 61 is green, 60 is 0.3 and yellow, and 29 is 0.145 and red. The
// share is clamped, so a time above the total shows a full bar. A total of 0 counts as share 0 and
// therefore as red.
void LevelClockUI::UpdateTime(int time, bool playNotifyAudio) {
    _curTime = time;
    const float share =
        _totalTime > 0 ? std::clamp(static_cast<float>(time) / static_cast<float>(_totalTime), 0.0f, 1.0f) : 0.0f;
    if (_timeText) _timeText->SetText(ui::MiscHelper::FormatDate(time));
    if (_progress) _progress->SetProgress(share);

    if (IsWarning(share)) {
        SetActive(kAddButton, true);
        // Already red means the sound and the swing were handled on entering red, so later updates
        // stop here. This also keeps the icon still after OnLevelDefeat has stopped it.
        if (_curProgressImage == RedProgressImg) return;
        if (playNotifyAudio) core::AudioManager::PlaySound(&Configure::Audio::Level::TimeNotify);
        SwitchProgressImage(RedProgressImg);
        StartRotation();
        return;
    }
    SetActive(kAddButton, false);
    const std::string_view wanted = ProgressImageFor(share);
    if (wanted == _curProgressImage) return;
    SwitchProgressImage(wanted);
    // Reached when the picture changes to green or yellow, for example after time was added during
    // the warning.
    StopRotation();
}

void LevelClockUI::SwitchProgressImage(std::string_view sprite) {
    _curProgressImage = std::string(sprite);
    const core::AssetUri uri(kProgressAtlas, sprite, false);
    ReplaceSprite(kFill, false, &uri);
}

void LevelClockUI::StartRotation() {
    if (_clockAnimation && !_clockAnimation->IsPlaying() && _clockAnimation->HasClip({}))
        _clockAnimation->Play({}, true);
}

void LevelClockUI::StopRotation() {
    if (!_clockAnimation || !_clockAnimation->IsPlaying()) return;
    _clockAnimation->Stop();
    // The swing can be stopped midway, which would leave the icon tilted.
    _clockAnimation->GetNode().SetLocalAngle(0);
}

// The panel takes taps at any time, so the share is checked again here: with a total of 200, a tap
// at 31 seconds does nothing and one at 29 calls the action. The plus button is registered without
// a sound, so the click sound is played here.
void LevelClockUI::OnAddClick() {
    if (_totalTime <= 0 || static_cast<float>(_curTime) / static_cast<float>(_totalTime) > ThresholdRed) return;
    core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
    if (_callback) _callback();
}

void LevelClockUI::OnLevelDefeat(const core::LevelDefeatEvent&) {
    StopRotation();
}

// Shows the icon alone. The bar and the text stay hidden until the entry brings them in.
void LevelClockUI::SetClockPosition(float x, float y, float scale) {
    if (!_clockTrans) return;
    _clockTrans->SetWorldPosition(glm::vec3(x, y, 0));
    _clockTrans->SetLocalScale(glm::vec3(scale, scale, 1));
    SetActive(kIcon, true);
}

void LevelClockUI::UpCanvasOrder() {
    if (const auto canvas = GetUICanvas()) canvas->SetSortingOrder(kFlyingOrder);
}

void LevelClockUI::DownCanvasOrder() {
    if (const auto canvas = GetUICanvas()) canvas->SetSortingOrder(_originOrder);
}

void LevelClockUI::PlayClockBackToOriginPos() {
    const Ref<Node> origin = FindChild(kOrigin);
    if (!_clockTrans || !origin) return;
    core::AudioManager::PlaySound(&Configure::Audio::LevelClockFly);
    const glm::vec3 p0 = _clockTrans->GetWorldPosition();
    const glm::vec3 p3 = origin->GetWorldPosition();
    // From (0, 0) to (10, 0) the middle moves from x 5 to x 3, and the control points become (3,
    // -1) and (3, 1).
    const glm::vec3 middle = (p0 + p3) * 0.5f + glm::vec3(-kCurveBow, 0, 0);
    const glm::vec3 handle(0, kCurveHandle, 0);
    const std::array<glm::vec3, 4> curve{p0, middle - handle, middle + handle, p3};

    // A flight still under way is dropped first, so that two sequences never move the same node.
    _fly.Kill();
    _fly = Sequence::Create(*this);
    // Growing takes 0 to 0.5 s and shrinking 0.5 to 1.5 s. The path is inserted at 0.5 s and also
    // ends at 1.5 s, so the entry starts as the clock arrives at normal size.
    _fly.Append(Tween::Scale(_clockTrans, glm::vec3(kFlyGrowScale, kFlyGrowScale, 1), kFlyGrowSeconds))
        .Append(Tween::Scale(_clockTrans, glm::vec3(1, 1, 1), kFlyShrinkSeconds))
        .Insert(kFlyGrowSeconds, ui::BezierTweenExtension::TweenBezier(_clockTrans, curve, kFlyPathSeconds))
        .AppendCallback([this] { PlayClockOpenAnim(); });
}

void LevelClockUI::PlayClockOpenAnim() {
    DownCanvasOrder();
    float length = 0;
    if (_uiAnimation && _uiAnimation->HasClip(ClockOpenAnimName)) {
        length = _uiAnimation->GetLength(ClockOpenAnimName);
        _uiAnimation->Play(ClockOpenAnimName);
    } else {
        // Without the clip the parts come in at once.
        SetActive(kIcon, true);
        SetActive(kProgress, true);
        SetActive(kTimeText, true);
    }
    _entry.Kill();
    _entry = Sequence::Create(*this);
    // The flag is set only after the clip's length has passed. Without the clip the length is 0.
    _entry.AppendInterval(length).AppendCallback([this] { _isPlayedEntryAnim = true; });
}

void LevelClockUI::OnShow(bool) {
    Routines::Start(FadeAtEndOfFrame(Ref<LevelClockUI>(this), 1), GetUITransform());
}

void LevelClockUI::OnHide(bool) {
    Routines::Start(FadeAtEndOfFrame(Ref<LevelClockUI>(this), 0), GetUITransform());
}

// The clock may be gone by the end of the frame, hence the check. Until the entry has played,
// showing and hiding leave the panel's alpha alone.
Task<> LevelClockUI::FadeAtEndOfFrame(Ref<LevelClockUI> self, float alpha) {
    co_await EndOfFrame{};
    if (self && self->_isPlayedEntryAnim) self->FadePanel(alpha);
}

void LevelClockUI::FadePanel(float alpha) {
    const Ref<CanvasGroup> group = GetComponent<CanvasGroup>(kPanel);
    if (!group) return;
    // A quick hide and show would otherwise leave two fades writing the same alpha.
    _fade.Kill();
    _fade = Tween::Fade(*group, alpha, kFadeSeconds);
}

}  // namespace torv::screens
