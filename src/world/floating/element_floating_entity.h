#pragma once
/// One hovering element: its record holds where it floats and its production counters, and it
/// produces when tapped, by itself over time, or changes into something else.
#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::core {
class TouchEntity;
}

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

    /// The rain cloud, the one floater with a sound of its own while it hovers.
    static constexpr int kRainCloudId = 1002210;

    /// Shows up with the row's appear effect and sound and starts its own sound, if it has one.
    ElementFloatingEntity(Ref<Node> trans, ElementFloatingLayer* layer, std::shared_ptr<ElementInfo> info);
    ~ElementFloatingEntity() override;

    void Tick(float deltaTime) override;
    void OnClick() override;
    void Dispose() override;
    /// The touch receiver on the floater, made once.
    std::shared_ptr<core::TouchEntity> RegisterTouch();
    void UnRegisterTouch();
    /// The element's squash and stretch into place.
    void PlayAppearAnim();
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
    /// A row's effect on the floater and its sound, each when named.
    void PlayEffectAndAudio(std::string_view effectName, std::string_view soundPath);
    void PlayLoopAudio();
    void StopLoopAudio();

    ElementFloatingLayer* _layer;
    std::shared_ptr<ElementInfo> Info;
    int ElementId = 0;
    glm::vec2 _moveFrom{0};
    glm::vec2 _moveTo{0};
    float _moveTime = -1;  ///< negative: not moving
    std::shared_ptr<core::TouchEntity> _touch;
    std::uint32_t _loopAudio = 0;
};

}  // namespace torv::world
