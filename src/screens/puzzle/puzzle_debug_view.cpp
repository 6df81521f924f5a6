/*
 * Gives scripted runs a text command to arrange the puzzle event and a JSON snapshot to read it
 * back. Setup parses one command and changes the player's or the event's data directly, without
 * going through the screens. Describe only reads: first the event handler, then the saved
 * pictures, then the picture screen if one is found.
 */
#include "screens/puzzle/puzzle_debug_view.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/util/time_helper.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/puzzle/puzzle_mission_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "screens/puzzle/puzzle_sub_ui.h"
#include "ui/core/ui_manager.h"
#include "world/records/mission_info.h"

namespace torv::screens {

namespace {

// The 64-bit type matters when an int number of days is multiplied: 25 days are 2,160,000,000 ms,
// past the range of a 32-bit int.
constexpr std::int64_t kDayMs = 86'400'000, kHourMs = 3'600'000;

using live_events::PuzzleEventDataHandler;
using live_events::PuzzleEventManager;

// Turns a list of enum states into a JSON array of their numbers, so a script compares integers
// and depends on the enums' order.
template <class E>
nlohmann::json States(const std::vector<E>& list) {
    auto out = nlohmann::json::array();
    for (E s : list) out.push_back(static_cast<int>(s));
    return out;
}

}  // namespace

// The result has three forms: no value when the command belongs to someone else, an empty string
// when it was carried out, and a text that says why it was not.
std::optional<std::string> PuzzleDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word;
    if (word != "puzzle") return std::nullopt;
    in >> verb;
    // Checked before the verb, since the branches below reach into the player's data or the event
    // manager.
    if (!player::PlayerManager::IsInited() || !PuzzleEventManager::Exists()) return "no player";
    if (verb == "install-days") {
        int days = 0;
        if (!(in >> days)) return "use: puzzle install-days N";
        // An hour past the whole days, so that the count is exactly N.
        player::PlayerManager::GetVersionInfo().InstallTime =
            core::TimeHelper::CurrentTimeMilliseconds() - days * kDayMs - kHourMs;
        return std::string();
    }
    if (verb == "seen") {
        auto* info = PuzzleEventManager::EditPuzzleInfo();
        if (!info) return "no puzzle";
        info->RecordShowWarmUpUi();
        info->RecordShowOpenUi();
        return std::string();
    }
    if (verb == "open-next") {
        PuzzleEventDataHandler::SetPuzzlePicTimeOver();
        return std::string();
    }
    if (verb == "missions-done") {
        // Zero stands for no current picture, so there are no fragments to finish.
        const std::int32_t pic = live_events::PuzzleMissionManager::CurrentPicId();
        if (pic == 0) return "no picture in progress";
        for (const auto& frag : PuzzleEventDataHandler::GetPuzzleFragInfos(pic)) {
            // Adding the full MaxCount covers whatever is left: a mission at 3 of 10 needs 7 and
            // is given 10. A fragment without a mission skips this and is still reported as
            // finished below.
            if (auto* mission = live_events::PuzzleMissionManager::GetMissionInfo(pic, frag.PuzzleFragId))
                mission->AddProgress(mission->MaxCount);
            PuzzleEventDataHandler::OnPuzzleFragFinish(pic, frag.PuzzleFragId);
        }
        return std::string();
    }
    return "use: puzzle install-days|seen|open-next|missions-done";
}

void PuzzleDebugView::Describe(nlohmann::json& state) {
    auto& puzzle = state["puzzle"] = nlohmann::json::object();
    puzzle["state"] = static_cast<int>(PuzzleEventManager::GetState());
    puzzle["canClaim"] = PuzzleEventDataHandler::CanClaimAnyPuzzle();
    puzzle["openIn"] = PuzzleEventDataHandler::GetPuzzleEventOpenRemainTime();
    puzzle["picOpenIn"] = PuzzleEventDataHandler::GetPuzzleOpenRemainTime();
    const live_events::PuzzleInfo* info = PuzzleEventManager::GetPuzzleInfo();
    // Without saved puzzle data the object ends with the four keys above, so a reader must treat
    // all later keys as optional.
    if (!info) return;
    puzzle["done"] = info->IsDone;
    puzzle["warmUpShown"] = info->HasShowWarmUpUi;
    puzzle["openShown"] = info->HasShowOpenUi;
    auto& pics = puzzle["pics"] = nlohmann::json::array();
    for (const auto& pic : info->PuzzlePicInfos) {
        // An empty slot is written as null rather than left out, so that positions in "pics" match
        // those in PuzzlePicInfos.
        if (!pic) {
            pics.push_back(nullptr);
            continue;
        }
        const auto [claimed, total] = PuzzleEventDataHandler::GetPuzzlePicProgress(pic->PuzzlePicId);
        std::vector<live_events::PuzzleFragState> frags;
        for (const auto& f : pic->PuzzleFragInfos) frags.push_back(f.PuzzleFragState);
        pics.push_back({{"id", pic->PuzzlePicId},
                        {"state", static_cast<int>(pic->PuzzlePicState)},
                        {"claimed", claimed},
                        {"total", total},
                        {"frags", States(frags)},
                        {"rows", States(pic->RowRewardStates)},
                        {"cols", States(pic->ColRewardStates)},
                        {"final", static_cast<int>(pic->FinalRewardState)}});
    }
    // The "sub" key exists only while the screen is found, and its presence tells a script that
    // the picture screen is there.
    if (const auto sub = ui::UIManager::FindUI<PuzzleSubUI>()) {
        auto& screen = puzzle["sub"] = nlohmann::json::object();
        screen["pic"] = sub->PicId();
        screen["selected"] = sub->SelectedFragId();
        screen["boxes"] = static_cast<int>(sub->Boxes().size());
        // These two read the nodes themselves, so they report what the screen shows and not what
        // the mission data would imply.
        screen["missionShown"] = sub->IsActive("Dialog/MissionArea/MissionGround/MissionNode");
        screen["skipShown"] = sub->IsActive("Dialog/MissionArea/MissionGround/MissionNode/MissionButton");
        // The "mission" key is left out when the selected fragment has no mission, as when nothing
        // is selected yet.
        if (const auto* mission =
                live_events::PuzzleMissionManager::GetMissionInfo(sub->PicId(), sub->SelectedFragId()))
            screen["mission"] = {{"count", mission->Count}, {"max", mission->MaxCount}, {"skip", mission->Skip}};
    }
}

}  // namespace torv::screens
