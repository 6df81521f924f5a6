/*
 * Saves how far the player has been guided: opened features, the tutorial step and instruction
 * states. Each record's Keys is the one list of its saved fields, walked by Encode and Decode, and
 * for the feature flags by OpenAll too. The mission and shop state accessors accept an index
 * outside their list: the getter gives a fixed answer and the setter does nothing.
 */
#include "save/records/guide_records.h"

#include "save/records/record_keys.h"

namespace torv::save {

template <class Self, class K>
void FeatureOpenInfo::Keys(Self& self, const K& key) {
    key("IsDailyTradeOpen", self.IsDailyTradeOpen);
    key("IsDailyChestOpen", self.IsDailyChestOpen);
    key("IsShopOpen", self.IsShopOpen);
    key("IsShopTradeOpen", self.IsShopTradeOpen);
    key("IsShopBuildOpen", self.IsShopBuildOpen);
    key("IsShopNpcOpen", self.IsShopNpcOpen);
    key("IsShopResourceOpen", self.IsShopResourceOpen);
    key("IsLevelOpen", self.IsLevelOpen);
    key("IsChainOpen", self.IsChainOpen);
    key("IsBookOpen", self.IsBookOpen);
    key("IsCampQuestOpen", self.IsCampQuestOpen);
    key("IsSaleButtonOpen", self.IsSaleButtonOpen);
    key("IsAutoCollectOpen", self.IsAutoCollectOpen);
    key("IsNpcEnduranceCost", self.IsNpcEnduranceCost);
    key("IsFloatingOpen", self.IsFloatingOpen);
    key("IsActivityEntryOpen", self.IsActivityEntryOpen);
    key("CanAttendActivity", self.CanAttendActivity);
    key("IsElementGuideOpen", self.IsElementGuideOpen);
    key("IsDailyCheckinOpened", self.IsDailyCheckinOpened);
    key("IsContinuousBundleOpened", self.IsContinuousBundleOpened);
    key("IsParachuteBundleOpened", self.IsParachuteBundleOpened);
    key("IsBattlePassOpened", self.IsBattlePassOpened);
    key("IsFloatingAdOpened", self.IsFloatingAdOpened);
}

void FeatureOpenInfo::OpenAll() {
    // Reuses Keys as a plain visitor that ignores the name and sets the flag. This compiles only
    // while each entry passes just a name and a bool, so a field of another type or one with a
    // default value would need its own handling here.
    Keys(*this, [](std::string_view, bool& flag) { flag = true; });
}

void FeatureOpenInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void FeatureOpenInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

// A save without "OpenGuide" reads as guide on, and one without a step as -1, which means none
// just like the 0 that ClearCurrentGuideId sets.
template <class Self, class K>
void GuideInfo::Keys(Self& self, const K& key) {
    key("OpenGuide", self.OpenGuide, true);
    key("CurrentGuideId", self.CurrentGuideId, -1);
    key("CurrentGuideIsForce", self.CurrentGuideIsForce, false);
    key("GuideMap", self.GuideMap);
    key("GuideMissions", self.GuideMissions);
}

void GuideInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void GuideInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

bool InstructionInfo::GetMissionState(int index) const {
    // With the starting 3 entries, index 3 or -1 reads as true, where GetShopState would answer
    // false. The check uses the vector's own size rather than kMissionStates, so it also holds for
    // a list of another length.
    if (index < 0 || index >= static_cast<int>(MissionState.size())) return true;
    return MissionState[static_cast<std::size_t>(index)];
}

void InstructionInfo::SetMissionState(int index, bool value) {
    if (index >= 0 && index < static_cast<int>(MissionState.size()))
        MissionState[static_cast<std::size_t>(index)] = value;
}

bool InstructionInfo::GetShopState(int index) const {
    if (index < 0 || index >= static_cast<int>(ShopState.size())) return false;
    return ShopState[static_cast<std::size_t>(index)];
}

void InstructionInfo::SetShopState(int index, bool value) {
    if (index >= 0 && index < static_cast<int>(ShopState.size())) ShopState[static_cast<std::size_t>(index)] = value;
}

bool InstructionInfo::GetCapacityState(int actionType) const {
    // operator[] would insert an entry and can't be called in a const method, hence find. An
    // action type that was never set reads as false.
    auto it = CapacityStateDic.find(actionType);
    return it != CapacityStateDic.end() && it->second;
}

template <class Self, class K>
void InstructionInfo::Keys(Self& self, const K& key) {
    key("MissionState", self.MissionState);
    key("ShopState", self.ShopState);
    key("CapacityStateDic", self.CapacityStateDic);
    key("IsNpcNormalPower", self.IsNpcNormalPower);
}

void InstructionInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void InstructionInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

}  // namespace torv::save
