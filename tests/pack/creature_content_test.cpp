// The creatures' and buildings' content as the game will read it: models, skins, families, texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>

#include "catalog/preload_define.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/source_file.h"

namespace torv {
namespace {

/// A table's rows by id, each cell as written or as its group gives it.
using Row = std::map<std::string, std::string>;
// The parent's attributes go in first and the row's own second, so a row overrides what its group
// gives. Only the immediate parent is read. Each row needs a numeric ID because std::stoi throws
// on empty text, and a later row with the same ID replaces the earlier one. A file that fails to
// parse marks the test failed and yields no rows.
std::map<int, Row> ReadTable(const std::string& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(test::ReadSourceFile(file).c_str())) << file;
    std::map<int, Row> rows;
    for (const auto& found : doc.select_nodes("//row")) {
        Row row;
        for (const auto& a : found.node().parent().attributes()) row[a.name()] = a.value();
        for (const auto& a : found.node().attributes()) row[a.name()] = a.value();
        rows[std::stoi(row["ID"])] = row;
    }
    return rows;
}
// A missing column and an empty cell both read as 0, which is why the tests below can use "greater
// than 0" to demand a filled cell. std::stoi stops at the first character that is not part of the
// number, so "200011;1" reads as 200011; text that starts with no number throws.
int Int(const Row& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() || it->second.empty() ? 0 : std::stoi(it->second);
}
std::string Cell(const Row& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}
// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
bool SourceExists(const std::string& relative) {
    // As ReadSourceFile finds the checkout: this file's name is absolute or relative to the build.
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    // Two parent_path calls strip the binary's name and then its folder: /b/tests/run gives /b.
    // The link under /proc ties this to Linux.
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    // Joining a path with an absolute one drops the left side, so when __FILE__ is absolute both
    // candidates name the same place.
    return std::filesystem::exists(here / "../.." / relative) ||
           std::filesystem::exists(build / here / "../.." / relative);
}
/// A folder of the checkout, found as SourceExists finds files.
std::filesystem::path SourceFolder(const std::string& relative) {
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    // Only the first candidate is tested. The second is returned unchecked, so a folder absent
    // from both places shows up when the caller opens it.
    return std::filesystem::is_directory(here / "../.." / relative) ? here / "../.." / relative
                                                                    : build / here / "../.." / relative;
}
// Folder and file are lower case whatever the case of the model's name, while SkinOf compares the
// root node's name exactly as the table writes it.
std::string ModelFile(const std::string& model) {
    return "content/npc/" + Lower(model) + "/" + Lower(model) + ".xml";
}

// Loads the rig and the two tables afresh for each test. The rig registry is shared by the whole
// process, so it is emptied both before and after.
class CreatureContent : public ::testing::Test {
protected:
    void SetUp() override {
        Rigs::Clear();
        const std::string rig = test::ReadSourceFile("content/rigs/kin.xml");
        // The callback answers whether a picture named by the rig has its drawing among the art
        // sources, so a misspelt sprite is reported here with its line.
        const auto errors = CheckRig(rig, "rigs/kin.xml", [](std::string_view s) {
            return SourceExists("content/art/" + std::string(s) + ".svg");
        });
        // ADD_FAILURE does not stop the test, so all the rig's errors are listed in one run. The
        // ASSERTs that follow do stop it, and gtest then skips the test body.
        for (const auto& e : errors) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.reason;
        ASSERT_TRUE(Rigs::Load(rig, "rigs/kin.xml").empty());
        kin = Rigs::Find("kin");
        ASSERT_TRUE(kin);
        npcs = ReadTable("content/tables/npc.xml");
        elements = ReadTable("content/tables/element.xml");
    }
    void TearDown() override { Rigs::Clear(); }

