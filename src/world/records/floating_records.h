#pragma once
/// The saved elements hovering over one world, in the order they were made.
#include <memory>
#include <vector>

#include "save/archive/archive_decoder.h"
#include "world/records/element_records.h"

namespace torv::world {

class ElementFloatingLayerInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.ElementFloatingLayerInfo")

    /// Each floating entity writes its position into its own record.
    std::vector<std::shared_ptr<ElementInfo>> FloatingElementInfos;

    void AddElementInfo(std::shared_ptr<ElementInfo> info) { FloatingElementInfos.push_back(std::move(info)); }
    /// Removes that record object (not an equal one).
    void RemoveElementInfo(const ElementInfo* info);

    void Encode(save::ArchiveEncoder& encoder) const override;
    /// Records read are appended to the list.
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world
