/*
 * Reports the tutorial's saved progress as JSON and overrides it on a text command. Setup() parses
 * the command, checks that a player is loaded and passes the work to SkipAll(), MarkDone() or
 * PlayGuide(). These stop the running guide first and then edit the player's GuideInfo, the record
 * that DescribeJson() reads back.
 */
#include "tutorial/core/guide_debug_view.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "design_data/tables/activity_tables.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "tutorial/core/guide_define.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/talk_ui.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/query/world_helper.h"

namespace torv::tutorial {
namespace {

constexpr std::string_view kUse = "use: guide skip | guide start ID | guide done FIRST LAST";

/// The camp's camera back at its map's own first view, which the first start-up's wide view and
/// the tutorial's camera moves have replaced.
void ShowCampAsItsMapOpens() {
    const world::GameWorld* camp = world::WorldManager::GetWorld();
    if (!camp || !world::WorldHelper::IsCampWorld()) return;
    world::MapEntity* map = camp->GetMap();
    world::CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    const world::MapData* data = camp->GetMapData();
    if (!camera || !data || data->Scale <= 0) return;
    // A null camera or map data, or a scale of zero or less, has already returned, so the camera
    // never gets an unusable size.
    camera->SetTo(world::MatrixUtil::TileIndexToWorldPos(camp->BeginPos), data->Scale);
}

/// Takes down what the running step shows and stops it, leaving its group marked.
void StopRunningGuide() {
    ui::UIManager::CloseUI<ui::TalkUI>();
    GuideManager::HideHand();
    GuideManager::HideMask();
    GuideManager::StopCurrentGuide();
}

}  // namespace

std::string GuideDebugView::DescribeJson() {
    nlohmann::json state = nlohmann::json::object();
    // The references into the object stay valid while more keys are added, because this JSON type
    // keeps its members in a node-based map.
    auto& guide = state["guide"] = nlohmann::json::object();
    guide["current"] = 0;
    auto& groups = guide["groups"] = nlohmann::json::array();
    auto& done = state["guidesDone"] = nlohmann::json::array();
    // With no player the caller still gets "current" 0 and two empty lists, but no "open" key.
    if (!player::PlayerManager::IsInited()) return state.dump();
    const save::GuideInfo& info = player::PlayerManager::GetGuideInfo();
    // The saved id outlives a stopped guide so that it can be resumed; it is reported only while a
    // guide runs.
    guide["current"] = GuideManager::IsGuiding() ? info.CurrentGuideId : 0;
    guide["open"] = info.OpenGuide;
    for (const auto& [id, started] : info.GuideMap) {
        if (!started) continue;
        groups.push_back(id);
        if (GuideManager::IsGuideGroupFinished(id)) done.push_back(id);
    }
    return state.dump();
}

void GuideDebugView::SkipAll() {
    StopRunningGuide();
    GuideManager::SkipAndSetGuideInfos();
    if (!player::PlayerManager::IsInited()) return;
    save::GuideInfo& info = player::PlayerManager::GetGuideInfo();
    info.SetOpenGuide(false);
    // The groups of the catalogue too, should the guide table lack a row of one.
    for (const auto& [id, group] : GuideDefine::GetAllGuideGroups()) info.GuideMap[id] = true;
    // The catalogue builds no group for these two ids, so the loop above cannot reach them.
    info.GuideMap[GuideDefine::GROUP_2004] = info.GuideMap[GuideDefine::GROUP_4004] = true;
}

// Reads the guide record without checking for a player, so one must be loaded; Setup() checks
// before calling. Both ends of the range count: 1000 to 2008 marks GROUP_2004 but leaves
// GROUP_4004 as it was.
void GuideDebugView::MarkDone(int first, int last) {
    StopRunningGuide();
    save::GuideInfo& info = player::PlayerManager::GetGuideInfo();
    // A stop keeps the step for a restart to resume; these groups are over, so nothing is resumed.
    info.ClearCurrentGuideId();
    for (const auto& [id, group] : GuideDefine::GetAllGuideGroups())
        if (id >= first && id <= last) info.GuideMap[id] = true;
    for (const int id : {GuideDefine::GROUP_2004, GuideDefine::GROUP_4004})
        if (id >= first && id <= last) info.GuideMap[id] = true;
}

void GuideDebugView::PlayGuide(int guideId) {
    // The skip must come first: it stops the running guide, which would otherwise also stop the
    // one started below.
    SkipAll();
    GuideManager::StartGuideWithGuideIDForHacker(guideId);
}

// There are three kinds of result: nullopt when the first word is not "guide", an empty string on
// success, and otherwise the error text.
std::optional<std::string> GuideDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    if (!(in >> word) || word != "guide") return std::nullopt;
    if (!(in >> verb)) return std::string(kUse);
    if (!player::PlayerManager::IsInited()) return "no player is loaded";
    if (verb == "skip") {
        SkipAll();
        ShowCampAsItsMapOpens();
        return std::string();
    }
    if (verb == "done") {
        int first = 0, last = 0;
        // A missing or non-numeric bound and a reversed range are refused before anything is
        // changed.
        if (!(in >> first >> last) || first > last) return std::string(kUse);
        MarkDone(first, last);
        ShowCampAsItsMapOpens();
        return std::string();
    }
    if (verb == "start") {
        int id = 0;
        if (!(in >> id)) return std::string(kUse);
        // The id is looked up before PlayGuide() runs, so an unknown one leaves the player's
        // progress untouched.
        const auto* row = design_data::ConfGuide::Get(id);
        if (!row) return "the guide table has no guide id " + std::to_string(id);
        PlayGuide(id);
        return std::string();
    }
    return std::string(kUse);
}

}  // namespace torv::tutorial
