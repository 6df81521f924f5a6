#pragma once
/// The behaviour tracker: the player's lifetime play statistics in the behaviour record (merges,
/// collects and builds, screens opened and closed, levels, element taps and activations, bought
/// bundles) and the scene the player is in. It counts from the event bus as things happen, marks
/// a few of them for the hidden missions, and answers the camp, levels, jars, tips and offers.
#include <memory>
#include <span>
#include <string_view>

#include "engine/scene/ref.h"
#include "save/records/behavior_records.h"

namespace torv::core {
class MergeElementEvent;
class MergeNpcEvent;
class NpcDoCommandSuccessEvent;
class OpenUIAnimEndEvent;
class CloseUIAnimEndEvent;
class LevelEnterEvent;
class LevelCompleteEvent;
class DailyChestClaimEvent;
class ActiveElementEvent;
class ActiveNpcEvent;
class IAPPurchasesEvent;
class ChallengeAddTimeEvent;
class ClickElementEvent;
class DoubleClickElementEvent;
class PushFloatingEvent;
class PreLevelEnterEvent;
class LevelGoalCloseEvent;
class ChallengeLevelTimeElapse70PercentEvent;
class NpcRestEvent;
class NpcSleepEvent;
class FogChunkValueReachedEvent;
class DragonPowerChangedEvent;
class GuideStepEndEvent;
class WorldSubMissionCompleteEvent;
class OpenQuestBoxUIEvent;
class QuestUpgradeMissionDoneEvent;
class PushNpcEvent;
class PlayerCurrencyLimitEvent;
class GameEntity;
struct Tile;
}  // namespace torv::core
namespace torv::ui {
struct ScreenType;
}
namespace torv::world {
class ElementMainEntity;
}

namespace torv::player {

class BehaviourHelper {
public:
    /// The key under which a screen class is counted: its short class name; empty for no class.
    static std::string_view GetSimpleName(const ui::ScreenType* type);
    /// The loaded world has a free tile for one more element (searched around the camp's heart).
    static bool HasEmptyPosition();
};

class BehaviorDataManager final : public Object {
public:
    using SceneType = save::BehaviorInfo::SceneType;

    /// The hidden-mission marks, each sent on one exact count.
    enum SilentMission : int { FirstMerge = 0, FirstShopOpen = 1, FifthMerge = 2, FirstCollect = 3, FifthCollect = 4 };

    /// Creates the tracker and subscribes it to the events it counts.
    static void Startup();
    /// Unsubscribes and drops the tracker.
    static void Shutdown();
    static BehaviorDataManager* Instance() { return _instance.get(); }
    ~BehaviorDataManager() override;

    void SetData(save::BehaviorInfo* info) { _behaviorInfo = info; }
    save::BehaviorInfo* Data() const { return _behaviorInfo; }

    // The scene the player is in, kept across restarts.
    void SetCurrentSceneType(SceneType scene, std::string_view sceneName);
    SceneType GetCurrentSceneType() const;
    SceneType GetLastSceneType() const;

    int GetTotalMergeTime() const;
    int GetTotalMergeTimeInCamp() const;
    int GetTotalMergeTimeInLevel(int levelId) const;
    int GetItemMergeTime(int id) const;
    /// Jars created for an element.
    int GetJarItemDispatchTime(int id) const;
    void IncrementJarItemDispatchTime(int id);
    int GetTotalCollectTime() const;
    int GetItemCollectTime(int id) const;
    int GetElementCollectTime(int id) const { return GetItemCollectTime(id); }
    /// Collects and builds the player ordered.
    int GetForceWorkTime() const;
    int GetForceWorkTimeInCamp() const;
    int GetForceWorkTimeInLevel(int levelId) const;
    int GetUiOpenTime(const ui::ScreenType& type) const;
    int GetUiCloseTime(const ui::ScreenType& type) const;
    int GetLevelEnterTime(int levelId) const;
    int GetLevelCompleteTime(int levelId) const;
    /// New activations of an element id, or activations of a creature id.
    int GetElementActiveTime(int id) const;
    /// Never activated new.
    bool IsFirstPush(int id) const { return GetElementActiveTime(id) == 0; }
    int GetElementClickTime(int id) const;
    int GetElementDoubleClickTime(int id) const;
    int GetChallengeAddTimeCount() const;
    /// The first start-up's welcome has been run.
    bool IsFirstStartUp() const;
    /// The first start-up's welcome: marks it done, shows the camp from afar and starts the
    /// tutorial's first group.
    void FirstStartUp();
    int GetPurchaseSuccessCount() const;
    /// The larger of the bundles counted here and the offer bookkeeping's total.
    double GetPurchaseTotalCharge() const;
    double GetPurchaseTotalChargeInUSD() const;
    int GetCurrentChargeID() const;

