/*
 * Checks design data and shows the outcome to a developer. The element check follows references
 * from one table row to the next and stops at the first failure, whose text is wrapped with
 * context on the way back up. The resource checks instead run through whole tables and collect a
 * line for each failure. Those checks and the language switch leave their result in the info text,
 * which the combo window draws under its drop-down and action button. The footprint tables at the
 * end stand apart: they are filled once from the tile-to-world mapping and then used to look up
 * offsets and to match sprites to tile sizes.
 */
#include "debug/hacker/config_checkers.h"

#include <algorithm>
#include <cmath>

#include "core/framework/geometry/tile.h"
#include "core/host/torv_manager.h"
#include "debug/hacker/text_forms.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/localisation/lang_config.h"
#include "design_data/tables/config_manager.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "world/map/matrix_util.h"
#include "world/query/world_helper.h"

namespace torv::debug::hacker {

namespace dd = design_data;
using dd::ElementType;
using design_data::Lang;

// ---- the element check -------------------------------------------------------------------------

std::string ElementCfgChecker::Text(bool newLine, int level, std::string_view text) {
    // Indents by three spaces per level: level 2 with a new line gives a line break, six spaces
    // and the text.
    std::string out = newLine ? "\n" : "";
    for (int i = 0; i < level; ++i) out += "   ";
    return out + std::string(text);
}

std::string ElementCfgChecker::GetBaseInfo(const dd::ConfElement* row) {
    return row ? std::to_string(row->ID) : std::string();
}

bool ElementCfgChecker::CheckElementCfg(std::int32_t id, std::string& text) {
    // The visited ids last for one top-level check; if they were kept, an id that failed earlier
    // would pass the next time it was asked for.
    _checking.clear();
    return CheckElementCfg(id, 0, text);
}

// Walks the references depth first and returns true with an empty text when nothing is wrong. An
// id met before passes at once, which is sound because a failure on its first visit already ends
// the whole walk.
bool ElementCfgChecker::CheckElementCfg(std::int32_t id, int level, std::string& text) {
    text.clear();
    if (_checking.count(id)) return true;
    // Marked before its references are followed, so a loop such as 5 to 8 and back to 5 ends at
    // the second 5 instead of recursing without end.
    _checking[id] = 1;
    if (id == 0) return true;
    // NPC ids have a table of their own and must be sorted out before the lookup in the element
    // table, where a missing row is a failure.
    if (world::WorldHelper::IsNpc(id)) return _CheckNPC(level, id, text);
    const dd::ConfElement* row = dd::ConfElement::Get(id);
    if (!row) {
        text = std::to_string(id) + "在Element表中不存在!";
        return false;
    }
    if (row->Type == ElementType::Floating) return true;
    std::string detail;
    // An id that IsElement refuses fails too, in which case the heading below is followed by no
    // detail.
    if (world::WorldHelper::IsElement(id) && _CheckElement(level, *row, detail)) return true;
    text = Text(false, level, "------------" + std::to_string(id) + "--------------") + "\n" + Text(false, level, "") +
           detail;
    return false;
}

bool ElementCfgChecker::_CheckNPC(int, std::int32_t id, std::string& text) {
    if (id == 0 || dd::ConfNpc::Get(id)) return true;
    text = std::to_string(id) + "在NPC表中不存在!";
    return false;
}

// Tests the automatic product, the collected product, the automatic change and the click change in
// that order, and reports the first that fails. The first two want a nonzero product id, with one
// element type exempt from each; the last two follow their ids through the tables.
bool ElementCfgChecker::_CheckElement(int level, const dd::ConfElement& row, std::string& text) {
    text.clear();
    if (row.isAutoProduct && row.Type != ElementType::BlessingWell && row.AutoProduct == 0) {
        text = Text(false, level, "自动产出校验失败! ") + NewLine(level, "AutoProduct为空") + NewLine(level, "");
        return false;
    }
    if (row.isCollect && row.CollectProduct == 0 && row.Type != ElementType::BuildSite) {
        text = Text(false, level, "采集校验失败!") + NewLine(level, "CollectProduct: 空") + NewLine(level, "");
        return false;
    }
    std::string detail;
    // The list is nullable here, so an automatic change with no targets passes; targets that are
    // present must themselves check out.
    if (row.isAutoChange && !_CheckProbItem(level, row, &row.AutoChangeNextProbID, false, true, detail)) {
        text = Text(false, level, "点击转换校验失败!") +
               NewLine(level, "ClickResumeBoxProb: " + ConfigIdCountHelper::ToString(row.AutoChangeNextProbID)) +
               NewLine(level, detail);
        return false;
    }
    const bool changes =
        row.ClickChangeType == dd::ClickChangeType::ItemChange || row.ClickChangeType == dd::ClickChangeType::NumChange;
    // An id below 1 means there is no target to follow. The nested check restarts the indentation
    // at 0 but shares the visited ids, so loops through click changes end as well.
    if (row.isClick && changes && row.ClickChangeID >= 1 && !CheckElementCfg(row.ClickChangeID, 0, detail)) {
        text = Text(false, level, "点击产出转变校验失败!") +
               NewLine(level, "ClickChangeID: " + std::to_string(row.ClickChangeID)) + NewLine(level, detail);
        return false;
    }
    return true;
}

// Checks the ids of a list one level deeper than its owner and stops at the first bad one. For an
// absent or empty list the nullable flag alone decides. Null entries inside a list are skipped, so
// a list holding nothing else passes.
bool ElementCfgChecker::_CheckProbItem(int level, const dd::ConfElement& row, const IdCounts* list, bool isBox,
                                       bool nullable, std::string& text) {
    text.clear();
    const int inner = level + 1;
    if (list && !list->empty()) {
        // For NPC producers the ids must all be in the NPC table, whatever IsNpc says of them; the
        // general loop below then still runs over the same list.
        if (row.Type == ElementType::NpcClickProducer || row.Type == ElementType::NpcProducer) {
            for (const auto& entry : *list)
                if (entry && !_CheckNPC(inner, entry->Id, text)) return false;
        }
        for (const auto& entry : *list) {
            if (!entry) continue;
            // A box entry names a row of the box table, and it is that row's element that gets
            // checked. Id 0 is passed over before the lookup, since it would otherwise be reported
            // as a missing box.
            if (isBox) {
                if (entry->Id == 0) continue;
                const dd::ConfElementBox* box = dd::ConfElementBox::Get(entry->Id);
                if (!box) {
                    text = Text(false, inner, std::to_string(entry->Id) + " 在ElementBox表中不存在!");
                    return false;
                }
                if (!CheckElementCfg(box->ElementID, inner, text)) return false;
            } else if (!CheckElementCfg(entry->Id, inner, text)) {
                return false;
            }
        }
        return true;
    }
    if (!nullable) {
        text = Text(false, inner, "值为空");
        return false;
    }
    return true;
}

bool ElementCfgChecker::_CheckProbItem(int level, const dd::ConfElement& row, const ProbCounts* list, bool isBox,
                                       bool nullable, std::string& text) {
    // The cast picks the overload for id counts; a bare nullptr would fit both pointer types and
    // not compile.
    if (!list) return _CheckProbItem(level, row, static_cast<const IdCounts*>(nullptr), isBox, nullable, text);
    std::vector<dd::ConfigProbCount> present;
    // The conversion takes plain values, so null entries are dropped first. Its result is wrapped
    // back into the optional-like entries that the shared check expects.
    for (const auto& entry : *list)
        if (entry) present.push_back(*entry);
    IdCounts counts;
    for (const dd::ConfigIdCount& c : dd::ConfigUtil::ProbCountsToIdCounts(present)) counts.emplace_back(c);
    return _CheckProbItem(level, row, &counts, isBox, nullable, text);
}

// Stricter than the plain check, which lets id 0 through: here a zero id in the list is a failure.
bool ElementCfgChecker::_CheckProbItemWithValue(int level, const dd::ConfElement& row, const IdCounts* list, bool isBox,
                                                bool nullable, std::string& text) {
    if (!_CheckProbItem(level, row, list, isBox, nullable, text)) return false;
    // A null list that got this far was allowed by the nullable flag, and the loop below must not
    // dereference it.
    if (!list) return true;
    for (const auto& entry : *list)
        if (entry && entry->Id == 0) {
            text = Text(false, level + 1, "值为0");
            return false;
        }
    return true;
}

// ---- the resource window -----------------------------------------------------------------------

namespace {
constexpr int kComboFont = 24, kComboWidth = 200, kComboListHeight = 100;
constexpr float kFloatTolerance = 0.0001f;

void StyleCombo(guikit::ComboBox& combo, const gui::Style& button) {
    combo.SetStyle(kComboFont, kComboWidth, kComboWidth, static_cast<int>(button.fixedHeight), kComboListHeight);
}
}  // namespace

void ComboActionWindow::OnCreate() {
    InputBlockingWindow::OnCreate();
    _comboBox = guikit::ComboBox(std::vector<std::string>(_items.begin(), _items.end()));
}

void ComboActionWindow::InitStyle() {
    BasePanelWindow::InitStyle();
    // Needs a flag of its own because the base call above has already set the base class's flag.
    // The base styles also have to exist first, as StyleInfo may read the button style.
    if (_textAreaMade) return;
    _textAreaMade = true;
    _textAreaStyle = gui::GetSkin().textArea;
    _textAreaStyle.fontSize = _fontSize;
    StyleInfo(_textAreaStyle);
}

void ComboActionWindow::OnDraw() {
    if (CloseButton()) {
        Close();
        // Nothing more may be drawn once the window has been detached.
        return;
    }
    SpaceEntity::Draw(*this);
    gui::BeginHorizontal();
    // Applied on each pass rather than at creation, because the button style that supplies the
    // item height does not exist before the first InitStyle.
    StyleCombo(_comboBox, _btnStyle);
    _comboBox.DrawWithDepth();
    // The combo has been drawn just before, so its default choice is already in place and the
    // action gets the text the user sees.
    if (gui::Button(_action, &_btnStyle)) Act(_comboBox.SelectDisplayText().value_or(std::string()));
    gui::EndHorizontal();
    SpaceEntity::Draw(*this);
    if (info.empty()) return;
    _scrollPos = gui::BeginScrollView(_scrollPos);
    DrawInfo();
    gui::EndScrollView();
}

ResourceCfgChecker::~ResourceCfgChecker() = default;

void ResourceCfgChecker::Close() {
    core::TorvManager::Detach<ResourceCfgChecker>();
}

// Maps the chosen item to its check and stores the result for drawing. The last two kinds run no
// check and just show a notice; a name not listed here leaves the previous text standing.
void ResourceCfgChecker::_Check(const std::string& kind) {
    if (kind == "多语言")
        info = _CheckLang();
    else if (kind == "element")
        info = _CheckElement();
    else if (kind == "npc")
        info = _CheckNPC();
    else if (kind == "template")
        info = _CheckTemplate();
    else if (kind == "物品特效" || kind == "任务表Icon")
        info = "Run In Editor";
}

std::string ResourceCfgChecker::_CheckElement() {
    std::string out;
    // Goes through the whole table without stopping, so one run lists the complete set of rows
    // with no usable asset name. An empty report becomes "OK!".
    for (const dd::ConfElement& row : dd::ConfElement::Data) {
        if (row.Type == ElementType::BlessingValue) continue;
        if (world::WorldHelper::GetElementUIActorUri(row).AssetName().empty())
            out += std::to_string(row.ID) + ": GetElementUri Error!\n";
    }
    return out.empty() ? "OK!" : out;
}

std::string ResourceCfgChecker::_CheckNPC() {
    std::string out;
    for (const dd::ConfNpc& row : dd::ConfNpc::Data)
        if (dd::Configure::Npc::GetNpcTemplate(row.AssetPack).AssetName().empty())
            out += std::to_string(row.ID) + ": GetNpcTemplate return null!\n";
    return out.empty() ? "OK!" : out;
}

void ResourceCfgChecker::CheckResources() {
    // The tables and the language have to be loaded before the checks, which read them directly.
    dd::ConfigManager::CreateInEditor(true);
    Lang::Create();
    std::string report;
    const auto line = [&report](std::string_view text) { report += std::string(text) + "\n"; };
    line("多语言======================");
    line(_CheckLang());
    line("物品模型和Icon======================");
    line(_CheckElement());
    line("npc======================");
    line(_CheckNPC());
    line("物品模型template======================");
    line(_CheckTemplate());
    line("物品特效======================");
    line("Run In Editor");
    line("任务Icon======================");
    line("Run In Editor");
    // The sections are joined and logged as a single entry, so other log output cannot land
    // between them.
    Log::Warning("{}", report);
}

bool ResourceCfgChecker::_FloatEqual(float a, float b) {
    // A NaN on either side gives false, since no comparison with it holds.
    return std::fabs(a - b) < kFloatTolerance;
}

// ---- the language window -----------------------------------------------------------------------

namespace {
// Matched by index with the window's items, so the order here and there must change together. The
// last entry stands for the automatic choice.
const dd::SystemLanguage kLangs[] = {dd::SystemLanguage::Chinese, dd::SystemLanguage::English,
                                     dd::SystemLanguage::French, dd::SystemLanguage::Unknown};
/// The first three items name a language; the last is the automatic choice.
constexpr std::size_t kNamedLanguages = 3;
}  // namespace

LangDebugCfg::~LangDebugCfg() = default;

void LangDebugCfg::OnCreate() {
    // The base call builds the combo box; it has to come first because the display step selects an
    // item in it.
    ComboActionWindow::OnCreate();
    DisplayCurLanguageInfo();
}

void LangDebugCfg::Close() {
    core::TorvManager::Detach<LangDebugCfg>();
}

void LangDebugCfg::StyleInfo(gui::Style& style) {
    // Leaves room for the title bar and five button rows: a window 950 high with buttons of 30
    // gives 950 - 25 - 150 = 775. The lower bound of 0 covers windows too small for that.
    style.fixedHeight = std::max(0.f, _normalRect.height - kTitleBarHeight - 5 * _btnStyle.fixedHeight);
    // The line stands under the list, as a text area's would, not in the middle of the window.
    style.alignment = gui::TextAnchor::UpperLeft;
}

void LangDebugCfg::_SetLang(const std::string& item) {
    // A text that matches no item keeps this value and so acts like the automatic choice.
    dd::SystemLanguage language = dd::SystemLanguage::Unknown;
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == item) {
            language = kLangs[i];
            break;
        }
    Lang::ReloadLanguage(language);
    DisplayCurLanguageInfo();
}

