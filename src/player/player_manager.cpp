/*
 * Startup loads the records before it builds anything else, because the systems and data managers
 * made after it are handed references or pointers into that tree. From then on Tick moves the game
 * time and passes the frame to the systems, and Shutdown closes them around one last save. The
 * record getters lead to the root through GetInfo and throw while nothing is loaded, whereas the
 * plain currency and time reads answer 0. A currency change is written to the currency record
 * first and then sent out as an event with the amounts before and after.
 */
#include "player/player_manager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/audio/audio_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/table_enums.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "player/announcement/announcement_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/behavior/instruction_data_manager.h"
#include "player/iap/iap_data_handler.h"
#include "player/iap/iap_system.h"
#include "player/iap/store_front.h"
#include "player/login/login_manager.h"
#include "player/quest/quest_system.h"
#include "player/shop/shop_system.h"
#include "player/systems/offline_system.h"
#include "player/systems/pause_system.h"
#include "player/systems/setting_system.h"
#include "player/systems/talent_system.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"
#include "save/storage/archive_version_updater.h"
#include "save/sync/sync_archive_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"
#include "world_overlays/npc/npc_first_gain_manager.h"

namespace torv::player {

// Null until Startup fills them. Shutdown disposes the objects but keeps the pointers, so a
// non-null system does not mean a running one; IsInited tells that.
std::unique_ptr<save::ArchiveSystem> PlayerManager::_archiveSys;
std::unique_ptr<PauseSystem> PlayerManager::_pauseSys;
std::unique_ptr<OfflineSystem> PlayerManager::_offlineSys;
std::unique_ptr<TalentSystem> PlayerManager::_talentSys;
std::unique_ptr<ShopSystem> PlayerManager::_shopSys;
std::unique_ptr<IapSystem> PlayerManager::_iapSys;
std::unique_ptr<SettingSystem> PlayerManager::_settingSys;
std::unique_ptr<QuestSystem> PlayerManager::_questSys;
// The root of the record tree. The references given out by the getters below point into this
// object, so they hold only as long as it is the loaded one.
std::shared_ptr<save::PlayerInfo> PlayerManager::_info;
std::shared_ptr<save::LevelProgressInfo> PlayerManager::_levelProgressInfo;

namespace {
constexpr int kMaxInt = std::numeric_limits<int>::max();
/// A gain of this much or more plays the larger clip.
constexpr int kLargeGain = 2;

// The number behind a currency is its place in the clip lists, so their order must follow the
// enum's.
std::size_t Index(core::CurrencyType type) {
    return static_cast<std::size_t>(type);
}
}  // namespace

// ---- lifecycle --------------------------------------------------------------------------------

bool PlayerManager::Startup(bool& error) {
    _archiveSys = std::make_unique<save::ArchiveSystem>();
    _info = _archiveSys->LoadArchive(error);
    // Leaves early with only the archive system made: no other system exists and no listener is
    // registered.
    if (!_info) return false;
    _levelProgressInfo = _archiveSys->LoadLevelWorldInfoArchive();
    // Runs once both archives are loaded. When it reports an upgrade, the archive is marked for
    // upload at this start.
    if (save::ArchiveVersionUpdater::CheckArchiveUpgrade()) save::SyncArchiveManager::SetNeedUploadOnSystemStartUp();
    AnnouncementManager::Instance().OnPlayerManagerInit(&GetAnnouncementInfo());

    // Both managers must be started before Instance() is used two lines on. They are then given
    // pointers to records inside _info, which therefore has to outlive their use of them.
    InstructionDataManager::Startup();
    BehaviorDataManager::Startup();
    InstructionDataManager::Instance()->SetData(&_info->Instruction);
    BehaviorDataManager::Instance()->SetData(&_info->Behavior);

    _pauseSys = std::make_unique<PauseSystem>();
    // The offline and talent systems take their record from the loaded tree; GetOfflineInfo and
    // GetTalentInfo would throw if this ran before LoadArchive.
    _offlineSys = std::make_unique<OfflineSystem>(GetOfflineInfo());
    _talentSys = std::make_unique<TalentSystem>(GetTalentInfo());
    _shopSys = std::make_unique<ShopSystem>();
    LoginManager::Create();
    _iapSys = std::make_unique<IapSystem>();
    StoreFront::Start();
    _settingSys = std::make_unique<SettingSystem>();
    _questSys = std::make_unique<QuestSystem>();

    world_overlays::LootOrbSfxPlayController::Create();
    world_overlays::NpcFirstGainManager::Create();
    live_events::PuzzleEventManager::Create();

    FixIapAdBundleInfo();

    // Listening starts last, so a background event cannot trigger a save from here while the
    // systems are still being built.
    core::EventManager::Register(&PlayerManager::OnEnterBackgroundEvent);
    core::EventManager::Register(&PlayerManager::OnEnterForegroundEvent);
    _isInited = true;
    return true;
}

// The systems are checked for null because a Startup that found no player record leaves them
// unmade.
void PlayerManager::Shutdown(bool fromRestart) {
    InstructionDataManager::Shutdown();
    BehaviorDataManager::Shutdown();
    core::EventManager::UnRegister(&PlayerManager::OnEnterBackgroundEvent);
    core::EventManager::UnRegister(&PlayerManager::OnEnterForegroundEvent);
    if (_offlineSys) _offlineSys->Dispose();
    if (_pauseSys) _pauseSys->Dispose();
    if (_archiveSys) {
        // The save must come before the archive system is disposed. Record changes that the
        // offline and pause systems make while closing are still caught by it; anything written by
        // the disposals below would come after it.
        _archiveSys->InnerDoSave();
        _archiveSys->Dispose();
    }
    if (_shopSys) _shopSys->Dispose();
    LoginManager::Shutdown();
    StoreFront::Stop();
    if (_iapSys) _iapSys->Dispose();
    if (_settingSys) _settingSys->Dispose();
    if (_questSys) _questSys->Dispose();
    world_overlays::LootOrbSfxPlayController::Shutdown();
    world_overlays::NpcFirstGainManager::Shutdown();
    live_events::PuzzleEventManager::Shutdown();
    AnnouncementManager::Instance().Shutdown(fromRestart);
    _isInited = false;
}

// Needs a successful Startup, since neither the record nor the systems are checked for null.
void PlayerManager::Tick(float deltaTime) {
    // Advanced before the archive system ticks, so a save made during that tick already holds this
    // frame's time.
    _info->GameTime += static_cast<double>(deltaTime);
    _archiveSys->Tick(deltaTime);
    _shopSys->Tick(deltaTime);
    _questSys->Tick(deltaTime);
    _iapSys->Tick(deltaTime);
    live_events::PuzzleEventManager::Tick();
    // Sends at most one event a call, with a value of 1, however long the frame was.
    if (_timer.Advance(deltaTime)) core::EventManager::Send(core::TickSecondEvent(1));
}

void PlayerManager::OnEnterBackgroundEvent(const core::EnterBackgroundEvent&) {
    // The platform may end a process in the background without further notice, so the records are
    // written now and not at the next regular save.
    if (_archiveSys) _archiveSys->InnerDoSave();
}

void PlayerManager::OnEnterForegroundEvent(const core::EnterForegroundEvent&) {}

// Runs at each successful Startup, so a saved offer whose table row has since been removed is
// replaced before play begins. An id below 1 counts as no offer and is not looked up.
void PlayerManager::FixIapAdBundleInfo() {
    save::IapInfo& iap = GetIAPInfo();
    // No offer, or one whose row is gone: draw one that can be claimed at once.
    if (iap.CurrentIapAdId < 1 || !design_data::ConfShopAd::Get(iap.CurrentIapAdId))
        iap.GenerateNextAdInfo(IapDataHandler::GetAllMatchedIapAdConfigIds(), true);
}

// ---- records ----------------------------------------------------------------------------------

namespace {
/// Records are reached only while loaded; before that a call is a fault of its caller.
template <class R>
R& Loaded(const std::shared_ptr<R>& record) {
    if (!record) throw std::logic_error("the player records are not loaded");
    return *record;
}
}  // namespace

// Throws std::logic_error before loading, and so does each getter below that returns a reference
// through it. Code that may run earlier should test GetPlayerInfo for null instead.
save::PlayerInfo& PlayerManager::GetInfo() {
    return Loaded(_info);
}
save::LevelProgressInfo& PlayerManager::GetLevelProgressInfo() {
    return Loaded(_levelProgressInfo);
}
// The scalar reads answer 0 before the records are loaded: the analytics read them at any time.
double PlayerManager::GetGameTime() {
    return _info ? _info->GameTime : 0;
}
save::VersionInfo& PlayerManager::GetVersionInfo() {
    return GetInfo().Version;
}
save::TalentInfo& PlayerManager::GetTalentInfo() {
    return GetInfo().Talent;
}
save::CurrencyInfo& PlayerManager::GetCurrencyInfo() {
    return GetInfo().Currency;
}
save::HomeInfo& PlayerManager::GetHomeInfo() {
    return GetInfo().Home;
}
save::LevelInfo& PlayerManager::GetLevelInfo() {
    return GetInfo().Level;
}
// This record lies inside the level record and not directly under the root, so assigning a new
// level record replaces it too.
save::LevelChestInfo& PlayerManager::GetLevelChestInfo() {
    return GetInfo().Level.LevelChestInfo;
}
save::ShopInfo& PlayerManager::GetShopInfo() {
    return GetInfo().Shop;
}
save::ShopLevelInfo& PlayerManager::GetShopLevelInfo() {
    return GetInfo().ShopLevel;
}
save::ShopDailyInfo& PlayerManager::GetShopDailyInfo() {
    return GetInfo().ShopDaily;
}
// Copies into the existing record, so references taken earlier from GetShopDailyInfo stay valid
// and see the new values.
void PlayerManager::SetShopDailyInfo(const save::ShopDailyInfo& dailyInfo) {
    GetInfo().ShopDaily = dailyInfo;
}
save::EventShopInfo& PlayerManager::GetEventShopInfo() {
    return GetInfo().ShopEvent;
}
live_events::PlayerRuntimeMissionInfo& PlayerManager::GetPlayerRuntimeMissionInfo() {
    return GetInfo().PlayerRuntimeMissionInfo;
}
live_events::SilentMissionInfo& PlayerManager::GetSilentMissionInfo() {
    return GetInfo().SilentMissionInfo;
}
live_events::EventRichManInfo& PlayerManager::GetEventRichManInfo() {
    return GetInfo().EventRichManInfo;
}
save::MonopolyArchiveInfo& PlayerManager::GetMonopolyInfo() {
    return GetInfo().MonopolyInfo;
}
live_events::ContinuousChargeInfo& PlayerManager::GetContinuousChargeInfo() {
    return GetInfo().ContinuousChargeInfo;
}
save::ActivityInfo& PlayerManager::GetActivityInfo() {
    return GetInfo().Activity;
}
save::FireDragonInfo& PlayerManager::GetFireDragonInfo() {
    return GetInfo().FireDragon;
}
save::DailyCheckinArchiveInfo& PlayerManager::GetDailyCheckinInfo() {
    return GetInfo().DailyCheckinInfo;
}
save::MailArchiveInfo& PlayerManager::GetMailInfo() {
    return GetInfo().MailInfo;
}
save::GuideInfo& PlayerManager::GetGuideInfo() {
    return GetInfo().Guide;
}
save::OfflineInfo& PlayerManager::GetOfflineInfo() {
    return GetInfo().Offline;
}
save::FeatureOpenInfo& PlayerManager::GetFeatureOpenInfo() {
    return GetInfo().FeatureOpen;
}
save::AnnouncementInfo& PlayerManager::GetAnnouncementInfo() {
    return GetInfo().AnnouncementInfo;
}
save::BattlePassInfo& PlayerManager::GetBattlePassInfo() {
    return GetInfo().BattlePass;
}
save::FloatingBundleInfo& PlayerManager::GetFloatingBundleInfo() {
    return GetInfo().FloatingBundle;
}
save::FloatingAdInfo& PlayerManager::GetFloatingAdInfo() {
    return GetInfo().FloatingAd;
}
save::IapInfo& PlayerManager::GetIAPInfo() {
    return GetInfo().Iap;
}

// ---- currencies -------------------------------------------------------------------------------

int PlayerManager::GetCurrency(core::CurrencyType curType) {
    return _info ? _info->Currency.GetValue(curType) : 0;
}

// Before loading the amount reads as 0, so only a need of 0 or less is met.
bool PlayerManager::CheckCurrencyEnough(core::CurrencyType curType, int needValue) {
    return GetCurrency(curType) >= needValue;
}

int PlayerManager::GetCurrencyLimit(core::CurrencyType curType) {
    return _info ? _info->Currency.GetLimit(curType) : 0;
}

int PlayerManager::GetCurrencyCapacity(core::CurrencyType curType) {
    // A gem gain lifts its own limit, so there is no meaningful room to report.
    if (curType == core::CurrencyType::Gem) return kMaxInt;
    // Worked out in 64 bits because the difference of two ints may not fit in one. Holding 120
    // with a limit of 100 gives -20, which becomes 0.
    const std::int64_t room = std::int64_t{GetCurrencyLimit(curType)} - GetCurrency(curType);
    return static_cast<int>(std::clamp<std::int64_t>(room, 0, kMaxInt));
}

// Gems get no exception here: 50 held with a limit of 50 answers true, although
// GetCurrencyCapacity reports the largest int.
bool PlayerManager::IsCurrencyReachLimit(core::CurrencyType currencyType) {
    return GetCurrency(currencyType) >= GetCurrencyLimit(currencyType);
}

void PlayerManager::SetCurrencyLimit(core::CurrencyType curType, int value) {
    const int origin = GetCurrencyLimit(curType);
    GetCurrencyInfo().SetLimit(curType, value);
    // The limit is read back instead of sending `value`, because the record clamps it: asking for
    // -5 stores 0, and 0 is announced. The event goes out even when the limit stays the same.
    core::EventManager::Send(core::PlayerCurrencyLimitChangedEvent(curType, origin, GetCurrencyLimit(curType)));
}

// The real gain is nowValue minus originValue and may be smaller than `value`: with 95 held, a
// limit of 100 and a gain of 10, the two come back as 95 and 100.
void PlayerManager::AddCurrency(CurrencySourceType sourceType, core::CurrencyType curType, int value, int& originValue,
                                int& nowValue, bool playAnim) {
    originValue = GetCurrency(curType);
    GetCurrencyInfo().AddValue(sourceType, curType, value);
    nowValue = GetCurrency(curType);
    // The clip follows the amount asked for, not the part that fitted under the limit.
    PlayCurrencyAddAudio(curType, value);
    core::EventManager::Send(core::PlayerCurrencyChangedEvent(curType, originValue, nowValue, playAnim));
    // Sent on each gain that ends at the limit, also when the amount was there already. Gems never
    // cause it, as their capacity is the largest int.
    if (GetCurrencyCapacity(curType) <= 0) core::EventManager::Send(core::PlayerCurrencyLimitEvent(curType));
    sdk::AnalyzerTD::SuperProperty::UpdateCurrency(curType, nowValue);
}

void PlayerManager::AddCurrency(CurrencySourceType sourceType, core::CurrencyType curType, int value, bool playAnim) {
    int origin = 0, now = 0;
    AddCurrency(sourceType, curType, value, origin, now, playAnim);
}

bool PlayerManager::CostCurrency(core::CurrencyType currencyType, int value, bool playAudio) {
    // Read before the spend, because the event needs the old amount and CostValue changes it in
    // place.
    const int origin = GetCurrency(currencyType);
    // A refused spend ends here, so there is neither a sound nor an event for it.
    if (!GetCurrencyInfo().CostValue(currencyType, value)) return false;
    if (playAudio) PlayCurrencyCostAudio(currencyType, value);
    core::EventManager::Send(core::PlayerCurrencyChangedEvent(currencyType, origin, GetCurrency(currencyType), true));
    return true;
}

void PlayerManager::PlayCurrencyAddAudio(core::CurrencyType curType, int value) {
    using A = design_data::Configure::Audio;
    // A gain of 1 plays the small clip, 2 or more the large one.
    const auto& uris = value < kLargeGain ? A::ResIncSmallUri : A::ResIncLargeUri;
    core::AudioManager::PlaySound(&uris.at(Index(curType)), false, 1.0f);
}

// The amount is ignored: a currency has one spending clip whatever the price.
void PlayerManager::PlayCurrencyCostAudio(core::CurrencyType curType, int) {
    using A = design_data::Configure::Audio;
    core::AudioManager::PlaySound(&A::ResCostUri.at(Index(curType)), false, 1.0f);
}

// Not a full inverse of the function below: a price kind other than Coin or Wood turns into Gem,
// and comes back as Gem.
core::CurrencyType CurrencyTypeConvertHelper::PriceTypeToCurrencyType(design_data::ShopPriceType priceType) {
    switch (priceType) {
        case design_data::ShopPriceType::Coin:
            return core::CurrencyType::Coin;
        case design_data::ShopPriceType::Wood:
            return core::CurrencyType::Wood;
        default:
            return core::CurrencyType::Gem;
    }
}

design_data::ShopPriceType CurrencyTypeConvertHelper::CurrencyTypeToPriceType(core::CurrencyType currencyType) {
    switch (currencyType) {
        case core::CurrencyType::Coin:
            return design_data::ShopPriceType::Coin;
        case core::CurrencyType::Wood:
            return design_data::ShopPriceType::Wood;
        default:
            return design_data::ShopPriceType::Gem;
    }
}

}  // namespace torv::player
