#include "player/camp/home_manager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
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
    GetHomeInfo().TickSec(whole, save::UserPowerRule::From(PlayerManager::GetTalentInfo()));
    // TODO(player): the survey's catch-up (the quest system's TickSec) with the same seconds.
}

void HomeManager::Tick(float deltaTime) {
    _time += deltaTime;
    if (_time < kTickPeriod) return;
    _time -= kTickPeriod;
    // TODO(player): the user power's regeneration and the day change.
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

bool HomeManager::IsPaidFogChunk(int fogValue) {
    const auto& paid = GetHomeInfo().PaidFogChunks;
    return std::find(paid.begin(), paid.end(), fogValue) != paid.end();
}

void HomeManager::CostUserPower(int value) {
    GetHomeInfo().UserPower.CostPower(value);
    // TODO(player): the analytics super property of user power.
}

void HomeManager::PushOrb(int, int, std::string_view, world::ItemFrom, std::string_view, bool,
                          std::span<const world::LootOrbSfxEnum>) {
    // TODO(orb): the orb in the camp's world, or in its saved world while the camp is not loaded.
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
