#pragma once
/// The rules of upgradable elements: paying gems or reaching points turns an element into its
/// goal and hands out rewards. The quest kind works through groups of missions whose claimed
/// points unlock the goal.
#include <memory>

#include "core/framework/geometry/tile.h"

namespace torv::world {

class ElementMainEntity;
class MissionInfo;

class ElementUpDataHandler {
public:
    enum class MissionStatus : int { NormalMission = 0, WaitMission = 1, Empty = 2 };

    /// `Empty` without missions; `WaitMission` when the first one is a timer.
    static MissionStatus GetMissionStatus(const ElementMainEntity& entity);
    static int GetMissionCount(const ElementMainEntity& entity);
    /// The mission at `index` of the current group and the points it grants; none and 0 past the end.
    static std::shared_ptr<MissionInfo> GetMissionInfo(const ElementMainEntity& entity, int index, int& points);
    /// Adds the mission's points, marks it rewarded and drops its reward; when the whole group is
    /// then claimed, moves on to the next group and says so in `groupRefreshed`. Nothing for a
    /// mission that is missing, not done or already claimed.
    static void ClaimMission(ElementMainEntity& entity, int index, bool& groupRefreshed);
    static bool IsAllMissionClaimedOrEmpty(const ElementMainEntity& entity);
    /// The next group's missions in place of the current ones; none after the last group.
    static void RefreshToNextMissionGroup(ElementMainEntity& entity);
    static bool CanSkipMission(const ElementMainEntity& entity, int index);
    /// Pays the mission's gems and completes it; it still has to be claimed.
    static void SkipMission(ElementMainEntity& entity, int index);
    /// Every current mission done: the developer's shortcut.
    static void CompleteMissionForDebug(ElementMainEntity& entity);

    /// Current points and the points needed; 0 and 0 without an upgrade row.
    static void GetUpgradePointProgress(const ElementMainEntity& entity, int& current, int& needed);
    static bool CanUpgrade(const ElementMainEntity& entity);
    /// The first upgrade mission that is done and not yet rewarded; -1 when there is none.
    static int GetClaimableMissionIndex(const ElementMainEntity& entity);
    /// A mission of the element's upgrade has a reward to claim.
    static bool HasClaimableMission(const ElementMainEntity& entity) { return GetClaimableMissionIndex(entity) >= 0; }
    /// The element waits on a timed mission before its next upgrade mission.
    static bool IsWaitMission(const ElementMainEntity& entity);
    /// The same, with the first mission (or none).
    static bool IsWaitMission(const ElementMainEntity& entity, std::shared_ptr<MissionInfo>& first);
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
    /// Blesses the tiles along the four sides of the `width` x `height` footprint at `anchor`,
    /// corners left out, with `value` each, and shows the fill where the land took it.
    static void Blessing(core::Tile anchor, int width, int height, int value);
};

}  // namespace torv::world
