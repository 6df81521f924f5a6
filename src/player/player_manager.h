#pragma once
/// The process-wide entry to the player's saved state and to the small player systems that live
/// as long as it is loaded: it opens the archive, keeps the record tree, creates and disposes the
/// systems in a fixed order, advances the game time and sends the once-a-second event. Every
/// gain, spend and limit change of a currency goes through it and is announced.
#include <cstdint>
#include <memory>

#include "player/systems/second_ticker.h"

namespace torv::core {
class EnterBackgroundEvent;
class EnterForegroundEvent;
enum class CurrencyType : int;
}  // namespace torv::core

namespace torv::design_data {
enum class ShopPriceType : int;
}  // namespace torv::design_data

namespace torv::save {
class ArchiveSystem;
class PlayerInfo;
class LevelProgressInfo;
class VersionInfo;
class TalentInfo;
class CurrencyInfo;
class HomeInfo;
class LevelInfo;
class GuideInfo;
class OfflineInfo;
class FeatureOpenInfo;
class AnnouncementInfo;
class BattlePassInfo;
class FloatingBundleInfo;
class FloatingAdInfo;
class IapInfo;
class LevelChestInfo;
class ShopInfo;
class ShopLevelInfo;
class ShopDailyInfo;
class EventShopInfo;
class ActivityInfo;
class FireDragonInfo;
class DailyCheckinArchiveInfo;
class MonopolyArchiveInfo;
class MailArchiveInfo;
}  // namespace torv::save

namespace torv::live_events {
class PlayerRuntimeMissionInfo;
class SilentMissionInfo;
class EventRichManInfo;
class ContinuousChargeInfo;
}  // namespace torv::live_events

namespace torv::player {

enum class CurrencySourceType : std::uint8_t;
class PauseSystem;
class OfflineSystem;
class TalentSystem;
class ShopSystem;
class IapSystem;
class SettingSystem;
class QuestSystem;

class PlayerManager {
public:
    /// Loads the archives and creates the systems. False only when no player record came back;
    /// `error` is the archive's load-failure flag.
    static bool Startup(bool& error);
    /// Disposes the systems and saves at once; `fromRestart` keeps the announcements' instance.
    static void Shutdown(bool fromRestart);
    static void Tick(float deltaTime);
    static bool IsInited() { return _isInited; }

    static void OnEnterBackgroundEvent(const core::EnterBackgroundEvent& e);
    static void OnEnterForegroundEvent(const core::EnterForegroundEvent& e);

    // The systems.
    static save::ArchiveSystem* ArchiveSys() { return _archiveSys.get(); }
    static PauseSystem* PauseSys() { return _pauseSys.get(); }
    static OfflineSystem* OfflineSys() { return _offlineSys.get(); }
    static TalentSystem* TalentSys() { return _talentSys.get(); }
    static ShopSystem* ShopSys() { return _shopSys.get(); }
    static IapSystem* IapSys() { return _iapSys.get(); }
    static SettingSystem* SettingSys() { return _settingSys.get(); }
    static QuestSystem* QuestSys() { return _questSys.get(); }

