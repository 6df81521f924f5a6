// The settings screen and the small dialogs it leads to: switches as stored and applied, the
// knob's slide, the title taps to the console, and the rating, console and social page dialogs,
// each closing so that the popups queued behind it still follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "engine/net/open_link.h"
#include "engine/net/reachability.h"
#include "engine/storage/preferences.h"
#include "player/camp/home_manager.h"
#include "player/notifications/notification_system.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/records/camp_records.h"
#include "save/storage/preference_key.h"
#include "screens/settings/diagnose_dialog.h"
#include "screens/settings/quest_ui.h"
#include "screens/settings/rate_dialogs.h"
#include "screens/settings/setting_ui.h"
#include "screens/settings/social_page_dialogs.h"
#include "ui/player_screens_fixture.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {
namespace {

using save::PreferenceKey;
using ui::UIDepthMode;
using ui::UIManager;
using ui::UIQueueHelper;

// Six templates serve eight screens: "rate" is used for both rating dialogs and "notice" for both
// FaceBookOKUI and FaceBookErrUI. The second part of each address must match a name added in
// SetUp.
const core::AssetUri kSettingsUri("ui/settings_test", "settings");
const core::AssetUri kRateUri("ui/settings_test", "rate");
const core::AssetUri kDiagnoseUri("ui/settings_test", "diagnose");
const core::AssetUri kInviteUri("ui/settings_test", "invite");
const core::AssetUri kNoticeUri("ui/settings_test", "notice");
const core::AssetUri kQuestUri("ui/settings_test", "quest");

// The name goes into the XML as it is, without escaping, so it must not hold quotes or angle
// brackets.
std::string Label(std::string_view name) {
    return "<Node name=\"" + std::string(name) + "\"><Text/></Node>";
}

/// The settings as the screen reads them: seven switches, the texts, the bottom row.
std::string SettingsXml() {
    std::string xml = R"(<Template><Node name="settings"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
        <Node name="Dialog"><RectTransform sizeDelta="600,1000"/>)";
    xml += Label("NameText") + Label("Private") + Label("Version");
    xml += R"(<Node name="CloseButton"><HitArea/><Button/></Node>)";
    // The rows come from the screen's own list of switches, so a switch added there gets its nodes
    // here without a change. The test cases below name their rows by hand and do not follow by
    // themselves.
    for (const auto& row : SettingUi::Switches()) {
        xml += "<Node name=\"" + std::string(row.row) + "\">" + Label("TitleText") + Label("SubText") +
               R"(<Node name="Button"><HitArea/><Node name="Bg"/><Node name="Knob"/></Node></Node>)";
    }
    xml += R"(<Node name="Bottom">
          <Node name="RateButton"><Button/>)" +
           Label("TitleText") + R"(</Node>
          <Node name="FeedBack"><Button/>)" +
           Label("TitleText") + R"(</Node>
          <Node name="Sync"><Button/>)" +
           Label("TitleText") + R"(</Node>
          <Node name="Coming">)" +
           Label("ComingText") + R"(</Node>
          <Node name="ConnectButton"><Node name="NoConnected">)" +
           Label("ConnectText") + R"(</Node><Node name="IsConnected">)" + Label("ConnectText") + R"(</Node></Node>
        </Node></Node></Node></Template>)";
    return xml;
}

// Shared by RatePreUI and RateCheckUI, so a node that one of them does not need may still be read
// by the other.
constexpr std::string_view kRateXml =
    R"(<Template><Node name="rate"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><Node name="NameBg"><Node name="Name"><Text/></Node></Node>
      <Node name="Content"><Node name="Des"><Text/></Node></Node>
      <Node name="NoButton"><Button/><Node name="Text"><Text/></Node></Node>
      <Node name="YesButton"><Button/><Node name="Text"><Text/></Node></Node>
      <Node name="CloseButton"><Button/></Node></Node></Node></Template>)";

