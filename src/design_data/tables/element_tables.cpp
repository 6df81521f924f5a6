/*
 * Binds the fields of the design-table rows to column names, with one list for each row type. An
 * entry pairs a pointer to a member with a name and, where needed, one option: refers, textKey or
 * positive. Columns() hands out a view of an array that is set up by the first call and lasts
 * until the program exits, so the functions share no state and can be called in any order. Fields,
 * their defaults and the table keys are declared in element_tables.h; a field added there gets a
 * column only once an entry is added here.
 */
#include "design_data/tables/element_tables.h"

namespace torv::design_data {

// The entries follow the order of the fields in the struct, so the two long lists can be compared
// side by side when one changes. Only Chain and MergeJar name a target table; product ids such as
// CollectProduct, ClickProduct and AutoProduct carry no refers, whereas the product columns of
// ConfElementBox do.
std::span<const Column<ConfElement>> ConfElement::Columns() {
    using R = ConfElement;
    // The array has to be static: a span is only a pointer and a length, so an array on the stack
    // would be gone by the time the caller reads it. A renamed field stops the build until its
    // entry follows, but the quoted name is a separate string that must be kept in step by hand.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Type>("Type"),
        Col<&R::EventID>("EventID"),
        Col<&R::isEventRemain>("isEventRemain"),
        Col<&R::Chain>("Chain", {.refers = "elementchain"}),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Des>("Des", {.textKey = true}),
        Col<&R::LevelID>("LevelID"),
        Col<&R::Level>("Level"),
        Col<&R::QualityID>("QualityID"),
        Col<&R::Quality>("Quality"),
        Col<&R::Width>("Width"),
        Col<&R::Height>("Height"),
        Col<&R::Param>("Param"),
        Col<&R::GemPurchase>("GemPurchase"),
        Col<&R::CoinSale>("CoinSale"),
        Col<&R::CoinSalePrompt>("CoinSalePrompt"),
        Col<&R::UsePrompt>("UsePrompt"),
        Col<&R::TipArrow>("TipArrow"),
        Col<&R::TipType>("TipType"),
        Col<&R::AssetPack>("AssetPack"),
        Col<&R::Icon>("Icon"),
        Col<&R::OwnEffect>("OwnEffect"),
        Col<&R::AppearEffect>("AppearEffect"),
        Col<&R::AppearSound>("AppearSound"),
        Col<&R::EffectDisplay>("EffectDisplay"),
        Col<&R::isMerge>("isMerge"),
        Col<&R::MergeProduct>("MergeProduct"),
        Col<&R::MergeByProductProb>("MergeByProductProb"),
        Col<&R::MergeLevelProductProb>("MergeLevelProductProb"),
        Col<&R::MergeJar>("MergeJar", {.refers = "elementjar"}),
        Col<&R::MergePoint>("MergePoint"),
        Col<&R::isMove>("isMove"),
        Col<&R::isCollect>("isCollect"),
        Col<&R::isCollectRequiredDead>("isCollectRequiredDead"),
        Col<&R::isCollectStopInCamp>("isCollectStopInCamp"),
        Col<&R::isCollectPriority>("isCollectPriority"),
        Col<&R::CollectProduct>("CollectProduct"),
        Col<&R::CollectTimeMin>("CollectTimeMin"),
        Col<&R::CollectTimeMax>("CollectTimeMax"),
        Col<&R::CollectProductLimit>("CollectProductLimit"),
        Col<&R::CollectNpcLimit>("CollectNpcLimit"),
        Col<&R::CollectNeedValue>("CollectNeedValue"),
        Col<&R::CollectChangeCount>("CollectChangeCount"),
        Col<&R::CollectChangeRate>("CollectChangeRate"),
        Col<&R::CollectChangeID>("CollectChangeID"),
        Col<&R::isAttackNPC>("isAttackNPC"),
        Col<&R::isAttackEnemy>("isAttackEnemy"),
        Col<&R::AttackEffect>("AttackEffect"),
        Col<&R::AttackSound>("AttackSound"),
        Col<&R::AttackProduct>("AttackProduct"),
        Col<&R::AttackProductNumMin>("AttackProductNumMin"),
        Col<&R::AttackProductNumMax>("AttackProductNumMax"),
        Col<&R::AttackNeedValue>("AttackNeedValue"),
        Col<&R::isClick>("isClick"),
        Col<&R::ClickableEffect>("ClickableEffect"),
        Col<&R::ClickEffect>("ClickEffect"),
        Col<&R::ClickSound>("ClickSound"),
        Col<&R::ClickProduct>("ClickProduct"),
        Col<&R::ClickProductNumMin>("ClickProductNumMin"),
        Col<&R::ClickProductNumMax>("ClickProductNumMax"),
        Col<&R::ClickProductList>("ClickProductList"),
        Col<&R::ClickByProduct>("ClickByProduct"),
        Col<&R::ClickByProductCountMin>("ClickByProductCountMin"),
        Col<&R::ClickByProductCountMax>("ClickByProductCountMax"),
        Col<&R::ClickCountMin>("ClickCountMin"),
        Col<&R::ClickCountMax>("ClickCountMax"),
        Col<&R::ClickResumeTimeMin>("ClickResumeTimeMin"),
        Col<&R::ClickResumeTimeMax>("ClickResumeTimeMax"),
        Col<&R::ClickChangeType>("ClickChangeType"),
        Col<&R::ClickChangeCountMin>("ClickChangeCountMin"),
        Col<&R::ClickChangeCountMax>("ClickChangeCountMax"),
        Col<&R::ClickChangeRate>("ClickChangeRate"),
        Col<&R::ClickChangeID>("ClickChangeID"),
        Col<&R::isAutoProduct>("isAutoProduct"),
        Col<&R::isAutoOnDead>("isAutoOnDead"),
        Col<&R::AutoProductEffect>("AutoProductEffect"),
        Col<&R::AutoProductSound>("AutoProductSound"),
        Col<&R::AutoProduct>("AutoProduct"),
        Col<&R::AutoProductNumMin>("AutoProductNumMin"),
        Col<&R::AutoProductNumMax>("AutoProductNumMax"),
        Col<&R::AutoProductLimit>("AutoProductLimit"),
        Col<&R::AutoProductRange>("AutoProductRange"),
        Col<&R::AutoProductTimeMin>("AutoProductTimeMin"),
        Col<&R::AutoProductTimeMax>("AutoProductTimeMax"),
        Col<&R::AutoProductType>("AutoProductType"),
        Col<&R::AutoProductTotalChangeNum>("AutoProductTotalChangeNum"),
        Col<&R::AutoProductChangeRate>("AutoProductChangeRate"),
        Col<&R::AutoProductNextID>("AutoProductNextID"),
        Col<&R::isAutoChange>("isAutoChange"),
        Col<&R::AutoChangeNextProbID>("AutoChangeNextProbID"),
        Col<&R::AutoChangeTimeMin>("AutoChangeTimeMin"),
        Col<&R::AutoChangeTimeMax>("AutoChangeTimeMax"),
    };
    // The span takes its length from the array, so a new entry needs no count to be changed.
    return columns;
}

