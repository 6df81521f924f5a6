/*
 * Runs the two dialogs that end a challenge level. The victory dialog reads its opening
 * parameters, shows the time, the reward and the doubling offer, and holds the claim back until
 * the continue step. Doubling only marks the choice, shows the second reward and starts a timer;
 * the button, the back key and that timer all end in the same continue step, which flags keep from
 * running twice. The failure dialog has nothing to claim and leaves the level from its close
 * handler.
 */
#include "screens/level_result/challenge_result_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/input/routine_proxy.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/clip.h"
#include "engine/canvas/text.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "screens/level_result/level_leave.h"
#include "screens/level_result/level_reward_items.h"
#include "screens/level_result/level_victory_ui.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_actor_fit.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

// The depths 6 and 5 put the victory above the failure and are repeated in the constructors'
// `SetDepthIndex` calls, so the two places have to change together.
TORV_REGISTER_UI(ChallengeVictoryUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ChallengeVictoryUI, 6))
TORV_REGISTER_UI(ChallengeFailUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::ChallengeFailUI, 5))

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

namespace {

constexpr std::string_view kActor1Path = "Dialog/Rewards/Npc_Actor_1";
constexpr std::string_view kActor2Path = "Dialog/Rewards/Npc_Actor_2";
constexpr std::string_view kNextStarPath = "Dialog/NextStarText";
constexpr glm::vec2 kStarEffectPosition{0, 10};
constexpr glm::vec2 kFailEffectPosition{0, 66};
/// Board pictures leave room round their object; in a slot they may fill more of it.
constexpr float kBoardPictureScale = 1.5f;

// Read afresh on each call: the balance colours the price at opening and is checked again when the
// double is clicked.
int PlayerGems() {
    return player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
}

Task<> StopFailAnimator(Ref<Node> dialog) {
    co_await Seconds(ChallengeFailUi::kAnimatorSeconds);
    if (!dialog) co_return;
    if (ClipPlayer* animator = dialog->TryGet<ClipPlayer>()) animator->SetEnabled(false);
}

}  // namespace

// --- Victory -----------------------------------------------------------------------------------

void ChallengeVictoryUi::OnOpen(const ui::UIParams& paramsList) {
    // The indices are the contract with whoever opens the dialog: 0 time, 1 reward, 2 doubling
    // price, 3 stars.
    const int seconds = ui::params::Number<int>(paramsList, 0, 0);
    _rewardNpc = ui::params::Value<design_data::ConfigIdCount>(paramsList, 1);
    _doublePrice = ui::params::Number<int>(paramsList, 2, 0);
    const int stars = ui::params::Number<int>(paramsList, 3, 0);
    // Every opening starts from a clean state. A flag left set would block the continue step, and
    // a glow left in `_doubleSfx` would make `PlayDoubleSfx` skip its slot.
    _isRewarded = _isDoubled = _isContinued = false;
    _doubleSfx = {};
    _shakeAnimation = GetComponent<ClipPlayer>("Dialog");
    _buttonContinue = FindChild("Dialog/Buttons/ContinueButton");
    _buttonDouble = FindChild("Dialog/Buttons/DoubleButton");

    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/LabelText", Lang::Get("LevelChallengeLevelFinish_Alert_ContGain"));
    UIHelper::SetText(root, "Dialog/Title/Text", Lang::Get("LevelChallengeLevelFinish_Alert_Title"));
    UIHelper::SetText(root, "Dialog/TimeText",
                      Lang::Get("LevelChallengeLevelFinish_Alert_ContTime", {ui::MiscHelper::FormatDate(seconds)}));
    UIHelper::SetText(root, "Dialog/Buttons/DoubleButton/Text", Lang::Get("LevelChallengeLevelFinish_Alert_BtnDouble"));
    UIHelper::SetText(root, "Dialog/Buttons/ContinueButton/Text",
                      Lang::Get("LevelChallengeLevelFinish_Alert_BtnConfirm"));
    UIHelper::SetText(root, "Dialog/Buttons/DoubleButton/CostText", fmt::format("{}", _doublePrice));
    // The colour is only a hint taken at opening. The button stays clickable when the gems fall
    // short, and the click then answers with the toast.
    if (const auto cost = GetComponent<Text>("Dialog/Buttons/DoubleButton/CostText"))
        cost->SetColor(GemPriceColor(PlayerGems() >= _doublePrice));

    AddClickEventToChild("Dialog/Buttons/ContinueButton", &ChallengeVictoryUi::OnButtonContinueClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/Buttons/DoubleButton", &ChallengeVictoryUi::OnButtonDoubleClick,
                         &Configure::Audio::ClickUri);

    // The prize is a creature or anything else a loot orb carries: an egg, a heap of gems.
    // A creature is brought inside its slot, clear of the line above it.
    const bool creature = design_data::ConfNpc::Get(_rewardNpc.Id) != nullptr;
    const float scale = creature ? 1.0f : kBoardPictureScale;
    // Both slots get the same reward now, so that doubling later has only to show the second one.
    for (const std::string_view slot : {kActor1Path, kActor2Path}) {
        const Ref<Node> actor = UIHelper::SetAnyActorUIElement(_rewardNpc.Id, FindChild(slot), {}, scale);
        if (creature) ui::FitActorInSlot(actor);
    }
    SetActive(kActor2Path, false);

    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_LevelEnd, false);
    const Ref<ClipPlayer> animator = GetComponent<ClipPlayer>();
    // The opening animation is switched off after 1.83 seconds. The callback holds the animator by
    // Ref and not the dialog, and `OnClose` kills the sequence if the dialog goes first.
    _delayTween = Sequence::Create(*this);
    _delayTween.AppendInterval(kOpenAnimationSeconds).AppendCallback([animator] {
        if (animator) animator->SetEnabled(false);
    });
    LevelVictoryUi::ShowStarSfx(GetDialogTrans(), _shakeAnimation, stars, kStarEffectPosition, false);
    ShowNextStar(stars);
}

