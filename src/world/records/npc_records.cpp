/*
 * Creates the saved creature records and moves them to and from the archive. A new record takes
 * its endurance and hit points from the creature table once, at construction; after that they are
 * plain saved numbers, which Decode restores without another look at the table. NpcLayerInfo holds
 * the records by shared pointer and saves them together with the id counter, so ids handed out
 * after a load go on from the saved ones.
 */
#include "world/records/npc_records.h"

#include <algorithm>

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"

namespace torv::world {

namespace {

// An empty key stands for no name chosen; a key that is given passes through unchanged.
std::string NameOrRandom(std::string nameId) {
    return nameId.empty() ? design_data::Configure::Npc::GetRandomNameKey() : std::move(nameId);
}

}  // namespace

BaseNpcInfo::BaseNpcInfo() : NameId(NameOrRandom({})) {}

BaseNpcInfo::BaseNpcInfo(std::int32_t uniqueId, std::int32_t id, std::string nameId, glm::vec2 position, ItemFrom from,
                         std::string fromDetail)
    : UniqueId(uniqueId),
      Id(id),
      NameId(NameOrRandom(std::move(nameId))),
      Position(position),
      From(from),
      FromDetail(std::move(fromDetail)) {
    // Without a table row both values stay at their defaults of 0, which count as tired and dead.
    if (const auto* row = design_data::ConfNpc::Get(id)) {
        Endurance = static_cast<std::uint8_t>(row->Endurance);
        Hp = static_cast<std::int16_t>(row->AttackNeedValue);
    }
}

void BaseNpcInfo::DecEndurance(std::uint8_t amount) {
    // The subtraction runs in int, so 3 - 5 gives -2 and becomes 0; kept in uint8_t it would wrap
    // to 254.
    Endurance = static_cast<std::uint8_t>(std::max(0, Endurance - amount));
}

void BaseNpcInfo::DecHp(std::int16_t amount) {
    Hp = static_cast<std::int16_t>(std::max(0, Hp - amount));
}

void BaseNpcInfo::SetCarryID(std::int32_t id, bool isBox, std::int32_t carryFrom) {
    CarryId = id;
    IsCarrayBox = isBox;
    CarryFrom = carryFrom;
}

void BaseNpcInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("UniqueId", UniqueId);
    encoder.Write("Id", Id);
    encoder.Write("NameId", NameId);
    encoder.Write("Position", Position);
    encoder.Write("Endurance", Endurance);
    // Stored as 32 bits; Decode reads the same width and narrows it back.
    encoder.Write("Hp", std::int32_t{Hp});
    encoder.Write("From", From);
    encoder.Write("FromDetail", FromDetail);
    encoder.Write("CarryId", CarryId);
    encoder.Write("IsCarrayBox", IsCarrayBox);
    encoder.Write("CarryFrom", CarryFrom);
}

void BaseNpcInfo::Decode(const save::ArchiveDecoder& decoder) {
    UniqueId = decoder.Read("UniqueId", UniqueId);
    Id = decoder.Read("Id", Id);
    NameId = decoder.Read("NameId", NameId);
    Position = decoder.Read("Position", Position);
    Endurance = decoder.Read("Endurance", Endurance);
    Hp = static_cast<std::int16_t>(decoder.Read("Hp", std::int32_t{Hp}));
    From = decoder.Read("From", ItemFrom::None);
    FromDetail = decoder.Read("FromDetail", FromDetail);
    CarryId = decoder.Read("CarryId", CarryId);
    IsCarrayBox = decoder.Read("IsCarrayBox", IsCarrayBox);
    CarryFrom = decoder.Read("CarryFrom", CarryFrom);
}

void NpcLayerInfo::RemoveNpc(const BaseNpcInfo* record) {
    // Compares addresses, so another record with equal fields stays. A pointer that is not in the
    // list changes nothing.
    auto it = std::find_if(NpcInfoList.begin(), NpcInfoList.end(), [&](const auto& r) { return r.get() == record; });
    if (it != NpcInfoList.end()) NpcInfoList.erase(it);
}

void NpcLayerInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("BaseNpcUniqueId", BaseNpcUniqueId);
    encoder.WriteSubArray("NpcInfoList", NpcInfoList);
}

void NpcLayerInfo::Decode(const save::ArchiveDecoder& decoder) {
    BaseNpcUniqueId = decoder.Read("BaseNpcUniqueId", BaseNpcUniqueId);
    // Null entries are dropped here, so a load adds no null pointers to the list.
    for (auto& record : decoder.ReadSubArray<BaseNpcInfo>("NpcInfoList", std::vector<std::shared_ptr<BaseNpcInfo>>{}))
        if (record) NpcInfoList.push_back(std::move(record));
}

}  // namespace torv::world
