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
// The camp's daily trader and daily chest on the map: the areas their screens' pass-through filter
// gives tap handlers, and the chest's time bar with its words.
constexpr std::array<Paths, 3> kDailyTradeEntry{"Content/ClickArea", "Collect", "Collect/GiveButton"};
constexpr std::array<Paths, 5> kDailyChest{"Content/BoxImage", "Content/BoxCool", "Content/FeatLockClickArea",
                                           "Content/TimeBar", "Content/TimeBar/ReadyText"};

// A loot orb on the map: its bubble with the slots of what it holds, its focus ring and shadow, and
// its name label.
constexpr std::array<Paths, 7> kMapLootOrb{"ball",   "ball/element", "ball/npc",   "highlight",
                                           "shadow", "Canvas",       "Canvas/Name"};
// A fog tile: the picture its look and its opening act on.
constexpr std::array<Paths, 1> kFog{"base"};
// A floating bubble: what it carries (its touch area and where its fly-in starts), its press
// highlight and its shadow.
constexpr std::array<Paths, 3> kBubble{"element", "highlight", "shadow"};
// The A/B tester's screen: the edited id, its input, the five buttons and the calculation's area.
constexpr std::array<Paths, 9> kABTestDebugTool{
    "Panel/CurrentIdText",   "Panel/CurrentIdInput", "Panel/EnterButton",
    "Panel/RandomButton",    "Panel/ZeroButton",     "Panel/PlusButton",
    "Panel/CalculateButton", "Panel/CalculateArea",  "Panel/CalculateArea/Text",
};
// The desktop's test advert: its bar with the seconds left, the skip and close buttons, the note
// shown once it was watched.
constexpr std::array<Paths, 5> kTestAdvertCard{
    "Card/Progress", "Card/Progress/Label", "Card/Skip", "Card/Close", "Card/Watched",
};

// The tutorial's overlays: the mask's dark panels, frames and tip box, and the hand's catching
// panels round its hole; the merge hint's holder of the element copy.
constexpr std::array<Paths, 12> kGuideMask{
    "DarkMaskGroup",
    "DarkMaskGroup/Left",
    "DarkMaskGroup/Right",
    "DarkMaskGroup/Top",
    "DarkMaskGroup/Bottom",
    "DarkMaskGroup/Round",
    "DarkMaskGroup/Round/Corners",
    "DarkMaskGroup/Rectangle",
    "DarkMaskGroup/Rectangle/Edge",
    "Center",
    "TipsContent",
    "TipsContent/DesText",
};
constexpr std::array<Paths, 1> kGuideMaskDead{"DarkMaskGroup/Round"};
constexpr std::array<Paths, 6> kGuideHand{"Mask/Left", "Mask/Right", "Mask/Top", "Mask/Bottom", "Center", "Hand"};
constexpr std::array<Paths, 1> kMergeGuide{"renderer"};
// The level map: the pin's flag, and a level point's parts that the tutorial frames.
constexpr std::array<Paths, 1> kLevelMapNew{"View/Viewport/Content/Pin/Flag"};
constexpr std::array<Paths, 2> kLevelMapPoint{"Content", "Content/IconRoot"};
// The mission detail card, in the camp's mission strip and in a level's HUD alike.
constexpr std::array<Paths, 23> kMissionDetail{
    "MissionDetailPanel/Sub",
    "MissionDetailPanel/Main",
    "MissionDetailPanel/Sub/Target",
    "MissionDetailPanel/Sub/Target/Icon",
    "MissionDetailPanel/Sub/Target/Find",
    "MissionDetailPanel/Sub/Target/Find/Text",
    "MissionDetailPanel/Sub/Description",
    "MissionDetailPanel/Sub/Progress",
    "MissionDetailPanel/Sub/Progress/Label",
    "MissionDetailPanel/Sub/Done",
    "MissionDetailPanel/Sub/Done/Text",
    "MissionDetailPanel/Sub/Reward",
    "MissionDetailPanel/Sub/Reward/Text",
    "MissionDetailPanel/Sub/Reward/Item",
    "MissionDetailPanel/Sub/Skip",
    "MissionDetailPanel/Sub/Skip/Label",
    "MissionDetailPanel/Sub/Skip/Price/Text",
    "MissionDetailPanel/Sub/Next",
    "MissionDetailPanel/Sub/Next/Label",
    "MissionDetailPanel/Main/Title",
    "MissionDetailPanel/Main/Description",
    "MissionDetailPanel/Main/Icon",
    "MissionDetailPanel/Main/Count",
};

