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
    /// The survey may be offered now.
    bool IsCanShow() const { return false; }
    /// The survey box's button: answers it and leads to the survey.
    void OnMessageBtnClick(int /*buttonIndex*/) {}
};

}  // namespace torv::player
