#pragma once
/// The upgrade button over an upgradable element, and the dialog that upgrades it for gems.
#include <memory>

#include "design_data/tables/table_enums.h"
#include "save/records/record_enums.h"
#include "ui/core/dialog_ui.h"
#include "ui/core/scene_ui.h"

namespace torv::world {
class ElementUpgradeEntity;
}

namespace torv::screens {

class WorldElementUpEntryUI final : public ui::SceneUI {
public:
    WorldElementUpEntryUI() { SetPermanent(false); }

    design_data::ElementUpType ElementUpType() const { return _elementUpType; }
    void OnClick();
    void UpdateText();

protected:
    /// (the element).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    std::weak_ptr<world::ElementUpgradeEntity> _item;
    design_data::ElementUpType _elementUpType{};
};

class WorldElementUpgradeUI final : public ui::DialogUI {
public:
    WorldElementUpgradeUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }

    void OnBtnCloseClick();
    void OnBtnUpgradeClick();
    /// Enough of the currency; otherwise the not-enough toast.
    static bool CheckCurrencyIsEnough(core::CurrencyType type, int cost);

protected:
    /// (the element).
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    void InitView();
    void Upgrade();

    std::weak_ptr<world::ElementUpgradeEntity> _item;
};

}  // namespace torv::screens
