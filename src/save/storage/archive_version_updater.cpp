/*
 * Compares the archive's stored version with the running one, runs the migration steps an older
 * archive still needs, then stamps the running version on the record. The steps change the loaded
 * player's records, so loading must come first.
 */
#include "save/storage/archive_version_updater.h"

#include "core/host/user_time_stamp.h"
#include "live_events/features/feature_open_manager.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "save/records/version_info.h"
#include "tutorial/core/guide_manager.h"

namespace torv::save {
namespace {

/// Each step runs for archives older than its own version.
void Migrate(std::string_view stored) {
    // An archive of 1.6.5 takes this step, one of 1.6.6 does not.
    if (core::VersionCompare::compare(stored, ArchiveVersionUpdater::kGuideFreeVersion) < 0) {
        player::PlayerManager::GetGuideInfo().SetOpenGuide(false);
        tutorial::GuideManager::SkipAndSetGuideInfos();
        live_events::FeatureOpenManager::OpenAll();
    }
}

}  // namespace

bool ArchiveVersionUpdater::CheckArchiveUpgrade() {
    return CheckArchiveUpgrade(player::PlayerManager::GetVersionInfo(), core::kAppVersion);
}

bool ArchiveVersionUpdater::CheckArchiveUpgrade(VersionInfo& version, std::string_view appVersion) {
    const std::string stored = version.ArchiveVersion;
    const int order = core::VersionCompare::compare(stored, appVersion);
    if (order == 0) return false;
    // A stored version above the running one runs no step but is still stamped.
    if (order < 0) Migrate(stored);
    version.UpdateArchiveVersion(appVersion);
    return true;
}

}  // namespace torv::save
