/*
 * Lets a scripted run drive the level map with text commands and read its state back as JSON.
 * Setup parses one command and acts through the UI manager, the level manager's static fields or
 * the player's records; Describe samples the open map and its segments, markers, pin and clouds.
 * Both share one file-level memory mark: until Setup has stored it, Describe leaves the memory
 * figures out. Setup returns an empty string when a command was carried out, a message when it was
 * not, and nullopt when the first word is not its own.
 */
#include "screens/level_map/level_map_debug_view.h"

#include <unistd.h>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/tween.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/level_records.h"
#include "screens/level_map/level_cloud_creat.h"
#include "screens/level_map/level_map_item.h"
#include "screens/level_map/level_map_new_ui.h"
#include "screens/level_map/level_map_point.h"
#include "screens/level_map/level_map_ui.h"
#include "ui/core/ui_manager.h"

namespace torv::screens {

namespace {

/// Resident memory in kilobytes, from the process's own figures; 0 where they cannot be read.
/// The figures a run marked, to tell growth from the size the game settles at.
struct MemoryMark {
    bool marked = false;
    int canvasNodes = 0;
    long residentKb = 0;
};
constexpr std::string_view kCanvasName = "Canvas";
MemoryMark gMark;

// The second field of statm is the resident size in pages, so 2560 pages of 4096 bytes give 2560 *
// 4 = 10240. A failed read gives 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The node itself counts, so a leaf gives 1 and a parent of two leaves gives 3. Active state is
// not looked at.
int CountSubtree(const Node& node) {
    int n = 1;
    for (const auto& child : node.Children()) n += CountSubtree(*child);
    return n;
}

/// Nodes under the screens' canvas: the screens and what they hold, apart from the world.
int CanvasNodes() {
    // Top-level nodes with the canvas name add up; with none the result is 0.
    int n = 0;
    for (const auto& top : Scene::Get().TopLevel())
        if (top->GetName() == kCanvasName) n += CountSubtree(*top);
    return n;
}

}  // namespace

std::optional<std::string> LevelMapDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word;
    // Blank input leaves the word empty and ends here as well.
    if (word != "levelmap") return std::nullopt;
    if (!(in >> verb)) return "use: levelmap open [from-level] | close | next ID | unlock ID...";
    if (verb == "open") {
        std::string from;
        in >> from;
        // A missing or different third word leaves this false and is not rejected.
        const bool fromLevel = from == "from-level";
        // A map that is already open counts as success, so a script may repeat the command; the
        // from-level flag then has no effect.
        if (ui::UIManager::FindUI<LevelMapUi>()) return std::string();
        if (!ui::UIManager::OpenUI<LevelMapUi>(ui::UIParams{std::any(), fromLevel}))
            return "the level map did not open";
        return std::string();
    }
    if (verb == "mark-memory") {
        // Marking again replaces the earlier figures, so growth is counted from the latest mark.
        gMark = {true, CanvasNodes(), ResidentKilobytes()};
        return std::string();
    }
    if (verb == "close") {
        ui::UIManager::CloseUI<LevelMapUi>();
        return std::string();
    }
    if (verb == "next") {
        int id = 0;
        if (!(in >> id)) return "use: levelmap next ID";
        // The request is only stored. LevelMapNewUI::LocateLevelOnOpen picks it up, so a map that
        // is already open does not glide because of it.
        player::LevelManager::ShowNextLevelId = id;
        player::LevelManager::IsLevelMapNeedShowNext = true;
        return std::string();
    }
    if (verb == "unlock") {
        auto& unlocked = player::PlayerManager::GetLevelInfo().UnlockedLevelIds;
        int id = 0, count = 0;
        // Reading stops at the first word that is not a number: "unlock 4 5 x 6" handles 4 and 5
        // and still succeeds. The count is of ids read, so one already in the list counts too.
        while (in >> id) {
            save::LevelInfo::AddToListIfNotExist(unlocked, id);
            ++count;
        }
        if (count == 0) return "use: levelmap unlock ID...";
        return std::string();
    }
    return "use: levelmap open [from-level] | close | next ID | unlock ID...";
}

void LevelMapDebugView::Describe(nlohmann::json& state) {
    // The state is read every frame while a script waits: the memory figures walk every node, so
    // they are there only once a run has marked where it starts.
    if (gMark.marked) {
        // Taken once, so that the figure and its growth come from the same sample: 430 nodes
        // against a mark of 400 report a growth of 30, and a shrinking screen reports a negative
        // one.
        const int canvasNodes = CanvasNodes();
        const long resident = ResidentKilobytes();
        state["memory"] = {{"nodes", Scene::Get().CountNodes()},
                           {"canvasNodes", canvasNodes},
                           {"tweens", Tweens::Count()},
                           {"routines", Routines::Count()},
                           {"residentKb", resident},
                           {"canvasNodeGrowth", canvasNodes - gMark.canvasNodes},
                           {"residentGrowthKb", resident - gMark.residentKb}};
    }
    const auto map = ui::UIManager::FindUI<LevelMapNewUI>();
    if (!map) {
        // Both ids are static and can be reported without a screen.
        state["levelMap"] = {{"open", false},
                             {"located", LevelMapNewUI::_currentLocatedLevelId},
                             {"entryRequest", LevelMapNewUI::LastEntryRequestLevelId}};
        return;
    }
    nlohmann::json markers = nlohmann::json::array();
    for (const auto& point : map->GetMapPoints())
        if (point->IsLoadTemplate) markers.push_back(point->LevelId);
    // Finish includes segments preloaded ahead of the view, so this can be more than the view
    // touches.
    int loaded = 0;
    for (const auto& item : map->GetMapItems())
        if (item->GetLoadStatus() == LevelMapItem::LoadStatus::Finish) ++loaded;
    // Only active direct children of the layer that carry CloudMove count; without content or
    // layer the figure stays 0.
    int clouds = 0;
    if (const auto content = map->GetContent())
        if (const Node* layer = content->GetNode().TryFind("CloudLayer"))
            for (const auto& child : layer->Children())
                if (child->IsActiveSelf() && child->TryGet<CloudMove>()) ++clouds;
    const glm::vec3 pin = map->GetPin() ? map->GetPin()->GetNode().GetLocalPosition() : glm::vec3(0);
    state["levelMap"] = {{"open", true},
                         {"located", LevelMapNewUI::_currentLocatedLevelId},
                         {"locateDone", map->IsLocateViewDone},
                         {"entryRequest", LevelMapNewUI::LastEntryRequestLevelId},
                         {"contentY", map->GetContent() ? map->GetContent()->GetAnchoredPosition().y : 0.0f},
                         {"contentHeight", map->GetContentHeight()},
                         {"segments", map->GetMapItems().size()},
                         {"segmentsLoaded", loaded},
                         {"markers", markers},
                         {"pinY", pin.y},
                         {"clouds", clouds}};
}

}  // namespace torv::screens
