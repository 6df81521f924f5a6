/*
 * Shows an arrow that swings four times and then closes itself, or closes sooner when its master
 * dies. OnOpen only stores the type and the master; the pose and the movement wait for
 * OnCanvasPropertyReady, since SceneHelper sets the position and scale first and would overwrite
 * them.
 */
#include "ui/toast/toast_arrow_ui.h"

#include "catalog/res_define.h"
#include "core/framework/entity/base_entity.h"
#include "core/framework/entity/game_entity.h"
#include "engine/anim/tween.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/scene/scene_helper.h"

namespace torv::ui {

using core::BaseEntity;
using core::GameEntity;

TORV_REGISTER_UI(ToastArrowUI, UIRow::Bottom(catalog::ResDefine::UiToast::ToastArrowUI, 0).OpenMore())

void ToastArrowUI::OnOpen(const UIParams& paramsList) {
    _type = params::Value<ArrowType>(paramsList, 0, ArrowType::Scene);
    // The master may arrive as a pointer to either type, so both are tried; it is held weakly and
    // the arrow does not keep it alive.
    if (auto master = params::Value<std::shared_ptr<BaseEntity>>(paramsList, 1)) {
        _master = master;
    } else if (auto entity = params::Value<std::shared_ptr<GameEntity>>(paramsList, 1)) {
        _master = entity;
    }
    // An empty weak pointer looks the same whether no master was given or it has died. The flag
    // tells them apart, so an arrow without a master is not closed by the tick.
    _hadMaster = !_master.expired();
}

void ToastArrowUI::OnCanvasPropertyReady() {
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    // Opened again under a new parent: the bobbing starts over.
    Tweens::Kill(*root);
    float swing = kSceneSwing;
    glm::vec3 away(0, -1, 0);  // the first swing's direction
    if (_type == ArrowType::UILeft || _type == ArrowType::UIRight) {
        const float side = _type == ArrowType::UILeft ? 1.0f : -1.0f;  // the left arrow sits to the right
        root->SetLocalAngle(_type == ArrowType::UILeft ? 270.0f : 90.0f);
        root->SetLocalPosition(root->GetLocalPosition() + glm::vec3(side * kSideShift, 0, 0));
        root->SetLocalScale(glm::vec3(1));
        swing = kSideSwing;
        away = glm::vec3(-side, 0, 0);
    } else {
        root->SetLocalScale(glm::vec3(kSceneScale));
    }
    const Ref<SceneUI> self(this);
    // The moves are relative and alternate in sign, so an even number of swings ends where it
    // began. A left arrow goes -20, +20, -20, +20 in x over 3.2 s.
    Sequence bob = Sequence::Create(*root);
    for (int i = 0; i < kSwings; ++i)
        bob.Append(Tween::MoveLocal(root, away * (i % 2 == 0 ? swing : -swing), kSwingSeconds).Relative());
    bob.AppendCallback([self] { SceneHelper::CloseUI(self); });
}

bool ToastArrowUI::IsMasterAlive() const {
    const auto master = _master.lock();
    return master && master->IsAlive();
}

void ToastArrowUI::OnTick(float) {
    if (_hadMaster && !IsMasterAlive()) UIManager::CloseUI(Ref<BaseUI>(this));
}

}  // namespace torv::ui
