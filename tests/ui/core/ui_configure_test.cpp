// The screen registry's table.
#include "ui/core/ui_configure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/res_define.h"

namespace torv::ui {
namespace {

// Checks the table that gives each screen class its template, layer, depth and flags. The tests
// compare the table with a written list of names, count its flags, sample some rows and load it
// into the registry. This lookup serves the last two uses: it finds a row by exact class name and
// throws when there is none, so a missing screen fails the test that asked for it. A new screen
// needs its name added to the list and the totals below raised to match.
const UIDescriptor& Row(std::string_view name) {
    const auto list = UIConfigure::UIList();
    const auto it = std::find_if(list.begin(), list.end(), [&](const UIConfigEntry& e) { return e.className == name; });
    if (it == list.end()) throw std::runtime_error("no row " + std::string(name));
    return it->desc;
}

/// The screens of the game, as the table listed them when it was written out in one place: a row
/// that a screen's source stops giving, or whose object the build no longer links, goes missing.
constexpr std::string_view kScreens = R"(
ActivityChestUI ActivityMainUI ActivityMissionRewardEntryUI ActivityMissionRewardUI ActivityPointProgressUI
ActivityRewardUI ActivityWarmUpUI AdLoadingUI AddChallengeTimeUi AnnouncementUI ArchiveSelectUI
BattlePassHelpUI BattlePassPurchaseUI BattlePassSkipLevelUI BattlePassUI BookUi CashBoxUi ChainUi
ChallengeDetailUI ChallengeFailUi ChallengeLevelGoalUi ChallengeVictoryUi Charge3BundleUIImplActivity
Charge3BundleUIImplMonopoly ContinuousBundleUI CountDownUI CurrencyUI DailyCheckinUI DailyChestCoolUI
DailyChestUi DailyTradeEntryUi DailyTradeUi DiagnoseDialog DragonPowerNotEnoughUi ElementDetailUI
ErrorContactUsUI EventFireDragonCountDownUI EventFireDragonHelpUI EventFireDragonOpenUI
EventFireDragonWarmUpUI EventShopUI ExitChallengeLevelUi ExitCommonLevelUi FaceBookErrUI FaceBookOKUI
FaceBookUI FloatingAdUI FloatingBundleUI FuncDirectorUI GetUserPowerUi GuideElementTipTextUI
GuideElementTipUI GuideFloatingTipTextUI GuideHandSceneUI GuideHandUI GuideHeadUpUI GuideMaskUI
GuideMaskUIDead HomeMainUI IapShopUi LevelChestUI LevelChestUnlockUI LevelClockUI LevelDetailUI LevelGoalUi
LevelMainUI LevelMapNewUI LevelMapUi LevelVictoryUi LoaderUI LoadingUI LoginUI MailDetailUI MailUI MaskUI
MessageBoxUI MissionUI NavigationUI NeedUpgradeUI NewNpcShowUI NewResourceChestUI NormalLevelRewardUI
PuzzleCountdownUI PuzzleHelpUI PuzzleMainUI PuzzleOpenUI PuzzleSubUI PuzzleWarmUpUI QuitUI RateCheckUI
RatePreUI ReadyUI ResourceInfoUI ReturnCampConfirmUi ReturnCampUi RewardConfirmUI RewardOrbOverlayUI
RichManCountdownUI RichManHelpUI RichManMainUI RichManMissionUI RichManOpenUI RichManPointSelectUI
RichManRoundRewardUI RichManWarmUpUI SaveFailedUI SettingUi ShopActivityUI ShopLevelUI ShopUI SupperFairyUI
SyncMainUI TalkUI TaskStarDialog ToastArrowUI ToastBigUI ToastUI UserPowerFullUi WorldBgUI
WorldBlessingWellUI WorldBonusTextUI WorldBuildUI WorldComboTextUI0 WorldComboTextUI1 WorldComboTextUI2
WorldComboTextUI3 WorldComboTextUI4 WorldComboTextUI5 WorldCountDownUi WorldCurrencyTextUI WorldDeadTipsUI
WorldDragonTextUI WorldElementPileUI WorldElementQuestUpgradeUI WorldElementUpEntryUI WorldElementUpgradeUI
WorldFogChunkMaskUI WorldFogChunkNormalUI WorldFogMaskGuideUI WorldFogPaidUi WorldHouseSpeedUi WorldHouseUi
WorldHpTipsUI WorldJarEntryUi WorldNewItemTextUI WorldNpcTalkTextUI WorldNpcWorkUI WorldPointTextUI
WorldPollutionUi WorldQuestBoxUI WorldSceneTextUI WorldStatusUI WorldStorageTextUI WorldSuperDeadTipsUI
WorldTapConfirmUI WorldWorkArrowUI
)";

// ElementsAreArray compares order and length as well as content, so a row that is extra, missing,
// doubled or out of place fails here. A new name must go into the list at its sorted place.
TEST(UIConfigureTest, EveryScreenGivesItsRowBesideItsClassAndTheTableIsInClassNameOrder) {
    std::vector<std::string> expected, names;
    std::istringstream words{std::string(kScreens)};
    // Reading by words splits at any white space, so the line breaks in the list carry no meaning.
    for (std::string word; words >> word;) expected.push_back(word);
    for (const auto& entry : UIConfigure::UIList()) names.emplace_back(entry.className);
    EXPECT_THAT(names, testing::ElementsAreArray(expected));
}

TEST(UIConfigureTest, TheTableHoldsEveryScreenOnceWithItsFlags) {
    const auto list = UIConfigure::UIList();
    // Stops the test at once when the size is wrong, as the flag totals below would then say
    // little.
    ASSERT_EQ(list.size(), 156u);
    std::set<std::string_view> names;
    int openMore = 0, permanent = 0;
    for (const auto& entry : list) {
        // The set drops repeated names, so finding 156 in it as well as in the list proves that no
        // class has two rows.
        names.insert(entry.className);
        // The flags add up as 0 or 1 each, which gives a total per flag. Changing a flag on one
        // screen moves the total by one, so it can't happen unnoticed.
        openMore += entry.desc.OpenMore();
        permanent += entry.desc.IsPermanent();
        EXPECT_FALSE(entry.desc.Cached()) << entry.className << ": every screen is destroyed when it closes";
    }
    EXPECT_EQ(names.size(), 156u);
    EXPECT_EQ(openMore, 41);
    EXPECT_EQ(permanent, 51);
    // The classes left out on purpose must really be absent, or the exemption in the last test
    // would be hiding a row that exists.
    for (std::string_view name : UIConfigure::UnregisteredOnPurpose()) EXPECT_FALSE(names.contains(name)) << name;
}

TEST(UIConfigureTest, RowsNameTheirTemplateLayerAndDepth) {
    using catalog::ResDefine;
    // The sample leans towards rows that can't be worked out from the class name. ShopLevelUI is
    // built from ShopUI's template, and ArchiveSelectUI and SyncMainUI share one template and
    // depth and differ only in being permanent. WorldBgUI has a negative depth.
    const struct {
        std::string_view name;
        const catalog::CatalogUri& uri;
        UIDepthMode mode;
        int depth;
        bool permanent;
    } cases[] = {
        {"ShopLevelUI", ResDefine::UiShop::ShopUI, UIDepthMode::Top, 10, false},
        {"ArchiveSelectUI", ResDefine::UiLogin::SyncMainUI, UIDepthMode::Top, 10, true},
        {"SyncMainUI", ResDefine::UiLogin::SyncMainUI, UIDepthMode::Top, 10, false},
        {"WorldBgUI", ResDefine::UiWorld::WorldBgUI, UIDepthMode::Bottom, -10, true},
        {"WorldComboTextUI3", ResDefine::UiWorldText::WorldComboTextU3, UIDepthMode::Bottom, 0, true},
        {"MessageBoxUI", ResDefine::UiCommon::MessageBoxUI, UIDepthMode::Top, 30, false},
        {"NavigationUI", ResDefine::UiCommon::NavigationUI, UIDepthMode::Normal, 5, true},
        {"RewardOrbOverlayUI", ResDefine::UiCommon::RewardOrbOverlayUI, UIDepthMode::Top, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDescriptor& row = Row(c.name);
        EXPECT_EQ(row.Uri(), c.uri.Uri());
        EXPECT_EQ(row.DepthMode(), c.mode);
        EXPECT_EQ(row.DepthIndex(), c.depth);
        EXPECT_EQ(row.IsPermanent(), c.permanent);
    }
}

TEST(UIConfigureTest, EveryBuiltScreenClassHasARowAndARestartRegistersNoDuplicates) {
    const auto unregistered = UIConfigure::UnregisteredOnPurpose();
    // Goes from the classes to the table, the opposite way to the tests above: a screen class that
    // was built but given no row shows up here, unless it is named as left out.
    for (const ScreenType* type : ScreenTypes::All())
        if (std::find(unregistered.begin(), unregistered.end(), type->name) == unregistered.end())
            EXPECT_NO_THROW(Row(type->name)) << type->name;
    // The second round stands for a restart. Clearing first is what makes it work: the count ends
    // at 156 and not 312.
    for (int start = 0; start < 2; ++start) {
        UIRegistry::Clear();
        UIRegistry::Register(UIConfigure::UIList());
    }
    EXPECT_EQ(UIRegistry::Count(), 156);
    // Without a Clear in between, registering the same rows again is an error and doesn't silently
    // replace them.
    EXPECT_THROW(UIRegistry::Register(UIConfigure::UIList()), std::logic_error);
    EXPECT_TRUE(UIRegistry::IsInMaskedList("ShopUI"));
    EXPECT_FALSE(UIRegistry::IsInMaskedList("ShopLevelUI")) << "membership is by exact class";
    // The registry is static, so it is left empty for whatever test runs next.
    UIRegistry::Clear();
}

}  // namespace
}  // namespace torv::ui
