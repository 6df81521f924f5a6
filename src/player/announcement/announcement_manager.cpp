/*
 * Fetches the server's announcement, stores it in the player's record and opens it when the player
 * enters home. The request and the record become ready independently: the answer is kept in memory
 * and written only when the player manager is initialised and OnPlayerManagerInit has supplied the
 * record. Opening reads the record alone, so an announcement stored earlier can still be shown
 * after a failed request.
 */
#include "player/announcement/announcement_manager.h"

#include <fmt/format.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/host/user_time_stamp.h"
#include "player/player_manager.h"
#include "save/net/request_helper.h"
#include "save/records/service_records.h"
#include "save/storage/version_helper.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_manager.h"

namespace torv::player {

namespace {

std::unique_ptr<AnnouncementManager> gInstance;

}  // namespace

void AnnouncementManager::Create() {
    if (gInstance) return;
    gInstance = std::make_unique<AnnouncementManager>();
    gInstance->RequestAnnounce();
}

// Builds the manager on demand but sends no request; only Create does that, and it does nothing
// once an instance exists.
AnnouncementManager& AnnouncementManager::Instance() {
    if (!gInstance) gInstance = std::make_unique<AnnouncementManager>();
    return *gInstance;
}

void AnnouncementManager::RequestAnnounce() {
    // The answer may arrive after the manager is gone, so the captured lifeline is checked before
    // any member is touched.
    save::RequestHelper::GetAnnouncement([owner = GetLifeline(), this](const save::HttpResponse& response) {
        if (!owner->object) return;
        if (response.Result != save::HttpResponse::Result::Success) {
            // Any failure other than a network error is reported as an HTTP error.
            sdk::AnalyzerTD::Event::AnnouncementRequestFail(
                response.Result == save::HttpResponse::Result::NetworkError ? "networkerror" : "httperror");
            _requestIsSuccess = false;
            return;
        }
        // An answer that does not read is a failure too: the stored announcement stays as it is.
        save::ResponseData<save::AnnouncementResponseData> envelope;
        if (!response.TryParse(envelope)) {
            sdk::AnalyzerTD::Event::AnnouncementRequestFail("parseerror");
            _requestIsSuccess = false;
            return;
        }
        _requestIsSuccess = true;
        // A readable answer without data is stored as an empty announcement, which
        // SaveAnnouncementData treats as having no id.
        _announcementResponse = envelope.Data.value_or(save::AnnouncementResponseData{});
        sdk::AnalyzerTD::Event::AnnouncementRequestSuccess(
            envelope.Data && envelope.Data->AnnouncementId ? *envelope.Data->AnnouncementId : "");
        if (PlayerManager::IsInited()) SaveAnnouncementData();
    });
}

void AnnouncementManager::OnPlayerManagerInit(save::AnnouncementInfo* info) {
    // Borrowed, not owned: the record must stay alive until UnInit clears the pointer. A repeated
    // init swaps the record but does not subscribe twice.
    _announcementInfo = info;
    if (!_subscriptions.Active()) _subscriptions.Add(this, &AnnouncementManager::OnEnterHome);
}

void AnnouncementManager::UnInit() {
    _announcementInfo = nullptr;
    _subscriptions.End();
}

void AnnouncementManager::Shutdown(bool fromRestart) {
    // A restart keeps the instance, its record pointer and its subscription.
    if (fromRestart) return;
    UnInit();
    // This can destroy the object the method runs on, so it must stay the last statement.
    if (gInstance.get() == this) gInstance.reset();
}

void AnnouncementManager::SaveAnnouncementData() {
    // Once a save has gone through, later calls leave the record alone.
    if (_announcementHasSaved || !_announcementInfo) return;
    const auto& answer = _announcementResponse;
    if (!answer || !answer->AnnouncementId || answer->AnnouncementId->empty()) {
        _announcementInfo->SetAnnouncementEmpty();
        _announcementHasSaved = true;
        return;
    }
    // The same id keeps the stored record as it is, so an announcement already marked as not to be
    // shown again is not revived by a repeated answer.
    if (_announcementInfo->AnnouncementId == answer->AnnouncementId) return;
    _announcementInfo->UpdateAnnouncement(
        *answer->AnnouncementId, answer->AnnouncementTitle(), answer->AnnouncementContent(), answer->ShowJumpButton,
        answer->ShowCloseButton, save::VersionHelper::VersionCodeToNumber(answer->LatestVersion.value_or("")));
    _announcementHasSaved = true;
}

bool AnnouncementManager::TryToOpenAnnouncement() {
    auto* info = _announcementInfo;
    if (!info || !info->AnnouncementId || info->AnnouncementId->empty() || !info->NeedShow) return false;
    // Strictly lower: if the app's version number is 120, an announcement for 119 is retired
    // unseen, while one for 120 still opens.
    if (info->LatestVersion < save::VersionHelper::VersionCodeToNumber(core::kAppVersion)) {
        info->NoMoreShowThisAnnouncement();
        return false;
    }
    ui::UIManager::OpenUI("AnnouncementUI", ui::UIParams{*info});
    const auto type = info->AnnouncementType;
    // These two types are shown once: they are retired as soon as they open, without waiting for
    // the player to close them.
    if (type == save::AnnouncementType::UpdateVersion || type == save::AnnouncementType::VersionAdvance) {
        info->NoMoreShowThisAnnouncement();
        return false;
    }
    return true;
}

bool AnnouncementManager::IsCurrentVersionLessThan(int latestVersion) const {
    return latestVersion >= save::VersionHelper::VersionCodeToNumber(core::kAppVersion);
}

std::string AnnouncementManager::GetAnnouncementLogText() const {
    if (!_announcementInfo) return "announcement: no record";
    const save::AnnouncementInfo& info = *_announcementInfo;
    return fmt::format("announcement id={} title={} latest={}", info.AnnouncementId.value_or(""),
                       info.AnnouncementTitle(), save::VersionHelper::VersionNumberToCode(info.LatestVersion));
}

void AnnouncementManager::OnEnterHome(const core::EnterHomeEvent&) {
    TryToOpenAnnouncement();
}

}  // namespace torv::player
