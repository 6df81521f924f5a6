/*
 * Eases the pawn between world points and switches a tile's look and clips. A pawn move starts two
 * routines that share one serial number: one moves the pawn frame by frame, the other plays a
 * sound after a delay, and a newer move makes the older pair give up. A tile looks up its child
 * nodes in Awake, and SetInfo then picks the picture, the reward and the taken mark. GotReward
 * relies on the effect node SetInfo remembered, so it belongs after both.
 */
#include "screens/rich_man/rich_man_performance.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "engine/anim/clip.h"
#include "engine/core/clock.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

using ui::UIHelper;

// --- The pawn -----------------------------------------------------------------------------------

void ChessPerformanceController::Describe(ComponentFields<ChessPerformanceController>& f) {
    f.Field("moveDurationTime", &ChessPerformanceController::moveDurationTime)
        .Field("moveLeaveTime", &ChessPerformanceController::moveLeaveTime)
        .Field("moveReachTime", &ChessPerformanceController::moveReachTime)
        .Field("approachCurve", &ChessPerformanceController::approachCurve)
        .Field("moveAnimation", &ChessPerformanceController::moveAnimation);
}

// The pawn and the tile are registered together, and the lookups let a second call pass without
// registering either again.
void ChessPerformanceController::Register() {
    if (!ComponentTypes::Find("ChessPerformanceController"))
        ComponentTypes::Register<ChessPerformanceController>("ChessPerformanceController");
    if (!ComponentTypes::Find("TilePerformanceController"))
        ComponentTypes::Register<TilePerformanceController>("TilePerformanceController");
}

// The serial rises before the routines start, because each copies it in its first line and
// compares that copy later to learn whether it was replaced.
void ChessPerformanceController::MoveTo(glm::vec3 position) {
    // A running move ends where it is; the new one starts from there.
    ++_moveSerial;
    Routines::Start(MoveRoutine(position), GetNodeRef());
    Routines::Start(MoveSound(), GetNodeRef());
}

// Eased progress is applied to the span between the starting point and the target. With the
// default 0.42 seconds and InOutQuad, 0.105 seconds in is a quarter of the time but an eighth of
// the way.
Task<> ChessPerformanceController::MoveRoutine(glm::vec3 target) {
    const int serial = _moveSerial;
    IsMoveing = true;
    const Ref<Node> self = GetNodeRef();
    const glm::vec3 start = self->GetWorldPosition();
    const Ref<ClipPlayer> player(GetNode().TryGet<ClipPlayer>());
    float length = -1;
    if (player && !moveAnimation.empty() && player->HasClip(moveAnimation)) {
        length = player->GetLength(moveAnimation);
        player->Play(moveAnimation, false);
    }
    // The floor keeps the divisions by duration valid when a template sets zero.
    const float duration = std::max(moveDurationTime, 0.01f);
    for (float t = 0; t < duration;) {
        co_await NextFrame{};
        // A replaced move leaves at once and does not clear IsMoveing, since the flag now belongs
        // to the newer move.
        if (serial != _moveSerial) co_return;
        t += static_cast<float>(Clock::DeltaTime());
        // The clamp keeps the pawn between both tiles even with a curve that overshoots.
        const float c = std::clamp(ApplyEase(approachCurve, std::min(t / duration, 1.0f)), 0.0f, 1.0f);
        self->SetWorldPosition(start + (target - start) * c);
        // The clip follows plain time rather than the eased value, so the hop reaches its end as
        // the pawn arrives. Without a clip, length stays -1 and this is skipped.
        if (length > 0 && player) player->SetTime(std::min(t / duration, 1.0f) * length);
    }
    IsMoveing = false;
    self->SetWorldPosition(target);
}

// A move replaced within moveLeaveTime stays silent, because the serial is compared after the
// wait.
Task<> ChessPerformanceController::MoveSound() {
    const int serial = _moveSerial;
    co_await Seconds(moveLeaveTime);
    if (serial == _moveSerial) core::AudioManager::PlaySound(&design_data::Configure::Audio::DialogOpenCommonUri);
}

// --- A tile -------------------------------------------------------------------------------------

void TilePerformanceController::Describe(ComponentFields<TilePerformanceController>& f) {
    f.Field("showAnimationClip", &TilePerformanceController::showAnimationClip)
        .Field("hideAnimationClip", &TilePerformanceController::hideAnimationClip)
        .Field("pawnReachedAnimationClip", &TilePerformanceController::pawnReachedAnimationClip)
        .Field("pawnLeavedAnimationClip", &TilePerformanceController::pawnLeavedAnimationClip);
}

void TilePerformanceController::Register() {
    ChessPerformanceController::Register();
}

void TilePerformanceController::Awake() {
    const Ref<Node> root = GetNodeRef();
    _claimedNode = UIHelper::FindChild(root, "Claimed");
    _unClaimedNode = UIHelper::FindChild(root, "NotClaim");
    _rewardCountText = UIHelper::FindChild(root, "NotClaim/Count");
}

Ref<ClipPlayer> TilePerformanceController::Player() {
    return GetNode().GetOrAdd<ClipPlayer>();
}

// Can be called again for a new board: the remembered effect is cleared first, so a kind without
// one does not keep the previous tile's.
void TilePerformanceController::SetInfo(const live_events::MonopolyMapTile& tile) {
    _tileRewardEffectNode = {};
    if (const Ref<Node> images = UIHelper::FindChild(GetNodeRef(), "GridImage")) {
        for (const auto& child : images->Children()) {
            const bool shown = child->GetName() == tile.TileType;
            child->SetActive(shown);
            // Only the kinds that pay something glow: the start and a plain tile have no effect.
            if (shown) _tileRewardEffectNode = UIHelper::FindOptionalChild(child->Self(), "RewardEffect");
        }
    }
    UIHelper::SetActive(_claimedNode, tile.TileRewardGotFlag);
    // A reward id below 1 means the tile pays nothing, so it shows neither reward nor glow.
    if (tile.TileRewardGotFlag || tile.TileRewardId < 1) {
        UIHelper::SetActive(_tileRewardEffectNode, false);
        UIHelper::SetActive(_unClaimedNode, false);
        return;
    }
    UIHelper::SetActive(_unClaimedNode, true);
    UIHelper::SetActive(_tileRewardEffectNode, true);
    UIHelper::SetAnyActorUIElement(tile.TileRewardId, _unClaimedNode, "UIActor", 1,
                                   UIHelper::UIActorAnchorType::Bottom);
    // A single reward shows no number; a count of 3 reads "X3".
    UIHelper::SetActive(_rewardCountText, tile.TileRewardCount > 1);
    if (tile.TileRewardCount > 1) UIHelper::SetText(_rewardCountText, fmt::format("X{}", tile.TileRewardCount));
}

void TilePerformanceController::GotReward() {
    UIHelper::SetActive(_tileRewardEffectNode, false);
    UIHelper::SetActive(_claimedNode, true);
    UIHelper::SetActive(_unClaimedNode, false);
}

void TilePerformanceController::PlayAnimationClip(const std::string& clip) {
    const Ref<ClipPlayer> player = Player();
    player->Stop();
    if (!clip.empty()) player->Play(clip, false);
}

}  // namespace torv::screens
