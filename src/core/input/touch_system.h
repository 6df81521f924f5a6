#pragma once
/// Routes fingers on world objects. One finger drives the entity under it; as soon as a second
/// finger comes down, both drive the map's entity (pan and zoom); when one of two lifts, the
/// other goes back to its own entity. Listeners can follow every touch.
#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "core/input/touch_entity.h"

namespace torv::core {

class TouchSystem : public Object {
public:
    static constexpr int kMaxFingers = 2;

    /// The system, created on first use.
    static TouchSystem& Instance();
    /// Disposes the system; the next `Instance` makes a fresh one.
    static void Cleanup();

    /// A new multi-touch entity on the node.
    std::shared_ptr<TouchEntity> RegisterToucher(Ref<Node> master, bool isPointer, bool isMultiTouch = true);
    /// The same on a game entity's node.
    template <class Entity>
        requires requires(const Entity& e) {
            { e.GetTransform() } -> std::convertible_to<Ref<Node>>;
        }
    std::shared_ptr<TouchEntity> RegisterToucher(const Entity& entity, bool isPointer) {
        return RegisterToucher(Ref<Node>(entity.GetTransform()), isPointer, true);
    }
    void UnregisterToucher(const std::shared_ptr<TouchEntity>& entity);
    /// The map background's entity, which two-finger gestures drive.
    void SetMapTouchEntity(std::shared_ptr<TouchEntity> entity) { _mapTouchEntity = std::move(entity); }

    virtual void Dispose();

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    int CountTracked() const { return static_cast<int>(_touchDataList.size()); }
    int CountEntities() const { return static_cast<int>(_entityList.size()); }

    Signal<const EventSystemData&> GlobalPointerDown, GlobalDrag, GlobalPointerUp, GlobalClick;

    // Steps of the entities' pointer events.
    void Press(const TouchData& data);
    void DragTo(const TouchData& data);
    void Release(const TouchData& data);
    void Tap(const TouchData& data);
    /// The event system gave up the finger (input was switched off, or the game went away).
    void Cancelled(const TouchData& data);

private:
    TouchData* Find(int id);
    void Forget(int id);

    static inline std::shared_ptr<TouchSystem> _instance;

    bool _enabled = true;
    std::vector<std::shared_ptr<TouchEntity>> _entityList;
    std::shared_ptr<TouchEntity> _mapTouchEntity;
    /// Tracked fingers in the order they went down.
    std::vector<TouchData> _touchDataList;
};

}  // namespace torv::core
