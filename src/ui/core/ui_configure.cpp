#include "ui/core/ui_configure.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "catalog/res_define.h"

namespace torv::ui {

namespace {

using catalog::CatalogUri;
using catalog::ResDefine;

constexpr bool kMore = true, kOne = false;
constexpr bool kPermanent = true, kTransient = false;
/// No registered screen is parked for reuse: every screen is destroyed when it closes.
constexpr bool kNotCached = false;

UIConfigEntry Row(std::string_view className, const CatalogUri& uri, bool openMore, bool isPermanent, UIDepthMode mode,
                  int depthIndex) {
    return {className, UIDescriptor(uri.Uri(), openMore, kNotCached, isPermanent, mode, depthIndex)};
}

std::vector<UIConfigEntry> BuildList() {
    return {
        Row("LoaderUI", ResDefine::Ui::LoaderUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("ToastUI", ResDefine::UiToast::ToastUI, kMore, kPermanent, UIDepthMode::Top, 20),
        Row("ToastBigUI", ResDefine::UiToast::ToastBigUI, kMore, kPermanent, UIDepthMode::Top, 20),
        Row("ToastArrowUI", ResDefine::UiToast::ToastArrowUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("NavigationUI", ResDefine::UiCommon::NavigationUI, kOne, kPermanent, UIDepthMode::Normal, 5),
        Row("TalkUI", ResDefine::UiCommon::TalkUI, kOne, kPermanent, UIDepthMode::Top, 60),
        Row("ResourceInfoUI", ResDefine::UiCommon::ResourceInfoUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("LoadingUI", ResDefine::UiCommon::LoadingUI, kMore, kPermanent, UIDepthMode::Top, 50),
        Row("MaskUI", ResDefine::UiCommon::MaskUI, kMore, kPermanent, UIDepthMode::Top, 50),
        Row("RewardConfirmUI", ResDefine::UiCommonReward::RewardConfirmUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("MessageBoxUI", ResDefine::UiCommon::MessageBoxUI, kOne, kTransient, UIDepthMode::Top, 30),
        Row("QuitUI", ResDefine::UiCommon::QuitUI, kOne, kTransient, UIDepthMode::Top, 30),
        Row("ReadyUI", ResDefine::UiCommon::ReadyUI, kOne, kPermanent, UIDepthMode::Top, 80),
        Row("ElementDetailUI", ResDefine::UiCommon::ElementDetailUI, kOne, kTransient, UIDepthMode::Top, 20),
        Row("SupperFairyUI", ResDefine::UiCommon::SupperFairyUI, kOne, kTransient, UIDepthMode::Top, 60),
        Row("CountDownUI", ResDefine::UiCommon::CountDownUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("RewardOrbOverlayUI", ResDefine::UiCommon::RewardOrbOverlayUI, kOne, kPermanent, UIDepthMode::Top, 200),
        Row("AnnouncementUI", ResDefine::UiCommon::AnnouncementUI, kOne, kPermanent, UIDepthMode::Top, 100),
        Row("CurrencyUI", ResDefine::UiCurrency::CurrencyUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("WorldBgUI", ResDefine::UiWorld::WorldBgUI, kOne, kPermanent, UIDepthMode::Bottom, -10),
        Row("WorldDeadTipsUI", ResDefine::UiWorld::WorldDeadTipsUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldWorkArrowUI", ResDefine::UiWorld::WorldWorkArrowUI, kOne, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldSuperDeadTipsUI", ResDefine::UiWorld::WorldSuperDeadTipsUI, kMore, kTransient, UIDepthMode::Bottom,
            0),
        Row("WorldBuildUI", ResDefine::UiWorld::WorldBuildUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldBlessingWellUI", ResDefine::UiWorld::WorldBlessingWellUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldPollutionUi", ResDefine::UiWorld::WorldPollutionUi, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldHouseUi", ResDefine::UiWorld::WorldHouseUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldHouseSpeedUi", ResDefine::UiWorld::WorldHouseSpeedUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("WorldElementPileUI", ResDefine::UiWorld::WorldElementPileUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldFogChunkNormalUI", ResDefine::UiWorld::WorldFogChunkNormalUI, kMore, kPermanent, UIDepthMode::Bottom,
            0),
        Row("WorldFogChunkMaskUI", ResDefine::UiWorld::WorldFogChunkMaskUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("DragonPowerNotEnoughUi", ResDefine::UiWorld::DragonPowerNotEnoughUI, kOne, kTransient, UIDepthMode::Top,
            2),
        Row("WorldFogPaidUi", ResDefine::UiWorld::WorldFogPaidUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("WorldQuestBoxUI", ResDefine::UiWorld::WorldQuestBoxUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("WorldStatusUI", ResDefine::UiWorld::WorldStatusUI, kOne, kPermanent, UIDepthMode::Normal, 0),
        Row("WorldNpcWorkUI", ResDefine::UiWorld::WorldNpcWorkUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldHpTipsUI", ResDefine::UiWorld::WorldHpTipsUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldElementUpEntryUI", ResDefine::UiWorld::WorldElementUpEntryUI, kMore, kTransient, UIDepthMode::Bottom,
            0),
        Row("WorldElementUpgradeUI", ResDefine::UiWorld::WorldElementUpUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("WorldElementQuestUpgradeUI", ResDefine::UiWorldElementquestupgradeui::WorldElementQuestUpgradeUI, kOne,
            kTransient, UIDepthMode::Top, 5),
        Row("WorldJarEntryUi", ResDefine::UiWorld::WorldJarEntryUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldCountDownUi", ResDefine::UiWorld::WorldCountDownUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("WorldFogMaskGuideUI", ResDefine::UiWorld::WorldFogMaskGuideUI, kMore, kTransient, UIDepthMode::Top, 2),
        Row("WorldTapConfirmUI", ResDefine::UiWorld::WorldTapConfirmUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("DiagnoseDialog", ResDefine::UiDiagnose::DiagnoseDialog, kOne, kTransient, UIDepthMode::Top, 6),
        Row("SettingUi", ResDefine::UiHome::SettingUI, kOne, kTransient, UIDepthMode::Top, 6),
        Row("HomeMainUI", ResDefine::UiHome::HomeMainUI, kOne, kPermanent, UIDepthMode::Normal, 0),
        Row("DailyChestUi", ResDefine::UiHomeDailychest::DailyChestUI, kOne, kPermanent, UIDepthMode::Bottom, 0),
        Row("DailyChestCoolUI", ResDefine::UiHomeDailychest::DailyChestCoolUI, kOne, kPermanent, UIDepthMode::Top, 5),
        Row("DailyTradeEntryUi", ResDefine::UiHomeDailytrade::DailyTradeEntryUI, kOne, kPermanent, UIDepthMode::Bottom,
            0),
        Row("DailyTradeUi", ResDefine::UiHomeDailytrade::DailyTradeUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("BookUi", ResDefine::UiHomeBook::BookUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("ChainUi", ResDefine::UiHomeChain::ChainUI, kOne, kTransient, UIDepthMode::Top, 3),
        Row("MissionUI", ResDefine::UiHomeMission::MissionUI, kOne, kPermanent, UIDepthMode::Normal, 5),
        Row("DailyCheckinUI", ResDefine::UiDailycheckin::DailyCheckinUI, kOne, kPermanent, UIDepthMode::Top, 10),
        Row("FaceBookUI", ResDefine::UiHomeFacebook::FaceBookUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("FaceBookOKUI", ResDefine::UiHomeFacebook::FaceBookOKUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("FaceBookErrUI", ResDefine::UiHomeFacebook::FaceBookErrUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("RatePreUI", ResDefine::UiHomeRate::RatePreUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("RateCheckUI", ResDefine::UiHomeRate::RateCheckUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("MailUI", ResDefine::UiHomeMail::MailUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("MailDetailUI", ResDefine::UiHomeMail::MailDetailUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("TaskStarDialog", ResDefine::UiHome::TaskStarDialog, kOne, kTransient, UIDepthMode::Top, 0),
        Row("FuncDirectorUI", ResDefine::UiHome::FuncDirectorUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("LevelMapUi", ResDefine::UiLevel::LevelMapUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("LevelMapNewUI", ResDefine::UiLevelLevelmapnew::LevelMapNewUI, kOne, kPermanent, UIDepthMode::Normal, 0),
        Row("ChallengeDetailUI", ResDefine::UiLevel::ChallengeDetailUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("LevelDetailUI", ResDefine::UiLevel::LevelDetailUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("LevelMainUI", ResDefine::UiLevel::LevelMainUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("LevelVictoryUi", ResDefine::UiLevel::LevelVictoryUI, kOne, kTransient, UIDepthMode::Top, 6),
        Row("NormalLevelRewardUI", ResDefine::UiLevelLevelreward::NormalLevelRewardUI, kOne, kTransient,
            UIDepthMode::Top, 5),
        Row("ChallengeVictoryUi", ResDefine::UiLevel::ChallengeVictoryUI, kOne, kTransient, UIDepthMode::Top, 6),
        Row("LevelChestUI", ResDefine::UiLevelLevelchest::LevelChestUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("LevelChestUnlockUI", ResDefine::UiLevelLevelchest::LevelChestUnlockUI, kOne, kTransient, UIDepthMode::Top,
            2),
        Row("LevelGoalUi", ResDefine::UiLevel::LevelGoalUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("ChallengeLevelGoalUi", ResDefine::UiLevel::ChallengeLevelGoalUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("ReturnCampConfirmUi", ResDefine::UiLevel::ReturnCampConfirmUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("AddChallengeTimeUi", ResDefine::UiLevel::AddChallengeTimeUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("ExitCommonLevelUi", ResDefine::UiLevel::ExitCommonLevelUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("ExitChallengeLevelUi", ResDefine::UiLevel::ExitChallengeLevelUI, kOne, kTransient, UIDepthMode::Top, 2),
        Row("ChallengeFailUi", ResDefine::UiLevel::ChallengeFailUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("UserPowerFullUi", ResDefine::UiLevel::UserPowerFullUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("LevelClockUI", ResDefine::UiLevel::LevelClockUI, kOne, kPermanent, UIDepthMode::Normal, 0),
        Row("GetUserPowerUi", ResDefine::UiLevel::GetUserPowerUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("ReturnCampUi", ResDefine::UiLevel::ReturnCampUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("AdLoadingUI", ResDefine::UiAd::AdLoadingUI, kOne, kTransient, UIDepthMode::Top, 100),
        Row("ShopUI", ResDefine::UiShop::ShopUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("ShopLevelUI", ResDefine::UiShop::ShopUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("ShopActivityUI", ResDefine::UiShop::ShopUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("EventShopUI", ResDefine::UiShop::EventShopUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("IapShopUi", ResDefine::UiIap::IapShopUi, kOne, kTransient, UIDepthMode::Top, 20),
        Row("CashBoxUi", ResDefine::UiIap::CashBoxUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("ContinuousBundleUI", ResDefine::UiCharge::ContinuousBundleUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("ActivityMainUI", ResDefine::UiActivity::ActivityMainUI, kOne, kPermanent, UIDepthMode::Normal, 0),
        Row("ActivityMissionRewardEntryUI", ResDefine::UiActivity::ActivityMissionRewardEntryUI, kOne, kPermanent,
            UIDepthMode::Normal, 5),
        Row("ActivityMissionRewardUI", ResDefine::UiActivity::ActivityMissionRewardUI, kOne, kTransient,
            UIDepthMode::Top, 0),
        Row("ActivityPointProgressUI", ResDefine::UiActivity::ActivityPointProgressUI, kOne, kPermanent,
            UIDepthMode::Top, 0),
        Row("ActivityWarmUpUI", ResDefine::UiActivity::ActivityWarmUpUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("ActivityRewardUI", ResDefine::UiActivity::ActivityRewardUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("Charge3BundleUIImplActivity", ResDefine::UiCharge::Charge3BundleUI, kOne, kTransient, UIDepthMode::Top,
            10),
        Row("ActivityChestUI", ResDefine::UiActivity::ActivityChestUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("PuzzleMainUI", ResDefine::UiPuzzleevent::PuzzleMainUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("PuzzleSubUI", ResDefine::UiPuzzleevent::PuzzleSubUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("PuzzleCountdownUI", ResDefine::UiPuzzleevent::PuzzleCountdownUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("PuzzleWarmUpUI", ResDefine::UiPuzzleevent::PuzzleWarmUpUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("PuzzleHelpUI", ResDefine::UiPuzzleevent::PuzzleHelpUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("PuzzleOpenUI", ResDefine::UiPuzzleevent::PuzzleOpenUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("RichManMainUI", ResDefine::UiRichman::RichManMainUI, kOne, kTransient, UIDepthMode::Top, 1),
        Row("RichManOpenUI", ResDefine::UiRichman::RichManOpenUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("RichManMissionUI", ResDefine::UiRichman::RichManMissionUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("RichManWarmUpUI", ResDefine::UiRichman::RichManWarmUpUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("RichManCountdownUI", ResDefine::UiRichman::RichManCountdownUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("RichManHelpUI", ResDefine::UiRichman::RichManHelpUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("RichManPointSelectUI", ResDefine::UiRichman::RichManPointSelectUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("RichManRoundRewardUI", ResDefine::UiRichman::RichManRoundRewardUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("Charge3BundleUIImplMonopoly", ResDefine::UiCharge::Charge3BundleUI, kOne, kTransient, UIDepthMode::Top,
            10),
        Row("GuideMaskUI", ResDefine::UiGuide::GuideMaskUI, kOne, kTransient, UIDepthMode::Top, 50),
        Row("NewNpcShowUI", ResDefine::UiGuide::NewNpcShowUI, kOne, kPermanent, UIDepthMode::Top, 1),
        Row("NewResourceChestUI", ResDefine::UiGuide::NewResourceChestUI, kOne, kPermanent, UIDepthMode::Top, 1),
        Row("GuideHandUI", ResDefine::UiGuide::GuideHandUI, kMore, kPermanent, UIDepthMode::Top, 27),
        Row("GuideHandSceneUI", ResDefine::UiGuide::GuideHandUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("GuideHeadUpUI", ResDefine::UiGuide::GuideHeadUpUI, kMore, kPermanent, UIDepthMode::Top, 100),
        Row("GuideElementTipUI", ResDefine::UiGuide::GuideElementTipUI, kMore, kTransient, UIDepthMode::Bottom, 0),
        Row("GuideMaskUIDead", ResDefine::UiGuide::GuideMaskUIDead, kOne, kTransient, UIDepthMode::Top, 50),
        Row("GuideElementTipTextUI", ResDefine::UiGuide::GuideElementTipTextUI, kMore, kTransient, UIDepthMode::Bottom,
            0),
        Row("GuideFloatingTipTextUI", ResDefine::UiGuide::GuideFloatingTipTextUI, kMore, kTransient,
            UIDepthMode::Bottom, 0),
        Row("BattlePassUI", ResDefine::UiBattlepass::BattlePassUI, kOne, kTransient, UIDepthMode::Top, 0),
        Row("BattlePassPurchaseUI", ResDefine::UiBattlepass::BattlePassPurchaseUI, kOne, kTransient, UIDepthMode::Top,
            0),
        Row("BattlePassSkipLevelUI", ResDefine::UiBattlepass::BattlePassSkipLevelUI, kOne, kTransient, UIDepthMode::Top,
            0),
        Row("BattlePassHelpUI", ResDefine::UiBattlepass::BattlePassHelpUI, kOne, kTransient, UIDepthMode::Top, 5),
        Row("LoginUI", ResDefine::UiLogin::LoginUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("NeedUpgradeUI", ResDefine::UiLogin::NeedUpgradeUI, kOne, kPermanent, UIDepthMode::Top, 5),
        Row("SyncMainUI", ResDefine::UiLogin::SyncMainUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("ArchiveSelectUI", ResDefine::UiLogin::SyncMainUI, kOne, kPermanent, UIDepthMode::Top, 10),
        Row("ErrorContactUsUI", ResDefine::UiCommon::ErrorContactUsUI, kOne, kPermanent, UIDepthMode::Top, 0),
        Row("SaveFailedUI", ResDefine::UiCommon::SaveFailedUI, kOne, kPermanent, UIDepthMode::Top, 15),
        Row("WorldComboTextUI0", ResDefine::UiWorldText::WorldComboTextU0, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldComboTextUI1", ResDefine::UiWorldText::WorldComboTextU1, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldComboTextUI2", ResDefine::UiWorldText::WorldComboTextU2, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldComboTextUI3", ResDefine::UiWorldText::WorldComboTextU3, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldComboTextUI4", ResDefine::UiWorldText::WorldComboTextU4, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldComboTextUI5", ResDefine::UiWorldText::WorldComboTextU5, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldBonusTextUI", ResDefine::UiWorldText::WorldBonusText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldPointTextUI", ResDefine::UiWorldText::WorldPointText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldNpcTalkTextUI", ResDefine::UiWorldText::WorldNpcTalkText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldSceneTextUI", ResDefine::UiWorldText::WorldSceneText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldDragonTextUI", ResDefine::UiWorldText::WorldDragonText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldStorageTextUI", ResDefine::UiWorldText::WorldStorageText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("WorldCurrencyTextUI", ResDefine::UiWorldText::WorldCurrencyText, kMore, kPermanent, UIDepthMode::Bottom,
            0),
        Row("WorldNewItemTextUI", ResDefine::UiWorldText::WorldNewItemText, kMore, kPermanent, UIDepthMode::Bottom, 0),
        Row("EventFireDragonCountDownUI", ResDefine::UiFiredragon::EventFireDragonCountDownUI, kOne, kTransient,
            UIDepthMode::Top, 0),
        Row("EventFireDragonOpenUI", ResDefine::UiFiredragon::EventFireDragonOpenUI, kOne, kTransient, UIDepthMode::Top,
            0),
        Row("EventFireDragonWarmUpUI", ResDefine::UiFiredragon::EventFireDragonWarmUpUI, kOne, kTransient,
            UIDepthMode::Top, 0),
        Row("EventFireDragonHelpUI", ResDefine::UiFiredragon::EventFireDragonHelpUI, kOne, kTransient, UIDepthMode::Top,
            5),
        Row("FloatingBundleUI", ResDefine::UiCharge::FloatingBundleUI, kOne, kTransient, UIDepthMode::Top, 10),
        Row("FloatingAdUI", ResDefine::UiAd::FloatingAdUI, kOne, kTransient, UIDepthMode::Top, 10),
    };
}

constexpr std::string_view kMaskedUiList[] = {"ShopUI", "IapShopUi", "ChainUi", "BookUi"};
constexpr std::string_view kUnregisteredOnPurpose[] = {
    "QuestUI", "WorldJarUi", "PassUI",          "PassBuyUI",       "WorldTextUI",    "DialogUI",
    "SceneUI", "BaseUI",     "WorldBaseTipsUI", "WorldFogChunkUI", "Charge3BundleUI"};

/// The live registry: rows in registration order, and an index by class name.
struct LiveRegistry {
    std::deque<std::pair<std::string, UIDescriptor>> rows;  // stable addresses for `Find`
    std::map<std::string, std::size_t, std::less<>> index;
};

LiveRegistry& Live() {
    static LiveRegistry registry;
    return registry;
}

}  // namespace

std::span<const UIConfigEntry> UIConfigure::UIList() {
    static const std::vector<UIConfigEntry> list = BuildList();
    return list;
}

std::span<const std::string_view> UIConfigure::MaskedUiList() {
    return kMaskedUiList;
}

std::span<const std::string_view> UIConfigure::UnregisteredOnPurpose() {
    return kUnregisteredOnPurpose;
}

void UIRegistry::Clear() {
    Live().rows.clear();
    Live().index.clear();
}

void UIRegistry::Register(std::span<const UIConfigEntry> entries) {
    for (const auto& entry : entries) Register(entry.className, entry.desc);
}

void UIRegistry::Register(std::string_view className, const UIDescriptor& desc) {
    auto& live = Live();
    if (live.index.contains(className))
        throw std::logic_error("screen class registered twice: " + std::string(className));
    live.index.emplace(std::string(className), live.rows.size());
    live.rows.emplace_back(std::string(className), desc);
}

const UIDescriptor* UIRegistry::Find(std::string_view className) {
    const auto& live = Live();
    const auto it = live.index.find(className);
    return it == live.index.end() ? nullptr : &live.rows[it->second].second;
}

int UIRegistry::Count() {
    return static_cast<int>(Live().rows.size());
}

bool UIRegistry::IsInMaskedList(std::string_view className) {
    const auto list = UIConfigure::MaskedUiList();
    return std::find(list.begin(), list.end(), className) != list.end();
}

}  // namespace torv::ui
