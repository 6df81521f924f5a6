#pragma once
/// The saved state of one world: its name, points, view and one record per layer.
#include "save/archive/archive_decoder.h"

namespace torv::world {

class WorldInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.WorldInfo")
    // TODO(world): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

}  // namespace torv::world
