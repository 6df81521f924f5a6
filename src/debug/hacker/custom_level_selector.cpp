/*
 * Lists the map files of one folder under the persistent data path and starts the chosen one as a
 * normal level. Creating the window fills the row list, and a row's button calls the static loader
 * with its title and path. The loader reads the map and the optional mission file, leaves home and
 * the current level, puts the missions into the quest table, and then loads the world and adjusts
 * the open screens. Missions are turned into the bytes of a table row and read back, so the quest
 * table's own reader builds them. The order matters: file checks come before leaving, and quest
 * rows are written before their ids are handed to the world record.
 */
#include "debug/hacker/custom_level_selector.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/host/torv_manager.h"
#include "core/util/path_helper.h"
#include "debug/hacker/display_info_plan.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/byte_array.h"
#include "design_data/tables/config_column.h"
#include "design_data/tables/config_loader.h"
#include "engine/core/log.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "screens/level/level_main_ui.h"
#include "screens/mission/mission_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/navigation/navigation_ui.h"
#include "world/core/world_manager.h"
#include "world/map/map_data_define.h"
#include "world/records/world_info.h"

namespace torv::debug::hacker {

namespace fs = std::filesystem;
namespace dd = design_data;
using Json = nlohmann::json;

namespace {

constexpr std::string_view kQuestIcon = "IconQuest_Orb";
constexpr int kInitialBufferSize = 200;

// Backslashes become slashes so that the file name can be cut at the last '/': "maps\a.ld.bytes"
// turns into "maps/a.ld.bytes".
std::string Unified(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// None means the file could not be opened, while an empty file gives an empty string. Binary mode
// keeps the bytes of a map from being changed by newline translation.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An item that is not a number makes get throw, which Parse turns into its error text. The result
// replaces the ten zeros a mission starts with, so the list becomes as long as the JSON array.
std::vector<std::int32_t> Ints(const Json& value) {
    std::vector<std::int32_t> out;
    for (const Json& item : value) out.push_back(item.get<std::int32_t>());
    return out;
}

// A quest type may be given by name or by number. An unknown name throws and so fails the whole
// file, while a number is cast as it stands.
dd::QuestType QuestTypeOf(const Json& value) {
    if (value.is_string()) {
        if (auto parsed = ParseEnum<dd::QuestType>(value.get<std::string>())) return *parsed;
        throw std::invalid_argument("unknown QuestType " + value.get<std::string>());
    }
    return static_cast<dd::QuestType>(value.get<int>());
}

}  // namespace

// Exceptions of the JSON library and of the helpers above end up in the one catch block. The
// result is therefore the whole list or nothing: a bad third mission also discards the two read
// before it.
std::optional<SubMissionLayerData> SubMissionLayerData::Parse(std::string_view text, std::string& error) {
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        SubMissionLayerData data;
        const auto list = json.find("SubMissionData");
        // A missing or null list is a valid file with no missions, not an error.
        if (list == json.end() || list->is_null()) return data;
        for (const Json& item : *list) {
            // The struct keyword is needed because the member SubMissionData hides the type of the
            // same name in this scope.
            struct SubMissionData mission;
            // Each key is optional and an absent one leaves the default of the struct, so a
            // mission without RequireCount gets 0 and one without ChainId keeps ten zeros.
            if (auto it = item.find("QuestType"); it != item.end()) mission.QuestType = QuestTypeOf(*it);
            if (auto it = item.find("CertainId"); it != item.end()) mission.CertainId = Ints(*it);
            if (auto it = item.find("ChainId"); it != item.end()) mission.ChainId = Ints(*it);
            if (auto it = item.find("RequireCount"); it != item.end()) mission.RequireCount = it->get<std::int32_t>();
            if (auto it = item.find("Param"); it != item.end()) mission.Param = it->get<std::int32_t>();
            if (auto it = item.find("RewardShow"); it != item.end()) mission.RewardShow = it->get<std::int32_t>();
            // A reward without Id or Count gets 0 for it. An entry that is not an object throws
            // and fails the parse.
            if (auto it = item.find("RewardGainProb"); it != item.end())
                for (const Json& reward : *it)
                    mission.RewardGainProb.push_back(
                        dd::ConfigIdCount{reward.value("Id", std::int32_t{0}), reward.value("Count", std::int32_t{0})});
            data.SubMissionData.push_back(std::move(mission));
        }
        return data;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

CustomLevelSelector::~CustomLevelSelector() = default;

// The path is returned whether or not the folder could be made, since a failure of
// create_directories ends in a local error code that is dropped.
std::string CustomLevelSelector::_GetMapDir(bool create) {
    const std::string path = core::PathHelper::GetPersistentDataPath() + "/custom_map";
    if (create) {
        std::error_code error;
        fs::create_directories(path, error);
    }
    return path;
}

void CustomLevelSelector::OnCreate() {
    InputBlockingWindow::OnCreate();
    LoadCustomLevels();
}

// Rows are appended without clearing the list, so this is meant to run once per window, as
// OnCreate does.
void CustomLevelSelector::LoadCustomLevels() {
    const std::string folder = Unified(_GetMapDir(true));
    // The first row shows the folder itself, so the developer can see where map files have to be
    // copied.
    _entityList.push_back(std::make_unique<ReadOnlyEntity>("路径", _GetMapDir(false)));
    std::error_code error;
    // With the error code, a folder that cannot be opened yields an empty range instead of an
    // exception, and the list then holds just the path row.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string path = Unified(entry.path().string());
        // This has to be tested as well as the map extension, because "a.ld.bytes.meta" contains
        // ".ld.bytes" and would otherwise be listed as a map.
        if (path.find(".meta", 1) != std::string::npos) continue;
        if (path.find(kMapExtension) == std::string::npos) continue;
        // "x/custom_map/a.ld.bytes" gives "a.ld.bytes". The extension stays in the name, which is
        // both the row's title and the name the world is loaded under.
        const std::string name = path.substr(path.rfind('/') + 1);
        _entityList.push_back(
            std::make_unique<LevelEntity>(name, path, [](const std::string& title, const std::string& value) {
                // The row hands over title then path, whereas the loader takes the path first.
                LoadCustomLevel(value, title);
                // The window closes after a failed load too, because the loader's result is not
                // looked at.
                core::TorvManager::Detach<CustomLevelSelector>();
            }));
    }
}

// The second button is greyed out while the first switch is off, the same condition that
// PressExtraProduct checks for itself.
void CustomLevelSelector::DragExtraProductControl(BasePanelWindow& window) {
    gui::BeginHorizontal();
    if (gui::Button(std::string("是否控制额外产出:") + (ControlMergeExtraProduct ? "是" : "否"),
                    &gui::GetSkin().button))
        PressControl();
    gui::SetEnabled(ControlMergeExtraProduct);
    if (gui::Button(IsExtraProductOpen ? "开" : "关", &window.BtnStyle())) PressExtraProduct();
    // Turned back on so that the rows drawn after this one can be pressed.
    gui::SetEnabled(true);
    gui::EndHorizontal();
}

bool CustomLevelSelector::LoadCustomLevel(const std::string& path, const std::string& name) {
    // Everything is read before the camp is left, so that a bad file leaves the player in place.
    const auto bytes = ReadFile(path);
    std::shared_ptr<const world::MapData> mapData;
    if (bytes) {
        const std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
        // A throwing reader leaves mapData null, so bad content takes the same way out as a file
        // that could not be opened.
        try {
            mapData = world::MapDataDefine::LoadMapData(data, name);
        } catch (const std::exception& e) {
            Log::Error("custom level {} not read: {}", path, e.what());
        }
    }
    if (!mapData) {
        DisplayInfoPlan::Show("错误", "地图文件读取失败: " + path);
        return false;
    }
    // The mission file sits beside the map: "dir/a.ld.bytes" leads to "dir/a.mission.json".
    // Searching from the end changes the extension and not an equal text earlier in the path.
    std::string missionPath = path;
    if (const auto at = missionPath.rfind(kMapExtension); at != std::string::npos)
        missionPath.replace(at, kMapExtension.size(), kMissionExtension);
    // A missing or empty mission file leaves this empty and the level is played without missions.
    // Text that cannot be parsed stops the load instead.
    std::optional<SubMissionLayerData> missions;
    if (const auto text = ReadFile(missionPath); text && !text->empty()) {
        std::string error;
        missions = SubMissionLayerData::Parse(*text, error);
        if (!missions) {
            DisplayInfoPlan::Show("错误", "任务文件读取失败: " + missionPath + "\n" + error);
            return false;
        }
    }

    // No failure return follows this point, so a new check on the files belongs above it.
    player::HomeManager::LeaveHome();
    player::LevelManager::LeaveLevelMap();
    std::array<std::int32_t, 4> missionIds{0, 0, 0, 0};
    if (missions) {
        WriteCustomMissionToConfig(*missions);
        // These are the row ids that WriteCustomMissionToConfig counts up from 1. The array is
        // fixed: a fourth mission in the file still becomes row 4, but its id is not passed on.
        missionIds = {1, 2, 3, 0};
    }
    auto info = std::make_shared<world::WorldInfo>(name);
    info->Reset();
    info->InitWithMapData(mapData, missionIds);
    bool errorReset = false;
    // The world keeps a pointer to its record for as long as it is loaded.
    static std::shared_ptr<world::WorldInfo> loaded;
    // Assigning drops this hold on the previous custom level's record, so it has to come after
    // that level was left above.
    loaded = info;
    world::WorldManager::LoadWorld(name, loaded.get(), world::WorldType::NormalLevel, 0, errorReset, mapData);
    ui::UIManager::CloseUI<ui::NavigationUI>();
    ui::UIManager::CloseUI<screens::MissionUI>();
    // Without missions the level HUD is closed. With them it is opened and refreshed, now that the
    // quest rows are written.
    if (!missions) {
        ui::UIManager::CloseUI<screens::LevelMainUI>();
    } else if (auto hud = ui::UIManager::OpenUI<screens::LevelMainUI>(0)) {
        hud->RefreshAllMissionUi();
        // The HUD holds the world still until a level's goal panel closes; a custom level has no
        // level run to lift that, so play starts at once.
        if (player::PauseSystem* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(false);
    }
    return true;
}

// Each mission is written cell by cell and read back by ConfQuest::Read. The order and type of the
// writes must therefore match what that reader takes; one cell too many or too few shifts all that
// follow.
void CustomLevelSelector::WriteCustomMissionToConfig(const SubMissionLayerData& data) {
    for (std::size_t i = 0; i < data.SubMissionData.size(); ++i) {
        const struct SubMissionData& mission = data.SubMissionData[i];
        // Ids follow the position in the file: the first mission is row 1, the third is row 3.
        const auto id = static_cast<std::int32_t>(i + 1);
        const std::string typeName(EnumName(mission.QuestType));
        dd::ByteArray out(kInitialBufferSize);
        out.WriteInt(id);
        out.WriteByte(0);
        WriteString(out, typeName);
        WriteString(out, typeName);
        WriteString(out, kQuestIcon);
        WriteString(out, typeName);
        WriteIntArray(out, mission.CertainId);
        WriteIntArray(out, mission.ChainId);
        out.WriteInt(mission.RequireCount);
        out.WriteInt(mission.Param);
        out.WriteInt(mission.RewardShow);
        WriteIdCountArray(out, mission.RewardGainProb);
        out.WriteInt(0);
        out.WriteInt(0);
        WriteString(out, EnumName(dd::QuestGuideType::None));
        WriteIntArray(out, {});
        dd::ConfigLoader loader({}, out.Bytes(), 1);
        loader.Next();
        dd::ConfQuest row = dd::ConfQuest::Read(loader.Reader());
        // A row that already has this id, such as one from an earlier custom level, is overwritten
        // in place, and otherwise a new one is added. Rows past the end of the list are not
        // touched.
        if (dd::ConfQuest* existing = dd::ConfQuest::Data.FindMutable(id))
            *existing = std::move(row);
        else
            dd::ConfQuest::Data.Add(std::move(row));
    }
}

void CustomLevelSelector::WriteString(dd::ByteArray& out, std::string_view value) {
    dd::Cell<std::string>::Write(out, std::string(value));
}

void CustomLevelSelector::WriteIntArray(dd::ByteArray& out, const std::vector<std::int32_t>& value) {
    dd::Cell<std::vector<std::int32_t>>::Write(out, value);
}

void CustomLevelSelector::WriteIdCountArray(dd::ByteArray& out,
                                            const std::vector<std::optional<dd::ConfigIdCount>>& value) {
    dd::Cell<std::vector<std::optional<dd::ConfigIdCount>>>::Write(out, value);
}

void CustomLevelSelector::WriteIdCount(dd::ByteArray& out, const std::optional<dd::ConfigIdCount>& value) {
    dd::Cell<std::optional<dd::ConfigIdCount>>::Write(out, value);
}

// ---- drawing -----------------------------------------------------------------------------------

void CustomLevelSelector::ReadOnlyEntity::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    gui::Label(_title, &window.LabelStyle());
    gui::Label(_value, &window.LabelStyle());
    gui::EndHorizontal();
}

void CustomLevelSelector::LevelEntity::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    gui::Label(_title, &window.LabelStyle());
    // The whole load runs inside this draw call and ends by detaching the window. What follows
    // uses neither the row nor the window; it just closes the horizontal group.
    if (gui::Button("选择", &window.BtnStyle())) Select();
    gui::EndHorizontal();
}

void CustomLevelSelector::OnDraw() {
    // A false result closes the window. Returning here, before a group is begun, keeps the begin
    // and end calls paired.
    if (!DrawListHead()) {
        core::TorvManager::Detach<CustomLevelSelector>();
        return;
    }
    gui::BeginVertical(&gui::GetSkin().box);
    // The view returns the new scroll position, which has to be kept for the next draw or
    // scrolling would have no effect.
    _scrollPos = gui::BeginScrollView(_scrollPos);
    DragExtraProductControl(*this);
    DrawRows(_entityList);
    gui::EndScrollView();
    gui::EndVertical();
}

}  // namespace torv::debug::hacker
