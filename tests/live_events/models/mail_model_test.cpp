// The mailbox against the local game server: the welcome mail arrives on entering the camp while
// signed in, pays once also across a restart, and the cursor keeps answers from doubling mails.
#include <gtest/gtest.h>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/login_process.h"
#include "core/host/user_time_stamp.h"
#include "design_data/tables/element_tables.h"
#include "engine/net/http.h"
#include "live_events/models/mail_model.h"
#include "local_server.h"
#include "player/camp/home_manager.h"
#include "player/player_fixture.h"
#include "player/player_manager.h"
#include "save/net/http_request_manager.h"
#include "save/net/request_helper.h"
#include "save/records/player_info.h"
#include "support/engine_test.h"
#include "world/records/records_archive.h"

namespace torv::live_events {
namespace {

namespace fs = std::filesystem;

/// The element rows the mails of these tests name.
std::vector<design_data::ConfElement> Elements() {
    // These rows stand in for the element table during each test. An id absent here, such as
    // 424242 in the refusal test, is therefore unknown to the game.
    std::vector<design_data::ConfElement> rows(3);
    rows[0].ID = 1910002;
    rows[1].ID = 1910101;
    rows[2].ID = 1910102;
    return rows;
}

// Adds one entry per payout event, holding its reward ids, so the number of entries tells how
// often something was paid. It listens from construction to destruction.
struct Paid final : Object {
    std::vector<std::vector<int>> events;
    Paid() { core::EventManager::Register(this, &Paid::On); }
    ~Paid() override { core::EventManager::UnRegister(this, &Paid::On); }
    void On(const core::GotMailAttachmentEvent& e) { events.push_back(e.rewardIds); }
};

// Runs a MailModel against a real LocalServer that has a directory of its own. Tests send events
// or requests and then advance frames by hand, since nothing reaches the model between calls to
// Run.
class MailModelTest : public test::PlayerTest {
protected:
    void SetUp() override {
        test::PlayerTest::SetUp();
        // A sibling of the player's directory rather than a part of it, so the server's files stay
        // apart from the save and TearDown has to remove them itself.
        _serverDir = _dir.parent_path() / (_dir.filename().string() + "-server");
        std::string error;
        // If this fails, the rest of SetUp and the test body are skipped but TearDown still runs,
        // so TearDown has to cope with a model that was never created.
        ASSERT_TRUE(_server.Start(_serverDir, 0, error)) << error;
        save::RequestHelper::SetDomain(_server.GetUrl());
        // Cookies and login state belong to the process, not to the fixture. Without these two
        // resets, a sign-in from an earlier test could carry over into one that expects to start
        // signed out.
        save::HttpRequestManager::ClearCookies();
        core::LoginProcess::ResetForTests();
        _model = std::make_unique<MailModel>();
        _model->Startup();
        _model->Reload();
    }
    void TearDown() override {
        // The model goes first, while the player and the server it works with still exist. The
        // server is stopped before its directory is deleted.
        _model.reset();
        core::LoginProcess::ResetForTests();
        save::RequestHelper::SetDomain({});
        _server.Stop();
        fs::remove_all(_serverDir);
        test::PlayerTest::TearDown();
    }
    // Login answers asynchronously, so frames are run until the callback sets the flag. A login
    // without an answer does not fail here; it shows in the checks that follow.
    void SignInDevice() {
        save::HttpRequestManager::AddSupperHeader("buid", "mail-device");
        bool done = false;
        core::LoginProcess::ProcessBuidAnonymousLogin(false, [&](auto, const auto&) { done = true; });
        Run([&] { return done; });
    }
    /// Frames of the model until `until` holds, or ten seconds of wall time.
    template <class F>
    void Run(F until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all. A timeout returns quietly, which is why callers check the result afterwards.
        while (!until() && std::chrono::steady_clock::now() < end) {
            test::RunFrame();
            // HTTP is advanced before the model, so the model can react in the same frame to an
            // answer that has just been delivered.
            HttpClient::UpdateAll();
            _model->Update(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Frames(int n) {
        // The counter drops at each test of the condition: with n = 2 it reads 1, 0 and then -1,
        // which makes exactly two frames unless the ten seconds run out first.
        Run([&] { return --n < 0; });
    }

    // Declared first and so destroyed last: the element rows are in place before SetUp and outlive
    // both the server and the model.
    records_test::ScopedRows<design_data::ConfElement> _elements{Elements()};
    fs::path _serverDir;
    LocalServer _server;
    std::unique_ptr<MailModel> _model;
};

TEST_F(MailModelTest, TheWelcomeArrivesOnEnteringTheCampAndPaysOnceAcrossARestart) {
    core::EventManager::Send(core::EnterHomeEvent{});
    Frames(5);
    EXPECT_FALSE(_model->IsFetching()) << "no fetch while signed out";
    EXPECT_TRUE(_model->GetMails().empty());

    SignInDevice();
    // No second enter event is sent here. The model has to remember the one that came while signed
    // out and fetch once the sign-in is complete.
    Run([&] { return !_model->GetMails().empty(); });
    ASSERT_EQ(_model->GetMails().size(), 1u) << "fetched on the first frame after signing in";
    EXPECT_TRUE(_model->HasAnyUnreadMail());
    EXPECT_TRUE(_model->HasAnyGetAbleMail());
    // The mail from the server has moved the cursor, which the next fetch sends along.
    EXPECT_GT(_model->LastValidTime(), 0);

    // Entering twice asks once more, with the cursor: nothing new, nothing doubled.
    core::EventManager::Send(core::EnterHomeEvent{});
    core::EventManager::Send(core::EnterHomeEvent{});
    // These frames let the fetch begin. Waiting for IsFetching to turn false straight after the
    // events could succeed before anything had started.
    Frames(2);
    Run([&] { return !_model->IsFetching(); });
    Frames(2);
    EXPECT_EQ(_model->GetMails().size(), 1u);

    Paid paid;
    // Both requests are made before any frame runs, so the second finds the mail not yet claimed
    // by an earlier frame and must still not pay again.
    _model->RequestGetAllAttachments();
    _model->RequestGetAllAttachments();
    Frames(2);
    ASSERT_EQ(paid.events.size(), 1u) << "the tray opens once";
    EXPECT_FALSE(paid.events[0].empty());
    EXPECT_FALSE(_model->HasAnyGetAbleMail());
    // Claiming an attachment also marks its mail as read.
    EXPECT_TRUE(_model->GetMails()[0].ReadFlag);

    // A restart: the mailbox comes back from the save, already paid, and the server adds nothing.
    _model->Archive();
    Restart();
    _model = std::make_unique<MailModel>();
    _model->Startup();
    _model->Reload();
    ASSERT_EQ(_model->GetMails().size(), 1u);
    EXPECT_TRUE(_model->GetMails()[0].AttachmentGetFlag);
    core::EventManager::Send(core::EnterHomeEvent{});
    Frames(2);
    Run([&] { return !_model->IsFetching(); });
    Frames(2);
    EXPECT_EQ(_model->GetMails().size(), 1u);
    // Asks by id for the attachment that was already paid. The listener from before the restart is
    // still alive, so a second payout would give it a second entry.
    _model->RequestGetAttachments(_model->GetMails()[0].Id);
    Frames(1);
    EXPECT_EQ(paid.events.size(), 1u) << "paid once";
}

TEST_F(MailModelTest, LocalMailsExpireByTheDeviceClockAndAMalformedIdIsSkipped) {
    // The last argument is the lifetime in seconds: 2592000 is 30 days of 86400, and it reappears
    // as the distance between the two valid times.
    _model->RequestSendLocalMail("CampMail_BattlePassReward_Title", "CampMail_BattlePassReward_Cont", {{1910002, 3}},
                                 -1, 2592000);
    Frames(1);
    ASSERT_EQ(_model->GetMails().size(), 1u);
    const auto& local = _model->GetMails()[0];
    EXPECT_EQ(local.Type, MailType::TypeLocal);
    EXPECT_EQ(local.ValidTimeEnd - local.ValidTimeStart, 2592000);
    EXPECT_EQ(_model->LastValidTime(), 0) << "local mails never move the cursor";

    std::vector<MailModel::NetMail> mails;
    // A malformed id costs only its own entry: the answer as a whole still parses, and the mail
    // ending at 9 moves up to index 0.
    ASSERT_TRUE(MailModel::ParseMailResponse(
        R"({"data":[{"id":"not-an-id"},{"id":"0123456789abcdef01234567","start_time":5,"end_time":9}]})", mails));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].EndTime, 9);
    mails.clear();
    // The top level must be an object, so a bare array is refused. An object whose data is null
    // counts as a valid answer without mails.
    EXPECT_FALSE(MailModel::ParseMailResponse("[]", mails));
    EXPECT_TRUE(MailModel::ParseMailResponse(R"({"data":null})", mails));
    EXPECT_TRUE(mails.empty());
}

TEST_F(MailModelTest, AnIdOrCountPastTheRangeOfAnIntReadsAsItsNearestEnd) {
    std::vector<MailModel::NetMail> mails;
    // The counts lie just outside what an int can hold: one below INT_MIN, then 2^32 + 1, whose
    // low 32 bits are 1, and 2^64 - 1, which would read as -1 if it wrapped.
    ASSERT_TRUE(MailModel::ParseMailResponse(R"({"data":[{"id":"0123456789abcdef01234567","common_items":[
        {"item_id":1910002,"count":-2147483649},
        {"item_id":1910002,"count":4294967297},
        {"item_id":1910002,"count":18446744073709551615},
        {"item_id":6296877298,"count":1}]}]})",
                                             mails));
    ASSERT_EQ(mails.size(), 1u);
    const auto& items = mails[0].Items;
    // Values out of range are clamped and kept, so all four items survive the parse; refusing them
    // is left to the claim.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Count, INT_MIN);
    EXPECT_EQ(items[1].Count, INT_MAX) << "not the 1 its low bits hold";
    EXPECT_EQ(items[2].Count, INT_MAX) << "not the -1 it wraps to";
    EXPECT_EQ(items[3].Id, INT_MAX) << "not an element id its low bits name";
}

