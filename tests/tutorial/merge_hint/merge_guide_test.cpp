// The merge hint's search: which pair, which third element and which drop tile it picks on a
// small board, and when it finds nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "design_data/tables/element_tables.h"
#include "support/engine_test.h"
#include "tutorial/merge_hint/merge_guide.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"
#include "world/records/unlock_records.h"
#include "world/records/records_archive.h"

namespace torv::tutorial {
namespace {

using world::UnlockState;
using Element = MergeUtil::ElementPtr;

constexpr int kSeed = 101;
constexpr int kWide = 102;
constexpr int kStone = 103;
constexpr int kWell = 104;

design_data::ConfElement Row(int id, bool merges, int width = 1) {
    design_data::ConfElement row;
    row.ID = id;
    row.isMerge = merges;
    row.Width = width;
    row.Height = 1;
    row.isMove = true;
    return row;
}

design_data::ConfElement Fixed(int id) {
    design_data::ConfElement row = Row(id, false);
    row.isMove = false;
    return row;
}

/// A 10 x 10 board of open, living land.
class MergeSearch : public test::EngineTest {
protected:
    MergeSearch() {
        board.width = board.height = 10;
        board.elements.assign(100, nullptr);
        board.land.assign(100, UnlockState::Normal);
        board.open.assign(100, true);
    }

    Element Put(int id, int x, int y) {
        auto info = std::make_shared<world::ElementInfo>(id, world::ItemFrom::None, "", false);
        auto element = std::make_shared<world::ElementMainEntity>("Element", Ref<Node>(), nullptr, info,
                                                                  core::WorldLocation({x, y}));
        element->ElementID = id;
        board.elements[board.Index(x, y)] = element;
        return element;
    }
    /// An element two tiles wide, standing on (x, y) and covering (x + 1, y) too.
    void PutWide(int id, int x, int y) {
        const Element wide = Put(id, x, y);
        board.covering.assign(board.elements.size(), nullptr);
        board.covering[board.Index(x, y)] = board.covering[board.Index(x + 1, y)] = wide;
    }
    void Land(int x, int y, UnlockState state) { board.land[board.Index(x, y)] = state; }

    bool Find(int id, int distance, bool superDead = false) {
        return MergeUtil::FindMergeable(board, id, distance, superDead, pair, third, drop);
    }