// Shows the saved language if it is one of the three named ones. Otherwise the combo goes to
// "Auto" and the line names the language now in use, or gives its bare code when that is not a
// named one either.
void LangDebugCfg::DisplayCurLanguageInfo() {
    const dd::SystemLanguage savedLanguage =
        dd::LangConfig::GetLanguageFromCode(dd::LangConfig::GetSaveLanguageCode().value_or(std::string()));
    for (std::size_t i = 0; i < kNamedLanguages; ++i)
        if (kLangs[i] == savedLanguage) {
            info = "当前设置: " + Items[i];
            _comboBox.SetSelectText(Items[i]);
            return;
        }
    _comboBox.SetSelectText("Auto");
    const std::string& code = dd::LangConfig::GetCurrentLanguageCode();
    const dd::SystemLanguage current = dd::LangConfig::GetLanguageFromCode(code);
    for (std::size_t i = 0; i < kNamedLanguages; ++i)
        if (kLangs[i] == current) {
            info = "当前设置: " + Items[i] + "(Auto)";
            return;
        }
    info = "当前设置: " + code;
}

// ---- footprints --------------------------------------------------------------------------------

TemplateInfo::Rect TemplateInfo::Rect2MapRect(int w, int h) {
    // Bounds are taken over the four corners, so the result holds whichever corner the mapping
    // makes leftmost or lowest. The first corner seeds the bounds, which avoids an artificial
    // starting value.
    const glm::vec2 corners[] = {
        world::MatrixUtil::TileToWorldPos(0, float(h)), world::MatrixUtil::TileToWorldPos(float(w), float(h)),
        world::MatrixUtil::TileToWorldPos(0, 0), world::MatrixUtil::TileToWorldPos(float(w), 0)};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (glm::vec2 c : corners) {
        r.xMin = std::min(r.xMin, c.x);
        r.yMin = std::min(r.yMin, c.y);
        r.xMax = std::max(r.xMax, c.x);
        r.yMax = std::max(r.yMax, c.y);
    }
    return r;
}

