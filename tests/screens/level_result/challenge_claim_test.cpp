// Claiming a won challenge's reward creature, single or doubled, over the level rules.
#include <gtest/gtest.h>

#include "player/levels/level_manager.h"
#include "player/levels_fixture.h"
#include "screens/level_result/challenge_result_ui.h"

namespace torv::test {

namespace {

/// The first tier of the test challenge: one pearl creature, doubled for 20 gems.
constexpr int kDoublePrice = 20;

// Each test here runs with the test challenge as the level being played and already won once; a
// test about another level has to change that itself.
class ChallengeRewardClaim : public LevelTest {
protected:
    void SetUp() override {
        // The base setup runs first, because the record and the level manager changed below belong
        // to the level world it prepares.
        LevelTest::SetUp();
        Record(kChallengeLevel).PassCount = 1;
        // ClaimReward is told nothing but whether to double, so the level it pays out for has to
        // be set here.
        player::LevelManager::Info().CurrentPlayingLevelId = kChallengeLevel;
    }
};

TEST_F(ChallengeRewardClaim, ADoubleThatCanBePaidGivesTwoAndOneThatCannotStillGivesOne) {
    // The rows run one after another in the same camp. Row two ends with 19 gems and row three
    // expects 0, so Give must set the balance and not add to it.
    const struct {
        int gems;
        bool doubled;
        int creatures, gemsLeft;
    } cases[] = {
        {kDoublePrice, true, 2, 0},
        {kDoublePrice - 1, true, 1, kDoublePrice - 1},
        {0, false, 1, 0},
    };
    for (const auto& c : cases) {
        Give(core::CurrencyType::Gem, c.gems);
        // Orbs from earlier rows stay in the camp, so each row counts from the size it finds.
        const std::size_t before = CampOrbs().size();
        EXPECT_TRUE(screens::ChallengeVictoryUi::ClaimReward(c.doubled)) << c.gems << " gems";
        ASSERT_EQ(CampOrbs().size(), before + 1) << c.gems << " gems";
        // A doubled reward is still one orb; the second creature is a second item inside it.
        EXPECT_EQ(CampOrbs().back()->ItemList.size(), static_cast<std::size_t>(c.creatures)) << c.gems << " gems";
        EXPECT_EQ(OrbItemIds(*CampOrbs().back()).front(), kPearl);
        EXPECT_EQ(Gems(), c.gemsLeft) << c.gems << " gems";
    }
}

TEST_F(ChallengeRewardClaim, NothingIsGivenForATierWithoutAReward) {
    player::LevelManager::Info().CurrentPlayingLevelId = kNormalLevel;
    Record(kNormalLevel);
    // Doubling is asked for on purpose: without a reward the claim must fail before anything is
    // handed out.
    EXPECT_FALSE(screens::ChallengeVictoryUi::ClaimReward(true));
    EXPECT_TRUE(CampOrbs().empty());
}

}  // namespace

}  // namespace torv::test
