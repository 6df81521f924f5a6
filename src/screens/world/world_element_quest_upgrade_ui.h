#pragma once
/// The dialog of an element whose upgrade is earned with missions: upgrade points with a bar, the
/// current group of missions whose rewards are claimed one by one, and the upgrade button.
#include <memory>

#include "ui/core/dialog_ui.h"

namespace torv::world {
class ElementUpgradeEntity;
}

namespace torv::screens {

class WorldElementQuestUpgradeUI final : public ui::DialogUI {
public:
    WorldElementQuestUpgradeUI();
    ~WorldElementQuestUpgradeUI() override;

    /// The element the dialog shows, or none once it is gone.
    std::shared_ptr<world::ElementUpgradeEntity> GetItem() const { return _item.lock(); }
    /// Shows or hides the effect on the upgrade button.
    void SetShowUpgradeEffect(bool show);

protected:
    /// (the element).
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    std::weak_ptr<world::ElementUpgradeEntity> _item;
};

}  // namespace torv::screens
