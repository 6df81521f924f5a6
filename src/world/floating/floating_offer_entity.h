#pragma once
/// A bubble that carries an offer across the camp: a paid bundle or a rewarded advert. It drifts
/// slower than the element bubbles, tells the offers' scheduler each second it spends in view and
/// when it is tapped, opens the offer's screen on a tap, and ends when its offer is taken.
#include <memory>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::core {
class TouchEntity;
class IAPPurchasesEvent;
class WatchFloatingAdEvent;
}  // namespace torv::core

namespace torv::world_overlays {

class FloatingOfferEntity : public world::WorldBaseEntity {
public:
    enum class Kind { Bundle, Ad };
    /// World units per second.
    static constexpr float kMoveSpeed = 0.5f;
    static constexpr glm::vec2 kTouchSize{1.6f, 1.6f};

    /// `id` is the charge of a bundle or the advert row of an advert.
    FloatingOfferEntity(Ref<Node> trans, world::GameWorld* world, Kind kind, int id);
    ~FloatingOfferEntity() override;

    void Tick(float deltaTime) override;
    void OnClick() override;
    /// An advert bubble records when its advert was last out.
    void Dispose() override;

    Kind GetKind() const { return _kind; }
    int GetOfferId() const { return _id; }
    bool IsDone() const { return _done; }

private:
    void OnPurchase(const core::IAPPurchasesEvent& e);
    void OnWatchAd(const core::WatchFloatingAdEvent& e);
    void UnRegisterTouch();

    world::GameWorld* _world;
    Kind _kind;
    int _id;
    bool _done = false;
    bool _disposed = false;
    bool _isShowedInCamera = false;
    float _timer = 0;
    std::shared_ptr<core::TouchEntity> _touch;
    Object _owner;
};

}  // namespace torv::world_overlays
