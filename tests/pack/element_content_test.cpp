// The board's elements as authored: how many there are, that every chain level is drawn as itself,
// and that a player can come by every one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "design_data/constants/configure.h"
#include "engine/anim/source_file.h"

namespace torv {
namespace {

using Row = std::map<std::string, std::string>;

/// A table's rows by id, each cell as written or as its groups give it.
std::map<int, Row> ReadTable(const std::string& key) {
    const std::string file = "content/tables/" + key + ".xml";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(test::ReadSourceFile(file).c_str())) << file;
    std::map<int, Row> rows;
    for (const auto& found : doc.select_nodes("//row")) {
        Row row;
        std::vector<pugi::xml_node> groups;
        for (pugi::xml_node p = found.node().parent(); p && std::string(p.name()) == "group"; p = p.parent())
            groups.insert(groups.begin(), p);
        for (const auto& g : groups)
            for (const auto& a : g.attributes()) row[a.name()] = a.value();
        for (const auto& a : found.node().attributes()) row[a.name()] = a.value();
        if (row.contains("ID")) rows[std::stoi(row["ID"])] = row;
    }
    return rows;
}

std::string Cell(const Row& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}
int Int(const Row& row, const std::string& column) {
    const std::string cell = Cell(row, column);
    return cell.empty() ? 0 : std::stoi(cell);
}

/// Every whole number written in a cell: ids, "id;count" pairs and lists of them.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    static const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        // Box ids run to ten digits; longer numbers (times, prices in cents) are no ids.
        const std::string s = it->str();
        if (s.size() <= 10 && std::stoll(s) <= std::numeric_limits<std::int32_t>::max())
            out.push_back(static_cast<int>(std::stoll(s)));
    }
    return out;
}

std::filesystem::path SourceRoot() {
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    for (const auto& root : {here / "../..", build / here / "../.."})
        if (std::filesystem::exists(root / "content/tables/element.xml")) return root;
    return here / "../..";
}

