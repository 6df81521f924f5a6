#pragma once
/// The saved loot orbs of one world: each orb's place, name, grade and the items it holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "save/archive/archive_decoder.h"
#include "world/records/element_records.h"
#include "world/records/item_from.h"

namespace torv::world {

enum class LootOrbQuality : std::uint8_t { Normal = 0, Level1 = 1, Level2 = 2, Level3 = 3 };

/// A one-shot effect an orb plays when the player comes back to its world.
enum class LootOrbSfxEnum : std::int32_t {
    None = 0,
    EffOrbBeam = 1,
    EffectCommonLevelRewardParticle = 2,
    EffectEventRewardSpinParticle = 3,
};

/// One item of an orb: an element to place (with its own record), or a creature by id.
class LootOrbItemInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.LootOrbItemInfo")

    LootOrbItemInfo() = default;
    /// An item holding that element record (the same object).
    explicit LootOrbItemInfo(std::shared_ptr<world::ElementInfo> element)
        : Id(element ? element->ElementId : 0), ElementInfo(std::move(element)) {}

    std::int32_t Id = 0;
    /// None for creatures and for ids that are no element, box or jar.
    std::shared_ptr<world::ElementInfo> ElementInfo;
    ItemFrom From = ItemFrom::None;
    std::string FromDetail;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

class LootOrbInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.LootOrbInfo")

    glm::vec2 Position{0, 0};
    std::string OrbNameKey;  ///< empty: no name label
    LootOrbQuality Quality = LootOrbQuality::Normal;
    std::vector<std::shared_ptr<LootOrbItemInfo>> ItemList;
    // Not saved: a reloaded orb has no queued effects and no target world.
    std::vector<LootOrbSfxEnum> SfxEnums;
    std::string ToWorldName;
    bool RandomPosition = false;

    void SetName(std::string key) { OrbNameKey = std::move(key); }
    void SetPosition(glm::vec2 position) { Position = position; }
    /// Queues an effect once.
    void AddLootOrbSfx(LootOrbSfxEnum kind);
    void RemoveLootOrbSfx(LootOrbSfxEnum kind);

    void Encode(save::ArchiveEncoder& encoder) const override;
    /// Items read are appended to the list.
    void Decode(const save::ArchiveDecoder& decoder) override;
};

/// Every orb of a world, in the order they were added.
class LootOrbLayerInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.LootOrbLayerInfo")

    std::vector<std::shared_ptr<LootOrbInfo>> LootOrbInfoList;

    void AddLootOrb(std::shared_ptr<LootOrbInfo> record) { LootOrbInfoList.push_back(std::move(record)); }
    /// Removes that record object (not an equal one).
    void RemoveLootOrb(const LootOrbInfo* record);

    void Encode(save::ArchiveEncoder& encoder) const override;
    /// Orbs read are appended to the list.
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world
