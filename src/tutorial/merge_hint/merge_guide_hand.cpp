/*
 * Plays a looping hint in which a hand carries a faint copy of one element's picture to a drop
 * tile, trailing a line, while the waiting pair is pulled toward that tile. StartGuide stores the
 * pair, the target and the tile, copies the picture, subscribes to events and starts Loop. The
 * stop flag is shared by the loop, the event handlers and the teardown: Loop tests it after its
 * waits, and StopGuideAndDestroy sets it before taking anything down. Pressing or popping an
 * element of the target's id, or unloading the world, ends the hint.
 */
#include "tutorial/merge_hint/merge_guide_hand.h"

#include <array>

#include "core/framework/entity/template_child.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/matrix_util.h"

namespace torv::tutorial {

namespace {

/// The part of an element's template that the hint copies, and the hand's child that holds the copy.
constexpr std::string_view kElementPicture = "base/renderer";
constexpr std::string_view kCopyHolder = "renderer";

// Reads through the pointer without a test, so callers check for null first, as StartGuide does.
glm::ivec2 TileOf(const MergeGuideHand::ElementPtr& element) {
    const core::Tile tile = element->GetLocation().GetPosition();
    return {tile.x, tile.y};
}

/// Where an element shows now: its node when it has one, else its place on the board.
glm::vec3 WorldPositionOf(const MergeGuideHand::ElementPtr& element) {
    // Depth is flattened to 0 on both paths, and a null element gives the origin.
    if (element && element->GetTransform()) {
        const glm::vec3 at = element->GetTransform()->GetWorldPosition();
        return {at.x, at.y, 0};
    }
    return element ? glm::vec3(element->GetPosition(), 0) : glm::vec3(0);
}

/// The element's picture part, which the hint copies.
Ref<Node> PictureOf(const MergeGuideHand::ElementPtr& element) {
    if (!element) return {};
    // The template's picture child is preferred; the actor's render node stands in when there is
    // no node or no such child.
    if (const Ref<Node>& node = element->GetTransform())
        if (const Ref<Node> picture = core::FindTemplateChild(node, kElementPicture)) return picture;
    if (world::ElementActor* actor = element->GetActor()) return actor->GetRenderTransform();
    return {};
}

}  // namespace

void MergeGuideHand::Describe(ComponentFields<MergeGuideHand>& fields) {
    fields.Field("lineRenderer", &MergeGuideHand::_lineRenderer).Field("graphic", &MergeGuideHand::_graphic);
}

void MergeGuideHand::StartGuide(std::vector<ElementPtr> pair, ElementPtr target, glm::ivec2 mergePos) {
    _matchedElements = std::move(pair);
    _targetElement = std::move(target);
    _mergePos = mergePos;
    _elementOrgPositions.clear();
    for (const auto& element : _matchedElements)
        if (element) _elementOrgPositions.push_back(TileOf(element));
    if (_targetElement) _targetOrgPosition = TileOf(_targetElement);
    _graphics.clear();
    if (_graphic) _graphics.push_back(_graphic);
    CopyPicture();
    ClearLine();
    _stopped = false;
    // Does nothing when OnEnable has already subscribed.
    Listen(true);
    StartRoutine(Loop(Ref<MergeGuideHand>(this)));
}

void MergeGuideHand::CopyPicture() {
    const Ref<Node> picture = PictureOf(_targetElement);
    const Ref<Node> holder = core::FindTemplateChild(GetNodeRef(), kCopyHolder);
    if (!picture || !holder) return;
    // Emptying the holder first keeps a second StartGuide from stacking a new copy on the old one.
    holder->DestroyChildren();
    const Ref<Node> copy = picture->Clone(holder);
    copy->SetLocalPosition(picture->GetLocalPosition());
    copy->SetLocalRotation(picture->GetLocalRotation());
    copy->SetLocalScale(picture->GetLocalScale());
    std::vector<SpriteRenderer*> sprites;
    copy->CollectInChildren(sprites, true);
    for (SpriteRenderer* sprite : sprites) {
        Color color = sprite->GetColor();
        color.a = kCopyAlpha;
        sprite->SetColor(color);
        // Adding the same amount to each sprite keeps their order among themselves.
        sprite->SetSortingOrder(sprite->GetSortingOrder() + kCopyOrderRaise);
    }
}

// One round is lead, stroke, pull and rest. The hand may be stopped or gone after any wait, so
// `self` is tested before it is used again.
Task<> MergeGuideHand::Loop(Ref<MergeGuideHand> self) {
    while (self && !self->_stopped) {
        // Read anew each round, so a target that has moved gets its next stroke from where it now
        // stands; the drop tile stays fixed.
        const glm::vec3 start = WorldPositionOf(self->_targetElement);
        self->ShowGraphics(true);
        self->GetNode().SetWorldPosition(start);
        self->ClearLine();
        co_await Seconds{kLeadSeconds};
        if (!self || self->_stopped) co_return;

        const glm::vec2 drop = world::MatrixUtil::TileToWorldPos(glm::vec2(self->_mergePos));
        Node* layer = self->GetNode().GetParent().Get();
        // The tile's position is taken as local to the hand's parent, the element layer when
        // MergeGuideManager made the hand, and turned into world space for the move.
        const glm::vec3 to = layer ? layer->LocalToWorld(glm::vec3(drop, 0)) : glm::vec3(drop, 0);
        // Runs beside the move for the same time and is not awaited. Its callback holds a bare
        // pointer, so the tween must not outlive the hand.
        self->_lineTween =
            Tween::Wait(*self, kStrokeSeconds).OnUpdate(*self, [raw = self.Get(), start] { raw->DrawLine(start); });
        co_await Tween::Move(self->GetNodeRef(), to, kStrokeSeconds);
        if (!self || self->_stopped) co_return;
        // One more draw after the move ends the line exactly at the hand's final place, whichever
        // tween updated last.
        self->DrawLine(start);

        self->Pull(true);
        co_await Seconds{kPullSeconds};
        if (!self || self->_stopped) co_return;
        self->Pull(false);

        // The jump back to the start happens while hidden, so the player sees just the forward
        // stroke.
        self->ShowGraphics(false);
        self->GetNode().SetWorldPosition(start);
        self->ClearLine();
        co_await Seconds{kRestSeconds};
    }
}

void MergeGuideHand::ShowGraphics(bool shown) {
    for (const auto& graphic : _graphics)
        if (graphic) graphic->SetActive(shown);
    if (const Ref<Node> copy = core::FindTemplateChild(GetNodeRef(), kCopyHolder)) copy->SetActive(shown);
}

void MergeGuideHand::ClearLine() {
    if (_lineRenderer) _lineRenderer->SetPoints({});
}

void MergeGuideHand::DrawLine(glm::vec3 from) {
    if (!_lineRenderer) return;
    // The line's points are in its own node's space: from the start of the stroke to the hand.
    Node& lineNode = _lineRenderer->GetNode();
    const glm::vec3 a = lineNode.WorldToLocal(from);
    const glm::vec3 b = lineNode.WorldToLocal(GetNode().GetWorldPosition());
    std::array<glm::vec2, kLinePoints> points{};
    for (int i = 0; i < kLinePoints; ++i) {
        // Runs from 0 at the start to 1 at the hand: with five points it would be 0, 0.25, 0.5,
        // 0.75, 1. kLinePoints must be at least 2, or this divides by zero.
        const float k = static_cast<float>(i) / static_cast<float>(kLinePoints - 1);
        points[static_cast<std::size_t>(i)] = glm::vec2(a + (b - a) * k);
    }
    _lineRenderer->SetPoints(points);
}

void MergeGuideHand::Pull(bool enabled) {
    // Acts on a change alone, so the teardown paths can release the pair without knowing whether a
    // pull is under way.
    if (_pulling == enabled) return;
    _pulling = enabled;
    for (const auto& element : _matchedElements) {
        world::ElementActor* actor = element ? element->GetActor() : nullptr;
        if (!actor) continue;
        if (enabled)
            actor->Magnetic(true, core::Tile{_mergePos.x, _mergePos.y}, true);
        else
            actor->Magnetic(false, std::nullopt, true);
    }
}

void MergeGuideHand::StopGuideAndDestroy() {
    if (_stopped) return;
    // Set first, so a repeated call returns at once and a resumed loop quits. The pair is released
    // and the tweens killed before the node goes.
    _stopped = true;
    Pull(false);
    Listen(false);
    _lineTween.Kill();
    Tweens::Kill(GetNode());
    Tweens::Kill(*this);
    GetNode().Destroy();
}

void MergeGuideHand::Listen(bool on) {
    // StartGuide and OnEnable may both ask for events; this keeps the handlers from being added
    // twice.
    if (_subscriptions.Active() == on) return;
    if (on) {
        _subscriptions.Add(this, &MergeGuideHand::OnPointerDownElement);
        _subscriptions.Add(this, &MergeGuideHand::OnPopElement);
        _subscriptions.Add(this, &MergeGuideHand::OnUnloadWorld);
    } else {
        _subscriptions.End();
    }
}

void MergeGuideHand::OnEnable() {
    // Before StartGuide there is no target, so enabling a fresh hand subscribes to nothing.
    if (_targetElement && !_stopped) Listen(true);
}

void MergeGuideHand::OnDisable() {
    Listen(false);
}

void MergeGuideHand::OnDestroy() {
    Pull(false);
    Listen(false);
    _stopped = true;
}

void MergeGuideHand::OnPointerDownElement(const core::PointerDownElementEvent& e) {
    // Compares ids, not instances: touching one of the pair, which shares the target's id, ends
    // the hint too.
    if (_targetElement && e.Master && e.Master->ElementID == _targetElement->ElementID) StopGuideAndDestroy();
}

void MergeGuideHand::OnPopElement(const core::PopElementEvent& e) {
    if (_targetElement && e.Master && e.Master->ElementID == _targetElement->ElementID) StopGuideAndDestroy();
}

void MergeGuideHand::OnUnloadWorld(const core::UnloadWorldEvent&) {
    StopGuideAndDestroy();
}

void RegisterMergeGuideComponents() {
    // The lookup makes repeated calls harmless.
    if (!ComponentTypes::Find(typeid(MergeGuideHand))) ComponentTypes::Register<MergeGuideHand>("MergeGuideHand");
}

}  // namespace torv::tutorial
