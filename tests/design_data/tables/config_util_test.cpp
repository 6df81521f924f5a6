/*
 * Checks how weighted picks, element product pools and id-count text behave, with small hand-made
 * tables whose outcome can be worked out on paper. The pick tests seed the shared random generator
 * first where they draw, then repeat the draw often enough for a wrong rule to show. The pool
 * tests fill the static product table in their fixture and empty it again afterwards, since
 * resolving an id reads that table and follows one row to the next. The text and array tests need
 * no setup, as they only convert values to and fro.
 */
#include "design_data/tables/config_util.h"

#include <gtest/gtest.h>

#include <set>

#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"

namespace torv::design_data {
namespace {

// Large enough for a share to be told apart from chance: a one-in-five pick is expected 400 times,
// with a standard deviation of about 18.
constexpr int kDraws = 2000;

// The rule for all these lists: the draw runs from 0 to one below the total weight, and an item is
// taken when what is left of the draw is not above its weight. For weights 1 and 1 the draws are 0
// and 1, and both are within the first weight.
TEST(ConfigUtilPick, TheWalkTakesAnItemOnceTheDrawIsAtMostItsWeight) {
    Random::Seed(11);
    const std::vector<ConfigProbCount> even{{1, 1, 1}, {2, 1, 1}};
    const std::vector<ConfigProbCount> zeroFirst{{1, 1, 0}, {2, 1, 5}};
    // With a total of 0 the walk still has to end on an item, and it ends on the first.
    const std::vector<ConfigProbCount> allZero{{1, 1, 0}, {2, 1, 0}};
    int zeroFirstPicks = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Comparing addresses shows that the pick refers to an item in the caller's own list and
        // is not a copy, so the list must outlive the result.
        EXPECT_EQ(&ConfigUtil::GetProbItem(even), &even[0]) << "draws 0 and 1 both stop at the first item";
        EXPECT_EQ(&ConfigUtil::GetProbItem(allZero), &allZero[0]);
        zeroFirstPicks += &ConfigUtil::GetProbItem(zeroFirst) == &zeroFirst[0];
    }
    // Weight 0 still wins the draw 0: about one pick in five.
    EXPECT_GT(zeroFirstPicks, kDraws / 5 - 120);
    // The total is 5, so only the draw 0 of 0 to 4 picks the zero weight. The allowed band is 280
    // to 520 around 400.
    EXPECT_LT(zeroFirstPicks, kDraws / 5 + 120);

    // The counts serve as weights here: the total is 4, the draws are 0 to 3, and each is within
    // the first count of 3.
    const std::vector<ConfigIdCount> counts{{7, 3}, {8, 1}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ConfigUtil::GetIdCount(counts).Id, 7) << "count 1 last: never reached";
    EXPECT_EQ(ConfigUtil::GetTotalWeight(std::span<const ConfigIdCount>(counts)), 4);
}

TEST(ConfigUtilPick, EmptyListsAreRefused) {
    EXPECT_THROW(ConfigUtil::GetProbItem({}), std::out_of_range);
    EXPECT_THROW(ConfigUtil::GetIdCount({}), std::out_of_range);
    EXPECT_THROW(ConfigUtil::GetRandomIdCount({}), std::out_of_range);
    EXPECT_THROW(ConfigUtil::GetProbItemArrayNoRepeat({}, 2), std::out_of_range);
    // Asking for nothing is the exception: a count of 0 returns before an empty list matters.
    EXPECT_TRUE(ConfigUtil::GetProbItemArrayRepeatable({}, 0).empty());
}

TEST(ConfigUtilPick, PicksWithoutRepeatsAreDistinctOrTakeTheListRoundInOrder) {
    Random::Seed(5);
    const std::vector<ConfigProbCount> list{{1, 10, 4}, {2, 20, 4}, {3, 30, 4}};
    // Five picks from three items cannot be distinct, so the list is handed out in order and
    // started again, with no weighting.
    const auto round = ConfigUtil::GetProbItemArrayNoRepeat(list, 5);
    std::vector<int> ids;
    for (const auto& item : round) ids.push_back(item.Id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 1, 2}));
    for (int i = 0; i < 200; ++i) {
        const auto two = ConfigUtil::GetIdCountArrayNoRepeat(list, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0].Id, two[1].Id);
    }
    // Equal items are still two items: removing by value would leave only one of them.
    const std::vector<ConfigProbCount> twins{{9, 1, 1}, {9, 1, 1}, {4, 1, 1}};
    // One sighting is proof enough, so the loop stops at the first pair that holds both items with
    // id 9.
    bool bothTwins = false;
    for (int i = 0; i < 300 && !bothTwins; ++i) {
        const auto picked = ConfigUtil::GetProbItemArrayNoRepeat(twins, 2);
        bothTwins = picked[0].Id == 9 && picked[1].Id == 9;
    }
    EXPECT_TRUE(bothTwins);
}

