// Answering the survey: the gift reaches the camp and the page opens, or the player is told that
// it could not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/open_link.h"
#include "player/camp/home_manager.h"
#include "player/quest/quest_system.h"
#include "save/records/camp_records.h"
#include "ui/player_screens_fixture.h"
#include "ui/toast/toast_helper.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"

namespace torv::player {
namespace {

// Answers the survey twice, once with a page that opens and once with one that doesn't, and checks
// that the gift comes either way. A replaced launcher records the link and decides the outcome, so
// no browser is involved. The camp must be running, because the gift is counted among its loot
// orbs.
class QuestAnswerTest : public ui::test::PlayerScreensFixture {
protected:
    void SetUp() override {
        PlayerScreensFixture::SetUp();
        HomeManager::Startup();
        HomeManager::GetQuestInfo() = save::QuestInfo{};
        HomeManager::GetQuestInfo().Url = "https://survey.torv.test/island?ids={0}";
    }
    void TearDown() override {
        // The launcher holds a reference to a vector local to the test's loop, so it has to be
        // removed before anything else could call it.
        Links::SetLauncher({});
        HomeManager::GetQuestInfo() = save::QuestInfo{};
        HomeManager::Shutdown();
        PlayerScreensFixture::TearDown();
    }
    QuestSystem quests;
};

TEST_F(QuestAnswerTest, APageThatCannotOpenIsSaidSoAndTheGiftStillComes) {
    for (const bool opens : {true, false}) {
        // The first round leaves the survey answered, so the flag is reset to let the second one
        // start from the same state.
        HomeManager::GetQuestInfo().IsAnswered = false;
        std::vector<std::string> opened;
        Links::SetLauncher([&opened, opens](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return opens;
        });
        const std::size_t orbs = HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.size();
        quests.OnMessageBtnClick(0);
        FrameFor(0.2);
        EXPECT_TRUE(HomeManager::GetQuestInfo().IsAnswered);
        EXPECT_EQ(HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList.size(), orbs + 1) << "the gift";
        ASSERT_EQ(opened.size(), 1u);
        // A match at position 0 checks the beginning of the link; the ids filled in after it are
        // left open.
        EXPECT_EQ(opened[0].rfind("https://survey.torv.test/island?ids=", 0), 0u) << opened[0];
        const std::vector<std::string> said =
            opens ? std::vector<std::string>{} : std::vector<std::string>{"Survey_Toast_NoPage"};
        EXPECT_EQ(ToastTexts(), said) << (opens ? "the page itself answers" : "the tap is answered");
        ui::ToastHelper::Clear();
        FrameFor(0.5);
    }
}

}  // namespace
}  // namespace torv::player