// The product ids, DefaultProduct included, refer to "product", which is not the kKey of a row
// type in element_tables.h. A refers target is a string of its own, so a changed kKey must be
// repeated in the entries that name it.
std::span<const Column<ConfELementProduct>> ConfELementProduct::Columns() {
    using R = ConfELementProduct;
    // A pool has five numbered slots, and the number ties an id to its chance: Product3 goes with
    // ProductChance3. A sixth slot needs two new fields and two new entries.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Type>("Type"),
        Col<&R::DefaultProduct>("DefaultProduct", {.refers = "product"}),
        Col<&R::Product1>("Product1", {.refers = "product"}),
        Col<&R::ProductChance1>("ProductChance1"),
        Col<&R::Product2>("Product2", {.refers = "product"}),
        Col<&R::ProductChance2>("ProductChance2"),
        Col<&R::Product3>("Product3", {.refers = "product"}),
        Col<&R::ProductChance3>("ProductChance3"),
        Col<&R::Product4>("Product4", {.refers = "product"}),
        Col<&R::ProductChance4>("ProductChance4"),
        Col<&R::Product5>("Product5", {.refers = "product"}),
        Col<&R::ProductChance5>("ProductChance5"),
    };
    // The span has 13 entries: ID, Type, DefaultProduct and five pairs.
    return columns;
}

