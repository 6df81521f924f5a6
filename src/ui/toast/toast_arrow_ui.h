#pragma once
/// The gold arrow that bobs beside a board element or a HUD button to point at it, in the world.
#include <cstdint>
#include <memory>

#include "ui/core/scene_ui.h"

namespace torv::core {
class BaseEntity;
}

namespace torv::ui {

/// Where an arrow points from; shared with the tutorial's arrows.
enum class ArrowType : std::uint8_t {
    UILeft = 0,
    UIRight = 1,
    UILevel = 2,
    UICamp = 3,
    UIStarChest = 4,
    UIShop = 5,
    Scene = 6
};

class ToastArrowUI final : public SceneUI {
public:
    static constexpr float kSideShift = 100.0f;
    static constexpr float kSideSwing = 20.0f;
    static constexpr float kSceneScale = 0.01f;
    static constexpr float kSceneSwing = 0.4f;
    static constexpr float kSwingSeconds = 0.8f;
    static constexpr int kSwings = 4;

    ArrowType GetArrowType() const { return _type; }

protected:
    /// (arrow type, master entity as a shared pointer).
    void OnOpen(const UIParams& paramsList) override;
    void OnCanvasPropertyReady() override;
    /// Closes the arrow once the thing it points at is gone.
    void OnTick(float deltaTime) override;

private:
    bool IsMasterAlive() const;

    ArrowType _type = ArrowType::Scene;
    std::weak_ptr<core::BaseEntity> _master;
    bool _hadMaster = false;
};

}  // namespace torv::ui
