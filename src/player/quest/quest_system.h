#pragma once
#include <cstdint>

namespace torv::player {

/// The camp quests and the survey.
class QuestSystem {
public:
    // TODO(player): the quests.
    void Tick(float) {}
    /// Counts seconds spent away towards the survey's delay and duration.
    void TickSec(std::int64_t seconds) {}
    void Dispose() {}
};

}  // namespace torv::player
