/*
 * Owns the running level and the level map screen, and moves the player between them. `EnterLevel`
 * picks the controller and starts it on a saved or new world, `Tick` drives it, and `LeaveLevel`
 * ends it and can open the map. The rest reads and updates the saved level records: passes, stars,
 * sweep and challenge rewards. The shared state sits in one function-local object, and a
 * controller that has been left is kept there until the next tick, so code still running inside it
 * stays valid.
 */
#include "player/levels/level_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_util.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/task/task.h"
#include "live_events/activity/activity_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_progress_store.h"
#include "player/levels/sweep_reward_helper.h"
#include "player/player_manager.h"
#include "player/shop/shop_data_handler.h"
#include "save/records/behavior_records.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "screens/level_map/level_map_ui.h"
#include "sdk/events/analyzer.h"
#include "sdk/events/common_event.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"
#include "world/stone/stone_layer.h"

namespace torv::player {

int LevelManager::ShowNextLevelId = 0;
bool LevelManager::IsLevelMapNeedShowNext = false;

namespace {

using SceneType = save::BehaviorInfo::SceneType;

constexpr std::string_view kLevelMapSceneName = "Map_List";
constexpr std::string_view kMapSceneAnalytics = "Map";
/// One victory element falls every 0.28 s.
constexpr float kSuccessElementStep = 0.28f;
constexpr world::LootOrbSfxEnum kRewardOrbSfx[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                                   world::LootOrbSfxEnum::EffectCommonLevelRewardParticle};

// What lives for the session and is not saved. The level records themselves belong to the player's
// data.
struct State {
    std::unique_ptr<LevelController> controller;
    /// Controllers left during this frame, released at the next tick: a controller may be left from
    /// inside one of its own callbacks.
    std::vector<std::unique_ptr<LevelController>> retired;
    // Set by a pass that earned a sweep reward and consumed by the next opening of the level map.
    std::optional<save::SweepRewardInfo> displaySweepReward;
    Ref<ui::BaseUI> levelMapUi;
    bool nextLevelGoalIsControlByGuide = false;
    /// The owner of the victory elements still to fall; replaced when a level is left.
    std::unique_ptr<Object> successElements = std::make_unique<Object>();
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S() {
    static State state;
    return state;
}

void RecordScene(SceneType scene, std::string_view name) {
    if (auto* behavior = BehaviorDataManager::Instance()) behavior->SetCurrentSceneType(scene, name);
}

/// One victory element at its tile, `delay` seconds from now, while the same world stands.
Task<> PushSuccessElementLater(world::WorldInfo* worldInfo, float delay, core::Tile tile, int elementId) {
    co_await Seconds{delay};
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    // The world may have been unloaded or replaced during the wait. `worldInfo` is compared as an
    // address and never read through, so it does no harm if it has gone.
    if (!loaded || &loaded->GetWorldInfo() != worldInfo) co_return;
    const std::string detail = std::to_string(elementId);
    auto placed = world::ElementPush::Builder(*loaded->GetElementLayer(), elementId, world::ItemFrom::Element, detail)
                      ->TestPosition(tile, 0)
                      .CanOrb(true, std::string())
                      .Push(world::ItemFrom::Level, detail, true);
    // Finding no place for the element is a normal outcome; it is then left out without a retry.
    if (!placed) co_return;
    if (auto* actor = placed->GetActor()) actor->ShowInLevel();
    core::SfxManager::PlayParticleSfx(placed->GetTransform(),
                                      &catalog::ResDefine::SfxLevel::EffectElementCompleteAppear.Uri());
    // Reported just for elements the chain record does not know yet.
    if (!ChainDataHandler::IsRecorded(elementId))
        sdk::AnalyzerTD::Event::LevelShowNotFoundItem(std::to_string(placed->ChainID), detail, placed->LevelID);
}

}  // namespace

// Takes the world's record out of the saved progress; a level without one is left alone. If no
// running level uses the record, it is freed when this function returns.
void DropLevelProgress(int levelId) {
    auto& worlds = LevelManager::LevelProgressInfo().LevelWorldInfos;
    auto node = worlds.extract(levelId);
    if (node.empty()) return;
    // The running level's world still stands on this record: it lives on, outside the saved
    // progress, until the world is unloaded.
    LevelController* running = LevelManager::GetLevelController();
    // Extracting a node does not move the element, so the controller's pointer can be compared
    // with it and stays valid after the node is handed over. Without the handover the running
    // world would be left on freed memory.
    if (running && running->GetWorldInfo() == &node.mapped())
        running->HoldDroppedWorld(std::make_shared<decltype(node)>(std::move(node)));
}

bool LevelManager::Startup() {
    State& s = S();
    s.displaySweepReward.reset();
    s.levelMapUi = nullptr;
    s.nextLevelGoalIsControlByGuide = false;
    return true;
}

// Releasing comes before ticking: a controller left during this tick is kept until the next one,
// when none of its calls are on the stack.
void LevelManager::Tick(float deltaTime) {
    S().retired.clear();
    if (LevelController* level = GetLevelController()) level->Tick(deltaTime);
}

void LevelManager::Shutdown() {
    screens::LevelMapUi::Shutdown();
    LeaveLevel(LevelExitType::Quit, false);
    // `LeaveLevel` only moved the controller to the retired list, and no later tick can be counted
    // on to release it.
    S().retired.clear();
    S().levelMapUi = nullptr;
}

// The previous level has to be left first: assigning the new controller destroys one still held
// without calling its `Exit`. An unknown id returns before any state is touched, and the
// tutorial's goal flag then waits for the next entry.
void LevelManager::EnterLevel(int levelId, int cost, bool isLaunch) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) {
        Log::Error("level {}: no row in the level table, not entered", levelId);
        return;
    }
    State& s = S();
    // Written before the controller is made, so lookups of the current level already answer for
    // this one while it is constructed and entered.
    Info().CurrentPlayingLevelId = levelId;
    RecordScene(SceneType::Level, row->Map);

