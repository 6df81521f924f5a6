/*
 * Sends two kinds of report when the UTC date changes: a snapshot event with the counts of many
 * chains, and a set of player status reports through Analyzer. Both managers compare today's date
 * text with the one saved in Preferences, under a key of their own, and save the new text after
 * sending. UserSnapshotManager also holds that date in memory from Startup on, while
 * UtcTimeManager reads it back at each check. Camp data comes from the same player lookup as
 * AnalyzerTD::Util.
 */
#include "sdk/statistics/user_snapshot_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "sdk/events/analyzer.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/td_analytics_manager.h"

namespace torv::sdk {

namespace {

// Pairs a chain id with its property key, in sending order. The stated size must match the rows:
// too many fail to compile, too few leave trailing entries with id 0 and an empty key. Keys reach
// the service exactly as spelled here, so changing one starts a new property.
constexpr std::array<std::pair<int, std::string_view>, 58> kSnapshotKeys{{
    {10000, "element_life_flower"},
    {10001, "element_fruit_tree"},
    {10003, "element_god_stone"},
    {10004, "element_light_tower"},
    {10005, "element_dark_tower"},
    {10006, "element_flare_flower"},
    {10007, "element_magic_mushroom"},
    {10008, "element_magic_plant"},
    {10009, "element_crystal_temple"},
    {10011, "element_water"},
    {10012, "element_grass"},
    {10013, "element_stack"},
    {10014, "element_crystal_tree"},
    {15000, "element_banner"},
    {15001, "element_mystery_statue"},
    {15002, "element_animal_topiary"},
    {15003, "element_magic_topiary"},
    {10015, "element_ghost_bottle"},
    {10016, "element_ghost_tree"},
    {19001, "element_elf_house"},
    {19002, "element_coin_storage"},
    {19003, "element_timber_storage"},
    {20001, "npc_flower_fairy"},
    {20002, "npc_grass_fairy"},
    {20003, "npc_tree_oak"},
    {20004, "npc_fire_fairy"},
    {20005, "npc_fruit_dragon"},
    {20006, "npc_dark_fairy"},
    {20007, "npc_magic_fairy"},
    {20008, "npc_mushroom_fairy"},
    {20009, "npc_snow_monster"},
    {20010, "npc_ghost"},
    {29001, "npc_unicorn"},
    {29002, "npc_crystal_gint"},
    {29003, "npc_winter_dragon"},
    {29004, "npc_Griffin"},
    {29005, "npc_star_fox"},
    {29006, "npc_donnin"},
    {29007, "npc_bird_fairy"},
    {29008, "npc_stagrin"},
    {29011, "npc_fire_dragon"},
    {29012, "npc_sea_horse"},
    {29013, "npc_moon_goat"},
    {29014, "npc_mermaid"},
    {29015, "npc_stone_tortoise"},
    {29016, "npc_stone_man"},
    {29017, "npc_light_dragon"},
    {29018, "npc_wind_gint"},
    {23001, "npc_wicked_bird"},
    {23002, "npc_magic_bat"},
    {23003, "npc_christmas_fairy"},
    {23004, "npc_christmas_bird"},
    {23005, "npc_toy_bear"},
    {23006, "npc_toy_pilot"},
    {23009, "npc_pet_dog"},
    {23010, "npc_pet_racoon"},
    {23011, "npc_party_baloon"},
    {23012, "npc_party_cracker"},
}};

}  // namespace

// The text is month/day/year: 5 March 2024 has tm_mon 2 and tm_year 124 and gives "03/05/2024". It
// is saved and compared as text, so a new format would differ from the saved dates and trigger one
// extra report.
std::string UtcDateText() {
    const auto t = static_cast<std::time_t>(Clock::UtcNow());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:02}/{:02}/{:04}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

void AnalyzerTD::Event::UserSnapshot() {
    StatProperties p;
    const auto keys = AnalyzerTD::Define::ChainIdMapForUserSnapshot();
    p.reserve(keys.size());
    // A chain missing from the tables still sends its key, with an empty list.
    for (const auto& [chain, key] : keys) p.emplace_back(std::string(key), Util::GetCountArrayByChainId(chain));
    TDAnalyticsManager::LogEvent("user_snapshot", p);
}

std::span<const std::pair<int, std::string_view>> AnalyzerTD::Define::ChainIdMapForUserSnapshot() {
    return kSnapshotKeys;
}

// Loading the saved date here is what stops a restart on the same day from sending again. A second
// call keeps the running instance.
void UserSnapshotManager::Startup() {
    if (_instance) return;
    _instance = std::make_unique<UserSnapshotManager>();
    _instance->_timestamp = Preferences::Main().GetString(kSendTimeKey, kNoDate);
}

// Nothing needs saving, since DoSend has already stored the date.
void UserSnapshotManager::Shutdown() {
    _instance.reset();
}

void UserSnapshotManager::Tick() {
    // While the day count is 0 nothing is sent and the check time stays untouched, so the wait
    // isn't restarted when the count changes.
    if (core::UserTimeStamp::getUserDayCount() == 0) return;
    const double now = Clock::RealTime();
    // The interval runs on RealTime, the date on UtcNow. The comparison is strict, so a tick
    // exactly at the interval still waits.
    if (!(now > _lastCheckTime + CheckUtcInvTime)) return;
    // Tests for a different date, not a later one, so a clock set back to another day also sends.
    if (const std::string today = UtcDateText(); today != _timestamp) DoSend(today);
    _lastCheckTime = now;
}

void UserSnapshotManager::DoSend(std::string_view utcDateNow) {
    // Sending comes before saving: if the process ends in between, the next run repeats the
    // snapshot instead of losing that day's.
    AnalyzerTD::Event::UserSnapshot();
    _timestamp = utcDateNow;
    Preferences::Main().SetString(kSendTimeKey, utcDateNow);
}

void UtcTimeManager::Tick(float deltaTime) {
    _time += deltaTime;
    if (_time < kCheckInterval) return;
    // Subtracting keeps the surplus for the next round. With an interval of 60, a total of 61.5
    // would leave 1.5. A very long frame still makes only one check per tick.
    _time -= kCheckInterval;
    const std::string today = UtcDateText();
    if (today == Preferences::Main().GetString(kDateKey, UserSnapshotManager::kNoDate)) return;
    // Reported before the date is stored, so an interrupted report is repeated on a later check.
    ReportPlayerStatus();
    Preferences::Main().SetString(kDateKey, today);
}

void UtcTimeManager::ReportPlayerStatus() {
    using player::PlayerManager;
    // The numbers in the enum below are cast straight to CurrencyType and must agree with it. The
    // reports take coin, wood, gem, which isn't the numeric order.
    const auto currency = [](int code) { return static_cast<core::CurrencyType>(code); };
    enum { Wood = 0, Coin = 1, Gem = 2 };
    Analyzer::UserStatus::Currency(PlayerManager::GetCurrency(currency(Coin)),
                                   PlayerManager::GetCurrency(currency(Wood)),
                                   PlayerManager::GetCurrency(currency(Gem)));
    Analyzer::UserStatus::Capacity(PlayerManager::GetCurrencyLimit(currency(Coin)),
                                   PlayerManager::GetCurrencyLimit(currency(Wood)),
                                   PlayerManager::GetCurrencyLimit(currency(Gem)));
    ReportStatusUnlockFog();
    Analyzer::UserStatus::Level(AnalyzerTD::Util::GetBiggestUnlockedMainLevelId(),
                                AnalyzerTD::Util::GetCurrentPlayingLevelId());
    ReportMission();
    for (const int chain : ElementChainIds) ReportElementStatus(chain);
    ReportStatusNpcOwn();
}

namespace {

/// The paid fog chunks whose opening the fog status reports one by one.
constexpr int kPaidChunks[] = {280, 281, 282};

// Follows the test player as well, while the currency figures above come straight from
// PlayerManager.
const world::WorldInfo* CampRecord() {
    const save::PlayerInfo* p = AnalyzerTD::Util::Player();
    return p ? &p->Home.MainWorldInfo : nullptr;
}

}  // namespace

void UtcTimeManager::ReportStatusUnlockFog() {
    const world::WorldInfo* camp = CampRecord();
    // An empty fog list is taken as no data; going on would report all chunks as open.
    if (!camp || camp->FogInfo.FogValueList.empty()) return;
    std::vector<int> fogged;
    for (const auto& row : camp->FogInfo.FogValueList)
        for (const int chunk : row)
            if (chunk != 0 && std::find(fogged.begin(), fogged.end(), chunk) == fogged.end()) fogged.push_back(chunk);
    const auto open = [&](int chunk) { return std::find(fogged.begin(), fogged.end(), chunk) == fogged.end() ? 1 : 0; };
    const int chunks = world::FogLayerInfo::GetTotalFogChunkCount();
    Analyzer::UserStatus::UnlockFog(chunks - static_cast<int>(fogged.size()), open(kPaidChunks[0]),
                                    open(kPaidChunks[1]), open(kPaidChunks[2]));
}

void UtcTimeManager::ReportMission() {
    // Without a camp the three ids would all read 0 and look like empty slots, so nothing is sent.
    if (!CampRecord()) return;
    Analyzer::UserStatus::Mission(AnalyzerTD::Util::GetCampSubmissionId(0), AnalyzerTD::Util::GetCampSubmissionId(1),
                                  AnalyzerTD::Util::GetCampSubmissionId(2));
}

// Sends a 1 or 0 flag per chain item, not a count: if the second of three items is found on Normal
// land and the third on other land, the list is 0, 1, 0. Without a camp the zeros are still sent,
// unlike in the other camp reports here.
void UtcTimeManager::ReportElementStatus(int chainId) {
    const auto* chain = design_data::ConfELementChain::Get(chainId);
    if (!chain) return;
    std::vector<int> owned(chain->Item.size(), 0);
    const world::WorldInfo* camp = CampRecord();
    // Only the first copy found counts, healthy or not.
    for (std::size_t i = 0; camp && i < chain->Item.size(); ++i) {
        glm::ivec2 tile{0, 0};
        if (camp->ElementInfo.GetElementInfoByID(chain->Item[i], tile))
            owned[i] = camp->UnlockSysInfo.GetState(tile) == world::UnlockState::Normal ? 1 : 0;
    }
    Analyzer::UserStatus::ChainElementOwn(chainId, owned);
}

// Counts NPCs per chain and level, then sends one report per chain, in the order chains first
// appear. Levels start at 1 and slots at 0, so two NPCs of level 1 and one of level 3 give 2, 0, 1
// and zeros after that. Chains without a counted NPC are not reported.
void UtcTimeManager::ReportStatusNpcOwn() {
    const world::WorldInfo* camp = CampRecord();
    if (!camp) return;
    std::vector<std::pair<int, std::vector<int>>> chains;
    for (const auto& npc : camp->NpcInfo.NpcInfoList) {
        const auto* row = npc ? design_data::ConfNpc::Get(npc->Id) : nullptr;
        // The level range test also protects the index below, which would otherwise leave the
        // list.
        if (!row || row->LevelID < 1 || row->LevelID > NpcMaxLevelLimit) continue;
        auto it = std::find_if(chains.begin(), chains.end(), [&](const auto& c) { return c.first == row->Chain; });
        // insert returns an iterator to the new entry, which stays usable even when the vector has
        // moved its storage.
        if (it == chains.end()) it = chains.insert(chains.end(), {row->Chain, std::vector<int>(NpcMaxLevelLimit, 0)});
        ++it->second[static_cast<std::size_t>(row->LevelID - 1)];
    }
    for (const auto& [chain, levels] : chains) Analyzer::UserStatus::ChainNpcOwn(chain, levels);
}

}  // namespace torv::sdk
