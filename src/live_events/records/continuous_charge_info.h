#pragma once
/// The saved state of the continuous bundle.
#include "save/archive/archive_decoder.h"

namespace torv::live_events {

class ContinuousChargeInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Charge.ContinuousChargeInfo")
    // TODO(live_events): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

}  // namespace torv::live_events
