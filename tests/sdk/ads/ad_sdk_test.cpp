// The ad package's layers against a scripted native side: the receivers parse the package's
// messages, the facade sends the settings in order, and a placement hears only its own answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "sdk/ads/ad_records.h"
#include "sdk/ads/event_callback.h"
#include "sdk/ads/game_ad_manager.h"
#include "sdk/ads/quillo_ad.h"
#include "support/engine_test.h"

namespace torv::sdk {
namespace {

// The arguments are copied out of the handler's span, which owns nothing, so a test can still
// inspect them after the call has returned.
struct Call {
    std::string method;
    std::vector<BridgeValue> args;
};

/// Records what the game asks of the native side.
class AdSdkTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
        EventCallback::ClearForTests();
        for (const char* m :
             {"init", "setADListener", "load", "isValid", "isReady", "show", "showBanner", "requestForCampaign"})
            Record(kAdBridgeClass, m);
        for (const char* m :
             {"setProductionId", "setLocalDomainConfigPath", "setLocalUacPath", "setDebug", "setShowLog", "setTestMode",
              "setForceLocal", "setStatsAdImpression", "setMediaSource", "setCampaignId", "setAfStatus", "setBuid",
              "setAbTestJson", "setInstallTime", "setInitListenerCallback"})
            Record(kAdBridgeSettingsClass, m);
    }
    // The registered handlers capture this fixture, so the bridge must let go of them before the
    // fixture is destroyed; a later call would otherwise write into dead vectors.
    void TearDown() override {
        EventCallback::ClearForTests();
        NativeBridge::Clear();
        EngineTest::TearDown();
    }
    // The handler only notes the call and returns an empty value, so no question is answered until
    // a test calls Send. It keeps cls as a view, so the text passed in must outlive the
    // registration; the comparison with kAdBridgeClass picks the list.
    void Record(std::string_view cls, std::string method) {
        NativeBridge::Register(std::string(cls), method, [this, cls, method](std::span<const BridgeValue> args) {
            (cls == kAdBridgeClass ? bridge : settings).push_back({method, {args.begin(), args.end()}});
            return BridgeValue{};
        });
    }
    // Runs a frame and a bridge update after queuing the message, so the callbacks have run by the
    // time this returns and a test can check their effect on its next line.
    static void Send(std::string receiver, std::string method, std::string text) {
        NativeBridge::SendMessage(std::move(receiver), std::move(method), std::move(text));
        test::RunFrame();
        NativeBridge::Update();
    }
    std::vector<std::string> Methods(const std::vector<Call>& calls) const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }

    std::vector<Call> bridge, settings;
};

TEST_F(AdSdkTest, AReadyAnswerCallsItsQuestionOnceAndTheKindsCountApart) {
    std::vector<bool> ready, valid;
    QuilloAd::Get().IsReady("reward_video", "", "show-1", [&](bool r) { ready.push_back(r); });
    QuilloAd::Get().IsValid("reward_video", "", [&](bool v) { valid.push_back(v); });
    QuilloAd::Get().IsValid("reward_video", "", [&](bool v) { valid.push_back(v); });
    ASSERT_EQ(bridge.size(), 3u);
    // A readiness question carries one more text ("show-1") than a validity question and also the
    // receiver's name, so its number sits at index 4 and not at 3.
    EXPECT_EQ(std::get<std::string>(bridge[0].args[3]), "EventCallback_reward_video");
    EXPECT_EQ(std::get<std::int32_t>(bridge[0].args[4]), 1) << "the first readiness question";
    EXPECT_EQ(std::get<std::int32_t>(bridge[2].args[3]), 2) << "the second validity question";

    // An answer is a word in any case and the number of its question. The second "true 1" finds
    // question 1 already answered and calls nothing; "false 2" answers the second validity
    // question and leaves the first waiting, so one of the three questions is still pending.
    Send("EventCallback_reward_video", "IsReady", "TRUE 1");
    Send("EventCallback_reward_video", "IsReady", "true 1");
    Send("EventCallback_reward_video", "IsValid", "false 2");
    EXPECT_EQ(ready, std::vector<bool>{true});
    EXPECT_EQ(valid, std::vector<bool>{false});
    EXPECT_EQ(EventCallback::Find("reward_video")->PendingQuestions(), 1);

    EventCallback::RemoveAdListener("reward_video");
    Send("EventCallback_reward_video", "IsValid", "true 1");
    EXPECT_EQ(valid, std::vector<bool>{false}) << "a removed receiver's questions are dropped";
}

