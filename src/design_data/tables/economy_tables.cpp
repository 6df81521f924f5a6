/*
 * Ties the column names of the shop, charge, check-in, advert, battle pass and rule tables to the
 * row fields that hold their values. Each Columns() builds a static array on its first call and
 * returns a span over it, so the span stays valid after the return. The templates in configs.cpp
 * walk these arrays to render, encode and edit cells, so a field without an entry is invisible to
 * them. ID stands first in each list because SetCell refuses index 0 as the id column. Marks such
 * as refers and textKey travel as column meta, which ColumnsOf copies out.
 */
#include "design_data/tables/economy_tables.h"

namespace torv::design_data {

// Type, SceneType, PriceType and PriceRule are enumerations, so their member names reach callers
// through ColumnsOf. PriceIncrease is a list, while Price and PriceLimit are single numbers.
std::span<const Column<ConfShop>> ConfShop::Columns() {
    using R = ConfShop;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Type>("Type"),
        Col<&R::SceneType>("SceneType"),
        Col<&R::Scene>("Scene"),
        Col<&R::ItemShow>("ItemShow"),
        Col<&R::ItemGain>("ItemGain"),
        Col<&R::ItemGainBox>("ItemGainBox"),
        Col<&R::ItemOrder>("ItemOrder"),
        Col<&R::ItemLimit>("ItemLimit"),
        Col<&R::ItemUnlock>("ItemUnlock"),
        Col<&R::PriceType>("PriceType"),
        Col<&R::Price>("Price"),
        Col<&R::PriceRule>("PriceRule"),
        Col<&R::PriceIncrease>("PriceIncrease"),
        Col<&R::PriceLimit>("PriceLimit"),
    };
    return columns;
}

// Indexes run left to right, then down: Order is 1, Item 2, ItemLimit 3 and Price 4. Inserting an
// entry shifts the index of those after it for CellText and SetCell.
std::span<const Column<ConfShopTrade>> ConfShopTrade::Columns() {
    using R = ConfShopTrade;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),       Col<&R::Order>("Order"),
        Col<&R::Item>("Item"),   Col<&R::ItemLimit>("ItemLimit"),
        Col<&R::Price>("Price"), Col<&R::PriceIncrease>("PriceIncrease"),
        Col<&R::Power>("Power"), Col<&R::Prob>("Prob"),
    };
    return columns;
}

// The string is the attribute name that RenderXml writes, so "Classfication" must keep the
// spelling the table data uses. Name carries the textKey mark, while Label is a plain string here,
// unlike Label in shopevent.
std::span<const Column<ConfShopCharge>> ConfShopCharge::Columns() {
    using R = ConfShopCharge;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Type>("Type"),
        Col<&R::Classfication>("Classfication"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Price>("Price"),
        Col<&R::OriginPrice>("OriginPrice"),
        Col<&R::AccumValue>("AccumValue"),
        Col<&R::GooglePlayBundle>("GooglePlayBundle"),
        Col<&R::AppleStoreBundle>("AppleStoreBundle"),
        Col<&R::Icon>("Icon"),
        Col<&R::Effect>("Effect"),
        Col<&R::Limit>("Limit"),
        Col<&R::Value>("Value"),
        Col<&R::Label>("Label"),
        Col<&R::Order>("Order"),
        Col<&R::RewardGem>("RewardGem"),
        Col<&R::RewardItem>("RewardItem"),
    };
    return columns;
}

// PurchaseType and SpecialGain are fields that share the names of their enumeration types;
// &R::PurchaseType picks the field, not the type.
std::span<const Column<ConfShopEvent>> ConfShopEvent::Columns() {
    using R = ConfShopEvent;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::PurchaseType>("PurchaseType"),
        Col<&R::SpecialShow>("SpecialShow"),
        Col<&R::SpecialGain>("SpecialGain"),
        Col<&R::ItemGain>("ItemGain"),
        Col<&R::PriceShow>("PriceShow"),
        Col<&R::Price>("Price"),
        Col<&R::LimitCount>("LimitCount"),
        Col<&R::Value>("Value"),
        Col<&R::Title>("Title", {.textKey = true}),
        Col<&R::Label>("Label", {.textKey = true}),
    };
    return columns;
}

