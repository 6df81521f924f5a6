#pragma once
/// The board's motion: the pawn that hops from tile to tile along an eased path while its hop clip
/// runs in step, and the tile item that shows one tile (its kind, its reward or the taken mark)
/// and plays the tile clips. Both are driven by the board screen; their timings and clips are set
/// on their templates.
#include <string>

#include "engine/anim/ease.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "live_events/rich_man/monopoly_game.h"

namespace torv {
class ClipPlayer;
}

namespace torv::screens {

class ChessPerformanceController final : public Component {
public:
    static void Describe(ComponentFields<ChessPerformanceController>& fields);
    static void Register();

    /// Seconds of one tile-to-tile move, the point at which the pawn leaves its tile, and the
    /// time after that at which it arrives.
    float moveDurationTime = 0.42f;
    float moveLeaveTime = 0.08f;
    float moveReachTime = 0.26f;
    Ease approachCurve = Ease::InOutQuad;
    /// The hop, stretched over one move; empty for none.
    std::string moveAnimation;
    bool IsMoveing = false;

    /// Stops a move under way where it is and starts one towards the world point.
    void MoveTo(glm::vec3 position);

private:
    Task<> MoveRoutine(glm::vec3 target);
    Task<> MoveSound();

    int _moveSerial = 0;
};

class TilePerformanceController final : public Component {
public:
    static void Describe(ComponentFields<TilePerformanceController>& fields);
    static void Register();

    std::string showAnimationClip, hideAnimationClip, pawnReachedAnimationClip, pawnLeavedAnimationClip;

    void Awake() override;
    void SetInfo(const live_events::MonopolyMapTile& tile);
    void GotReward();
    /// Stops the clip playing; plays `clip` from the start unless it is empty.
    void PlayAnimationClip(const std::string& clip);
    void Show() { PlayAnimationClip(showAnimationClip); }
    void Hide() { PlayAnimationClip(hideAnimationClip); }
    void Reached() { PlayAnimationClip(pawnReachedAnimationClip); }
    void Leaved() { PlayAnimationClip(pawnLeavedAnimationClip); }

    Ref<Node> RewardEffectNode() const { return _tileRewardEffectNode; }

private:
    Ref<ClipPlayer> Player();

    Ref<Node> _claimedNode, _unClaimedNode, _rewardCountText, _tileRewardEffectNode;
};

}  // namespace torv::screens
