/*
 * Compiles a scratch copy of the game's XML tables and checks both outcomes: the bytes load into
 * the right rows, or the errors name the file, line and reason. SetUp copies the tables and
 * restarts the config loader; a test then changes the copy through Edit or by removing a file,
 * calls Compile, and reads the errors or hands the bytes to ConfigManager::LoadConfig. Loaded rows
 * live in static tables such as ConfNpc::Data, which outlast a test, so a test that reads rows has
 * to load its own first.
 */
#include "pack/table_stage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_manager.h"
#include "design_data/tables/configs.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/source_file.h"
#include "engine/core/log.h"
#include "pack/thread_pool.h"

namespace torv::pack {
namespace {

namespace fs = std::filesystem;
using namespace design_data;

/// A copy of the game's tables in a scratch folder, to compile as they are or with one edit.
class TableStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        _root = fs::temp_directory_path() / fmt::format("torv-tables-{}", ::getpid());
        fs::remove_all(_root);
        // An ofstream does not create folders, so "tables" has to exist before the first Write.
        fs::create_directories(_root / "tables");
        for (const auto& t : Configs::Tables()) {
            const std::string name = std::string(t.key) + ".xml";
            Write(name, test::ReadSourceFile("content/tables/" + name));
        }
        // SetUp runs more than once in a process, so the loader is taken down before it is brought
        // up again.
        ConfigLoader::UnInit();
        ConfigLoader::Init();
    }
    void TearDown() override { fs::remove_all(_root); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following Read or Compile. Opening it drops the old content.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / "tables" / name) << text; }
    std::string Read(const std::string& name) { return ReadText(_root / "tables" / name); }
    // Replaces the first match and leaves later ones alone, so the text to find must be specific
    // enough to hit the wanted row first.
    void Edit(const std::string& name, std::string_view from, std::string_view to) {
        std::string text = Read(name);
        const auto at = text.find(from);
        // Without a match, replace would throw on npos. The fatal assert leaves Edit but not the
        // calling test, which goes on with the table unchanged.
        ASSERT_NE(at, std::string::npos) << from << " in " << name;
        text.replace(at, from.size(), to);
        Write(name, text);
    }

    // Replaces the caller's error list instead of adding to it. The bytes are returned even when
    // there are errors, which the missing-table test relies on.
    std::vector<std::uint8_t> Compile(std::vector<ContentError>& errors) {
        ThreadPool pool(1);
        PackContext context(_root, _root / "cache", pool);
        auto bytes = CompileTables(context, _root / "tables");
        // The errors gather in the context during the compile, so they are taken after it and
        // before the context goes out of scope.
        errors = context.TakeErrors();
        return bytes;
    }

    // Holds the table copies and the compile cache, so removing this one folder clears both.
    fs::path _root;
};

TEST_F(TableStageTest, TheGameTablesCompileAndLoadWithoutAWarning) {
    std::vector<ContentError> errors;
    const auto file = Compile(errors);
    for (const auto& e : errors) ADD_FAILURE() << Describe(e);

    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings.emplace_back(line);
    });
    // An EXPECT and not an ASSERT, so a failed load still reaches RemoveListener; the listener
    // refers to the local warnings list and must not outlive it.
    EXPECT_TRUE(ConfigManager().LoadConfig(file));
    Log::RemoveListener(listener);
    // The message is evaluated only when the expectation fails, and then the list has a front
    // element.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const auto& t : Configs::Tables()) EXPECT_GE(t.count(), 1u) << t.key;

    // What start-up needs.
    EXPECT_EQ(ConfRuleFeature::Data.Count(), 23u);
    ASSERT_NE(ConfRuleParameter::Get(1), nullptr);
    EXPECT_EQ(ConfRuleParameter::Get(1)->InitialCoin.size(), 2u);
    ASSERT_NE(ConfEventParameter::Get(1), nullptr);

    // A group's attributes are defaults that a row may override; omitted cells are empty.
    const ConfNpc* drake = ConfNpc::Get(2002);
    // The row is dereferenced from here on, so a missing one has to end the test.
    ASSERT_NE(drake, nullptr);
    EXPECT_EQ(drake->Type, NpcType::Earth);
    EXPECT_FLOAT_EQ(drake->MoveSpeed, 1.3f);
    EXPECT_EQ(drake->AttackRank, (std::vector<float>{0.6f, 1.4f}));
    EXPECT_FALSE(drake->MergeProduct.has_value());
    EXPECT_EQ(ConfElement::Get(102)->CoinSale, 2);
    EXPECT_EQ(ConfElement::Get(101)->CoinSale, 1);
    ASSERT_EQ(ConfElement::Get(101)->MergeProduct.size(), 1u);
    EXPECT_EQ(ConfElement::Get(101)->MergeProduct[0], (ConfigIdCount{102, 1}));
    EXPECT_EQ(ConfElement::Data.Ids().front(), 101);  // file order
    const auto& list = ConfElementBox::Get(150000)->ProductList;
    // The cell's text is "101;2|102;1": a bar parts the entries and a semicolon parts id from
    // count, so index 1 is id 102 with count 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], (ConfigIdCount{102, 1}));
}