// The ChargeNum bounds are floats while IntervalTime is an integer. AdRewardId holds a list of id
// and count pairs despite its singular name.
std::span<const Column<ConfShopAd>> ConfShopAd::Columns() {
    using R = ConfShopAd;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ChargeNumMin>("ChargeNumMin"),
        Col<&R::ChargeNumMax>("ChargeNumMax"),
        Col<&R::IntervalTime>("IntervalTime"),
        Col<&R::AdRewardId>("AdRewardId"),
    };
    return columns;
}

// ElementGain holds id and count pairs, but ElementBonusGain holds ConfigProbCount entries, which
// add a weight. A cell moved from one to the other therefore needs a different shape.
std::span<const Column<ConfDailyTrade>> ConfDailyTrade::Columns() {
    using R = ConfDailyTrade;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::UnlockPower>("UnlockPower"),
        Col<&R::RandomPro>("RandomPro"),
        Col<&R::ElementOffer>("ElementOffer"),
        Col<&R::ElementOfferNum>("ElementOfferNum"),
        Col<&R::ElementGain>("ElementGain"),
        Col<&R::ElementGainNum>("ElementGainNum"),
        Col<&R::ElementGainPackage>("ElementGainPackage"),
        Col<&R::ElementBonusGain>("ElementBonusGain"),
        Col<&R::ElementBonusGainPro>("ElementBonusGainPro"),
        Col<&R::ElementBonusGainPackage>("ElementBonusGainPackage"),
    };
    return columns;
}

// ChargeBundle holds one shopcharge id per row, at index 3. NeedBundle is a plain integer with no
// refers mark, so its column meta names no table.
std::span<const Column<ConfContinuousCharge>> ConfContinuousCharge::Columns() {
    using R = ConfContinuousCharge;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),           Col<&R::NeedBundle>("NeedBundle"),
        Col<&R::NeedDay>("NeedDay"), Col<&R::ChargeBundle>("ChargeBundle", {.refers = "shopcharge"}),
        Col<&R::Reward1>("Reward1"), Col<&R::Reward2>("Reward2"),
        Col<&R::Reward3>("Reward3"),
    };
    return columns;
}

// The field is a list, so one cell can name several shopcharge rows, where ChargeBundle in
// continuouscharge names one.
std::span<const Column<ConfParachuteCharge>> ConfParachuteCharge::Columns() {
    using R = ConfParachuteCharge;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ChargeBundle>("ChargeBundle", {.refers = "shopcharge"}),
        Col<&R::NeedChargeMin>("NeedChargeMin"),
        Col<&R::NeedChargeMax>("NeedChargeMax"),
    };
    return columns;
}

// The refers strings are table keys and must match a row class's kKey: ChargeID points at one
// ConfShopCharge row, TierDetail at a list of ConfBattlePassTier rows. TierMainShow is a list too
// but carries no such mark.
std::span<const Column<ConfBattlePass>> ConfBattlePass::Columns() {
    using R = ConfBattlePass;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Describe>("Describe", {.textKey = true}),
        Col<&R::ChargeID>("ChargeID", {.refers = "shopcharge"}),
        Col<&R::TierDetail>("TierDetail", {.refers = "battlepasstier"}),
        Col<&R::TierMainShow>("TierMainShow"),
        Col<&R::BonusReward>("BonusReward"),
        Col<&R::BonusRewardPackage>("BonusRewardPackage"),
        Col<&R::BonusNeedScore>("BonusNeedScore"),
        Col<&R::DailyQuest>("DailyQuest"),
        Col<&R::DailyQuestScore>("DailyQuestScore"),
        Col<&R::WeeklyQuest>("WeeklyQuest"),
        Col<&R::WeeklyQuestScore>("WeeklyQuestScore"),
        Col<&R::SeasonQuest>("SeasonQuest"),
        Col<&R::SeasonQuestScore>("SeasonQuestScore"),
    };
    return columns;
}

