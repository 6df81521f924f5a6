#pragma once
/// Rows of the design tables: shops, purchasable bundles, check-in, adverts, the battle pass and the global rules.
/// Fields carry the column names; `Data` holds the rows by id in file order, `Get` one row or null.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_column.h"
#include "design_data/tables/table_enums.h"

namespace torv::design_data {

/// "shop": items of the camp, level and activity shops, bought with wood, coin or gems.
struct ConfShop : ConfigRow<ConfShop> {
    static constexpr std::string_view kKey = "shop";
    static std::span<const Column<ConfShop>> Columns();

    std::int32_t ID = 0;
    design_data::ShopType Type{};
    design_data::ShopSceneType SceneType{};
    std::int32_t Scene = 0;
    std::int32_t ItemShow = 0;
    std::int32_t ItemGain = 0;
    std::int32_t ItemGainBox = 0;
    std::int32_t ItemOrder = 0;
    std::int32_t ItemLimit = 0;
    std::int32_t ItemUnlock = 0;
    design_data::ShopPriceType PriceType{};
    std::int32_t Price = 0;
    design_data::ShopPriceRule PriceRule{};
    std::vector<std::int32_t> PriceIncrease;
    std::int32_t PriceLimit = 0;
};

/// "shoptrade": items of the daily shop, sold for gems.
struct ConfShopTrade : ConfigRow<ConfShopTrade> {
    static constexpr std::string_view kKey = "shoptrade";
    static std::span<const Column<ConfShopTrade>> Columns();

    std::int32_t ID = 0;
    design_data::ShopTradeOrder Order{};
    std::int32_t Item = 0;
    std::int32_t ItemLimit = 0;
    std::int32_t Price = 0;
    std::int32_t PriceIncrease = 0;
    std::vector<std::int32_t> Power;
    std::int32_t Prob = 0;
};

/// "shopcharge": purchasable bundles, referred to by id from fog chunks, boxes, events, the battle pass, the board game
/// and the offers.
struct ConfShopCharge : ConfigRow<ConfShopCharge> {
    static constexpr std::string_view kKey = "shopcharge";
    static std::span<const Column<ConfShopCharge>> Columns();

    std::int32_t ID = 0;
    design_data::ChargeType Type{};
    design_data::ChargeClassification Classfication{};
    std::string Name;
    float Price = 0;
    float OriginPrice = 0;
    float AccumValue = 0;
    std::string GooglePlayBundle;
    std::string AppleStoreBundle;
    std::string Icon;
    std::string Effect;
    std::int32_t Limit = 0;
    std::int32_t Value = 0;
    std::string Label;
    std::int32_t Order = 0;
    std::int32_t RewardGem = 0;
    std::vector<std::optional<ConfigIdCount>> RewardItem;
};

/// "shopevent": items of the board game's event shop.
struct ConfShopEvent : ConfigRow<ConfShopEvent> {
    static constexpr std::string_view kKey = "shopevent";
    static std::span<const Column<ConfShopEvent>> Columns();

    std::int32_t ID = 0;
    design_data::PurchaseType PurchaseType{};
    std::string SpecialShow;
    design_data::SpecialGain SpecialGain{};
    std::int32_t ItemGain = 0;
    std::int32_t PriceShow = 0;
    std::int32_t Price = 0;
    std::int32_t LimitCount = 0;
    std::int32_t Value = 0;
    std::string Title;
    std::string Label;
};

/// "shopad": advert offers of the shop.
struct ConfShopAd : ConfigRow<ConfShopAd> {
    static constexpr std::string_view kKey = "shopad";
    static std::span<const Column<ConfShopAd>> Columns();

    std::int32_t ID = 0;
    float ChargeNumMin = 0;
    float ChargeNumMax = 0;
    std::int32_t IntervalTime = 0;
    std::vector<std::optional<ConfigIdCount>> AdRewardId;
};

/// "dailytrade": the camp's daily trade: hand in elements, receive others.
struct ConfDailyTrade : ConfigRow<ConfDailyTrade> {
    static constexpr std::string_view kKey = "dailytrade";
    static std::span<const Column<ConfDailyTrade>> Columns();

    std::int32_t ID = 0;
    std::vector<std::int32_t> UnlockPower;
    std::int32_t RandomPro = 0;
    std::int32_t ElementOffer = 0;
    std::vector<std::int32_t> ElementOfferNum;
    std::vector<std::optional<ConfigIdCount>> ElementGain;
    std::int32_t ElementGainNum = 0;
    std::int32_t ElementGainPackage = 0;
    std::vector<std::optional<ConfigProbCount>> ElementBonusGain;
    std::int32_t ElementBonusGainPro = 0;
    std::int32_t ElementBonusGainPackage = 0;
};

/// "continuouscharge": the consecutive-day bundle; rows follow each other by id (the next bundle is id + 1).
struct ConfContinuousCharge : ConfigRow<ConfContinuousCharge> {
    static constexpr std::string_view kKey = "continuouscharge";
    static std::span<const Column<ConfContinuousCharge>> Columns();

