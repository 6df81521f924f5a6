/*
 * Runs the activity's point bar as an animation that chases the real score. Events move just the
 * target: OnPointChange re-reads the points, and OnTick then walks the shown value up to them,
 * redrawing the bar, percentage and stage reward through ShowBar and playing an effect when the
 * stage changes. OnOpen sets the shown value, target and last stage together, or the bar would run
 * up from zero on opening. Showing and hiding share one tween, so each kills the one before it.
 */
#include "screens/activity/activity_point_progress_ui.h"
#include "screens/activity/activity_theme.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "live_events/activity/activity_manager.h"
#include "screens/activity/activity_reward_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Lang;
using live_events::ActivityDataHandler;
using live_events::ActivityManager;
using ui::UIHelper;

TORV_REGISTER_UI(ActivityPointProgressUI,
                 ui::UIRow::Top(catalog::ResDefine::UiActivity::ActivityPointProgressUI, 0).Permanent())

namespace {

constexpr std::string_view kPoint = "Content/Point";
constexpr float kFlySeconds = 0.8f;
/// Orders above the screen's own: the stage effect over the bar, the prize over the effect, and
/// the closing words over both.
constexpr int kEffectLayer = 10, kRewardLayer = 20, kCompleteLayer = 30;

}  // namespace

float ActivityPointProgressUI::BarSpeed(float shown, int target) {
    int cur = 0, req = 0, targetCur = 0, targetReq = 0;
    const int truncated = static_cast<int>(shown);
    const int s1 = ActivityDataHandler::GetStageByPoint(truncated, cur, req);
    const int s2 = ActivityDataHandler::GetStageByPoint(target, targetCur, targetReq);
    // A stage without a requirement has no length to pace by, so the whole rest goes at the tail
    // rate; the floor of 1 keeps the speed above zero.
    if (req <= 0) return static_cast<float>(std::max(1, target - truncated)) / kTailSeconds;
    if (s1 < s2) return static_cast<float>(req);
    // With 50 points to the stage, 30 left make 0.6 of it and give the full 50 points a second; 8
    // left make 0.16 and give 8 / 0.2 = 40. OnTick asks again each tick, so the speed sinks to 5 a
    // second for the last point. Truncating the shown value keeps the rest at 1 or more while the
    // bar is short of its target, so it can't stall.
    const float rest = static_cast<float>(target - truncated);
    return rest / static_cast<float>(req) < 0.2f ? rest / kTailSeconds : static_cast<float>(req);
}

void ActivityPointProgressUI::OnOpen(const ui::UIParams& paramsList) {
    _activityId = ui::params::Number<int>(paramsList, 0, 0);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Content/Point/InProgress/Description", Lang::Get("EventPointReward_Alert_ContProgress"));
    UIHelper::SetText(root, "Content/Point/Complete/CompleteText", Lang::Get("EventPointReward_UI_ContComplete"));
    UIHelper::SetText(root, "Content/Time/TimeText", Lang::Get("EventPointReward_Alert_ContTimer"));
    ShowParts();
    // With both flags off the reward screen counts as opened by hand: its play button just closes
    // it, and its title effect stays off.
    AddClickEventToChild(kPoint, [] { ui::UIQueueHelper::Enqueue<ActivityRewardUI>(false, false); });
    int cur = 0, req = 0;
    _lastAnimStage = ActivityDataHandler::GetCurrentStage(cur, req);
    _targetAnimPoint = ActivityDataHandler::GetPoint();
    _currentAnimPoint = static_cast<float>(_targetAnimPoint);
    ShowBar(_targetAnimPoint, 0);
    UIHelper::SetText(root, "Content/Time/TimeValue",
                      ui::MiscHelper::FormatDate(std::max<std::int64_t>(0, ActivityManager::GetActivityEndingTime())));
    _subscriptions.Add(this, &ActivityPointProgressUI::OnPointChange);
    _subscriptions.Add(this, &ActivityPointProgressUI::OnPointClaim);
    // The screen's order is settled only once the frame that opened it is over.
    Routines::Start(LayerAtEndOfFrame(Ref<ActivityPointProgressUI>(this)), GetUITransform());
}

