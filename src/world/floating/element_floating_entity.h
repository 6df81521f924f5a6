#pragma once
/// One hovering element: its record holds where it floats and its production counters, and it
/// produces when tapped, by itself over time, or changes into something else.
#include <memory>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::design_data {
struct ConfElement;
}

namespace torv::world {

class ElementInfo;
class ElementFloatingLayer;

class ElementFloatingEntity : public WorldBaseEntity {
public:
    /// Seconds a floater takes to settle where it is sent.
    static constexpr float kMoveSeconds = 0.3f;

    ElementFloatingEntity(Ref<Node> trans, ElementFloatingLayer* layer, std::shared_ptr<ElementInfo> info);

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

    ElementFloatingLayer* _layer;
    std::shared_ptr<ElementInfo> Info;
    int ElementId = 0;
    glm::vec2 _moveFrom{0};
    glm::vec2 _moveTo{0};
    float _moveTime = -1;  ///< negative: not moving
};

}  // namespace torv::world