class InitHeard final : public IInitListener {
public:
    void OnSuccess() override { ++successes; }
    void OnError(const AdError& e) override { errors.push_back(e); }
    int successes = 0;
    std::vector<AdError> errors;
};

TEST_F(AdSdkTest, AnInitErrorReadsItsCodeAndMessage) {
    // The text splits at the colon into code and message, so "1001:adsdk init fail" gives 1001 and
    // "adsdk init fail"; a text without that form still reaches the listener, as code 0 with the
    // message "null".
    const struct {
        std::string text;
        int code;
        std::string msg;
    } cases[] = {{"1001:adsdk init fail", 1001, "adsdk init fail"}, {"letters", 0, "null"}, {"", 0, "null"}};
    auto heard = std::make_shared<InitHeard>();
    // Called for its effect: it puts the listener behind the receiver that the messages below are
    // sent to, and the name it returns is not needed.
    EventCallback::GetInitListenerNotifyName(heard);
    for (const auto& c : cases) Send("EventCallback_Listener", "OnInitError", c.text);
    ASSERT_EQ(heard->errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(heard->errors[i].Code, cases[i].code) << cases[i].text;
        EXPECT_EQ(heard->errors[i].Msg, cases[i].msg) << cases[i].text;
    }
}

TEST_F(AdSdkTest, TheSettingsGoInTheirOrderThenTheStart) {
    QuilloAdSettings s;
    s.SetProductionId("p").SetBuid("b").SetInstallTime(1234).SetInitListener(std::make_shared<InitHeard>());
    QuilloAd::Get().Init(s);
    // Only four settings were given a value, yet all fifteen calls are expected, so a setting left
    // alone is sent as well. The indexes used below, 12 and 13, follow from this order.
    EXPECT_EQ(Methods(settings),
              (std::vector<std::string>{"setProductionId", "setLocalDomainConfigPath", "setLocalUacPath", "setDebug",
                                        "setShowLog", "setTestMode", "setForceLocal", "setStatsAdImpression",
                                        "setMediaSource", "setCampaignId", "setAfStatus", "setBuid", "setAbTestJson",
                                        "setInstallTime", "setInitListenerCallback"}));
    EXPECT_EQ(std::get<std::string>(settings[12].args[0]), "{}");
    // std::get throws when the value holds another type, so this also fixes the install time as a
    // 64-bit integer on the bridge.
    EXPECT_EQ(std::get<std::int64_t>(settings[13].args[0]), 1234);
    EXPECT_EQ(Methods(bridge), std::vector<std::string>{"init"});
    EXPECT_THROW(QuilloAd::Get().Init(QuilloAdSettings{}), std::invalid_argument) << "no product id";

    // The campaign goes out only when one of its three texts changed.
    bridge.clear();
    // Three empty texts count as no change and send nothing; "media" is a change and goes out, and
    // its repeat does not, which leaves one call.
    QuilloAd::Get().RequestForCampaign("", "", "");
    QuilloAd::Get().RequestForCampaign("media", "", "");
    QuilloAd::Get().RequestForCampaign("media", "", "");
    EXPECT_EQ(Methods(bridge), std::vector<std::string>{"requestForCampaign"});
}

