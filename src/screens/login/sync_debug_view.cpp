/*
 * Gives scripted runs two entry points into the save sync: `Setup` carries out a command and
 * `Describe` writes the current state into JSON. Server commands go over the native bridge to the
 * local server, while "save fresh" works directly on this device's login and archive files. The
 * outcome of a command is a text, where empty means done and anything else explains the failure.
 */
#include "screens/login/sync_debug_view.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/host/login_process.h"
#include "core/host/torv_manager.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/text.h"
#include "player/player_manager.h"
#include "save/storage/archive_system.h"
#include "save/sync/sync_archive_manager.h"
#include "screens/login/sync_main_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/toast/toast_helper.h"
#include "ui/toast/toast_ui.h"

namespace torv::screens {

namespace {

/// The desktop's local server takes its faults through the bridge while a script runs it.
constexpr std::string_view kServerFaultClass = "com.torv.desktop.LocalServer";

// Parses the words after "server " by whitespace; words beyond those needed are ignored.
std::string ServerFault(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string verb, endpoint, mode;
    in >> verb;
    if (verb == "signin-elsewhere") {
        std::string login;
        if (!(in >> login)) return "use: server signin-elsewhere NAME";
        const BridgeValue args[] = {login};
        if (!NativeBridge::CallStatic<bool>(kServerFaultClass, "signInElsewhere", args, false))
            return "the local server has no account " + login + " (is it the one inside the game?)";
        return {};
    }
    // The reads run only for the verb "fault", and a missing endpoint or mode fails the stream, so
    // both mistakes end in the usage text.
    if (verb != "fault" || !(in >> endpoint >> mode))
        return "use: server fault ENDPOINT MODE | server signin-elsewhere NAME";
    const BridgeValue args[] = {endpoint, mode};
    if (!NativeBridge::CallStatic<bool>(kServerFaultClass, "fault", args, false))
        return "the local server took no fault " + mode + " (is it the one inside the game?)";
    return {};
}

}  // namespace

// Three outcomes: no value for a command not known here, an empty string for success, a message
// for failure. "server" without the trailing space does not match the prefix and gives no value.
std::optional<std::string> SyncDebugView::Setup(std::string_view what) {
    // The prefix "server " is 7 characters long, so "server fault A B" passes on "fault A B".
    if (what.starts_with("server ")) return ServerFault(what.substr(7));
    if (what != "save fresh") return std::nullopt;
    auto* archive = player::PlayerManager::ArchiveSys();
    if (!archive) return "no archive is loaded";
    core::LoginProcess::LogoutAndClearCookies();
    // The running game must not write its records back over the emptied folder.
    archive->SetSkipArchive();
    const std::filesystem::path folder = save::ArchiveSystem::DefaultFolder();
    for (const char* name : {"arc.ld", "arc.ld.last", "arcLevel.ld"}) {
        std::error_code error;
        // A file that does not exist is no error for this overload of `remove`, so a device
        // without all three files still passes.
        std::filesystem::remove(folder / name, error);
        if (error) return "could not remove " + (folder / name).string() + ": " + error.message();
    }
    // Restart comes last, once the files are gone, so that the game starts without them.
    core::TorvManager::Restart();
    return std::string();
}

void SyncDebugView::Describe(nlohmann::json& state) {
    auto& sync = state["sync"] = nlohmann::json::object();
    sync["login"] = static_cast<int>(core::LoginProcess::CurrentLoginStatus());
    sync["uploading"] = save::SyncArchiveManager::IsUploading();
    sync["downloading"] = save::SyncArchiveManager::IsDownloading();
    sync["uploaded"] = save::SyncArchiveManager::LastUploadedUserData.has_value();
    // The small toasts on display and those waiting their turn.
    auto& toasts = sync["toasts"] = nlohmann::json::array();
    for (const auto& toast : ui::UIManager::FindAllUI<ui::ToastUI>()) {
        // A toast without a "Value" node or without a text on it is left out of the list.
        const auto* value = toast ? toast->GetUITransform()->TryFind("Value") : nullptr;
        if (const auto* text = value ? value->TryGet<Text>() : nullptr) toasts.push_back(text->GetText());
    }
    // Queued toasts follow the shown ones, so the array runs from display to waiting.
    for (const auto& waiting : ui::ToastHelper::Queue()) toasts.push_back(waiting.Msg());
    for (const char* name : {"SyncMainUI", "ArchiveSelectUI"}) {
        const Ref<ui::BaseUI> dialog = ui::UIManager::FindUI(name);
        if (!dialog) continue;
        // The key is missing when neither dialog is open. If both are, the later name,
        // `ArchiveSelectUI`, overwrites the first.
        sync["dialog"] = {{"server", dialog->IsActive(SyncSummary::kServerBlock)},
                          {"restore", dialog->IsActive(std::string(SyncSummary::kServerBlock) + "/RestoreButton")},
                          {"upload", dialog->IsActive(std::string(SyncSummary::kLocalBlock) + "/UploadButton")},
                          {"progress", dialog->IsActive(SyncSummary::kInfo)}};
    }
}

}  // namespace torv::screens