    /// The skin a model's skeleton wears, after checking the nodes that the creature's view finds.
    const RigSkin* SkinOf(const std::string& model) {
        // Returns null without a failure of its own when the model does not parse, so callers must
        // check the result.
        pugi::xml_document doc;
        if (!doc.load_string(test::ReadSourceFile(ModelFile(model)).c_str())) return nullptr;
        // pugixml hands back an empty node for a missing child, and its attributes read as "". A
        // malformed model therefore fails the comparisons below and does not crash.
        const pugi::xml_node root = doc.child("Template").child("Node");
        EXPECT_STREQ(root.attribute("name").value(), model.c_str());
        for (const char* path : {"base/element", "highlight", "Canvas/Name"}) {
            pugi::xml_node node = root;
            // Walks the path one name at a time among direct children: "base/element" finds base,
            // then element inside it. Once a step fails, the empty node carries through to the
            // check.
            std::stringstream parts(path);
            for (std::string part; std::getline(parts, part, '/');)
                node = node.find_child_by_attribute("Node", "name", part.c_str());
            EXPECT_TRUE(node) << model << " has no " << path;
        }
        const pugi::xml_node skeleton = root.find_child_by_attribute("Node", "name", "base").child("Skeleton");
        EXPECT_STREQ(skeleton.attribute("rig").value(), "kin");
        EXPECT_STREQ(skeleton.attribute("clip").value(), "idle");
        return kin->FindSkin(skeleton.attribute("skin").value());
    }

    std::shared_ptr<const Rig> kin;
    std::map<int, Row> npcs, elements;
};

TEST_F(CreatureContent, EveryCreatureWearsASkinOfTheRigThatPlaysAllItsClips) {
    for (const char* clip :
         {"idle", "idle_look", "idle_special1", "idle_special2", "magic", "attack", "build", "collect", "die"})
        EXPECT_TRUE(kin->FindClip(clip)) << clip;
    // The other clips, apart from die below, may loop or not as far as this test is concerned.
    for (const char* clip : {"idle", "idle_look", "magic", "build", "collect"})
        EXPECT_TRUE(kin->FindClip(clip)->loop) << clip;
    EXPECT_FALSE(kin->FindClip("die")->loop);
    for (const auto& [id, row] : npcs) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(SkinOf(Cell(row, "AssetPack")));
    }
    EXPECT_TRUE(SkinOf("npc_1041")) << "what stands in for a model that is missing";
}

/// The rigs beside the game's own share one bundle, which every creature model opens with the
/// pictures it names: a rig drawn from the test art there would load the test atlas in every camp.
TEST(CreatureRigs, TheGamesRigBundleNamesNoTestArt) {
    const std::filesystem::path rigs = SourceFolder("content/rigs");
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(rigs)) {
        if (entry.path().extension() != ".xml") continue;
        ++read;
        const std::string text = test::ReadSourceFile("content/rigs/" + entry.path().filename().string());
        EXPECT_EQ(text.find("sprite=\"test/"), std::string::npos) << entry.path().filename();
    }
    // kin.xml alone would count as 1, so at least one more rig must be present. This also keeps an
    // empty folder from passing unseen.
    EXPECT_GT(read, 1);
}

