// The server's announcement over loopback: a closable one is shown once, a blocking one at every
// start, the same id again leaves the record alone, and a failed request keeps what is stored.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "engine/net/http.h"
#include "local_server.h"
#include "player/announcement/announcement_manager.h"
#include "player/player_fixture.h"
#include "save/net/request_helper.h"
#include "save/records/service_records.h"
#include "support/engine_test.h"

namespace torv::player {
namespace {

namespace fs = std::filesystem;

class AnnouncementManagerTest : public test::PlayerTest {
protected:
    void SetUp() override {
        // The base class goes first because the server's folder name is derived from its _dir.
        test::PlayerTest::SetUp();
        // The server's folder lies beside the player's folder and not inside it, so what is
        // published stays apart from what is saved.
        _serverDir = _dir.parent_path() / (_dir.filename().string() + "-server");
        fs::create_directories(_serverDir / "server");
        std::string error;
        ASSERT_TRUE(_server.Start(_serverDir, 0, error)) << error;
        // The address is asked from the running server, so this has to follow Start.
        save::RequestHelper::SetDomain(_server.GetUrl());
    }
    // Undoes SetUp backwards: the manager goes before the server it asks, and the domain is
    // cleared because it is static and would point later tests at a stopped server.
    void TearDown() override {
        AnnouncementManager::Instance().Shutdown(false);
        save::RequestHelper::SetDomain({});
        _server.Stop();
        fs::remove_all(_serverDir);
        test::PlayerTest::TearDown();
    }
    // Overwrites the whole file, so the next StartGame is answered with the new body.
    void Publish(std::string_view body) {
        std::ofstream(_serverDir / "server" / "announcement.json", std::ios::trunc) << body;
    }
    // Doubled braces are fmt's escape for a literal brace. Version 9.0.0 keeps the announcement
    // from being dropped as outdated, as the one with 1.0.0 is.
    static std::string Announcement(std::string_view id, bool close) {
        return fmt::format(R"({{"id":"{}","jump_button_visible":true,"close_button_visible":{},)"
                           R"("i18n_title":{{"en":"News"}},"i18n_content":{{"en":"Hello"}},"latest_version":"9.0.0"}})",
                           id, close ? "true" : "false");
    }
    /// A new start of the game: the manager asks, the player state applies and tries to open.
    bool StartGame() {
        AnnouncementManager::Instance().Shutdown(false);
        AnnouncementManager::Create();
        // Fetched after Create, so the reference names the new manager and not the one shut down
        // above.
        auto& manager = AnnouncementManager::Instance();
        manager.OnPlayerManagerInit(&PlayerManager::GetAnnouncementInfo());
        // A request that never ends stops the wait after ten seconds instead of hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool answered = false;
        // The requests move forward in UpdateAll, so the loop has to pump them itself. It runs a
        // frame before it looks at the running count, and a timeout falls through to the success
        // check below.
        while (!answered && std::chrono::steady_clock::now() < until) {
            test::RunFrame();
            HttpClient::UpdateAll();
            answered = HttpClient::Default().CountRunning() == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Skipped after a failure, so TryToOpenAnnouncement then decides from the record of an
        // earlier start.
        if (manager.RequestIsSuccess()) manager.SaveAnnouncementData();
        return manager.TryToOpenAnnouncement();
    }
    save::AnnouncementInfo& Record() { return PlayerManager::GetAnnouncementInfo(); }

    fs::path _serverDir;
    LocalServer _server;
};

TEST_F(AnnouncementManagerTest, AClosableOneShowsOnceAndABlockingOneAtEveryStart) {
    Publish(Announcement("a1", true));
    EXPECT_FALSE(StartGame()) << "a closable one does not block";
    EXPECT_EQ(Record().AnnouncementId, "a1");
    EXPECT_FALSE(Record().NeedShow) << "shown once";
    EXPECT_EQ(AnnouncementManager::Instance().GetAnnouncementLogText(), "announcement id=a1 title=News latest=9.0.0");
    EXPECT_FALSE(StartGame());
    EXPECT_FALSE(Record().NeedShow) << "the same id again leaves it hidden";

    Publish(Announcement("a2", false));
    EXPECT_TRUE(StartGame());
    EXPECT_TRUE(StartGame()) << "blocking at every start";
    EXPECT_TRUE(Record().NeedShow);

    // A failed request keeps what is stored.
    save::RequestHelper::SetDomain(_server.GetUrl() + "/_/missing?");
    // The stored a2 is a blocking one with NeedShow set, so it still blocks although nothing new
    // arrived.
    EXPECT_TRUE(StartGame());
    EXPECT_FALSE(AnnouncementManager::Instance().RequestIsSuccess());
    EXPECT_EQ(Record().AnnouncementId, "a2");

    save::RequestHelper::SetDomain(_server.GetUrl());
    // This request succeeds but carries no id, which clears the stored record, unlike the failed
    // request above.
    Publish("{}");
    StartGame();
    EXPECT_TRUE(!Record().AnnouncementId || Record().AnnouncementId->empty()) << "withdrawn";
}

TEST_F(AnnouncementManagerTest, AnOutdatedOneIsDroppedAndAReloadRegistersOnce) {
    // It is not closable and would block at every start, but its version 1.0.0 rules it out first.
    Publish(R"({"id":"old","close_button_visible":false,"latest_version":"1.0.0"})");
    EXPECT_FALSE(StartGame()) << "older than this game";
    EXPECT_FALSE(Record().NeedShow);

    Publish(Announcement("b1", false));
    EXPECT_TRUE(StartGame());
    // A reload of the player data keeps the manager; the camp entry asks once, not twice.
    AnnouncementManager::Instance().Shutdown(true);
    // Both calls pass the same record, as repeated loads of the player data would.
    AnnouncementManager::Instance().OnPlayerManagerInit(&Record());
    AnnouncementManager::Instance().OnPlayerManagerInit(&Record());
    EXPECT_TRUE(Record().NeedShow);
    // The camp entry reaches the manager through the bus. Entering must not use up a blocking
    // announcement, so NeedShow stays set.
    core::EventManager::Send(core::EnterHomeEvent{});
    EXPECT_TRUE(Record().NeedShow) << "still blocking";
}

}  // namespace
}  // namespace torv::player
