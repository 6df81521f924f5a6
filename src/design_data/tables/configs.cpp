/*
 * Builds the registry of design tables: for each row class, a record of plain function pointers
 * through which callers encode, render and edit a table without naming its class. Entry
 * instantiates the templates below for a row class, and AllTables keeps the results in one fixed
 * list. Init passes the keys and create functions to ConfigLoader, while Tables and Find give out
 * views into that same list. The templates walk Row::Columns(), so a column's position there is
 * the index shared by cell reads, cell edits and encoded facts.
 */
#include "design_data/tables/configs.h"

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_loader.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"

namespace torv::design_data {

namespace {

template <class Row>
std::vector<ColumnInfo> ColumnsOf() {
    std::vector<ColumnInfo> out;
    for (const auto& c : Row::Columns()) out.push_back({c.name, c.type, c.meta, c.enumNames(), c.zeroIsMember()});
    return out;
}

// Rows are read and written one at a time and nothing is rolled back, so a throw from Read leaves
// the bytes of the earlier rows in out.
template <class Row>
void Encode(std::span<const XmlRow> rows, ByteArray& out, std::vector<EncodedRow>& facts) {
    ConfigLoader loader(std::string(Row::kKey), std::vector<XmlRow>(rows.begin(), rows.end()));
    while (loader.Next()) {
        const Row row = Row::Read(loader.Reader());
        Row::Write(out, row);
        EncodedRow fact{row.ID, {}};
        // A list is added for each column, even one that names no ids, so fact.ids[i] belongs to
        // column i.
        for (const auto& c : Row::Columns()) c.ids(row, fact.ids.emplace_back());
        facts.push_back(std::move(fact));
    }
}

// Covers the characters that would break a double-quoted attribute; > and ' may stand there as
// they are. Each source character is looked at once, so the & of an inserted entity is not escaped
// again: R&D becomes R&amp;D.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    return out;
}

template <class Row>
std::string RenderXml() {
    std::string out = "<" + std::string(Row::kKey) + ">\n";
    for (const Row& row : Row::Data) {
        out += "  <row";
        for (const auto& c : Row::Columns()) out += " " + std::string(c.name) + "=\"" + Escaped(c.format(row)) + "\"";
        out += "/>\n";
    }
    return out + "</" + std::string(Row::kKey) + ">\n";
}

template <class Row>
std::string CellText(std::int32_t id, std::size_t column) {
    const Row* row = Row::Get(id);
    const auto columns = Row::Columns();
    return row && column < columns.size() ? columns[column].format(*row) : std::string();
}

template <class Row>
bool SetCell(std::int32_t id, std::size_t column, std::string_view text) {
    Row* row = Row::Data.FindMutable(id);
    const auto columns = Row::Columns();
    // FindMutable looks rows up by the id in column 0, so that column is refused along with
    // missing rows and indexes past the end.
    if (!row || column == 0 || column >= columns.size()) return false;
    columns[column].Parse(*row, text);
    return true;
}

template <class Row>
TableInfo Entry(std::string_view rowClass) {
    // These values fill TableInfo by position, so their order must follow its members. The two
    // lambdas capture nothing, which lets them convert to plain function pointers.
    return {Row::kKey,
            rowClass,
            &Row::Create,
            &ColumnsOf<Row>,
            &Encode<Row>,
            &RenderXml<Row>,
            &CellText<Row>,
            &SetCell<Row>,
            [] { return Row::Data.IsLoaded(); },
            [] { return Row::Data.Count(); }};
}

// #Row makes a string literal, which lives as long as the program and so can be held as a
// string_view.
#define TORV_TABLE(Row) Entry<Row>(#Row)

const std::vector<TableInfo>& AllTables() {
    // Built on the first call and const afterwards, so the pointers from Find and the spans from
    // Tables stay valid. A row class left out here is unknown to all three Configs methods.
    static const std::vector<TableInfo> tables = {
        TORV_TABLE(ConfELementProduct),
        TORV_TABLE(ConfElement),
        TORV_TABLE(ConfElementJar),
        TORV_TABLE(ConfElementBox),
        TORV_TABLE(ConfElementUp),
        TORV_TABLE(ConfELementChain),
        TORV_TABLE(ConfGuide),
        TORV_TABLE(ConfTalk),
        TORV_TABLE(ConfNpc),
        TORV_TABLE(ConfNpcBook),
        TORV_TABLE(ConfEventElementQuestUp),
        TORV_TABLE(ConfEventElementQuestGroup),
        TORV_TABLE(ConfShop),
        TORV_TABLE(ConfShopTrade),
        TORV_TABLE(ConfShopCharge),
        TORV_TABLE(ConfEventParameter),
        TORV_TABLE(ConfEvent),
        TORV_TABLE(ConfShopEvent),
        TORV_TABLE(ConfEventPuzzlePic),
        TORV_TABLE(ConfEventPuzzleGroup),
        TORV_TABLE(ConfEventPuzzleFragement),
        TORV_TABLE(ConfDailyTrade),
        TORV_TABLE(ConfEventList),
        TORV_TABLE(ConfContinuousCharge),
        TORV_TABLE(ConfParachuteCharge),
        TORV_TABLE(ConfDailyBonusWeekReward),
        TORV_TABLE(ConfAdditionCheckinConfigure),
        TORV_TABLE(ConfDailyBonusMonthReward),
        TORV_TABLE(ConfBattlePass),
        TORV_TABLE(ConfBattlePassTier),
        TORV_TABLE(ConfAdID),
        TORV_TABLE(ConfShopAd),
        TORV_TABLE(ConfFloatingAd),
        TORV_TABLE(ConfQuest),
        TORV_TABLE(ConfBoardGameGroup),
        TORV_TABLE(ConfBoardGameGrid),
        TORV_TABLE(ConfBoardGameMap),
        TORV_TABLE(ConfLevelMap),
        TORV_TABLE(ConfLevel),
        TORV_TABLE(ConfRuleStarterBox),
        TORV_TABLE(ConfRuleCombo),
        TORV_TABLE(ConfRuleLoadingTips),
        TORV_TABLE(ConfRuleParameter),
        TORV_TABLE(ConfRuleDailyBox),
        TORV_TABLE(ConfRuleLevelBox),
        TORV_TABLE(ConfRuleFeature),
        TORV_TABLE(ConfRuleLandPoints),
        TORV_TABLE(ConfFog),
    };
    return tables;
}

}  // namespace

void Configs::Init() {
    for (const auto& t : AllTables()) ConfigLoader::Add(t.key, t.create);
}

std::span<const TableInfo> Configs::Tables() {
    return AllTables();
}

const TableInfo* Configs::Find(std::string_view key) {
    for (const auto& t : AllTables())
        if (t.key == key) return &t;
    return nullptr;
}

}  // namespace torv::design_data