    // The records, changed in place; the next save writes them.
    static save::PlayerInfo& GetInfo();
    /// The root record, or null before it is loaded.
    static save::PlayerInfo* GetPlayerInfo() { return _info.get(); }
    static save::LevelProgressInfo& GetLevelProgressInfo();
    static double GetGameTime();
    static save::VersionInfo& GetVersionInfo();
    static save::TalentInfo& GetTalentInfo();
    static save::CurrencyInfo& GetCurrencyInfo();
    static save::HomeInfo& GetHomeInfo();
    static save::LevelInfo& GetLevelInfo();
    static save::LevelChestInfo& GetLevelChestInfo();
    static save::ShopInfo& GetShopInfo();
    static save::ShopLevelInfo& GetShopLevelInfo();
    static save::ShopDailyInfo& GetShopDailyInfo();
    /// Replaces the daily shop's record with a copy of `dailyInfo`.
    static void SetShopDailyInfo(const save::ShopDailyInfo& dailyInfo);
    static save::EventShopInfo& GetEventShopInfo();
    static live_events::PlayerRuntimeMissionInfo& GetPlayerRuntimeMissionInfo();
    static live_events::SilentMissionInfo& GetSilentMissionInfo();
    static live_events::EventRichManInfo& GetEventRichManInfo();
    static save::MonopolyArchiveInfo& GetMonopolyInfo();
    static live_events::ContinuousChargeInfo& GetContinuousChargeInfo();
    static save::GuideInfo& GetGuideInfo();
    static save::ActivityInfo& GetActivityInfo();
    static save::FireDragonInfo& GetFireDragonInfo();
    static save::OfflineInfo& GetOfflineInfo();
    static save::FeatureOpenInfo& GetFeatureOpenInfo();
    static save::DailyCheckinArchiveInfo& GetDailyCheckinInfo();
    static save::MailArchiveInfo& GetMailInfo();
    static save::AnnouncementInfo& GetAnnouncementInfo();
    static save::BattlePassInfo& GetBattlePassInfo();
    static save::FloatingBundleInfo& GetFloatingBundleInfo();
    static save::FloatingAdInfo& GetFloatingAdInfo();
    static save::IapInfo& GetIAPInfo();

    // Currencies.
    static int GetCurrency(core::CurrencyType curType);
    static bool CheckCurrencyEnough(core::CurrencyType curType, int needValue);
    static int GetCurrencyLimit(core::CurrencyType curType);
    /// The room left below the limit; the largest int for gems.
    static int GetCurrencyCapacity(core::CurrencyType curType);
    static bool IsCurrencyReachLimit(core::CurrencyType currencyType);
    /// Stores the limit clamped to 0 and up; the amount is not touched.
    static void SetCurrencyLimit(core::CurrencyType curType, int value);
    /// Adds an amount, kept within 0 and the limit (a gem gain raises the gem limit to fit).
    static void AddCurrency(CurrencySourceType sourceType, core::CurrencyType curType, int value, int& originValue,
                            int& nowValue, bool playAnim = true);
    static void AddCurrency(CurrencySourceType sourceType, core::CurrencyType curType, int value, bool playAnim = true);
    /// Spends when enough is held; false, and nothing changed, otherwise.
    static bool CostCurrency(core::CurrencyType currencyType, int value, bool playAudio = true);
    static void PlayCurrencyAddAudio(core::CurrencyType curType, int value);
    static void PlayCurrencyCostAudio(core::CurrencyType curType, int value);

private:
    static void FixIapAdBundleInfo();

    static std::unique_ptr<save::ArchiveSystem> _archiveSys;
    static std::unique_ptr<PauseSystem> _pauseSys;
    static std::unique_ptr<OfflineSystem> _offlineSys;
    static std::unique_ptr<TalentSystem> _talentSys;
    static std::unique_ptr<ShopSystem> _shopSys;
    static std::unique_ptr<IapSystem> _iapSys;
    static std::unique_ptr<SettingSystem> _settingSys;
    static std::unique_ptr<QuestSystem> _questSys;
    static std::shared_ptr<save::PlayerInfo> _info;
    static std::shared_ptr<save::LevelProgressInfo> _levelProgressInfo;
    static inline bool _isInited = false;
    /// Never reset: a restart of the player data keeps the part of a second already played.
    static inline SecondTicker _timer;
};

/// Between the shop's price kinds and the currencies.
class CurrencyTypeConvertHelper {
public:
    /// Wood 0 and Coin 1 map to themselves; anything else is Gem.
    static core::CurrencyType PriceTypeToCurrencyType(design_data::ShopPriceType priceType);
    static design_data::ShopPriceType CurrencyTypeToPriceType(core::CurrencyType currencyType);
};

}  // namespace torv::player
