#pragma once
/// The small element kinds: eggs that shake now and then, dragon-power elements, packages that
/// burst into their contents, currency piles, upgradable elements, blessing wells and blessing
/// items.
#include <memory>
#include <vector>

#include "design_data/tables/config_values.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::core {
class BaseEvent;
class BaseSfx;
class UnlockStoneEvent;
}  // namespace torv::core

namespace torv::ui {
class BaseUI;
class SceneUI;
}  // namespace torv::ui

namespace torv::world {

/// Shows the rewards it holds one after another.
class ElementLootEntity : public ElementMainEntity {
public:
    static constexpr float kItemChangeInterval = 6.0f;
    ElementLootEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                      const core::WorldLocation& location);
    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }
    void SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) override;
    void Dispose() override;
    /// The element shown now; -1 before the first.
    int GetDisplayElementId() const { return _currentDisplayElementID; }

private:
    void ChangeDisplay();
    void Grey(bool enabled);

    Ref<Node> _rendererTrans, _subActor;
    glm::vec3 _orgScale{1.0f};
    int _itemIndex = -1;
    int _currentDisplayElementID = -1;
    float _itemChangeTime = kItemChangeInterval;
    std::shared_ptr<core::BaseSfx> _loopSfx;
};

class ElementEggEntity : public ElementMainEntity {
public:
    static constexpr int kShakeMinSeconds = 6;
    static constexpr int kShakeMaxSeconds = 24;  // exclusive
    ElementEggEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                     const core::WorldLocation& location);
    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }

private:
    float _randomTime = 0;
};

/// Feeds the camp's dragon power while it stands unlocked on the board, and only then.
class ElementDragonPowerEntity : public ElementMainEntity {
public:
    ElementDragonPowerEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                             const core::WorldLocation& location);
    void OnPushLayer(bool isNew, bool fromMerge) override;
    void OnPopLayer() override;
    void OnMergePopLayer() override;
    void SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) override;
    /// Whether the camp's power holds this element's share now.
    bool IsPowerCounted() const { return _counted; }
    int AddedPower() const override { return _added; }

    int DragonPower = 0;

private:
    void TakeBack();
    bool _counted = false;
    int _added = 0;
};

/// A tap bursts it into its rewards; it never merges, is never collected and never produces.
class ElementPackageEntity : public ElementMainEntity {
public:
    ElementPackageEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                         const core::WorldLocation& location);
    void OnPushLayer(bool isNew, bool fromMerge) override;
    void OnClick() override;

    std::vector<design_data::ConfigIdCount> Rewards;
};

class ElementPileEntity : public ElementMainEntity {
public:
    ElementPileEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                      const core::WorldLocation& location);
    void Dispose() override;
    /// The amount the pile holds; its counter opens with the first value.
    void SetRemainValue(int value);
    int GetRemainValue() const;

private:
    Ref<ui::SceneUI> _pileUi;
};

class ElementUpgradeEntity : public ElementMainEntity {
public:
    /// The upgrade button stands this far above the progress anchor.
    static constexpr float kEntryRaise = 0.3f;
    using ElementMainEntity::ElementMainEntity;
    void Dispose() override;
    /// Opens or closes the upgrade entry; nothing while upgrading.
    void UpdateEntryUIActive();
    bool IsOpenUpEntryUI() const { return _entryOpen; }
    void CloseEntryUI();
    /// Plays the upgrade effect, then upgrades; a second press while upgrading does nothing.
    void PlayEffectThenUpgrade();
    void PlayAfterUpgradeEffect();
    bool IsUpgrading() const { return _isUpgrading; }

protected:
    bool _isUpgrading = false;
    bool _entryOpen = false;
    /// The entry's popup; none for an element that is not drawn.
    Ref<ui::SceneUI> _upEntryUi;
};

class ElementQuestUpgradeEntity : public ElementUpgradeEntity {
public:
    using ElementUpgradeEntity::ElementUpgradeEntity;
    void SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) override;
    void Dispose() override;
    bool IsMissionRegistered() const { return _isMissionRegistered; }

private:
    /// Counts the upgrade missions while the fire-dragon event is open.
    void OnMissionEvent(const core::BaseEvent& evt);
    /// The tap tip, unless the entry or an earlier tip is still showing.
    void ShowTip();

    bool _isMissionRegistered = false;
    Ref<ui::BaseUI> _tipUI;
};

class ElementBlessingWellEntity : public ElementMainEntity {
public:
    /// A new well starts this share of its interval from firing.
    static constexpr float kFirstTimerShare = 0.2f;
    /// The progress bar hangs this far below the progress anchor.
    static constexpr float kProgressDrop = 0.5f;

    ElementBlessingWellEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                              const core::WorldLocation& location);
    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }
    void Dispose() override;

private:
    Ref<ui::SceneUI> _progressUi;
};

/// Heals its own tile when a neighbouring tile is healed.
class ElementBlessingStuffEntity : public ElementMainEntity {
public:
    ElementBlessingStuffEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                               std::shared_ptr<ElementInfo> info, const core::WorldLocation& location);
    void Dispose() override;
    void OnUnlockStone(const core::UnlockStoneEvent& e);
};

}  // namespace torv::world
