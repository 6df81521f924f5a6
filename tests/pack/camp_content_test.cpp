#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

/// The camp map as its author wrote it: the element legend and, per tile, its fog chunk and token.
struct CampMap {
    std::map<std::string, int> legend;  // element token -> element id
    std::vector<std::vector<std::string>> fog, elements;
};

CampMap ReadCampMap() {
    CampMap map;
    std::stringstream text(test::ReadSourceFile("content/maps/Map_0000.map"));
    std::vector<std::vector<std::string>>* grid = nullptr;
    for (std::string line; std::getline(text, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            grid = line == "[fog]" ? &map.fog : line == "[elements]" ? &map.elements : nullptr;
            continue;
        }
        std::stringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;
        if (grid) {
            grid->push_back(tokens);
        } else if (tokens[0] == "element" && tokens.size() >= 3) {
            map.legend[tokens[1]] = std::stoi(tokens[2]);
        }
    }
    return map;
}

/// The element ids that stand in each fog chunk of the camp (0: open from the start).
std::map<int, std::vector<int>> ElementsByChunk(const CampMap& map) {
    std::map<int, std::vector<int>> chunks;
    for (std::size_t y = 0; y < map.elements.size(); ++y)
        for (std::size_t x = 0; x < map.elements[y].size(); ++x) {
            const std::string& token = map.elements[y][x];
            if (token == ".") continue;
            const std::string& fog = map.fog.at(y).at(x);
            chunks[fog == "." ? 0 : std::stoi(fog)].push_back(map.legend.at(token));
        }
    return chunks;
}

struct FogRow {
    int id = 0, power = 0;
    bool paid = false;
};

std::vector<FogRow> ReadFog() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(test::ReadSourceFile("content/tables/fog.xml").c_str()));
    std::vector<FogRow> rows;
    for (const auto& row : doc.select_nodes("//row"))
        rows.push_back({row.node().attribute("ID").as_int(), row.node().attribute("UnlockPower").as_int(),
                        row.node().attribute("Charge").as_bool()});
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

// Opening a chunk of the camp must uncover something beyond loose coins, wood, gems and stars: a
// plant, a chest, an egg, a well or a building. A chunk that holds nothing of the kind is a mist
// the player paid power for in vain.
TEST(CampContent, EveryChunkOfTheCampHoldsSomethingToDiscover) {
    pugi::xml_document elements;
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    const auto rows = ReadElements(elements);
    const auto chunks = ElementsByChunk(ReadCampMap());
    for (const FogRow& fog : ReadFog()) {
        if (fog.id == 0 || (fog.id > 71 && !fog.paid)) continue;  // the levels' mists
        SCOPED_TRACE("chunk " + std::to_string(fog.id));
        const auto it = chunks.find(fog.id);
        ASSERT_NE(it, chunks.end());
        EXPECT_TRUE(std::any_of(it->second.begin(), it->second.end(), [&](int id) {
            const std::string& type = rows.at(id).type;
            return type != "Gem" && type != "Coin" && type != "Wood" && type != "Point";
        }));
    }
}

// The free chunks ask for more power the farther they lie, by a step that grows gently. A power
// stone in a chunk gives its power once that chunk opens, so the chunks after it ask for that much
// more: the step is measured in the power the player's own creatures must add.
TEST(CampContent, TheFreeChunksAskForPowerThatRisesSmoothly) {
    pugi::xml_document elements;
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    std::map<int, int> stonePower;
    for (const auto& row : elements.select_nodes("//row[@Type='Power']"))
        stonePower[row.node().attribute("ID").as_int()] = row.node().attribute("Param").as_int();
    const auto chunks = ElementsByChunk(ReadCampMap());

    std::vector<FogRow> free;
    for (const FogRow& fog : ReadFog())
        if (fog.id >= 1 && fog.id <= 71 && !fog.paid) free.push_back(fog);
    ASSERT_EQ(free.size(), 71u);
    int previousStep = 0;
    for (std::size_t i = 1; i < free.size(); ++i) {
        SCOPED_TRACE("chunk " + std::to_string(free[i].id));
        EXPECT_EQ(free[i].id, free[i - 1].id + 1);
        int given = 0;
        if (const auto it = chunks.find(free[i - 1].id); it != chunks.end())
            for (int id : it->second)
                if (stonePower.count(id)) given += stonePower[id];
        const int step = free[i].power - free[i - 1].power - given;
        EXPECT_GT(step, 0);
        // The first chunks are the tutorial's; from the sixth on no step falls or leaps.
        if (free[i].id >= 6) {
            EXPECT_GE(step * 10, previousStep * 9) << step << " after " << previousStep;
            EXPECT_LE(step * 4, previousStep * 5) << step << " after " << previousStep;
        }
        previousStep = step;
    }
}

