#pragma once
/// The saved state of one puzzle event.
#include "save/archive/archive_decoder.h"

namespace torv::live_events {

class PuzzleInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.PuzzleEvent.PuzzleInfo")
    // TODO(live_events): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

}  // namespace torv::live_events
