#pragma once
/// The saved state of the board-game event.
#include "save/archive/archive_decoder.h"

namespace torv::live_events {

class EventRichManInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.EventRichMan.EventRichManInfo")
    // TODO(live_events): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

}  // namespace torv::live_events
