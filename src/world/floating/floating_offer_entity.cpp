/*
 * Drifts a bubble that carries an offer, counts the seconds it is seen and queues the offer's
 * screen on a tap. A tap does not end the bubble: the purchase or advert event sets _done, and
 * FloatingSystem::TickOffers then disposes and drops it on its next pass. Dispose undoes the event
 * registration made in the constructor, choosing the handler by the same kind test.
 */
#include "world/floating/floating_offer_entity.h"

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "engine/scene/node.h"
#include "live_events/floating/floating_bundle_manager.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/floating/floating_system.h"
#include "world/map/map_entity.h"

namespace torv::world_overlays {

using live_events::FloatingBundleManager;

FloatingOfferEntity::FloatingOfferEntity(Ref<Node> trans, world::GameWorld* world, Kind kind, int id)
    : FloatingEntityAbstract(kind == Kind::Bundle ? "Floating_Bundle_" + std::to_string(id) : "Floating_Ad",
                             std::move(trans), world),
      _kind(kind),
      _id(id) {
    if (_kind == Kind::Bundle)
        core::EventManager::Register(this, &FloatingOfferEntity::OnPurchase);
    else
        core::EventManager::Register(this, &FloatingOfferEntity::OnWatchAd);
}

FloatingOfferEntity::~FloatingOfferEntity() = default;

void FloatingOfferEntity::Dispose() {
    // A second call stops here, so an advert's dispatch time is recorded once.
    if (std::exchange(_disposed, true)) return;
    UnRegisterTouch();
    if (_kind == Kind::Bundle) {
        core::EventManager::UnRegister(this, &FloatingOfferEntity::OnPurchase);
    } else {
        core::EventManager::UnRegister(this, &FloatingOfferEntity::OnWatchAd);
        FloatingBundleManager::UpdateFloatingAdDispatchTime(_id);
    }
    FloatingEntityAbstract::Dispose();
}

void FloatingOfferEntity::Tick(float deltaTime) {
    if (_done) return;
    FloatingEntityAbstract::Tick(deltaTime);
    if (_done) return;
    _timer += deltaTime;
    // The view is sampled about once a second: with steps of 0.4 the timer reads 0.4, 0.8, 1.2,
    // then samples and keeps 0.2. One call samples at most once, and the second is spent even when
    // the bubble is out of view.
    if (_timer <= 1) return;
    _timer -= 1;
    const world::MapEntity* map = _world->GetMap();
    const world::CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    if (!camera) return;
    // The rectangle is a corner (x, y) and a size (z, w); its edges count as in view.
    const glm::vec4 view = camera->CameraRect();
    const glm::vec2 p = GetPosition();
    if (p.x < view.x || p.x > view.x + view.z || p.y < view.y || p.y > view.y + view.w) return;
    if (_kind == Kind::Bundle)
        FloatingBundleManager::AddInViewTimeBundle(1);
    else
        FloatingBundleManager::AddInViewTimeAd(1);
    // The analytics event goes out at the first sample in view and not again.
    if (std::exchange(_isShowedInCamera, true)) return;
    if (_kind == Kind::Bundle)
        sdk::AnalyzerTD::Event::FloatingBundle(_id);
    else
        sdk::AnalyzerTD::Event::FloatingAd(_id);
}

void FloatingOfferEntity::OnClick() {
    if (_done) return;
    if (_kind == Kind::Bundle) {
        FloatingBundleManager::SetIsReviewedBundle();
        ui::UIQueueHelper::Enqueue("FloatingBundleUI", ui::UIParams{ui::BoxParam(_id)});
    } else {
        FloatingBundleManager::SetIsReviewedAd();
        ui::UIQueueHelper::Enqueue("FloatingAdUI", ui::UIParams{ui::BoxParam(_id), ui::BoxParam(GetPosition())});
    }
}

void FloatingOfferEntity::OnPurchase(const core::IAPPurchasesEvent& e) {
    if (e.Success && e.ChargeID == _id) _done = true;
}

void FloatingOfferEntity::OnWatchAd(const core::WatchFloatingAdEvent& e) {
    if (e.Success && e.ConfigId == _id) _done = true;
}

}  // namespace torv::world_overlays
