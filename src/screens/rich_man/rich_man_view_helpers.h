#pragma once
/// What the board game's screens share in how they show things: a gem price coloured by whether
/// the player can pay it, and the reward tray put out of the way while a panel covers the board.
#include "engine/scene/ref.h"

namespace torv {
class Node;
}

namespace torv::screens {

/// The label's text in the "enough" or the "not enough" colour.
void PaintPrice(const Ref<Node>& label, bool affordable);
/// Shows or hides the reward tray, when it is open.
void ShowRewardTray(bool shown);

}  // namespace torv::screens
