/*
 * Drives the developer windows from text commands and reports their state as JSON. Setup reads a
 * verb after "panel" and acts on the window objects attached to the host, while Describe looks the
 * same objects up and adds figures from the world, the player data and the on-screen debugger. The
 * two share no state of their own, so what one command leaves attached is what the next command
 * and the report find. Order therefore matters: "set" edits the fields that an earlier "query" put
 * into the HackerCfg window. Outside debug mode no window is touched.
 */
#include "debug/hacker/panel_debug_view.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/assets/asset_kinds.h"
#include "core/assets/asset_manager.h"
#include "core/host/torv_configure.h"
#include "core/host/torv_manager.h"
#include "core/host/user_time_stamp.h"
#include "debug/hacker/config_checkers.h"
#include "debug/hacker/custom_archive_selector.h"
#include "debug/hacker/custom_level_selector.h"
#include "debug/hacker/debug_setting_mngr.h"
#include "debug/hacker/dialog_debug.h"
#include "debug/hacker/display_info_plan.h"
#include "debug/hacker/hacker.h"
#include "debug/hacker/hacker_cfg.h"
#include "debug/hacker/hacker_entities.h"
#include "debug/log_server/log_web_socket_server.h"
#include "debug/udebug/debugger.h"
#include "debug/udebug/info_pages.h"
#include "debug/udebug/log_page.h"
#include "debug/udebug/profiler_pages.h"
#include "debug/udebug/setting_page.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "player/systems/talent_system.h"
#include "save/records/daily_records.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "save/records/version_info.h"
#include "sdk/abtest/ab_test_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/factory/world_factory.h"
#include "world/map/map_data_define.h"
#include "world/npc/npc_layer.h"
#include "world/records/mission_info.h"

