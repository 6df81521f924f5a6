/*
 * Lets scripted runs read the level state as JSON and drive levels with text commands. `Setup`
 * parses a command and checks that it can run, then passes an entry to `EnterAsFromTheMap` or a
 * win to `LevelManager`. The entry repeats what the entry dialog does, in its order: record, play
 * count, leaving the camp or map, entering, paying power. It makes no check of its own on unlocks
 * or power.
 */
#include "player/levels/level_debug_view.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/tables/activity_tables.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/level_records.h"
#include "world/core/world_manager.h"

namespace torv::player {
namespace {

constexpr std::string_view kUse = "use: level enter ID | level win";

/// The power a start costs: the normal price, or the stage's for a challenge.
int EntryPower(const design_data::ConfLevel& row) {
    if (!LevelManager::IsChallenge(row.ID)) return row.CommonPower;
    // The pass count picks the stage, and counts past the end stay on the last one: with prices
    // {10, 20, 30}, 1 pass costs 20 and 5 passes cost 30.
    const std::size_t stage = static_cast<std::size_t>(LevelManager::GetLevelPassCount(row.ID));
    if (row.ChallengePower.empty()) return 0;
    return row.ChallengePower[std::min(stage, row.ChallengePower.size() - 1)];
}

}  // namespace

std::string LevelDebugView::DescribeJson() {
    nlohmann::json state = nlohmann::json::object();
    // The reference stays valid while more keys are added, because the library's default object is
    // a `std::map`.
    auto& passed = state["levelsPassed"] = nlohmann::json::array();
    // Set before the early return, so "level" and "levelsPassed" are present even with no player
    // loaded; "currentLevel" and "energy" are not.
    state["level"] = nullptr;
    if (!PlayerManager::IsInited()) return state.dump();
    for (const auto& [id, record] : LevelManager::Info().LevelMapItemInfos)
        if (record.PassCount > 0 || record.ChallengeFinish) passed.push_back(id);
    if (const LevelController* level = LevelManager::GetLevelController())
        state["level"] = {{"id", level->LevelId()},
                          {"challenge", level->IsChallenge()},
                          {"over", level->IsOver()},
                          {"elapsed", level->ElapseTime()}};
    state["currentLevel"] = LevelManager::GetCurrentPlayingLevelId();
    state["energy"] = HomeManager::GetUserPower();
    return state.dump();
}

bool LevelDebugView::EnterAsFromTheMap(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return false;
    const int power = EntryPower(*row);
    // The record must exist before the play is counted, since the lookup that follows would
    // otherwise find nothing to count on.
    if (!LevelManager::GetMapItemInfoByLevelId(levelId)) {
        save::LevelMapItemInfo record;
        record.SetLevelId(levelId);
        LevelManager::AddLevelMapItemInfo(levelId, record);
    }
    if (auto* record = LevelManager::GetMapItemInfoByLevelId(levelId)) record->AddPlayCount();
    core::EventManager::Send(core::ClickLevelDetailStartButtonEvent());
    // From the camp the way leads over the map: the camp is left first.
    if (world::WorldManager::IsCampLoaded()) HomeManager::LeaveHome();
    LevelManager::LeaveLevelMap();
    LevelManager::EnterLevel(levelId, power, false);
    HomeManager::CostUserPower(power);
    return true;
}

// Three kinds of answer: nothing for a command that is not about levels, an empty string for
// success, and a text for an error or the usage line.
std::optional<std::string> LevelDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    if (!(in >> word) || word != "level") return std::nullopt;
    if (!(in >> verb)) return std::string(kUse);
    if (verb == "enter") {
        int id = 0;
        if (!(in >> id)) return std::string(kUse);
        if (!PlayerManager::IsInited()) return "no player is loaded";
        if (LevelManager::GetLevelController()) return "a level is running already";
        if (!EnterAsFromTheMap(id)) return "the level table has no level " + std::to_string(id);
        return std::string();
    }
    if (verb == "win") {
        const LevelController* level = LevelManager::GetLevelController();
        if (!level) return "no level is running";
        // A level that is over stays the current one until it is left, so this keeps a second win
        // from being triggered on it.
        if (level->IsOver()) return "the level is over already";
        LevelManager::SetLevelVictoryForDebug();
        return std::string();
    }
    return std::string(kUse);
}

}  // namespace torv::player