// Each reward is a single optional pair, not a list, so a tier without a reward can be told from a
// pair of zeros.
std::span<const Column<ConfBattlePassTier>> ConfBattlePassTier::Columns() {
    using R = ConfBattlePassTier;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::NeedScore>("NeedScore"),
        Col<&R::RewardFree>("RewardFree"),
        Col<&R::RewardPay1>("RewardPay1"),
        Col<&R::RewardPay2>("RewardPay2"),
        Col<&R::SkipPrice>("SkipPrice"),
    };
    return columns;
}

// After ID and Order the columns alternate, so day n has its reward at index 2n and its count at
// 2n + 1: day 5 is at 10 and 11, and day 7 ends the table at 14 and 15. Keep each pair together if
// the list changes.
std::span<const Column<ConfDailyBonusWeekReward>> ConfDailyBonusWeekReward::Columns() {
    using R = ConfDailyBonusWeekReward;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),           Col<&R::Order>("Order"),   Col<&R::Reward1>("Reward1"), Col<&R::Count1>("Count1"),
        Col<&R::Reward2>("Reward2"), Col<&R::Count2>("Count2"), Col<&R::Reward3>("Reward3"), Col<&R::Count3>("Count3"),
        Col<&R::Reward4>("Reward4"), Col<&R::Count4>("Count4"), Col<&R::Reward5>("Reward5"), Col<&R::Count5>("Count5"),
        Col<&R::Reward6>("Reward6"), Col<&R::Count6>("Count6"), Col<&R::Reward7>("Reward7"), Col<&R::Count7>("Count7"),
    };
    return columns;
}

// NeedDay and Reward are both lists within one cell, so a row can hold several of each, unlike the
// weekly table with its separate columns per day.
std::span<const Column<ConfDailyBonusMonthReward>> ConfDailyBonusMonthReward::Columns() {
    using R = ConfDailyBonusMonthReward;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Order>("Order"),
        Col<&R::NeedDay>("NeedDay"),
        Col<&R::Reward>("Reward"),
    };
    return columns;
}

// Limiter is a plain string and its parameters are integers in a column of their own. LabelName
// alone is marked as a text key.
std::span<const Column<ConfAdditionCheckinConfigure>> ConfAdditionCheckinConfigure::Columns() {
    using R = ConfAdditionCheckinConfigure;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Limiter>("Limiter"),
        Col<&R::LabelName>("LabelName", {.textKey = true}),
        Col<&R::LimiterParams>("LimiterParams"),
        Col<&R::RewardInfo1>("RewardInfo1"),
        Col<&R::RewardInfo2>("RewardInfo2"),
    };
    return columns;
}

// The integer ID finds the row, and the string AdID is its value. SetCell can change the second
// but not the first.
std::span<const Column<ConfAdID>> ConfAdID::Columns() {
    using R = ConfAdID;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::AdID>("AdID"),
    };
    return columns;
}

// TimeCountMax comes before TimeCountMin, at indexes 12 and 13, whereas the LoadDay and ChargeNum
// pairs put the minimum first. Both are integers, so a caller that swaps the indexes gets no type
// error.
std::span<const Column<ConfFloatingAd>> ConfFloatingAd::Columns() {
    using R = ConfFloatingAd;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::FloatingId>("FloatingId"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::FloatingModel>("FloatingModel"),
        Col<&R::LoadDayMin>("LoadDayMin"),
        Col<&R::LoadDayMax>("LoadDayMax"),
        Col<&R::ChargeNumMin>("ChargeNumMin"),
        Col<&R::ChargeNumMax>("ChargeNumMax"),
        Col<&R::FloatingAdTime>("FloatingAdTime"),
        Col<&R::AdReward1>("AdReward1"),
        Col<&R::AdReward2>("AdReward2"),
        Col<&R::AdReward3>("AdReward3"),
        Col<&R::TimeCountMax>("TimeCountMax"),
        Col<&R::TimeCountMin>("TimeCountMin"),
        Col<&R::IsAdvanced>("IsAdvanced"),
    };
    return columns;
}

