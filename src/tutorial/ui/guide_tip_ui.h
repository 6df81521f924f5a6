#pragma once
/// Small labels in the world that tell the player what to do with the thing they hang over: an
/// element tip that goes once its element is tapped (or after a while), a floating tip that stays
/// with its object, and a bare marker that records which element id a tip belongs to.
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/core/scene_ui.h"

namespace torv::core {
class GameEntity;
class ClickElementEvent;
class DoubleClickElementEvent;
class DoubleClickNpcEvent;
}  // namespace torv::core

namespace torv::tutorial {

class GuideElementTipTextUI : public ui::SceneUI {
public:
    /// Seconds a tip that does not loop stays.
    static constexpr float Duration = 10.0f;
    static constexpr std::string_view kTextPath = "Arrow/Text";

    /// The entity the tip hangs over.
    const std::shared_ptr<core::GameEntity>& GetEntity() const { return _gameEntity; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;

private:
    void OnClickElement(const core::ClickElementEvent& e);
    void OnDoubleClickElement(const core::DoubleClickElementEvent& e);
    void OnDoubleClickNpc(const core::DoubleClickNpcEvent& e);
    bool IsMine(const core::GameEntity* entity) const;

    std::shared_ptr<core::GameEntity> _gameEntity;
    /// The entity's object id: an opener that hands over no shared entity still names one.
    std::uint32_t _entityId = 0;
    bool _loop = false;
    bool _doubleClick = false;
    float _timer = 0;
    bool _registered = false;
};

/// Records which element id a tip belongs to.
class GuideElementTipUI : public ui::SceneUI {
public:
    int ElementID() const { return _elementId; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    int _elementId = 0;
};

class GuideFloatingTipTextUI : public ui::SceneUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::tutorial