// The world screens' parts that are measured to keep them clear of the side buttons (the daily
// chest's time bar is in its row above), the coin in a coin gain's text, and the point text a
// claimed quest mission's points fly from.
constexpr std::array<Paths, 5> kFogChunkNormal{"Lock/Icon", "Lock/Progress", "Lock/Des", "Tap", "Tap/TipsText"};
constexpr std::array<Paths, 2> kWorldCurrencyText{"Scale/Text", "Scale/Coin"};
// The navigation bar's mail button writes its count into its red dot.
constexpr std::array<Paths, 1> kNavigationBar{"Content/Folder/Content/Mail/RedDot/NumText"};
constexpr std::array<Paths, 3> kQuestUpgradeRows{
    "Dialog/QuestContent/QuestUpgradeMissionItem0/PointValue",
    "Dialog/QuestContent/QuestUpgradeMissionItem1/PointValue",
    "Dialog/QuestContent/QuestUpgradeMissionItem2/PointValue",
};

constexpr RequiredChildren kTable[] = {
    {"ui/activity/activity/ActivityRewardUI", kActivityReward},
    {"ui/activity/activity/ActivityWarmUpUI", kActivityWarmUp},
    {"ui/activity/activity/ActivityMissionRewardUI", kActivityMissionReward},
    {"ui/activity/activity/ActivityChestUI", kActivityChest},
    {"ui/currency/CurrencyUI", kCurrencyBar},
    {"map/element/wishing_well", kBlessingWell},
    {"map/element/loot_orb", kLootOrb},
    {"ui/home/dailytrade/DailyTradeEntryUI", kDailyTradeEntry},
    {"ui/home/dailychest/DailyChestUI", kDailyChest},
    {"map/map/lootorb", kMapLootOrb},
    {"map/fog/fog1", kFog},
    {"map/fog/fog2", kFog},
    {"map/fog/fog3", kFog},
    {"map/fog/fog4", kFog},
    {"map/fog/fog5", kFog},
    {"map/fog/fog_special", kFog},
    {"map/floating/floating/Floating_1000000", kBubble},
    {"map/floating/floating/Floating_1000100", kBubble},
    {"map/floating/floating/Floating_1000200", kBubble},
    {"map/floating/floating/Floating_1000201", kBubble},
    {"map/floating/floating/Floating_1000202", kBubble},
    {"map/floating/floating/Floating_1000203", kBubble},
    {"map/floating/floating/Floating_1000400", kBubble},
    {"map/floating/floating/Floating_1001200", kBubble},
    {"map/floating/floating/Floating_1002200", kBubble},
    {"map/floating/floating/Floating_Ad", kBubble},
    {"map/floating/floating/Floating_Bundle", kBubble},
    {"ui/guide/GuideMaskUI", kGuideMask},
    {"ui/guide/GuideMaskUIDead", kGuideMaskDead},
    {"ui/guide/GuideHandUI", kGuideHand},
    {"map/map/mergeguide", kMergeGuide},
    {"ui/level/levelmapnew/LevelMapNewUI", kLevelMapNew},
    {"ui/level/levelmapnew/LevelMapPoint", kLevelMapPoint},
    {"ui/home/mission/MissionUI", kMissionDetail},
    {"ui/level/level/LevelMainUI", kMissionDetail},
    {"ui/abtest/ABTestDebugTool", kABTestDebugTool},
    {"ui/ads/TestAdvertCard", kTestAdvertCard},
    {"ui/world/world/WorldFogChunkNormalUI", kFogChunkNormal},
    {"ui/world/text/WorldCurrencyText", kWorldCurrencyText},
    {"ui/world/elementquestupgradeui/WorldElementQuestUpgradeUI", kQuestUpgradeRows},
    {"ui/common/common/NavigationUI", kNavigationBar},
};

}  // namespace

std::span<const RequiredChildren> RequiredTemplateChildren() {
    return kTable;
}

}  // namespace torv::catalog
