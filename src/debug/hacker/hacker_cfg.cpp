/*
 * Looks up one design-table row by key and id, turns its fields into text, and draws them as rows
 * whose set button writes back into that same row in memory. Row classes are reached through
 * type-erased accessors built from their column lists, so the window itself needs to know none of
 * them. An edit travels as text, is encoded as a single cell in the table-file encoding, and is
 * read into the row by the column's own reader. FetchItem has to succeed before Modify can act,
 * because it records the table and id by which Modify finds the row again.
 */
#include "debug/hacker/hacker_cfg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/host/torv_manager.h"
#include "debug/hacker/hacker_entities.h"
#include "debug/hacker/text_forms.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/byte_array.h"
#include "design_data/tables/config_column.h"
#include "design_data/tables/config_loader.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"

namespace torv::debug::hacker {

namespace dd = design_data;
using dd::CellType;

// ---- the tables --------------------------------------------------------------------------------

/// One field of a row class, reached through the class's column list.
struct FieldInfo {
    std::string_view name;
    CellType type;
    // The pointer must come from the `find` of the same table: the accessor casts it to its row
    // class without a check.
    std::function<std::string(const void* row)> text;
    /// Reads the cell from a one-row block in the table-file encoding.
    std::function<void(dd::IConfigLoader& reader, void* row)> read;
};

struct ItemCfgInfo::Table {
    std::string_view key;
    std::string_view className;
    // A plain function pointer, so it can hold only a lambda without captures. A null result means
    // there is no row with that id.
    void* (*find)(std::int32_t id);
    const std::vector<FieldInfo>& (*fields)();
};

namespace {

// The combo width is the most the table list takes; `QueryEntity::Draw` narrows it when room is
// short.
constexpr int kComboFont = 24, kComboWidth = 200, kComboListHeight = 400;
/// The narrowest the id and value fields and the table list become on a narrow screen.
constexpr float kMinFieldWidth = 90, kMinComboWidth = 120;
/// Room around a button's text.
constexpr float kButtonPadding = 16;

/// The width of a button of the row that shows `text`.
float ButtonWidth(std::string_view text) {
    // Measures in the window's own button style, so `InitStyle` must have run before a row asks
    // for a width.
    return HackerCfg::BtnStyle2().CalcSize(text).x + kButtonPadding;
}

template <class Row>
const std::vector<FieldInfo>& FieldsOf() {
    // Built once for each row class, on first use, and returned by reference. The order is that of
    // `Row::Columns()`, and `Modify` relies on it to get from a name's position back to the field.
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        for (const dd::Column<Row>& column : Row::Columns()) {
            // Both closures capture the column by value, so they don't depend on the loop variable
            // that is gone after this pass.
            out.push_back(FieldInfo{
                column.name,
                column.type,
                [column](const void* row) { return column.format(*static_cast<const Row*>(row)); },
                [column](dd::IConfigLoader& reader, void* row) {
                    column.read(reader, column.name, *static_cast<Row*>(row));
                },
            });
        }
        return out;
    }();
    return fields;
}

template <class Row>
ItemCfgInfo::Table TableOf(std::string_view className) {
    // Only the address of `FieldsOf` is stored, so listing a table here doesn't build its field
    // list; that waits for the first fetch from it.
    return {Row::kKey, className, [](std::int32_t id) -> void* { return Row::Data.FindMutable(id); }, &FieldsOf<Row>};
}

/// The table keys the window knows, with their row classes, searched in this order.
const std::vector<ItemCfgInfo::Table>& Tables() {
    // The vector is static and never changed, which lets `ItemCfgInfo` keep a bare pointer to one
    // of its entries between calls.
    static const std::vector<ItemCfgInfo::Table> tables = {
        TableOf<dd::ConfDailyTrade>("ConfDailyTrade"),
        TableOf<dd::ConfElement>("ConfElement"),
        TableOf<dd::ConfElementJar>("ConfElementJar"),
        TableOf<dd::ConfElementBox>("ConfElementBox"),
        TableOf<dd::ConfElementUp>("ConfElementUp"),
        TableOf<dd::ConfELementChain>("ConfELementChain"),
        TableOf<dd::ConfELementProduct>("ConfELementProduct"),
        TableOf<dd::ConfFog>("ConfFog"),
        TableOf<dd::ConfLevel>("ConfLevel"),
        TableOf<dd::ConfNpc>("ConfNpc"),
        TableOf<dd::ConfNpcBook>("ConfNpcBook"),
        TableOf<dd::ConfRuleCombo>("ConfRuleCombo"),
        TableOf<dd::ConfRuleDailyBox>("ConfRuleDailyBox"),
        TableOf<dd::ConfRuleLevelBox>("ConfRuleLevelBox"),
        TableOf<dd::ConfRuleFeature>("ConfRuleFeature"),
        TableOf<dd::ConfQuest>("ConfQuest"),
        TableOf<dd::ConfShop>("ConfShop"),
        TableOf<dd::ConfShopTrade>("ConfShopTrade"),
        TableOf<dd::ConfShopCharge>("ConfShopCharge"),
        TableOf<dd::ConfEvent>("ConfEvent"),
    };
    return tables;
}

// The query line offers the key of every loaded table, so a key picked there can still be missing
// here and give null.
const ItemCfgInfo::Table* TableOfKey(std::string_view key) {
    for (const auto& table : Tables())
        if (table.key == key) return &table;
    return nullptr;
}

/// The cell's new value in the table-file encoding, or none when the text does not fit the type.
std::optional<dd::ByteArray> Encode(CellType type, std::string_view text) {
    dd::ByteArray out;
    // A list in which every piece read whole; none otherwise.
    const auto whole = [](auto items) -> decltype(items) {
        // One unreadable piece rejects the whole list, so a typing slip leaves the old cell intact
        // instead of writing a list with a hole in it.
        if (items && std::ranges::any_of(*items, [](const auto& e) { return !e; })) return std::nullopt;
        return items;
    };
    switch (type) {
        case CellType::Int: {
            std::int64_t value = 0;
            // The text is read into 64 bits and checked before narrowing: 2147483648 is refused
            // rather than wrapped round to -2147483648.
            if (!dd::ParseConfigInt(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            out.WriteInt(static_cast<std::int32_t>(value));
            return out;
        }
        case CellType::Float: {
            double value = 0;
            if (!dd::ParseConfigFloat(text, value) || !std::isfinite(value)) return std::nullopt;
            out.WriteFloat(static_cast<float>(value));
            return out;
        }
        case CellType::Bool:
            // Only the exact text "1" gives true. Anything else, "true" and " 1" included, is
            // written as false and not refused.
            dd::Cell<bool>::Write(out, text == "1");
            return out;
        case CellType::String:
            dd::Cell<std::string>::Write(out, std::string(text));
            return out;
        case CellType::IntArray: {
            const auto values = IntArrayFromString::Parse(text, ',');
            if (!values) return std::nullopt;
            dd::Cell<std::vector<std::int32_t>>::Write(out, *values);
            return out;
        }
        case CellType::IdCountArray: {
            const auto items = whole(ConfigIdCountHelper::FromString(text));
            if (!items) return std::nullopt;
            dd::Cell<std::vector<std::optional<dd::ConfigIdCount>>>::Write(out, *items);
            return out;
        }
        case CellType::IdCount: {
            const auto items = whole(ConfigIdCountHelper::FromString(text));
            if (!items) return std::nullopt;
            dd::Cell<std::optional<dd::ConfigIdCount>>::Write(out, items->front());
            return out;
        }
        case CellType::ProbCountArray: {
            const auto items = whole(ConfigProbCountHelper::FromString(text));
            if (!items) return std::nullopt;
            dd::Cell<std::vector<std::optional<dd::ConfigProbCount>>>::Write(out, *items);
            return out;
        }
        // Fields of these two types are shown, since their text comes from the column, but can't
        // be set: the empty result makes `Modify` return without touching the row.
        case CellType::FloatArray:
        case CellType::Enum:
            return std::nullopt;
    }
    return std::nullopt;
}

// Drops line breaks wherever they stand, then trims spaces and tabs at the ends only. " 10\n01 "
// becomes "1001", while "10 01" keeps its inner space.
std::string CleanId(std::string_view id) {
    std::string out;
    for (char c : id)
        if (c != '\r' && c != '\n') out += c;
    const auto first = out.find_first_not_of(" \t");
    // Text of nothing but blanks stops here, because `substr` throws when its start lies past the
    // end.
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(" \t");
    return out.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> TabCfgInfo::GetAllTables() {
    std::vector<std::string> tables;
    bool hasElement = false;
    for (const auto& [key, item] : dd::ConfigLoader::LoadItems()) {
        if (key == dd::ConfElement::kKey) {
            hasElement = true;
            continue;
        }
        tables.push_back(key);
    }
    // Put in front only if it was met in the loop, so a table that isn't loaded is not offered.
    // The other keys keep the order of `LoadItems`.
    if (hasElement) tables.insert(tables.begin(), std::string(dd::ConfElement::kKey));
    return tables;
}

std::string ItemCfgInfo::GetClassName(std::string_view tableKey) {
    const Table* table = TableOfKey(tableKey);
    return table ? std::string(table->className) : std::string();
}

void ItemCfgInfo::FetchItem(std::string_view tableKey, std::string_view id) {
    // Cleared ahead of the checks, so that each early return below leaves the object empty and
    // `HasItem` false.
    keys.clear();
    values.clear();
    _table = nullptr;
    const Table* table = TableOfKey(tableKey);
    std::int64_t number = 0;
    if (!table || !dd::ParseConfigInt(id, number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return;
    const void* row = table->find(static_cast<std::int32_t>(number));
    if (!row) return;
    // Set only once the row is known to exist. The table and id are kept, but not the row's
    // address, which may not outlive a reload of the table.
    _table = table;
    _id = static_cast<std::int32_t>(number);
    // Names and values are pushed in pairs, so an index means the same field in `keys`, `values`
    // and the table's field list.
    for (const FieldInfo& field : table->fields()) {
        keys.emplace_back(field.name);
        values.push_back(field.text(row));
    }
}

// Reads the row afresh, since `values` is a snapshot from the fetch that `Modify` doesn't update.
std::vector<std::string> ItemCfgInfo::LiveValues() const {
    std::vector<std::string> out;
    const void* row = _table ? _table->find(_id) : nullptr;
    if (!row) return out;
    for (const FieldInfo& field : _table->fields()) out.push_back(field.text(row));
    return out;
}

void ItemCfgInfo::Modify(std::string_view fieldName, std::string_view text) {
    if (!_table) return;
    const auto at = std::find(keys.begin(), keys.end(), fieldName);
    if (at == keys.end()) return;
    // The row is looked up again, so that a table loaded anew since the fetch is never written
    // through a stale pointer.
    void* row = _table->find(_id);
    if (!row) return;
    // The position in `keys` serves as the index into the field list, which holds because
    // `FetchItem` filled `keys` from that list in order.
    const FieldInfo& field = _table->fields()[static_cast<std::size_t>(at - keys.begin())];
    // Encoding comes before any write, so text that doesn't fit the type leaves the row as it was.
    auto bytes = Encode(field.type, text);
    if (!bytes) return;
    // The encoded cell is presented as a table of one row, and `Next` steps onto that row before
    // the column reads from it.
    dd::ConfigLoader loader({}, bytes->Bytes(), 1);
    loader.Next();
    field.read(loader.Reader(), row);
}

// ---- the rows ----------------------------------------------------------------------------------

HackerCfg::QueryEntity::QueryEntity(std::vector<std::string> tables, Callback callback)
    : _callback(std::move(callback)), _comboBox(std::move(tables)) {}

void HackerCfg::QueryEntity::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    gui::Label("ID", &HackerCfg::LabelStyle2());
    // The id, the table list and "查找" share what the label leaves, so that the button stays
    // inside the window; on a narrow screen the list gives up width first, then the id.
    const float find = ButtonWidth("查找");
    // The two gaps are those between id and list and between list and button. With 500 left, the
    // list takes its full 200 and the id 300; with 250, the id stands at its minimum of 90 and the
    // list gets 160.
    const float room = gui::RoomLeft() - find - 2 * gui::ItemGap();
    const float combo = std::clamp(room - kMinFieldWidth, kMinComboWidth, float(kComboWidth));
    const float id = std::max(kMinFieldWidth, room - combo);
    SetId(gui::TextArea(_id, &HackerCfg::TextFieldStyle2(), {gui::Width(id)}));
    _comboBox.SetStyle(kComboFont, static_cast<int>(combo), static_cast<int>(combo),
                       static_cast<int>(HackerCfg::BtnStyle2().fixedHeight), kComboListHeight);
    _comboBox.DrawWithDepth();
    // A press fetches at once and rebuilds the window's rows in the middle of its draw. That works
    // because `OnDraw` draws this line before it starts to walk them.
    if (gui::Button("查找", &HackerCfg::BtnStyle2(), {gui::Width(find)})) Find();
    gui::EndHorizontal();
}

void HackerCfg::QueryEntity::SetId(std::string_view id) {
    _id = LimitChars(id, kIdMaxLength);
}

// The id is stored and passed on uncut; the limit of `SetId` applies from the next draw. The
// callback gets `tableKey` itself, not what the list has selected.
void HackerCfg::QueryEntity::Query(const std::string& id, const std::string& tableKey) {
    _id = id;
    _comboBox.SetSelectText(tableKey);
    _callback(id, tableKey);
}

void HackerCfg::QueryEntity::Find() {
    // The cleaned id replaces the typed one, so the field then shows what was really looked up.
    if (!_id.empty()) _id = CleanId(_id);
    _callback(_id, _comboBox.SelectDisplayText().value_or(std::string()));
}

void HackerCfg::InputHacker1Entity::SetValue(std::string_view value) {
    _value = LimitChars(value, kValueMaxLength);
}

void HackerCfg::ReadOnlyEntity::Draw(BasePanelWindow&) {
    gui::BeginHorizontal();
    gui::Label(_title, &HackerCfg::LabelStyle2());
    gui::Label(_value, &HackerCfg::LabelStyle2());
    gui::EndHorizontal();
}

void HackerCfg::InputHacker1Entity::Draw(BasePanelWindow&) {
    gui::BeginHorizontal();
    gui::Label(_title, &HackerCfg::LabelStyle2());
    // The value takes what the name and "设置" leave.
    const float set = ButtonWidth("设置");
    const float value = std::max(kMinFieldWidth, gui::RoomLeft() - set - gui::ItemGap());
    SetValue(gui::TextArea(_value, &HackerCfg::TextFieldStyle2(), {gui::Width(value)}));
    // The typed text stays in the field whether or not it was accepted, as nothing is read back
    // from the row here.
    if (gui::Button("设置", &HackerCfg::BtnStyle2(), {gui::Width(set)})) Set();
    gui::EndHorizontal();
}

// ---- the window --------------------------------------------------------------------------------

HackerCfg::~HackerCfg() = default;

void HackerCfg::InitStyle() {
    // The base styles are set up first. The three below are static, shared by all rows, and must
    // be filled before any of them is drawn.
    BasePanelWindow::InitStyle();
    const gui::Skin& skin = gui::GetSkin();
    _labelStyle2 = RowStyle(skin.label, kRowHeight);
    _btnStyle2 = RowStyle(skin.button, kRowHeight);
    _textFieldStyle2 = RowStyle(skin.textField, kRowHeight);
}

void HackerCfg::OnCreate() {
    InputBlockingWindow::OnCreate();
    // The table list is taken once, so a table loaded later isn't offered in this window. The
    // callback may hold `this` because the window owns the entity, and `Query` must not be called
    // before this has run.
    _queryEntity = std::make_unique<QueryEntity>(
        TabCfgInfo::GetAllTables(), [this](const std::string& id, const std::string& key) { Fetch(id, key); });
}

void HackerCfg::Query(const std::string& id, const std::string& tableKey) {
    _queryEntity->Query(id, tableKey);
}

void HackerCfg::Fetch(const std::string& id, const std::string& tableKey) {
    // The item is refreshed first because the rows are built from its keys and values. A failed
    // fetch leaves both empty, and the old rows disappear.
    _itemCfgInfo.FetchItem(tableKey, id);
    RegisterFunc();
}

void HackerCfg::RegisterFunc() {
    _entityList.clear();
    for (std::size_t i = 0; i < _itemCfgInfo.keys.size(); ++i) {
        const std::string& name = _itemCfgInfo.keys[i];
        const std::string& value = _itemCfgInfo.values[i];
        // The match is exact: only a field named "ID" is shown without a set button.
        if (name == "ID") {
            _entityList.push_back(std::make_unique<ReadOnlyEntity>(name, value));
            continue;
        }
        // The callback names the field by its text, and `Modify` resolves it against the row
        // fetched at the time of the press.
        _entityList.push_back(std::make_unique<InputHacker1Entity>(
            name, value,
            [this](const std::string& field, const std::string& text) { _itemCfgInfo.Modify(field, text); }));
    }
}

void HackerCfg::OnDraw() {
    if (CloseButton()) {
        core::TorvManager::Detach<HackerCfg>();
        // Leaves at once, so that nothing of the window is drawn or touched after it was detached.
        return;
    }
    SpaceEntity::Draw(*this);
    WidenScrollBars();
    _queryEntity->Draw(*this);
    SpaceEntity::Draw(*this);
    gui::BeginVertical(&gui::GetSkin().box);
    // The returned position is stored and handed in again next frame; without that the list would
    // not stay scrolled.
    _scrollPos = gui::BeginScrollView(_scrollPos);
    // A row may fetch anew and rebuild the list; stop walking it then.
    const std::size_t count = _entityList.size();
    // Both bounds are needed: if the list shrinks from 8 rows to 3 while row 5 is drawn, the
    // second stops the walk at 6; if it grows, the first stops it at 8.
    for (std::size_t i = 0; i < count && i < _entityList.size(); ++i) {
        if (i) SpaceEntity::Draw(*this);
        _entityList[i]->Draw(*this);
    }
    gui::EndScrollView();
    gui::EndVertical();
}

}  // namespace torv::debug::hacker
