#pragma once
/// Tools that look at the design data rather than the running game: the element configuration
/// check (does everything an element turns into or produces exist?), the window that checks that
/// element and NPC rows lead to assets, the language switch, and a table of map footprints.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "debug/hacker/base_panel_window.h"
#include "debug/hacker/combo_box.h"
#include "design_data/tables/config_values.h"

namespace torv {
class Node;
}
namespace torv::design_data {
struct ConfElement;
}

namespace torv::debug::hacker {

class ElementCfgChecker {
public:
    using IdCounts = std::vector<std::optional<design_data::ConfigIdCount>>;
    using ProbCounts = std::vector<std::optional<design_data::ConfigProbCount>>;

    /// The entry point: walks from the element, each id at most once, and reports the first
    /// broken link in `text`.
    static bool CheckElementCfg(std::int32_t id, std::string& text);
    static bool CheckElementCfg(std::int32_t id, int level, std::string& text);
    static bool _CheckNPC(int level, std::int32_t id, std::string& text);
    static bool _CheckElement(int level, const design_data::ConfElement& row, std::string& text);
    static bool _CheckProbItem(int level, const design_data::ConfElement& row, const IdCounts* list, bool isBox,
                               bool nullable, std::string& text);
    static bool _CheckProbItem(int level, const design_data::ConfElement& row, const ProbCounts* list, bool isBox,
                               bool nullable, std::string& text);
    static bool _CheckProbItemWithValue(int level, const design_data::ConfElement& row, const IdCounts* list,
                                        bool isBox, bool nullable, std::string& text);
    static std::string Text(bool newLine, int level, std::string_view text);
    static std::string NewLine(int level, std::string_view text) { return Text(true, level, text); }
    static std::string GetBaseInfo(const design_data::ConfElement* row);

private:
    static inline std::map<std::int32_t, std::int32_t> _checking;
};

/// A window of one drop-down list and a button that acts on the chosen item, with the outcome's
/// text under them: the base of the resource check and of the language switch.
class ComboActionWindow : public InputBlockingWindow {
public:
    const std::string& GetInfo() const { return info; }
    guikit::ComboBox& GetComboBox() { return _comboBox; }

protected:
    ComboActionWindow(std::span<const std::string> items, std::string action)
        : _items(items), _action(std::move(action)) {}

    void InitStyle() override;
    void OnCreate() override;
    void OnDraw() override;

    /// Runs the button's action on the chosen item (empty when none is chosen).
    virtual void Act(const std::string& item) = 0;
    /// Detaches the window from the host object.
    virtual void Close() = 0;
    /// The outcome's text as it is shown; a text area by default.
    virtual void DrawInfo() { gui::TextArea(info, &_textAreaStyle); }
    /// Adjusts the outcome's style once it is made.
    virtual void StyleInfo(gui::Style&) {}

    guikit::ComboBox _comboBox;
    gui::Style _textAreaStyle;
    std::string info;

private:
    std::span<const std::string> _items;
    std::string _action;
    glm::vec2 _scrollPos{0, 0};
    bool _textAreaMade = false;
};

class ResourceCfgChecker : public ComboActionWindow {
public:
    static inline const std::vector<std::string> Items = {"多语言",   "npc",      "element",
                                                          "template", "物品特效", "任务表Icon"};

    ResourceCfgChecker() : ComboActionWindow(Items, "检查") {}
    ~ResourceCfgChecker() override;

    void _Check(const std::string& kind);
    static void CheckResources();
    static std::string _CheckLang() { return "OK"; }
    static std::string _CheckElement();
    static std::string _CheckNPC();
    static std::string _CheckTemplate() { return "This function is Only for Editor Mode!"; }
    static std::string _CheckElementEff() { return "Run In Editor"; }
    static std::string _CheckQuestIcon() { return "Run In Editor"; }
    static bool _FloatEqual(float a, float b);

protected:
    void Act(const std::string& item) override { _Check(item); }
    void Close() override;
};

class LangDebugCfg : public ComboActionWindow {
public:
    static inline const std::vector<std::string> Items = {"中文", "英文", "法语", "Auto"};

    LangDebugCfg() : ComboActionWindow(Items, "设置") {}
    ~LangDebugCfg() override;

    /// Switches the language to the item's; an unknown item is the automatic choice.
    void _SetLang(const std::string& item);
    void DisplayCurLanguageInfo();

protected:
    void OnCreate() override;
    void Act(const std::string& item) override { _SetLang(item); }
    void Close() override;
    void DrawInfo() override { gui::Label(info, &_textAreaStyle); }
    /// The text fills the window under the list.
    void StyleInfo(gui::Style& style) override;
};

/// Map footprints from 1 x 1 to 5 x 5 tiles: their size in world units and their centre's offset
/// from a single tile's.
class TemplateInfo {
public:
    static constexpr int Template_Max_W = 5;
    static constexpr int Template_Max_H = 5;

    struct Rect {
        float xMin, yMin, xMax, yMax;
        glm::vec2 Size() const { return {xMax - xMin, yMax - yMin}; }
        glm::vec2 Center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
    };

    TemplateInfo() { InitDatas(); }
    static Rect Rect2MapRect(int w, int h);
    glm::vec2 GetTemplateCenterOffset(int w, int h) const;
    /// The footprint whose size best matches the node's sprite; (0, 0) when none is close.
    glm::vec2 GetTemplateMapSize(const Node& node) const;

private:
    void InitDatas();
    glm::vec2 offsetDatas[Template_Max_W + 1][Template_Max_H + 1]{};
    glm::vec2 wh[Template_Max_W + 1][Template_Max_H + 1]{};
};

}  // namespace torv::debug::hacker
