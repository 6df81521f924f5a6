/*
 * Runs the mission banner from opening to close. OnOpen fills it from positional arguments, starts
 * the fade-in and subscribes to UI events, which hide and show it through a count of covering
 * screens. Finish plays check mark, praise and fade-out as one sequence, closes the banner and
 * then calls back. The mark on a dead-land target is held by the banner itself or, when placed
 * ahead of time, in static fields shared by all banners; PlayTargetEffectOnElementInDead has to
 * run before that mission's banner opens, or the target gets a second mark.
 */
#include "tutorial/ui/guide_head_up_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/core/clock.h"
#include "engine/task/task.h"
#include "tutorial/guide_nav/mission_guide_helper.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/unlock_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::tutorial {

using catalog::ResDefine;
using design_data::Configure;

TORV_REGISTER_UI(GuideHeadUpUI, ui::UIRow::Top(ResDefine::UiGuide::GuideHeadUpUI, 100).OpenMore().Permanent())

namespace {

constexpr std::string_view kTarget = "Target";
constexpr std::string_view kTargetText = "Target/Text";
constexpr std::string_view kCheck = "Target/Check";
constexpr std::string_view kOperate = "Target/Operate";
constexpr std::string_view kPraise = "PraiseText";
constexpr std::string_view kRayCastMask = "RayCastMask";

/// The mission's target element when it stands on dead land (dead or heavily dead), else none.
MissionGuideHelper::ElementPtr TargetInDead(int missionId) {
    auto element = MissionGuideHelper::FindElement(missionId, true);
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // Without a target, a loaded world or its unlock system there is no land state to read, so the
    // answer is none.
    if (!element || !loaded || !loaded->GetUnlockSys()) return nullptr;
    const auto state = loaded->GetUnlockSys()->GetUnlockState(element->GetLocation().GetPosition());
    return state == world::UnlockState::Normal ? nullptr : element;
}

// Attaches the goal effect to the element's actor and hands it back so that ShrinkMark can shrink
// it later. Accepts TargetInDead's empty result and then returns none, as it does for an element
// without an actor or base transform.
std::shared_ptr<core::ParticleSfx> PlayGoalEffect(const MissionGuideHelper::ElementPtr& element) {
    world::ElementActor* actor = element ? element->GetActor() : nullptr;
    if (!actor || !actor->GetBaseTransform()) return nullptr;
    return core::SfxManager::PlayParticleSfx(
        actor->GetBaseTransform(), &ResDefine::SfxEffectelementDeadlandgoal::EffectElementDeadLandGoal.Uri(), true);
}

Task<> FadeIn(Ref<GuideHeadUpUI> self, Ref<ClipPlayer> animation) {
    if (animation && animation->HasClip(GuideHeadUpUI::ANIM_FADE_IN)) animation->Play(GuideHeadUpUI::ANIM_FADE_IN);
    co_await Seconds{GuideHeadUpUI::kShowSoundDelay};
    // The banner may have closed during the wait, so it is tested again and the sound dropped.
    if (!self || self->IsClosed()) co_return;
    core::AudioManager::PlaySound(&Configure::Audio::GuideHeadUpShowUri);
}

}  // namespace

GuideHeadUpUI::GuideHeadUpUI() = default;
GuideHeadUpUI::~GuideHeadUpUI() = default;

void GuideHeadUpUI::OnOpen(const ui::UIParams& paramsList) {
    const std::string effect = ui::params::Text(paramsList, 0);
    const std::string targetText = ui::params::Text(paramsList, 1);
    const std::string praiseText = ui::params::Text(paramsList, 2);
    _missionId = ui::params::Number<int>(paramsList, 3, 0);
    _clips = ui::HoldScreenClips();
    Node* root = GetUITransform().Get();
    _animation = Ref<ClipPlayer>(root->TryGet<ClipPlayer>());
    // Must be set before PlayTargetEffect below, which does nothing without it.
    _effTransform = FindChild(kOperate);

    SetActive(kPraise, false);
    SetActive(kRayCastMask, false);
    SetActive(kCheck, false);
    ui::UIHelper::SetText(GetUITransform(), kTargetText, targetText);
    ui::UIHelper::SetText(GetUITransform(), kPraise, praiseText);
    PlayTargetEffect(effect);

    Routines::Start(FadeIn(Ref<GuideHeadUpUI>(this), _animation), GetUITransform());
    AddClickEventToChild(kTarget, &GuideHeadUpUI::OnTargetClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::Click);

    // A mission marked ahead of time already has its mark: with 7 marked, a banner for 7 adds
    // none, while one for 8 looks for its own target. Id 0 equals the static id while nothing is
    // marked, so a banner without a mission skips the search.
    if (_missionId != _missionIdSpecific) _sfxOnTargetInDead = PlayGoalEffect(TargetInDead(_missionId));
    _subscriptions.Add(this, &GuideHeadUpUI::OnOpenUI);
    _subscriptions.Add(this, &GuideHeadUpUI::OnCloseUIAnimEnd);
}

void GuideHeadUpUI::PlayTargetEffect(std::string_view name) {
    if (!_effTransform) return;
    if (name.empty()) {
        core::SfxManager::PlayParticleSfx(_effTransform, &ResDefine::SfxLevel::EffStarShining.Uri(), true);
        return;
    }
    // A named effect that is not there leaves the banner without one.
    try {
        const core::AssetUri address = Configure::Guide::GetEffGuideTarget(name);
        if (auto sfx = core::SfxManager::PlayParticleSfx(_effTransform, &address, true))
            if (sfx->GetTransform())
                core::EngineHelper::AddSortingOrder(sfx->GetTransform(), GetUICanvas()->GetSortingOrder());
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the banner shows no effect
    }
}

