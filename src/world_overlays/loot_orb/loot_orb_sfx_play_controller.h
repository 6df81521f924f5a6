#pragma once
/// The queue of one-shot orb effects: an orb made for a world that is not on screen (a reward
/// sent to the camp from an event) keeps its effects until the player comes back to that world.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/asset_uri.h"
#include "world/records/loot_orb_records.h"

namespace torv::world_overlays {

class LootOrbEntity;

struct LootOrbSfxPlayInfo {
    LootOrbSfxPlayInfo(const std::shared_ptr<LootOrbEntity>& orb, std::string worldName)
        : LootOrbEntity(orb), WorldName(std::move(worldName)) {}
    std::weak_ptr<world_overlays::LootOrbEntity> LootOrbEntity;
    std::string WorldName;
};

class LootOrbSfxPlayController {
public:
    /// Makes the single instance when there is none.
    static void Create();
    static void Shutdown();
    static LootOrbSfxPlayController* Instance() { return _instance.get(); }

    /// Queues each of the orb record's effects for its world.
    static void SetLootOrbSfx(const std::shared_ptr<LootOrbEntity>& orb, const std::string& worldName);
    /// The queued effects of orbs in the world on screen play now.
    static void PlayAllOrbSfx();
    void PlayOrbSfx(world::LootOrbSfxEnum kind);

    LootOrbSfxPlayController();

private:
    void Init();

    std::map<world::LootOrbSfxEnum, std::vector<LootOrbSfxPlayInfo>> _entitiesDic;
    std::map<world::LootOrbSfxEnum, std::optional<core::AssetUri>> _sfxUriDic;
    static inline std::unique_ptr<LootOrbSfxPlayController> _instance;
};

}  // namespace torv::world_overlays
