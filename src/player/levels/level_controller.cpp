/*
 * Carries a level from loading its world to reporting how it ended. The constructor binds the
 * saved record and world data, Enter loads the world and registers for events, and those events
 * lead to Victory or Defeat. Both set the over flag, which keeps a finished level from ending a
 * second time. Delayed work such as toasts and the victory sequence hangs on one steps object, and
 * replacing that object drops whatever is still pending. Exit gathers its figures while the world
 * is loaded, then tears the level down and sends the statistics.
 */
#include "player/levels/level_controller.h"

#include <bit>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/task/task.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "save/records/behavior_records.h"
#include "save/records/level_records.h"
#include "screens/level/level_main_ui.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/currency_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_data.h"
#include "world/mission/mission_system.h"
#include "world/records/mission_info.h"
#include "world/records/world_info.h"
#include "world/unlock/unlock_system.h"

namespace torv::player {
namespace {

using design_data::Configure;
using SceneType = save::BehaviorInfo::SceneType;

/// The victory's rhythm: the success elements fall for 4 s, the toast after 2.2 s, the result 3.5 s later.
constexpr float kSuccessElementSeconds = 4.0f;
constexpr float kToastDelay = 2.2f;
constexpr float kResultDelay = 3.5f;
/// Where the big toasts of a level's end stand.
constexpr glm::vec2 kEndToastPosition{0, 300};
constexpr std::string_view kLevelMapSceneName = "Map_List";

// Turns the exit type into the text sent with the quit statistics; a type not listed counts as
// quitting the game.
std::string_view QuitTypeText(LevelExitType type) {
    switch (type) {
        case LevelExitType::Failure:
            return "fail";
        case LevelExitType::Success:
            return "success";
        case LevelExitType::ToLevelMap:
            return "world_map";
        case LevelExitType::ToCamp:
            return "return_to_camp";
        case LevelExitType::Reset:
            return "reset";
        default:
            return "quit_game";
    }
}

void RecordScene(SceneType scene, std::string_view name) {
    if (auto* behavior = BehaviorDataManager::Instance()) behavior->SetCurrentSceneType(scene, name);
}

/// Plays the goal's looping particle effect on an element.
void MarkGoalElement(const world::ElementMainEntity& element) {
    core::SfxManager::PlayParticleSfx(
        element.GetTransform(),
        &catalog::ResDefine::SfxEffectelementLevelgoalParticle::EffectElementLevelGoalParticle.Uri(), true);
}

}  // namespace

LevelController::LevelController(int levelId, world::WorldInfo* worldInfo) : _levelId(levelId) {
    // Filled by GetPlayString but not used further; what matters here is the entry text it writes
    // for the start statistics.
    bool isContinue = false;
    LevelManager::GetPlayString(levelId, isContinue, _levelEnterTypeAna);
    // May be null, so each use of the record in this class is behind a check with a fallback.
    _info = LevelManager::GetMapItemInfoByLevelId(levelId);
    auto& progress = LevelManager::LevelProgressInfo();
    // A world passed in is moved into the progress data, so the caller should not use it
    // afterwards. If it is the stored one already, the move is skipped, as it would move the entry
    // onto itself. With no world given, a fresh one replaces the stored one.
    if (worldInfo && progress.GetLevelWorldInfo(levelId) != worldInfo)
        progress.AddLevelWorldInfo(levelId, std::move(*worldInfo));
    else if (!worldInfo)
        progress.AddLevelWorldInfo(levelId, world::WorldInfo());
    // Looked up again because the stored world need not be at the address that was passed in.
    _worldInfo = progress.GetLevelWorldInfo(levelId);
    _isChallenge = LevelManager::IsChallenge(levelId);
    if (_info) _elapseTime = _info->GetElapseTime();
}

LevelController::~LevelController() = default;

// The base ignores the guide flag; a derived level passes it on to ShowGoalThenStart.
void LevelController::Enter(int cost, bool isLaunch, bool) {
    EnterLevelWorld(cost, isLaunch);
}

void LevelController::EnterLevelWorld(int cost, bool isLaunch) {
    const auto* row = design_data::ConfLevel::Get(_levelId);
    // Handed to LoadWorld; if it comes back true the player is told through a queued message box.
    bool errorReset = false;
    const auto type = _isChallenge ? world::WorldType::ChallengeLevel : world::WorldType::NormalLevel;
    if (row && _worldInfo)
        world::WorldManager::LoadWorld(row->Map, _worldInfo, type, _levelId, errorReset, _worldInfo->mapData);
    if (errorReset)
        ui::MessageBoxHelper::ShowOkBoxQueue("LevelUpdate_Alert_Title", "LevelUpdate_Alert_ContIntro",
                                             "LevelUpdate_Alert_BtnConfirm");

    // Cleared first, so that a level without a main mission has no goal elements. The ids stay in
    // the field because OnActiveElement compares later elements with them.
    _levelGoalElementIds.clear();
    if (const auto main = MissionDataHandler::GetMainMissionCopied()) _levelGoalElementIds = main->CertainIDs;
    // Marks goal elements that are already on the map. Those gained later are marked by
    // OnActiveElement.
    if (const world::GameWorld* loaded = world::WorldManager::GetWorld(); loaded && !_levelGoalElementIds.empty())
        for (const auto& element : loaded->GetElementLayer()->Matcher().WithIDs(_levelGoalElementIds, false))
            if (element && element->IsAlive()) MarkGoalElement(*element);

    ui::CurrencyHelper::ShowCurrencyMode(ui::CurrencyBarMode::All);
    ui::UIManager::OpenUI<screens::LevelMainUI>(_levelId);
    core::AudioManager::PlaySound(&Configure::Audio::Level::LevelEntrance, false, 1.0f);
    core::AudioManager::StopAllMusic();

    // Registered after the world is loaded, so elements set up during loading do not reach these
    // handlers as new ones.
    core::EventManager::Register(this, &LevelController::OnActiveElement);
    core::EventManager::Register(this, &LevelController::OnSubMissionComplete);
    core::EventManager::Register(this, &LevelController::OnMainMissionComplete);
    core::EventManager::Register(this, &LevelController::OnNpcPolluteStone);
    // Lets Exit unregister only what was really registered, also when the level was never entered.
    _handlersRegistered = true;

    const int playCount = _info ? _info->PlayCount : 0;
    const int passCount = _info ? _info->PassCount : 0;
    // An entry at launch is reported as such, whatever text the constructor got.
    sdk::AnalyzerTD::Event::LevelStart(_levelId, _isChallenge, playCount, passCount,
                                       isLaunch ? std::string("launch") : _levelEnterTypeAna, cost);
    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Level, _levelId);
}

