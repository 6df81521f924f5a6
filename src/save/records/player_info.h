#pragma once
/// The root of the player's saved state: one tree of plain records, built at start-up by decoding
/// the main archive or, for a new player, from the records' new-player values, and saved whenever
/// a save is due. The game reads and changes the records in place.
#include <vector>

#include "live_events/records/continuous_charge_info.h"
#include "live_events/records/event_rich_man_info.h"
#include "live_events/records/puzzle_info.h"
#include "live_events/records/runtime_mission_info.h"
#include "save/archive/archive_info.h"
#include "save/records/behavior_records.h"
#include "save/records/currency_records.h"
#include "save/records/event_records.h"
#include "save/records/guide_records.h"
#include "save/records/home_records.h"
#include "save/records/iap_records.h"
#include "save/records/level_records.h"
#include "save/records/service_records.h"
#include "save/records/shop_records.h"
#include "save/records/version_info.h"

namespace torv::save {

class PlayerInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.PlayerInfo")

    /// Total play time in seconds.
    double GameTime = 0;
    VersionInfo Version;
    TalentInfo Talent;
    CurrencyInfo Currency;
    HomeInfo Home;
    LevelInfo Level;
    ShopInfo Shop;
    ShopLevelInfo ShopLevel;
    ShopDailyInfo ShopDaily;
    EventShopInfo ShopEvent;
    IapInfo Iap;
    ActivityInfo Activity;
    FireDragonInfo FireDragon;
    BattlePassInfo BattlePass;
    BehaviorInfo Behavior;
    InstructionInfo Instruction;
    GuideInfo Guide;
    OfflineInfo Offline;
    FeatureOpenInfo FeatureOpen;
    save::ConversionInfo ConversionInfo;
    live_events::PlayerRuntimeMissionInfo PlayerRuntimeMissionInfo;
    live_events::SilentMissionInfo SilentMissionInfo;
    std::vector<live_events::PuzzleInfo> PuzzleInfos;
    DailyCheckinArchiveInfo DailyCheckinInfo;
    live_events::EventRichManInfo EventRichManInfo;
    MonopolyArchiveInfo MonopolyInfo;
    MailArchiveInfo MailInfo;
    live_events::ContinuousChargeInfo ContinuousChargeInfo;
    save::AnnouncementInfo AnnouncementInfo;
    FloatingBundleInfo FloatingBundle;
    FloatingAdInfo FloatingAd;

    /// Every record in its new-player state, in a fixed order.
    void InitInfo();
    /// A new player: the game's preferences wiped, the records made new, then the install data
    /// read from the launch records that survive the wipe.
    void NewInfo();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

}  // namespace torv::save