    world::WorldInfo* saved = LevelProgressInfo().GetLevelWorldInfo(levelId);
    world::WorldInfo fresh;
    // A continued level keeps its shop state; one that starts over gets a new one.
    if (!saved) ShopLevelDataHandler::ResetShopLevelInfo();
    world::WorldInfo* worldInfo = saved ? saved : &fresh;
    if (IsChallenge(levelId))
        s.controller = std::make_unique<ChallengeLevel>(levelId, worldInfo);
    else
        s.controller = std::make_unique<NormalLevel>(levelId, worldInfo);

    // Sent when the controller exists but has not entered; `LevelEnterEvent` follows once `Enter`
    // has returned.
    core::EventManager::Send(core::PreLevelEnterEvent(levelId));
    s.controller->Enter(cost, isLaunch, s.nextLevelGoalIsControlByGuide);
    // The tutorial's control of the goal holds for one entry, so it is cleared as soon as it has
    // been used.
    s.nextLevelGoalIsControlByGuide = false;
    core::EventManager::Send(core::LevelEnterEvent(levelId));
}

// Can be called with no level running: it then just drops the pending victory elements and opens
// the map if asked to.
void LevelManager::LeaveLevel(LevelExitType exitType, bool openLevelMap) {
    State& s = S();
    if (s.controller) {
        // The controller is still the current one during `Exit`, so code called from there can
        // reach it through `GetLevelController`.
        s.controller->Exit(exitType);
        s.retired.push_back(std::move(s.controller));
    }
    // Replacing the owner ends the routines that still wait to drop an element.
    s.successElements = std::make_unique<Object>();
    if (openLevelMap) EnterLevelMap(std::to_string(GetCurrentPlayingLevelId()), true);
}

void LevelManager::EnterLevelMap(std::string_view, bool isFromLevel) {
    // A second call while the map is open does nothing, so a pending sweep reward is not used up.
    if (IsLevelMapOpen()) return;
    State& s = S();
    RecordScene(SceneType::LevelMap, kLevelMapSceneName);
    if (sdk::GameSDKManager::IsStartuped()) sdk::GameSDKManager::SetUserProperty("scene", kMapSceneAnalytics);
    sdk::Analyzer::Scene = std::string(kMapSceneAnalytics);
    s.levelMapUi = ui::UIManager::OpenUI<screens::LevelMapUi>(s.displaySweepReward, isFromLevel);
    // The reward was handed to the screen just opened; clearing it keeps the next opening from
    // showing it again.
    s.displaySweepReward.reset();
    live_events::ActivityManager::RequestActivity();
}

