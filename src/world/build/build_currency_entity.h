#pragma once
/// A storage building: while it stands on the camp's board it raises the wood or coin limit by
/// its storage.
#include "world/element/entities/element_main_entity.h"

namespace torv::core {
enum class CurrencyType : int;
}

namespace torv::world {

class BuildCurrencyContainer;

class BuildCurrencyEntity : public ElementMainEntity {
public:
    /// The storage label's keys, formatted with the storage.
    static constexpr const char* kCoinLabelKey = "Element_CoinHouseBuild";
    static constexpr const char* kWoodLabelKey = "Element_WoodHouseBuild";
    /// The storage label stands this far above the building, in world units.
    static constexpr float kLabelRise = 1.0f;

    BuildCurrencyEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                        const core::WorldLocation& location, core::CurrencyType currencyType);

    void OnPushLayer(bool isNew, bool fromMerge) override;
    /// Sold or destroyed: what the player holds beyond the limit without this building is left on
    /// the board as a pile.
    void OnPopLayer() override;
    void OnMergePopLayer() override;

    /// The storage this building adds: its row's Param.
    int Value = 0;
    core::CurrencyType CurrencyType;

private:
    BuildCurrencyContainer* Container() const;
    void Leave();
};

}  // namespace torv::world
