#include "ui/toast/toast_arrow_ui.h"

#include <glm/gtc/quaternion.hpp>

#include "core/framework/entity/base_entity.h"
#include "core/framework/entity/game_entity.h"
#include "core/framework/motion/motion_manager.h"
#include "core/framework/motion/motions.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/scene/scene_helper.h"

namespace torv::ui {

using namespace core;

TORV_REGISTER_UI(ToastArrowUI)

void ToastArrowUI::OnOpen(const UIParams& paramsList) {
    _type = params::Value<ArrowType>(paramsList, 0, ArrowType::Scene);
    if (auto master = params::Value<std::shared_ptr<BaseEntity>>(paramsList, 1)) {
        _master = master;
    } else if (auto entity = params::Value<std::shared_ptr<GameEntity>>(paramsList, 1)) {
        _master = entity;
    }
    _hadMaster = !_master.expired();
}

void ToastArrowUI::OnCanvasPropertyReady() {
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    MotionManager::Abandon(root);
    const auto swing = [](float dx, float dy) {
        return std::make_shared<MoveMotion>(kSwingSeconds, glm::vec3(dx, dy, 0), true);
    };
    const Ref<SceneUI> self(this);
    auto close = std::make_shared<CallbackMotion>([self] { SceneHelper::CloseUI(self); });
    std::vector<MotionPtr> steps;
    switch (_type) {
        case ArrowType::UILeft:
        case ArrowType::UIRight: {
            const float side = _type == ArrowType::UILeft ? 1.0f : -1.0f;  // the left arrow sits to the right
            root->SetLocalRotation(
                glm::angleAxis(glm::radians(_type == ArrowType::UILeft ? 270.0f : 90.0f), glm::vec3(0, 0, 1)));
            root->SetLocalPosition(root->GetLocalPosition() + glm::vec3(side * kSideShift, 0, 0));
            steps = {std::make_shared<SetScaleMotion>(glm::vec2(1)),
                     swing(-side * kSideSwing, 0),
                     swing(side * kSideSwing, 0),
                     swing(-side * kSideSwing, 0),
                     swing(side * kSideSwing, 0),
                     close};
            break;
        }
        default:
            steps = {std::make_shared<SetScaleMotion>(glm::vec2(kSceneScale)),
                     swing(0, -kSceneSwing),
                     swing(0, kSceneSwing),
                     swing(0, -kSceneSwing),
                     swing(0, kSceneSwing),
                     close};
            break;
    }
    MotionManager::Execute(root, std::make_shared<SequenceMotion>(std::move(steps)));
}

bool ToastArrowUI::IsMasterAlive() const {
    const auto master = _master.lock();
    return master && master->IsAlive();
}

void ToastArrowUI::OnTick(float) {
    if (_hadMaster && !IsMasterAlive()) UIManager::CloseUI(Ref<BaseUI>(this));
}

}  // namespace torv::ui