// The field finds its text by a path from the template's root; moving or renaming the text node
// means changing textComponent too.
constexpr std::string_view kDiagnoseXml =
    R"(<Template><Node name="diagnose"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><Node name="Content"><Node name="InputField"><RectTransform sizeDelta="400,80"/><Image/>
        <InputField textComponent="Dialog/Content/InputField/Text"/><Node name="Text"><Text/></Node></Node></Node>
      <Node name="ConfirmButton"><Button/></Node><Node name="CloseButton"><Button/></Node></Node></Node></Template>)";

// Neither NoConnected nor IsConnected is marked inactive here, so seeing just one of them shown is
// the dialog's own doing.
constexpr std::string_view kInviteXml =
    R"(<Template><Node name="invite"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><Node name="NameText"><Text/></Node>
      <Node name="Content"><Node name="Panel"><Node name="TitleText"><Text/></Node><Node name="SketchText"><Text/></Node></Node></Node>
      <Node name="ConnectButton"><Button/>
        <Node name="NoConnected"><Node name="ConnectText"><Text/></Node></Node>
        <Node name="IsConnected"><Node name="ConnectText"><Text/></Node></Node></Node>
      <Node name="CloseButton"><Button/></Node></Node></Node></Template>)";

/// The thanks and the no-connection notice share one shape.
constexpr std::string_view kNoticeXml =
    R"(<Template><Node name="notice"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><Node name="NameText"><Text/></Node>
      <Node name="Panel"><Node name="DescribeText"><Text/></Node><Node name="FirstOK"><Node name="Image"/></Node></Node>
      <Node name="ConfirmButton"><Button/><Node name="ConfirmText"><Text/></Node></Node>
      <Node name="CloseButton"><Button/></Node></Node></Node></Template>)";

/// The questionnaire: two single-choice groups on the first page, three "Ans" toggles and one
/// other on the second, labels in between.
std::string QuestXml() {
    // Builds one question with toggles A0, A1 and so on, each naming its group by a path from the
    // template's root, so the question has to sit directly under Dialog. The labels already say
    // "kept" so that a test can tell whether the screen has overwritten them.
    const auto group = [](std::string_view name, int answers) {
        std::string xml = "<Node name=\"" + std::string(name) + "\"><Text/><ToggleGroup/>";
        for (int i = 0; i < answers; ++i)
            xml += "<Node name=\"A" + std::to_string(i) + "\"><Toggle group=\"Dialog/" + std::string(name) +
                   "\"/><Node name=\"Label\"><Text text=\"kept\"/></Node></Node>";
        return xml + "</Node>";
    };
    // Q3 and both buttons start hidden, so the screen has to show them itself. The toggles of Q3
    // belong to no group and can be on together, and "Other" stands between the "Ans" toggles so
    // that counting all toggles would give another result than counting answers.
    return R"(<Template><Node name="quest"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/><Node name="Dialog">)" +
           group("Q1", 4) + group("Q2", 8) + R"(<Node name="Q3" active="false"><Text/>
             <Node name="Ans"><Toggle/></Node><Node name="Other"><Toggle/></Node>
             <Node name="Ans"><Toggle/></Node><Node name="Ans"><Toggle/></Node></Node>
           <Node name="NextButton" active="false"><Button/></Node><Node name="SubmitButton" active="false"><Button/></Node>
           </Node></Node></Template>)";
}

// Counts the events it receives. It is registered by address, so it must be unregistered before it
// goes out of scope.
struct FiveCounter : Object {
    int count = 0;
    void On(const core::SettingEggFiveEvent&) { ++count; }
};

