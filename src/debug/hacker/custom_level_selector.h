#pragma once
/// The developer's window that plays a level from a map file copied into a folder of its own,
/// with the missions of a file beside it, and holds two switches about extra merge products.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/hacker/base_panel_window.h"
#include "design_data/tables/config_values.h"
#include "design_data/tables/table_enums.h"

namespace torv::design_data {
class ByteArray;
}

namespace torv::debug::hacker {

/// One mission of a custom level's mission file.
struct SubMissionData {
    design_data::QuestType QuestType = design_data::QuestType::MergeElement;
    std::vector<std::int32_t> CertainId = std::vector<std::int32_t>(10, 0);
    std::vector<std::int32_t> ChainId = std::vector<std::int32_t>(10, 0);
    std::int32_t RequireCount = 0;
    std::int32_t Param = 0;
    std::int32_t RewardShow = 0;
    std::vector<std::optional<design_data::ConfigIdCount>> RewardGainProb;
};

/// The mission file: {"SubMissionData": [...]}.
struct SubMissionLayerData {
    std::vector<SubMissionData> SubMissionData;
    /// None, with the reason in `error`, for text that is not such an object.
    static std::optional<SubMissionLayerData> Parse(std::string_view json, std::string& error);
};

class CustomLevelSelector : public InputBlockingWindow {
public:
    static constexpr std::string_view kMapExtension = ".ld.bytes";
    static constexpr std::string_view kMissionExtension = ".mission.json";

    class ReadOnlyEntity : public ItemUIEntity {
    public:
        ReadOnlyEntity(std::string title, std::string value) : _title(std::move(title)), _value(std::move(value)) {}
        void Draw(BasePanelWindow& window) override;
        std::string _title, _value;
    };
    /// A map file and its select button.
    class LevelEntity : public ItemUIEntity {
    public:
        using Callback = std::function<void(const std::string& title, const std::string& value)>;
        LevelEntity(std::string title, std::string value, Callback callback)
            : _title(std::move(title)), _callback(std::move(callback)), _value(std::move(value)) {}
        void Draw(BasePanelWindow& window) override;
        void Select() { _callback(_title, _value); }
        std::string _title;
        Callback _callback;
        std::string _value;
    };

    /// Whether the developer decides extra merge products, and whether they then come.
    static inline bool ControlMergeExtraProduct = false;
    static inline bool IsExtraProductOpen = false;

    ~CustomLevelSelector() override;

    static std::string _GetMapDir(bool create);
    static std::string _GetMapDirDescribe() { return _GetMapDir(false); }

    void LoadCustomLevels();
    static void DragExtraProductControl(BasePanelWindow& window);
    /// What the two switches' buttons do; the second moves only while the first is on.
    static void PressControl() { ControlMergeExtraProduct = !ControlMergeExtraProduct; }
    static void PressExtraProduct() {
        if (ControlMergeExtraProduct) IsExtraProductOpen = !IsExtraProductOpen;
    }
    /// Leaves the camp or level map and plays the map as a normal level. The files are read first:
    /// when they fail, the player stays where they are and is told why. True when the level loaded.
    static bool LoadCustomLevel(const std::string& path, const std::string& name);
    /// Puts the missions into the quest table as rows 1, 2, ...
    static void WriteCustomMissionToConfig(const SubMissionLayerData& data);

    static void WriteString(design_data::ByteArray& out, std::string_view value);
    static void WriteIntArray(design_data::ByteArray& out, const std::vector<std::int32_t>& value);
    static void WriteIdCountArray(design_data::ByteArray& out,
                                  const std::vector<std::optional<design_data::ConfigIdCount>>& value);
    static void WriteIdCount(design_data::ByteArray& out, const std::optional<design_data::ConfigIdCount>& value);

    const std::vector<std::unique_ptr<ItemUIEntity>>& Entities() const { return _entityList; }

protected:
    void OnCreate() override;
    void OnDraw() override;

private:
    glm::vec2 _scrollPos{0, 0};
    std::vector<std::unique_ptr<ItemUIEntity>> _entityList;
};

}  // namespace torv::debug::hacker
