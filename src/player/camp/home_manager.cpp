/*
 * Runs the camp: it starts the camp's helper systems, enters and leaves the camp world, ticks the
 * saved camp record and places reward orbs. Almost all state lives in the record returned by
 * GetHomeInfo, which the getters, the power and star changes and the orb code go through. Startup
 * comes first, since it creates the systems and registers the event handlers; Shutdown undoes both
 * and leaves the camp. Tick gathers frame time into one-second steps for the record and then looks
 * for a new day, while time spent away comes in through OnOffline. The PushOrb overloads build an
 * orb record and hand it to PushOrbInfo, which chooses between the live camp layer and the saved
 * list.
 */
#include "player/camp/home_manager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/audio/audio_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_values.h"
#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/book_system.h"
#include "player/camp/element_focus_system.h"
#include "player/missions/mission_data_handler.h"
#include "player/notifications/notification_system.h"
#include "player/player_manager.h"
#include "player/quest/quest_system.h"
#include "player/systems/offline_system.h"
#include "save/records/camp_records.h"
#include "save/records/currency_records.h"
#include "save/records/home_records.h"
#include "save/records/player_info.h"
#include "save/storage/preference_key.h"
#include "sdk/events/common_event.h"
#include "sdk/events/conversion_schema.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/loot_orb_records.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::player {

namespace {

/// The camp record while the player's archive has none (before it loads, or without one).
std::unique_ptr<save::HomeInfo> gStandIn;
// The three systems exist from Startup to Shutdown; outside that span the accessors below return
// null, so callers must check.
std::unique_ptr<BookSystem> gBook;
std::unique_ptr<ElementFocusSystem> gElementFocus;
std::unique_ptr<NotificationSystem> gNotifications;
// Seconds of frame time gathered before one tick of the record.
constexpr float kTickPeriod = 1;
/// The paid fog chunk of the camp.
constexpr int kPaidFogIndex = 255;
// Sub-mission slots are numbered from 0, so the valid indices are 0 to 2.
constexpr int kSubMissionSlots = 3;

// Built from the talent info on each call and not cached, so a talent change counts from the next
// tick or power gain.
save::UserPowerRule PowerRule() {
    return save::UserPowerRule::From(PlayerManager::GetTalentInfo());
}

}  // namespace

// The systems are made before the handlers are registered. Each handler registered here needs its
// matching UnRegister in Shutdown.
bool HomeManager::Startup() {
    _isInited = true;
    gBook = std::make_unique<BookSystem>();
    gElementFocus = std::make_unique<ElementFocusSystem>();
    gNotifications = std::make_unique<NotificationSystem>();
    core::EventManager::Register(&OnIAPPurchasesEvent);
    core::EventManager::Register(&OnCampPushNpc);
    core::EventManager::Register(&OnCampPopNpc);
    return true;
}

// The handlers go first, so no event reaches the camp during teardown. The systems are disposed
// before their owners are reset, and LeaveHome still runs with them gone, so nothing it triggers
// may count on BookSys and its siblings being non-null.
void HomeManager::Shutdown() {
    core::EventManager::UnRegister(&OnIAPPurchasesEvent);
    core::EventManager::UnRegister(&OnCampPushNpc);
    core::EventManager::UnRegister(&OnCampPopNpc);
    if (gBook) gBook->Dispose();
    if (gElementFocus) gElementFocus->Dispose();
    if (gNotifications) gNotifications->Dispose();
    gNotifications.reset();
    gBook.reset();
    gElementFocus.reset();
    LeaveHome();
    _isInited = false;
}

BookSystem* HomeManager::BookSys() {
    return gBook.get();
}

NotificationSystem* HomeManager::NotificationSys() {
    return gNotifications.get();
}

ElementFocusSystem* HomeManager::GetElementFocusSystem() {
    return gElementFocus.get();
}

