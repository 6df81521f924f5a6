/*
 * SetUp empties and creates a folder, answers the storage bridge call with its path and opens the
 * preferences there; TearDown takes it all back, and two helpers write and read whole files.
 */
#pragma once
/// A clean scene and a data folder of its own, which the storage helper names, for the developer
/// panel's windows.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/util/path_helper.h"
#include "engine/bridge/native_bridge.h"
#include "engine/storage/preferences.h"
#include "support/engine_test.h"

namespace torv::debug::hacker::test {

namespace fs = std::filesystem;

class PanelTest : public torv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("torv-panel-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string folder = dir.string();
        // The lambda holds its own copy of the path, so it does not depend on the fixture object.
        NativeBridge::Register(std::string(core::PathHelper::kStorageClass),
                               std::string(core::PathHelper::kStorageMethod),
                               [folder](std::span<const BridgeValue>) { return BridgeValue{folder}; });
        Preferences::Main().Open(dir / Preferences::kFileName);
    }
    void TearDown() override {
        NativeBridge::Clear();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    static void WriteFile(const fs::path& path, std::string_view bytes) {
        // An ofstream creates the file but not its missing folders.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

}  // namespace torv::debug::hacker::test
