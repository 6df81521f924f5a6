/*
 * Lookups and holds for tutorial steps that act on the world. The lookups start from the currently
 * loaded world on every call and answer null or false when a part is absent, so steps need no
 * checks of their own before asking. The screen tests build on the same element matcher and
 * compare its results with what lies under a point. Each hold pairs a Take with one Release
 * through a flag, which makes repeated calls harmless.
 */
#include "tutorial/steps/step_support.h"

#include "core/framework/entity/template_child.h"
#include "core/input/game_ui_raycast_filter.h"
#include "core/input/input_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/npc/npc_layer.h"

namespace torv::tutorial::steps {

namespace {

// The pointer belongs to the element layer, so it is fetched anew for each query and must not be
// kept across a world change.
world::ElementMatcher* Matcher() {
    world::GameWorld* world = LoadedWorld();
    return world && world->GetElementLayer() ? &world->GetElementLayer()->Matcher() : nullptr;
}

std::shared_ptr<world::ElementMainEntity> First(const world::ElementPtrList& list) {
    return list.empty() ? nullptr : list.front();
}

}  // namespace

world::GameWorld* LoadedWorld() {
    return world::WorldManager::GetWorld();
}

Ref<RectTransform> RectNamed(std::string_view name) {
    const Ref<Node> node = Node::FindAnywhere(name);
    RectTransform* rect = node ? node->TryGet<RectTransform>() : nullptr;
    return rect ? Ref<RectTransform>(rect) : Ref<RectTransform>();
}

Ref<RectTransform> RectUnder(std::string_view name, std::string_view path) {
    const Ref<Node> node = core::FindTemplateChild(Node::FindAnywhere(name), path);
    RectTransform* rect = node ? node->TryGet<RectTransform>() : nullptr;
    return rect ? Ref<RectTransform>(rect) : Ref<RectTransform>();
}

std::shared_ptr<world::ElementMainEntity> FirstLiveElement(int elementId) {
    auto* matcher = Matcher();
    return matcher ? First(matcher->WithID(elementId, false)) : nullptr;
}

std::shared_ptr<world::ElementMainEntity> FirstLiveElement(std::span<const int> elementIds) {
    auto* matcher = Matcher();
    return matcher ? First(matcher->WithIDs(elementIds, false)) : nullptr;
}

std::shared_ptr<world::ElementMainEntity> FirstLiveElementOfChain(int chainId) {
    auto* matcher = Matcher();
    return matcher ? First(matcher->WithChain(chainId, false)) : nullptr;
}

bool IsLive(const std::shared_ptr<world::ElementMainEntity>& element) {
    return element && element->IsAlive();
}

bool ShowsAt(const std::shared_ptr<world::ElementMainEntity>& element, glm::vec2 screen) {
    if (!IsLive(element) || !element->GetTransform()) return false;
    // Screens over the board hand presses on its objects on to them: the board's own hit decides.
    const Node* own = element->GetTransform().Get();
    // The hit is usually a child of the element, so the walk climbs its parents. A sprite two
    // levels below the element matches on the third comparison; a dialog in front climbs to its
    // own root and gives false, and an empty hit skips the loop.
    for (const Node* n = core::GameUIRaycastFilter::HitTest(screen).Get(); n; n = n->GetParent().Get())
        if (n == own) return true;
    return false;
}

namespace {

// One match is enough, so a press on the second of three equal elements counts, although
// FirstLiveElement would return only the first.
bool AnyShowsAt(const world::ElementPtrList& elements, glm::vec2 screen) {
    for (const auto& element : elements)
        if (ShowsAt(element, screen)) return true;
    return false;
}

}  // namespace

bool LiveElementShowsAt(int elementId, glm::vec2 screen) {
    auto* matcher = Matcher();
    return matcher && AnyShowsAt(matcher->WithID(elementId, false), screen);
}

bool LiveElementShowsAt(std::span<const int> elementIds, glm::vec2 screen) {
    auto* matcher = Matcher();
    return matcher && AnyShowsAt(matcher->WithIDs(elementIds, false), screen);
}

bool LiveChainElementShowsAt(int chainId, glm::vec2 screen) {
    auto* matcher = Matcher();
    return matcher && AnyShowsAt(matcher->WithChain(chainId, false), screen);
}

// Take, Take, Release makes one DisableAll and one EnableAll. Both calls must pass the same owner,
// as the block is made in its name.
void InputHold::Take() {
    if (_held) return;
    _held = true;
    core::InputManager::DisableAll(_owner);
}

void InputHold::Release() {
    if (!_held) return;
    _held = false;
    core::InputManager::EnableAll(_owner);
}

void WorldPauseHold::Take() {
    if (_held) return;
    _held = true;
    if (auto* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(true);
}

// The flag falls before the call, so the destructor's own Release after an explicit one does
// nothing and cannot lift a pause that another holder has set since.
void WorldPauseHold::Release() {
    if (!_held) return;
    _held = false;
    if (auto* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(false);
}

void NpcPauseHold::Take() {
    if (_held) return;
    _held = true;
    if (auto* world = LoadedWorld(); world && world->GetNpcLayer()) world->GetNpcLayer()->Pause(true);
}

// The world is looked up again instead of being remembered from Take, which avoids a dangling
// pointer after an unload; with no world loaded only the flag changes.
void NpcPauseHold::Release() {
    if (!_held) return;
    _held = false;
    if (auto* world = LoadedWorld(); world && world->GetNpcLayer()) world->GetNpcLayer()->Pause(false);
}

void CameraDragHold::Take() {
    if (_held) return;
    _held = true;
    if (auto* world = LoadedWorld(); world && world->GetMap()) world->GetMap()->SetEnableDrag(false);
}

// Drag is switched on outright, not put back to an earlier state, so a hold that was never taken
// must return before reaching this call.
void CameraDragHold::Release() {
    if (!_held) return;
    _held = false;
    if (auto* world = LoadedWorld(); world && world->GetMap()) world->GetMap()->SetEnableDrag(true);
}

}  // namespace torv::tutorial::steps