// Credits time away in one step instead of replaying seconds. The record takes an int, so the
// count is clamped: -5 becomes 0, and anything above the int maximum becomes that maximum. The
// quest system gets the 64-bit count as it came. The day check is not made here; the next full
// second of Tick does it.
void HomeManager::OnOffline(std::int64_t seconds) {
    // Before Startup or after Shutdown the time is dropped.
    if (!_isInited) return;
    const auto whole = static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
    TickSec(whole);
    if (QuestSystem* quest = PlayerManager::QuestSys()) quest->TickSec(seconds);
}

// Runs at most one step per call and keeps the remainder, so no time is lost. With 0.7 gathered
// and a frame of 0.5 the sum is 1.2: one tick runs and 0.2 stays. After a 3-second stall the
// surplus is worked off one tick per frame.
void HomeManager::Tick(float deltaTime) {
    _time += deltaTime;
    if (_time < kTickPeriod) return;
    _time -= kTickPeriod;
    TickSec(1);
    TickSecWithOutOffLine(1);
}

// The part of the tick that also applies to time away, so it must cope with any count from 0 up to
// the int maximum.
void HomeManager::TickSec(int seconds) {
    GetHomeInfo().TickSec(seconds, PowerRule());
}

// The part of the tick that runs only in live play, called once a second after TickSec.
void HomeManager::TickSecWithOutOffLine(int) {
    // A clock set back counts as a new day too: the day only has to differ.
    const int day = core::UserTimeStamp::getUserDayCount();
    if (day == GetHomeInfo().CurrentDay) return;
    // The day is stored before the event goes out: listeners that read the record see the new day,
    // and the next tick finds the days equal and sends nothing.
    GetHomeInfo().SetCurrentDay(day);
    RefreshNewDay();
}

void HomeManager::RefreshNewDay() {
    core::EventManager::Send<core::DayChangedEvent>();
}

// The order matters: the world is loaded before the offline check, the music and the screens, and
// the main screen is open before the arrival hook adds its own. EnterHomeEvent is sent only once
// the world, the screens and the sub-missions are in place, so listeners can rely on them.
void HomeManager::EnterHome(std::string_view from) {
    BehaviorDataManager* behaviour = BehaviorDataManager::Instance();
    // The behaviour manager may be absent; entry then goes on without the scene type and the
    // first-start step.
    if (behaviour)
        behaviour->SetCurrentSceneType(BehaviorDataManager::SceneType::Camp, design_data::Configure::Map::CampMapName);
    bool errorReset = false;
    world::WorldManager::LoadWorld(std::string(design_data::Configure::Map::CampMapName), &GetWorldInfo(),
                                   world::WorldType::Camp, 0, errorReset);
    if (OfflineSystem* offline = PlayerManager::OfflineSys()) offline->CheckCampOffline();
    PlayBackgroundMusic();
    ui::UIManager::OpenUI("HomeMainUI");
    if (_arrival.openScreens) _arrival.openScreens();
    // Runs only while IsFirstStartUp returns false; FirstStartUp is called after the conversion
    // start.
    if (behaviour && !behaviour->IsFirstStartUp()) {
        sdk::ConversionSchema::ConversionStart();
        behaviour->FirstStartUp();
    }
    // Written on each entry, so a value left from an earlier visit does not carry over.
    Preferences::Main().SetInt(save::PreferenceKey::FolderOpen, 0);
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    SubMissionsMoveNext();
    if (_arrival.wakeEvents) _arrival.wakeEvents();
    core::EventManager::Send<core::EnterHomeEvent>();
    sdk::AnalyzerTD::Event::EnterCamp(std::string(from));
    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Camp);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::EnterCampAudio);
}

