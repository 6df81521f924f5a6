#pragma once
/// A creature on a world's NPC layer: the player's dragons and workers, or an enemy. A thin shell
/// over its saved record and five modules (data, view, movement, work, behaviour), which it makes,
/// ticks in a fixed order and disposes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "world/core/world_base.h"
#include "world/npc/entity/npc_attribute.h"
#include "world/records/npc_records.h"

namespace torv::core {
class TouchEntity;
}
namespace torv::design_data {
struct ConfNpc;
enum class NpcType : int;
}  // namespace torv::design_data

namespace torv::world {

class NpcLayer;
class NpcDataModule;
class NpcActorModule;
class NpcActionModule;
class NpcWorkModule;
class NpcBehaviourModule;
class INpcHandler;

class BaseNpc : public WorldBaseEntity, public std::enable_shared_from_this<BaseNpc> {
public:
    /// The label that shows the creature's name while it is focused.
    static constexpr std::string_view kNameLabelPath = "Canvas/Name";
    static constexpr std::string_view kBasePath = "base";

    /// Without a layer the creature is a display model: no modules, label or clip.
    BaseNpc(std::string name, Ref<Node> trans, NpcLayer* layer, std::shared_ptr<BaseNpcInfo> info,
            std::span<const float> initialAttributes);
    ~BaseNpc() override;
    /// Builds the creature and, with a layer, its modules, name label and idle clip (the modules
    /// need the creature's shared handle, so they come after construction).
    static std::shared_ptr<BaseNpc> Create(std::string name, Ref<Node> trans, NpcLayer* layer,
                                           std::shared_ptr<BaseNpcInfo> info, std::span<const float> initialAttributes);

    void Dispose() override;
    void Tick(float deltaTime) override;
    /// clamp(y / screen height, -1, 1) + 1: creatures sort the other way from other entities.
    float GetZOrder(float x, float y) const override;
    void OnDamage(const WorldDamageData& damage) override;
    void OnClick() override;
    void OnDoubleClick() override;

    /// The talent-raised endurance limit of the row, kept in 8 bits.
    void CalculateMaxEndurance();
    /// Asks the layer to take this creature off the map.
    void PopSelf();
    float CalcFinalAttr(NpcAttrIndex index) const;
    NpcLayer* GetLayer() const { return _layer; }
    GameWorld* GetWorld() const;
    /// The tile under the creature.
    core::Tile GetMapPosition() const;
    bool IsFocused() const;
    /// Highlight and name; focusing also puts down what it carries and stops it.
    void Focus(bool enabled);
    /// Stores the current position in the record (the end of every move and glide).
    void OnMoved();
    void InitializeHandler();
    void DeleteHandler();
    INpcHandler* GetHandler() const { return _handler.get(); }
    std::shared_ptr<core::TouchEntity> RegisterTouch();
    void UnRegisterTouch();
    const std::shared_ptr<core::TouchEntity>& GetTouchEntity() const { return _touch; }
    std::shared_ptr<BaseNpc> SharedNpc() { return shared_from_this(); }

    /// The table row; null for an id the table lacks.
    const design_data::ConfNpc* GetConfig() const;
    int UniqueID() const { return Info->UniqueId; }
    int NpcID() const { return Info->Id; }
    std::string NpcName() const;
    std::uint8_t CurEndurance() const { return Info->Endurance; }
    bool IsEnemy() const;

    std::shared_ptr<BaseNpcInfo> Info;
    int ChainID = 0;
    design_data::NpcType Type{};
    int Level = 0;
    int MaxHp = 0;
    std::uint8_t MaxEndurance = 0;
    /// The dragon power that its push added to the camp: its row's power for a new creature of the
    /// player's in the camp, else none. A merge sums it over its products for their label.
    int AddedPower = 0;
    std::unique_ptr<NpcDataModule> Data;
    std::unique_ptr<NpcActorModule> Actor;
    std::unique_ptr<NpcActionModule> Action;
    std::unique_ptr<NpcWorkModule> Work;
    std::unique_ptr<NpcBehaviourModule> Behaviour;

private:
    NpcLayer* _layer = nullptr;
    std::shared_ptr<INpcHandler> _handler;
    std::shared_ptr<core::TouchEntity> _touch;
};

/// The initial attribute array of a creature of the row; the attack range is drawn anew each time.
NpcAttrValues MakeInitialNpcAttributes(const design_data::ConfNpc& row);

}  // namespace torv::world