namespace torv::debug::hacker {

namespace {

using core::TorvManager;

/// Runs `f` on each window kind with its word in scripts and its class name.
template <class F>
bool ForWindow(std::string_view word, F&& f) {
    // The word is known at run time, but Attach, Detach and TryGet take the window as a type, so
    // each branch calls the callback's template operator with one fixed type. The comma makes a
    // matching branch return true whatever the callback does.
    if (word == "cfg") return f.template operator()<HackerCfg>("HackerCfg"), true;
    if (word == "archive") return f.template operator()<CustomArchiveSelector>("CustomArchiveSelector"), true;
    if (word == "level") return f.template operator()<CustomLevelSelector>("CustomLevelSelector"), true;
    if (word == "dialog") return f.template operator()<DialogDebug>("DialogDebug"), true;
    if (word == "resource") return f.template operator()<ResourceCfgChecker>("ResourceCfgChecker"), true;
    if (word == "lang") return f.template operator()<LangDebugCfg>("LangDebugCfg"), true;
    if (word == "info") return f.template operator()<DisplayInfoPlan>("DisplayInfoPlan"), true;
    return false;
}

// Describe walks these words, so their order is the order of its "windows" list. A new window
// needs a branch in ForWindow and a word here; with the branch alone it can be opened but is not
// reported.
constexpr std::string_view kWindowWords[] = {"cfg", "archive", "level", "dialog", "resource", "lang", "info"};

// Null means that the window is not attached. Unlike Attach, this lookup is used where a window
// must not be opened merely by asking for it.
template <class T>
T* Open() {
    return TorvManager::GetHost().TryGet<T>();
}

// Blanks before the text are skipped and those inside it are kept, so "  a b" gives "a b". With
// nothing left in the stream the result is empty.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// An empty string means success and any other text is the reason for failure. The window is
// attached before the verb is looked at, so an unknown action also leaves it attached.
std::optional<std::string> Archive(std::istringstream& in) {
    std::string verb, name;
    in >> verb;
    auto& window = TorvManager::Attach<CustomArchiveSelector>();
    if (verb == "save") {
        // With a name, the new copy (named by the time of saving) is renamed to it.
        window.SaveArchive();
        const std::string made = CustomArchiveSelector::NameForTime(core::UserTimeStamp::currentTimeMillis());
        // The outcome of the save is judged by the file on disk, looked up under the name made
        // from the current time.
        if (!std::filesystem::exists(CustomArchiveSelector::GetFullPathFromName(made))) return "no copy was saved";
        in >> name;
        // RenameArchive answers with the name the copy ends up with, so an answer other than the
        // wanted name means the rename did not happen as asked. Without a name the copy keeps the
        // one made from the time.
        if (!name.empty() && window.RenameArchive(made, name) != name) return "the copy is not named " + name;
        return std::string();
    }
    in >> name;
    if (name.empty()) return "use: panel archive save [NAME]|rename OLD NEW|select NAME|delete NAME|info NAME";
    if (verb == "rename") {
        // The old name ends at the first blank but the new one is the rest of the line: "rename a
        // b c" renames "a" to "b c".
        const std::string to = Rest(in);
        const std::string kept = window.RenameArchive(name, to);
        return kept == to ? std::string() : "the copy keeps the name " + kept;
    }
    if (verb == "select") {
        if (!std::filesystem::exists(CustomArchiveSelector::GetFullPathFromName(name))) return "no copy " + name;
        window.LoadArchive(name);
        return std::string();
    }
    if (verb == "delete") {
        window.DeleteArchive(name);
        return std::string();
    }
    if (verb == "info") {
        window.ShowArchInfo(CustomArchiveSelector::GetFullPathFromName(name));
        return std::string();
    }
    return "unknown archive action " + verb;
}

// Changes one field and then saves. An unknown key or an unreadable number returns before SaveAll,
// so nothing is changed or written. For the switches just "true" and "1" mean on; any other value,
// or none, means off.
std::optional<std::string> Setting(std::istringstream& in) {
    std::string key, value;
    in >> key >> value;
    auto& s = DebugSettingMngr::GetDebugSetting();
    const bool on = value == "true" || value == "1";
    if (key == "showProfileBtn")
        s.showProfileBtn = on;
    else if (key == "useOnlineDomain")
        s.useOnlineDomain = on;
    else if (key == "showLevelMapId")
        s.showLevelMapId = on;
    else if (key == "serverTimestamp")
        try {
            // stoll throws both for text without a leading number and for one too large for its
            // type; the assignment is then skipped and the old timestamp stays.
            s.serverTimestamp = std::stoll(value);
        } catch (const std::exception&) {
            return "not a number: " + value;
        }
    else if (key == "language")
        s.language = value;
    else if (key == "Buid")
        s.Buid = value;
    else
        return "unknown setting " + key;
    DebugSettingMngr::SaveAll();
    return std::string();
}

/// "level-file FILE MAP [MISSIONS]": the packed map MAP copied into the custom levels' folder as
/// FILE, and the mission text beside it when one is given.
std::optional<std::string> LevelFile(std::istringstream& in) {
    std::string file, map;
    in >> file >> map;
    const std::string missions = Rest(in);
    if (file.empty() || map.empty()) return "use: panel level-file FILE MAP [MISSIONS]";
    const core::AssetUri uri(world::MapDataDefine::kBundle, map + std::string(world::MapDataDefine::kExtension));
    // Asking the factory first answers an unknown map name without starting a load.
    if (!world::WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName())) return "no packed map " + map;
    const auto handle = core::AssetManager::GetInstance().LoadAsset<core::TextAsset>(uri, false);
    // A map that is listed can still fail to load, so the handle is tested before an instance is
    // asked for, and the instance before its bytes are read.
    const auto asset = handle->IsLoaded() ? handle->CreateAssetInstance() : nullptr;
    if (!asset) return "no packed map " + map;
    const std::string folder = CustomLevelSelector::_GetMapDir(true);
    std::ofstream(folder + "/" + file, std::ios::binary)
        .write(reinterpret_cast<const char*>(asset->bytes.data()), static_cast<std::streamsize>(asset->bytes.size()));
    if (!missions.empty()) {
        std::string missionFile = file;
        // rfind picks the last occurrence, so the same text earlier in the name is left as it is
        // when the map extension is swapped for the mission extension.
        if (const auto at = missionFile.rfind(CustomLevelSelector::kMapExtension); at != std::string::npos)
            missionFile.replace(at, CustomLevelSelector::kMapExtension.size(), CustomLevelSelector::kMissionExtension);
        std::ofstream(folder + "/" + missionFile, std::ios::binary) << missions;
    }
    return std::string();
}

/// A page's row as a script names it: its label without spaces or punctuation ("Time Scale" is
/// "TimeScale", "Processor _count:" is "Processorcount").
std::string RowKey(std::string_view label) {
    std::string key;
    // The cast is needed because isalnum is undefined for negative values, which bytes of
    // non-ASCII text have where char is signed.
    for (const char c : label)
        if (std::isalnum(static_cast<unsigned char>(c))) key += c;
    return key;
}

/// A value that is a plain number compares as one.
nlohmann::json RowValue(const std::string& text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up by the number: "60" becomes the number 60, while "60 fps"
    // stops after two characters and stays text. Empty text stays text too.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return number;
    return text;
}

/// What the debugger's page shows now: the rows of an information or profiler page, the log's
/// counts by kind, the settings' sizes.
nlohmann::json DescribePage(const ::torv::udebug::debug::debug_item::IDebuggerDrawItem* page) {
    namespace items = ::torv::udebug::debug::debug_item;
    using ::torv::udebug::debug::Debugger;
    // Stays an empty object for a page of none of the kinds below, and for a null page, since
    // dynamic_cast of null gives null.
    auto rows = nlohmann::json::object();
    const auto add = [&rows](const std::string& label, const std::string& value) {
        // Labels that shorten to the same key share one entry, and the later row replaces the
        // earlier.
        rows[RowKey(label)] = RowValue(value);
    };
    if (const auto* info = dynamic_cast<const items::InfoPageItem*>(page)) {
        for (const auto& section : info->Collect())
            for (const auto& row : section.rows) add(row.label, row.value);
    } else if (dynamic_cast<const items::SummaryItem*>(page)) {
        for (const auto& [label, value] : items::SummaryItem::Collect()) add(label, value);
    } else if (const auto* log = dynamic_cast<const items::LogDebuggerItem*>(page)) {
        // The counts as the last draw left them.
        rows["info"] = log->GetInfoCount();
        rows["warning"] = log->GetWarningCount();
        rows["error"] = log->GetErrorCount();
    } else if (dynamic_cast<const items::SettingDebuggerItem*>(page)) {
        rows["width"] = Debugger::NormalBounds.width;
        rows["height"] = Debugger::NormalBounds.height;
        rows["scale"] = Debugger::Scale;
    }
    return rows;
}

}  // namespace

