#pragma once
/// The desktop's start-up before its window, as both camp benches need it: the data folder, the
/// bundles, the preferences, the game's tables, the phone services and the local game server.
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/app/data_dir.h"
#include "local_server.h"

namespace torv {

struct GameStart {
    DataDir dataDir;
    LocalServer server;

    /// Runs the steps over `options.dataDir`; the server reads `schedule` when one is named. Empty
    /// on success, else what failed.
    std::string Open(AppOptions& options, const std::filesystem::path& schedule = {});
};

}  // namespace torv
