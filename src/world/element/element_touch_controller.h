#pragma once
/// Turns the pointer events of the board's elements into picking up, dragging, dropping, tapping
/// and long-pressing. While an element is held it previews the drop: elements under it step aside
/// and those it would merge with are pulled towards it. On release it merges or moves.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/world_location.h"
#include "engine/scene/ref.h"
#include "world/element/element_refs.h"

namespace torv::world {

class ElementTouchController {
public:
    /// A second tap within this many seconds of real time counts as a quick repeat.
    static constexpr float ClickProduceInterval = 0.7f;

    explicit ElementTouchController(ElementLayer* layer);
    ~ElementTouchController();

    /// Gives the element's touch entity this controller's handlers (once).
    void Register(const ElementPtr& entity);
    /// Ends a hold of the element and takes the handlers away.
    void UnRegister(const ElementPtr& entity);

    void OnPointerDown(const ElementPtr& master, glm::vec2 screenPosition);
    void OnDrag(const ElementPtr& master, glm::vec2 screenPosition);
    void OnPointerUp(const ElementPtr& master);
    void OnClick(const ElementPtr& master);
    void OnDoubleClick(const ElementPtr& master);
    void OnLongClick(const ElementPtr& master);
    bool IsInClickInterval(const ElementMainEntity& master) const;

    /// Puts a held element back at its origin at once (before a save or an unload).
    void ReleaseHeld();

    void EnableDrag(bool canDrag) { CanDrag = canDrag; }
    bool GetIsFirstFocus() const { return _isFirstFocus; }
    void SetIsFirstFocus(bool value) { _isFirstFocus = value; }
    bool IsHolding() const { return _isDown; }
    bool IsDragging() const { return _isDown && _isDrag; }
    const ElementPtr& GetOperateEntity() const { return _curOperateEntity; }
    const ElementPtrList& GetMergeList() const { return _mergeList; }
    const ElementPtrList& GetAvoidList() const { return _avoidList; }
    bool IsOutOfTiles() const { return _isOutOfTiles; }

    bool Enabled = true;
    bool CanDrag = true;

private:
    struct Handler;

    void HoverEnter(const ElementPtr& master);
    void HoverLeave();
    void Move(const ElementPtr& master);
    void Merge(const ElementPtr& master);
    void ForgetFootprints();
    /// The world point under the finger, where an element off the tiles is drawn.
    glm::vec2 FingerWorldPoint(glm::vec2 screenPosition) const;

    ElementLayer* _layer;
    ElementPtr _curOperateEntity;
    std::optional<core::WorldLocation> _dragEntityBeginLocation;
    core::Tile _dragEntityInternalOffsetPosition;
    std::optional<core::WorldLocation> _dragHoveredLocation;
    bool _isOutOfTiles = false;
    ElementPtrList _mergeList;
    ElementPtrList _avoidList;
    bool _isDown = false;
    bool _isDrag = false;
    bool _isFirstFocus = false;
    std::vector<std::shared_ptr<Handler>> _handlers;
    /// Owns the handlers' connections to the touch entities.
    Object _owner;
};

}  // namespace torv::world