void ChallengeVictoryUi::ShowNextStar(int stars) {
    // The pass is already counted, so the record's limit is that of the next win.
    const save::LevelMapItemInfo* record = player::LevelManager::GetCurrentMapItemInfo();
    // Zero stands for nothing to announce: it results when there is no record or when `stars` has
    // reached `kChallengeStages`, and it hides the line instead of printing an empty time.
    const int limit = record && stars < save::LevelMapItemInfo::kChallengeStages ? record->GetChallengeTime() : 0;
    SetActive(kNextStarPath, limit > 0);
    if (limit > 0)
        UIHelper::SetText(
            GetUITransform(), kNextStarPath,
            Lang::Get("LevelChallengeLevelFinish_Alert_ContNextStar", {ui::MiscHelper::FormatDate(limit)}));
}

void ChallengeVictoryUi::OnButtonDoubleClick() {
    // A second click, or one after the claim, does nothing, and a negative price means there is no
    // offer. A price of 0 passes, since a balance of 0 covers it.
    if (_isDoubled || _isRewarded || _doublePrice < 0) return;
    if (PlayerGems() < _doublePrice) {
        ShowGemLackToast();
        return;
    }
    // Set before the rest, so that further clicks stop at the guard above. `OnButtonContinueClick`
    // hands this flag to the claim.
    _isDoubled = true;
    player::PlayerManager::PlayCurrencyCostAudio(core::CurrencyType::Gem, _doublePrice);
    SetActive(kActor2Path, true);
    PlayDoubleSfx();
    core::AudioManager::PlaySound(&Configure::Audio::ChallengeLevelDoubleNpc);
    SetActive(_buttonDouble, false);
    // Shows the balance as it will be once paid, ahead of the claim: with 50 gems and a price of
    // 20 the counter reads 30 while the claim still waits for the continue step.
    ui::CurrencyHelper::SetGemText(PlayerGems() - _doublePrice);
    core::EventManager::Send(core::ClickDoubleChallengeRewardEvent());
    // The timer may fire when the dialog is already gone, so it holds a Ref and tests it rather
    // than using a bare `this`.
    const Ref<ChallengeVictoryUi> self(this);
    _routine.Stop();
    _routine = core::RoutineProxy::Instance().WaitForSeconds(kAutoContinueSeconds, [self] {
        if (self) self->OnButtonContinueClick();
    });
}