// Also called from Shutdown, possibly with none of these screens open, so each is looked up before
// it is closed. The screens close before the world beneath them is unloaded, and the offline time
// is saved last.
void HomeManager::LeaveHome() {
    for (const char* screen : {"DailyTradeEntryUi", "DailyChestUi", "HomeMainUI"})
        if (const auto ui = ui::UIManager::FindUI(screen)) ui::UIManager::CloseUI(ui);
    world::WorldManager::UnloadWorld();
    if (OfflineSystem* offline = PlayerManager::OfflineSys()) offline->SaveCampOfflineTimeSeconds();
}

// Moves each finished slot on by one step per call. A slot whose next mission is already done
// waits for the next entry to the camp.
void HomeManager::SubMissionsMoveNext() {
    for (int index = 0; index < kSubMissionSlots; ++index)
        if (MissionDataHandler::IsSubMissionDone(index)) MissionDataHandler::SubMissionMoveNext(index);
}

// Both limits are inclusive: a power equal to kFirstMusicPower still gives track 1, one more gives
// track 2, and track 3 begins just above kSecondMusicPower.
int HomeManager::MusicIndexFor(int dragonPower) {
    if (dragonPower <= kFirstMusicPower) return 1;
    return dragonPower <= kSecondMusicPower ? 2 : 3;
}

// The track is chosen when this is called, so power gained during a visit changes the music only
// at the next call.
void HomeManager::PlayBackgroundMusic() {
    using Bg = design_data::Configure::Audio::Bg;
    const int index = MusicIndexFor(GetDragonPower());
    const auto& music = index == 1 ? Bg::CampMusic1 : index == 2 ? Bg::CampMusic2 : Bg::CampMusic3;
    core::AudioManager::PlayMusic(&music, true, 1, true);
}

save::HomeInfo& HomeManager::GetHomeInfo() {
    // Read through each time: the player's archive may be loaded (or replaced) after start-up.
    if (PlayerManager::IsInited()) return PlayerManager::GetHomeInfo();
    // Made on first need and then kept, so repeated calls before the archive is ready share one
    // record.
    if (!gStandIn) gStandIn = std::make_unique<save::HomeInfo>();
    return *gStandIn;
}

int HomeManager::GetDragonPower() {
    return GetHomeInfo().DragonPower;
}

// The record changes first, because the analytics update takes no value of its own. The star and
// user power calls below follow the same order.
void HomeManager::AddDragonPower(int value) {
    GetHomeInfo().AddDragonPower(value);
    sdk::AnalyzerTD::SuperProperty::UpdateDragonPower();
}

int HomeManager::GetStarCount() {
    return GetHomeInfo().StarCount;
}

void HomeManager::AddStarCount(int value) {
    GetHomeInfo().AddStarCount(value);
    sdk::AnalyzerTD::SuperProperty::UpdateStar();
}

save::UserPowerInfo& HomeManager::GetUserPowerInfo() {
    return GetHomeInfo().UserPower;
}

int HomeManager::GetUserPower() {
    return GetUserPowerInfo().Power;
}

// The gain goes through the talent-based rule, so the amount added is for UserPowerInfo to decide
// and may differ from `value`.
void HomeManager::AddUserPower(int value) {
    GetUserPowerInfo().AddPower(value, PowerRule());
    sdk::AnalyzerTD::SuperProperty::UpdateUserPower();
}

void HomeManager::AddUserPowerAbsolute(int value) {
    GetUserPowerInfo().AddPowerAbsolute(value, PowerRule());
}

save::KeyInfo& HomeManager::GetKeyInfo() {
    return GetHomeInfo().Key;
}
save::ChainInfo& HomeManager::GetChainInfo() {
    return GetHomeInfo().Chain;
}
save::DailyInfo& HomeManager::GetDailyInfo() {
    return GetHomeInfo().Daily;
}
save::OtherInfo& HomeManager::GetOtherInfo() {
    return GetHomeInfo().Other;
}
save::PiggyBankInfo& HomeManager::GetPiggyBankInfo() {
    return GetHomeInfo().PiggyBank;
}
save::QuestInfo& HomeManager::GetQuestInfo() {
    return GetHomeInfo().Quest;
}
void HomeManager::ChangeIsGetFaceBookReward(bool state) {
    GetOtherInfo().ChangeIsGetFaceBookReward(state);
}