void LevelManager::LeaveLevelMap() {
    State& s = S();
    if (s.levelMapUi) ui::UIManager::CloseUI(s.levelMapUi);
    s.levelMapUi = nullptr;
}

// A stored reference is not enough, since the screen may have been closed elsewhere. It counts as
// open when the UI manager still finds this same screen.
bool LevelManager::IsLevelMapOpen() {
    const State& s = S();
    if (!s.levelMapUi) return false;
    const auto open = ui::UIManager::FindUI<screens::LevelMapUi>();
    return open && open.Get() == s.levelMapUi.Get();
}

LevelController* LevelManager::GetLevelController() {
    return S().controller.get();
}

// A challenge level counts as one until its record says the challenge is finished; from then on it
// is a common level. No record means it is not finished yet.
LevelManager::LevelType LevelManager::GetLevelType(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row || !row->Challenge) return LevelType::Common;
    const save::LevelMapItemInfo* record = GetMapItemInfoByLevelId(levelId);
    return !record || !record->ChallengeFinish ? LevelType::Challenge : LevelType::Common;
}

// Null before a player is loaded and for a level without a record. The pointer leads into the
// saved records, so writing through it changes them.
save::LevelMapItemInfo* LevelManager::GetMapItemInfoByLevelId(int levelId) {
    if (!PlayerManager::IsInited()) return nullptr;
    auto& records = Info().LevelMapItemInfos;
    const auto it = records.find(levelId);
    return it == records.end() ? nullptr : &it->second;
}

save::LevelMapItemInfo* LevelManager::GetCurrentMapItemInfo() {
    return GetMapItemInfoByLevelId(GetCurrentPlayingLevelId());
}

// Stores a copy and overwrites a record already held for the level, so callers check for one
// first.
void LevelManager::AddLevelMapItemInfo(int levelId, const save::LevelMapItemInfo& info) {
    Info().LevelMapItemInfos[levelId] = info;
}

int LevelManager::GetLevelPassCount(int levelId) {
    const auto* record = GetMapItemInfoByLevelId(levelId);
    return record ? record->PassCount : 0;
}

int LevelManager::GetLevelSweepRewardUnClaimIndex(int levelId) {
    const auto* record = GetMapItemInfoByLevelId(levelId);
    return record ? record->SweepClaimIndex : 0;
}

int LevelManager::GetCurrentPlayingLevelId() {
    return PlayerManager::IsInited() ? Info().CurrentPlayingLevelId : 0;
}

int LevelManager::GetBiggestUnlockedMainLevelId() {
    return Info().GetBiggestUnlockedMainLevelId();
}

bool LevelManager::IsCurrentLevelExtraProduct() {
    const auto* row = design_data::ConfLevel::Get(GetCurrentPlayingLevelId());
    return row && row->IsExtraProduct;
}

bool LevelManager::HasLevelProgress(int levelId) {
    return PlayerManager::IsInited() && LevelProgressInfo().HasLevelProgress(levelId);
}

// Chooses the start button's text: continue for saved progress, play again for a common level
// passed before, play otherwise. `isContinue` follows the saved progress alone, while the continue
// text also needs a record.
std::string LevelManager::GetPlayString(int levelId, bool& isContinue, std::string& enterType) {
    isContinue = HasLevelProgress(levelId);
    const bool challenge = IsChallenge(levelId);
    const save::LevelMapItemInfo* record = GetMapItemInfoByLevelId(levelId);
    std::string_view key;
    if (record && isContinue) {
        key = challenge ? "MapChallengeLevelEntrance_Alert_BtnContinue" : "MapCommonLevelEntrance_Alert_BtnContinue";
        enterType = "continue";
    } else if (record && !challenge && record->PassCount > 0) {
        key = "MapCommonLevelEntrance_Alert_BtnReBegin";
        enterType = "play_again";
    } else {
        key = challenge ? "MapChallengeLevelEntrance_Alert_BtnBegin" : "MapCommonLevelEntrance_Alert_BtnBegin";
        enterType = "play";
    }
    return design_data::Lang::Get(key);
}