class ConfigUtilProducts : public ::testing::Test {
protected:
    void SetUp() override {
        auto& data = ConfELementProduct::Data;
        data.Reset(4);
        // 100: a common pool whose first product is a level pool, then element 7.
        data.Add(Row(100, ElementProductType::Common, 8, {{200, 1.0f}, {7, 1.0f}}));
        // 200: a level pool that always gives element 9.
        data.Add(Row(200, ElementProductType::Level, 9, {{9, 1.0f}}));
        // 300: a first product of 0 ends the trial at once.
        data.Add(Row(300, ElementProductType::Common, 5, {{0, 1.0f}, {7, 1.0f}}));
        // 400: nothing can win; the default is itself a pool.
        data.Add(Row(400, ElementProductType::Common, 300, {{7, 0.0f}}));
    }
    // The table is static and outlives the fixture, so rows left here would be seen by later
    // tests.
    void TearDown() override { ConfELementProduct::Data.Reset(0); }

    static ConfELementProduct Row(int id, ElementProductType type, int fallback,
                                  std::vector<std::pair<int, float>> products) {
        ConfELementProduct row;
        row.ID = id;
        row.Type = type;
        row.DefaultProduct = fallback;
        // Pads the list with pairs of 0 and 0.0, so that the five index reads below stay in range
        // when a row names fewer products.
        products.resize(5);
        row.Product1 = products[0].first, row.ProductChance1 = products[0].second;
        row.Product2 = products[1].first, row.ProductChance2 = products[1].second;
        row.Product3 = products[2].first, row.ProductChance3 = products[2].second;
        row.Product4 = products[3].first, row.ProductChance4 = products[3].second;
        row.Product5 = products[4].first, row.ProductChance5 = products[4].second;
        return row;
    }
};

// Pool 100 shows the flag: without levels, product 200 is skipped and 7 wins; with them, 200 wins
// and resolves on to 9. Pool 400 has only a zero chance, falls back to 300, and that pool ends at
// its leading 0 and gives its own default, 5.
TEST_F(ConfigUtilProducts, PoolsResolveToAnElementAndLevelPoolsWaitForLevels) {
    Random::Seed(3);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ConfigUtil::GetElementProductResult(100, false), 7) << "the level pool is passed over";
        EXPECT_EQ(ConfigUtil::GetElementProductResult(100, true), 9) << "in a level it is taken and resolved";
        EXPECT_EQ(ConfigUtil::GetElementProductResult(300, false), 5);
        EXPECT_EQ(ConfigUtil::GetElementProductResult(400, true), 5) << "a default pool resolves again";
    }
    // An id without a row counts as a plain element and comes back unchanged.
    EXPECT_EQ(ConfigUtil::GetElementProductResult(12345, false), 12345);
    EXPECT_TRUE(ConfigUtil::IsElementProductId(200));
    EXPECT_FALSE(ConfigUtil::IsElementProductId(9));
}

TEST(ConfigUtilText, IdCountsRoundTripThroughTheTextForm) {
    const std::vector<ConfigIdCount> pairs{{3, 5}, {7, 1}};
    EXPECT_EQ(ConfigUtil::IdCountsToString(pairs), "3;5|7;1");
    EXPECT_EQ(ConfigUtil::StringToIdCounts("3;5|7;1"), pairs);
    EXPECT_EQ(ConfigUtil::IdCountsToString({}), "");

    struct Case {
        std::string_view text;
        std::optional<std::vector<ConfigIdCount>> expected;
    };
    // Empty pieces between bars are skipped, and spaces, a plus sign and a third number are
    // tolerated. One bad piece spoils the whole text: "3;5|7" yields no list at all, not the pair
    // that did parse.
    const Case cases[] = {
        {"3;5||7;1", pairs},     {" +3 ; 5 | 7;1;99 ", pairs}, {"-2;-4", std::vector<ConfigIdCount>{{-2, -4}}},
        {"3;5|7", std::nullopt}, {"3;x", std::nullopt},        {"3.5;1", std::nullopt},
        {"   ", std::nullopt},   {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigUtil::StringToIdCounts(c.text), c.expected) << "'" << c.text << "'";
}

TEST(ConfigUtilText, NumberArraysPairUpAndDropATrailingNumber) {
    const int numbers[] = {1, 2, 3};
    EXPECT_EQ(ConfigUtil::IntArrayToIdCounts(numbers), (std::vector<ConfigIdCount>{{1, 2}}));
    const std::vector<ConfigIdCount> pairs{{4, 5}, {6, 7}};
    EXPECT_EQ(ConfigUtil::IdCountListToIntArray(pairs), (std::vector<int>{4, 5, 6, 7}));
    const std::vector<ConfigProbCount> weighted{{4, 5, 9}};
    EXPECT_EQ(ConfigUtil::ProbCountsToIdCounts(weighted), (std::vector<ConfigIdCount>{{4, 5}}));
}

TEST(ConfigDataDebug, ListsTheRowClassesAndFindsThemByName) {
    const auto names = ConfigDataDebug::EnableConfDictionaryDebug();
    // The expected number has to follow whenever a row class is added to the list or taken from
    // it.
    EXPECT_EQ(names.size(), 48u);
    EXPECT_TRUE(ConfigDataDebug::_WrapClassData("ConfELementProduct"));
    EXPECT_FALSE(ConfigDataDebug::_WrapClassData("NoSuchRow"));
}

}  // namespace
}  // namespace torv::design_data
