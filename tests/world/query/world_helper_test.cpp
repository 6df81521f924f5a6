// The world helper's names of ids and the addresses of their screen pictures.
#include "world/query/world_helper.h"

#include <gtest/gtest.h>

#include "design_data/tables/element_tables.h"
#include "engine/core/fault.h"

namespace torv::world {
namespace {

/// Element 120 and creature 120 share an id on purpose; box 130 shows element 121. No language
/// table is loaded, so a name shows as its key.
class WorldHelperNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are static and shared by the whole process, so each is Reset before its rows
        // go in. The number given to Reset matches the rows added after it: two elements, one
        // creature, one box.
        auto& elements = design_data::ConfElement::Data;
        elements.Reset(2);
        for (int id : {120, 121}) {
            design_data::ConfElement row;
            row.ID = id;
            row.Name = "Element_Name_" + std::to_string(id);
            elements.Add(row);
        }
        design_data::ConfNpc npc;
        npc.ID = 120;
        npc.Name = "Npc_Name_120";
        design_data::ConfNpc::Data.Reset(1);
        design_data::ConfNpc::Data.Add(npc);
        design_data::ConfElementBox box;
        box.ID = 130;
        box.ElementID = 121;
        design_data::ConfElementBox::Data.Reset(1);
        design_data::ConfElementBox::Data.Add(box);
    }
    void TearDown() override {
        // Empties the three tables so that the rows of one test cannot answer a lookup in the
        // next.
        design_data::ConfElement::Data.Reset(0);
        design_data::ConfNpc::Data.Reset(0);
        design_data::ConfElementBox::Data.Reset(0);
    }
};

TEST_F(WorldHelperNamesTest, ANameIsTriedAsCreatureThenElementThenBox) {
    const struct {
        int id;
        // Id 120 has both a creature and an element row, so getting Npc_Name_120 proves the
        // creature table wins. Box 130 has no name of its own and yields that of element 121. Ids
        // 999 and 0 match no row and must give an empty name, not a throw.
        std::string_view name;
    } cases[] = {{120, "Npc_Name_120"}, {121, "Element_Name_121"}, {130, "Element_Name_121"}, {999, ""}, {0, ""}};
    for (const auto& [id, name] : cases) EXPECT_EQ(WorldHelper::GetElementOrNpcOrBoxName(id), name) << id;
}

TEST_F(WorldHelperNamesTest, ScreenPicturesLieInTheirModelsFolders) {
    const struct {
        // Elements are asked for both by id and by row. Box 130 leads to element 121, hence
        // element_121ui.
        core::AssetUri uri;
        std::string_view bundle, asset;
    } cases[] = {
        {WorldHelper::GetElementUIActorUri(121), "map/element_ui", "element_121ui"},
        {WorldHelper::GetElementUIActorUri(*design_data::ConfElement::Get(120)), "map/element_ui", "element_120ui"},
        {WorldHelper::GetBoxUIActorUri(130), "map/element_ui", "element_121ui"},
        {WorldHelper::GetNpcUIActorUri("Npc_200011"), "npc/npc_200011_ui", "npc_200011ui"},
    };
    for (const auto& [uri, bundle, asset] : cases) {
        EXPECT_EQ(uri.AssetPackName(), bundle);
        EXPECT_EQ(uri.AssetName(), asset);
    }
    // Unlike the name lookup, a picture lookup for a box without a row throws.
    EXPECT_THROW(WorldHelper::GetBoxUIActorUri(131), MissingError);
}

}  // namespace
}  // namespace torv::world