/// The texts of a language, key to value, over all its files.
std::map<std::string, std::string> ReadTexts(const std::string& language) {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(SourceRoot() / "content/texts" / language)) {
        std::istringstream in(
            test::ReadSourceFile("content/texts/" + language + "/" + entry.path().filename().string()));
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            texts[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return texts;
}

/// A drawing with its colours taken out: two pictures that differ only in colour read the same.
std::string Shape(std::string svg) {
    for (const char* pattern :
         {R"(class="[^"]*")", R"(#[0-9a-fA-F]{3,8}\b)", R"(<title>[^<]*</title>)", R"(url\([^)]*\))"})
        svg = std::regex_replace(svg, std::regex(pattern), "");
    return svg;
}

// The first chain's three rows are a fixture of the board's unit tests, not a part of the game.
constexpr int kFirstGameId = 1000;

class ElementContent : public ::testing::Test {
protected:
    void SetUp() override {
        elements = ReadTable("element");
        chains = ReadTable("elementchain");
        std::erase_if(elements, [](const auto& e) { return e.first < kFirstGameId; });
        std::erase_if(chains, [&](const auto& c) {
            for (int id : Numbers(Cell(c.second, "Item")))
                if (elements.contains(id)) return false;
            return true;
        });
    }
    /// The elements of a chain in its order; creatures are left out.
    std::vector<int> Levels(const Row& chain) const {
        std::vector<int> out;
        for (int id : Numbers(Cell(chain, "Item")))
            if (elements.contains(id)) out.push_back(id);
        return out;
    }
    std::map<int, Row> elements, chains;
};

TEST_F(ElementContent, TheBoardHasEnoughElementsChainsKindsAndBigFootprints) {
    int board = 0, big = 0;
    std::set<std::string> kinds;
    for (const auto& [id, row] : elements) {
        kinds.insert(Cell(row, "Type").empty() ? "Normal" : Cell(row, "Type"));
        if (Cell(row, "Type") != "Floating") ++board;
        if (Int(row, "Width") >= 2 && Int(row, "Height") >= 2) ++big;
    }
    EXPECT_GE(board, 180) << "elements that stand on the board";
    EXPECT_GE(chains.size(), 25u) << "chains holding board elements";
    EXPECT_EQ(kinds.size(), 28u) << "every element type is used by some row";
    for (const char* kind : {"NpcAutoProducer", "NpcClickProducer", "NpcProducer"})
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    EXPECT_GE(big, 4) << "elements of 2 x 2 tiles or more";
}

TEST_F(ElementContent, EveryChainLevelHasItsOwnDrawingNameAndDescription) {
    const auto en = ReadTexts("en");
    const auto fr = ReadTexts("fr");
    std::map<std::string, int> pictureOwner;
    std::map<std::string, std::string> shapeOwner;
    for (const auto& [chainId, chain] : chains) {
        std::set<std::string> names, lines;
        for (int id : Levels(chain)) {
            const Row& row = elements.at(id);
            const std::string asset = Cell(row, "AssetPack");
            SCOPED_TRACE("chain " + std::to_string(chainId) + ", element " + std::to_string(id) + " (" + asset + ")");
            const auto [owner, fresh] = pictureOwner.emplace(asset, id);
            EXPECT_TRUE(fresh) << "drawn with the picture of " << owner->second;
            const std::string svg = test::ReadSourceFile("content/art/element/" + asset + ".svg");
            const auto [twin, unlike] = shapeOwner.emplace(Shape(svg), asset);
            EXPECT_TRUE(unlike) << "a recolouring of " << twin->second;
            for (const auto* texts : {&en, &fr}) {
                const auto name = texts->find(Cell(row, "Name"));
                const auto line = texts->find(Cell(row, "Des"));
                ASSERT_TRUE(name != texts->end() && line != texts->end()) << "a text is missing";
                if (texts == &en) {
                    EXPECT_TRUE(names.insert(name->second).second) << "name repeated in its chain: " << name->second;
                    EXPECT_TRUE(lines.insert(line->second).second) << "line repeated in its chain: " << line->second;
                }
            }
        }
    }
}

TEST_F(ElementContent, EveryElementCanBeComeByInPlay) {
    // Where elements enter play: the maps, and every table that is not one of the elements' own
    // (shops, missions, chests, offers, events, the tutorial...). From there, whatever merges,
    // taps, collecting, timers, boxes, pools, jars and upgrades lead to.
    std::set<int> roots;
    const std::set<std::string> own = {"element",   "elementchain", "elementproduct", "elementbox", "elementjar",
                                       "elementup", "npc",          "npcbook"};
    for (const auto& entry : std::filesystem::directory_iterator(SourceRoot() / "content/tables")) {
        const std::string key = entry.path().stem().string();
        if (own.contains(key)) continue;
        for (const auto& [id, row] : ReadTable(key))
            for (const auto& [column, cell] : row)
                if (column != "ID")
                    for (int n : Numbers(cell)) roots.insert(n);
    }
    for (const auto& entry : std::filesystem::directory_iterator(SourceRoot() / "content/maps")) {
        std::istringstream in(test::ReadSourceFile("content/maps/" + entry.path().filename().string()));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string word, token;
            words >> word;
            if (word == "floating") {
                int id = 0;
                if (words >> id) roots.insert(id);
            } else if (word == "element") {
                std::string id, kind;
                words >> token >> id >> kind;
                roots.insert(std::stoi(id));
                if (kind == "box" && words >> token) roots.insert(std::stoi(token));
                if (kind == "orb")
                    for (words >> token; words >> token;)
                        for (int n : Numbers(token)) roots.insert(n);
            }
        }
    }

    // Coins and wood past the purse's room lie on the land as a pile of the code's own settings.
    for (const auto& [currency, pile] : design_data::Configure::World::ElementPileId)
        if (pile > 0) roots.insert(pile);

    const auto all = ReadTable("element");
    const auto pools = ReadTable("elementproduct");
    const auto boxes = ReadTable("elementbox");
    const auto jars = ReadTable("elementjar");
    const auto ups = ReadTable("elementup");
    const auto npcs = ReadTable("npc");
    const std::vector<std::string> leads = {
        "MergeProduct",     "MergeByProductProb", "MergeLevelProductProb", "MergeJar",       "ClickProduct",
        "ClickProductList", "ClickByProduct",     "ClickChangeID",         "CollectProduct", "CollectChangeID",
        "AutoProduct",      "AutoProductNextID",  "AutoChangeNextProbID",  "AttackProduct"};
    std::set<int> reached;
    std::vector<int> todo(roots.begin(), roots.end());
    auto follow = [&](const Row& row, const std::vector<std::string>& columns) {
        for (const auto& c : columns)
            for (int n : Numbers(Cell(row, c))) todo.push_back(n);
    };
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        if (!reached.insert(id).second) continue;
        if (const auto e = all.find(id); e != all.end()) {
            follow(e->second, leads);
            if (Cell(e->second, "Type") == "Egg") follow(e->second, {"Param"});
        }
        if (const auto p = pools.find(id); p != pools.end())
            follow(p->second, {"DefaultProduct", "Product1", "Product2", "Product3", "Product4", "Product5"});
        if (const auto b = boxes.find(id); b != boxes.end())
            follow(b->second, {"ElementID", "Product", "ProductList", "ByProduct1", "ByProduct2", "TurnTo"});
        if (const auto j = jars.find(id); j != jars.end()) follow(j->second, {"ElementID", "ContainElementID"});
        if (const auto u = ups.find(id); u != ups.end()) follow(u->second, {"Goal", "Reward"});
        if (const auto n = npcs.find(id); n != npcs.end()) follow(n->second, {"MergeProduct"});
    }

    // Bubbles are sent by the bubble rules of the code's own settings. The house and wood-store
    // plots, the spare festival token and the treasure chest have no place yet where a player
    // meets them; the camp's map is still to give them one.
    const std::set<int> awaitingTheCampMap = {1900002, 1900003, 1950004, 1950901};
    for (const auto& [id, row] : elements) {
        if (Cell(row, "Type") == "Floating" || awaitingTheCampMap.contains(id)) continue;
        EXPECT_TRUE(reached.contains(id)) << id << " (" << Cell(row, "AssetPack") << ") is never given to a player";
    }
}

}  // namespace
}  // namespace torv
