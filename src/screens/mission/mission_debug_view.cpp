/*
 * Turns the text commands of a scripted run into mission changes and writes the mission state back
 * as JSON. Setup answers in three ways: nullopt when the first word is not one of its own, an
 * empty string on success, and otherwise a message saying what was wrong. Describe reads the slots
 * through the same data handler that Setup writes to, so a run can arrange a quest and then check
 * it. The slot commands need a loaded world, while opening the strip does not ask for one here.
 */
#include "screens/mission/mission_debug_view.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/rect_transform.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "player/missions/mission_data_handler.h"
#include "screens/mission/mission_detail_panel.h"
#include "screens/mission/mission_ui.h"
#include "ui/core/ui_manager.h"
#include "world/core/world_manager.h"
#include "world/records/mission_info.h"

namespace torv::screens {

using player::MissionDataHandler;

std::optional<std::string> MissionDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word;
    in >> word;
    if (word == "missions") {
        std::string verb;
        if (!(in >> verb) || verb != "panel") return "use: missions panel";
        const Ref<MissionUI> strip = ui::UIManager::OpenUI<MissionUI>();
        if (!strip) return "the mission strip did not open";
        // A gate opened by the run itself shows the strip, as the gate's opening does in play.
        if (live_events::FeatureOpenManager::IsCampQuestOpen()) strip->GetUITransform()->SetActive(true);
        return std::string();
    }
    if (word != "mission") return std::nullopt;
    if (!world::WorldManager::GetWorld()) return "no world is loaded";
    std::string first;
    in >> first;
    if (first == "progress") {
        int slot = 0, count = 0;
        if (!(in >> slot >> count)) return "use: mission progress SLOT COUNT";
        MissionDataHandler::AddSubMissionProgressForHacker(slot, count);
        return std::string();
    }
    int questId = 0;
    // The word after "mission" is already taken from the stream, so the slot is parsed from that
    // word and the quest id from what is left: "mission 1 205" gives slot 1 and quest 205.
    std::istringstream number(first);
    int slot = 0;
    if (!(number >> slot) || !(in >> questId) || slot < 0 || slot >= world::MissionSystemInfo::SubMissionCount)
        return "use: mission SLOT QUESTID | mission progress SLOT COUNT";
    MissionDataHandler::SetSubMissionForHacker(slot, questId);
    // MissionUI listens for this event and redraws the slot from the stored quest.
    core::EventManager::Send(core::WorldSubMissionMoveNextEvent(slot));
    return std::string();
}

void MissionDebugView::Describe(nlohmann::json& state) {
    if (!world::WorldManager::GetWorld()) return;
    auto& missions = state["missions"] = nlohmann::json::array();
    for (int i = 0; i < world::MissionSystemInfo::SubMissionCount; ++i) {
        const auto mission = MissionDataHandler::GetSubMissionCopied(i);
        if (!mission) {
            // An empty slot still takes its place as null, so a position in the array stays equal
            // to the slot index.
            missions.push_back(nullptr);
            continue;
        }
        missions.push_back({{"id", mission->ID},
                            {"count", mission->Count},
                            {"max", mission->MaxCount},
                            {"done", mission->IsDone()},
                            {"reviewed", mission->IsReviewed}});
    }
    state["stars"] = player::HomeManager::GetStarCount();
    if (const auto strip = ui::UIManager::FindUI<MissionUI>())
        if (const auto card = strip->GetDetail())
            if (const auto* rect = card->GetNode().TryGet<RectTransform>()) {
                // How far below the screen's top the card's top edge stands, in canvas units.
                const float top = rect->GetAnchoredPosition().y + rect->GetSizeDelta().y * (1 - rect->GetPivot().y);
                state["missionCard"] = {{"shown", card->IsShown()}, {"slot", card->GetMissionIndex()}, {"top", -top}};
            }
}

}  // namespace torv::screens
