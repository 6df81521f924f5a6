/*
 * Connects text commands and a JSON snapshot to the fire dragon's state and to the upgrade dialog.
 * Setup changes the guide record or the event's opening time. Describe only reads: it takes the
 * event from its manager, then picks one element and reports its upgrade progress along with what
 * the dialog currently shows.
 */
#include "live_events/fire_dragon/fire_dragon_debug_view.h"

#include <nlohmann/json.hpp>

#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "player/player_manager.h"
#include "save/records/event_records.h"
#include "save/records/guide_records.h"
#include "save/records/player_info.h"
#include "screens/world/world_element_quest_upgrade_ui.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/records/element_records.h"
#include "world/records/mission_info.h"

namespace torv::live_events {

namespace {
/// The fire dragon's lessons: its nest's missions, then claiming one and waking the nest.
constexpr int kOpeningGroup = 5003, kMissionGroup = 5004;
}  // namespace

// The result has three meanings: nullopt says the word isn't handled here, an empty string says it
// was done, and any other text is the reason it could not be done.
std::optional<std::string> FireDragonDebugView::Setup(std::string_view what) {
    if (what == "dragon tutorial") {
        // Its two groups as not yet played: the opening screen's close and the first finished
        // mission start them.
        if (!player::PlayerManager::IsInited()) return "no player is loaded";
        save::GuideInfo& guide = player::PlayerManager::GetGuideInfo();
        // Guides are switched on as well, since clearing the two groups is meant to let them play
        // again.
        guide.SetOpenGuide(true);
        for (const int group : {kOpeningGroup, kMissionGroup}) guide.GuideMap.erase(group);
        return std::string();
    }
    if (what != "dragon skip wait") return std::nullopt;
    // DebugSkipWaitTime silently does nothing in any other status, so the check here is what gives
    // the script a reason.
    if (EventFireDragonManager::GetStatus() != EventFireDragonStatus::Waiting) return "the fire dragon is not waiting";
    EventFireDragonManager::DebugSkipWaitTime();
    return std::string();
}

// Adds nothing at all without a loaded player. "remain" is computed without looking at the trigger
// flag, so read it together with "status": 0 there can go with NotTrigger as well as with Open.
void FireDragonDebugView::Describe(nlohmann::json& state) {
    if (!player::PlayerManager::IsInited()) return;
    const auto& info = player::PlayerManager::GetInfo().FireDragon;
    state["fireDragon"] = {{"status", static_cast<int>(EventFireDragonManager::GetStatus())},
                           {"remain", EventFireDragonManager::GetEventOpenRemainTime()},
                           {"openShown", info.IsEventOpenAnimPlayed}};
    const auto dialog = ui::UIManager::FindUI<screens::WorldElementQuestUpgradeUI>();
    std::shared_ptr<world::ElementMainEntity> item = dialog ? dialog->GetItem() : nullptr;
    // Without the dialog, the camp's element of the first trigger chain.
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // An open dialog's item takes precedence. Otherwise the chains are tried in table order in
    // whichever world is loaded, and the first chain with a match supplies its front element.
    // "questUpgrade" can therefore appear with no dialog on screen.
    if (!item && loaded && loaded->GetElementLayer())
        for (const int chain : EventFireDragonManager::EventOpenChainIDs())
            if (const auto found = loaded->GetElementLayer()->Matcher().WithChainID(chain, true); !found.empty()) {
                item = found.front();
                break;
            }
    // "fireDragon" is already in the state at this point; only "questUpgrade" is left out.
    if (!item) return;
    using world::ElementUpDataHandler;
    int cur = 0, need = 0;
    ElementUpDataHandler::GetUpgradePointProgress(*item, cur, need);
    // "points" and "need" come from the element's data, "shown" from the dialog's own display, so
    // the two can be compared. With the dialog closed, "shown" is 0 and "open", "upgrade" and "ok"
    // are false.
    auto up = nlohmann::json{{"element", item->ElementID},
                             {"status", static_cast<int>(ElementUpDataHandler::GetMissionStatus(*item))},
                             {"group", item->Info->UpgradeMissionGroupId},
                             {"points", cur},
                             {"need", need},
                             {"shown", dialog ? dialog->ShownPoints() : 0.0f},
                             {"open", static_cast<bool>(dialog)},
                             {"upgrade", dialog && dialog->IsActive("Dialog/ButtonUpgrade")},
                             {"ok", dialog && dialog->IsActive("Dialog/ButtonOK")}};
    auto list = nlohmann::json::array();
    for (int i = 0; i < ElementUpDataHandler::GetMissionCount(*item); ++i) {
        int points = 0;
        const auto mission = ElementUpDataHandler::GetMissionInfo(*item, i, points);
        if (!mission) continue;
        // The row name uses the mission's index, not its place in the list. If mission 1 has no
        // info, the list's second entry describes mission 2 and looks at QuestUpgradeMissionItem2.
        const std::string row = "Dialog/QuestContent/QuestUpgradeMissionItem" + std::to_string(i);
        list.push_back({{"id", mission->ID},
                        {"count", mission->Count},
                        {"max", mission->MaxCount},
                        {"rewarded", mission->IsRewarded},
                        {"row", dialog && dialog->IsActive(row)},
                        {"claim", dialog && dialog->IsActive(row + "/ButtonClaim")},
                        {"skip", dialog && dialog->IsActive(row + "/SkipButton")}});
    }
    up["missions"] = std::move(list);
    state["questUpgrade"] = std::move(up);
}

}  // namespace torv::live_events
