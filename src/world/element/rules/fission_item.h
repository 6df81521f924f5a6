#pragma once
/// The producers of one element: collecting, tapping, producing by itself and changing on a timer.
/// Each exists only when its row switches it on for the element's unlock state; all state lives in
/// the element's saved record, so a rebuilt set continues where the old one stopped.
#include <memory>

namespace torv::world {

class ElementMainEntity;
class ElementInfo;
class FissionItem;

enum class FissionType : int { CollectProducer = 0, ClickProducer = 1, AutoProducer = 2, AutoChange = 3 };

class ProducerAbstract {
public:
    ProducerAbstract(FissionItem& owner, std::shared_ptr<ElementInfo> info)
        : _fissionItem(owner), _elementInfo(std::move(info)) {}
    virtual ~ProducerAbstract() = default;
    virtual void Tick(float deltaTime) = 0;
    /// Its tick would change nothing until something else changes the element's record; whatever
    /// does so wakes the element's ticks.
    virtual bool Rests() const { return false; }
    void OnOffline(float seconds) { Tick(seconds); }

protected:
    FissionItem& _fissionItem;
    std::shared_ptr<ElementInfo> _elementInfo;
};

class FissionItem {
public:
    explicit FissionItem(ElementMainEntity& master);
    ~FissionItem();
    FissionItem(const FissionItem&) = delete;
    FissionItem& operator=(const FissionItem&) = delete;

    void Tick(float deltaTime);
    void Dispose() {}
    int GetClickRemainCount() const;
    void OnOffline(float) {}

    bool HasProducer(FissionType type) const;
    /// Any producer at all: one with none has nothing to do in a frame.
    bool HasAnyProducer() const { return _collectProducer || _clickProducer || _autoProducer || _autoChange; }
    /// Every producer rests: a flower whose taps are all back waits for the next tap.
    bool RestsBetweenTicks() const;
    /// Asks the cache for the producers that a tick reads.
    void PrefetchProducers() const;
    ElementMainEntity& Master;

private:
    std::unique_ptr<ProducerAbstract> _collectProducer, _clickProducer, _autoProducer, _autoChange;
};

}  // namespace torv::world
