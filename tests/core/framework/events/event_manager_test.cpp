/*
 * Fixes the contract of the event bus: call order, repeated registration, changes made during a
 * send, nested sends, failures, the lifetime of owners and delayed sends. Most tests register
 * handlers of one or more Listener objects that share a log, send an event and compare the log, so
 * its order shows how the calls interleave. The last test needs no bus and checks the values that
 * event constructors work out.
 */
#include "core/framework/events/event_manager.h"
#include "core/framework/events/event_catalogue.h"
#include "core/framework/framework_test.h"

namespace torv::core::test {
namespace {

/// Records which of its handlers ran, and can change the bus from inside a send.
class Listener : public BaseObject {
public:
    // The log is borrowed, so it must outlive the listener; the tests declare it first.
    explicit Listener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}

    void OnDay(const DayChangedEvent&) { log->push_back(name); }
    void OnDayThrows(const DayChangedEvent&) {
        // The name is logged before the throw, which proves that the handler ran.
        log->push_back(name);
        throw std::runtime_error("handler failed");
    }
    void OnDayRegistersOther(const DayChangedEvent&) {
        log->push_back(name);
        // The registration is made for the other listener, while the bus is in the middle of
        // calling this one. A null other makes the handler a plain recorder.
        if (other) EventManager::Register(other, &Listener::OnDay);
    }
    void OnDayRemovesOther(const DayChangedEvent&) {
        log->push_back(name);
        if (other) EventManager::UnRegister(other, &Listener::OnDay);
    }
    void OnDaySendsLevel(const DayChangedEvent&) {
        // The two marks bracket the inner send, so whatever is logged between them ran inside it.
        log->push_back(name + ">");
        EventManager::Send(LevelEnterEvent{7});
        log->push_back(name + "<");
    }
    void OnLevel(const LevelEnterEvent& e) { log->push_back(name + std::to_string(e.LevelId)); }
    void OnElementBase(const ElementBaseEvent&) { log->push_back(name); }

    std::vector<std::string>* log;
    std::string name;
    Listener* other = nullptr;
};

using EventBus = FrameworkTest;

TEST_F(EventBus, HandlersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    EventManager::Register(&a, &Listener::OnDay);
    EventManager::Register(&b, &Listener::OnDay);
    EventManager::Register(&a, &Listener::OnDay);
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    // Each removal takes the latest registration of that pair.
    log.clear();
    EventManager::UnRegister(&a, &Listener::OnDay);
    EventManager::Send<DayChangedEvent>();
    // Taking the first registration of a instead would have left the order b, a.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventBus, ChannelsAreMadeByRegistrationOnlyAndStayWhenEmpty) {
    // A send to a class that has no handlers does nothing, and it does not create the channel
    // either.
    EventManager::Send<DayChangedEvent>();
    EXPECT_FALSE(EventManager::HasChannel("DayChangedEvent"));

    std::vector<std::string> log;
    Listener a(&log, "a");
    EventManager::UnRegister(&a, &Listener::OnDay);  // nothing to remove: harmless
    EventManager::Register(&a, &Listener::OnDay);
    EventManager::UnRegister(&a, &Listener::OnDay);
    EventManager::Send<DayChangedEvent>();
    EXPECT_TRUE(log.empty());
    // The channel outlives its last handler, so HasChannel tells whether someone ever registered,
    // while CountHandlers tells whether someone still listens.
    EXPECT_TRUE(EventManager::HasChannel("DayChangedEvent"));
    EXPECT_EQ(EventManager::CountHandlers("DayChangedEvent"), 0);
}

TEST_F(EventBus, ASendWalksTheListOfItsMoment) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    a.other = &b;

    // A handler added during a send first runs on the next one.
    EventManager::Register(&a, &Listener::OnDayRegistersOther);
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    // This handler must go first, or the second send would register b once more.
    EventManager::UnRegister(&a, &Listener::OnDayRegistersOther);
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    // A handler removed during a send still runs in it.
    log.clear();
    // Taking b off and adding it again after a puts a ahead in the list. Only then does the
    // removal happen before b has had its turn.
    EventManager::UnRegister(&b, &Listener::OnDay);
    EventManager::Register(&a, &Listener::OnDayRemovesOther);
    EventManager::Register(&b, &Listener::OnDay);
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, NestedSendsFinishBeforeTheOuterHandlerGoesOn) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b"), c(&log, "c");
    EventManager::Register(&a, &Listener::OnDaySendsLevel);
    EventManager::Register(&b, &Listener::OnDay);
    EventManager::Register(&c, &Listener::OnLevel);
    // Send is synchronous. The first handler opens, the level event runs c with its ID of 7, the
    // first handler closes, and only then does b get the day event.
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(log, (std::vector<std::string>{"a>", "c7", "a<", "b"}));
}