    std::int32_t ID = 0;
    std::int32_t NeedBundle = 0;
    std::int32_t NeedDay = 0;
    std::int32_t ChargeBundle = 0;
    std::vector<std::optional<ConfigIdCount>> Reward1;
    std::vector<std::optional<ConfigIdCount>> Reward2;
    std::vector<std::optional<ConfigIdCount>> Reward3;
};

/// "parachutecharge": choice of the floating paid bundle by total spending: the first row, in file order, whose range
/// holds the spending, then one of its bundles at random.
struct ConfParachuteCharge : ConfigRow<ConfParachuteCharge> {
    static constexpr std::string_view kKey = "parachutecharge";
    static std::span<const Column<ConfParachuteCharge>> Columns();

    std::int32_t ID = 0;
    std::vector<std::int32_t> ChargeBundle;
    float NeedChargeMin = 0;
    float NeedChargeMax = 0;
};

/// "battlepass": battle pass seasons.
struct ConfBattlePass : ConfigRow<ConfBattlePass> {
    static constexpr std::string_view kKey = "battlepass";
    static std::span<const Column<ConfBattlePass>> Columns();

    std::int32_t ID = 0;
    std::string Name;
    std::string Describe;
    std::int32_t ChargeID = 0;
    std::vector<std::int32_t> TierDetail;
    std::vector<std::int32_t> TierMainShow;
    std::vector<std::optional<ConfigIdCount>> BonusReward;
    std::int32_t BonusRewardPackage = 0;
    std::int32_t BonusNeedScore = 0;
    std::vector<std::int32_t> DailyQuest;
    std::int32_t DailyQuestScore = 0;
    std::vector<std::int32_t> WeeklyQuest;
    std::int32_t WeeklyQuestScore = 0;
    std::vector<std::int32_t> SeasonQuest;
    std::int32_t SeasonQuestScore = 0;
};

/// "battlepasstier": a tier of a battle pass season: the score it needs and its rewards.
struct ConfBattlePassTier : ConfigRow<ConfBattlePassTier> {
    static constexpr std::string_view kKey = "battlepasstier";
    static std::span<const Column<ConfBattlePassTier>> Columns();

    std::int32_t ID = 0;
    std::int32_t NeedScore = 0;
    std::optional<ConfigIdCount> RewardFree;
    std::optional<ConfigIdCount> RewardPay1;
    std::optional<ConfigIdCount> RewardPay2;
    std::int32_t SkipPrice = 0;
};

/// "dailybonusweekreward": groups of seven consecutive-day check-in rewards.
struct ConfDailyBonusWeekReward : ConfigRow<ConfDailyBonusWeekReward> {
    static constexpr std::string_view kKey = "dailybonusweekreward";
    static std::span<const Column<ConfDailyBonusWeekReward>> Columns();

    std::int32_t ID = 0;
    std::int32_t Order = 0;
    std::int32_t Reward1 = 0;
    std::int32_t Count1 = 0;
    std::int32_t Reward2 = 0;
    std::int32_t Count2 = 0;
    std::int32_t Reward3 = 0;
    std::int32_t Count3 = 0;
    std::int32_t Reward4 = 0;
    std::int32_t Count4 = 0;
    std::int32_t Reward5 = 0;
    std::int32_t Count5 = 0;
    std::int32_t Reward6 = 0;
    std::int32_t Count6 = 0;
    std::int32_t Reward7 = 0;
    std::int32_t Count7 = 0;
};

/// "dailybonusmonthreward": rewards for check-in days accumulated.
struct ConfDailyBonusMonthReward : ConfigRow<ConfDailyBonusMonthReward> {
    static constexpr std::string_view kKey = "dailybonusmonthreward";
    static std::span<const Column<ConfDailyBonusMonthReward>> Columns();

    std::int32_t ID = 0;
    std::int32_t Order = 0;
    std::vector<std::int32_t> NeedDay;
    std::vector<std::optional<ConfigIdCount>> Reward;
};

/// "additioncheckinconfigure": extra check-in modules.
struct ConfAdditionCheckinConfigure : ConfigRow<ConfAdditionCheckinConfigure> {
    static constexpr std::string_view kKey = "additioncheckinconfigure";
    static std::span<const Column<ConfAdditionCheckinConfigure>> Columns();