void TemplateInfo::InitDatas() {
    const Rect base = Rect2MapRect(1, 1);
    for (int i = 1; i <= Template_Max_W; ++i)
        for (int j = 1; j <= Template_Max_H; ++j) {
            const Rect r = Rect2MapRect(i, j);
            wh[i][j] = r.Size();
            // Offsets are measured from the centre of a 1 by 1 footprint, so the entry for that
            // size is zero. Both tables are indexed from 1 by tile counts and must be filled
            // before the lookups below use them.
            offsetDatas[i][j] = r.Center() - base.Center();
        }
}

glm::vec2 TemplateInfo::GetTemplateCenterOffset(int w, int h) const {
    // Sizes outside the table get no offset rather than an out-of-range read.
    if (w > Template_Max_W || h > Template_Max_H || w < 0 || h < 0) return {0, 0};
    return offsetDatas[w][h];
}

// Finds the tile footprint whose world size lies closest to the node's sprite. A missing sprite
// and a sprite that fits no footprint both give zero, so a caller cannot tell them apart.
glm::vec2 TemplateInfo::GetTemplateMapSize(const Node& node) const {
    const SpriteRenderer* sprite = node.TryGet<SpriteRenderer>();
    if (!sprite) return {0, 0};
    // The sprite's size is already in world units, 100 pixels to the unit.
    const glm::vec2 size = sprite->GetSize();
    constexpr float kCloseEnough = 0.5f;
    std::optional<glm::ivec2> best;
    float bestScore = 0;
    for (int i = 1; i <= Template_Max_W; ++i)
        for (int j = 1; j <= Template_Max_H; ++j) {
            const float dw = size.x - wh[i][j].x;
            // The sprite may exceed the footprint by up to 0.5 on an axis. The difference is
            // signed, so a footprint larger than the sprite stays in the running and is held back
            // by its score instead.
            if (dw > kCloseEnough) continue;
            const float dh = size.y - wh[i][j].y;
            if (dh > kCloseEnough) continue;
            const float score = std::fabs(dw) + std::fabs(dh);
            // A sprite of 2.0 by 1.0 against a footprint of 1.6 by 0.9 scores 0.4 + 0.1 = 0.5,
            // while a footprint 1.4 wide is already out at 0.6. On equal scores the earlier one
            // stays, which is the one with the smaller width, then height.
            if (!best || score < bestScore) {
                best = glm::ivec2(i, j);
                bestScore = score;
            }
        }
    if (!best) return {0, 0};
    return core::SInt::IntToPos(core::SInt::Position2Int(best->x, best->y));
}

}  // namespace torv::debug::hacker
