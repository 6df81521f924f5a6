#pragma once

namespace torv::player {

/// The camp quests and the survey.
class QuestSystem {
public:
    // TODO(player): the quests.
    void Tick(float) {}
    void Dispose() {}
};

}  // namespace torv::player