TEST_F(CreatureContent, FamiliesGrowLevelByLevelFromTheirEggToTheirNest) {
    const auto book = ReadTable("content/tables/npcbook.xml");
    std::set<int> sold;  // what the camp shop hands over
    // Only shop rows of the Camp scene count, so an egg sold elsewhere does not satisfy the check
    // below.
    for (const auto& [id, row] : ReadTable("content/tables/shop.xml"))
        if (Cell(row, "SceneType") == "Camp") sold.insert(Int(row, "ItemGain"));
    // The first four families have eight levels, the other six seven.
    for (int chain = 20001; chain <= 20010; ++chain) {
        SCOPED_TRACE(chain);
        const int levels = chain <= 20004 ? 8 : 7;
        // Creature ids are the chain times ten plus the level: chain 20001 runs from 200011 to
        // 200018. The scheme leaves room for nine levels at most.
        const int first = chain * 10 + 1;
        int egg = 0;
        for (const auto& [id, row] : elements)
            if (Cell(row, "Type") == "Egg" && Int(row, "Chain") == chain) egg = id;
        // Zero means no egg names this chain. ASSERT leaves the whole test, so the families after
        // a broken one are not looked at in that run.
        ASSERT_NE(egg, 0);
        EXPECT_EQ(Cell(elements[egg], "MergeProduct"), std::to_string(first) + ";1") << "three eggs hatch the first";
        EXPECT_TRUE(sold.count(egg)) << "no player could start the family";
        float scale = 0;
        int power = 0;
        std::string crest, folder;
        for (int level = 1; level <= levels; ++level) {
            const int id = chain * 10 + level;
            ASSERT_TRUE(npcs.count(id)) << id;
            const Row& row = npcs[id];
            EXPECT_EQ(Int(row, "LevelID"), level);
            EXPECT_EQ(Int(row, "Chain"), chain);
            // Three of a level merge into one of the next: a merge never costs the camp power.
            EXPECT_GE(Int(row, "Power"), level == 1 ? 1 : 3 * power) << id;
            EXPECT_GT(Int(row, "AttackNeedValue"), 0) << id << " would start out dead";
            // Updated only after the comparison above, so each level is held against the one
            // below. With a power of 2 at level 1, level 2 needs 6 or more and level 3 at least
            // three times that.
            power = Int(row, "Power");
            const RigSkin* skin = SkinOf(Cell(row, "AssetPack"));
            ASSERT_TRUE(skin) << id;
            // The comparison is strict and starts from 0, so the first level needs a positive
            // scale.
            EXPECT_GT(skin->scale, scale) << id << " is no bigger than the level below";
            scale = skin->scale;
            // Each level wears a crest of its own, and a family draws from its own folder only.
            const int crestSlot = kin->FindSlot("crest");
            const auto worn = std::find_if(skin->pieces.begin(), skin->pieces.end(),
                                           [&](const RigPiece& p) { return p.slot == crestSlot; });
            ASSERT_NE(worn, skin->pieces.end()) << id;
            // Compared with the level just below; level 1 meets the empty start value, so its
            // crest must name a sprite.
            EXPECT_NE(worn->sprite, crest) << id << " looks like the level below";
            crest = worn->sprite;
            for (const RigPiece& piece : skin->pieces) {
                const std::string own = piece.sprite.substr(0, piece.sprite.rfind('/'));
                // The first piece of level 1 sets the folder, which is then kept for every later
                // level of the family. The folder is all the text before the last slash.
                if (folder.empty()) folder = own;
                EXPECT_EQ(own, folder) << id << " borrows " << piece.sprite;
            }
            // Levels below the last merge into the next id and skip the nest checks that follow.
            if (level < levels) {
                EXPECT_EQ(Cell(row, "MergeProduct"), std::to_string(id + 1) + ";1");
                continue;
            }
            EXPECT_FALSE(npcs.count(id + 1)) << "a level past the family's last";
            EXPECT_EQ(Cell(row, "MergeType"), "Nest");
            const int nest = std::stoi(Cell(row, "MergeProduct"));
            ASSERT_TRUE(elements.count(nest));
            // Closes the circle: the egg hatches level 1, the last level merges into the nest, and
            // the nest must produce that same egg.
            EXPECT_EQ(Int(elements[nest], "AutoProduct"), egg) << "the nest lays the family's eggs";
        }
        ASSERT_TRUE(book.count(chain));
        EXPECT_NE(Cell(book.at(chain), "Npc").find(std::to_string(egg)), std::string::npos);
    }
}

TEST_F(CreatureContent, EveryModelThatStartUpPreloadsIsDrawnAndPacked) {
    std::set<std::string> folders;
    for (const std::string_view name : catalog::PreloadDefine::npcTemplate) {
        const std::string model(name);
        SCOPED_TRACE(model);
        const RigSkin* skin = SkinOf(model);
        ASSERT_TRUE(skin);
        for (const RigPiece& piece : skin->pieces)
            EXPECT_TRUE(SourceExists("content/art/" + piece.sprite + ".svg")) << piece.sprite;
        // The look inside screens and the bare skeleton wear the same skin.
        const std::string low = Lower(model);
        for (const std::string& file :
             {"content/npc/" + low + "_ui/" + low + "ui.xml", "content/npc/" + low + "_sub/" + low + "sub.xml"}) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(test::ReadSourceFile(file).c_str())) << file;
            EXPECT_STREQ(doc.select_node("//Skeleton").node().attribute("skin").value(), skin->name.c_str()) << file;
        }
        // The first piece is enough to tell the family, since the family test above holds all
        // pieces of a skin to one folder.
        folders.insert(skin->pieces.front().sprite.substr(0, skin->pieces.front().sprite.rfind('/')));
    }
    EXPECT_EQ(folders.size(), 10u) << "ten families, each drawn apart";
    // The catalog written from the content holds every one of them, so the preloader asks for all.
    const auto packed = catalog::PreloadDefine::PackedNpcTemplates();
    // The four-iterator form of std::equal also compares lengths, so a missing, extra or reordered
    // name fails.
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), catalog::PreloadDefine::npcTemplate.begin(),
                           catalog::PreloadDefine::npcTemplate.end()))
        << packed.size() << " of " << catalog::PreloadDefine::npcTemplate.size() << " are packed";
}