TEST_F(EventBus, AFailingHandlerStopsTheSendAndReachesTheSender) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    EventManager::Register(&a, &Listener::OnDayThrows);
    EventManager::Register(&b, &Listener::OnDay);
    // The exception passes through Send unchanged in type, and b, which is next in the list, is
    // not called.
    EXPECT_THROW(EventManager::Send<DayChangedEvent>(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, ChannelsAreKeyedByTheExactClass) {
    std::vector<std::string> log;
    Listener a(&log, "base");
    // Each event class has its own channel, so a handler for the base class does not hear the
    // derived events sent below.
    EventManager::Register(&a, &Listener::OnElementBase);
    EventManager::Send(PushElementEvent{nullptr, true});
    EventManager::Send(PopElementEvent{});
    EXPECT_TRUE(log.empty());

    // A derived event sent through its base class, while the derived class has a channel.
    EventManager::Register(+[](const PushElementEvent&) {});
    const PushElementEvent push(nullptr, false);
    // The type argument names the base while the object is a PushElementEvent. The mismatch
    // reaches the sender as std::bad_cast.
    EXPECT_THROW(EventManager::Send<ElementBaseEvent>(push), std::bad_cast);
}

TEST_F(EventBus, HandlersOfOwnersThatAreGoneAreSkipped) {
    std::vector<std::string> log;
    auto shared = std::make_shared<Listener>(&log, "shared");
    // Registration does not keep the owner alive. If the bus held a strong reference, the reset
    // below would not end the listener and its name would show up in the log.
    EventManager::Register(shared, &Listener::OnDay);
    {
        // This one is registered by raw pointer and ends at the closing brace, so a call after
        // that would reach a dead object.
        Listener scoped(&log, "scoped");
        EventManager::Register(&scoped, &Listener::OnDay);
    }
    shared.reset();
    EventManager::Send<DayChangedEvent>();
    EXPECT_TRUE(log.empty());
}

/// Drops the last strong reference to itself from inside its own handler.
class SelfDropper {
public:
    void OnDay(const DayChangedEvent&) {
        self.reset();
        ++calls;  // still alive: the send holds the owner for the call
    }
    // Pointing this at the object itself forms a cycle, which keeps the object alive until OnDay
    // breaks it.
    std::shared_ptr<SelfDropper> self;
    int calls = 0;
};

TEST_F(EventBus, ASendKeepsASharedOwnerAliveForItsCall) {
    auto owner = std::make_shared<SelfDropper>();
    // The weak pointer observes the owner without adding to what keeps it alive.
    std::weak_ptr<SelfDropper> watch = owner;
    owner->self = owner;
    EventManager::Register(owner, &SelfDropper::OnDay);
    // From here on the object's reference to itself is the only strong one the test has made.
    owner.reset();
    EventManager::Send<DayChangedEvent>();
    // The hold taken for the call is released afterwards, so the object is gone once the send
    // returns.
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventBus, StaticHandlersAndTheDefaultEvent) {
    // A lambda that becomes a plain function pointer cannot capture, so the list has to be static.
    // It is cleared because it would otherwise carry over when the test is repeated in one
    // process.
    static std::vector<std::string> names;
    names.clear();
    const auto record = +[](const DayChangedEvent& e) { names.emplace_back(e.GetEventName()); };
    EventManager::Register(record);
    EventManager::Send<DayChangedEvent>();
    // The same function pointer identifies the handler again, so the send that follows adds no
    // second name.
    EventManager::UnRegister(record);
    EventManager::Send<DayChangedEvent>();
    EXPECT_EQ(names, (std::vector<std::string>{"DayChangedEvent"}));
    EXPECT_EQ(EventManager::GetEventName<MergeElementEvent>(), "MergeElementEvent");
}

TEST_F(EventBus, DelayedSendWaitsForScaledGameTime) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    EventManager::Register(&a, &Listener::OnLevel);
    // At half speed the delay of 0.5 s of game time takes a full second of real time.
    Clock::SetTimeScale(0.5f);
    EventManager::SendDelay(LevelEnterEvent{3}, 0.5f);
    EXPECT_TRUE(log.empty());
    torv::test::RunFrames(55);  // 0.92 s of real time: 0.46 s of game time
    EXPECT_TRUE(log.empty());
    // That makes 65 frames, about 1.08 s of real time and 0.54 s of game time, which is past the
    // delay.
    torv::test::RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST_F(EventBus, AFailingDelayedSendIsAFault) {
    std::vector<std::string> log;
    Listener a(&log, "a");
    EventManager::Register(&a, &Listener::OnDayThrows);
    EventManager::SendDelay(DayChangedEvent{}, 0);
    // When the delayed send runs, its sender has long returned and cannot catch anything. The
    // exception is therefore counted as a fault and does not escape from the frame.
    torv::test::RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(Faults::Count(), 1);
    Faults::Reset();
}

TEST(EventCatalogue, ComputedFields) {
    // The change is the new value minus the old one: 100 - 120 = -20, and below 1.0 - 2.5 = -1.5.
    EXPECT_EQ(DragonPowerChangedEvent(120, 100).ChangeValue, -20);
    EXPECT_FLOAT_EQ(NpcAttrChangedEvent(nullptr, world::NpcAttrIndex{0}, 2.5f, 1.0f).ChangeValue, -1.5f);
    EXPECT_TRUE(PlayerCurrencyChangedEvent(CurrencyType{1}, 5, 9).PlayAnim);
    EXPECT_FALSE(PlayerCurrencyChangedEvent(CurrencyType{1}, 5, 9, false).PlayAnim);
    // Without an element to read the type from, the event falls back to type 0.
    EXPECT_EQ(PushElementEvent(nullptr, true).Type, design_data::ElementType{0});
    EXPECT_EQ(PushElementEvent(nullptr, true).GetEventName(), "PushElementEvent");
    EXPECT_EQ(GenerateContinuousBundleEvent().GetEventName(), "GenerateContinuousBundleEvent");
    EXPECT_FALSE(WorldPointChangedEvent("Map_0000", 10, 2, std::nullopt).TilePos.has_value());
    // The constructor itself refuses these arguments, so such an event never reaches the bus.
    EXPECT_THROW(MergeElementEvent({}, {}, {}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace torv::core::test
