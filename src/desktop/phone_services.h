#pragma once
/// The desktop's answers for the phone services behind the native bridge: a device id made once
/// and kept, the device's country and language, analytics, statistics, attribution, crash reports
/// and reminders written as JSON lines into the data folder, a test advert, the support mail kept
/// as a message file in the data folder's "mail" folder, and moving to the background. Nothing is
/// sent anywhere.
#include <filesystem>

namespace torv::desktop {

class PhoneServices {
public:
    /// Each service's file stops growing at this size: the old lines move to "NAME.old.jsonl".
    static constexpr std::uintmax_t kFileLimit = 1 << 20;

    /// Registers the answers; files go to `dataDir`.
    static void Install(const std::filesystem::path& dataDir);
};

}  // namespace torv::desktop
