// The configuration query window: which tables it offers, how a row is found, and how each kind
// of cell takes an edit.
#include <gtest/gtest.h>

#include "core/host/torv_manager.h"
#include "debug/hacker/hacker_cfg.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_loader.h"
#include "design_data/tables/element_tables.h"
#include "panel_fixture.h"
#include "world/records/records_archive.h"

namespace torv::debug::hacker::test {
namespace {

namespace dd = design_data;
using core::TorvManager;

dd::ConfElement Element(std::int32_t id) {
    dd::ConfElement row;
    row.ID = id;
    row.Name = "Element_Name_" + std::to_string(id);
    row.Type = dd::ElementType::Box;
    row.EventID = {1, 2};
    row.isMerge = true;
    row.MergeProduct = {dd::ConfigIdCount{1000001, 1}};
    row.MergeByProductProb = {dd::ConfigProbCount{7, 1, 50}};
    row.CollectChangeRate = 0.25f;
    return row;
}

class HackerCfgTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        dd::ConfigLoader::UnInit();
        dd::ConfigLoader::Init();
    }
    void TearDown() override {
        TorvManager::Detach<HackerCfg>();
        dd::ConfigLoader::UnInit();
        dd::ConfigLoader::Init();
        PanelTest::TearDown();
    }
    /// A fresh window that has queried the row.
    HackerCfg& Queried(const std::string& id, const std::string& key) {
        TorvManager::Detach<HackerCfg>();
        auto& window = TorvManager::Attach<HackerCfg>();
        window.Query(id, key);
        return window;
    }
    static std::string Value(const HackerCfg& window, std::string_view field) {
        const auto& info = window.GetItemCfgInfo();
        for (std::size_t i = 0; i < info.keys.size(); ++i)
            if (info.keys[i] == field) return info.values[i];
        return "<none>";
    }

    records_test::ScopedRows<dd::ConfElement> elements{{Element(1000000), Element(1000001)}};
};

TEST_F(HackerCfgTest, TheTableListPutsElementFirstAndKeepsTheRestInOrder) {
    const auto tables = TabCfgInfo::GetAllTables();
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables.front(), "element");
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "element"), 1);
    EXPECT_TRUE(std::is_sorted(tables.begin() + 1, tables.end()));
    EXPECT_EQ(tables.size(), dd::ConfigLoader::LoadItems().size());

    dd::ConfigLoader::UnInit();
    for (const char* key : {"fog", "element", "npc"}) dd::ConfigLoader::Add(key, nullptr);
    EXPECT_EQ(TabCfgInfo::GetAllTables(), (std::vector<std::string>{"element", "fog", "npc"}));
}

TEST_F(HackerCfgTest, AQueryShowsTheRowFieldByFieldWithTheIdReadOnly) {
    auto& window = TorvManager::Attach<HackerCfg>();
    auto& query = window.GetQueryEntity();
    query.GetComboBox().SetSelectText("element");
    query.SetId(" 1000000\r\n");
    query.Find();
    EXPECT_EQ(query.GetId(), "1000000");
    const auto& entities = window.Entities();
    ASSERT_EQ(entities.size(), dd::ConfElement::Columns().size());
    EXPECT_TRUE(dynamic_cast<HackerCfg::ReadOnlyEntity*>(entities[0].get()));
    for (std::size_t i = 1; i < entities.size(); ++i)
        EXPECT_TRUE(dynamic_cast<HackerCfg::InputHacker1Entity*>(entities[i].get())) << i;
    EXPECT_EQ(Value(window, "Type"), "Box");
    EXPECT_EQ(Value(window, "EventID"), "1,2");
    EXPECT_EQ(Value(window, "isMerge"), "1");
    EXPECT_EQ(Value(window, "MergeProduct"), "1000001;1");
    EXPECT_EQ(Value(window, "MergeByProductProb"), "7;1;50");
    EXPECT_EQ(Value(window, "CollectChangeRate"), "0.25");
    EXPECT_EQ(query.GetComboBox().SelectDisplayText(), "element");
}

