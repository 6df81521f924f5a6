#include "screens/login/sync_debug_view.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/host/login_process.h"
#include "core/host/torv_manager.h"
#include "player/player_manager.h"
#include "save/storage/archive_system.h"
#include "save/sync/sync_archive_manager.h"
#include "screens/login/sync_main_ui.h"
#include "ui/core/ui_manager.h"

namespace torv::screens {

std::optional<std::string> SyncDebugView::Setup(std::string_view what) {
    if (what != "save fresh") return std::nullopt;
    auto* archive = player::PlayerManager::ArchiveSys();
    if (!archive) return "no archive is loaded";
    core::LoginProcess::LogoutAndClearCookies();
    // The running game must not write its records back over the emptied folder.
    archive->SetSkipArchive();
    const std::filesystem::path folder = save::ArchiveSystem::DefaultFolder();
    for (const char* name : {"arc.ld", "arc.ld.last", "arcLevel.ld"}) {
        std::error_code error;
        std::filesystem::remove(folder / name, error);
        if (error) return "could not remove " + (folder / name).string() + ": " + error.message();
    }
    core::TorvManager::Restart();
    return std::string();
}

void SyncDebugView::Describe(nlohmann::json& state) {
    auto& sync = state["sync"] = nlohmann::json::object();
    sync["login"] = static_cast<int>(core::LoginProcess::CurrentLoginStatus());
    sync["uploading"] = save::SyncArchiveManager::IsUploading();
    sync["downloading"] = save::SyncArchiveManager::IsDownloading();
    sync["uploaded"] = save::SyncArchiveManager::LastUploadedUserData.has_value();
    for (const char* name : {"SyncMainUI", "ArchiveSelectUI"}) {
        const Ref<ui::BaseUI> dialog = ui::UIManager::FindUI(name);
        if (!dialog) continue;
        sync["dialog"] = {{"server", dialog->IsActive(SyncSummary::kServerBlock)},
                          {"restore", dialog->IsActive(std::string(SyncSummary::kServerBlock) + "/RestoreButton")},
                          {"upload", dialog->IsActive(std::string(SyncSummary::kLocalBlock) + "/UploadButton")},
                          {"progress", dialog->IsActive(SyncSummary::kInfo)}};
    }
}

}  // namespace torv::screens
