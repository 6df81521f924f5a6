/*
 * Saves and restores a world's loot orbs as nested records: the layer writes its orbs, each orb
 * its items, and an item its element record if it has one. Reading runs down the same levels and
 * adds to the lists already there, so a record that should match the save must start with empty
 * lists.
 */
#include "world/records/loot_orb_records.h"

#include <algorithm>

namespace torv::world {

namespace {

/// Appends the records read under `key`; absent elements are dropped.
template <class R>
void AppendRead(const save::ArchiveDecoder& decoder, std::string_view key, std::vector<std::shared_ptr<R>>& list) {
    for (auto& record : decoder.ReadSubArray<R>(key, std::vector<std::shared_ptr<R>>{}))
        if (record) list.push_back(std::move(record));
}

}  // namespace

void LootOrbItemInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("Id", Id);
    encoder.WriteSub("ElementInfo", ElementInfo);
    encoder.Write("From", From);
    encoder.Write("FromDetail", FromDetail);
}

void LootOrbItemInfo::Decode(const save::ArchiveDecoder& decoder) {
    Id = decoder.Read("Id", Id);
    // An item stored without an element gets null here, even if it held a record before. The type
    // is written `world::ElementInfo` because the member of the same name hides it inside this
    // class.
    ElementInfo = decoder.Has("ElementInfo") ? decoder.ReadSubPtr<world::ElementInfo>("ElementInfo") : nullptr;
    From = decoder.Read("From", ItemFrom::None);
    FromDetail = decoder.Read("FromDetail", "");
}

void LootOrbInfo::AddLootOrbSfx(LootOrbSfxEnum kind) {
    if (std::find(SfxEnums.begin(), SfxEnums.end(), kind) == SfxEnums.end()) SfxEnums.push_back(kind);
}

void LootOrbInfo::RemoveLootOrbSfx(LootOrbSfxEnum kind) {
    // One erase is enough, since AddLootOrbSfx never lists a kind twice.
    if (auto it = std::find(SfxEnums.begin(), SfxEnums.end(), kind); it != SfxEnums.end()) SfxEnums.erase(it);
}

void LootOrbInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("Position", Position);
    encoder.Write("OrbNameKey", OrbNameKey);
    encoder.Write("Quality", Quality);
    encoder.WriteSubArray("ItemList", ItemList);
}

void LootOrbInfo::Decode(const save::ArchiveDecoder& decoder) {
    Position = decoder.Read("Position", Position);
    OrbNameKey = decoder.Read("OrbNameKey", OrbNameKey);
    Quality = decoder.Read("Quality", Quality);
    AppendRead(decoder, "ItemList", ItemList);
}

void LootOrbLayerInfo::RemoveLootOrb(const LootOrbInfo* record) {
    auto it =
        std::find_if(LootOrbInfoList.begin(), LootOrbInfoList.end(), [&](const auto& r) { return r.get() == record; });
    // The orb is destroyed here if the list was its last owner, so `record` must not be used
    // afterwards without another owner.
    if (it != LootOrbInfoList.end()) LootOrbInfoList.erase(it);
}

void LootOrbLayerInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.WriteSubArray("LootOrbInfoList", LootOrbInfoList);
}

void LootOrbLayerInfo::Decode(const save::ArchiveDecoder& decoder) {
    AppendRead(decoder, "LootOrbInfoList", LootOrbInfoList);
}

}  // namespace torv::world
