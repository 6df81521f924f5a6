/*
 * Runs the timed production of one element through up to four small producers, chosen in the
 * constructor from the element's row and unlock state. The producers add no timers of their own:
 * they pass the master element to the static rules of `ElementProduceHandler`. A tick goes through
 * them in the order collect, tap, produce, change, and `RestsBetweenTicks` tells whether the whole
 * set is waiting for an outside change.
 */
#include "world/element/rules/fission_item.h"

#include "design_data/tables/element_tables.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

using Rules = ElementProduceHandler;

class CollectProducer final : public ProducerAbstract {
public:
    using ProducerAbstract::ProducerAbstract;
    void Tick(float deltaTime) override { Rules::HandleCollectProduceTick(_fissionItem.Master, deltaTime); }
    /// Its timer has run out; a collection sets it again.
    bool Rests() const override { return !(_fissionItem.Master.Info->CollectProduceTimer > 0); }
};

class ClickProducer final : public ProducerAbstract {
public:
    using ProducerAbstract::ProducerAbstract;
    void Tick(float deltaTime) override { Rules::HandleClickProduceTick(_fissionItem.Master, deltaTime); }
    /// Every tap is back, or none ever comes back; a tap takes one.
    bool Rests() const override { return Rules::ClickRecoveryRests(_fissionItem.Master); }
};

// Keeps the base `Rests`, which is false, so a set holding this producer never counts as resting;
// the same goes for `AutoChange`.
class AutoProducer final : public ProducerAbstract {
public:
    using ProducerAbstract::ProducerAbstract;
    void Tick(float deltaTime) override {
        ElementMainEntity& master = _fissionItem.Master;
        Rules::HandleAutoProduceTick(master, deltaTime);
        // The tick handler has run by now, so the check sees the state after `deltaTime`. The
        // actor is asked for only once `AutoProduce` has succeeded: the effect plays for real
        // output, and an element without an actor still produces.
        if (Rules::CanAutoProduce(master) && Rules::AutoProduce(master) && master.GetActor())
            master.GetActor()->PlayAutoProduceEffectAndAudio();
    }
};

class AutoChange final : public ProducerAbstract {
public:
    using ProducerAbstract::ProducerAbstract;
    void Tick(float deltaTime) override {
        Rules::HandleAutoChangeTick(_fissionItem.Master, deltaTime);
        Rules::TryAutoChange(_fissionItem.Master);
    }
};

}  // namespace

// The unlock state is read only here, so an element unlocked later needs a new set to get its
// other producers.
FissionItem::FissionItem(ElementMainEntity& master) : Master(master) {
    const auto* row = master.GetConfig();
    const bool unlocked = master.IsUnlocked;
    if (row) {
        auto info = master.Info;
        if (row->isCollect && unlocked) _collectProducer = std::make_unique<CollectProducer>(*this, info);
        if (row->isClick && unlocked) _clickProducer = std::make_unique<ClickProducer>(*this, info);
        // The one producer a locked element can have. A locked row with `isClick` and
        // `isAutoOnDead` gets this one alone; unlocked, the same row gets the tap producer, and
        // this one only if `isAutoProduct` is on too.
        if ((row->isAutoProduct && unlocked) || (row->isAutoOnDead && !unlocked))
            _autoProducer = std::make_unique<AutoProducer>(*this, info);
        if (row->isAutoChange && unlocked) _autoChange = std::make_unique<AutoChange>(*this, info);
    }
    Rules::UpdateElementScaleNoAnim(master);
    Rules::UpdateElementDecCount(master);
}

FissionItem::~FissionItem() = default;

void FissionItem::Tick(float deltaTime) {
    // A producer may replace the element: the rest stop once this set is no longer the master's.
    for (ProducerAbstract* producer :
         {_collectProducer.get(), _clickProducer.get(), _autoProducer.get(), _autoChange.get()}) {
        if (!producer) continue;
        if (!Master.IsAlive() || Master.Fission.get() != this) return;
        producer->Tick(deltaTime);
    }
}

bool FissionItem::RestsBetweenTicks() const {
    for (const ProducerAbstract* producer :
         {_collectProducer.get(), _clickProducer.get(), _autoProducer.get(), _autoChange.get()})
        if (producer && !producer->Rests()) return false;
    // Also the answer for a set without producers.
    return true;
}

void FissionItem::PrefetchProducers() const {
    for (const ProducerAbstract* producer :
         {_collectProducer.get(), _clickProducer.get(), _autoProducer.get(), _autoChange.get()})
        if (producer) __builtin_prefetch(producer);
}

// Read from the record, so it gives a number even when there is no tap producer.
int FissionItem::GetClickRemainCount() const {
    return Master.Info->ClickProduceRemainCount;
}

bool FissionItem::HasProducer(FissionType type) const {
    switch (type) {
        case FissionType::CollectProducer:
            return _collectProducer != nullptr;
        case FissionType::ClickProducer:
            return _clickProducer != nullptr;
        case FissionType::AutoProducer:
            return _autoProducer != nullptr;
        case FissionType::AutoChange:
            return _autoChange != nullptr;
    }
    return false;
}

}  // namespace torv::world
