#pragma once
/// A whole element on the board: its saved record, its view, its producers and its tap handler.
/// The base of every element kind; the board pushes, unlocks, locks and pops it.
#include <memory>
#include <string>
#include <vector>

#include "core/input/touch_entity.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_base_entity.h"
#include "world/records/element_records.h"

namespace torv::world {

class ElementLayer;
class ElementInfo;

// TODO(world): the element entities; the board needs only what is declared here.
class ElementMainEntity : public ElementBaseEntity {
public:
    ElementMainEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                      const core::WorldLocation& location)
        : ElementBaseEntity(std::move(name), std::move(trans), location, info ? info->ElementId : 0),
          Info(std::move(info)),
          _layer(layer) {}

    virtual void SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) { IsUnlocked = isUnlock; }

    ElementLayer* GetLayer() const { return _layer; }
    ElementActor* GetActor() const { return Actor.get(); }
    const std::shared_ptr<core::TouchEntity>& GetTouchEntity() const { return _touch; }
    std::shared_ptr<core::TouchEntity> RegisterTouch() { return _touch; }
    void UnRegisterTouch() {}
    core::Tile GetInternalOffsetLocation(core::Tile targetTile) const {
        const core::Tile p = GetLocation().GetPosition();
        return {targetTile.x - p.x, targetTile.y - p.y};
    }
    void MergePopSelf() {}
    void Focus(bool enabled) { IsFocus = enabled; }
    void CancelWorkerCommand() {}

    std::shared_ptr<ElementInfo> Info;
    bool IsUnlocked = true;
    bool IsFocus = false;
    std::unique_ptr<ElementActor> Actor;
    float LastClickTime = 0;

protected:
    ElementLayer* _layer = nullptr;
    std::shared_ptr<core::TouchEntity> _touch;
};

/// The element id of the element's table row.
inline int GetElementId(const ElementMainEntity& element) {
    return element.ElementID;
}
/// The element table's type of the element.
inline design_data::ElementType GetElementType(const ElementMainEntity& element) {
    return element.Type;
}

}  // namespace torv::world
