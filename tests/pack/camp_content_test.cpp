#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/source_file.h"

namespace torv {
namespace {

struct ElementRow {
    int level = 0;
    std::string type, model, mergeProduct;
};

std::map<int, ElementRow> ReadElements(const pugi::xml_document& doc) {
    std::map<int, ElementRow> rows;
    for (const auto& row : doc.select_nodes("//row")) {
        const pugi::xml_node r = row.node();
        // A row takes what its group leaves out.
        auto cell = [&](const char* name) {
            if (auto a = r.attribute(name)) return std::string(a.value());
            return std::string(r.parent().attribute(name).value());
        };
        rows[r.attribute("ID").as_int()] = {std::atoi(cell("LevelID").c_str()), cell("Type"), cell("AssetPack"),
                                            cell("MergeProduct")};
    }
    return rows;
}

TEST(CampContent, EveryElementHasItsTemplateAndEveryChainMergesUpItsLevels) {
    pugi::xml_document elements, chains;
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    ASSERT_TRUE(chains.load_string(test::ReadSourceFile("content/tables/elementchain.xml").c_str()));
    const auto rows = ReadElements(elements);

    for (const auto& [id, row] : rows) {
        if (row.model.empty()) continue;
        // Bubbles are known by their id in their own folder; every other element by its model.
        const std::string folder = row.model.starts_with("Floating_") ? "floating/floating" : "element";
        SCOPED_TRACE(id);
        EXPECT_FALSE(test::ReadSourceFile("content/map/templates/" + folder + "/" + row.model + ".xml").empty());
    }

    // A chain's items rise one level at a time, and merging one gives the next (an NPC may crown it).
    for (const auto& chain : chains.select_nodes("//row")) {
        const std::string chainId = chain.node().attribute("ID").value();
        std::vector<int> items;
        std::stringstream list(chain.node().attribute("Item").value());
        for (std::string item; std::getline(list, item, ',');) items.push_back(std::stoi(item));
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE("chain " + chainId + " item " + std::to_string(items[i]));
            const auto it = rows.find(items[i]);
            if (it == rows.end()) continue;  // an NPC chain
            EXPECT_EQ(it->second.level, static_cast<int>(i) + 1);
            if (i + 1 < items.size() && rows.count(items[i + 1]))
                EXPECT_EQ(it->second.mergeProduct, std::to_string(items[i + 1]) + ";1");
        }
    }
}

// A mission whose kind counts only matching elements or creatures can never be done without a
// target; a tutorial step waiting on one would hold the game for good.
TEST(CampContent, EveryMissionThatMatchesElementsNamesItsTarget) {
    static const char* const kMatching[] = {"MergeElement",   "MergeElement5", "MergeNpc",  "MergeNpc5",
                                            "MergeDeadLand",  "GainElement",   "GainNpc",   "CollectElementForce",
                                            "CollectElement", "StatusElement", "StatusNpc", "ClickProduce",
                                            "ClickBox",       "ClickLifeOrb",  "ClickCoin", "ClickWood",
                                            "ClickGem",       "AttackElement", "AttackNpc", "AutoChange"};
    pugi::xml_document quests;
    ASSERT_TRUE(quests.load_string(test::ReadSourceFile("content/tables/quest.xml").c_str()));
    for (const auto& row : quests.select_nodes("//row")) {
        const pugi::xml_node r = row.node();
        const std::string type = r.attribute("Type").value();
        if (std::find(std::begin(kMatching), std::end(kMatching), type) == std::end(kMatching)) continue;
        SCOPED_TRACE(std::string("mission ") + r.attribute("ID").value() + " " + type);
        EXPECT_TRUE(*r.attribute("CertainID").value() || *r.attribute("ChainID").value());
    }
}

// A watched advert balloon hands its prizes over inside a package element; a row naming anything
// else would drop them.
TEST(CampContent, EveryAdvertBalloonPaysInAPackageElement) {
    pugi::xml_document elements, balloons;
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    ASSERT_TRUE(balloons.load_string(test::ReadSourceFile("content/tables/floatingad.xml").c_str()));
    const auto rows = ReadElements(elements);
    for (const auto& row : balloons.select_nodes("//row")) {
        const int package = row.node().attribute("FloatingId").as_int();
        SCOPED_TRACE(std::string("balloon ") + row.node().attribute("ID").value());
        const auto it = rows.find(package);
        ASSERT_NE(it, rows.end()) << package << " is no element";
        EXPECT_EQ(it->second.type, "ElementPackage");
    }
}

}  // namespace
}  // namespace torv
