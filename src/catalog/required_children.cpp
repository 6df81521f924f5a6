#include "catalog/required_children.h"

#include <array>

namespace torv::catalog {

namespace {

using Paths = std::string_view;

// The activity dialogs' theme dressing (the table of the activity screens): the pictures and
// titles each dialog is dressed with.
constexpr std::array<Paths, 7> kActivityReward{
    "Dialog/BackGround",      "Dialog/BackGround/DialogBg",      "Dialog/BackGround/ContentBg",
    "Dialog/BackGround/Name", "Dialog/BackGround/Name/NameText", "Dialog/BackGround/CloseButton",
    "Dialog/Reward/Content",
};
constexpr std::array<Paths, 7> kActivityWarmUp{
    "Dialog/BackGround",
    "Dialog/BackGround/DialogBg",
    "Dialog/BackGround/ContentBg",
    "Dialog/BackGround/ContentBg/ContentBorder/ContentMask/Content",
    "Dialog/BackGround/Name/NameText",
    "Dialog/BackGround/CloseButton",
    "Dialog/ComingSoon",
};
constexpr std::array<Paths, 5> kActivityMissionReward{
    "Dialog/BackGround", "Dialog/BackGround/DialogBg", "Dialog/BackGround/ContentBg", "Dialog/BackGround/CloseButton",
    "Dialog/TitleText",
};
constexpr std::array<Paths, 9> kActivityChest{
    "Dialog/BackGround/DialogBg",
    "Dialog/BackGround/Name/NameText",
    "Dialog/BackGround/CloseButton",
    "Dialog/ActivityFreeChest/Free/BuyButton/Text",
    "Dialog/ActivityPaidChest1/BuyButton/Text",
    "Dialog/ActivityPaidChest2/BuyButton/Text",
    "Dialog/ActivityPaidChest3/BuyButton/Text",
    "Dialog/ActivityFreeChest/Box/UIActor",
    "Dialog/ActivityPaidChest3/Box/UIActor",
};
// The currency bar's counters.
constexpr std::array<Paths, 12> kCurrencyBar{
    "Coin/BarBgImage", "Coin/NumText",   "Coin/Mask",      "Coin/IconImage", "Wood/BarBgImage", "Wood/NumText",
    "Wood/Mask",       "Wood/IconImage", "Gem/BarBgImage", "Gem/NumText",    "Gem/Mask",        "Gem/IconImage",
};
// A blessing well: its filling state with the fill and the loop animations, and its full state.
constexpr std::array<Paths, 3> kBlessingWell{"renderer1", "dec0", "dec1"};
// A loot orb: where the reward it shows is mounted.
constexpr std::array<Paths, 1> kLootOrb{"display"};
// The world screens' parts that are measured to keep them clear of the side buttons, the coin in
// a coin gain's text, and the point text a claimed quest mission's points fly from.
constexpr std::array<Paths, 5> kFogChunkNormal{"Lock/Icon", "Lock/Progress", "Lock/Des", "Tap", "Tap/TipsText"};
constexpr std::array<Paths, 2> kDailyChest{"Content/TimeBar", "Content/TimeBar/ReadyText"};
constexpr std::array<Paths, 2> kWorldCurrencyText{"Scale/Text", "Scale/Coin"};
// The navigation bar's mail button writes its count into its red dot.
constexpr std::array<Paths, 1> kNavigationBar{"Content/Folder/Content/Mail/RedDot/NumText"};
constexpr std::array<Paths, 3> kQuestUpgradeRows{
    "Dialog/QuestContent/QuestUpgradeMissionItem0/PointValue",
    "Dialog/QuestContent/QuestUpgradeMissionItem1/PointValue",
    "Dialog/QuestContent/QuestUpgradeMissionItem2/PointValue",
};

constexpr std::array<RequiredChildren, 12> kTable{{
    {"ui/activity/activity/ActivityRewardUI", kActivityReward},
    {"ui/activity/activity/ActivityWarmUpUI", kActivityWarmUp},
    {"ui/activity/activity/ActivityMissionRewardUI", kActivityMissionReward},
    {"ui/activity/activity/ActivityChestUI", kActivityChest},
    {"ui/currency/CurrencyUI", kCurrencyBar},
    {"map/element/wishing_well", kBlessingWell},
    {"map/element/loot_orb", kLootOrb},
    {"ui/world/world/WorldFogChunkNormalUI", kFogChunkNormal},
    {"ui/home/dailychest/DailyChestUI", kDailyChest},
    {"ui/world/text/WorldCurrencyText", kWorldCurrencyText},
    {"ui/world/elementquestupgradeui/WorldElementQuestUpgradeUI", kQuestUpgradeRows},
    {"ui/common/common/NavigationUI", kNavigationBar},
}};

}  // namespace

std::span<const RequiredChildren> RequiredTemplateChildren() {
    return kTable;
}

}  // namespace torv::catalog