// Gives the settings screen and its dialogs test templates and catches the links they open.
// Launcher and reachability are settings of the whole process: a test may replace either one, and
// TearDown puts both back.
class SettingsScreensTest : public ui::test::PlayerScreensFixture {
protected:
    void SetUp() override {
        BundleWriter screens;
        screens.Add("settings", AssetKind::Template, SettingsXml());
        screens.Add("rate", AssetKind::Template, kRateXml);
        screens.Add("diagnose", AssetKind::Template, kDiagnoseXml);
        screens.Add("invite", AssetKind::Template, kInviteXml);
        screens.Add("notice", AssetKind::Template, kNoticeXml);
        screens.Add("quest", AssetKind::Template, QuestXml());
        // The bundle has to be in place before the base SetUp on the next line, and the screens
        // are registered after it.
        _extraBundles.emplace_back("ui/settings_test", std::move(screens));
        PlayerScreensFixture::SetUp();
        player::HomeManager::Startup();  // it keeps the reminders whose switch the screen flips
        Register("SettingUi", kSettingsUri, UIDepthMode::Top, 6);
        Register("RatePreUI", kRateUri, UIDepthMode::Top, 2);
        Register("RateCheckUI", kRateUri, UIDepthMode::Top, 2);
        Register("DiagnoseDialog", kDiagnoseUri, UIDepthMode::Top, 6);
        Register("FaceBookUI", kInviteUri, UIDepthMode::Top, 2);
        Register("FaceBookOKUI", kNoticeUri, UIDepthMode::Top, 2);
        Register("FaceBookErrUI", kNoticeUri, UIDepthMode::Top, 2);
        Register("QuestUI", kQuestUri, UIDepthMode::Top, 28);
        design_data::Configure::ID::AppUrl = "https://store.torv.test/app";
        design_data::Configure::FaceBook::URL = "https://social.torv.test/page";
        // Takes the place of the system's link opener: it keeps the last argument of the command
        // and reports success, so no browser starts. It captures the fixture, so it must not
        // outlive it.
        Links::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    // Undoes the set-up in reverse. The launcher goes first because it points into this fixture,
    // and the reachability override is dropped so that a test ending without a connection does not
    // pass that on to the next one. HomeManager was started after the base set-up and so stops
    // before the base is torn down.
    void TearDown() override {
        Links::SetLauncher({});
        NetworkReachability::SetOverride(std::nullopt);
        player::HomeManager::Shutdown();
        PlayerScreensFixture::TearDown();
    }

    /// The settings as the navigation bar opens them: through the queue.
    Ref<SettingUi> OpenSettings() {
        // Queued screens open in a later step, so one frame has to pass before the screen can be
        // found. The result is empty if it did not open.
        UIQueueHelper::Enqueue<SettingUi>();
        Frame();
        return UIManager::FindUI<SettingUi>();
    }
    // A knob at rest is at kKnobX when its switch is on and at -kKnobX when it is off; values
    // between the two mean that it is still sliding.
    static float KnobX(const Ref<SettingUi>& screen, std::string_view row) {
        return screen->FindChild("Dialog/" + std::string(row) + "/Button/Knob")->GetLocalPosition().x;
    }
    // The background marks the off state: shown means that the switch is off.
    static bool BgShown(const Ref<SettingUi>& screen, std::string_view row) {
        return screen->IsActive("Dialog/" + std::string(row) + "/Button/Bg");
    }
    // Finding a screen is not enough, because one that has closed may still be found; both
    // conditions are needed for "open".
    template <class T>
    static bool IsOpen() {
        const auto screen = UIManager::FindUI<T>();
        return screen && !screen->IsClosed();
    }

    // One entry for each launch through the fixture's launcher, in order. A test that sets a
    // launcher of its own adds nothing here.
    std::vector<std::string> opened;
};

TEST_F(SettingsScreensTest, AFreshInstallShowsTheDefaultsAtOnce) {
    const auto screen = OpenSettings();
    ASSERT_TRUE(screen);
    const struct {
        std::string_view row;
        bool on;
    } cases[] = {{"Music", true},    {"Sound", true}, {"Notice", true}, {"Combo", true},
                 {"Overlay", false}, {"High", false}, {"Five", false}};
    // Just one frame has run since the screen was queued, so the knobs must have been put in place
    // directly and not be sliding there from some starting point.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(KnobX(screen, c.row), c.on ? SettingUi::kKnobX : -SettingUi::kKnobX) << c.row;
        EXPECT_EQ(BgShown(screen, c.row), !c.on) << c.row;
    }
    EXPECT_FALSE(screen->IsActive("Dialog/Bottom/ConnectButton")) << "the social page row stays hidden";
}

