#pragma once
/// The saved creatures of one world: one record per creature and the world's list of them, with
/// the small value types of a creature's attributes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "save/archive/archive_decoder.h"
#include "world/records/item_from.h"

namespace torv::world {

/// A creature's numeric attributes, by index.
enum class NpcAttrIndex : std::uint8_t {
    Attack = 0,
    AttackSpeed = 1,
    AttackRange = 2,
    AttackJudgeRange = 3,
    MoveBaseSpeed = 4,
    QuickMoveSpeed = 5,
    CarryMoveSpeed = 6,
    BuildSpeed = 7,
    CollectSpeed = 8,
    WorkJudgeRadius = 9,
    WorkRadius = 10,
    Count = 11,
};

enum class NpcDirection : std::uint8_t { None = 0, Left = 1, Right = 2 };

/// A change to one attribute: a multiplier and an additive bonus.
struct NpcAttrModifyInfo {
    NpcAttrIndex Index = NpcAttrIndex::Attack;
    float Percent = 1;
    float Base = 0;
};

/// One creature of a world. Its entity writes into this record in place.
class BaseNpcInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.BaseNpcInfo")

    /// The defaults, with a display name drawn at random.
    BaseNpcInfo();
    /// A new creature: endurance and hit points from its table row (0 without one); an empty name
    /// key draws one at random.
    BaseNpcInfo(std::int32_t uniqueId, std::int32_t id, std::string nameId, glm::vec2 position, ItemFrom from,
                std::string fromDetail);

    std::int32_t UniqueId = 0;  ///< per world, from the layer's counter
    std::int32_t Id = -1;       ///< creature table id
    std::string NameId;         ///< key of the display name
    glm::vec2 Position{0, 0};
    std::uint8_t Endurance = 0;  ///< work points left; 0 is tired
    std::int16_t Hp = 0;         ///< below 1 is dead
    ItemFrom From = ItemFrom::None;
    std::string FromDetail;
    std::int32_t CarryId = 0;  ///< element or box carried; 0 for none
    bool IsCarrayBox = false;
    std::int32_t CarryFrom = 0;

    void SetPosition(glm::vec2 position) { Position = position; }
    void SetEndurance(std::uint8_t endurance) { Endurance = endurance; }
    /// Never below 0.
    void DecEndurance(std::uint8_t amount);
    void DecHp(std::int16_t amount);
    void SetCarryID(std::int32_t id, bool isBox, std::int32_t carryFrom);

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

/// Every creature of a world, in the order they were added, and the next unique id.
class NpcLayerInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.NpcLayerInfo")

    std::int32_t BaseNpcUniqueId = 1;
    std::vector<std::shared_ptr<BaseNpcInfo>> NpcInfoList;

    /// The next unique id; each call hands out a new one.
    std::int32_t CreateUniqueId() { return BaseNpcUniqueId++; }
    void AddNpc(std::shared_ptr<BaseNpcInfo> record) { NpcInfoList.push_back(std::move(record)); }
    /// Removes that record object (not an equal one).
    void RemoveNpc(const BaseNpcInfo* record);

    void Encode(save::ArchiveEncoder& encoder) const override;
    /// Records read are appended to the list.
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world