    records_test::ScopedRows<design_data::ConfElement> rows{
        {Row(kSeed, true), Row(kWide, true, 2), Row(kStone, false), Fixed(kWell)}};
    MergeBoard board;
    std::vector<Element> pair;
    Element third;
    glm::ivec2 drop{0};
};

TEST_F(MergeSearch, APairBesideEachOtherTakesTheNearestThirdToTheNearestTouchingTile) {
    const Element e = Put(kSeed, 5, 5), f = Put(kSeed, 6, 5), t = Put(kSeed, 5, 8);
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(pair, (std::vector<Element>{e, f}));
    EXPECT_EQ(third, t);
    // (5,6) scores 4 against (6,6) with 5 and (4,5) with 10.
    EXPECT_EQ(drop, glm::ivec2(5, 6));
    // The third lies 3 tiles away: out of reach with 2.
    EXPECT_FALSE(Find(kSeed, 2));
    EXPECT_TRUE(pair.empty());
    EXPECT_FALSE(third);
    EXPECT_EQ(drop, glm::ivec2(0, 0));
}

TEST_F(MergeSearch, OfTwoEquallyNearThirdsTheOneFirstInScanOrderIsDragged) {
    Put(kSeed, 5, 5);
    Put(kSeed, 6, 5);
    Put(kSeed, 5, 2);                        // 9 away
    const Element first = Put(kSeed, 2, 5);  // 9 away too, and scanned first (smaller x)
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(third, first);
}

TEST_F(MergeSearch, ATileThatHoldsSomethingIsTakenOnlyWhenNoFreeOneIsValid) {
    Put(kSeed, 5, 5);
    Put(kSeed, 6, 5);
    Put(kSeed, 5, 8);
    Put(kStone, 5, 6);  // the nearest touching tile is taken
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(drop, glm::ivec2(6, 6));
    // Only taken tiles or tiles that are not living, open land remain: the taken one wins.
    for (const glm::ivec2 t : {glm::ivec2(4, 5), glm::ivec2(5, 4), glm::ivec2(7, 5), glm::ivec2(6, 4)})
        board.open[board.Index(t.x, t.y)] = false;
    Land(6, 6, UnlockState::Dead);
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(drop, glm::ivec2(5, 6));
}

TEST_F(MergeSearch, AHintOntoATakenTileGivesWayToALaterOneOntoFreeLand) {
    // The first pair scanned has its gap taken by a nest, and a gap offers no other tile; the
    // pair found next, diagonal, offers a free tile between.
    Put(kSeed, 1, 1);
    const Element f = Put(kSeed, 3, 1), diagonal = Put(kSeed, 2, 2);
    Put(kStone, 2, 1);
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(pair, (std::vector<Element>{diagonal, f}));
    EXPECT_EQ(drop, glm::ivec2(3, 2));
    // With that free tile shut, every hint drops on the nest: the first one found is shown.
    board.open[board.Index(3, 2)] = false;
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(drop, glm::ivec2(2, 1));
}

TEST_F(MergeSearch, NoTileUnderALargerPieceIsADropTile) {
    Put(kSeed, 5, 5);
    Put(kSeed, 6, 5);
    Put(kSeed, 5, 8);
    // A piece two tiles wide stands on (4,6) and covers (5,6), the nearest touching tile: the hint
    // neither drops on its foot nor on the tile it covers, which looks free on the element grid.
    PutWide(kWide, 4, 6);
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(drop, glm::ivec2(6, 6));
}

TEST_F(MergeSearch, ThreeInARowAreNeverShownDroppingTheThirdWhereItLies) {
    // The three lie against the board's edge with the rest of their side taken: the one tile
    // nearest the third is its own, and a drop there is a tap.
    Put(kSeed, 0, 5);
    Put(kSeed, 0, 6);
    Put(kSeed, 0, 7);
    Put(kStone, 1, 5);
    Put(kStone, 1, 6);
    board.open[board.Index(0, 4)] = false;
    // So is the other end, which would otherwise offer free land to the pair scanned next.
    board.open[board.Index(0, 8)] = board.open[board.Index(1, 7)] = false;
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(drop, glm::ivec2(1, 6)) << "the taken tile nearest the third, beside the pair";
    // A piece that never moves does not give way: the drop goes to the other taken tile.
    Put(kWell, 1, 6);
    ASSERT_TRUE(Find(kSeed, 3));
    EXPECT_EQ(drop, glm::ivec2(1, 5));
}

TEST_F(MergeSearch, GapsAndDiagonalsOfferTheTilesBetween) {
    const struct {
        glm::ivec2 partner, expectedDrop;
    } cases[] = {{{7, 5}, {6, 5}}, {{6, 6}, {5, 6}}};
    for (const auto& c : cases) {
        board.elements.assign(100, nullptr);
        Put(kSeed, 5, 5);
        Put(kSeed, c.partner.x, c.partner.y);
        Put(kSeed, 5, 8);
        ASSERT_TRUE(Find(kSeed, 3)) << c.partner.x << "," << c.partner.y;
        EXPECT_EQ(drop, c.expectedDrop) << c.partner.x << "," << c.partner.y;
    }
}

TEST_F(MergeSearch, NothingToHintWithoutThreeOneTileMergeableCopies) {
    Put(kSeed, 5, 5);
    Put(kSeed, 6, 5);
    EXPECT_FALSE(Find(kSeed, 9)) << "two copies";
    for (const int id : {kWide, kStone}) {
        Put(id, 1, 1);
        Put(id, 2, 1);
        Put(id, 1, 3);
        EXPECT_FALSE(Find(id, 9)) << id;
    }
    EXPECT_FALSE(Find(999, 9)) << "no row";
    EXPECT_FALSE(MergeUtil::FindMergeable(MergeBoard{}, kSeed, 9, false, pair, third, drop)) << "no board";
}

TEST_F(MergeSearch, TheHeavilyDeadVariantWantsThePairOnHeavilyDeadLandAndTheRestOnLivingLand) {
    Put(kSeed, 1, 1);
    Put(kSeed, 2, 1);  // a living pair, skipped by the variant
    const Element e = Put(kSeed, 5, 5), f = Put(kSeed, 6, 5);
    Land(5, 5, UnlockState::SuperDead);
    Land(6, 5, UnlockState::SuperDead);
    Put(kSeed, 5, 7);
    ASSERT_TRUE(Find(kSeed, 4, true));
    EXPECT_EQ(pair, (std::vector<Element>{e, f}));
    EXPECT_EQ(drop, glm::ivec2(5, 6));
    // Merely dead land under the pair does not count.
    Land(5, 5, UnlockState::Dead);
    Land(6, 5, UnlockState::Dead);
    EXPECT_FALSE(Find(kSeed, 4, true));
}

}  // namespace
}  // namespace torv::tutorial
