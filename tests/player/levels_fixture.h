/*
 * Swaps small config tables in for the level tests, starts the level rules on top of the base
 * player and stops them before that player is torn down. The rows and the event listener are
 * fixture members, so they exist before SetUp and outlast TearDown. A test acts through the level
 * handlers, then reads the recorded events, the level records or the orbs in the saved camp. Tests
 * that need another rule edit a row in place before calling the code that reads it.
 */
#pragma once
/// A started player with rows for a normal level, a challenge level, a few reward elements and a
/// level chest, and the events the level rules send.
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player_fixture.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "world/records/loot_orb_records.h"
#include "world/records/world_info.h"
#include "world/records/records_archive.h"

namespace torv::test {

inline constexpr int kNormalLevel = 1000, kChallengeLevel = 1010, kNextLevel = 1001;
inline constexpr int kStone = 10001, kFlower = 10002, kShell = 10003, kAcorn = 10004, kPearl = 10005;
// A chest has two ids: the box id, which names it in the slots and rewards, and the element id,
// under which it appears on a board or in an orb.
inline constexpr int kChestElement = 150, kChest = 150000;

// Records what the level rules send. Level results are kept as id lists, so a test can check both
// which level was reported and how often; the other events are only counted.
struct LevelEvents final : Object {
    std::vector<int> victories, defeats, completed;
    int chestsAdded = 0, timeAdded = 0, elapsed70 = 0;
    LevelEvents() {
        core::EventManager::Register(this, &LevelEvents::OnVictory);
        core::EventManager::Register(this, &LevelEvents::OnDefeat);
        core::EventManager::Register(this, &LevelEvents::OnComplete);
        core::EventManager::Register(this, &LevelEvents::OnChest);
        core::EventManager::Register(this, &LevelEvents::OnTime);
        core::EventManager::Register(this, &LevelEvents::On70);
    }
    // The event manager is handed this object's pointer, so each registration above needs its
    // counterpart here. A handler added to one list belongs in the other too.
    ~LevelEvents() override {
        core::EventManager::UnRegister(this, &LevelEvents::OnVictory);
        core::EventManager::UnRegister(this, &LevelEvents::OnDefeat);
        core::EventManager::UnRegister(this, &LevelEvents::OnComplete);
        core::EventManager::UnRegister(this, &LevelEvents::OnChest);
        core::EventManager::UnRegister(this, &LevelEvents::OnTime);
        core::EventManager::UnRegister(this, &LevelEvents::On70);
    }
    void OnVictory(const core::LevelVictoryEvent& e) { victories.push_back(e.LevelId); }
    void OnDefeat(const core::LevelDefeatEvent& e) { defeats.push_back(e.LevelId); }
    void OnComplete(const core::LevelCompleteEvent& e) { completed.push_back(e.LevelId); }
    void OnChest(const core::AddLevelChestEvent&) { ++chestsAdded; }
    void OnTime(const core::ChallengeAddTimeEvent&) { ++timeAdded; }
    void On70(const core::ChallengeLevelTimeElapse70PercentEvent&) { ++elapsed70; }
};

// A normal element on a single tile whose price in gems is the test's choice, so expected costs
// can be worked out by hand.
inline design_data::ConfElement PricedElement(int id, int gems) {
    design_data::ConfElement row;
    row.ID = id;
    row.Type = design_data::ElementType::Normal;
    row.Width = row.Height = 1;
    row.GemPurchase = gems;
    return row;
}

// Base of the level tests. Derived fixtures call its SetUp first and its TearDown after stopping
// their own systems.
class LevelTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Tables hand out const rows, so the rule is changed in place through the cast. Row 1 must
        // exist by now, which is why this follows the base SetUp.
        auto& rules = const_cast<design_data::ConfRuleParameter&>(*design_data::ConfRuleParameter::Get(1));
        // Seconds given back by one offer of extra challenge time, for example 250 elapsed becomes
        // 190.
        rules.LevelAddTime = 60;
        player::LevelManager::Startup();
    }
    void TearDown() override {
        player::LevelManager::Shutdown();
        // These two are static and would carry a request to move the level map into the next test.
        player::LevelManager::ShowNextLevelId = 0;
        player::LevelManager::IsLevelMapNeedShowNext = false;
        PlayerTest::TearDown();
    }

    // Sets the balance to the amount instead of adding to it: only the difference is booked, and
    // it may be negative. With 10 gems held, Give of 5 books -5. The limit is raised first to
    // leave room for the amounts used in tests.
    static void Give(core::CurrencyType type, int amount) {
        player::PlayerManager::SetCurrencyLimit(type, 100'000);
        player::PlayerManager::AddCurrency(player::CurrencySourceType::Get_IAP, type,
                                           amount - player::PlayerManager::GetCurrency(type), false);
    }
    static int Gems() { return player::PlayerManager::GetCurrency(core::CurrencyType::Gem); }
    /// The level's record, made when there is none, as the entry dialog makes it.
    static save::LevelMapItemInfo& Record(int levelId) {
        if (!player::LevelManager::GetMapItemInfoByLevelId(levelId)) {
            save::LevelMapItemInfo made;
            made.SetLevelId(levelId);
            player::LevelManager::AddLevelMapItemInfo(levelId, made);
        }
        // Looked up again because the record built above is a local. The reference is to the
        // stored record, so it must not be used after a test clears the record list.
        return *player::LevelManager::GetMapItemInfoByLevelId(levelId);
    }
    /// The orbs waiting in the saved camp.
    static const std::vector<std::shared_ptr<world::LootOrbInfo>>& CampOrbs() {
        return player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList;
    }
    // Yields one id per entry in the orb, so two stones come back as the same id twice.
    static std::vector<int> OrbItemIds(const world::LootOrbInfo& orb) {
        std::vector<int> ids;
        for (const auto& item : orb.ItemList) ids.push_back(item->Id);
        return ids;
    }

    static design_data::ConfLevel NormalRow() {
        design_data::ConfLevel row;
        row.ID = kNormalLevel;
        row.LevelType = design_data::LevelType::Main;
        row.Map = "Map_1000";
        row.CommonPower = 5;
        row.Unlock = {kNextLevel};
        // Unlock says which levels a pass opens, while NextID says which one the level map should
        // move to.
        row.NextID = kNextLevel;
        return row;
    }
    // The power, time and reward lists have one entry for each of the three challenge passes. With
    // no pass yet the first applies, a limit of 300 seconds.
    static design_data::ConfLevel ChallengeRow() {
        design_data::ConfLevel row;
        row.ID = kChallengeLevel;
        row.LevelType = design_data::LevelType::Main;
        row.Map = "Map_1010";
        row.Challenge = true;
        row.ChallengePower = {5, 6, 7};
        row.ChallengeTime = {300, 200, 100};
        row.ChallengeReward = {design_data::ConfigIdCount{kPearl, 20}, design_data::ConfigIdCount{kPearl, 30},
                               design_data::ConfigIdCount{kPearl, 40}};
        return row;
    }

    // Listens from the fixture's construction, so events sent during SetUp are recorded as well.
    LevelEvents events;
    // The next level has little more than an id and a map, which is enough to be unlocked and
    // shown.
    records_test::ScopedRows<design_data::ConfLevel> levels{{NormalRow(), ChallengeRow(), [] {
                                                                 design_data::ConfLevel row;
                                                                 row.ID = kNextLevel;
                                                                 row.Map = "Map_1001";
                                                                 return row;
                                                             }()}};
    // The nonzero prices all differ, so a cost in a test points to one element and sorting by
    // price gives one order.
    records_test::ScopedRows<design_data::ConfElement> elements{{
        PricedElement(kStone, 0),
        PricedElement(kFlower, 4),
        PricedElement(kShell, 5),
        PricedElement(kAcorn, 7),
        PricedElement(kPearl, 9),
        [] {
            // The element price of 3 is separate from the 30 gem unlock price in the chest rule.
            auto row = PricedElement(kChestElement, 3);
            row.Type = design_data::ElementType::Box;
            return row;
        }(),
    }};
    // Leads from the box id to the element that shows it. The chest rule below uses the same id
    // for the unlock time and price.
    records_test::ScopedRows<design_data::ConfElementBox> boxes{{[] {
        design_data::ConfElementBox row;
        row.ID = kChest;
        row.ElementID = kChestElement;
        return row;
    }()}};
    records_test::ScopedRows<design_data::ConfRuleLevelBox> chestRules{{[] {
        design_data::ConfRuleLevelBox row;
        row.ID = kChest;
        row.UnlockTime = 3600;
        row.UnlockPrice = 30;
        return row;
    }()}};
};

}  // namespace torv::test