TEST_F(SettingsScreensTest, EachSwitchFlipsItsPreferenceAndWhatTheGameReads) {
    const auto screen = OpenSettings();
    // The same system object is read after each tap, so a tap has to reach the running game and
    // not just the stored preference.
    const player::SettingSystem& settings = *player::PlayerManager::SettingSys();
    // `before` is the value a fresh install starts from. Where `applied` is empty, the stored
    // preference is all that is checked.
    const struct {
        void (SettingUi::*tap)();
        std::string_view key;
        int before;
        std::function<bool()> applied;  // what the game reads, on after the first tap
    } cases[] = {
        {&SettingUi::OnBtnMusicClick, PreferenceKey::KeyMusic, 1, {}},
        {&SettingUi::OnBtnSoundClick, PreferenceKey::KeySound, 1, {}},
        {&SettingUi::OnBtnNoticeClick, PreferenceKey::KeyNotice, 1,
         [] {
             // This switch works the other way round: it starts on, so the first tap turns it off
             // and mutes the notifications. If the system were absent the result would be false
             // and the check after the first tap would fail.
             const auto* notifications = player::HomeManager::NotificationSys();
             return notifications && notifications->IsMute();
         }},
        {&SettingUi::OnBtnOverlayClick, PreferenceKey::KeyOverlay, 0, {}},
        {&SettingUi::OnBtnComboClick, PreferenceKey::KeyCombo, 1, [&] { return !settings.IsMergeCombo(); }},
        {&SettingUi::OnBtnHighClick, PreferenceKey::KeyHigh, 0, [&] { return settings.IsTapConfirm(); }},
        {&SettingUi::OnBtnFiveClick, PreferenceKey::KeyFive, 0, {}},
    };
    for (const auto& c : cases) {
        (screen.Get()->*c.tap)();
        // The fallback of -1 tells a key that was never written from a stored 0. For Music, on by
        // default, the first tap must store 1 - 1 = 0.
        EXPECT_EQ(Preferences::Main().GetInt(c.key, -1), 1 - c.before) << c.key;
        if (c.applied) EXPECT_TRUE(c.applied()) << c.key;
        (screen.Get()->*c.tap)();
        // The second tap also brings each switch back to where it began, so no case depends on the
        // one before it.
        EXPECT_EQ(Preferences::Main().GetInt(c.key, -1), c.before) << c.key << " back";
        if (c.applied) EXPECT_FALSE(c.applied()) << c.key << " back";
    }
}

TEST_F(SettingsScreensTest, ATapSlidesTheKnobAndFiveAnnouncesEveryToggle) {
    const auto screen = OpenSettings();
    FiveCounter five;
    core::EventManager::Register(&five, &FiveCounter::On);
    screen->OnBtnFiveClick();
    // The background follows the tap at once, before a frame has run; the knob alone takes time.
    EXPECT_FALSE(BgShown(screen, "Five"));
    // After 0.1 seconds the knob must be on its way, more than 5 from both ends. After 0.25
    // seconds in all it must have arrived.
    FrameFor(0.1);
    EXPECT_GT(KnobX(screen, "Five"), -SettingUi::kKnobX + 5);
    EXPECT_LT(KnobX(screen, "Five"), SettingUi::kKnobX - 5);
    FrameFor(0.15);
    EXPECT_FLOAT_EQ(KnobX(screen, "Five"), SettingUi::kKnobX);
    // A quick second tap takes the knob back from wherever it is.
    screen->OnBtnFiveClick();
    // Just 0.05 seconds into the way back the third tap turns the slide round again. An earlier
    // slide that kept running would pull the knob off its end; off, on, off, on leaves it at
    // kKnobX.
    FrameFor(0.05);
    screen->OnBtnFiveClick();
    FrameFor(0.25);
    EXPECT_FLOAT_EQ(KnobX(screen, "Five"), SettingUi::kKnobX);
    // Turning off is announced as well: on, off and on again make three events.
    EXPECT_EQ(five.count, 3);
    // `five` lives on the stack, so leaving it registered would leave the event manager with a
    // dangling address.
    core::EventManager::UnRegister(&five, &FiveCounter::On);
}