// Records the pass, adds the new stars and then sees whether this pass completes a sweep reward,
// which is claimed at once and kept for the map to display.
void LevelManager::OnCommonLevelPass(int levelId) {
    save::LevelMapItemInfo* record = GetMapItemInfoByLevelId(levelId);
    if (!record) {
        save::LevelMapItemInfo made;
        made.SetLevelId(levelId);
        AddLevelMapItemInfo(levelId, made);
        // Looked up again because the map holds a copy; changes made to `made` would be lost.
        record = GetMapItemInfoByLevelId(levelId);
    }
    std::uint8_t firstTimeMissions = 0;
    // The new stars are read from the record before the pass is written to it, and that order has
    // to stay.
    const int newStars = record->NewMissionCompleteStatus(firstTimeMissions);
    if (newStars > 0) HomeManager::AddStarCount(newStars);
    record->OnCommonLevelPass();

    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row || row->RewardElementShow.empty()) return;
    int rewardId = 0, progress = 0, needed = 0;
    const int index = SweepRewardHelper::GetSweepRewardInfo(levelId, rewardId, progress, needed);
    // Stops when there is no reward left, when the entry has no id, or while more wins are needed:
    // 2 of 3 claims nothing, 3 of 3 goes on.
    if (index < 0 || rewardId == 0 || progress < needed) return;
    ClaimSweepReward(rewardId, levelId);
    // The index counts from 0 and the display from 1, so index 2 is shown as 3.
    SetDisplaySweepReward(levelId, index + 1, rewardId);
}

void LevelManager::OnChallengeLevelPass(int levelId) {
    if (save::LevelMapItemInfo* record = GetMapItemInfoByLevelId(levelId)) record->OnChallengeLevelPass();
    HomeManager::AddStarCount(1);
}

// The claim is marked on the record of the level entered last; `levelId` supplies just the map
// name that goes with the orb.
void LevelManager::ClaimSweepReward(int rewardId, int levelId) {
    if (rewardId == 0) return;
    const auto* row = design_data::ConfLevel::Get(levelId);
    HomeManager::PushOrb(rewardId, 1, "Element_LootOrb_WinLoot", world::ItemFrom::LevelChest, row ? row->Map : "", true,
                         kRewardOrbSfx);
    if (save::LevelMapItemInfo* current = GetCurrentMapItemInfo()) current->ClaimSweepReward();
}

void LevelManager::SetDisplaySweepReward(int levelId, int winCount, int rewardId) {
    S().displaySweepReward = save::SweepRewardInfo{levelId, winCount, rewardId};
}

bool LevelManager::ClaimChallengeLevelReward(bool isDouble) {
    const save::LevelMapItemInfo* current = GetCurrentMapItemInfo();
    return current && ClaimChallengeLevelReward(*current, isDouble);
}

// Hands out the reward of a challenge pass, two pieces when doubled. It returns false with nothing
// paid or given when there is no reward or the gems for doubling are short.
bool LevelManager::ClaimChallengeLevelReward(const save::LevelMapItemInfo& item, bool isDouble) {
    int time = 0, rewardId = 0, price = 0;
    item.GetChallengePassInfo(time, rewardId, price);
    if (rewardId == 0) return false;
    // Only doubling is paid for. With a price of 0 the doubled reward is given without a charge.
    if (price > 0 && isDouble) {
        const int before = PlayerManager::GetCurrency(core::CurrencyType::Gem);
        if (before < price) return false;
        PlayerManager::CostCurrency(core::CurrencyType::Gem, price, false);
        const int after = PlayerManager::GetCurrency(core::CurrencyType::Gem);
        sdk::AnalyzerTD::Event::DiamondCost(price, after, before, "level_reward", {std::to_string(rewardId)});
        sdk::CommonEvent::PropResource::Use(1, CurrencySourceType::Use_LevelDoubleReward, core::CurrencyType::Gem,
                                            price, after);
    }
    static constexpr world::LootOrbSfxEnum kSfx[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                                     world::LootOrbSfxEnum::EffectCommonLevelRewardParticle};
    HomeManager::PushOrb(rewardId, isDouble ? 2 : 1, "Element_LootOrb_ChallengeReward", world::ItemFrom::LevelReward,
                         std::to_string(item.Id), true, kSfx);
    return true;
}

