#pragma once
/// The rules of upgradable elements: paying gems or reaching points turns an element into its
/// goal and hands out rewards.
namespace torv::world {

class ElementMainEntity;

class ElementUpDataHandler {
public:
    /// Current points and the points needed; 0 and 0 without an upgrade row.
    static void GetUpgradePointProgress(const ElementMainEntity& entity, int& current, int& needed);
    static bool CanUpgrade(const ElementMainEntity& entity);
    /// The first upgrade mission that is done and not yet rewarded; -1 when there is none.
    static int GetClaimableMissionIndex(const ElementMainEntity&) { return -1; }  // TODO(world): the upgrade missions.
    /// A mission of the element's upgrade has a reward to claim.
    static bool HasClaimableMission(const ElementMainEntity&) { return false; }  // TODO(world): the upgrade missions.
    /// The element waits on a timed mission before its next upgrade mission.
    static bool IsWaitMission(const ElementMainEntity&) { return false; }  // TODO(world): the upgrade missions.
    /// Gems are spent; points are only checked.
    static bool TryConsumeUpgradeCost(ElementMainEntity& entity);
    /// Replaces the element by its goal, then gives the rewards; false when it cannot be paid.
    static bool Upgrade(ElementMainEntity& entity);
};

/// The blessing well's timer and its firing.
class ElementBlessingWellDataHandler {
public:
    static void HandleBlessingWellTick(ElementMainEntity& element, float seconds);
    static float GetInterval(const ElementMainEntity& element);
    static float GetTimer(const ElementMainEntity& element);
    static bool CanTrigger(const ElementMainEntity& element);
    /// Sends the well's blessing out and rolls its next interval.
    static void TriggerBlessingWell(ElementMainEntity& element);
};

}  // namespace torv::world
