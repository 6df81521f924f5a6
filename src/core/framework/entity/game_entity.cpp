/*
 * Forwards an entity's placement, naming, activity and motion to the one engine node it holds. The
 * constructor takes the node and `Dispose` gives it up, so calls that use the node directly, such
 * as `GetPosition`, belong between the two. Child paths go through the template lookups, whose
 * empty result the callers here check before use. Motions are run by the motion manager, and a
 * flag kept here decides whether they must be ended.
 */
#include "core/framework/entity/game_entity.h"

#include <algorithm>

#include "core/assets/old_asset_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/motion/motion_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"

namespace torv::core {

namespace {

// Accepts null, so a child path that finds nothing ends here quietly after the lookup.
void SetTouched(Node* node, bool enable) {
    if (!node) return;
    if (auto* graphic = node->TryGet<Graphic>()) graphic->SetRaycastTarget(enable);
}

}  // namespace

GameEntity::GameEntity(std::string name, Ref<Node> trans, bool notDeleteAsset, bool keepName)
    : BaseEntity(std::move(name)), _transform(std::move(trans)), _notDeleteAsset(notDeleteAsset), _keepName(keepName) {
    if (!_transform) return;
    // The parameter has been moved from by now, so the name is read back from the base.
    if (!_keepName) _transform->SetName(GetName());
    _transform->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void GameEntity::Dispose() {
    BaseEntity::Dispose();
    if (!_transform) return;
    // Motions are ended while the handle still names the node, before it is deleted or dropped.
    AbandonMotion();
    if (!_notDeleteAsset) OldAssetManager::DeleteAsset(_transform);
    _transform = {};
}

// With a screen height of 1000, y = 250 gives 0.75 and y = -2000 is clamped to give 2. This
// version ignores x.
float GameEntity::GetZOrder(float x, float y) const {
    const float height = static_cast<float>(Screen::GetHeight());
    return 1.0f - std::clamp(y / height, -1.0f, 1.0f);
}

glm::vec2 GameEntity::GetPosition() const {
    return glm::vec2(_transform->GetLocalPosition());
}

void GameEntity::SetPosition(glm::vec2 position) {
    // The node's previous depth is overwritten on every call, through the virtual `GetZOrder`.
    _transform->SetLocalPosition(glm::vec3(position, GetZOrder(position.x, position.y)));
}

glm::vec2 GameEntity::GetScale() const {
    return glm::vec2(_transform->GetLocalScale());
}

void GameEntity::SetScale(glm::vec2 scale) {
    _transform->SetLocalScale(glm::vec3(scale, 0.0f));
}

glm::quat GameEntity::GetRotation() const {
    return _transform->GetLocalRotation();
}

void GameEntity::SetRotation(const glm::quat& rotation) {
    _transform->SetLocalRotation(rotation);
}

Ref<Node> GameEntity::GetParent() const {
    return _transform->GetParent();
}

void GameEntity::SetParent(const Ref<Node>& parent, bool worldPositionStays) {
    _transform->SetParent(parent, worldPositionStays);
}

Ref<Node> GameEntity::FindChild(std::string_view path) const {
    return FindTemplateChild(_transform, path);
}

Ref<Node> GameEntity::FindOptionalChild(std::string_view path) const {
    return FindOptionalTemplateChild(_transform, path);
}

void GameEntity::SetName(std::string newName) {
    BaseEntity::SetName(std::move(newName));
    if (!_keepName && _transform) _transform->SetName(GetName());
}

void GameEntity::SetActive(bool active) {
    _transform->SetActive(active);
}

void GameEntity::SetActive(std::string_view childPath, bool active) {
    if (const Ref<Node> child = FindChild(childPath)) child->SetActive(active);
}

bool GameEntity::IsActive() const {
    return _transform->IsActiveSelf();
}

bool GameEntity::IsActive(std::string_view childPath) const {
    const Ref<Node> child = FindChild(childPath);
    return child && child->IsActiveSelf();
}

void GameEntity::EnableTouched(bool enable) {
    SetTouched(_transform.operator->(), enable);
}

void GameEntity::EnableTouched(std::string_view childPath, bool enable) {
    SetTouched(FindChild(childPath).Get(), enable);
}

void GameEntity::ExecuteMotion(std::shared_ptr<BaseMotion> motion) {
    _hasMotion = true;
    MotionManager::ExecuteMotion(_transform, std::move(motion));
}

void GameEntity::AbandonMotion() {
    if (!_hasMotion) return;
    // The flag outlives a motion that ends by itself, since only this method clears it.
    MotionManager::AbandonMotion(_transform);
    _hasMotion = false;
}

}  // namespace torv::core
