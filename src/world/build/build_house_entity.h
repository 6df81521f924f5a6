#pragma once
/// A house: tired creatures sleep here one after another on a timer, or all at once for gems, or
/// the best one after an advert; resting creatures stay until they are called out. While anyone
/// sleeps the house shows its popup with the time left.
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::core {
class PopNpcEvent;
class ParticleSfx;
}  // namespace torv::core

namespace torv::world {

class ElementHouseInfo;
class HousePopup;

class BuildHouseEntity : public ElementMainEntity {
public:
    using NpcPtr = std::shared_ptr<BaseNpc>;
    using NpcList = std::vector<NpcPtr>;

    /// Seconds a creature takes to shrink into the house.
    static constexpr float kEnterTime = 0.1f;
    /// The notice when every creature sleeps: where, how long, and its fades.
    static constexpr const char* kAllSleepToastKey = "CommonToast_FlashNotify_NpcSleep";
    static constexpr float kToastY = 300;
    static constexpr float kToastDuration = 0.2f;
    static constexpr float kToastFadeIn = 2;
    static constexpr float kToastFadeOut = 1;

    BuildHouseEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                     const core::WorldLocation& location);
    ~BuildHouseEntity() override;

    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }
    void Dispose() override;
    void OnOffline(std::int64_t seconds) override;
    void OnPushLayer(bool isNew, bool fromMerge) override;
    void OnPopLayer() override;
    void OnMergePopLayer() override;

    // For the creatures' commands and tasks.
    void ApplySleep(const NpcPtr& npc, bool isNew);
    void AddRestNpc(const NpcPtr& npc, bool isNew);
    void RemoveRestNpc(const NpcPtr& npc);
    void IncReadySleepNpcCount(const NpcPtr& npc);
    void DecReadySleepNpcCount(const NpcPtr& npc);
    void IncReadyRestNpcCount(const NpcPtr& npc);
    void DecReadyRestNpcCount(const NpcPtr& npc);
    int GetSleepCount() const { return static_cast<int>(_sleepList.size()); }
    const NpcList& GetSleepNpc() const { return _sleepList; }
    float GetSleepTime() const { return _sleepTime; }
    /// Seconds the first sleeper has slept.
    float GetCurrentTime() const;
    int GetRestCount() const { return static_cast<int>(_restList.size()); }
    int GetReadyRestCount() const { return static_cast<int>(_readyRestNpcList.size()); }
    int GetReadySleepCount() const { return static_cast<int>(_readySleepNpcList.size()); }
    const NpcList& GetRestList() const { return _restList; }
    NpcPtr GetRestFirstNpc() const { return _restList.empty() ? nullptr : _restList.front(); }

    // For the screens and features.
    /// Whole seconds until every sleeper is awake; 0 with none.
    int GetRemainTime() const;
    /// When one more creature arriving now would wake.
    float GetPredictTotalSleepTime() const;
    /// The sleeper of the highest level, the earliest among equals.
    NpcPtr GetHighestLevelNpc() const;
    bool AwakenFirst();
    /// Wakes the best sleeper, after an advert.
    bool AwakenBest();
    /// Wakes every sleeper with extra endurance; the gems are charged by the caller.
    void QuickSpeedAllByGem();
    void AwakenAll();
    /// The extra endurance of a gem wake-up, by the number of creatures in the world.
    static int CalculateExtraEndurance(int npcCount);
    int CalculateExtraEndurance() const;
    void SetHouseAdReward(bool isShow);
    bool IsHouseAdReward() const { return _isShowAd; }
    void AwakenNpc(const NpcPtr& npc);
    void AwakenNpcByGem(const NpcPtr& npc, int extra);
    void CalculateSleepTime();
    void PopAllNpc();
    bool IsHouseUiOpen() const;

private:
    ElementHouseInfo& Record() const;
    void OpenHouseUi();
    void CloseHouseUi();
    void StartRestSfx();
    void StopRestSfx();
    void ShowSleepNotice();
    /// Wakes one creature with extra endurance `extra`; the next sleeper starts from 0.
    void WakeOne(const NpcPtr& npc, int extra);
    /// Every sleeper wakes, in order, with extra endurance `extra`.
    void WakeEveryone(int extra);
    /// The first sleeper wakes and leaves.
    void SleepEnd();
    void PopAllSleepNpc();
    void PopAllRestNpc();
    void LeaveContainer();
    void OnPopNpc(const core::PopNpcEvent& e);

    Ref<HousePopup> _houseUi;
    std::shared_ptr<core::ParticleSfx> _sleepLoopSfx;
    std::shared_ptr<core::ParticleSfx> _restLoopSfx;
    NpcList _sleepList;
    NpcList _restList;
    NpcList _readyRestNpcList;
    NpcList _readySleepNpcList;
    float _sleepTime = 1;
    float _tickTime = 0;
    bool _isShowAd = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::world
