/*
 * Gives the wipe its data: named constants hold the key texts, and one array gathers them in the
 * order of deletion. PreferenceManager walks that array, so a key takes part in the wipe by being
 * listed, not by being declared.
 */
#pragma once
/// The keys of the preferences store that belong to the game, and the wipe of them that a new
/// player gets. Keys of the launch bookkeeping, the A/B tests and the debug archive selector are
/// not listed and survive it.
#include <array>
#include <string_view>

namespace torv::save {

// The texts are what the store knows the values by. Changing one leaves a value saved under the
// old text unread and out of reach of the wipe, so a constant may be renamed but its text should
// stay, mixed spelling styles included.
struct PreferenceKey {
    static constexpr std::string_view GuideWaitShopUIClose = "guide_waitShopUiClose";
    static constexpr std::string_view GuideWaitOpenCamp = "guide_waitOpenCamp";
    // The keys that begin with setting_ are listed like the rest, so a wipe also drops the
    // player's stored settings and the code that reads them has to cope with a missing key.
    static constexpr std::string_view KeyMusic = "setting_music";
    static constexpr std::string_view KeySound = "setting_sound";
    static constexpr std::string_view KeyNotice = "setting_notice";
    static constexpr std::string_view KeyOverlay = "setting_overlay";
    static constexpr std::string_view KeyCombo = "setting_combo";
    static constexpr std::string_view KeyFive = "setting_five";
    static constexpr std::string_view KeyHigh = "setting_high";
    static constexpr std::string_view FolderOpen = "FolderOpen";
    // This text is also the beginning of UTCTimeForServer. Keys are deleted by their whole text,
    // so removing this one leaves the other, and both need their own place in the list.
    static constexpr std::string_view UTCTime = "UTCTime";
    static constexpr std::string_view NotifyId = "NotifyId";
    // The constant's name and its text differ here, so a search for uses has to cover both.
    static constexpr std::string_view IsDlgShowKey = "isFaceBookDialogShow";
    static constexpr std::string_view IsRated = "isRated";
    // The first, second and third flags are separate keys with no shared prefix to delete by, so
    // each is listed by itself.
    static constexpr std::string_view IsFirstDlgShowKey = "isFirstRateDialogShow";
    static constexpr std::string_view IsSecondDlgShowKey = "isSecondRateDialogShow";
    static constexpr std::string_view IsThirdDlgShowKey = "isThirdRateDialogShow";
    static constexpr std::string_view BundleId = "bundleId";
    static constexpr std::string_view FirstNotificationDate = "first_notification_date";
    static constexpr std::string_view FirstShowShopTips = "FirstShowShopTips";
    static constexpr std::string_view UtcTimeForServer = "UTCTimeForServer";
    static constexpr std::string_view LocalUserStatusIndex = "LocalUserStatusIndex";
    static constexpr std::string_view LocalUserStatusIds = "LocalUserStatusIds";
    // Once this is wiped, no stored language code is left for the next reader.
    static constexpr std::string_view LangCodeStoreKey = "localization_lang_code";
    static constexpr std::string_view UserSnapshotSendTime = "user_snapshot_send_time";
    // A new key needs a constant, an entry in the list below and a larger array size. With more
    // entries than the size the code does not compile; with fewer it does, and the rest are empty
    // keys.
    static constexpr std::string_view CampShowGuideTimes = "CampShowGuideTimes";

    /// What a wipe deletes, in this order.
    static constexpr std::array<std::string_view, 26> PreferenceList{GuideWaitShopUIClose,
                                                                     GuideWaitOpenCamp,
                                                                     KeyMusic,
                                                                     KeySound,
                                                                     KeyNotice,
                                                                     KeyOverlay,
                                                                     KeyCombo,
                                                                     KeyFive,
                                                                     KeyHigh,
                                                                     FolderOpen,
                                                                     UTCTime,
                                                                     NotifyId,
                                                                     IsDlgShowKey,
                                                                     IsRated,
                                                                     IsFirstDlgShowKey,
                                                                     IsSecondDlgShowKey,
                                                                     IsThirdDlgShowKey,
                                                                     BundleId,
                                                                     FirstNotificationDate,
                                                                     FirstShowShopTips,
                                                                     UtcTimeForServer,
                                                                     LocalUserStatusIndex,
                                                                     LocalUserStatusIds,
                                                                     LangCodeStoreKey,
                                                                     UserSnapshotSendTime,
                                                                     CampShowGuideTimes};
};

// Holds no state; the list and the main preferences store are all it works on.
class PreferenceManager {
public:
    /// Deletes every listed key the store holds, then saves the store.
    static void DeleteAllGamePreferences();
};

}  // namespace torv::save
