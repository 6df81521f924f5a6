/*
 * Gathers balances, camp counts and progress from PlayerManager and Util and hands them to
 * TDAnalyticsManager as super properties or as profile values. Each side has a full refresh that
 * sends one batch, and small updates that send a single key when something changes.
 * SuperAndUserProperty reads a value once and passes it to both sides. The tables of quest keys
 * and chain keys are shared by the full refresh and the single updates, so both write under the
 * same names.
 */
#include "sdk/statistics/analyzer_td_property.h"

#include <array>

#include "design_data/tables/element_tables.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/statistics/td_analytics_manager.h"

namespace torv::sdk::AnalyzerTD {

namespace {

// The currency codes used for balances and in UpdateCurrency. The numbers matter, because Currency
// casts them straight to core::CurrencyType.
enum CurrencyCode { Wood = 0, Coin = 1, Gem = 2 };

// A plain cast with no lookup, so the codes above have to keep the same numbers as
// core::CurrencyType; otherwise a balance would be reported under another currency's key.
core::CurrencyType Currency(CurrencyCode code) {
    return static_cast<core::CurrencyType>(code);
}

// The position is the sub-mission slot, so reordering the entries would move each quest id to
// another key.
constexpr std::array<std::string_view, 3> kCampQuestKeys = {UserProperty::UserPropertyCampFirstQuest,
                                                            UserProperty::UserPropertyCampSecondQuest,
                                                            UserProperty::UserPropertyCampThirdQuest};

// The range check comes before the array read, so a bad slot never reads outside the table: 2
// gives the third quest key, while -1 and 3 give an empty view.
std::string_view CampQuestKey(int index) {
    return index >= 0 && index < static_cast<int>(kCampQuestKeys.size()) ? kCampQuestKeys[index] : std::string_view();
}

// Fixes the integer type to 32 bits, so that each number enters StatValue as the same alternative.
StatValue Int(int v) {
    return std::int32_t{v};
}

// Pairs a chain id with the key of its highest level. The ids are neither sorted nor without gaps,
// so look them up by value, not by position. The size is written out: raise 58 when adding an
// entry, since too many entries do not compile and too few leave blank pairs at the end, which the
// loops would also visit.
constexpr std::array<std::pair<int, std::string_view>, 58> kChainMaxLevelKeys{{
    {10000, "life_flower_level"},    {10001, "fruit_tree_level"},    {10003, "god_stone_level"},
    {10004, "light_tower_level"},    {10005, "dark_tower_level"},    {10006, "flare_flower_level"},
    {10007, "magic_mushroom_level"}, {10008, "magic_plant_level"},   {10009, "crystal_temple_level"},
    {10011, "water_level"},          {10012, "grass_level"},         {10013, "stack_level"},
    {10014, "crystal_tree_level"},   {15000, "banner_level"},        {15001, "mystery_statue_level"},
    {15002, "animal_topiary_level"}, {15003, "magic_topiary_level"}, {10015, "ghost_bottle_level"},
    {10016, "ghost_tree_level"},     {19001, "elf_house_level"},     {19002, "coin_storage_level"},
    {19003, "timber_storage_level"}, {20001, "flower_fairy_level"},  {20002, "grass_fairy_level"},
    {20003, "tree_oak_level"},       {20004, "fire_fairy_level"},    {20005, "fruit_dragon_level"},
    {20006, "dark_fairy_level"},     {20007, "magic_fairy_level"},   {20008, "mushroom_fairy_level"},
    {20009, "snow_monster_level"},   {20010, "ghost_level"},         {29001, "unicorn_level"},
    {29002, "crystal_gint_level"},   {29003, "winter_dragon_level"}, {29004, "Griffin_level"},
    {29005, "star_fox_level"},       {29006, "donnin_level"},        {29007, "bird_fairy_level"},
    {29008, "stagrin_level"},        {29011, "fire_dragon_level"},   {29012, "sea_horse_level"},
    {29013, "moon_goat_level"},      {29014, "mermaid_level"},       {29015, "stone_tortoise_level"},
    {29016, "stone_man_level"},      {29017, "light_dragon_level"},  {29018, "wind_gint_level"},
    {23001, "wicked_bird_level"},    {23002, "magic_bat_level"},     {23003, "christmas_fairy_level"},
    {23004, "christmas_bird_level"}, {23005, "toy_bear_level"},      {23006, "toy_pilot_level"},
    {23009, "pet_dog_level"},        {23010, "pet_racoon_level"},    {23011, "party_balloon_level"},
    {23012, "party_cracker_level"},
}};

}  // namespace

// --- super properties ---

void SuperProperty::SetSuperPropertyWithTime(std::string_view key, StatValue value) {
    // The value is moved because this is its last use; the play time is then read at the moment of
    // the call and sent as a second, separate write.
    TDAnalyticsManager::SetSuperProperty(key, std::move(value));
    TDAnalyticsManager::SetSuperProperty(SuperPropertyTotalPlayTime, player::PlayerManager::GetGameTime());
}

// Builds the full set in three parts, the fixed values, the quest slots and the chain levels, then
// sends it in one call. The scene is not among them; it arrives through UpdateCurrentScene.
void SuperProperty::InitSuperProperties() {
    using player::PlayerManager;
    // These literals have to stay equal to the keys of the single updates. If one differed, a
    // later update would write a second property and leave this one at its starting value.
    StatProperties p{
        {"diamond", Int(PlayerManager::GetCurrency(Currency(Gem)))},
        {"coin", Int(PlayerManager::GetCurrency(Currency(Coin)))},
        {"timber", Int(PlayerManager::GetCurrency(Currency(Wood)))},
        {"elfin_chalices", Int(Util::GetCampUserPower())},
        {"wish_star", Int(Util::GetCampStarCount())},
        {"elf_num", Int(Util::GetCampNpcCountForAnalyze())},
        {"elfin_power", Int(Util::GetCampDragonPower())},
        {"elfin_endurance", Int(Util::GetCampNpcTotalRemainEndurance())},
        {"play_time", PlayerManager::GetGameTime()},
        {"unlocked_fog", Int(Util::GetCampUnlockedFreeChunkCount())},
        {"healed_land", Int(Util::GetCampUnlockedLandCount())},
        {"elf_discovery", Int(Util::GetUnlockedNpcChainCount())},
        {"max_level", Int(Util::GetBiggestUnlockedMainLevelId())},
    };
    // Runs over slots 0, 1 and 2, using the same table as UpdateCampQuest, so the start value and
    // later updates of a slot share a key.
    for (int slot = 0; slot < static_cast<int>(kCampQuestKeys.size()); ++slot)
        p.emplace_back(std::string(kCampQuestKeys[slot]), Int(Util::GetCampSubmissionId(slot)));
    // One property for each chain in the table, so a chain added there is included here without
    // further changes.
    for (const auto& [chain, key] : kChainMaxLevelKeys)
        p.emplace_back(std::string(key), Int(Util::GetCampMaxLevelIDByChain(chain)));
    TDAnalyticsManager::SetSuperProperty(p);
}

// Takes the new balance, not the difference: with 100 coins and a gain of 20 the caller passes
// 120. Any other code falls to the default branch, which also leaves the play time untouched.
void SuperProperty::UpdateCurrency(EnumCode type, int value) {
    switch (type.value) {
        case Wood:
            SetSuperPropertyWithTime(SuperPropertyTimber, Int(value));
            break;
        case Gem:
            SetSuperPropertyWithTime(SuperPropertyDiamond, Int(value));
            break;
        case Coin:
            SetSuperPropertyWithTime(SuperPropertyCoin, Int(value));
            break;
        default:
            break;
    }
}

// Like the other updates without a value argument, this reads the current value itself, so call it
// after the change has been stored; called earlier, it would send the old one.
void SuperProperty::UpdateUserPower() {
    SetSuperPropertyWithTime(SuperPropertyElfinChalices, Int(Util::GetCampUserPower()));
}
void SuperProperty::UpdateStar() {
    SetSuperPropertyWithTime(SuperPropertyWishStar, Int(Util::GetCampStarCount()));
}
void SuperProperty::UpdateNpcCount() {
    SetSuperPropertyWithTime(SuperPropertyElfNum, Int(Util::GetCampNpcCountForAnalyze()));
}
void SuperProperty::UpdateDragonPower() {
    SetSuperPropertyWithTime(SuperPropertyElfinPower, Int(Util::GetCampDragonPower()));
}
void SuperProperty::UpdateCampNpcTotalEndurance() {
    SetSuperPropertyWithTime(SuperPropertyElfinEndurance, Int(Util::GetCampNpcTotalRemainEndurance()));
}
// Copies the view into a string, so the stored value does not depend on the caller's buffer.
void SuperProperty::UpdateCurrentScene(std::string_view scene) {
    SetSuperPropertyWithTime(SuperPropertyScene, std::string(scene));
}
void SuperProperty::UpdateUnlockedLandCount() {
    SetSuperPropertyWithTime("healed_land", Int(Util::GetCampUnlockedLandCount()));
}
void SuperProperty::UpdateUnlockedNpcChainCount() {
    SetSuperPropertyWithTime("elf_discovery", Int(Util::GetUnlockedNpcChainCount()));
}
void SuperProperty::UpdateMaxLevel() {
    SetSuperPropertyWithTime("max_level", Int(Util::GetBiggestUnlockedMainLevelId()));
}
// The mission id comes from the caller and is not read from the camp, unlike the slots in
// InitSuperProperties.
void SuperProperty::UpdateCampQuest(int index, int missionId) {
    SetSuperPropertyWithTime(CampQuestKey(index), Int(missionId));
}
void SuperProperty::UpdateUnlockedFogCount(int unlockedFreeFogCount) {
    SetSuperPropertyWithTime("unlocked_fog", Int(unlockedFreeFogCount));
}
// The key comes from the caller, but the level is read from the camp by chain id at this point.
void SuperProperty::UpdateChainMaxLevel(int chainId, std::string_view propertyName, int) {
    SetSuperPropertyWithTime(propertyName, Int(Util::GetCampMaxLevelIDByChain(chainId)));
}

// --- user properties ---

void UserProperty::UpdateUnlockedFogCount(int unlockedFreeFogCount) {
    TDAnalyticsManager::SetUserProperty("unlocked_fog", Int(unlockedFreeFogCount));
}
// Writes the level exactly as passed, with no reading of its own, so the caller must supply the
// current one.
void UserProperty::UpdateChainMaxLevel(int, std::string_view propertyName, int maxLevel) {
    TDAnalyticsManager::SetUserProperty(propertyName, Int(maxLevel));
}

// Collects the whole profile and sends it in one call. The chain levels are not part of the batch;
// they reach the profile through UpdateChainMaxLevel.
void UserProperty::UpdateUserProperties() {
    using player::PlayerManager;
    if (!PlayerManager::IsInited()) return;
    int gem = 0, wood = 0, coin = 0;
    // The argument order is gem, wood, coin. All three are int references, so a swap would compile
    // and exchange the reported totals.
    GetResElementValues(gem, wood, coin);
    using U = UserProperty;
    // The keys differ from the super properties for the balances, such as "current_diamond"
    // against "diamond", but are the same for others, such as "wish_star". The true and false
    // arguments below choose between camp-only and overall counts.
    StatProperties p{
        {std::string(U::UserPropertyDiamond), Int(PlayerManager::GetCurrency(Currency(Gem)))},
        {std::string(U::UserPropertyMaxDiamond), Int(PlayerManager::GetCurrencyLimit(Currency(Gem)))},
        {std::string(U::UserPropertyCoin), Int(PlayerManager::GetCurrency(Currency(Coin)))},
        {std::string(U::UserPropertyMaxCoin), Int(PlayerManager::GetCurrencyLimit(Currency(Coin)))},
        {std::string(U::UserPropertyTimber), Int(PlayerManager::GetCurrency(Currency(Wood)))},
        {std::string(U::UserPropertyMaxTimber), Int(PlayerManager::GetCurrencyLimit(Currency(Wood)))},
        {std::string(U::UserPropertyElfinChalices), Int(Util::GetCampUserPower())},
        {std::string(U::UserPropertyCurrentDiamondElement), Int(gem)},
        {std::string(U::UserPropertyCurrentTimberElement), Int(wood)},
        {std::string(U::UserPropertyCurrentCoinElement), Int(coin)},
        {std::string(U::UserPropertyCurrentElfinEndurance), Int(Util::GetCampNpcTotalRemainEndurance())},
        {std::string(U::UserPropertyMergeCount), Int(Util::GetTotalMergeTime(false))},
        {std::string(U::UserPropertyMergeCountCamp), Int(Util::GetTotalMergeTime(true))},
        {std::string(U::UserPropertyForceWork), Int(Util::GetForceWorkTime(false))},
        {std::string(U::UserPropertyForceWorkCamp), Int(Util::GetForceWorkTime(true))},
        {std::string(U::UserPropertyUnlockedFreeFogCount), Int(Util::GetCampUnlockedFreeChunkCount())},
        {std::string(U::UserPropertyHealedLand), Int(Util::GetCampUnlockedLandCount())},
        {std::string(U::UserPropertyElfDiscovery), Int(Util::GetUnlockedNpcChainCount())},
        {std::string(U::UserPropertyCampScore), Int(Util::GetCampScore())},
        {std::string(U::UserPropertyDragonPower), Int(Util::GetCampDragonPower())},
        {std::string(U::UserPropertyNpcCount), Int(Util::GetCampNpcCountForAnalyze())},
        {std::string(U::UserPropertyStarCount), Int(Util::GetCampStarCount())},
        {std::string(U::UserPropertyCampFirstQuest), Int(Util::GetCampSubmissionId(0))},
        {std::string(U::UserPropertyCampSecondQuest), Int(Util::GetCampSubmissionId(1))},
        {std::string(U::UserPropertyCampThirdQuest), Int(Util::GetCampSubmissionId(2))},
        {std::string(U::UserPropertyMaxLevel), Int(Util::GetBiggestUnlockedMainLevelId())},
    };
    TDAnalyticsManager::SetUserProperty(p);
}

void UserProperty::LastLoginTime() {
    TDAnalyticsManager::SetUserProperty("last_login_time", StatNow());
}
void UserProperty::DebugFlagOnce() {
    TDAnalyticsManager::SetUserPropertyOnce("is_debug", false);
}
void UserProperty::DeviceIDOnce() {
    const StatProperties p{{"device_id", TDAnalyticsManager::GetDeviceId()}};
    // The device id is passed twice: once as the argument that identifies the first event, and
    // once inside the properties, which are then reused for the profile.
    TDAnalyticsManager::LogFirstEvent("new_device", TDAnalyticsManager::GetDeviceId(), p);
    TDAnalyticsManager::SetUserPropertyOnce(p);
}
void UserProperty::FirstLoginTimeOnce() {
    TDAnalyticsManager::SetUserPropertyOnce("first_login_time", StatNow());
}
void UserProperty::FirstAdTimeOnce() {
    TDAnalyticsManager::SetUserPropertyOnce("first_ad_time", StatNow());
}
void UserProperty::AbTestTag(std::string_view tag) {
    TDAnalyticsManager::SetUserProperty("abtest_tag", std::string(tag));
}
// Passes the step to add, not a total, so call it exactly once for each event played.
void UserProperty::PlayNewEventAdd() {
    TDAnalyticsManager::SetUserPropertyAdd("total_event_play_count", Int(1));
}
void UserProperty::LoginStatus(std::string_view status) {
    TDAnalyticsManager::SetUserProperty("login_status", std::string(status));
}
void UserProperty::ConversionValue(int value) {
    TDAnalyticsManager::SetUserProperty("fb_conversion_value", Int(value));
}

// Walks the elements of the camp once and sums what they hold. A gem with Param 5, a coin with
// Param 10 and a coin pile with PileValue 300 give 5 gems, 0 wood and 310 coins.
void UserProperty::GetResElementValues(int& diamondValue, int& timberValue, int& coinValue) {
    // Cleared before the early return, so the caller gets zeros, not leftovers, when there is no
    // player or no element list.
    diamondValue = timberValue = coinValue = 0;
    const save::PlayerInfo* p = Util::Player();
    if (!p || !p->Home.MainWorldInfo.ElementInfo.ElementInfoList) return;
    using design_data::ElementType;
    for (const auto& [key, element] : *p->Home.MainWorldInfo.ElementInfo.ElementInfoList) {
        // An empty entry or an id without a table row is skipped, so it cannot stop the count of
        // the remaining elements.
        const auto* row = element ? design_data::ConfElement::Get(element->ElementId) : nullptr;
        if (!row) continue;
        switch (row->Type) {
            // A single resource element has a fixed worth, taken from its table row.
            case ElementType::Gem:
                diamondValue += row->Param;
                break;
            case ElementType::Coin:
                coinValue += row->Param;
                break;
            case ElementType::Wood:
                timberValue += row->Param;
                break;
            // A pile's worth belongs to the individual element, so it is read from the saved
            // record and not from the row.
            case ElementType::CoinPile:
                coinValue += element->PileValue;
                break;
            case ElementType::WoodPile:
                timberValue += element->PileValue;
                break;
            default:
                break;
        }
    }
}

// Reads the count once and gives the same number to both sides, so they cannot disagree within one
// update.
void SuperAndUserProperty::UpdateUnlockedFogCount() {
    const int count = Util::GetCampUnlockedFreeChunkCount();
    SuperProperty::UpdateUnlockedFogCount(count);
    UserProperty::UpdateUnlockedFogCount(count);
}

void SuperAndUserProperty::UpdateChainMaxLevel(int chainId) {
    const std::string_view key = Define::MaxLevelKeyOf(chainId);
    // A chain without a key is not tracked; returning here avoids the level lookup and keeps
    // writes with an empty name from both sides.
    if (key.empty()) return;
    const int level = Util::GetCampMaxLevelIDByChain(chainId);
    SuperProperty::UpdateChainMaxLevel(chainId, key, level);
    UserProperty::UpdateChainMaxLevel(chainId, key, level);
}

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const std::pair<int, std::string_view>> Define::ChainIdMapForMaxLevel() {
    return kChainMaxLevelKeys;
}

// Searches the table from the start, which is cheap at 58 entries. 10003 gives "god_stone_level";
// 10002 is not listed and gives an empty view, which callers test with empty().
std::string_view Define::MaxLevelKeyOf(int chainId) {
    for (const auto& [chain, key] : kChainMaxLevelKeys)
        if (chain == chainId) return key;
    return {};
}

}  // namespace torv::sdk::AnalyzerTD