TEST_F(CreatureContent, EveryTextTheRowsNameIsInBothLanguages) {
    std::set<std::string> keys;
    // A row with an empty Name or Des adds the empty key, so blank cells are looked up like any
    // other and not skipped.
    for (const auto& [id, row] : npcs) keys.insert({Cell(row, "Name"), Cell(row, "Des")});
    for (const auto& [id, row] : ReadTable("content/tables/npcbook.xml")) keys.insert(Cell(row, "Name"));
    // Integer division makes the last condition match chains 20000 to 20099, which takes in the
    // ten creature families.
    for (const auto& [id, row] : elements)
        if (Cell(row, "Type") == "Egg" || Cell(row, "Type").starts_with("Build") || Int(row, "Chain") / 100 == 200)
            keys.insert({Cell(row, "Name"), Cell(row, "Des")});
    for (const char* lang : {"en", "fr"}) {
        // Keys from the three files are pooled, so a text may sit in any of them, but each
        // language must hold it by itself.
        std::set<std::string> have;
        for (const char* area : {"npc", "element", "levelcontent"}) {
            std::stringstream text(test::ReadSourceFile(std::string("content/texts/") + lang + "/" + area + ".txt"));
            // The key is everything before the first equals sign, with spaces kept. Lines without
            // one, and those starting with #, are passed over.
            for (std::string line; std::getline(text, line);)
                if (const auto eq = line.find('='); eq != std::string::npos && !line.starts_with("#"))
                    have.insert(line.substr(0, eq));
        }
        for (const auto& key : keys) EXPECT_TRUE(have.count(key)) << lang << " lacks " << key;
    }
}

TEST(BuildingContent, PlotsBuildHousesAndStoresThatHoldAndShelter) {
    auto elements = ReadTable("content/tables/element.xml");
    const std::map<std::string, std::string> builds = {
        {"1900001", "BuildCoin"}, {"1900002", "BuildHouse"}, {"1900003", "BuildWood"}};
    for (const auto& [site, kind] : builds) {
        SCOPED_TRACE(site);
        // Indexing an absent id creates an empty row, whose cells read as "" and 0, so a missing
        // element fails the checks below.
        const Row& row = elements[std::stoi(site)];
        EXPECT_EQ(Cell(row, "Type"), "BuildSite");
        EXPECT_GT(Int(row, "CollectNeedValue"), 0);
        EXPECT_EQ(Cell(elements[Int(row, "CollectChangeID")], "Type"), kind);
    }
    EXPECT_EQ(Int(elements[1900001], "CollectNeedValue"), 10);
    // Sleep falls and storage rises with the level; nothing here sells for nothing.
    for (const auto& [chain, rising] : std::map<int, bool>{{19001, false}, {19002, true}, {19003, true}}) {
        // The start value lets level 1 pass in either direction: a rising Param must exceed 0, a
        // falling one must be under 2 to the power 30.
        int last = rising ? 0 : 1 << 30;
        for (int level = 1; level <= 3; ++level) {
            // Building ids are the chain times a hundred plus the level, so chain 19001 starts at
            // 1900101, unlike the creatures' factor of ten.
            const Row& row = elements[chain * 100 + level];
            SCOPED_TRACE(chain * 100 + level);
            EXPECT_EQ(Int(row, "LevelID"), level);
            EXPECT_GT(Int(row, "CoinSale"), 0);
            EXPECT_TRUE(rising ? Int(row, "Param") > last : Int(row, "Param") < last);
            last = Int(row, "Param");
        }
    }
    // The loop above checks only the direction of change, so these two lines pin the actual
    // starting values.
    EXPECT_EQ(Int(elements[1900101], "Param"), 60) << "the first cottage's sleep";
    EXPECT_EQ(Int(elements[1900301], "Param"), 50) << "the first timber store's room";
}

}  // namespace
}  // namespace torv