TEST_F(MailModelTest, AnAttachmentOfNoKnownThingOrOfABadCountIsRefusedAndItsMailKept) {
    const struct {
        const char* what;
        // In the second case the counts add up to +1, so a check of the sum alone would let it
        // through; each entry has to be checked by itself. In the last case the 12000 pieces
        // together are what is too much.
        std::vector<MailAttachment> items;
    } refused[] = {
        {"the lowest int", {{1910002, INT_MIN}}},
        {"a negative count beside a good one", {{1910002, 2}, {1910002, -1}}},
        {"an id the game does not know", {{424242, 1}}},
        {"the highest int", {{1910002, INT_MAX}}},
        {"more pieces together than a mail pays", {{1910002, 6000}, {1910101, 6000}}},
    };
    auto& record = player::PlayerManager::GetInfo().MailInfo;
    // Writes mails straight into the player's record, as if they had been saved earlier, so the
    // values reach the model through Reload and not through the response parser.
    const auto add = [&](const std::vector<MailAttachment>& items) {
        auto& saved = record.Mails.emplace_back();
        // The list has already grown by this mail, so the first numbers run 1, 2, 3 and so on, and
        // no two mails share an id.
        saved.Id = {static_cast<int>(record.Mails.size()), 7, 7};
        // One hour ahead, so that no mail expires while the test runs.
        saved.ValidTimeEnd = core::UserTimeStamp::currentTimeSeconds() + 3600;
        auto& list = saved.Attachment.emplace();
        for (const auto& item : items) {
            auto& attachment = list.emplace_back();
            attachment.Id = item.Id;
            attachment.Count = item.Count;
        }
    };
    for (const auto& c : refused) add(c.items);
    // The good mail goes last, which keeps the refused mails at the same indices as their cases.
    add({{1910002, 3}});
    _model->Reload();
    const auto& mails = _model->GetMails();
    ASSERT_EQ(mails.size(), std::size(refused) + 1);
    for (std::size_t i = 0; i < std::size(refused); ++i)
        EXPECT_TRUE(mails[i].HasRefusedAttachment()) << refused[i].what;
    EXPECT_FALSE(mails.back().HasRefusedAttachment());

    auto& orbs = player::HomeManager::GetWorldInfo().LootOrbInfo.LootOrbInfoList;
    // Starts the orb list empty, so whatever is found in it later was paid by this test.
    orbs.clear();
    Paid paid;
    for (std::size_t i = 0; i < std::size(refused); ++i) _model->RequestGetAttachments(mails[i].Id);
    Frames(1);
    EXPECT_TRUE(paid.events.empty()) << "a claim of one refused mail pays nothing";
    EXPECT_TRUE(orbs.empty());
    EXPECT_TRUE(_model->HasAnyGetAbleMail()) << "the good mail is still to claim";

    _model->RequestGetAllAttachments();
    Frames(1);
    ASSERT_EQ(paid.events.size(), 1u) << "claim all pays the good mail only";
    ASSERT_EQ(orbs.size(), 1u);
    // An orb holds one entry per piece, so a count of 3 becomes three entries.
    EXPECT_EQ(orbs[0]->ItemList.size(), 3u);
    EXPECT_FALSE(_model->HasAnyGetAbleMail()) << "no red dot for a mail that can never be claimed";
    ASSERT_EQ(mails.size(), std::size(refused) + 1);
    // Claiming everything must pass over the refused mails completely. They stay in the box,
    // neither marked as paid nor as read, although the paid mail beside them changes.
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_FALSE(mails[i].AttachmentGetFlag) << refused[i].what;
        EXPECT_FALSE(mails[i].ReadFlag) << refused[i].what;
    }
}

}  // namespace
}  // namespace torv::live_events