std::optional<std::string> PanelDebugView::Setup(std::string_view what) {
    if (!what.starts_with("panel")) return std::nullopt;
    if (!core::TorvConfigure::IsDebugMode()) return "the developer panel needs --dev";
    // Five is the length of "panel". The blank after it needs no handling, as >> skips it before
    // reading the verb.
    std::istringstream in{std::string(what.substr(5))};
    std::string verb;
    in >> verb;
    if (verb == "open" || verb == "close") {
        std::string word;
        in >> word;
        const bool open = verb == "open";
        const bool known = ForWindow(word, [open]<class T>(std::string_view) {
            if (open)
                TorvManager::Attach<T>();
            else
                TorvManager::Detach<T>();
        });
        return known ? std::string() : "unknown window " + word;
    }
    if (verb == "query") {
        std::string table, id;
        in >> table >> id;
        // Dropping the window first means that no rows of an earlier query remain, so the
        // emptiness test below judges this query alone.
        TorvManager::Detach<HackerCfg>();
        // The script gives the table before the id, but Query takes the id first.
        TorvManager::Attach<HackerCfg>().Query(id, table);
        return Open<HackerCfg>()->Entities().empty() ? "no row " + id + " in " + table : std::string();
    }
    if (verb == "set") {
        std::string field;
        in >> field;
        const std::string text = Rest(in);
        // Looked up and not attached: fields exist only after a query, so opening an empty window
        // here would hide the real reason.
        auto* cfg = Open<HackerCfg>();
        if (!cfg) return "no row is queried";
        // Rows that cannot be edited fail the cast and are passed over. The title must equal the
        // field exactly, and the first match is the one changed.
        for (const auto& entity : cfg->Entities())
            if (auto* input = dynamic_cast<HackerCfg::InputHacker1Entity*>(entity.get());
                input && input->GetTitle() == field) {
                // Set takes no argument, so the new text has to be in the input before it is
                // called.
                input->SetValue(text);
                input->Set();
                return std::string();
            }
        return "no editable field " + field;
    }
    if (verb == "archive") {
        // The result is held back so that the refresh runs after a failed action as well as after
        // a successful one.
        auto result = Archive(in);
        // The window rebuilds its rows as it draws; a script sees them at once.
        if (auto* window = Open<CustomArchiveSelector>()) window->Refresh();
        return result;
    }
    if (verb == "level") {
        const std::string file = Rest(in);
        auto& window = TorvManager::Attach<CustomLevelSelector>();
        // Titles are compared with the whole rest of the line, so a file name may contain blanks.
        // Rows of other kinds fail the cast.
        for (const auto& entity : window.Entities())
            if (auto* level = dynamic_cast<CustomLevelSelector::LevelEntity*>(entity.get());
                level && level->_title == file) {
                level->Select();
                return std::string();
            }
        return "no custom level " + file;
    }
    if (verb == "level-file") return LevelFile(in);
    if (verb == "dialog") {
        // A missing or unreadable number leaves zero here, which the range test refuses. Rows
        // count from 1: with three rows, 1 presses Entities()[0], 3 presses Entities()[2], and 4
        // is refused.
        std::size_t index = 0;
        in >> index;
        auto& window = TorvManager::Attach<DialogDebug>();
        if (index < 1 || index > window.Entities().size()) return "no dialog row " + std::to_string(index);
        window.Entities()[index - 1]->Press();
        return std::string();
    }
    if (verb == "outline") {
        std::string word;
        in >> word;
        // Any word other than "on" switches the outlines off. The flag is set first because the
        // branch below reads DoDraw and not the word.
        DrawColliderOutline::SetStatus(word == "on");
        if (DrawColliderOutline::DoDraw)
            DrawColliderOutline::Draw();
        else
            DrawColliderOutline::DontDraw();
        return std::string();
    }
    if (verb == "setting") return Setting(in);
    return std::nullopt;  // not a window's word: a row of the panel itself
}

