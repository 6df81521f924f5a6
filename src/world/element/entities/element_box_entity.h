#pragma once
/// A box: rewards given out when it is opened. Normal boxes are open at once, gem boxes are paid,
/// quest boxes finish a mission, and cash boxes wait for a purchase and turn into another box when
/// their time runs out.
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "design_data/tables/config_values.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::ui {
class SceneUI;
}

namespace torv::core {
class AssetUri;
class BaseEvent;
class BaseSfx;
class IAPPurchasesEvent;
}  // namespace torv::core

namespace torv::design_data {
struct IntSize;
}  // namespace torv::design_data

namespace torv::world {

class ElementBoxEntity : public ElementMainEntity {
public:
    /// How far from the box an empty tile for its element rewards may lie.
    static constexpr int kRewardSearchRadius = 5;

    ElementBoxEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                     const core::WorldLocation& location);

    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }
    void Dispose() override;
    void OnPushLayer(bool isNew, bool fromMerge) override;
    void SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) override;

    /// Opens the box: false when its rewards found no room (the box stays closed).
    bool DispatchBoxReward();
    void UnLockBox();
    /// Rewards of a product id: `count` pairs (element id, 1); nothing for id 0.
    static std::vector<design_data::ConfigIdCount> GetProductResult(int productId, int count);
    static std::vector<design_data::ConfigIdCount> GetProductResult(
        const std::vector<design_data::ConfigIdCount>& list);
    /// The rewards in `orbCount` groups in order, the last taking the rest.
    std::vector<std::vector<design_data::ConfigIdCount>> GetOrbBoxReward(int orbCount) const;
    /// Every id repeated by its count.
    static std::vector<int> IdCountsToIntArrayAnalyzer(const std::vector<design_data::ConfigIdCount>& pairs);
    bool PushRewardToWorld(const std::vector<design_data::ConfigIdCount>& pairs);
    /// Puts an (id, count) array on the board round the box, each element flying out of it and
    /// sparkling as it lands; what finds no room goes into a loot orb.
    void PushElementListToWorld(std::span<const int> items);
    /// One loot orb per group at the box, each sent a little away from it; never fails.
    bool PushRewardToLootOrb(const std::vector<std::vector<design_data::ConfigIdCount>>& groups);

    int BoxId = 0;
    design_data::BoxType BoxType{};
    bool IsOrb = false;
    int Price = 0;
    int ChargeId = 0;
    std::vector<design_data::ConfigIdCount> BoxRewards;

private:
    /// The remaining time of a cash box, shown while it stands unlocked.
    void OpenCountDownUi();
    /// A quest box's mission: once it is done the box glows and asks to be tapped.
    void OnMissionEvent(const core::BaseEvent& evt);
    /// A cash box opens when its offer is bought.
    void OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e);

    static constexpr float kDoneEffectScale = 2;

    /// The effect for this footprint from a table by size, under the base at the collect anchor.
    std::shared_ptr<core::BaseSfx> PlaySizeEffect(const std::map<design_data::IntSize, core::AssetUri>& bySize,
                                                  bool loop);
    void StopLockEffect();

    bool _lockEffectOn = false;
    std::shared_ptr<core::BaseSfx> _lockSfx;
    bool _isMissionRegistered = false;
    bool _isPurchaseRegistered = false;
    Ref<ui::SceneUI> _countDownUi;
};

}  // namespace torv::world