    /// Every tile is free of fog in the loaded world (true for none).
    static bool IsPositionsAllUnlock(std::span<const core::Tile> positions);
    /// An orb of the loaded world holds an item of this id.
    static bool IsLootOrbLayerContainElement(int elementId);
    /// The first target of the quest a guide row names: a certain element, else a chain, else 0.
    static int GetGuideQuestTargetId(int guideId);
    /// The dragon power at which the daily trade opens; 0 without its feature row.
    static int GetDailyTradeUnlockDragonPower();
    /// The element breaks the seal of a fog chunk of the loaded world.
    static bool IsMaskFogTargetElement(int elementId);
    /// The tap tip over an element at its first activation on open land.
    static void ShowElementTextTip(const world::ElementMainEntity& element, int activeCount);
    /// The tap tip over one of the first floating bubbles of a player's life.
    static void ShowFloatingTextTip(const core::GameEntity& floating, int createCount);

private:
    void OnMergeElement(const core::MergeElementEvent& e);
    void OnMergeNpc(const core::MergeNpcEvent& e);
    void OnNpcDoCommandSuccess(const core::NpcDoCommandSuccessEvent& e);
    void OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e);
    void OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& e);
    void OnLevelEnter(const core::LevelEnterEvent& e);
    void OnLevelComplete(const core::LevelCompleteEvent& e);
    void OnDailyChestClaim(const core::DailyChestClaimEvent& e);
    void OnActiveElement(const core::ActiveElementEvent& e);
    void OnActiveNpc(const core::ActiveNpcEvent& e);
    void OnIAPPurchases(const core::IAPPurchasesEvent& e);
    void OnChallengeAddTime(const core::ChallengeAddTimeEvent& e);
    void OnClickElement(const core::ClickElementEvent& e);
    void OnDoubleClickElement(const core::DoubleClickElementEvent& e);
    void OnPushFloating(const core::PushFloatingEvent& e);
    void OnPreLevelEnter(const core::PreLevelEnterEvent& e);
    void OnLevelGoalClose(const core::LevelGoalCloseEvent& e);
    void OnChallengeTimeElapse70Percent(const core::ChallengeLevelTimeElapse70PercentEvent& e);
    void OnNpcRest(const core::NpcRestEvent& e);
    void OnNpcSleep(const core::NpcSleepEvent& e);
    void OnFogChunkValueReached(const core::FogChunkValueReachedEvent& e);
    void OnDragonPowerChanged(const core::DragonPowerChangedEvent& e);
    void OnGuideStepEnd(const core::GuideStepEndEvent& e);
    void OnWorldSubMissionComplete(const core::WorldSubMissionCompleteEvent& e);
    void OnOpenQuestBoxUI(const core::OpenQuestBoxUIEvent& e);
    void OnQuestUpgradeMissionDone(const core::QuestUpgradeMissionDoneEvent& e);
    void OnPushNpc(const core::PushNpcEvent& e);
    void OnPlayerCurrencyLimit(const core::PlayerCurrencyLimitEvent& e);

    /// The tutorial's answer to a screen that finished opening: the first rule that matches.
    void StartGuideOnScreenShown(std::string_view screen, int openCount);
    /// The tutorial's answer to an element that appeared new on open land.
    void StartGuideOnNewElement(const world::ElementMainEntity& element);
    /// In a level, the merges counted there decide the tutorial's mark.
    void MarkGuideOnLevelMerge();

    void Merge(int id);
    void Collect(int id, bool forced);
    void Build(bool forced);

    static inline std::unique_ptr<BehaviorDataManager> _instance;
    save::BehaviorInfo* _behaviorInfo = nullptr;
};

}  // namespace torv::player