// Failed purchases leave the record untouched.
void HomeManager::OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e) {
    if (e.Success) GetHomeInfo().OnIAPPurchase(e.ChargeID);
}

// The event can also come from other worlds; only creatures entering the camp refresh the count.
void HomeManager::OnCampPushNpc(const core::PushNpcEvent&) {
    if (world::WorldHelper::IsCampWorld()) sdk::AnalyzerTD::SuperProperty::UpdateNpcCount();
}

void HomeManager::OnCampPopNpc(const core::PopNpcEvent&) {
    if (world::WorldHelper::IsCampWorld()) sdk::AnalyzerTD::SuperProperty::UpdateNpcCount();
}

bool HomeManager::IsPaidFogChunk(int fogValue) {
    const auto& paid = GetHomeInfo().PaidFogChunks;
    return std::find(paid.begin(), paid.end(), fogValue) != paid.end();
}

// Spending takes no power rule, unlike gaining.
void HomeManager::CostUserPower(int value) {
    GetHomeInfo().UserPower.CostPower(value);
    sdk::AnalyzerTD::SuperProperty::UpdateUserPower();
}

namespace {

// Largest scatter on each axis, in world units. The offset is drawn per axis, so orbs fall in a 2
// by 2 square round the point, not in a circle.
constexpr float kOrbRandomRadius = 1;

using OrbItems = std::vector<std::pair<int, int>>;

/// A new orb record for the camp at `position`, or none when no item was made.
std::shared_ptr<world::LootOrbInfo> BuildOrb(glm::vec2 position, const OrbItems& items, std::string_view nameKey,
                                             world::ItemFrom from, std::string_view fromDetail, bool needRandomPos,
                                             HomeManager::Sfx sfx) {
    auto info = std::make_shared<world::LootOrbInfo>();
    // A count becomes that many separate items: {7, 2} and {9, 1} give three entries. A count of
    // zero or less adds none, and if nothing was added the function returns null.
    for (const auto& [id, count] : items)
        for (int n = 0; n < count; ++n)
            info->ItemList.push_back(world::WorldLootOrbDataHandler::CreateItem(id, from, std::string(fromDetail)));
    if (info->ItemList.empty()) return nullptr;
    info->Position = position;
    info->OrbNameKey = std::string(nameKey);
    info->ToWorldName = std::string(design_data::Configure::Map::CampMapName);
    info->RandomPosition = needRandomPos;
    // The quality is worked out from the item list, so the list must be full by now.
    info->Quality = world::WorldLootOrbDataHandler::GetLootOrbQuality(*info);
    if (needRandomPos)
        info->Position += glm::vec2(Random::Range(-kOrbRandomRadius, kOrbRandomRadius),
                                    Random::Range(-kOrbRandomRadius, kOrbRandomRadius));
    for (const world::LootOrbSfxEnum kind : sfx) info->AddLootOrbSfx(kind);
    return info;
}

// Reads a flat list of id, count, id, count: {101, 2, 205, 1} becomes two of 101 and one of 205.
// An empty list or one of odd length gives no items at all, so no orb appears, rather than a
// partly read reward.
OrbItems FromPairs(std::span<const int> param) {
    OrbItems items;
    if (param.empty() || param.size() % 2 != 0) return items;
    for (std::size_t i = 0; i + 1 < param.size(); i += 2) items.emplace_back(param[i], param[i + 1]);
    return items;
}

OrbItems FromIdCounts(std::span<const design_data::ConfigIdCount> list) {
    OrbItems items;
    for (const auto& entry : list) items.emplace_back(entry.Id, entry.Count);
    return items;
}

}  // namespace

