#pragma once
/// A reward cell of a letter: the reward's picture, or a question mark while the game cannot yet
/// show it, its count, and whether it has been taken.
#include <string>

#include "core/framework/entity/game_entity.h"

namespace torv::screens {

class MailRewardItem final : public core::GameEntity {
public:
    /// Fills the cell `trans` (renamed to `name`) at once. With `isNeedUpdate` the game is too old
    /// for the reward: both pictures show the unknown item and the count hides.
    MailRewardItem(std::string name, Ref<Node> trans, int id, int count, bool isNeedUpdate, bool isCollected);

    void Tick(float) override {}

private:
    int _id = 0;
    int _count = 0;
};

}  // namespace torv::screens
