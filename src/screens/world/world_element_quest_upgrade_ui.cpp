#include "screens/world/world_element_quest_upgrade_ui.h"

#include "world/element/entities/element_kind_entities.h"

// TODO(screens): the quest upgrade dialog; until it lands the class is not registered, so it never
// opens and the steps that read it give up.
namespace torv::screens {

WorldElementQuestUpgradeUI::WorldElementQuestUpgradeUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(5);
}

WorldElementQuestUpgradeUI::~WorldElementQuestUpgradeUI() = default;

void WorldElementQuestUpgradeUI::SetShowUpgradeEffect(bool) {}

void WorldElementQuestUpgradeUI::OnOpen(const ui::UIParams& paramsList) {
    if (const auto* item = ui::GetParam<std::shared_ptr<world::ElementUpgradeEntity>>(paramsList, 0)) _item = *item;
}

}  // namespace torv::screens
