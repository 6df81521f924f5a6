#pragma once
/// The rows of the pass screen: a task row, and a reward row that shows either a tier of the free
/// and paid tracks or the looping reward after the last tier.
#include <map>
#include <memory>
#include <string>

#include "core/framework/entity/game_entity.h"
#include "core/framework/events/subscriptions.h"

namespace torv::core {
class BaseSfx;
class ActivatePassTicketEvent;
class PassPointChangeEvent;
class PassRewardClaimEvent;
class PassLoopRewardClaimEvent;
}  // namespace torv::core
namespace torv::world {
class MissionInfo;
}

namespace torv::screens {

class PassUITaskPage;

class PassTaskItem final : public core::GameEntity {
public:
    enum class State { Normal = 0, Locked = 1, Empty = 2 };
    static constexpr int kLockedKey = 568;

    /// A row on `obj`, renamed to `name`, showing `info` when there is one.
    PassTaskItem(PassUITaskPage& taskPage, Ref<Node> obj, std::string name, std::shared_ptr<world::MissionInfo> info);
    ~PassTaskItem() override;

    void SetInfo(std::shared_ptr<world::MissionInfo> info) { _info = std::move(info); }
    /// Shows exactly one of the three looks; a done task's row glows.
    void Refresh(State state);
    State GetState() const { return _state; }
    bool IsGlowing() const { return static_cast<bool>(_claimableSfx); }
    void Tick(float) override {}
    void Dispose() override;

private:
    void OnClick() {}
    void StopGlow();

    PassUITaskPage& _taskPage;
    std::shared_ptr<world::MissionInfo> _info;
    std::shared_ptr<core::BaseSfx> _claimableSfx;
    State _state = State::Normal;
};

/// A tier: its free and paid rewards, claim buttons and the skip button.
class PassRewardItemNormal : public Object {
public:
    static constexpr int kClaimKey = 561;

    explicit PassRewardItemNormal(Ref<Node> transform);
    ~PassRewardItemNormal() override;
    void Enable();
    void Disable();
    void SetLevel(int level) { _level = level; }
    void Refresh() {}
    /// The looping glow on a claimable reward of one track; at most one per reward and track.
    void SetClaimable(int index, bool pass, bool on);
    /// Plays the claim on a reward: its picture's clip and a burst.
    void PlayClaim(int index, bool pass);
    int GlowCount() const { return static_cast<int>(_freeClaimSfxs.size() + _passClaimSfxs.size()); }
    const Ref<Node>& GetTransform() const { return _transform; }

private:
    void OnPassRewardClaimed(const core::PassRewardClaimEvent&) {}
    void OnActivatePassTicket(const core::ActivatePassTicketEvent&) {}
    void OnPassPointChange(const core::PassPointChangeEvent&) {}
    void UpdateRewards() {}
    void UpdatePassRewards() {}
    void OnFreeRewardClaimClick() {}
    void OnPassRewardClaimClick() {}
    void OnSkipClick() {}
    void UpdateProgress() {}
    void UpdateFreeRewards() {}
    void UpdateClaimableSfx() {}
    void UpdateSkipButton() {}
    void Register(bool on);
    Ref<Node> Item(int index, bool pass) const;

    Ref<Node> _transform;
    int _level = 0;
    std::map<int, std::shared_ptr<core::BaseSfx>> _freeClaimSfxs, _passClaimSfxs;
    std::shared_ptr<core::BaseSfx> _nodeSfx;
    core::Subscriptions _subscriptions;
};

/// The reward that repeats after the last tier.
class PassRewardItemLoop : public Object {
public:
    explicit PassRewardItemLoop(Ref<Node> transform);
    ~PassRewardItemLoop() override;
    void Enable();
    void Disable();
    void SetLevel(int level) { _level = level; }
    void Refresh() {}
    void SetClaimable(bool on);
    void PlayClaim();
    bool IsGlowing() const { return static_cast<bool>(_claimableSfx); }

private:
    void UpdateProgress() {}
    void UpdateReward() {}
    void OnLoopRewardClaimed(const core::PassLoopRewardClaimEvent&) {}
    void OnActivatePassTicket(const core::ActivatePassTicketEvent&) {}
    void OnPassPointChange(const core::PassPointChangeEvent&) {}
    void OnLoopRewardClick() {}
    void Register(bool on);

    Ref<Node> _transform;
    int _level = 0;
    std::shared_ptr<core::BaseSfx> _claimableSfx;
    core::Subscriptions _subscriptions;
};

class PassRewardItem final : public core::GameEntity {
public:
    enum class Status { None = 0, Normal = 1, Loop = 2 };

    /// A row on `obj`, renamed to `name`; its object outlives the row.
    PassRewardItem(Ref<Node> obj, std::string name, int level);
    ~PassRewardItem() override;

    void ResetLevel(int level);
    int Level() const { return _level; }
    Status GetStatus() const { return _status; }
    void Refresh() {}
    void Tick(float) override {}
    /// Unregisters both parts; the object stays.
    void Dispose() override;
    PassRewardItemNormal& NormalStatus() { return *normalStatus; }
    PassRewardItemLoop& LoopStatus() { return *loopStatus; }

    /// A reward's amount as a row shows it: a talent's value text, otherwise "x" and the count.
    static std::string RewardValueText(int id, int value);

private:
    int _level = 0;
    std::unique_ptr<PassRewardItemNormal> normalStatus;
    std::unique_ptr<PassRewardItemLoop> loopStatus;
    Status _status = Status::None;
};

}  // namespace torv::screens