TEST_F(SettingsScreensTest, ThreeQuickTitleTapsLeadToTheConsoleAndThePopupsBehindStillFollow) {
    const auto screen = OpenSettings();
    UIQueueHelper::Enqueue<RatePreUI>(0);  // waiting behind the settings
    screen->OnTitleClick();
    FrameFor(0.5);
    screen->OnTitleClick();
    FrameFor(1.1);  // too slow: counting starts again
    screen->OnTitleClick();
    // The count is 1 and not 0, because the late tap is itself the first of a new series.
    EXPECT_EQ(screen->GetTitleTapCount(), 1);
    // The limit holds between one tap and the next and not for the whole series: the last three
    // taps span 0.9 + 0.9 = 1.8 seconds and still count, while a single gap of 1.1 seconds starts
    // over.
    FrameFor(0.9);
    screen->OnTitleClick();
    EXPECT_FALSE(IsOpen<DiagnoseDialog>());
    FrameFor(0.9);
    screen->OnTitleClick();
    // In this one frame the settings go, the console comes and the queue moves on to the waiting
    // rating dialog. Console and rating dialog are then open together.
    Frame();
    EXPECT_TRUE(IsOpen<DiagnoseDialog>());
    EXPECT_FALSE(IsOpen<SettingUi>());
    EXPECT_TRUE(IsOpen<RatePreUI>()) << "the settings left through the queue";
}

TEST_F(SettingsScreensTest, RateAndSyncMakeWayThroughTheQueue) {
    OpenSettings()->OnBtnRateClick();
    Frame();
    ASSERT_TRUE(IsOpen<RatePreUI>()) << "not left waiting behind the closed settings";
    // The settings pass on stage 0, and the tests below use 4 to see that a stage is carried
    // along.
    EXPECT_EQ(UIManager::FindUI<RatePreUI>()->GetStage(), 0);
    // Being open is not enough. The dialog must also be the queue's current screen, so that
    // closing it lets the next one follow.
    EXPECT_EQ(UIQueueHelper::GetCurrentUI().Get(), UIManager::FindUI<RatePreUI>().Get());
}

TEST_F(SettingsScreensTest, OnlyTheStoreButtonRemembersARating) {
    UIQueueHelper::Enqueue<RatePreUI>(4);
    Frame();
    UIManager::FindUI<RatePreUI>()->OnButtonCloseClick();
    // Closing takes a moment, and the next dialog is queued behind this one, so the wait lets it
    // finish first.
    FrameFor(0.5);
    // HasKey is asked here because reading the value with a fallback of 0 could not tell a missing
    // key from a stored 0.
    EXPECT_FALSE(Preferences::Main().HasKey(PreferenceKey::IsRated));
    // The second round starts with the rating already stored: both dialogs must still open, and
    // the store page must come up again.
    for (int round = 1; round <= 2; ++round) {
        UIQueueHelper::Enqueue<RatePreUI>(4);
        Frame();
        UIManager::FindUI<RatePreUI>()->OnButtonYesClick();
        Frame();
        ASSERT_TRUE(IsOpen<RateCheckUI>());
        EXPECT_EQ(UIManager::FindUI<RateCheckUI>()->GetStage(), 4) << "the stage passed on";
        // Agreeing in the first dialog stores nothing yet. This can be checked in the first round
        // alone, since by the second the key is there from the round before.
        if (round == 1) EXPECT_FALSE(Preferences::Main().HasKey(PreferenceKey::IsRated));
        UIManager::FindUI<RateCheckUI>()->OnRateButtonClick();
        FrameFor(0.5);
        EXPECT_EQ(Preferences::Main().GetInt(PreferenceKey::IsRated, 0), 1);
        EXPECT_EQ(opened.size(), static_cast<std::size_t>(round)) << "the store page each time";
        EXPECT_FALSE(IsOpen<RateCheckUI>());
    }
}