// A new setting is a new column here, not a new row. Lists and single integers are mixed:
// LevelAddTime is one number, LevelAddTimePrice a list.
std::span<const Column<ConfRuleParameter>> ConfRuleParameter::Columns() {
    using R = ConfRuleParameter;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::InitialCoin>("InitialCoin"),
        Col<&R::InitialWood>("InitialWood"),
        Col<&R::InitialGem>("InitialGem"),
        Col<&R::InitialUserPower>("InitialUserPower"),
        Col<&R::UserPowerRestore>("UserPowerRestore"),
        Col<&R::AdColdTime>("AdColdTime"),
        Col<&R::MaxNpcCountInCamp>("MaxNpcCountInCamp"),
        Col<&R::NpcWorkRadius>("NpcWorkRadius"),
        Col<&R::DailyTradeTime>("DailyTradeTime"),
        Col<&R::DailyChestTime>("DailyChestTime"),
        Col<&R::LevelAddTime>("LevelAddTime"),
        Col<&R::LevelAddTimePrice>("LevelAddTimePrice"),
        Col<&R::CampOperableScope>("CampOperableScope"),
        Col<&R::ParachuteBundleTime>("ParachuteBundleTime"),
    };
    return columns;
}

// Name is a RuleFeatureName value rather than text, so it has no textKey mark, unlike Name in
// battlepass. UnlockGuide is the one list; the other conditions are single integers.
std::span<const Column<ConfRuleFeature>> ConfRuleFeature::Columns() {
    using R = ConfRuleFeature;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Name>("Name"),
        Col<&R::UnlockPower>("UnlockPower"),
        Col<&R::UnlockFog>("UnlockFog"),
        Col<&R::UnlockGuide>("UnlockGuide"),
        Col<&R::GameDay>("GameDay"),
    };
    return columns;
}

// The box is named by BoxID and not by the row's ID, so two rows can give the same box.
std::span<const Column<ConfRuleStarterBox>> ConfRuleStarterBox::Columns() {
    using R = ConfRuleStarterBox;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::BoxID>("BoxID", {.refers = "elementbox"}),
    };
    return columns;
}

// Has the same shape as rulestarterbox: BoxID can be edited through SetCell, while the ID that
// places the row stays fixed.
std::span<const Column<ConfRuleDailyBox>> ConfRuleDailyBox::Columns() {
    using R = ConfRuleDailyBox;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::BoxID>("BoxID", {.refers = "elementbox"}),
    };
    return columns;
}

// The row's ID is itself the elementbox id, so there is no BoxID column and SetCell cannot move a
// row to another box. UnlockTime is marked positive; UnlockPrice carries no such mark.
std::span<const Column<ConfRuleLevelBox>> ConfRuleLevelBox::Columns() {
    using R = ConfRuleLevelBox;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID", {.refers = "elementbox"}),
        Col<&R::UnlockTime>("UnlockTime", {.positive = true}),
        Col<&R::UnlockPrice>("UnlockPrice"),
    };
    return columns;
}

// The tip is declared as a text key, so the mark must stay if the column is renamed.
std::span<const Column<ConfRuleLoadingTips>> ConfRuleLoadingTips::Columns() {
    using R = ConfRuleLoadingTips;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Tips>("Tips", {.textKey = true}),
    };
    return columns;
}

}  // namespace torv::design_data