    std::int32_t ID = 0;
    std::string Limiter;
    std::string LabelName;
    std::vector<std::int32_t> LimiterParams;
    std::vector<std::optional<ConfigIdCount>> RewardInfo1;
    std::vector<std::optional<ConfigIdCount>> RewardInfo2;
};

/// "adid": advert placement ids.
struct ConfAdID : ConfigRow<ConfAdID> {
    static constexpr std::string_view kKey = "adid";
    static std::span<const Column<ConfAdID>> Columns();

    std::int32_t ID = 0;
    std::string AdID;
};

/// "floatingad": floating advert offers.
struct ConfFloatingAd : ConfigRow<ConfFloatingAd> {
    static constexpr std::string_view kKey = "floatingad";
    static std::span<const Column<ConfFloatingAd>> Columns();

    std::int32_t ID = 0;
    std::int32_t FloatingId = 0;
    std::string Name;
    std::string FloatingModel;
    std::int32_t LoadDayMin = 0;
    std::int32_t LoadDayMax = 0;
    float ChargeNumMin = 0;
    float ChargeNumMax = 0;
    std::int32_t FloatingAdTime = 0;
    std::vector<std::optional<ConfigProbCount>> AdReward1;
    std::vector<std::optional<ConfigProbCount>> AdReward2;
    std::vector<std::optional<ConfigProbCount>> AdReward3;
    std::int32_t TimeCountMax = 0;
    std::int32_t TimeCountMin = 0;
    bool IsAdvanced = false;
};

/// "ruleparameter": global parameters; the game reads row 1 only.
struct ConfRuleParameter : ConfigRow<ConfRuleParameter> {
    static constexpr std::string_view kKey = "ruleparameter";
    static std::span<const Column<ConfRuleParameter>> Columns();

    std::int32_t ID = 0;
    std::vector<std::int32_t> InitialCoin;
    std::vector<std::int32_t> InitialWood;
    std::vector<std::int32_t> InitialGem;
    std::vector<std::int32_t> InitialUserPower;
    std::vector<std::int32_t> UserPowerRestore;
    std::int32_t AdColdTime = 0;
    std::int32_t MaxNpcCountInCamp = 0;
    std::vector<std::int32_t> NpcWorkRadius;
    std::vector<std::int32_t> DailyTradeTime;
    std::vector<std::int32_t> DailyChestTime;
    std::int32_t LevelAddTime = 0;
    std::vector<std::int32_t> LevelAddTimePrice;
    std::int32_t CampOperableScope = 0;
    std::int32_t ParachuteBundleTime = 0;
};

/// "rulefeature": when each feature opens; a feature's row is the first, in file order, whose Name is that feature.
struct ConfRuleFeature : ConfigRow<ConfRuleFeature> {
    static constexpr std::string_view kKey = "rulefeature";
    static std::span<const Column<ConfRuleFeature>> Columns();

    std::int32_t ID = 0;
    design_data::RuleFeatureName Name{};
    std::int32_t UnlockPower = 0;
    std::int32_t UnlockFog = 0;
    std::vector<std::int32_t> UnlockGuide;
    std::int32_t GameDay = 0;
};

/// "rulestarterbox": boxes given at the start.
struct ConfRuleStarterBox : ConfigRow<ConfRuleStarterBox> {
    static constexpr std::string_view kKey = "rulestarterbox";
    static std::span<const Column<ConfRuleStarterBox>> Columns();

    std::int32_t ID = 0;
    std::int32_t BoxID = 0;
};

/// "ruledailybox": the camp's daily chest; the row id is the chest's index in its cycle (1 to 49).
struct ConfRuleDailyBox : ConfigRow<ConfRuleDailyBox> {
    static constexpr std::string_view kKey = "ruledailybox";
    static std::span<const Column<ConfRuleDailyBox>> Columns();

    std::int32_t ID = 0;
    std::int32_t BoxID = 0;
};

/// "rulelevelbox": level chests, by box id.
struct ConfRuleLevelBox : ConfigRow<ConfRuleLevelBox> {
    static constexpr std::string_view kKey = "rulelevelbox";
    static std::span<const Column<ConfRuleLevelBox>> Columns();

    std::int32_t ID = 0;
    std::int32_t UnlockTime = 0;
    std::int32_t UnlockPrice = 0;
};

/// "ruleloadingtips": tips of the loading screen: when the tables are loaded, the screen takes at most 64 of them, in a
/// shuffled order.
struct ConfRuleLoadingTips : ConfigRow<ConfRuleLoadingTips> {
    static constexpr std::string_view kKey = "ruleloadingtips";
    static std::span<const Column<ConfRuleLoadingTips>> Columns();

    std::int32_t ID = 0;
    std::string Tips;
};

}  // namespace torv::design_data
