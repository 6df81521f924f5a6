// An owner's set of bus handlers: what it adds is called, and ending the set or the owner takes
// every handler off, also from inside a send.
#include "core/framework/events/subscriptions.h"

#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/event_catalogue.h"
#include "core/framework/framework_test.h"

namespace torv::core::test {
namespace {

// A free function has no owner to hold its count, so the count is global. A test that reads it
// sets it to 0 first.
int dayHandlersAsStatic = 0;
void CountDayStatic(const DayChangedEvent&) {
    ++dayHandlersAsStatic;
}

/// Listens to two channels and to a static handler through its own set.
class Owner : public BaseObject {
public:
    // Each owner puts two handlers on the day channel, its own and the static one, and one on the
    // level channel. The counts in the tests rest on this.
    explicit Owner(std::vector<std::string>* log) : log(log) {
        _subscriptions.Add(this, &Owner::OnDay);
        _subscriptions.Add(this, &Owner::OnLevel);
        _subscriptions.Add(&CountDayStatic);
    }
    void OnDay(const DayChangedEvent&) {
        log->push_back("day");
        // The set is ended while the bus is still inside a call to this very owner.
        if (endOnDay) _subscriptions.End();
    }
    void OnLevel(const LevelEnterEvent& e) { log->push_back("level" + std::to_string(e.LevelId)); }
    void End() { _subscriptions.End(); }
    bool Active() const { return _subscriptions.Active(); }

    std::vector<std::string>* log;
    bool endOnDay = false;

private:
    // As the last member it is destroyed first, so the handlers are taken off while the other
    // members still exist.
    core::Subscriptions _subscriptions;
};

using SubscriptionsTest = FrameworkTest;

TEST_F(SubscriptionsTest, WhatIsAddedIsCalledAndTheOwnersEndTakesEveryHandlerOff) {
    std::vector<std::string> log;
    dayHandlersAsStatic = 0;
    {
        // The inner scope is there for its closing brace: the owner's destruction is the only
        // thing that ends this set.
        Owner owner(&log);
        EventManager::Send<DayChangedEvent>();
        EventManager::Send(LevelEnterEvent{3});
        EXPECT_EQ(log, (std::vector<std::string>{"day", "level3"}));
        EXPECT_EQ(dayHandlersAsStatic, 1);
        EXPECT_TRUE(owner.Active());
    }
    // Zero includes the static handler, which belongs to no object and is removed only because the
    // set remembers it.
    EXPECT_EQ(EventManager::CountHandlers("DayChangedEvent"), 0);
    EXPECT_EQ(EventManager::CountHandlers("LevelEnterEvent"), 0);
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(dayHandlersAsStatic, 1);
}

TEST_F(SubscriptionsTest, EndingLeavesOtherOwnersAloneAndTheSetCanBeFilledAgain) {
    std::vector<std::string> log;
    Owner first(&log), second(&log);
    // Both owners registered the same static function, so ending one set must remove one
    // registration of it and not both: 4 handlers become 2.
    first.End();
    EXPECT_FALSE(first.Active());
    EXPECT_EQ(EventManager::CountHandlers("DayChangedEvent"), 2);  // the second owner's and its static one
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"day"}));
    first.End();  // a second end is harmless
    EXPECT_EQ(EventManager::CountHandlers("DayChangedEvent"), 2);
}

TEST_F(SubscriptionsTest, AnOwnerThatEndsItsSetInsideASendIsNotCalledByTheNext) {
    std::vector<std::string> log;
    Owner owner(&log);
    owner.endOnDay = true;
    EventManager::Send<DayChangedEvent>();
    EventManager::Send<DayChangedEvent>();
    EventManager::Send(LevelEnterEvent{1});
    // Ending the set inside the first send took off the level handler as well, so neither later
    // send adds to the log.
    EXPECT_EQ(log, (std::vector<std::string>{"day"}));
    EXPECT_EQ(EventManager::CountHandlers("LevelEnterEvent"), 0);
}

TEST_F(SubscriptionsTest, AnEndingOfAnotherRegistryRunsOnceWithTheRestInTheOrderAdded) {
    std::vector<std::string> ended;
    {
        // The set is declared after the list its endings write to, since the destructor still runs
        // the third ending.
        core::Subscriptions set;
        set.AddEnd([&] { ended.push_back("first"); });
        set.AddEnd([&] { ended.push_back("second"); });
        // End forgets the endings it has run. Otherwise the destructor would run the first two
        // again along with the third.
        set.End();
        EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
        set.AddEnd([&] { ended.push_back("third"); });
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
}  // namespace torv::core::test
