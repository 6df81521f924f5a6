#pragma once
/// One hovering element: its record holds where it floats and its production counters, and it
/// produces when tapped, by itself over time, or changes into something else.
#include <memory>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::design_data {
struct ConfElement;
}

namespace torv::core {
class TouchEntity;
}

namespace torv::world {

class ElementInfo;
class ElementFloatingLayer;

class ElementFloatingEntity : public WorldBaseEntity {
public:
    /// Seconds a floater takes to settle where it is sent.
    static constexpr float kMoveSeconds = 0.3f;
    /// The area a finger taps a floater by, in world units.
    static constexpr glm::vec2 kTouchSize{1.4f, 1.4f};

    /// Takes taps on its own node, in front of the board below it.
    ElementFloatingEntity(Ref<Node> trans, ElementFloatingLayer* layer, std::shared_ptr<ElementInfo> info);
    ~ElementFloatingEntity() override;
    void Dispose() override;

    void Tick(float deltaTime) override;
    void OnClick() override;
    /// Moves there and writes the place into the record.
    void SetFloatingPosition(glm::vec2 position);
    void MoveTo(glm::vec2 target);

    const std::shared_ptr<ElementInfo>& GetInfo() const { return Info; }
    int GetElementId() const { return ElementId; }

    bool CanClickProduce() const;
    bool CanAutoProduce() const;
    bool CanAutoChange() const;

private:
    bool ClickProduce();
    bool AutoProduce();
    bool AutoChange();
    /// Makes `count` products of `id`; whether any was made.
    bool Produce(int id, int count, bool fromClick);
    void HandleClickProduceTurn();
    const design_data::ConfElement* Row() const;
    void UnRegisterTouch();

    ElementFloatingLayer* _layer;
    std::shared_ptr<ElementInfo> Info;
    int ElementId = 0;
    glm::vec2 _moveFrom{0};
    glm::vec2 _moveTo{0};
    float _moveTime = -1;  ///< negative: not moving
    std::shared_ptr<core::TouchEntity> _touch;
    /// Ends the tap connection with the floater.
    Object _owner;
};

}  // namespace torv::world