// Each of the camp's three mission chains runs for at least thirty missions without a loop, every
// one a star with a reward that exists; a mission that asks for a creature names one that an egg or
// a lantern standing in the camp grows into, or no player could finish it.
TEST(CampContent, TheCampsThreeMissionChainsAreLongAndLeadToWhatTheCampHolds) {
    pugi::xml_document quests, elements, npcs;
    ASSERT_TRUE(quests.load_string(test::ReadSourceFile("content/tables/quest.xml").c_str()));
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    ASSERT_TRUE(npcs.load_string(test::ReadSourceFile("content/tables/npc.xml").c_str()));
    const auto rows = ReadElements(elements);
    std::map<int, pugi::xml_node> byId;
    for (const auto& row : quests.select_nodes("//row")) byId[row.node().attribute("ID").as_int()] = row.node();
    std::vector<int> hatched;  // what the camp's own elements merge into
    for (const auto& [chunk, ids] : ElementsByChunk(ReadCampMap()))
        for (int id : ids)
            if (const std::string& product = rows.at(id).mergeProduct; !product.empty())
                hatched.push_back(std::stoi(product));

    for (const int first : {100000, 200000, 300000}) {
        SCOPED_TRACE("chain " + std::to_string(first));
        std::vector<int> seen;
        int paidBefore = 0;  // what the mission before this one pays
        for (int id = first; byId.count(id); id = byId[id].attribute("NextID").as_int()) {
            SCOPED_TRACE("mission " + std::to_string(id));
            ASSERT_EQ(std::find(seen.begin(), seen.end(), id), seen.end()) << "the chain loops";
            seen.push_back(id);
            const pugi::xml_node row = byId[id];
            EXPECT_TRUE(row.attribute("isStar").as_bool());
            const int reward = row.attribute("RewardShow").as_int();
            EXPECT_TRUE(rows.count(reward)) << reward;
            // A pouch opens by itself soon after it is met, and the camp's own lie in chunks that open
            // days away from the mission that asks to open one: the mission before pays one.
            if (std::string(row.attribute("Type").value()) == "UseBlessingStuff")
                EXPECT_EQ(rows.count(paidBefore) ? rows.at(paidBefore).type : "", "BlessingStuff")
                    << "nothing hands over a pouch to open";
            paidBefore = std::atoi(row.attribute("RewardGainProb").value());
            if (std::string(row.attribute("Type").value()) == "GainNpc") {
                const int npc = row.attribute("CertainID").as_int();
                EXPECT_TRUE(static_cast<bool>(npcs.select_node(("//row[@ID='" + std::to_string(npc) + "']").c_str())));
                EXPECT_NE(std::find(hatched.begin(), hatched.end(), npc), hatched.end())
                    << "nothing in the camp hatches " << npc;
            }
        }
        EXPECT_GE(seen.size(), 30u);
    }
}

// The ten creature families each have a home in the camp: an egg or a nest stands in some chunk.
TEST(CampContent, EveryCreatureFamilyHasAnEggOrANestInTheCamp) {
    pugi::xml_document elements;
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    std::map<int, int> familyOf;  // element id -> family chain
    for (const auto& row : elements.select_nodes("//row")) {
        const int chain = row.node().attribute("Chain").as_int();
        if (chain >= 20001 && chain <= 20010) familyOf[row.node().attribute("ID").as_int()] = chain;
    }
    std::set<int> present;
    for (const auto& [chunk, ids] : ElementsByChunk(ReadCampMap()))
        for (int id : ids)
            if (familyOf.count(id)) present.insert(familyOf[id]);
    for (int family = 20001; family <= 20010; ++family) EXPECT_TRUE(present.count(family)) << family;
}