TEST_F(HackerCfgTest, UnknownTablesIdsAndRowsShowNoFields) {
    const struct {
        const char* id;
        const char* key;
    } cases[] = {{"", "element"}, {"12x", "element"}, {"5", "element"}, {"1000000", "talk"}, {"1000000", "nosuch"}};
    for (const auto& c : cases) {
        const auto& window = Queried(c.id, c.key);
        EXPECT_TRUE(window.Entities().empty()) << c.id << " " << c.key;
        EXPECT_FALSE(window.GetItemCfgInfo().HasItem());
    }
    EXPECT_EQ(ItemCfgInfo::GetClassName("talk"), "");
    EXPECT_EQ(ItemCfgInfo::GetClassName("elementchain"), "ConfELementChain");
}

TEST_F(HackerCfgTest, EditsTakeTextThatFitsTheFieldsTypeAndLeaveTheRestAlone) {
    const auto* row = dd::ConfElement::Get(1000000);
    const struct {
        const char* field;
        const char* text;
        std::function<bool(const dd::ConfElement&)> holds;
    } cases[] = {
        {"Name", "Renamed", [](const auto& r) { return r.Name == "Renamed"; }},
        {"Width", "3", [](const auto& r) { return r.Width == 3; }},
        {"Width", "4a", [](const auto& r) { return r.Width == 3; }},
        {"isMerge", "true", [](const auto& r) { return !r.isMerge; }},
        {"isMerge", "1", [](const auto& r) { return r.isMerge; }},
        {"EventID", "4,5,6", [](const auto& r) { return r.EventID == std::vector<std::int32_t>{4, 5, 6}; }},
        {"EventID", "4,,6", [](const auto& r) { return r.EventID.size() == 3; }},
        {"MergeByProductProb", "1;2;3|4;5;6", [](const auto& r) { return r.MergeByProductProb.size() == 2; }},
        {"MergeByProductProb", "1;2", [](const auto& r) { return r.MergeByProductProb.size() == 2; }},
        {"MergeProduct", "9;8", [](const auto& r) { return r.MergeProduct[0] == dd::ConfigIdCount{9, 8}; }},
        {"MergeProduct", "", [](const auto& r) { return r.MergeProduct.size() == 1; }},
        {"CollectChangeRate", "1.5", [](const auto& r) { return r.CollectChangeRate == 1.5f; }},
        {"Type", "Normal", [](const auto& r) { return r.Type == dd::ElementType::Box; }},
        {"NoSuchField", "1", [](const auto&) { return true; }},
    };
    auto& window = Queried("1000000", "element");
    for (const auto& c : cases) {
        for (const auto& entity : window.Entities())
            if (auto* input = dynamic_cast<HackerCfg::InputHacker1Entity*>(entity.get());
                input && input->GetTitle() == c.field) {
                input->SetValue(c.text);
                input->Set();
            }
        EXPECT_TRUE(c.holds(*row)) << c.field << " = " << c.text;
    }
    // The lookup the game makes sees the edit; the other row is untouched.
    EXPECT_EQ(dd::ConfElement::Get(1000000)->Name, "Renamed");
    EXPECT_EQ(dd::ConfElement::Get(1000001)->Name, "Element_Name_1000001");
    // The shown texts stay as typed until the next fetch.
    EXPECT_EQ(Value(window, "Width"), "0");
}

TEST_F(HackerCfgTest, TypedTextsKeepToTheirLimitInCharactersNotBytes) {
    auto& window = Queried("1000000", "element");
    window.GetQueryEntity().SetId("10000001234567");
    EXPECT_EQ(window.GetQueryEntity().GetId(), "100000012345");
    std::string name;
    for (int i = 0; i < 300; ++i) name += "名";
    const std::string kept = name.substr(0, 256 * std::string_view("名").size());
    for (const auto& entity : window.Entities())
        if (auto* input = dynamic_cast<HackerCfg::InputHacker1Entity*>(entity.get());
            input && input->GetTitle() == "Name") {
            input->SetValue(name);
            EXPECT_EQ(input->GetValue(), kept);
            input->Set();
        }
    EXPECT_EQ(dd::ConfElement::Get(1000000)->Name, kept);
}

}  // namespace
}  // namespace torv::debug::hacker::test
