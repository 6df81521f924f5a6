#pragma once

namespace torv::player {

/// The camp quests and the survey.
class QuestSystem {
public:
    // TODO(player): the quests.
    void Tick(float) {}
    void Dispose() {}
    /// The survey may be offered now.
    bool IsCanShow() const { return false; }
    /// The survey box's button: answers it and leads to the survey.
    void OnMessageBtnClick(int /*buttonIndex*/) {}
};

}  // namespace torv::player