// Static, with the screen passed as a Ref, since the screen may go away during the wait; the Ref
// lives in the coroutine's frame and is tested before use.
Task<> ActivityPointProgressUI::LayerAtEndOfFrame(Ref<ActivityPointProgressUI> self) {
    co_await EndOfFrame{};
    if (!self) co_return;
    const int order = self->CanvasOrder();
    UIHelper::AddCanvasLayer(self->FindChild("Content/Point/Reward"), order + kRewardLayer);
    UIHelper::AddCanvasLayer(self->FindChild("Content/Point/Complete"), order + kCompleteLayer);
}

int ActivityPointProgressUI::CanvasOrder() {
    return GetUICanvas() ? GetUICanvas()->GetSortingOrder() : 0;
}

void ActivityPointProgressUI::PlayStageEffect() {
    const auto effect =
        core::SfxManager::PlayParticleSfx(FindChild("Content/Point/ProgressEffect"),
                                          &catalog::ResDefine::SfxActivity::EffectEventCommonPurchaseParticle.Uri());
    if (!effect) return;
    core::EngineHelper::AddSortingOrder(effect->GetTransform(), CanvasOrder() + kEffectLayer);
    ++_stageEffects;
}

void ActivityPointProgressUI::ShowParts() {
    const bool all = ActivityDataHandler::IsAllActivityRewardPointReached();
    SetActive("Content/Point/Complete", all);
    SetActive("Content/Point/InProgress", !all);
}

void ActivityPointProgressUI::ShowBar(int points, float fraction) {
    int cur = 0, req = 0;
    const int stage = ActivityDataHandler::GetStageByPoint(points, cur, req);
    // The fraction is the part of a point the animation has covered: 12 points and 0.5 into a
    // stage of 50 fill 0.25, shown as 25%. A stage without a requirement is drawn full, which also
    // avoids dividing by zero.
    const float fill =
        req > 0 ? std::clamp((fraction + static_cast<float>(cur)) / static_cast<float>(req), 0.0f, 1.0f) : 1.0f;
    if (const auto image = GetComponent<Image>("Content/Point/ProgressSlider/FillArea")) image->SetFillAmount(fill);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Content/Point/InProgress/ProgressText", fmt::format("{:.0f}%", fill * 100));
    UIHelper::SetText(root, "Content/Point/InProgress/CurrentPointText", std::to_string(cur));
    ShowStageReward(stage);
}

void ActivityPointProgressUI::ShowStageReward(int stage) {
    const int reward =
        ActivityManager::GetActivityRewardIdByTier(std::clamp(stage, 0, ActivityDataHandler::GetMaxTier()));
    // ShowBar comes here on each animated tick, so the actor is shown anew just when the reward id
    // changes.
    if (reward == _currentStageReward) return;
    _currentStageReward = reward;
    ShowRewardActor(reward, GetUITransform(), "Content/Point/Reward/UIActor");
}

void ActivityPointProgressUI::OnTick(float dt) {
    _timeCount += dt;
    if (_timeCount >= 1) {
        // Subtracting the second instead of zeroing keeps the remainder: 1.02 leaves 0.02, so the
        // clock doesn't drift.
        _timeCount -= 1;
        UIHelper::SetText(
            GetUITransform(), "Content/Time/TimeValue",
            ui::MiscHelper::FormatDate(std::max<std::int64_t>(0, ActivityManager::GetActivityEndingTime())));
    }
    if (_currentAnimPoint >= static_cast<float>(_targetAnimPoint)) {
        // The handle is cleared along with the stop, so the next run starts its own sound. A
        // target below the shown value also ends up here: the bar doesn't run backwards.
        if (_progressAudio) core::AudioManager::StopAudio(std::exchange(_progressAudio, 0));
        return;
    }
    _currentAnimPoint += BarSpeed(_currentAnimPoint, _targetAnimPoint) * dt;
    // A step may overshoot: 39.8 plus 0.9 towards 40 gives 40.7, which is drawn as 40 with no
    // fraction, and the next tick finds the target reached.
    const int p = std::clamp(static_cast<int>(std::floor(_currentAnimPoint)), 0, _targetAnimPoint);
    const float f = std::clamp(_currentAnimPoint - static_cast<float>(p), 0.0f, 1.0f);
    ShowBar(p, p >= _targetAnimPoint ? 0 : f);
    int cur = 0, req = 0;
    const int stage = ActivityDataHandler::GetStageByPoint(p, cur, req);
    if (stage != _lastAnimStage) {
        PlayStageEffect();
        core::AudioManager::PlaySound(&design_data::Configure::Audio::EventPointProgressFull);
    }
    _lastAnimStage = stage;
    if (!_progressAudio)
        _progressAudio = core::AudioManager::PlaySound(&design_data::Configure::Audio::EventPointProgress);
}