TEST_F(SettingsScreensTest, AStorePageThatCannotOpenIsSaidSoAndStillRemembersTheRating) {
    for (const bool opens : {true, false}) {
        // Replaces the fixture's launcher for this round; `false` plays a system that cannot open
        // the page.
        Links::SetLauncher([opens](const std::vector<std::string>&) { return opens; });
        UIQueueHelper::Enqueue<RateCheckUI>(0);
        Frame();
        UIManager::FindUI<RateCheckUI>()->OnRateButtonClick();
        FrameFor(0.5);
        EXPECT_FALSE(IsOpen<RateCheckUI>());
        EXPECT_EQ(Preferences::Main().GetInt(PreferenceKey::IsRated, 0), 1);
        // The toast is compared by its text key. A page that opened must give no toast, and one
        // that did not must give exactly this one.
        const std::vector<std::string> said =
            opens ? std::vector<std::string>{} : std::vector<std::string>{"CommonRate_Toast_NoStorePage"};
        EXPECT_EQ(ToastTexts(), said) << (opens ? "the page itself answers" : "the tap is answered");
        // Empties the list so that each round compares just its own toasts.
        ui::ToastHelper::Clear();
        FrameFor(0.5);
    }
}

TEST_F(SettingsScreensTest, TheConsoleClosesOnlyOnACommandItCarriedOut) {
    const auto dialog = UIManager::OpenUI<DiagnoseDialog>();
    Frame();
    const auto field = dialog->GetComponent<InputField>("Dialog/Content/InputField");
    // Each of these is refused: an empty line, spaces alone, a capitalised word without a number,
    // and a report with arguments.
    for (std::string_view line : {"", "   ", "Crash", "report ?x=1"}) {
        field->SetText(std::string(line));
        dialog->OnBtnConfirmClick();
        Frame();
        EXPECT_TRUE(IsOpen<DiagnoseDialog>()) << "'" << line << "'";
        // The comparison includes the spaces, so the dialog must not write a trimmed line back
        // into the field.
        EXPECT_EQ(field->GetText(), line) << "kept as typed";
    }
    // Spaces around a command do not count: this one is carried out as "crash4", and the dialog
    // then closes.
    field->SetText("  crash4 ");
    dialog->OnBtnConfirmClick();
    Frame();
    EXPECT_FALSE(IsOpen<DiagnoseDialog>());
}

TEST_F(SettingsScreensTest, TheSocialPageThanksOnlyTheFirstVisitAndNeedsAConnection) {
    // Fixes the connection so that the result does not depend on the network of the machine
    // running the test.
    NetworkReachability::SetOverride(Reachability::ViaLocalArea);
    UIQueueHelper::Enqueue<FaceBookUI>();
    Frame();
    const auto invite = UIManager::FindUI<FaceBookUI>();
    EXPECT_TRUE(invite->IsActive("Dialog/ConnectButton/NoConnected"));
    invite->OnBtnConnectClick();
    Frame();
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_TRUE(IsOpen<FaceBookOKUI>()) << "the first visit is thanked";
    UIManager::FindUI<FaceBookOKUI>()->OnBtnClick();
    // Lets the closing finish, so that the next dialog queued does not wait behind this one.
    FrameFor(0.5);
    EXPECT_FALSE(IsOpen<FaceBookOKUI>());

    // The test itself marks the reward as received. From then on the dialog shows its connected
    // state, and a tap opens the page without the thanks.
    player::HomeManager::ChangeIsGetFaceBookReward(true);
    UIQueueHelper::Enqueue<FaceBookUI>();
    Frame();
    const auto again = UIManager::FindUI<FaceBookUI>();
    EXPECT_TRUE(again->IsActive("Dialog/ConnectButton/IsConnected"));
    EXPECT_FALSE(again->IsActive("Dialog/ConnectButton/NoConnected"));
    again->OnBtnConnectClick();
    Frame();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(IsOpen<FaceBookOKUI>()) << "no second thanks";
    FrameFor(0.5);

    // With no connection the tap closes the invitation and brings up the error notice. The
    // launcher is not called, so the count stays at the 2 from the visits before.
    NetworkReachability::SetOverride(Reachability::NotReachable);
    UIQueueHelper::Enqueue<FaceBookUI>();
    Frame();
    UIManager::FindUI<FaceBookUI>()->OnBtnConnectClick();
    Frame();
    EXPECT_FALSE(IsOpen<FaceBookUI>());
    EXPECT_TRUE(IsOpen<FaceBookErrUI>());
    EXPECT_EQ(opened.size(), 2u) << "no page without a connection";
}

