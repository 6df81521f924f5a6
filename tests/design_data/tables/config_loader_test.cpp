/*
 * Checks how design tables get from bytes or XML into the static row holders. Binary files are
 * assembled block by block with TableFile, loaded through ConfigManager and then read back from
 * the row types, while the text-form tests call ConfigLoader directly. A bad row ends its own
 * block with a logged error and the rows before it stay, whereas a file cut inside a block's
 * header fails the whole load. Since the holders are shared by the process, the fixture sets the
 * loader up anew for each test, and LogLines captures the messages.
 */
#include "design_data/tables/config_loader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/byte_array.h"
#include "design_data/tables/config_column.h"
#include "design_data/tables/config_data.h"
#include "design_data/tables/config_manager.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"

namespace torv::design_data {
namespace {

/// Collects warnings and errors while it lives.
class LogLines {
public:
    // The listener holds `this`, so the object has to stay where it was made until its destructor
    // removes the listener.
    LogLines() {
        _id = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) lines.emplace_back(line);
        });
    }
    ~LogLines() { Log::RemoveListener(_id); }
    std::size_t Count(std::string_view part) const {
        std::size_t n = 0;
        // Adds one for each line that contains the part, however often it occurs within that line.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    int _id;
};

/// A table file made block by block.
class TableFile {
public:
    // A block is the key's length, the key, the row count, the size of the rows in bytes and then
    // the rows. For "rulecombo" the header takes 4 + 9 + 4 + 4 = 21 bytes. The count is passed
    // separately so that tests can make it disagree with the rows.
    TableFile& Block(std::string_view key, std::int32_t count, const ByteArray& rows) {
        _b.WriteInt(static_cast<std::int32_t>(key.size()));
        for (char c : key) _b.WriteByte(static_cast<std::uint8_t>(c));
        _b.WriteInt(count);
        _b.WriteInt(rows.Length());
        _b.WriteStream(rows);
        return *this;
    }
    std::vector<std::uint8_t> Bytes() const { return _b.Bytes(); }

private:
    ByteArray _b;
};

ByteArray Combos(std::initializer_list<ConfRuleCombo> rows) {
    ByteArray b;
    // Uses the row type's own writer, so the cells have the layout its reader expects.
    for (const auto& r : rows) ConfRuleCombo::Write(b, r);
    return b;
}

// Passing nullopt leaves the element cell absent, which is how the tests reach the short form of a
// row.
ConfRuleCombo Combo(std::int32_t id, std::optional<ConfigIdCount> element = ConfigIdCount{101, 1}) {
    ConfRuleCombo r;
    r.ID = id;
    r.ElementID = element;
    return r;
}

class ConfigLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test loaded before registering the tables again, as rows would
        // otherwise still be found.
        ConfigLoader::UnInit();
        ConfigLoader::Init();
    }
    bool Load(const TableFile& file) { return ConfigManager().LoadConfig(file.Bytes()); }
};

TEST(ByteArray, EndiannessShortReadsAndGapFilling) {
    const std::uint8_t two[] = {0x01, 0x02};
    // The same two bytes read high byte first give 1 * 256 + 2 = 258, and low byte first 2 * 256 +
    // 1 = 513.
    EXPECT_EQ(ByteArray(two).ReadShortB(), 258);
    EXPECT_EQ(ByteArray(two).ReadShort(), 513);

    const std::uint8_t four[] = {1, 2, 3, 4};
    ByteArray b(four);
    // Asking for more bytes than are left yields what there is and moves to the end, while a
    // number that does not fit throws.
    EXPECT_EQ(b.ReadBytes(10).size(), 4u);
    EXPECT_FALSE(b.ReadAvailable());
    EXPECT_THROW(b.ReadInt(), ByteArrayError);

    ByteArray w;
    // The position may go past the end. The gap is filled with zeros by the write that follows.
    w.SetPosition(3);
    w.WriteByte(9);
    EXPECT_EQ(w.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 9}));
    EXPECT_THROW(w.SetPosition(-1), ByteArrayError);
}