// The one way out of the victory, in a fixed order: claim while the level is still running, stop
// the timer, close the dialog, then leave behind the transition.
void ChallengeVictoryUi::OnButtonContinueClick() {
    if (_isRewarded || _isContinued) return;
    // Set before the claim and apart from `_isRewarded`, which stays false when the claim gives
    // nothing. Without it, such a claim would let the next press or the timer leave the level a
    // second time.
    _isContinued = true;
    _isRewarded = ClaimReward(_isDoubled);
    _routine.Stop();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    LeaveLevelAfterTransition(player::LevelExitType::Success, true);
}

// A refused single claim is final, as the second attempt is made for a doubled one only. So true,
// refused, then granted as single returns true, while false, refused returns false at once.
bool ChallengeVictoryUi::ClaimReward(bool isDoubled) {
    if (player::LevelManager::ClaimChallengeLevelReward(isDoubled)) return true;
    // A double that can no longer be paid still earns the reward itself.
    return isDoubled && player::LevelManager::ClaimChallengeLevelReward(false);
}

// Goes through the same guard as the button, so repeated presses neither claim nor leave twice.
bool ChallengeVictoryUi::OnBackKey() {
    OnButtonContinueClick();
    return true;
}

// Each glow is kept at the index of its actor, and a slot that already has one is skipped, so
// calling this again adds no second glow.
void ChallengeVictoryUi::PlayDoubleSfx() {
    const std::array<std::string_view, 2> actors = {kActor1Path, kActor2Path};
    for (std::size_t slot = 0; slot < actors.size(); ++slot) {
        if (_doubleSfx[slot]) continue;
        _doubleSfx[slot] = ui::MiscHelper::PlayParticleSfxBack(
            FindChild(actors[slot]), catalog::ResDefine::SfxLevel::EffectLevelChallengeDoubleNpcSkel, true,
            kDoubleEffectGap);
    }
}

// Slots without a glow are passed over, which is the usual case when the double was not bought.
void ChallengeVictoryUi::StopDoubleSfx() {
    for (std::size_t slot = 0; slot < 2; ++slot)
        if (_doubleSfx[slot]) core::SfxManager::StopSfx(_doubleSfx[slot]);
}

// Only stops what the dialog started for show. Claiming and leaving belong to
// `OnButtonContinueClick`, unlike the failure dialog, where the close itself leaves.
void ChallengeVictoryUi::OnClose() {
    _delayTween.Kill();
    StopDoubleSfx();
}

// --- Failure -----------------------------------------------------------------------------------

void ChallengeFailUi::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Title/Text", Lang::Get("LevelChallengeLevelFail_Alert_Title"));
    UIHelper::SetText(root, "Dialog/HintText", Lang::Get("LevelChallengeLevelFail_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/AddTime/Text", Lang::Get("LevelChallengeLevelFail_Alert_ContTime"));
    UIHelper::SetText(root, "Dialog/GoShop/Text", Lang::Get("LevelChallengeLevelFail_Alert_ContShop"));
    UIHelper::SetText(root, "Dialog/ConfirmButton/Text", Lang::Get("LevelChallengeLevelFail_Alert_BtnQuit"));
    AddClickEventToChild("Dialog/ConfirmButton", &ChallengeFailUi::OnButtonConfirmClick, &Configure::Audio::ClickUri);
    const Ref<Node> dialog = GetDialogTrans();
    // The effect hangs beside the dialog under their common parent, so the dialog's own animated
    // transform does not carry it along.
    if (dialog)
        core::SfxManager::PlayParticleSfx(dialog->GetParent(), &catalog::ResDefine::SfxEffLevelFail::EffLevelFail.Uri(),
                                          true, kFailEffectPosition);
    Routines::Start(StopFailAnimator(dialog), root);
}

// Closing leads to `OnClose`, which leaves the level, so a press on a dialog already closed must
// not close it again.
void ChallengeFailUi::OnButtonConfirmClick() {
    if (!IsClosed()) ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ChallengeFailUi::OnClose() {
    LeaveLevelAfterTransition(player::LevelExitType::Failure, true);
}

}  // namespace torv::screens