// All the PushOrb forms end here. A null record, which BuildOrb returns when there are no items,
// is dropped quietly.
void HomeManager::PushOrbInfo(std::shared_ptr<world::LootOrbInfo> info) {
    if (!info) return;
    // Rewards that arrive together (a level's, a challenge's, the daily gift) scatter round one
    // point; each stands clear of the orbs already there, so that their names stay readable.
    if (info->RandomPosition) {
        // The positions come from the saved list before the new orb joins it, so the orb is not
        // kept clear of itself. Orbs with a fixed position skip this and stay exactly where they
        // were asked to be.
        std::vector<glm::vec2> others;
        for (const auto& orb : GetWorldInfo().LootOrbInfo.LootOrbInfoList)
            if (orb) others.push_back(orb->Position);
        info->Position = world::WorldLootOrbDataHandler::PlaceApart(info->Position, others);
    }
    // In the camp the live layer takes the orb. In another world, or while the camp has no layer,
    // it goes straight into the saved list. The return matters, since `info` has been moved from
    // and must not be used again.
    if (world::WorldHelper::IsCampWorld()) {
        if (world::GameWorld* camp = world::WorldManager::GetWorld(); camp && camp->GetLootOrbLayer()) {
            camp->GetLootOrbLayer()->PushOrb(std::move(info));
            return;
        }
    }
    GetWorldInfo().LootOrbInfo.AddLootOrb(std::move(info));
}

void HomeManager::PushOrb(glm::vec2 worldPos, int elementId, int count, std::string_view nameKey, world::ItemFrom from,
                          std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrbInfo(BuildOrb(worldPos, {{elementId, count}}, nameKey, from, fromDetail, needRandomPos, sfx));
}

// The forms without a position use the saved screen centre, so they also work while another world
// is loaded.
void HomeManager::PushOrb(int elementId, int count, std::string_view nameKey, world::ItemFrom from,
                          std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrb(GetLastCampScreenCenterPosition(), elementId, count, nameKey, from, fromDetail, needRandomPos, sfx);
}

// Takes the flat id and count list described at FromPairs; a malformed list pushes nothing.
void HomeManager::PushOrb(glm::vec2 worldPos, std::span<const int> param, std::string_view nameKey,
                          world::ItemFrom from, std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrbInfo(BuildOrb(worldPos, FromPairs(param), nameKey, from, fromDetail, needRandomPos, sfx));
}

void HomeManager::PushOrb(std::span<const int> param, std::string_view nameKey, world::ItemFrom from,
                          std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrb(GetLastCampScreenCenterPosition(), param, nameKey, from, fromDetail, needRandomPos, sfx);
}

// Puts all the entries into a single orb, not one orb per entry.
void HomeManager::PushOrb(glm::vec2 worldPos, std::span<const design_data::ConfigIdCount> items,
                          std::string_view nameKey, world::ItemFrom from, std::string_view fromDetail,
                          bool needRandomPos, Sfx sfx) {
    PushOrbInfo(BuildOrb(worldPos, FromIdCounts(items), nameKey, from, fromDetail, needRandomPos, sfx));
}

void HomeManager::PushOrb(std::span<const design_data::ConfigIdCount> items, std::string_view nameKey,
                          world::ItemFrom from, std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrb(GetLastCampScreenCenterPosition(), items, nameKey, from, fromDetail, needRandomPos, sfx);
}

// The orb holds one package element, and `rewards` are what that element contains, not items of
// the orb. The orb's quality is therefore that of the package alone, as BuildOrb has set it before
// the rewards are attached.
void HomeManager::PushOrbElementPackage(int elementId, std::span<const design_data::ConfigIdCount> rewards,
                                        std::string_view nameKey, world::ItemFrom from, std::string_view fromDetail,
                                        bool needRandomPos) {
    std::shared_ptr<world::LootOrbInfo> info =
        BuildOrb(GetLastCampScreenCenterPosition(), {{elementId, 1}}, nameKey, from, fromDetail, needRandomPos, {});
    // Past this check the item list has at least one entry, so front() is valid.
    if (!info) return;
    // An item without element data gets no contents, but its orb is still pushed. The contents
    // must be set before the record is handed over below.
    if (const auto& element = info->ItemList.front()->ElementInfo)
        element->ContainRewards.emplace(rewards.begin(), rewards.end());
    PushOrbInfo(std::move(info));
}