// ElementID refers to "element" but ContainElementID to "product", so the two ids do not share one
// target.
std::span<const Column<ConfElementJar>> ConfElementJar::Columns() {
    using R = ConfElementJar;
    // Camp and event settings are separate columns, 6 and 4 of the 14 entries. Both sides have a
    // use flag, price, time and probability; only the camp side has its own first price and first
    // time.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ElementID>("ElementID", {.refers = "element"}),
        Col<&R::ContainElementID>("ContainElementID", {.refers = "product"}),
        Col<&R::ContainElementScale>("ContainElementScale"),
        Col<&R::CampUse>("CampUse"),
        Col<&R::CampPriceFirst>("CampPriceFirst"),
        Col<&R::CampTimeFirst>("CampTimeFirst"),
        Col<&R::CampPrice>("CampPrice"),
        Col<&R::CampTime>("CampTime"),
        Col<&R::CampProb>("CampProb"),
        Col<&R::EventUse>("EventUse"),
        Col<&R::EventPrice>("EventPrice"),
        Col<&R::EventTime>("EventTime"),
        Col<&R::EventProb>("EventProb"),
    };
    return columns;
}

// ID and ElementID are different ids: the first names the box row, the second its element. MergeTo
// and TurnTo refer to "elementbox", so they take box row ids and not element ids.
std::span<const Column<ConfElementBox>> ConfElementBox::Columns() {
    using R = ConfElementBox;
    // ChargeId ends in a lower-case d, in the field as well as in the column name, unlike the ID
    // columns around it. ProductList holds id and count pairs, while Product is a single id whose
    // range of counts sits in ProductNumMin and ProductNumMax.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ElementID>("ElementID", {.refers = "element"}),
        Col<&R::Type>("Type"),
        Col<&R::ChargeId>("ChargeId", {.refers = "shopcharge"}),
        Col<&R::Price>("Price"),
        Col<&R::Quest>("Quest", {.refers = "quest"}),
        Col<&R::Time>("Time"),
        Col<&R::MergeTo>("MergeTo", {.refers = "elementbox"}),
        Col<&R::TurnTo>("TurnTo", {.refers = "elementbox"}),
        Col<&R::isOrb>("isOrb"),
        Col<&R::OrbNum>("OrbNum"),
        Col<&R::Product>("Product", {.refers = "product"}),
        Col<&R::ProductNumMin>("ProductNumMin"),
        Col<&R::ProductNumMax>("ProductNumMax"),
        Col<&R::ProductList>("ProductList", {.refers = "product"}),
        Col<&R::ByProduct1>("ByProduct1", {.refers = "product"}),
        Col<&R::ByProductCountMin1>("ByProductCountMin1"),
        Col<&R::ByProductCountMax1>("ByProductCountMax1"),
        Col<&R::ByProduct2>("ByProduct2", {.refers = "product"}),
        Col<&R::ByProductCountMin2>("ByProductCountMin2"),
        Col<&R::ByProductCountMax2>("ByProductCountMax2"),
    };
    return columns;
}

// ID itself refers to "element", so one number is both the row's key and the element's id; boxes
// and jars keep these in two columns.
std::span<const Column<ConfElementUp>> ConfElementUp::Columns() {
    using R = ConfElementUp;
    // Reward has no refers. The RewardType beside it can be Element or NPC, so one fixed table
    // name would not cover both.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID", {.refers = "element"}),
        Col<&R::Type>("Type"),
        Col<&R::Cost>("Cost"),
        Col<&R::Goal>("Goal", {.refers = "element"}),
        Col<&R::RewardType>("RewardType"),
        Col<&R::Reward>("Reward"),
        Col<&R::Effect1>("Effect1"),
        Col<&R::Effect2>("Effect2"),
    };
    return columns;
}

// The ID of a chain is what ConfElement::Chain refers to, so renumbering a chain means changing
// the elements that point to it.
std::span<const Column<ConfELementChain>> ConfELementChain::Columns() {
    using R = ConfELementChain;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Item>("Item"),
    };
    return columns;
}