void LevelController::Tick(float) {}

void LevelController::PlayLevelMusic() const {
    const auto* row = design_data::ConfLevel::Get(_levelId);
    // A level with no row or no music stays silent; EnterLevelWorld has stopped the earlier music.
    if (!row || row->Music.empty()) return;
    const core::AssetUri music(row->Music);
    core::AudioManager::PlayMusic(&music, true, 1.0f, true);
}

// Hands `start` to exactly one path. With the guide in control only the callback is set and the
// panel is not opened from here; otherwise the HUD shows the goal itself and starts the level when
// it closes.
void LevelController::ShowGoalThenStart(bool goalControlledByGuide, std::function<void()> start) {
    const auto hud = ui::UIManager::FindUI<screens::LevelMainUI>();
    // Without its HUD the level starts at once rather than waiting on a panel that never closes.
    if (!hud) {
        start();
        return;
    }
    if (goalControlledByGuide)
        hud->SetGoalCloseCallback(std::move(start));
    else
        hud->ShowGoal(true, std::move(start));
}

// Does nothing when there is no pause system, so callers need not check for one.
void LevelController::ForcePause(bool pause) {
    if (auto* pauseSys = PlayerManager::PauseSys()) pauseSys->PauseWorld(pause);
}

void LevelController::Victory() {
    // Set before anything is sent, so the handlers below that test it ignore events caused by the
    // victory itself.
    _isOver = true;
    // The mission system stops listening, so what happens during the victory scene no longer
    // counts towards missions.
    if (world::GameWorld* loaded = world::WorldManager::GetWorld())
        if (auto* missions = loaded->GetMissionSys()) missions->UnRegisterEvents();
    ui::UIAnimController::HideAnimUI(ui::HudScene::Level, false);
    if (const auto hud = ui::UIManager::FindUI<screens::LevelMainUI>()) hud->ShowGoalEffect();
    // Stays off until Exit, which enables the key with the same context.
    core::InputManager::DisableKey(core::InputContext(this));
    RecordScene(SceneType::LevelMap, kLevelMapSceneName);
    core::EventManager::Send(core::LevelVictoryEvent(_levelId));
}

// Recording of chains is switched off for the success elements. The switch is static and outlives
// this level, so the pending flag remembers that somebody must turn it on again: VictorySequence
// at its normal end, or CancelPendingSteps if the level is left earlier.
void LevelController::StartVictorySequence(float keptTime) {
    _victoryPending = true;
    ChainDataHandler::EnableRecord = false;
    LevelManager::PushLevelSuccessElement(_levelId, kSuccessElementSeconds);
    StartStep(VictorySequence(this, keptTime));
}