void ActivityPointProgressUI::OnPointChange(const core::ActivityPointChangeEvent&) {
    _targetAnimPoint = ActivityDataHandler::GetPoint();
    // The parts switch at once, without waiting for the bar to arrive.
    ShowParts();
}

// Purely visual: the icons fly from the event's position to the panel, and the target is left to
// OnPointChange. Five points send five icons, eight or more send ten.
void ActivityPointProgressUI::OnPointClaim(const core::ActivityPointElementClaimEvent& e) {
    const Ref<Node> target = FindChild(kPoint);
    if (!target) return;
    const core::AssetUri actor = world::WorldHelper::GetElementUIActorUri(e.ElementId);
    ui::MiscHelper::PlayFlyItemsWithDifferentBezierControl(
        GetUITransform(), catalog::ResDefine::UiCurrency::CoinFlyItem, glm::vec2(e.Position.x, e.Position.y),
        glm::vec2(target->GetWorldPosition()), kFlySeconds, FlyCount(e.Value), {}, {}, &actor, 1.0f);
}

void ActivityPointProgressUI::OnShow(bool reset) {
    _slide.Kill();
    const auto group = GetComponent<CanvasGroup>("Content");
    const auto rect = GetComponent<RectTransform>(kPoint);
    // Without reset the slide starts from where the panel stands, so a show that interrupts a hide
    // turns round without a jump.
    if (reset && group) group->SetAlpha(0);
    if (reset && rect) rect->SetAnchoredPosition({kHiddenX, rect->GetAnchoredPosition().y});
    const float x0 = rect ? rect->GetAnchoredPosition().x : kHiddenX;
    const float a0 = group ? group->GetAlpha() : 0;
    // From x = 7 the halfway step is 7 + (-86 - 7) * 0.5 = -39.5. The y is read afresh at each
    // step, so the slide leaves it as it finds it.
    _slide = Tween::Value<float>(*this, 0.0f, 1.0f, kSlideSeconds, [group, rect, x0, a0](const float& k) {
        if (group) group->SetAlpha(a0 + (1 - a0) * k);
        if (rect) rect->SetAnchoredPosition({x0 + (kShownX - x0) * k, rect->GetAnchoredPosition().y});
    });
}

void ActivityPointProgressUI::OnHide(bool reset) {
    _slide.Kill();
    const auto group = GetComponent<CanvasGroup>("Content");
    const auto rect = GetComponent<RectTransform>(kPoint);
    // The reverse of OnShow: reset first puts the panel fully in view, otherwise a panel at alpha
    // 0.6 fades from there and is at 0.3 halfway.
    if (reset && group) group->SetAlpha(1);
    if (reset && rect) rect->SetAnchoredPosition({kShownX, rect->GetAnchoredPosition().y});
    const float x0 = rect ? rect->GetAnchoredPosition().x : kShownX;
    const float a0 = group ? group->GetAlpha() : 1;
    _slide = Tween::Value<float>(*this, 0.0f, 1.0f, kSlideSeconds, [group, rect, x0, a0](const float& k) {
        if (group) group->SetAlpha(a0 * (1 - k));
        if (rect) rect->SetAnchoredPosition({x0 + (kHiddenX - x0) * k, rect->GetAnchoredPosition().y});
    });
}

void ActivityPointProgressUI::OnClose() {
    _subscriptions.End();
    _slide.Kill();
    // After closing in mid-run there is no later tick to stop the progress sound.
    if (_progressAudio) core::AudioManager::StopAudio(std::exchange(_progressAudio, 0));
}

}  // namespace torv::screens