void GuideHeadUpUI::OnClose() {
    _subscriptions.End();
}

// Both event handlers use this test, so a screen that counts on opening also counts on closing.
// The pointer must come from a ui::ScreenType; null is not covering.
bool GuideHeadUpUI::IsCovering(const void* type) {
    const auto* screen = static_cast<const ui::ScreenType*>(type);
    if (!screen) return false;
    return screen->isDialog ||
           std::find(kCoveringScreens.begin(), kCoveringScreens.end(), screen->name) != kCoveringScreens.end();
}

void GuideHeadUpUI::SetShown(bool shown) {
    GetUICanvas()->SetEnabled(shown);
    GetGraphicRaycaster()->SetEnabled(shown);
    if (_effTransform) _effTransform->SetActive(shown);
}

void GuideHeadUpUI::OnOpenUI(const core::OpenUIEvent& e) {
    if (!IsCovering(e.UIType)) return;
    ++avoidUICount;
    SetShown(false);
}

void GuideHeadUpUI::OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& e) {
    if (!IsCovering(e.UIType)) return;
    // With a dialog and ShopUI both opened over the banner the count is 2: the first close leaves
    // 1 and the banner stays hidden, the second gives 0 and shows it.
    if (--avoidUICount <= 0) SetShown(true);
}

// The target's effect draws outside the canvas, so it goes and comes with it.
void GuideHeadUpUI::OnShow(bool) {
    GetUICanvas()->SetEnabled(true);
    // While a covering screen is still counted the effect stays off; SetShown(true) brings it back
    // later.
    if (_effTransform && avoidUICount <= 0) _effTransform->SetActive(true);
}

void GuideHeadUpUI::OnHide(bool) {
    GetUICanvas()->SetEnabled(false);
    if (_effTransform) _effTransform->SetActive(false);
}

void GuideHeadUpUI::OnTargetClick() {
    const double now = Clock::RealTime();
    // A stored time of 0 stands for no tap yet. Only accepted taps are stored: after one at 10.0
    // s, a tap at 12.5 s is dropped without extending the wait, and one at 13.0 s passes.
    if (_lastClickGuideTime > 0 && now - _lastClickGuideTime < CLICK_GUIDE_INTERVAL) return;
    if (ui::UIManager::IsOpened<GuideMaskUI>()) return;
    _lastClickGuideTime = now;
    MissionGuideHelper::ShowGuideForHeadUpUI(_missionId, "guide");
}

void GuideHeadUpUI::ShrinkMark(std::shared_ptr<core::ParticleSfx>& sfx) {
    if (sfx && sfx->GetTransform()) Tween::Scale(sfx->GetTransform(), 0.0f, kMarkShrinkSeconds);
    sfx.reset();
}

void GuideHeadUpUI::Finish(std::function<void()> callback) {
    // A second call is dropped together with its callback.
    if (_isFinish) return;
    _isFinish = true;
    _finishCallback = std::move(callback);
    SetActive(kCheck, true);
    SetActive(kRayCastMask, true);
    SetActive(kPraise, true);

    auto sequence = Sequence::Create(*this);
    sequence.AppendCallback([this] {
        // The burst comes from the check mark.
        const Ref<Node> check = FindChild(kCheck);
        core::SfxManager::PlayParticleSfx(check ? check : GetUITransform(),
                                          &ResDefine::SfxEffGuideFinishguide::EffGuideFinishguide.Uri());
        if (_animation && _animation->HasClip(ANIM_PRAISE_SHOW)) _animation->Play(ANIM_PRAISE_SHOW);
    });
    // Both lengths are read now, while the sequence is built. Without a clip player the waits are
    // 0 and the steps run straight on to the close.
    sequence.AppendInterval(_animation ? _animation->GetLength(ANIM_PRAISE_SHOW) : 0);
    sequence.AppendCallback([this] {
        if (_animation && _animation->HasClip(ANIM_FADE_OUT)) _animation->Play(ANIM_FADE_OUT);
    });
    sequence.AppendInterval(_animation ? _animation->GetLength(ANIM_FADE_OUT) : 0);
    sequence.AppendCallback([this] {
        // Moved to a local first, so that the callback outlasts whatever closing does to the
        // banner's fields.
        auto done = std::move(_finishCallback);
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        if (done) done();
    });
    core::AudioManager::PlaySound(&Configure::Audio::Home::MissionCompleteUri, false, 1.0f);

    // Id 0 means no mission for the banner and no mark for the static field, so two zeros must not
    // count as a match.
    if (_missionId != 0 && _missionId == _missionIdSpecific) {
        _missionIdSpecific = 0;
        ShrinkMark(_sfxOnTargetInDeadSpecific);
    } else {
        ShrinkMark(_sfxOnTargetInDead);
    }
}

// Leaves the static fields alone when the target is not on dead land. Otherwise the stored id
// tells OnOpen to add no mark of its own and Finish to shrink this one.
void GuideHeadUpUI::PlayTargetEffectOnElementInDead(int missionId) {
    const auto element = TargetInDead(missionId);
    if (!element) return;
    _missionIdSpecific = missionId;
    _sfxOnTargetInDeadSpecific = PlayGoalEffect(element);
}

}  // namespace torv::tutorial