// Shares many column names with ConfElement, but the two lists are independent and differ in
// options: Chain and MergeJar carry no refers here.
std::span<const Column<ConfNpc>> ConfNpc::Columns() {
    using R = ConfNpc;
    // Types differ from ConfElement under the same name: MergeProduct is one optional id and count
    // here and a list of them there. AttackProductList is also a single optional pair, despite its
    // name.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Type>("Type"),
        Col<&R::Chain>("Chain"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Des>("Des", {.textKey = true}),
        Col<&R::LevelID>("LevelID"),
        Col<&R::Level>("Level"),
        Col<&R::QualityID>("QualityID"),
        Col<&R::Quality>("Quality"),
        Col<&R::GemPurchase>("GemPurchase"),
        Col<&R::CoinSale>("CoinSale"),
        Col<&R::AssetPack>("AssetPack"),
        Col<&R::ABUIScale>("ABUIScale"),
        Col<&R::Effect1>("Effect1"),
        Col<&R::Effect2>("Effect2"),
        Col<&R::Effect3>("Effect3"),
        Col<&R::AppearEffect>("AppearEffect"),
        Col<&R::Power>("Power"),
        Col<&R::Endurance>("Endurance"),
        Col<&R::Attack>("Attack"),
        Col<&R::AttackSpeed>("AttackSpeed"),
        Col<&R::AttackJudgeScale>("AttackJudgeScale"),
        Col<&R::AttackRank>("AttackRank"),
        Col<&R::BaseSpeed>("BaseSpeed"),
        Col<&R::CarrySpeed>("CarrySpeed"),
        Col<&R::MoveSpeed>("MoveSpeed"),
        Col<&R::WorkJudgeScale>("WorkJudgeScale"),
        Col<&R::BuildSpeed>("BuildSpeed"),
        Col<&R::CollectSpeed>("CollectSpeed"),
        Col<&R::isMerge>("isMerge"),
        Col<&R::MergeType>("MergeType"),
        Col<&R::MergeProduct>("MergeProduct"),
        Col<&R::MergeJar>("MergeJar"),
        Col<&R::MergePoint>("MergePoint"),
        Col<&R::isAttackNPC>("isAttackNPC"),
        Col<&R::AttackProduct>("AttackProduct"),
        Col<&R::AttackProductNumMin>("AttackProductNumMin"),
        Col<&R::AttackProductNumMax>("AttackProductNumMax"),
        Col<&R::AttackProductList>("AttackProductList"),
        Col<&R::AttackNeedValue>("AttackNeedValue"),
    };
    return columns;
}

// TabIcon is text and TabIconID a number, two fields that are filled independently. Npc is a list
// of plain ids without counts.
std::span<const Column<ConfNpcBook>> ConfNpcBook::Columns() {
    using R = ConfNpcBook;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::TabDisplay>("TabDisplay"),
        Col<&R::TabIcon>("TabIcon"),
        Col<&R::TabIconID>("TabIconID"),
        Col<&R::TabOrder>("TabOrder"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Npc>("Npc"),
    };
    return columns;
}

// UnlockPower is the only column in these lists marked positive; the field's default of 0 is not a
// positive number, so a row cannot lean on it.
std::span<const Column<ConfFog>> ConfFog::Columns() {
    using R = ConfFog;
    // An entry that needs two options must give them in the order in which the option struct
    // declares them, as C++ requires of designated initializers.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ShowPosition>("ShowPosition"),
        Col<&R::UnlockPower>("UnlockPower", {.positive = true}),
        Col<&R::Charge>("Charge"),
        Col<&R::ChargeBundle>("ChargeBundle", {.refers = "shopcharge"}),
        Col<&R::ShowNext>("ShowNext"),
    };
    return columns;
}

// ElementID is an optional id and count here, not a plain number as in boxes and jars, and it
// refers to "product" instead of "element". Test that it holds a value before reading the pair.
std::span<const Column<ConfRuleCombo>> ConfRuleCombo::Columns() {
    using R = ConfRuleCombo;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ElementID>("ElementID", {.refers = "product"}),
    };
    return columns;
}

// No column here carries an option, and DeadValue is a list while HealingLandPoints is a single
// number.
std::span<const Column<ConfRuleLandPoints>> ConfRuleLandPoints::Columns() {
    using R = ConfRuleLandPoints;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::HealingLandPoints>("HealingLandPoints"),
        Col<&R::DeadValue>("DeadValue"),
    };
    return columns;
}

}  // namespace torv::design_data
