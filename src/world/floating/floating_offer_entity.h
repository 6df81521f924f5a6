#pragma once
/// A bubble that carries an offer across the camp: a paid bundle or a rewarded advert. It drifts
/// slower than the element bubbles, tells the offers' scheduler each second it spends in view and
/// when it is tapped, opens the offer's screen on a tap, and ends when its offer is taken.
#include <memory>

#include <glm/vec2.hpp>

#include "world/floating/floating_entity.h"

namespace torv::core {
class IAPPurchasesEvent;
class WatchFloatingAdEvent;
}  // namespace torv::core

namespace torv::world_overlays {

class FloatingOfferEntity : public FloatingEntityAbstract {
public:
    enum class Kind { Bundle, Ad };
    static constexpr float kMoveSpeed = 0.5f;

    /// `id` is the charge of a bundle or the advert row of an advert.
    FloatingOfferEntity(Ref<Node> trans, world::GameWorld* world, Kind kind, int id);
    ~FloatingOfferEntity() override;

    float MoveSpeed() const override { return kMoveSpeed; }
    glm::vec2 TouchSize() const override { return {1.6f, 1.6f}; }
    /// Drifts as every bubble does, and counts the seconds it spends in view.
    void Tick(float deltaTime) override;
    void OnClick() override;
    /// An advert bubble records when its advert was last out.
    void Dispose() override;

    Kind GetKind() const { return _kind; }
    int GetOfferId() const { return _id; }

private:
    void OnPurchase(const core::IAPPurchasesEvent& e);
    void OnWatchAd(const core::WatchFloatingAdEvent& e);

    Kind _kind;
    int _id;
    bool _disposed = false;
    bool _isShowedInCamera = false;
    float _timer = 0;
};

}  // namespace torv::world_overlays