TEST_F(TableStageTest, TheXmlReaderReadsWhatTheBinaryReaderRead) {
    std::vector<ContentError> errors;
    const auto file = Compile(errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_TRUE(ConfigManager().LoadConfig(file));
    for (const auto& t : Configs::Tables()) {
        // The text has to be taken before CreateConfig rebuilds the table from it; rendering the
        // rebuilt rows must then give the same text again.
        const std::string fromBinary = t.renderXml();
        ConfigLoader::CreateConfig(fromBinary, t.key, t.create);
        EXPECT_EQ(t.renderXml(), fromBinary) << t.key;
    }
}

TEST_F(TableStageTest, TheTableWindowEditsCellsInTheirTextForm) {
    std::vector<ContentError> errors;
    ASSERT_TRUE(ConfigManager().LoadConfig(Compile(errors)));
    const TableInfo* box = Configs::Find("elementbox");
    ASSERT_NE(box, nullptr);
    const auto columns = box->columns();
    // The column is looked up by name, so the test holds when columns are reordered.
    std::size_t list = 0;
    while (columns[list].name != "ProductList") ++list;

    EXPECT_EQ(box->cellText(150000, list), "101;2|102;1");
    // The trailing bar opens a second entry with nothing in it, so "103;1|" gives two cells: 103
    // with count 1, and one without a value.
    EXPECT_TRUE(box->setCell(150000, list, "103;1|"));
    const auto& cells = ConfElementBox::Get(150000)->ProductList;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (ConfigIdCount{103, 1}));
    EXPECT_FALSE(cells[1].has_value());
    EXPECT_FALSE(box->setCell(150000, 0, "5"));  // ids stay
    EXPECT_FALSE(box->setCell(42, list, "1;1"));
}

TEST_F(TableStageTest, BadTablesAreRefusedWithFileAndLine) {
    // One edit and the error it must cause. The line counts from 1 in the edited file, and the
    // reason needs to be just a part of the reported text.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"rulecombo.xml", "ElementID=", "ElementId=", 2, "'ElementId' is no column of 'rulecombo'"},
        {"npc.xml", "MergeType=", "Merge=", 4, "'Merge' is no column"},
        {"ruleloadingtips.xml", "ID=\"2\"", "ID=\"1\"", 3, "the id 1 is already used at line 2"},
        {"rulestarterbox.xml", "BoxID=\"150000\"", "BoxID=\"999\"", 2,
         "BoxID names 999, which is no row of elementbox"},
        {"elementbox.xml", "ProductList=\"101;2", "ProductList=\"77;2", 2, "ProductList names 77"},
        {"elementproduct.xml", "Product2=\"103\"", "Product2=\"3001\"", 2, "3001 -> 3001 go round in a circle"},
        {"rulelevelbox.xml", "UnlockTime=\"3600\"", "UnlockTime=\"0\"", 2, "UnlockTime is 0; it divides"},
        {"shoptrade.xml", "Order1", "Order9", 2, "Order is 'Order9'; write one of Order1"},
        {"npc.xml", "Type=\"Earth\" ", "", 5, "Type is ''; write one of Light"},
        {"fog.xml", "UnlockPower=\"5\"", "UnlockPower=\"five\"", 2, "write a whole number"},
        {"element.xml", "Type=\"Jar\"", "Type=\"Box\"", 8, "the element 160 is a Box but elementbox has no row 160000"},
        {"elementjar.xml", "ID=\"4001\"", "ID=\"2001\"", 2, "the id 2001 is also a row of npc"},
        {"elementjar.xml", "ID=\"4001\"", "ID=\"40\"", 2, "the id 40 is below 100"},
        {"talk.xml", "<talk>", "<Talk/><talk>", 1, "name it <talk>"},
    };
    for (const Case& c : cases) {
        // Brings back the unedited tables; otherwise the edits of earlier cases would pile up and
        // add their own errors.
        SetUp();
        Edit(c.file, c.from, c.to);
        std::vector<ContentError> errors;
        Compile(errors);
        bool found = false;
        // One edit may cause several errors, so a case passes when one of them matches in file,
        // line and reason together.
        for (const auto& e : errors)
            found = found || (fs::path(e.file).filename() == c.file && e.line == c.line &&
                              e.reason.find(c.reason) != std::string::npos);
        // On a mismatch the message lists what was reported, so a changed wording or line can be
        // read off directly.
        std::string all;
        for (const auto& e : errors) all += Describe(e) + "\n";
        EXPECT_TRUE(found) << c.file << ": " << c.reason << "\ngot:\n" << all;
    }
}

TEST_F(TableStageTest, AMissingTableIsRefusedAndTheGameRefusesAFileWithoutIt) {
    fs::remove(_root / "tables" / "fog.xml");
    std::vector<ContentError> errors;
    const auto file = Compile(errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().reason.find("the table 'fog' has no file"), std::string::npos);

    // The table is static and may still hold rows from an earlier test; left in place, they would
    // hide that this file brings none.
    ConfFog::Data = {};
    // Loading itself succeeds without the table. The gap shows in MissingTables, which has to be
    // asked after the load.
    EXPECT_TRUE(ConfigManager().LoadConfig(file));
    EXPECT_EQ(ConfigManager::MissingTables(), "fog");
}

}  // namespace
}  // namespace torv::pack