// The toast comes 2.2 s after the start and the result 5.7 s after it. The routine runs on the
// steps' lifeline, because it touches the controller after each wait.
Task<> LevelController::VictorySequence(LevelController* self, float keptTime) {
    co_await Seconds{kToastDelay};
    ui::ToastHelper::ShowBig(design_data::Lang::Get("LevelSettle_FlashNotify_LevelFinish"), kEndToastPosition,
                             ui::ToastHelper::kBigDuration, {}, ui::ToastHelper::kBigFadeIn,
                             ui::ToastHelper::kBigFadeOut);
    core::AudioManager::PlaySound(&Configure::Audio::Level::LevelFinish);
    co_await Seconds{kResultDelay};
    ForcePause(false);
    ChainDataHandler::EnableRecord = true;
    // Recording is back on, so a later CancelPendingSteps must not restore it a second time.
    self->_victoryPending = false;
    // The score comes from the loaded world, so it has to be stored before the level is left.
    if (self->_info)
        if (const world::GameWorld* loaded = world::WorldManager::GetWorld())
            self->_info->SetBestScore(loaded->GetPoint());
    self->QueueVictoryScreen(keptTime);
}

// Does not test the over flag itself, so callers check it first. The toast and the failure record
// are left to the derived level.
void LevelController::Defeat() {
    _isOver = true;
    core::AudioManager::PlaySound(&Configure::Audio::Level::LevelDefeat);
    core::EventManager::Send(core::LevelDefeatEvent(_levelId));
}

// Masks the HUD and pauses the world while the toast is up. `after` is guarded here, so callers
// can pass a lambda that holds a plain `this`.
void LevelController::ShowDefeatToast(std::string_view textKey, std::function<void()> after) {
    if (const auto hud = ui::UIManager::FindUI<screens::LevelMainUI>()) hud->SetRayCastMask(true);
    ForcePause(true);
    ui::ToastHelper::ShowBig(design_data::Lang::Get(textKey), kEndToastPosition, ui::ToastHelper::kBigDuration,
                             Guarded(std::move(after)), ui::ToastHelper::kBigFadeIn, ui::ToastHelper::kBigFadeOut);
}

void LevelController::OnBackClick() {}

// Wraps a callback so that it runs only while the current steps object lives. The weak pointer
// does not keep that object alive, and the test of `object` covers a lifeline that others still
// hold after its owner is gone. A callback wrapped before CancelPendingSteps turns into a no-op;
// one wrapped afterwards belongs to the new object and works.
std::function<void()> LevelController::Guarded(std::function<void()> fn) {
    return [life = std::weak_ptr<Lifeline>(_steps->GetLifeline()), fn = std::move(fn)] {
        const auto alive = life.lock();
        if (alive && alive->object) fn();
    };
}

void LevelController::StartStep(Task<> task) {
    Routines::Start(std::move(task), _steps->GetLifeline());
}

void LevelController::CancelPendingSteps() {
    // Destroying the old object ends its routines and disarms its guarded callbacks. A new one is
    // put in place at once, because Guarded and StartStep use it without a null check.
    _steps = std::make_unique<Object>();
    // The victory sequence was cut short before it could switch the recording on again.
    if (_victoryPending) {
        _victoryPending = false;
        ChainDataHandler::EnableRecord = true;
    }
}

// Counts land healed during play by comparing two sources: the map data, where the tile is not
// normal, and the unlock system, where it now is. With three such stone tiles of which two have
// become normal, the result is 2. Tiles that were normal in the map data are left out.
int LevelController::CountHealedLand() const {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::MapData* map = loaded ? loaded->GetMapData() : nullptr;
    const world::UnlockSystem* unlock = loaded ? loaded->GetUnlockSys() : nullptr;
    if (!map || !unlock) return 0;
    int healed = 0;
    for (const auto& column : map->TileDatas)
        for (const auto& tile : column)
            if (tile.StoneData == 1 && tile.State != world::UnlockState::Normal &&
                unlock->GetUnlockState(tile.Location) == world::UnlockState::Normal)
                ++healed;
    return healed;
}

