#pragma once
/// The loot orbs lying on the map, each holding items that open onto free tiles.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::world_overlays {
class LootOrbEntity;
}

namespace torv::world {

class LootOrbTouchController;
class ElementInfo;
class ElementMainEntity;

class LootOrbLayer : public WorldBaseLayer {
public:
    using OrbRef = std::shared_ptr<world_overlays::LootOrbEntity>;

    explicit LootOrbLayer(GameWorld* world);
    ~LootOrbLayer() override;

    /// One orb for every saved record, in list order.
    void Generate() override;
    void Archive() override {}
    /// Ticks the orbs; an emptied orb goes with its record.
    void Tick(float deltaTime) override;
    void Dispose() override;
    /// A tap on a tile under an orb opens it.
    bool OnTileClick(core::Tile tilePos) override;

    /// Makes the orb of a record and keeps the record in the world's list.
    OrbRef PushOrb(std::shared_ptr<LootOrbInfo> record);
    /// `count` items of `id`.
    OrbRef PushOrb(glm::vec2 worldPos, int id, int count, std::string nameKey, ItemFrom from, const std::string& detail,
                   bool randomPosition, const std::vector<LootOrbSfxEnum>& effects);
    /// Items from flat (id, count) pairs; none for an empty or odd array.
    OrbRef PushOrb(glm::vec2 worldPos, const std::vector<int>& idCounts, std::string nameKey, ItemFrom from,
                   const std::string& detail, bool randomPosition, const std::vector<LootOrbSfxEnum>& effects);
    // The board's forms: what does not fit on the land goes into an orb.
    /// An orb at a world point holding (id, count) pairs.
    OrbRef PushOrb(glm::vec2 worldPos, std::span<const int> items, const std::string& nameKey, ItemFrom from,
                   const std::string& fromDetail, bool needRandomPos, bool playSound);
    /// An orb holding one whole element record, sent off a little from the point.
    OrbRef PushRecordOrb(glm::vec2 worldPos, std::shared_ptr<ElementInfo> info, const std::string& nameKey);
    /// An orb at the element's place holding the element's own record.
    OrbRef PushElementOrb(const std::shared_ptr<ElementMainEntity>& element, const std::string& nameKey);
    /// The orb the finger holds or the player chose; null for none. Choosing one drops the
    /// element and creature focus. False when the focus stays as it was.
    bool SetFocusOrb(const OrbRef& orb);
    const OrbRef& GetFocusOrb() const { return _focusOrb; }

    /// Takes an orb and its record away at once.
    void PopLootOrb(const OrbRef& orb);
    std::vector<OrbRef> GetLootOrbList() const;
    /// The layer's handle of an orb, or null.
    OrbRef Find(const world_overlays::LootOrbEntity* orb) const;

private:
    OrbRef CreateLootOrbEntity(const std::shared_ptr<LootOrbInfo>& record);
    OrbRef Finish(std::shared_ptr<LootOrbInfo> record, bool randomPosition, const std::vector<LootOrbSfxEnum>& effects);

    LootOrbLayerInfo& _info;
    OrbRef _focusOrb;
    std::unique_ptr<LootOrbTouchController> _touchController;
};

}  // namespace torv::world
