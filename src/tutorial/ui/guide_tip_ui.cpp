#include "tutorial/ui/guide_tip_ui.h"

#include "core/framework/entity/game_entity.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "design_data/localisation/lang.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"

namespace torv::tutorial {

using design_data::Lang;

TORV_REGISTER_UI(GuideElementTipTextUI)
TORV_REGISTER_UI(GuideElementTipUI)
TORV_REGISTER_UI(GuideFloatingTipTextUI)

namespace {

/// The entity an opener boxed: shared as a plain, element or creature entity, or only named.
std::shared_ptr<core::GameEntity> EntityParam(const ui::UIParams& params, std::uint32_t& id) {
    std::shared_ptr<core::GameEntity> entity;
    if (auto e = ui::params::Value<std::shared_ptr<core::GameEntity>>(params, 0))
        entity = e;
    else if (auto element = ui::params::Value<std::shared_ptr<world::ElementMainEntity>>(params, 0))
        entity = element;
    else if (auto npc = ui::params::Value<std::shared_ptr<world::BaseNpc>>(params, 0))
        entity = npc;
    if (entity) {
        id = entity->GetID();
    } else if (const auto* raw = ui::params::Value<const core::GameEntity*>(params, 0)) {
        id = raw->GetID();
    } else if (const auto* plain = ui::params::Value<core::GameEntity*>(params, 0)) {
        id = plain->GetID();
    }
    return entity;
}

}  // namespace

void GuideElementTipTextUI::OnOpen(const ui::UIParams& paramsList) {
    _entityId = 0;
    _gameEntity = EntityParam(paramsList, _entityId);
    const std::string key = ui::params::Text(paramsList, 1);
    _loop = ui::params::Number<bool>(paramsList, 2, false);
    _doubleClick = ui::params::Number<bool>(paramsList, 3, false);
    _timer = 0;
    if (FindChild(kTextPath)) ui::UIHelper::SetText(GetUITransform(), kTextPath, Lang::Get(key));
    core::EventManager::Register(this, &GuideElementTipTextUI::OnClickElement);
    core::EventManager::Register(this, &GuideElementTipTextUI::OnDoubleClickElement);
    core::EventManager::Register(this, &GuideElementTipTextUI::OnDoubleClickNpc);
    _registered = true;
}

bool GuideElementTipTextUI::IsMine(const core::GameEntity* entity) const {
    return entity && _entityId != 0 && entity->GetID() == _entityId;
}

void GuideElementTipTextUI::OnClickElement(const core::ClickElementEvent& e) {
    if (!_doubleClick && IsMine(e.Master.get())) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnDoubleClickElement(const core::DoubleClickElementEvent& e) {
    if (_doubleClick && IsMine(e.Master.get())) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnDoubleClickNpc(const core::DoubleClickNpcEvent& e) {
    if (_doubleClick && IsMine(e.Master.get())) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnTick(float deltaTime) {
    SceneUI::OnTick(deltaTime);
    if (_loop || IsClosed()) return;
    _timer += deltaTime;
    if (_timer >= Duration) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnClose() {
    if (!std::exchange(_registered, false)) return;
    core::EventManager::UnRegister(this, &GuideElementTipTextUI::OnClickElement);
    core::EventManager::UnRegister(this, &GuideElementTipTextUI::OnDoubleClickElement);
    core::EventManager::UnRegister(this, &GuideElementTipTextUI::OnDoubleClickNpc);
    _gameEntity.reset();
}

void GuideElementTipUI::OnOpen(const ui::UIParams& paramsList) {
    _elementId = ui::params::Number<int>(paramsList, 0, 0);
}

void GuideFloatingTipTextUI::OnOpen(const ui::UIParams& paramsList) {
    if (FindChild(GuideElementTipTextUI::kTextPath))
        ui::UIHelper::SetText(GetUITransform(), GuideElementTipTextUI::kTextPath,
                              Lang::Get(ui::params::Text(paramsList, 0)));
}

}  // namespace torv::tutorial
