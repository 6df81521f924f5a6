/*
 * Brings up what the game needs before a window, stopping at the first step that reports an error,
 * so the steps after it never run. The folder opens first because the bundles, preferences, phone
 * services and server are all handed its path.
 */
#include "game_start.h"

#include "desktop/phone_services.h"
#include "engine/assets/bundles.h"
#include "engine/storage/preferences.h"
#include "game_library.h"

namespace torv {

std::string GameStart::Open(AppOptions& options, const std::filesystem::path& schedule) {
    std::string error;
    if (!dataDir.Open(options.dataDir, error)) return error;
    if (error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), options.dataDir); !error.empty())
        return error;
    if (error = Preferences::Main().Open(options.dataDir / Preferences::kFileName); !error.empty()) return error;
    if (error = PrepareGame(options); !error.empty()) return error;
    desktop::PhoneServices::Install(options.dataDir);
    if (!schedule.empty()) server.SetScheduleFile(schedule);
    if (!server.StartUnlessNamed(options.server, options.dataDir, error)) return error;
    return {};
}

}  // namespace torv