/// A language's texts, the files of the areas given read as key=value lines.
std::map<std::string, std::string> ReadTexts(const std::string& language,
                                             std::initializer_list<const char*> areas = {"world", "world_screens"}) {
    std::map<std::string, std::string> texts;
    for (const char* area : areas) {
        std::stringstream text(test::ReadSourceFile("content/texts/" + language + "/" + area + ".txt"));
        for (std::string line; std::getline(text, line);)
            if (const auto eq = line.find('='); eq != std::string::npos && line[0] != '#')
                texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return texts;
}

TEST(CampContent, APaidMistIsSoldUnderTheNameItsOfferShows) {
    // The offer's card and the store's sheet that takes the payment name one valley, not two.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(test::ReadSourceFile("content/tables/shopcharge.xml").c_str()));
    std::vector<std::string> names;
    for (const auto& row : doc.select_nodes("//group[@Classfication='Land']/row"))
        names.push_back(row.node().attribute("Name").value());
    ASSERT_EQ(names.size(), 3u);
    for (const char* language : {"en", "fr"}) {
        const auto texts = ReadTexts(language);
        const std::string title = texts.at("CommonFogPaid_Alert_Title");
        for (const std::string& name : names) EXPECT_EQ(texts.at(name), title) << language << " " << name;
    }
}

/// The words of a text in lower case (the capitals of French included), split at spaces, hyphens,
/// apostrophes and stops.
std::vector<std::string> Words(std::string text) {
    static constexpr std::pair<std::string_view, std::string_view> kFolds[] = {
        {"\u00c9", "\u00e9"}, {"\u00c8", "\u00e8"}, {"\u00c0", "\u00e0"}, {"\u0152", "\u0153"}, {"\u2019", "'"}};
    for (const auto& [upper, lower] : kFolds)
        for (auto at = text.find(upper); at != std::string::npos; at = text.find(upper, at))
            text.replace(at, upper.size(), lower);
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (std::string_view(" -'.,!?:;").find(c) == std::string_view::npos) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// A mission that counts merges or gains of one element says so by that element's name, as the
// player reads it on the board: in both languages, each word of the name (short ones aside) stands
// in the text, in the singular or the plural.
TEST(CampContent, EveryMissionOfOneElementNamesItAsTheBoardDoes) {
    pugi::xml_document quests, elements;
    ASSERT_TRUE(quests.load_string(test::ReadSourceFile("content/tables/quest.xml").c_str()));
    ASSERT_TRUE(elements.load_string(test::ReadSourceFile("content/tables/element.xml").c_str()));
    std::map<std::string, std::string> nameKey;  // element id -> its name's key
    for (const auto& row : elements.select_nodes("//row"))
        nameKey[row.node().attribute("ID").value()] = row.node().attribute("Name").value();
    for (const char* language : {"en", "fr"}) {
        const auto texts = ReadTexts(language, {"quest", "levelcontent", "guide", "element", "element_chains", "npc",
                                                "store", "activity", "mailsync"});
        for (const auto& row : quests.select_nodes("//row")) {
            const pugi::xml_node r = row.node();
            const std::string type = r.attribute("Type").value(), target = r.attribute("CertainID").value();
            if (type != "MergeElement" && type != "MergeElement5" && type != "GainElement") continue;
            if (target.empty() || target.find(',') != std::string::npos) continue;
            // The rows below the camp's chains are the table's own samples, which no player meets.
            if (r.attribute("ID").as_int() < 100000) continue;
            SCOPED_TRACE(std::string(language) + " mission " + r.attribute("ID").value());
            const auto name = texts.find(nameKey[target]);
            const auto des = texts.find(r.attribute("Des").value());
            ASSERT_NE(name, texts.end()) << "no name for " << target;
            ASSERT_NE(des, texts.end()) << "no text";
            const std::vector<std::string> said = Words(des->second);
            for (const std::string& word : Words(name->second)) {
                if (word.size() < 3) continue;
                const std::string stem = word.substr(0, word.size() - 1);  // Glowlily, Glowlilies
                EXPECT_TRUE(std::ranges::any_of(said, [&](const std::string& w) { return w.starts_with(stem); }))
                    << "'" << des->second << "' does not name " << name->second;
            }
        }
    }
}

}  // namespace
}  // namespace torv
