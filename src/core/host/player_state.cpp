#include "core/host/player_state.h"

#include <filesystem>

#include "catalog/camp_map_define.h"
#include "core/util/mail_to_helper.h"
#include "core/util/zip_helper.h"
#include "design_data/constants/configure.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "player/announcement/announcement_manager.h"
#include "player/player_manager.h"
#include "save/records/home_records.h"
#include "save/storage/archive_system.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_manager.h"
#include "world_overlays/camp/camp_map_fix.h"

namespace torv::core {
namespace fs = std::filesystem;
using player::PlayerManager;

constexpr std::string_view kErrorScreen = "ErrorContactUsUI";

void PlayerState::InitManagers() {
    bool error = false;
    PlayerManager::Startup(error);
    _playerInitError = error;
    if (!_playerInitError) {
        save::HomeInfo& home = PlayerManager::GetHomeInfo();
        if (home.MainWorldMapHash != catalog::CampMapDefine::HashID) {
            world_overlays::CampMapFix::Fix();
            home.SetMainWorldHash(std::string(catalog::CampMapDefine::HashID));
        }
        auto& announcements = player::AnnouncementManager::Instance();
        // TODO(player): only when the announcement request made while loading succeeded.
        announcements.SaveAnnouncementData();
        _announcementNeedBlockGame = announcements.TryOpenAnnouncement();
        return;
    }
    _attachment.clear();
    const fs::path folder = PlayerManager::ArchiveSys()->Folder();
    const fs::path mailTo = folder / save::ArchiveSystem::kMailToDir;
    std::error_code ec;
    if (fs::is_directory(mailTo, ec)) {
        try {
            // The player mails their own archive: a password built into the game would protect
            // nothing, so the report is zipped without one.
            const std::string report = (folder / kReportFile).string();
            ZipHelper::ZipDirectory(report, mailTo.string(), {}, kReportZipLevel, true);
            _attachment = report;
        } catch (const std::exception& e) {
            Log::Error("the archive report was not zipped: {}", e.what());
        }
    }
    // The screen's one parameter is what its button does: the support mail with the report.
    std::function<void()> contactUs = [attachment = _attachment] { MailToHelper::ContactUs(attachment); };
    ui::UIManager::OpenUI(kErrorScreen, ui::UIParams{std::move(contactUs)});
}

bool PlayerState::OnCreated() {
    InitManagers();
    return true;
}

void PlayerState::OnEnter() {
    _isFinished = false;
    _isNeedRestart = false;
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Data_Start);
    if (_playerInitError) return;
    CheckLogin([this](bool downloaded) {
        _isNeedRestart = downloaded;
        // The downloaded archive must not be overwritten by any save from here on.
        if (downloaded) PlayerManager::ArchiveSys()->SetSkipArchive();
        _isFinished = true;
    });
}

void PlayerState::CheckLogin(std::function<void(bool)> done) {
    // TODO(save): the sign-in operations and the anonymous server check. Until they exist the
    // check reports "not signed in" on a later frame, as the server's answer would come.
    Routines::Start(
        [](std::function<void(bool)> report) -> Task<> {
            co_await NextFrame{};
            report(false);
        }(std::move(done)),
        _life.GetLifeline());
}

void PlayerState::Tick(float) {
    if (!_isFinished) return;
    if (_isNeedRestart) {
        // TODO(sdk): the statistics download event with the node "restart".
        _isNeedRestart = false;
        PlayerManager::ArchiveSys()->SetSkipArchive();
        PlayerManager::Shutdown(true);
        InitManagers();
        return;
    }
    _isFinished = false;
    if (!_playerInitError && !_announcementNeedBlockGame) GameStateManager::ChangeToState(GameStateType::Main);
}

void PlayerState::OnExit() {
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Data_Finish);
}

}  // namespace torv::core
