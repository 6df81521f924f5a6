/*
 * Drives a creature's skeleton through a small set of calls that also work with no skeleton or
 * rig, and remembers the last clip asked for.
 */
#include "world/npc/entity/npc_animation.h"

#include "engine/anim/skeleton.h"
#include "engine/scene/node.h"

namespace torv::world {

NpcAnimation::NpcAnimation(Ref<Skeleton> skeleton) : _skeleton(std::move(skeleton)) {}

void NpcAnimation::Play(std::string_view name, bool loop) {
    // Asking again for the same clip does not restart it, so callers may repeat the request every
    // frame.
    if (name == _currentAnimName && loop == _currentAnimLoop) return;
    _currentAnimName = std::string(name);
    _currentAnimLoop = loop;
    // A rig that lacks the clip keeps what it plays: a missing clip is a content fault.
    if (_skeleton && _skeleton->HasRig() && _skeleton->HasClip(name)) _skeleton->Play(name, loop, 0);
}

// A loop has no end. A one-shot clip that the rig lacks counts as ended at once, so waiting for it
// does not hang.
bool NpcAnimation::IsEnd() const {
    if (_currentAnimLoop) return false;
    if (!_skeleton || !_skeleton->HasRig() || !_skeleton->HasClip(_currentAnimName)) return true;
    return _skeleton->IsComplete(0);
}

bool NpcAnimation::HasAnimation(std::string_view name) const {
    return _skeleton && _skeleton->HasRig() && _skeleton->HasClip(name);
}

void NpcAnimation::SetDirection(NpcDirection direction) {
    // None keeps the present facing.
    if (!_skeleton || direction == NpcDirection::None) return;
    _skeleton->GetNode().SetLocalScale(direction == NpcDirection::Right ? _rightVec : _leftVec);
}

const Node* NpcAnimation::GetNode() const {
    return _skeleton ? &_skeleton->GetNode() : nullptr;
}

void NpcAnimation::Dispose() {
    if (!_skeleton) return;
    if (_skeleton->HasRig()) _skeleton->Reinitialize();
    _skeleton->ClearTracks();
}

}  // namespace torv::world