TEST_F(SettingsScreensTest, TheQuestionnaireTurnsItsPageOnceBothAreAnsweredAndSubmitsItsDigits) {
    const auto quest = UIManager::OpenUI<QuestUI>();
    Frame();
    const auto dialog = quest->FindChild("Dialog");
    // The questions take consecutive numbers in the tree's order, and the answer labels between
    // them are neither filled nor counted. If the four labels of Q1 did count, Q2 would read 408
    // and not 404.
    EXPECT_EQ(dialog->Find("Q1")->Get<Text>()->GetText(), "403");
    EXPECT_EQ(dialog->Find("Q2")->Get<Text>()->GetText(), "404");
    EXPECT_EQ(dialog->Find("Q3")->Get<Text>()->GetText(), "405") << "hidden labels too, in the tree's order";
    EXPECT_EQ(dialog->Find("Q1/A0/Label")->Get<Text>()->GetText(), "kept");

    const auto choose = [&](std::string_view path) { dialog->Find(path)->Get<Toggle>()->SetIsOn(true); };
    // One entry for each group, with -1 while nothing in it is chosen.
    EXPECT_EQ(quest->GetAnswers(), (std::vector<int>{-1, -1}));
    choose("Q1/A1");
    // The button is checked after a frame, which gives the screen time to react to the toggle.
    Frame();
    EXPECT_FALSE(quest->IsActive("Dialog/NextButton"));
    choose("Q2/A6");
    Frame();
    EXPECT_TRUE(quest->IsActive("Dialog/NextButton"));
    // An answer is the toggle's position in its group, counted from 0: A1 gives 1 and A6 gives 6.
    // Gender and age below are read from these two numbers.
    EXPECT_EQ(quest->GetAnswers(), (std::vector<int>{1, 6}));

    quest->OnTurnToPageTwo();
    Frame();
    EXPECT_EQ(quest->GetGender(), "female");
    EXPECT_EQ(quest->GetAge(), "above65");
    EXPECT_TRUE(quest->IsActive("Dialog/Q3"));
    EXPECT_FALSE(quest->IsActive("Dialog/Q1"));
    // Both groups of the first page are still answered here, so the button must depend on the page
    // as well as on the answers.
    EXPECT_FALSE(quest->IsActive("Dialog/NextButton")) << "the second page does not turn";
    EXPECT_FALSE(quest->IsActive("Dialog/SubmitButton"));
    dialog->Find("Q3/Other")->Get<Toggle>()->SetIsOn(true);
    Frame();
    EXPECT_FALSE(quest->IsActive("Dialog/SubmitButton")) << "only an answer toggle counts";
    // Three toggles share the name "Ans", so this one is taken by position. The children are Ans,
    // Other, Ans, Ans, which makes index 3 the third answer.
    dialog->Find("Q3")->GetChild(3)->Get<Toggle>()->SetIsOn(true);
    Frame();
    EXPECT_TRUE(quest->IsActive("Dialog/SubmitButton"));
    // One digit for each "Ans" toggle in the tree's order: off, off, on. "Other" is still on but
    // gets no digit; with it the result would be "0101".
    EXPECT_EQ(quest->GetAnswers3(), "001");
}

}  // namespace
}  // namespace torv::screens
