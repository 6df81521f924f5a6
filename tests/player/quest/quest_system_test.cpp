// The survey offer: its link, its timers and the rules that store or drop an offer.
#include "player/quest/quest_system.h"

#include <gtest/gtest.h>

#include "player/camp/home_manager.h"
#include "save/records/camp_records.h"
#include "support/engine_test.h"

namespace torv::player {
namespace {

// Checks the survey offer from link to expiry: the two parsing helpers on their own, then the
// timers and the stored offer over the camp's quest record. The offer lives in that shared record
// and not in the system object, so it is reset before and after every fixture test.
class QuestSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HomeManager::GetQuestInfo() = save::QuestInfo{};
    }
    void TearDown() override {
        HomeManager::GetQuestInfo() = save::QuestInfo{};
        EngineTest::TearDown();
    }
    QuestSystem quests;
};

// Each {0} is replaced, and the id is inserted as plain text: a {1} or %d inside it stays as it is
// instead of being read as another placeholder. Links with a scheme other than http or https give
// no result.
TEST(QuestLink, TheIdsGoInLiterallyAndOnlyWebPagesOpen) {
    EXPECT_EQ(QuestSystem::BuildLink("https://s.example/q?u={0}&again={0}", "ab_3_{1}%d"),
              "https://s.example/q?u=ab_3_{1}%d&again=ab_3_{1}%d");
    EXPECT_EQ(QuestSystem::BuildLink("http://s.example/{0}", "x"), "http://s.example/x");
    for (const char* refused : {"file:///etc/passwd?{0}", "mailto:a@b.c", "javascript:{0}", ""})
        EXPECT_EQ(QuestSystem::BuildLink(refused, "x"), std::nullopt) << refused;
}

TEST(QuestLink, AnUnreadableDateCountsAsMissing) {
    EXPECT_EQ(QuestSystem::ReadDate("20270104"), 20270104);
    // The refused samples cover separators, a thirteenth month, seven digits and plain words, so a
    // date needs both eight digits and a possible month.
    for (const char* bad : {"2027-01-04", "20271304", "2027010", "null", "abcdefgh"})
        EXPECT_EQ(QuestSystem::ReadDate(bad), std::nullopt) << bad;
}

TEST_F(QuestSystemTest, TheDelayRunsOutThenTheDurationCountsDown) {
    quests.SetQuest("https://s.example/{0}", 60, 1000);
    // 59 of the 60 seconds of delay pass, one short of the offer's appearance, so the duration
    // must still be whole.
    for (int i = 0; i < 59; ++i) quests.TickSec(1);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestEntryShowCount, 0);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, 1000);
    quests.TickSec(1);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestEntryShowCount, 1);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, 999) << "the duration starts in the same second";
    // 999 seconds are left and 3600 arrive at once; the rest stops at 0 and doesn't go negative.
    quests.TickSec(3600);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, 0) << "time away ends the offer";

    quests.SetQuest("https://s.example/{0}", 0, QuestSystem::kForever);
    quests.TickSec(3600);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, QuestSystem::kForever);
}

TEST_F(QuestSystemTest, TheSecondTimerTicksOnceASecondOfFrames) {
    quests.SetQuest("https://s.example/{0}", 0, 100);
    // 0.95 + 0.1 crosses one second in the second frame, but the countdown moves in the third.
    quests.Tick(0.95f);
    quests.Tick(0.1f);  // 1.05: the next frame ticks
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, 100);
    quests.Tick(0.1f);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, 99);
    quests.Tick(0.1f);
    EXPECT_EQ(HomeManager::GetQuestInfo().QuestDuration, 99) << "0.05 left over";
}

TEST_F(QuestSystemTest, AStoredLinkIsReplacedOnlyByAnotherOne) {
    EXPECT_TRUE(quests.UpdateUrl("https://s.example/a", 0, -1));
    // Marking the offer as answered makes the two kinds of update distinguishable: repeating the
    // link keeps the mark, while a different link clears it.
    quests.Answered();
    EXPECT_FALSE(quests.UpdateUrl("https://s.example/a", 0, -1));
    EXPECT_TRUE(HomeManager::GetQuestInfo().IsAnswered) << "the same link stays answered";
    EXPECT_FALSE(quests.UpdateUrl("", 0, -1));
    EXPECT_TRUE(quests.UpdateUrl("https://s.example/b", 0, -1));
    EXPECT_FALSE(HomeManager::GetQuestInfo().IsAnswered);
    quests.CancelUrl();
    EXPECT_FALSE(quests.IsCanShow());
}

}  // namespace
}  // namespace torv::player