// Many keys are added only when their source exists, so a missing key carries meaning: no "cfg"
// means that window is closed, no "talents" that there is no talent system. Outside debug mode
// "panel" itself is absent.
void PanelDebugView::Describe(nlohmann::json& state) {
    if (!core::TorvConfigure::IsDebugMode()) return;
    auto& panel = state["panel"] = nlohmann::json::object();
    // References into the object are kept while more keys are added. That holds because
    // nlohmann::json stores objects in a std::map by default, whose insertions leave existing
    // elements in place; an object type backed by a vector would break it.
    auto& windows = panel["windows"] = nlohmann::json::array();
    for (std::string_view word : kWindowWords)
        ForWindow(word, [&windows]<class T>(std::string_view name) {
            if (Open<T>()) windows.push_back(name);
        });
    panel["inputBlocked"] = BasePanelWindow::IsDisableGameInput();
    panel["timeScale"] = TorvManager::GetTimeScale();
    if (const auto* info = Open<DisplayInfoPlan>())
        panel["info"] = {{"title", info->GetTitle()}, {"text", info->GetInfo()}};
    if (const auto* cfg = Open<HackerCfg>()) {
        auto& fields = panel["cfg"] = nlohmann::json::object();
        const auto& item = cfg->GetItemCfgInfo();
        const auto live = item.LiveValues();
        // Stops at the shorter of the two lists, so a key without a live value is left out instead
        // of reading past the end.
        for (std::size_t i = 0; i < item.keys.size() && i < live.size(); ++i) fields[item.keys[i]] = live[i];
    }
    if (const auto* archive = Open<CustomArchiveSelector>()) {
        auto& names = panel["archives"] = nlohmann::json::array();
        for (const auto& row : archive->Entities()) names.push_back(row->_oldName);
    }
    if (const auto* level = Open<CustomLevelSelector>()) {
        auto& names = panel["levels"] = nlohmann::json::array();
        // The titles listed here are the ones that "panel level FILE" compares with, so a script
        // can pass them back unchanged.
        for (const auto& entity : level->Entities())
            if (const auto* row = dynamic_cast<const CustomLevelSelector::LevelEntity*>(entity.get()))
                names.push_back(row->_title);
    }
    // The debugger is a component on the main camera's node; without a camera or without the
    // component the "debugger" key is left out.
    if (const Camera* camera = Camera::Main())
        if (const auto* debugger = camera->GetNode().TryGet<::torv::udebug::debug::Debugger>())
            panel["debugger"] = {{"open", !debugger->IsMiniMode()},
                                 {"fps", debugger->GetFps()},
                                 {"page", debugger->GetPagePath()},
                                 {"rows", DescribePage(debugger->GetCurrentPage().get())}};
    // The rows by their labels, in the order the panel draws them (header rows are left out).
    if (const auto* hacker = Open<Hacker>()) {
        auto& rows = panel["rows"] = nlohmann::json::array();
        // The information rows' lines as they read now, in drawing order.
        auto& information = panel["information"] = nlohmann::json::array();
        for (const auto& entity : hacker->Entities())
            if (const auto* lines = dynamic_cast<const InformationEntity*>(entity.get()))
                information.push_back(lines->Lines());
            else if (!dynamic_cast<const LineHackerEntity*>(entity.get()))
                rows.push_back(entity->Title());
        panel["open"] = Hacker::IsOpen();
    }
    // What the switching rows switch.
    if (const world::GameWorld* w = world::WorldManager::GetWorld()) {
        if (const world::ElementLayer* elements = w->GetElementLayer())
            panel["elementStates"] = elements->ElementStatesIsShow;
        if (const world::NpcLayer* npcs = w->GetNpcLayer()) panel["npcStates"] = npcs->NpcStatesIsShow;
    }
    // Read only once settled: asking earlier would draw the group from the game's rolls.
    if (const std::string id = Hacker::GetABTestID(); !id.empty()) panel["abTestId"] = std::stoi(id);
    // The port reads 0 while the server is closed.
    panel["logServer"] = {{"open", log_server::LogWebSocketServer::IsServerOpen()},
                          {"port", log_server::LogWebSocketServer::GetPort()}};
    if (const player::TalentSystem* talents = player::PlayerManager::TalentSys()) {
        auto& values = panel["talents"] = nlohmann::json::array();
        // The position in the array is the numeric TalentType, so a talent without points must
        // still have its entry.
        for (int type = 0; type < player::kTalentCount; ++type)
            values.push_back(talents->GetCountValue(static_cast<player::TalentType>(type)));
    }
    if (player::PlayerManager::GetPlayerInfo()) {
        // One reading of the clock serves the trade and all chests, so their remaining times can
        // be compared. They are seconds left and turn negative once the moment has passed: a stamp
        // of 1000 read at 1060 gives -60.
        const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
        panel["installTime"] = player::PlayerManager::GetVersionInfo().InstallTime;
        if (world::MissionInfo* main = nullptr; player::MissionDataHandler::TryGetMainMission(main))
            panel["mainMission"] = {{"id", main->ID}, {"count", main->Count}, {"max", main->MaxCount}};
        panel["tradeEndsIn"] = player::DailyTradeDataHandler::GetDailyTradeInfo().CollectTimeStamp - now;
        auto& chests = panel["levelChests"] = nlohmann::json::array();
        for (const auto& chest : player::PlayerManager::GetLevelInfo().LevelChestInfo.ChestItems)
            chests.push_back(
                {{"status", static_cast<int>(chest.Status)}, {"box", chest.BoxId}, {"left", chest.TimeStamp - now}});
    }
    // Counts the element nodes whose line renderer has points. A renderer with its points cleared
    // does not count, so the figure falls when outlines are removed even if the components stay.
    // Without the layer it is 0.
    int outlined = 0;
    if (Ref<Node> layer = Node::FindAnywhere("GameMap/Element Layer"))
        for (const auto& child : layer->Children())
            if (const auto* line = child ? child->TryGet<LineRenderer>() : nullptr; line && !line->GetPoints().empty())
                ++outlined;
    panel["outlined"] = outlined;
    // Peek may give null, in which case the settings are simply not reported.
    if (const auto* s = DebugSettingMngr::Peek())
        panel["setting"] = {{"showProfileBtn", s->showProfileBtn},
                            {"useOnlineDomain", s->useOnlineDomain},
                            {"showLevelMapId", s->showLevelMapId},
                            {"serverTimestamp", s->serverTimestamp},
                            {"language", s->language},
                            {"Buid", s->Buid}};
}

}  // namespace torv::debug::hacker
