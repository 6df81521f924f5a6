/*
 * Shows the result of a won level and then hands over to the next step. OnOpen fills in the
 * scores, plays the star show when the level has a valid sub-mission, and starts a timer that
 * closes the dialog as a tap on the button would. Whichever comes first, OnClose runs, stops the
 * timers it holds and picks the way on: the reward choice, or out of the level. The star show is
 * static and works only on what it is given, so another dialog can use it.
 */
#include "screens/level_result/level_victory_ui.h"

#include <fmt/format.h>
#include <bit>
#include <cstdint>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/input/routine_proxy.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/anim/clip.h"
#include "player/levels/level_manager.h"
#include "player/missions/mission_data_handler.h"
#include "save/records/level_records.h"
#include "screens/level_result/level_leave.h"
#include "screens/level_result/normal_level_reward_ui.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"

namespace torv::screens {

TORV_REGISTER_UI(LevelVictoryUi, ui::UIRow::Top(catalog::ResDefine::UiLevel::LevelVictoryUI, 6))

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

namespace {

constexpr int kSubMissionSlots = 3;

/// The level's row offers nothing to choose: no free and no priced lists.
bool OffersNoChoice(int levelId) {
    // A level without a row counts as offering nothing, and testing for that first keeps the list
    // checks off a null row.
    const auto* row = design_data::ConfLevel::Get(levelId);
    return !row || (row->FreeReward1.empty() && row->FreeReward2.empty() && row->CommonPayReward.empty());
}

}  // namespace

int LevelVictoryUi::StarCount(int recordId, unsigned starStatus) {
    if (recordId <= kAlwaysThreeStarsRecordId) return kMaxStars;
    // Each set bit of the low byte is one star, whichever bit it is: 0b101 gives 2. Higher bits
    // are ignored.
    return std::popcount(starStatus & 0xffu);
}

void LevelVictoryUi::ShowStarSfx(const Ref<Node>& dialog, const Ref<ClipPlayer>& shake, int stars,
                                 std::optional<glm::vec2> position, bool withSounds) {
    using Stars = catalog::ResDefine::SfxEffLevelstar;
    // The effects go behind the panel: out of its canvas, at an order between it and the backdrop.
    const auto behind = [&dialog](const std::shared_ptr<core::ParticleSfx>& effect) {
        if (effect && effect->GetTransform() && dialog) effect->GetTransform()->SetParent(dialog->GetParent(), true);
    };
    behind(ui::MiscHelper::PlayParticleSfxMid(dialog, Stars::EffLevelstar1, true, kStarEffectGap, position));
    // The clip is picked by name from the count, so two stars play LevelVictoryShake2. Zero stars,
    // or more than three, play no shake.
    if (stars >= 1 && stars <= kMaxStars && shake) shake->Play(fmt::format("LevelVictoryShake{}", stars));
    // Zero stars get no sparkle; any count above two takes the last effect.
    const core::AssetUri* sparkle = stars <= 0   ? nullptr
                                    : stars == 1 ? &Stars::EffLevelstar2.Uri()
                                    : stars == 2 ? &Stars::EffLevelstar3.Uri()
                                                 : &Stars::EffLevelstar4.Uri();
    if (sparkle) behind(ui::MiscHelper::PlayParticleSfxMid(dialog, *sparkle, true, kStarEffectGap, position));
    if (!withSounds) return;
    // The notes are not tied to the dialog: they ring out even when it closes early.
    for (int i = 0; i < stars && i < kMaxStars; ++i) {
        // The cap at kMaxStars keeps the index inside StarAudioDelays, which has three entries.
        // Two stars sound at 0.5 and 0.8 seconds.
        const core::AssetUri* note = &Configure::Audio::LevelEarnStars[static_cast<std::size_t>(i)];
        core::RoutineProxy::Instance().WaitForSeconds(StarAudioDelays[static_cast<std::size_t>(i)],
                                                      [note] { core::AudioManager::PlaySound(note); });
    }
}

void LevelVictoryUi::OnOpen(const ui::UIParams& paramsList) {
    const int lastBest = ui::params::Number<int>(paramsList, 0, 0);
    const auto starStatus = ui::params::Number<std::uint8_t>(paramsList, 1, 0);
    const save::LevelMapItemInfo* info = player::LevelManager::GetCurrentMapItemInfo();
    const world::GameWorld* world = world::WorldManager::GetWorld();
    const int points = world ? world->GetPoint() : 0;
    // Without a map record, this run's points stand in for the best score.
    const int best = info ? info->GetLevelBestScore() : points;

    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Title/Text", Lang::Get("LevelCommonLevelFinish_Alert_Title"));
    UIHelper::SetText(root, "Dialog/HighScoreLabelText", Lang::Get("LevelCommonLevelFinish_Alert_ContHighest"));
    UIHelper::SetText(root, "Dialog/HighScore/Text", ui::MiscHelper::FormatNumber(std::max(best, lastBest)));
    UIHelper::SetText(root, "Dialog/NewScoreLabelText", Lang::Get("LevelCommonLevelFinish_Alert_ContCurrent"));
    UIHelper::SetText(root, "Dialog/NewScore/Text", ui::MiscHelper::FormatNumber(points));
    UIHelper::SetText(root, "Dialog/ConfirmButton/Text", Lang::Get("LevelCommonLevelFinish_Alert_BtnConfirm"));

    // The stored best must already include this run for the badge to show. With an earlier best of
    // 1200, a run of 1500 that raised the stored best to 1500 is a record; a run of 1200 only
    // equals the old best and is not.
    const bool isRecord = points == best && best > lastBest;
    SetActive("Dialog/HighScoreImage", isRecord);
    if (isRecord)
        core::RoutineProxy::Instance().WaitForSeconds(
            kHighScoreAudioDelay, [] { core::AudioManager::PlaySound(&Configure::Audio::LevelNewHighScore); });

    AddClickEventToChild("Dialog/ConfirmButton", &LevelVictoryUi::OnConfirmClick, &Configure::Audio::ClickUri);

    _shakeAnimation = GetComponent<ClipPlayer>("Dialog");
    bool hasSubMission = false;
    // One valid sub-mission is enough to show the star row, so the search stops at the first. With
    // none, the row is hidden and neither effects nor notes play.
    for (int slot = 0; slot < kSubMissionSlots && !hasSubMission; ++slot)
        hasSubMission = player::MissionDataHandler::IsSubMissionValid(slot);
    SetActive("Dialog/Star", hasSubMission);
    if (hasSubMission) {
        const int recordId = info ? info->Id : player::LevelManager::GetCurrentPlayingLevelId();
        ShowStarSfx(GetDialogTrans(), _shakeAnimation, StarCount(recordId, starStatus), std::nullopt, true);
    }

    const Ref<ClipPlayer> animator = GetComponent<ClipPlayer>();
    _delayTween = Sequence::Create(*this);
    _delayTween.AppendInterval(kOpenAnimationSeconds).AppendCallback([animator] {
        if (animator) animator->SetEnabled(false);
    });

    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_LevelEnd, false,
                                   player::LevelManager::GetCurrentPlayingLevelId());
    const Ref<LevelVictoryUi> self(this);
    // The handle is kept so that OnClose can stop the countdown when the player confirms before
    // the three seconds are over.
    _routine = core::RoutineProxy::Instance().WaitForSeconds(kAutoCloseSeconds, [self] {
        if (self) self->OnConfirmClick();
    });
}

void LevelVictoryUi::OnConfirmClick() {
    // The button and the countdown both end here, so a dialog that is already closed must not be
    // closed again.
    if (!IsClosed()) ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void LevelVictoryUi::OnClose() {
    _delayTween.Kill();
    _routine.Stop();
    const int levelId = player::LevelManager::GetCurrentPlayingLevelId();
    // The choice is made here and not in the click handler, so that every way of closing the
    // dialog leads on. A level with nothing to choose skips the reward screen, which would open
    // empty.
    if (OffersNoChoice(levelId)) {
        LeaveLevelAfterTransition(player::LevelExitType::Success, true);
        return;
    }
    ui::UIManager::OpenUI<NormalLevelRewardUI>(levelId);
}

}  // namespace torv::screens