TEST_F(AdSdkTest, ARewardedPlacementReportsHowItsAdEnded) {
    // Completion then close earns the reward; a close alone does not; the later placement of an id
    // takes its answers.
    const auto first = RewardPlacement::Make("reward_video");
    std::vector<std::string> heard;
    first->OnAdRewardCloseEvent.Add([&](std::string_view, bool done) { heard.push_back(done ? "first+" : "first-"); });
    // The placement has to remember the completion until the close arrives, because the close
    // message itself does not say whether the reward was earned.
    Send("EventCallback_reward_video", "OnRewardedVideoCompleted", "engineads");
    Send("EventCallback_reward_video", "OnADClose", "engineads");

    const auto second = RewardPlacement::Make("reward_video");
    second->OnAdRewardCloseEvent.Add(
        [&](std::string_view, bool done) { heard.push_back(done ? "second+" : "second-"); });
    // The first placement is still alive but no longer hears the id, and its earlier completion
    // does not carry over to the second, hence "second-". After Dispose the same message reaches
    // neither of them, so the list stays at two entries.
    Send("EventCallback_reward_video", "OnADClose", "engineads");
    second->Dispose();
    Send("EventCallback_reward_video", "OnADClose", "engineads");
    EXPECT_EQ(heard, (std::vector<std::string>{"first+", "second-"}));
}

TEST_F(AdSdkTest, ANotReadyAnswerAtShowTimeIsAnErrorOfThePlacement) {
    const auto placement = RewardPlacement::Make("reward_video");
    std::vector<int> errors;
    placement->OnADErrorEvent.Add([&](std::string_view, const AdError& e) { errors.push_back(e.Code); });
    // ShowAd does not show at once: it first asks isReady, as question 1, and waits. The answer
    // "false 1" turns into an InvalidAd error, and no show call follows.
    placement->ShowAd();
    Send("EventCallback_reward_video", "IsReady", "false 1");
    EXPECT_EQ(errors, std::vector<int>{AdError::InvalidAd.Code});
    EXPECT_EQ(Methods(bridge), (std::vector<std::string>{"setADListener", "isReady"})) << "nothing is shown";

    // The package's own error message, with the code as a number or as text.
    for (const char* text : {R"({"platform":"admob","code":1200,"msg":"no fill"})",
                             R"({"platform":"admob","code":"1200","msg":"no fill"})"})
        Send("EventCallback_reward_video", "OnError", text);
    // The 1100 is the InvalidAd code from the answer above; the two 1200s come from the numeric
    // and the text form of the same error.
    EXPECT_EQ(errors, (std::vector<int>{1100, 1200, 1200}));
}

TEST_F(AdSdkTest, ThePackagesAnalyticsArriveWithTheirParameters) {
    class Events final : public IEventListener {
    public:
        void SendEvent(std::string_view name, const AdEventParams& p) override { sent[std::string(name)] = p; }
        void SetEventProperty(std::string_view k, std::string_view v) override { props[std::string(k)] = v; }
        std::map<std::string, AdEventParams> sent;
        std::map<std::string, std::string> props;
    };
    auto events = std::make_shared<Events>();
    AdEventHelper::SetEventListener(events);
    EventCallback::GetEventListenerNotifyName();
    // The member eventNameKey becomes the event's name and is left out of its parameters; the rest
    // arrive as texts, so the number 3 is expected as "3".
    Send("EventCallback_Listener", "SendEvent", R"({"eventNameKey":"ad_impression","value":3})");
    Send("EventCallback_Listener", "SetEventProperty", R"({"EventPropertyKey":"ad_group","EventPropertyValue":"b"})");
    EXPECT_EQ(events->sent["ad_impression"], (AdEventParams{{"value", "3"}}));
    EXPECT_EQ(events->props["ad_group"], "b");
    // The helper keeps its listener beyond this test, so it is taken away again here.
    AdEventHelper::SetEventListener(nullptr);

    // Addresses are compared, so FromName must hand out the shared platform object and not a copy;
    // an unrecognised name gives UNKNOWN.
    EXPECT_EQ(&AdPlatform::FromName("AdMob"), &AdPlatform::ADMOB);
    EXPECT_EQ(&AdPlatform::FromName("nobody"), &AdPlatform::UNKNOWN);
}

}  // namespace
}  // namespace torv::sdk
