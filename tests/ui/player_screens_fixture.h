/*
 * Puts the shared screens on top of a running player manager whose files live in a temporary
 * folder named by the process id. Preferences and the archive system are pointed at that folder
 * before the player manager starts. Teardown first closes the screens and runs half a second of
 * frames, while the player's records are still there for them to read, and deletes the folder
 * last.
 */
#pragma once
/// The shared screens' scene with the player's records started on a fresh data folder, for
/// screens that read currencies and feature gates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/preferences.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "save/storage/archive_system.h"
#include "ui/shared_screens_fixture.h"

namespace torv::ui::test {

class PlayerScreensFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        _dir = std::filesystem::temp_directory_path() / ("torv-hud-" + std::to_string(::getpid()));
        // Process ids recur, so a folder left by a run that ended early is emptied first.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(player::PlayerManager::Startup(error));
    }
    void TearDown() override {
        UIManager::CloseAllUI();
        FrameFor(0.5);
        // GoogleTest calls TearDown even when an ASSERT stopped SetUp, so the manager may never
        // have started.
        if (player::PlayerManager::IsInited()) player::PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        ScreensFixture::TearDown();
    }
    static save::FeatureOpenInfo& Gates() { return player::PlayerManager::GetFeatureOpenInfo(); }

private:
    std::filesystem::path _dir;
};

}  // namespace torv::ui::test
