#pragma once
/// The progress of one mission: of a world's quests, a guide step, the battle pass, the live events
/// and the board game.
#include "save/archive/archive_decoder.h"

namespace torv::world {

class MissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.MissionInfo")
    // TODO(world): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

}  // namespace torv::world