TEST(ByteArray, Leb128TextsRoundTripAndBadUtf8IsReplaced) {
    ByteArray b;
    const std::string longText(300, 'x');  // a length that needs two LEB128 bytes
    b.WriteString(longText);
    b.WriteString("Möwe");
    // Reading and writing share one position, so it goes back to the start before the texts are
    // read.
    b.SetPosition(0);
    EXPECT_EQ(b.ReadString(), longText);
    EXPECT_EQ(b.ReadString(), "Möwe");

    // Each byte that starts no well-formed sequence becomes one U+FFFD: a stray byte, overlong
    // forms of '/' and of U+0000, a surrogate half, a code point past U+10FFFF, a cut sequence.
    const struct {
        std::vector<std::uint8_t> text;
        std::string_view read;
    } cases[] = {
        {{'a', 0xFF, 'b'}, "a\uFFFDb"},
        {{0xC0, 0xAF}, "\uFFFD\uFFFD"},
        {{0xE0, 0x80, 0x80}, "\uFFFD\uFFFD\uFFFD"},
        {{0xED, 0xA0, 0x80}, "\uFFFD\uFFFD\uFFFD"},
        {{0xF4, 0x90, 0x80, 0x80}, "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {{0xE4, 0xB8}, "\uFFFD\uFFFD"},
        {{0xED, 0x9F, 0xBF, 0xF4, 0x8F, 0xBF, 0xBF}, "\uD7FF\U0010FFFF"},
    };
    for (const auto& c : cases) {
        ByteArray b;
        // ReadUTF takes its length from a plain four-byte integer, unlike ReadString above with
        // its LEB128 length.
        b.WriteInt(static_cast<std::int32_t>(c.text.size()));
        for (std::uint8_t byte : c.text) b.WriteByte(byte);
        b.SetPosition(0);
        EXPECT_EQ(b.ReadUTF(), c.read);
    }
    // A 32-bit length needs at most five LEB128 bytes, so a sixth one marks a broken length.
    const std::uint8_t tooLong[] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    EXPECT_THROW(ByteArray(tooLong).ReadString(), ByteArrayError);
}

TEST_F(ConfigLoaderTest, AnEmptyFileLoadsNothingQuietly) {
    LogLines log;
    EXPECT_TRUE(Load(TableFile()));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ConfigLoaderTest, RowCountIsOnlyACapacityAndEmptyOrUnknownBlocksAreSkipped) {
    LogLines log;
    TableFile file;
    file.Block("rulecombo", 3, Combos({Combo(1), Combo(2), Combo(3), Combo(4), Combo(5)}))
        .Block("rulestarterbox", 0, ByteArray())
        .Block("Element", 0, ByteArray());
    EXPECT_TRUE(Load(file));
    // Five rows arrive although the header says 3: reading goes on until the block's bytes are
    // used up.
    EXPECT_EQ(ConfRuleCombo::Data.Count(), 5u);
    // The unknown "Element" is reported twice, once for having no loader and once for being empty,
    // which makes three lines with the empty known table.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("Config rulestarterbox has no data!!!"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Config Element cannot load!!!"), std::string::npos);
    EXPECT_NE(log.lines[2].find("Config Element has no data!!!"), std::string::npos);
}

TEST_F(ConfigLoaderTest, ARowCountFarBeyondTheBlockReservesNoMoreThanTheBlockHolds) {
    TableFile file;
    // Reserving room for a count of over two billion would fail before a row was read, so the size
    // of the block has to limit it.
    file.Block("rulecombo", 0x7FFFFFF0, Combos({Combo(1), Combo(2)}));
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(ConfRuleCombo::Data.Count(), 2u);
}

TEST_F(ConfigLoaderTest, ADuplicateIdEndsItsBlockButNotTheFile) {
    LogLines log;
    TableFile file;
    // The second 7 stops the block: 7 and 8 are kept, and 9 is never reached.
    file.Block("rulecombo", 4, Combos({Combo(7), Combo(8), Combo(7), Combo(9)}))
        .Block("shop", 1, ByteArray());  // a later block is still read
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(ConfRuleCombo::Data.Ids(), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(log.Count("ConfigLoadError: Read buff of [rulecombo]"), 1u);
    EXPECT_EQ(log.Count("Config shop has no data!!!"), 1u);
}

TEST_F(ConfigLoaderTest, TheLaterOfTwoBlocksWinsAndAbsentCellsTakeOneByte) {
    TableFile file;
    file.Block("rulecombo", 1, Combos({Combo(1)})).Block("rulecombo", 2, Combos({Combo(2, std::nullopt), Combo(3)}));
    EXPECT_TRUE(Load(file));
    // A repeated block replaces the table instead of adding to it, so row 1 of the first block is
    // gone.
    EXPECT_EQ(ConfRuleCombo::Data.Ids(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_FALSE(ConfRuleCombo::Get(2)->ElementID.has_value());
    EXPECT_EQ(ConfRuleCombo::Get(3)->ElementID, (ConfigIdCount{101, 1}));
    EXPECT_EQ(ConfRuleCombo::Get(1), nullptr);
    // Four bytes of ID and a single byte that marks the element as absent.
    EXPECT_EQ(Combos({Combo(2, std::nullopt)}).Length(), 4 + 1);
}

TEST_F(ConfigLoaderTest, TruncatedFilesAndCellsAreErrorsNotSilentSuccess) {
    const auto whole = TableFile().Block("rulecombo", 2, Combos({Combo(1), Combo(2)})).Bytes();
    {
        // The file ends inside the block's header: the load fails and says why.
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 6);
        LogLines log;
        // Six bytes hold the key's length and only two of its nine letters.
        EXPECT_FALSE(ConfigManager().LoadConfig(cut));
        EXPECT_NE(ConfigManager::LastError().find("cut short"), std::string::npos);
    }
    {
        // The data ends inside the second row: the first stays, the error names the table.
        const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 3);
        LogLines log;
        // Damage inside a block's rows is reported in the log only: the load still returns true,
        // so callers cannot rely on the result alone.
        EXPECT_TRUE(ConfigManager().LoadConfig(cut));
        EXPECT_EQ(ConfRuleCombo::Data.Ids(), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(log.Count("ConfigLoadError: Read buff of [rulecombo]"), 1u);
    }
}

TEST_F(ConfigLoaderTest, WithoutTheBundleStartUpGetsAnErrorToShow) {
    const auto empty = std::filesystem::temp_directory_path() / "torv-no-bundles";
    std::filesystem::create_directories(empty);
    // The folder holds no bundles, so Create has nowhere to read the tables from.
    Bundles::Initialize(empty, empty);
    LogLines log;
    EXPECT_FALSE(ConfigManager::Create());
    EXPECT_EQ(log.Count("Load config failed!!!"), 1u);
    EXPECT_FALSE(ConfigManager::LastError().empty());
    Bundles::Shutdown();
    ConfigManager::Destroy();
}

TEST_F(ConfigLoaderTest, EnumCellsMatchNamesExactly) {
    struct Case {
        const char* text;
        ElementUpType expected;
        bool warns;
    };
    // Only "Quest" is an exact member name. The wrong case and the number both warn and read as
    // Gem, while an empty cell gives Gem without a warning.
    for (const Case& c : {Case{"Quest", ElementUpType::Quest, false}, Case{"gem", ElementUpType::Gem, true},
                          Case{"", ElementUpType::Gem, false}, Case{"1", ElementUpType::Gem, true}}) {
        LogLines log;
        std::vector<XmlRow> rows(1);
        // Each column needs an attribute, because a missing one is an error. Filling the others
        // with "0" also makes the row's ID 0, the key used below.
        for (const auto& col : ConfElementUp::Columns())
            rows[0].attributes.emplace_back(std::string(col.name), col.name == "Type" ? c.text : "0");
        ConfigLoader loader("elementup", rows);
        ConfElementUp::Create(loader);
        ASSERT_NE(ConfElementUp::Get(0), nullptr) << c.text;
        EXPECT_EQ(ConfElementUp::Get(0)->Type, c.expected) << c.text;
        EXPECT_EQ(log.Count("Config enum parse error [elementup:Type:"), c.warns ? 1u : 0u) << c.text;
    }
}

TEST(ConfigTextForms, CellTextsOfTheXmlReader) {
    constexpr std::string_view kShop = R"(<rulelandpoints>
  <r ID="1" HealingLandPoints="5" DeadValue="5,,7"/>
  <r ID="2" HealingLandPoints="x" DeadValue=""/>
  <r ID="3" HealingLandPoints="4294967299" DeadValue="-2147483648,2147483648"/>
</rulelandpoints>)";
    ConfigLoader::CreateConfig(kShop, "rulelandpoints", &ConfRuleLandPoints::Create);
    // The empty place between the commas counts as a number and reads 0, so later values keep
    // their positions.
    EXPECT_EQ(ConfRuleLandPoints::Get(1)->DeadValue, (std::vector<std::int32_t>{5, 0, 7}));
    EXPECT_EQ(ConfRuleLandPoints::Get(2)->HealingLandPoints, 0);
    EXPECT_TRUE(ConfRuleLandPoints::Get(2)->DeadValue.empty());
    // A number too large for its cell is no number: it reads 0 rather than wrapping round.
    EXPECT_EQ(ConfRuleLandPoints::Get(3)->HealingLandPoints, 0);
    // The lowest 32-bit value is kept, while 2147483648 is one above the highest and reads 0.
    EXPECT_EQ(ConfRuleLandPoints::Get(3)->DeadValue,
              (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0}));
    // 4294967297 is 2^32 + 1 and would come out as 1 if it wrapped.
    EXPECT_EQ(ConfigLoader::CreateIdCount("1;4294967297"), (ConfigIdCount{1, 0}));

    // An empty cell counts as true, so false has to be written out.
    EXPECT_TRUE(ParseConfigBool(""));
    EXPECT_FALSE(ParseConfigBool("FALSE"));
    EXPECT_FALSE(ParseConfigBool("0"));
    // Text without a separator gives a pair of zeros, whereas an empty cell gives no pair at all.
    EXPECT_EQ(ConfigLoader::CreateIdCount("7"), (ConfigIdCount{0, 0}));
    EXPECT_FALSE(ConfigLoader::CreateIdCount("").has_value());
    const auto pairs = ConfigLoader::CreateIdCountArray(" 3 ;4|");
    // The bar at the end opens a second, empty entry, which stays in the list as an absent pair.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (ConfigIdCount{3, 4}));
    EXPECT_FALSE(pairs[1].has_value());
    // The empty list after the separator still counts as one number and reads 0.
    EXPECT_EQ(ConfigLoader::CreateIdParams("7;"), (ConfigIdParams{7, {0}}));
    EXPECT_EQ(ConfigLoader::CreateIdParams("a;1,2"), (ConfigIdParams{0, {1, 2}}));
    EXPECT_FALSE(ConfigLoader::CreateIdParams("1;2;3").has_value());
}

TEST(ConfigTextForms, IdEnumCellsReadTheirIdAndMemberInBothReaders) {
    // An id-enum cell holds its text form in both readers: the XML attribute, or the binary block's
    // string.
    ByteArray bytes;
    Cell<std::string>::Write(bytes, "5;Quest|6;gem|");
    // The binary reader takes cells in the order they were written, so these bytes hold just the
    // one cell that is read from it below.
    ConfigLoader binary("elementup", bytes.Bytes(), 1);
    std::vector<XmlRow> rows(1);
    rows[0].attributes = {{"Pair", "4294967299;Quest"}, {"List", "5;Quest|6;gem|"}};
    ConfigLoader xml("elementup", rows);
    // Steps onto the first row, whose attributes the reader then answers from.
    xml.Next();
    const auto pair = xml.Reader().GetIdEnum<ElementUpType>("Pair");
    ASSERT_TRUE(pair.has_value());
    // 4294967299 is too large for the id, which reads 0, but the member beside it is still taken.
    EXPECT_EQ(*pair, (ConfigIdEnum<ElementUpType>{0, ElementUpType::Quest}));
    for (IConfigLoader* reader : {&binary.Reader(), &xml.Reader()}) {
        LogLines log;
        const auto list = reader->GetIdEnumArray<ElementUpType>("List");
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], (ConfigIdEnum<ElementUpType>{5, ElementUpType::Quest}));
        // A misspelt member costs only itself: the id 6 stays, the member takes its default value
        // and the log names the cell.
        EXPECT_EQ(list[1], (ConfigIdEnum<ElementUpType>{6, ElementUpType{}}));
        EXPECT_FALSE(list[2].has_value());
        EXPECT_EQ(log.Count("Config enum parse error [elementup:List:gem]"), 1u);
    }
}

