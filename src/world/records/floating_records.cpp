/*
 * Saves and restores the list of hovering elements, and takes a record out of it by pointer
 * identity.
 */
#include "world/records/floating_records.h"

#include <algorithm>

namespace torv::world {

void ElementFloatingLayerInfo::RemoveElementInfo(const ElementInfo* info) {
    auto it = std::find_if(FloatingElementInfos.begin(), FloatingElementInfos.end(),
                           [&](const auto& r) { return r.get() == info; });
    // Erasing drops the list's share of the record, so `info` may dangle afterwards; a pointer not
    // in the list changes nothing.
    if (it != FloatingElementInfos.end()) FloatingElementInfos.erase(it);
}

void ElementFloatingLayerInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.WriteSubArray("FloatingElementInfos", FloatingElementInfos);
}

void ElementFloatingLayerInfo::Decode(const save::ArchiveDecoder& decoder) {
    for (auto& info :
         decoder.ReadSubArray<ElementInfo>("FloatingElementInfos", std::vector<std::shared_ptr<ElementInfo>>{}))
        if (info) FloatingElementInfos.push_back(std::move(info));
}

}  // namespace torv::world
