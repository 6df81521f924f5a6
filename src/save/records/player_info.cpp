/*
 * Resets the whole player record, sets up a new player and moves the record to and from an
 * archive. Encode and Decode walk the same Keys list, and the walker passed in, KeyWriter or
 * KeyReader, decides the direction, so names and order stay the same both ways. A new member needs
 * an entry in Keys and one in InitInfo.
 */
#include "save/records/player_info.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "save/records/record_keys.h"
#include "save/storage/preference_key.h"

namespace torv::save {

void PlayerInfo::InitInfo() {
    GameTime = 0;
    // Empty braces bring back a record's own member initialisers, which are not all zero:
    // DailyCheckinInfo returns to acquired indexes of -1, none taken.
    Version = {};
    Talent = {};
    Currency = {};
    Home = {};
    Level = {};
    Shop = {};
    ShopLevel = {};
    ShopDaily = {};
    ShopEvent = {};
    Iap = {};
    Activity = {};
    FireDragon = {};
    BattlePass = {};
    Behavior = {};
    Instruction = {};
    Guide = {};
    Offline = {};
    FeatureOpen = {};
    ConversionInfo = {};
    DailyCheckinInfo = {};
    PlayerRuntimeMissionInfo = {};
    SilentMissionInfo = {};
    EventRichManInfo = {};
    MonopolyInfo = {};
    PuzzleInfos.clear();
    MailInfo = {};
    ContinuousChargeInfo = {};
    AnnouncementInfo = {};
    FloatingBundle = {};
    FloatingAd = {};
}

void PlayerInfo::NewInfo() {
    PreferenceManager::DeleteAllGamePreferences();
    // Save returns an error text, empty on success; a failure is logged and the reset goes on.
    if (const std::string error = Preferences::Main().Save(); !error.empty())
        Log::Error("preferences not saved: {}", error);
    InitInfo();
    // Comes after InitInfo, which replaces Version and would erase install data recorded earlier.
    Version.RecordInstallInfo();
}

template <class Self, class K>
void PlayerInfo::Keys(Self& self, const K& key) {
    key("GameTime", self.GameTime);
    key("Version", self.Version);
    key("Talent", self.Talent);
    key("Currency", self.Currency);
    key("Home", self.Home);
    key("Level", self.Level);
    key("Shop", self.Shop);
    key("ShopLevel", self.ShopLevel);
    key("ShopDaily", self.ShopDaily);
    key("ShopEvent", self.ShopEvent);
    key("Iap", self.Iap);
    key("Activity", self.Activity);
    key("FireDragon", self.FireDragon);
    key("BattlePass", self.BattlePass);
    key("Behavior", self.Behavior);
    key("Instruction", self.Instruction);
    key("Guide", self.Guide);
    key("Offline", self.Offline);
    key("FeatureOpen", self.FeatureOpen);
    key("ConversionInfo", self.ConversionInfo);
    key("DailyCheckinInfo", self.DailyCheckinInfo);
    key("PlayerRuntimeMissionInfo", self.PlayerRuntimeMissionInfo);
    key("SilentMissionInfo", self.SilentMissionInfo);
    key("EventRichManInfo", self.EventRichManInfo);
    key("MonopolyInfo", self.MonopolyInfo);
    key("ContinuousChargeInfo", self.ContinuousChargeInfo);
    key("PuzzleInfos", AsList(self.PuzzleInfos));
    key("AnnouncementInfo", self.AnnouncementInfo);
    key("MailInfo", self.MailInfo);
    key("FloatingBundle", self.FloatingBundle);
    key("FloatingAd", self.FloatingAd);
}

void PlayerInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}

void PlayerInfo::Decode(const ArchiveDecoder& decoder) {
    // AsList leaves its list alone when the key is missing, so without this clear the puzzles of
    // an earlier state would survive the load.
    PuzzleInfos.clear();
    Keys(*this, KeyReader(decoder));
}

}  // namespace torv::save
