#include "player/camp/home_manager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_values.h"
#include "engine/core/random.h"
#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "save/records/currency_records.h"
#include "save/records/home_records.h"
#include "save/records/player_info.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/loot_orb_records.h"

namespace torv::player {

namespace {

/// The camp record while the player's archive has none (before it loads, or without one).
std::unique_ptr<save::HomeInfo> gStandIn;
constexpr float kTickPeriod = 1;

}  // namespace

bool HomeManager::Startup() {
    _isInited = true;
    // TODO(player): the book, the element focus and the notifications; the purchase and NPC handlers.
    return true;
}

void HomeManager::Shutdown() {
    LeaveHome();
    _isInited = false;
}

void HomeManager::OnOffline(std::int64_t seconds) {
    if (!_isInited) return;
    const auto whole = static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
    TickSec(whole);
    // TODO(player): the survey's catch-up (the quest system's TickSec) with the same seconds.
}

void HomeManager::Tick(float deltaTime) {
    _time += deltaTime;
    if (_time < kTickPeriod) return;
    _time -= kTickPeriod;
    TickSec(1);
    TickSecWithOutOffLine(1);
}

void HomeManager::TickSec(int seconds) {
    GetHomeInfo().TickSec(seconds, save::UserPowerRule::From(PlayerManager::GetTalentInfo()));
}

void HomeManager::TickSecWithOutOffLine(int) {
    // A clock set back counts as a new day too: the day only has to differ.
    const int day = core::UserTimeStamp::getUserDayCount();
    if (day == GetHomeInfo().CurrentDay) return;
    GetHomeInfo().SetCurrentDay(day);
    core::EventManager::Send<core::DayChangedEvent>();
}

void HomeManager::EnterHome(std::string_view from) {
    bool errorReset = false;
    world::WorldManager::LoadWorld(std::string(kCampWorldName), &GetWorldInfo(), world::WorldType::Camp, 0, errorReset);
    PlayBackgroundMusic();
    ui::UIManager::OpenUI("HomeMainUI");
    // TODO(player): the offline catch-up, the daily chest and trade entries, the check-in, the
    // sub-missions, the activity requests and the entry's analytics.
    core::AudioManager::PlaySound(&design_data::Configure::Audio::EnterCampAudio);
}

void HomeManager::LeaveHome() {
    for (const char* screen : {"DailyTradeEntryUi", "DailyChestUi", "HomeMainUI"})
        if (const auto ui = ui::UIManager::FindUI(screen)) ui::UIManager::CloseUI(ui);
    world::WorldManager::UnloadWorld();
}

int HomeManager::MusicIndexFor(int dragonPower) {
    if (dragonPower <= kFirstMusicPower) return 1;
    return dragonPower <= kSecondMusicPower ? 2 : 3;
}

void HomeManager::PlayBackgroundMusic() {
    using Bg = design_data::Configure::Audio::Bg;
    const int index = MusicIndexFor(GetDragonPower());
    const auto& music = index == 1 ? Bg::CampMusic1 : index == 2 ? Bg::CampMusic2 : Bg::CampMusic3;
    core::AudioManager::PlayMusic(&music, true, 1, true);
}

save::HomeInfo& HomeManager::GetHomeInfo() {
    // Read through each time: the player's archive may be loaded (or replaced) after start-up.
    if (PlayerManager::IsInited()) return PlayerManager::GetHomeInfo();
    if (!gStandIn) gStandIn = std::make_unique<save::HomeInfo>();
    return *gStandIn;
}

int HomeManager::GetDragonPower() {
    return GetHomeInfo().DragonPower;
}

void HomeManager::AddDragonPower(int value) {
    GetHomeInfo().AddDragonPower(value);
}

int HomeManager::GetStarCount() {
    return GetHomeInfo().StarCount;
}

void HomeManager::AddStarCount(int value) {
    GetHomeInfo().AddStarCount(value);
    // TODO(player): the analytics super property of stars.
}

bool HomeManager::IsPaidFogChunk(int fogValue) {
    const auto& paid = GetHomeInfo().PaidFogChunks;
    return std::find(paid.begin(), paid.end(), fogValue) != paid.end();
}

void HomeManager::CostUserPower(int value) {
    GetHomeInfo().UserPower.CostPower(value);
    // TODO(player): the analytics super property of user power.
}

namespace {

constexpr float kOrbRandomRadius = 1;

using OrbItems = std::vector<std::pair<int, int>>;

/// A new orb record for the camp at `position`, or none when no item was made.
std::shared_ptr<world::LootOrbInfo> BuildOrb(glm::vec2 position, const OrbItems& items, std::string_view nameKey,
                                             world::ItemFrom from, std::string_view fromDetail, bool needRandomPos,
                                             HomeManager::Sfx sfx) {
    auto info = std::make_shared<world::LootOrbInfo>();
    for (const auto& [id, count] : items)
        for (int n = 0; n < count; ++n)
            info->ItemList.push_back(world::WorldLootOrbDataHandler::CreateItem(id, from, std::string(fromDetail)));
    if (info->ItemList.empty()) return nullptr;
    info->Position = position;
    info->OrbNameKey = std::string(nameKey);
    info->ToWorldName = std::string(HomeManager::kCampWorldName);
    info->RandomPosition = needRandomPos;
    info->Quality = world::WorldLootOrbDataHandler::GetLootOrbQuality(*info);
    if (needRandomPos)
        info->Position += glm::vec2(Random::Range(-kOrbRandomRadius, kOrbRandomRadius),
                                    Random::Range(-kOrbRandomRadius, kOrbRandomRadius));
    for (const world::LootOrbSfxEnum kind : sfx) info->AddLootOrbSfx(kind);
    return info;
}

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

void HomeManager::PushOrbInfo(std::shared_ptr<world::LootOrbInfo> info) {
    if (!info) return;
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

void HomeManager::PushOrb(int elementId, int count, std::string_view nameKey, world::ItemFrom from,
                          std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrb(GetLastCampScreenCenterPosition(), elementId, count, nameKey, from, fromDetail, needRandomPos, sfx);
}

void HomeManager::PushOrb(glm::vec2 worldPos, std::span<const int> param, std::string_view nameKey,
                          world::ItemFrom from, std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrbInfo(BuildOrb(worldPos, FromPairs(param), nameKey, from, fromDetail, needRandomPos, sfx));
}

void HomeManager::PushOrb(std::span<const int> param, std::string_view nameKey, world::ItemFrom from,
                          std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrb(GetLastCampScreenCenterPosition(), param, nameKey, from, fromDetail, needRandomPos, sfx);
}

void HomeManager::PushOrb(glm::vec2 worldPos, std::span<const design_data::ConfigIdCount> items,
                          std::string_view nameKey, world::ItemFrom from, std::string_view fromDetail,
                          bool needRandomPos, Sfx sfx) {
    PushOrbInfo(BuildOrb(worldPos, FromIdCounts(items), nameKey, from, fromDetail, needRandomPos, sfx));
}

void HomeManager::PushOrb(std::span<const design_data::ConfigIdCount> items, std::string_view nameKey,
                          world::ItemFrom from, std::string_view fromDetail, bool needRandomPos, Sfx sfx) {
    PushOrb(GetLastCampScreenCenterPosition(), items, nameKey, from, fromDetail, needRandomPos, sfx);
}

void HomeManager::PushOrbElementPackage(int elementId, std::span<const design_data::ConfigIdCount> rewards,
                                        std::string_view nameKey, world::ItemFrom from, std::string_view fromDetail,
                                        bool needRandomPos) {
    std::shared_ptr<world::LootOrbInfo> info =
        BuildOrb(GetLastCampScreenCenterPosition(), {{elementId, 1}}, nameKey, from, fromDetail, needRandomPos, {});
    if (!info) return;
    if (const auto& element = info->ItemList.front()->ElementInfo)
        element->ContainRewards.emplace(rewards.begin(), rewards.end());
    PushOrbInfo(std::move(info));
}

world::WorldInfo& HomeManager::GetWorldInfo() {
    return GetHomeInfo().MainWorldInfo;
}

glm::vec2 HomeManager::GetLastCampScreenCenterPosition() {
    return glm::vec2(GetWorldInfo().MapInfo.Position);
}

world::FogChunk* HomeManager::GetFirstUnlockNormalFogChunk() {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    if (!current || !current->GetFogLayer()) return nullptr;
    world::FogChunk* best = nullptr;
    for (world::FogChunk* chunk : current->GetFogLayer()->GetChunkList())
        if (chunk->ChunkType == world::FogChunkType::Normal && chunk->BecomeUnlock())
            if (!best || chunk->GetFogIndex() < best->GetFogIndex()) best = chunk;
    return best;
}

void HomeManager::FocusToBecomeUnlockFogChunk(std::function<void(world::FogChunk*)> finished,
                                              std::function<void()> fail) {
    world::FogChunk* chunk = GetFirstUnlockNormalFogChunk();
    world::MapEntity* map = world::WorldManager::GetMap();
    if (!chunk || !map) {
        if (fail) fail();
        return;
    }
    const int fogIndex = chunk->GetFogIndex();
    map->MoveTo(chunk->BasePosition, kFogFocusSize, kFogFocusTime, [fogIndex, finished](bool) {
        // The chunk is looked up again: it may have opened during the move.
        const world::GameWorld* current = world::WorldManager::GetWorld();
        world::FogChunk* now = current && current->GetFogLayer() ? current->GetFogLayer()->GetChunk(fogIndex) : nullptr;
        if (finished) finished(now);
    });
}

}  // namespace torv::player
