#pragma once
/// The hand of the merge hint: it drags a see-through copy of one element along a drawn line to
/// the tile beside two equal ones, which lean towards it, over and over until an element of that
/// kind is touched or leaves the board, or the world unloads.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace torv {
class LineRenderer;
}
namespace torv::core {
class PointerDownElementEvent;
class PopElementEvent;
class UnloadWorldEvent;
}  // namespace torv::core
namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

class MergeGuideHand : public Component {
public:
    using ElementPtr = std::shared_ptr<world::ElementMainEntity>;

    /// The parts of one cycle: the pause before the stroke, the stroke, the pull of the pair and
    /// the rest before the next one.
    static constexpr float kLeadSeconds = 0.3f, kStrokeSeconds = 1.0f, kPullSeconds = 1.6f, kRestSeconds = 2.0f;
    static constexpr int kLinePoints = 10;
    /// The copy of the dragged element is this see-through, and drawn this much above the board.
    static constexpr float kCopyAlpha = 0.7f;
    static constexpr int kCopyOrderRaise = 10;

    static void Describe(ComponentFields<MergeGuideHand>& fields);

    /// Starts the hint: the pair (the first is where the search began), the element to drag and
    /// the tile to drop it on.
    void StartGuide(std::vector<ElementPtr> pair, ElementPtr target, glm::ivec2 mergePos);
    /// Releases the pair, stops the loop and destroys the hand.
    void StopGuideAndDestroy();

    const std::vector<ElementPtr>& MatchedElements() const { return _matchedElements; }
    const ElementPtr& TargetElement() const { return _targetElement; }
    glm::ivec2 MergePos() const { return _mergePos; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Task<> Loop(Ref<MergeGuideHand> self);
    void ShowGraphics(bool shown);
    void ClearLine();
    void DrawLine(glm::vec3 from);
    void Pull(bool enabled);
    void CopyPicture();
    void Listen(bool on);
    void OnPointerDownElement(const core::PointerDownElementEvent& e);
    void OnPopElement(const core::PopElementEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);

    Ref<LineRenderer> _lineRenderer;
    /// The node holding the hand pictures, set in the template.
    Ref<Node> _graphic;
    std::vector<Ref<Node>> _graphics;
    std::vector<ElementPtr> _matchedElements;
    ElementPtr _targetElement;
    glm::ivec2 _mergePos{0};
    glm::ivec2 _targetOrgPosition{0};
    std::vector<glm::ivec2> _elementOrgPositions;
    Tween _lineTween;
    core::Subscriptions _subscriptions;
    bool _stopped = false;
    bool _pulling = false;
};

/// Makes the hand known to templates.
void RegisterMergeGuideComponents();

}  // namespace torv::tutorial