// The level is marked over first, so its handlers no longer act while the record is reset and the
// world dropped. The controller stays current; `Exit` is not called here.
void LevelManager::ResetCurrentLevel() {
    if (LevelController* level = GetLevelController()) level->PrepareLeave();
    if (save::LevelMapItemInfo* current = GetCurrentMapItemInfo()) current->ResetLevel();
    DropLevelProgress(GetCurrentPlayingLevelId());
}

// Schedules elements that drop into the won level one after another within `totalTime` seconds. It
// needs the level's world still loaded, and does nothing if the row lists no elements.
void LevelManager::PushLevelSuccessElement(int levelId, float totalTime) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return;
    std::vector<design_data::ConfigIdCount> pool;
    for (const auto& entry : row->CompleteElement)
        if (entry) pool.push_back(*entry);
    if (pool.empty()) return;
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    if (!loaded || !loaded->GetStoneLayer()) return;

    const auto& range = row->CompleteElementCount;
    int drawn = 0;
    // Two values are a range to draw from, one value is a fixed count, and none means no elements.
    // A range that does not rise uses its first value.
    if (range.size() >= 2)
        drawn = range[0] < range[1] ? Random::Range(range[0], range[1]) : range[0];
    else if (range.size() == 1)
        drawn = range[0];
    const std::vector<core::Tile> free = loaded->GetStoneLayer()->GetEmptyPosList();
    const int byTime = static_cast<int>(std::floor(totalTime / kSuccessElementStep));
    // The smallest limit wins. With 2 seconds, 2 / 0.28 rounds down to 7; with 5 drawn and 30 free
    // tiles, 5 elements fall. No free tile gives 0, so the loop never draws from an empty list.
    const int count = std::min({static_cast<int>(free.size()), drawn, byTime});

    const auto owner = S().successElements->GetLifeline();
    std::optional<core::Tile> previous;
    // Counting from 1 puts the first drop one step after the call: five elements fall at 0.28,
    // 0.56, 0.84, 1.12 and 1.4 seconds.
    for (int i = 1; i <= count; ++i) {
        // Drawn again while it equals the tile just used, so two drops in a row land apart; a tile
        // may still come up again later. A single free tile is accepted as it is, or the loop
        // would not end.
        core::Tile tile = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
        while (free.size() > 1 && previous && tile == *previous)
            tile = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
        previous = tile;
        const int elementId = design_data::ConfigUtil::GetIdCount(pool).Id;
        Routines::Start(PushSuccessElementLater(&loaded->GetWorldInfo(), static_cast<float>(i) * kSuccessElementStep,
                                                tile, elementId),
                        owner);
    }
}

// Hands the goal panel of the next entry to the tutorial; it must be set before `EnterLevel`,
// which reads the flag and clears it.
void LevelManager::SetNextLevelGoalIsControlByGuide() {
    S().nextLevelGoalIsControlByGuide = true;
}

void LevelManager::ClearNextLevelGoalIsControlByGuide() {
    S().nextLevelGoalIsControlByGuide = false;
}

bool LevelManager::IsNextLevelGoalControlByGuide() {
    return S().nextLevelGoalIsControlByGuide;
}

void LevelManager::SetLevelVictoryForDebug() {
    if (LevelController* level = GetLevelController()) level->Victory();
}

save::LevelInfo& LevelManager::Info() {
    return PlayerManager::GetLevelInfo();
}

save::LevelProgressInfo& LevelManager::LevelProgressInfo() {
    return PlayerManager::GetLevelProgressInfo();
}

}  // namespace torv::player