void LevelController::Exit(ExitType exitType) {
    // Comes first, so that no delayed step runs into the teardown below.
    CancelPendingSteps();
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // Score, merges, work and healed land are read before UnloadWorld; afterwards there is no
    // world left to count.
    const int score = loaded ? loaded->GetPoint() : 0;
    const auto* behavior = BehaviorDataManager::Instance();
    const int merges = behavior ? behavior->GetTotalMergeTimeInLevel(_levelId) : 0;
    const int forcedWork = behavior ? behavior->GetForceWorkTimeInLevel(_levelId) : 0;
    const int healed = CountHealedLand();

    // Undoes the block set by Victory; it is called on every exit, whether or not the level was
    // won.
    core::InputManager::EnableKey(core::InputContext(this));
    if (_handlersRegistered) {
        core::EventManager::UnRegister(this, &LevelController::OnActiveElement);
        core::EventManager::UnRegister(this, &LevelController::OnSubMissionComplete);
        core::EventManager::UnRegister(this, &LevelController::OnMainMissionComplete);
        core::EventManager::UnRegister(this, &LevelController::OnNpcPolluteStone);
        _handlersRegistered = false;
    }
    core::AudioManager::StopAllMusic();
    ui::UIManager::CloseUI<screens::LevelMainUI>();
    world::WorldManager::UnloadWorld();
    _droppedWorld.reset();

    // Whole seconds, with the fraction dropped.
    const int duration = static_cast<int>(_elapseTime);
    const int playCount = _info ? _info->PlayCount : 0;
    const int passCount = _info ? _info->PassCount : 0;
    const std::uint8_t history = _info ? _info->MissionHistory : 0;
    const std::uint8_t status = _info ? _info->MissionStatus : 0;
    // Each set bit of the history is one star, so 0b011 gives 2.
    const int stars = std::popcount(history);
    // Counts bits set in this run that the history lacks: a status of 0b110 with a history of
    // 0b011 leaves 0b100, one new star. The cast is needed because the operators widen to a signed
    // int, which popcount does not take.
    const int newStars = std::popcount(static_cast<std::uint8_t>(status & ~history));
    sdk::AnalyzerTD::Event::LevelQuit(_levelId, _isChallenge, playCount, passCount, std::string(QuitTypeText(exitType)),
                                      score, merges, forcedWork, healed, duration, stars, newStars);
    if (_isChallenge) {
        const auto* row = design_data::ConfLevel::Get(_levelId);
        // After a success the pass count already includes this win, so one is taken off to get the
        // stage just played: a first win has count 1 and stage 0. Other exits use the count as it
        // is. The clamp maps a level with all its stages passed to the last stage.
        int stage = passCount - (exitType == ExitType::Success ? 1 : 0);
        stage = std::clamp(stage, 0, save::LevelMapItemInfo::kChallengeStages - 1);
        // A missing row or a list too short for the stage reports a limit of 0.
        const int limit = row && stage < static_cast<int>(row->ChallengeTime.size())
                              ? row->ChallengeTime[static_cast<std::size_t>(stage)]
                              : 0;
        sdk::CommonEvent::LevelEnd::ExitChallenge(_levelId, sdk::EnumCode(exitType), passCount, score, limit, duration);
    } else {
        sdk::CommonEvent::LevelEnd::ExitNormal(_levelId, sdk::EnumCode(exitType), score, duration, stars);
    }
}

void LevelController::OnActiveElement(const core::ActiveElementEvent& e) {
    // Only elements that are both new and unlocked count, so goal elements that merely become
    // active again give no sound and no second effect.
    if (!e.IsUnlock || !e.IsNew || !e.Master) return;
    if (std::find(_levelGoalElementIds.begin(), _levelGoalElementIds.end(), e.Master->ElementID) ==
        _levelGoalElementIds.end())
        return;
    core::AudioManager::PlaySound(&Configure::Audio::Level::GainLevelGoalObject);
    MarkGoalElement(*e.Master);
}

void LevelController::OnSubMissionComplete(const core::WorldSubMissionCompleteEvent& e) {
    // Passed on even after the level is over, since the over flag is not tested here.
    LevelDataHandler::HandleLevelSubMissionComplete(_levelId, e.Index);
}

void LevelController::OnMainMissionComplete(const core::WorldMainMissionCompleteEvent&) {
    if (_isOver) return;
    Victory();
}

void LevelController::OnNpcPolluteStone(const core::NpcPolluteStoneEvent&) {
    // A level that is over (won, lost or being reset) is not lost again.
    if (_isOver) return;
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // The level is lost only when no normal land is left at all. Without a world or an unlock
    // system that cannot be told, so nothing happens.
    if (!loaded || !loaded->GetUnlockSys() || !loaded->GetUnlockSys()->GetAllNormalList().empty()) return;
    Defeat();
}

}  // namespace torv::player