TEST(ConfigData, AMissingIdIsLoggedWithTheRowTypeAndReleaseEmptiesTheHolder) {
    struct Row : IConfigItem {
        int value = 0;
    };
    ConfigData<Row> holder("Row");
    holder.Data[3].value = 9;
    ASSERT_NE(holder.GetItem(3), nullptr);
    EXPECT_EQ(holder.GetItem(3)->value, 9);
    LogLines log;
    EXPECT_EQ(holder.GetItem(4), nullptr);
    EXPECT_EQ(log.Count("[Row] Item is null, key: 4"), 1u);
    IConfigData& data = holder;
    data.Release();
    EXPECT_EQ(holder.GetItem(3), nullptr);
}

TEST(ConfigTextForms, XmlRootMustMatchTheKeyAndMissingAttributesAreErrors) {
    // This test runs without the fixture, so rows left by others are cleared by hand before
    // counting.
    ConfRuleStarterBox::Data.Reset(0);
    ConfigLoader::CreateConfig(R"(<Rulestarterbox><r ID="1" BoxID="2"/></Rulestarterbox>)", "rulestarterbox",
                               &ConfRuleStarterBox::Create);
    // The root differs from the key only in its first letter's case, and that is enough for no row
    // to be read.
    EXPECT_EQ(ConfRuleStarterBox::Data.Count(), 0u);

    LogLines log;
    ConfigLoader::CreateConfig(R"(<rulestarterbox><r ID="1" BoxID="2"/><r ID="2"/></rulestarterbox>)", "rulestarterbox",
                               &ConfRuleStarterBox::Create);
    // The second row lacks BoxID, which ends the reading with a logged error and keeps the first
    // row.
    EXPECT_EQ(ConfRuleStarterBox::Data.Count(), 1u);
    EXPECT_EQ(log.Count("ConfigLoadError: Parse xml of [rulestarterbox]"), 1u);
    // XML that cannot be parsed at all throws to the caller, unlike a faulty row, which is only
    // logged.
    EXPECT_THROW(ConfigLoader::CreateConfig("<rulestarterbox", "rulestarterbox", &ConfRuleStarterBox::Create),
                 ConfigReadError);
}

}  // namespace
}  // namespace torv::design_data