world::WorldInfo& HomeManager::GetWorldInfo() {
    return GetHomeInfo().MainWorldInfo;
}

// Read from the saved map position and not from the camera, so it has a value even when the camp
// is not loaded.
glm::vec2 HomeManager::GetLastCampScreenCenterPosition() {
    return glm::vec2(GetWorldInfo().MapInfo.Position);
}

// Picks the lowest fog index among the normal chunks ready to open, whatever the order of the
// list: with 12, 5 and 9 ready it returns 5. Null when there is no world, no fog layer or no such
// chunk.
world::FogChunk* HomeManager::GetFirstUnlockNormalFogChunk() {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    if (!current || !current->GetFogLayer()) return nullptr;
    world::FogChunk* best = nullptr;
    for (world::FogChunk* chunk : current->GetFogLayer()->GetChunkList())
        if (chunk->ChunkType == world::FogChunkType::Normal && chunk->BecomeUnlock())
            if (!best || chunk->GetFogIndex() < best->GetFogIndex()) best = chunk;
    return best;
}

// Exactly one callback is used: `fail` at once when there is no chunk or map, otherwise `finished`
// from the end of the camera move. Either may be empty.
void HomeManager::FocusToBecomeUnlockFogChunk(std::function<void(world::FogChunk*)> finished,
                                              std::function<void()> fail) {
    world::FogChunk* chunk = GetFirstUnlockNormalFogChunk();
    world::MapEntity* map = world::WorldManager::GetMap();
    if (!chunk || !map) {
        if (fail) fail();
        return;
    }
    // The index is captured instead of the pointer, which might not outlive the move.
    const int fogIndex = chunk->GetFogIndex();
    map->MoveTo(chunk->BasePosition, kFogFocusSize, kFogFocusTime, [fogIndex, finished](bool) {
        // The chunk is looked up again: it may have opened during the move.
        const world::GameWorld* current = world::WorldManager::GetWorld();
        // Null when the world, its fog layer or the chunk is gone by now, so `finished` must
        // accept null.
        world::FogChunk* now = current && current->GetFogLayer() ? current->GetFogLayer()->GetChunk(fogIndex) : nullptr;
        if (finished) finished(now);
    });
}

// Takes the first match in list order, unlike the search above, which compares indices.
void HomeManager::FocusToBecomeLockedFogChunk(std::function<void()> finished) {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    world::MapEntity* map = world::WorldManager::GetMap();
    if (!current || !current->GetFogLayer() || !map) return;
    for (world::FogChunk* chunk : current->GetFogLayer()->GetChunkList())
        if (chunk->ChunkType == world::FogChunkType::Normal && chunk->NextLocked()) {
            map->MoveTo(chunk->BasePosition, kFogFocusTime, [finished](bool) {
                if (finished) finished();
            });
            // Stops after one match; going on would start another camera move for each further
            // chunk.
            return;
        }
}

// With no paid chunk or no map, `finished` runs at once without a camera move, so a sequence
// waiting on it still goes on.
void HomeManager::FocusToBecomeUnlockPaidFogChunk(std::function<void()> finished) {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    world::FogChunk* chunk =
        current && current->GetFogLayer() ? current->GetFogLayer()->GetChunk(kPaidFogIndex) : nullptr;
    world::MapEntity* map = world::WorldManager::GetMap();
    if (!chunk || !map) {
        if (finished) finished();
        return;
    }
    map->MoveTo(chunk->BasePosition, kFogFocusTime, [finished](bool) {
        if (finished) finished();
    });
}

}  // namespace torv::player
