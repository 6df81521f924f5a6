#pragma once
/// The platform services as a fresh process sees them, answered by the desktop's stand-ins into a
/// scratch data folder, and a frame that delivers the services' answers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design_data/constants/configure.h"
#include "desktop/phone_services.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "sdk/abtest/game_ab_test.h"
#include "sdk/ads/event_callback.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/device/notification_manager.h"
#include "sdk/events/common_event.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/td_analytics_manager.h"
#include "sdk/statistics/user_snapshot_manager.h"
#include "support/engine_test.h"

namespace torv::sdk::test {

using Json = nlohmann::ordered_json;

class SdkTest : public torv::test::EngineTest {
protected:
    /// 2027-01-04 12:00:00 UTC.
    static constexpr double kStart = 1'799'064'000.0;

    void SetUp() override {
        EngineTest::SetUp();
        Clock::Reset(kStart, 0);
        _dir = std::filesystem::temp_directory_path() /
               ("torv-sdk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Preferences::Main().DeleteAll();
        // The ad package refuses to start without the build's product id.
        design_data::Configure::ID::ProductionID = "5f3a9c1e7b2d4068a1c3e5f7";
        NewProcess();
    }

    void TearDown() override {
        NewProcess();
        NativeBridge::Clear();
        Preferences::Main().DeleteAll();
        std::filesystem::remove_all(_dir);
        EngineTest::TearDown();
    }

    /// The state of a new process on the same device: the data folder and preferences stay.
    void NewProcess() {
        AnalyticsManager::Shutdown();
        GameAnalytics::Reset();
        TDAnalyticsManager::ResetForTests();
        CommonEvent::ResetForTests();
        GameBuidManager::ResetForTests();
        NotificationManager::ResetForTests();
        EventCallback::ClearForTests();
        GameABTest::ResetForTests();
        GameSDKManager::ResetForTests();
        UserSnapshotManager::Shutdown();
        UtcTimeManager::ResetForTests();
        NativeBridge::Clear();
        desktop::PhoneServices::Install(_dir);
    }

public:
    /// One frame of the application: answers from the services, then the SDK front's tick.
    void Frame(double dt = Clock::kFrameStep) {
        Clock::BeginFrame(dt);
        NativeBridge::Update();
        GameSDKManager::Tick(static_cast<float>(dt));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

protected:
    /// The lines a service wrote, optionally only those of one kind.
    std::vector<Json> Lines(std::string_view file, std::string_view kind = {}) const {
        std::vector<Json> lines;
        std::ifstream in(_dir / file);
        for (std::string line; std::getline(in, line);) {
            Json j = Json::parse(line);
            if (kind.empty() || j["kind"] == kind) lines.push_back(std::move(j));
        }
        return lines;
    }
    /// The events named `name` of a service's file.
    std::vector<Json> Events(std::string_view file, std::string_view name) const {
        std::vector<Json> out;
        for (auto& line : Lines(file)) {
            if (line.value("event", "") == name) out.push_back(std::move(line));
        }
        return out;
    }

    std::filesystem::path _dir;
};

}  // namespace torv::sdk::test
