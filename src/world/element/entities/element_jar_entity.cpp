/*
 * Runs a board element that shows another element's picture inside itself and removes itself when
 * its time is spent. The constructor settles which element is contained before building that
 * picture, because the build reads the id. Pushing onto the layer opens the time popup and starts
 * the idle clip, while Tick takes whole seconds off the JarInfo record held in Info. One handle
 * tracks the popup, and both a merge pop and disposal close it.
 */
#include "world/element/entities/element_jar_entity.h"

#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "core/assets/old_asset_manager.h"
#include "core/framework/entity/template_child.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/skeleton.h"
#include "engine/input/collider.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "ui/scene/scene_helper.h"
#include "world/core/board_screens.h"
#include "world/element/actor/element_actor.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

ElementJarEntity::ElementJarEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                   std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    // Passing 0 as the contained id makes the jar table decide it; this must come before
    // BuildInside, which gives up when no element row matches.
    SetJarEntityProperty(Info->JarInfo.JarId, 0);
    if (Actor && Actor->GetRenderTransform())
        _animation = Ref<Skeleton>(Actor->GetRenderTransform()->TryGet<Skeleton>());
    BuildInside();
}

// Measures the bounding box of the polygon's points, so a slanted or irregular outline counts by
// its full width and height.
glm::vec2 ElementJarEntity::GetElementColliderDelta(const Ref<Node>& object) {
    const PolygonCollider2D* collider = object ? object->TryGet<PolygonCollider2D>() : nullptr;
    if (!collider) {
        // A flat picture carries its collider on the root; a modelled one on its base.
        if (const Ref<Node> child = core::FindOptionalTemplateChild(object, "base"))
            if (const auto* inner = child->TryGet<PolygonCollider2D>()) collider = inner;
    }
    if (!collider) return {0, 0};
    constexpr float kLargest = std::numeric_limits<float>::max();
    glm::vec2 most{0, 0}, least{kLargest, kLargest};
    for (const glm::vec2& p : collider->GetPoints()) {
        most = glm::max(most, p);
        least = glm::min(least, p);
    }
    return glm::abs(most - least);
}

// Each early return leaves the jar without an inner picture, which the rest of the class
// tolerates: the countdown and the popup do not use it.
void ElementJarEntity::BuildInside() {
    const auto* row = design_data::ConfElement::Get(ContainElementId);
    if (!row || row->AssetPack.empty() || !Actor || !Actor->GetBaseTransform()) return;
    const core::AssetUri model = design_data::Configure::Map::GetMapElementModel(row->AssetPack);
    if (!WorldHelper::IsEffectPacked(model)) return;
    Ref<Node> inner = core::OldAssetManager::CreateTemplateSync(model);
    if (!inner) return;
    const Ref<Node> base = Actor->GetBaseTransform();
    inner->SetParent(base, false);
    // The tiny z offset keeps the picture off the jar base's own plane, so the two do not share
    // one depth.
    inner->SetLocalPosition(glm::vec3(0, 0, 0.0001f));
    // A plain picture: no touch of its own.
    std::vector<Collider2D*> colliders;
    // The colliders are switched off rather than removed, since the outline is still measured from
    // one of them below.
    inner->CollectInChildren(colliders, true);
    for (Collider2D* collider : colliders) collider->SetEnabled(false);
    // A flat picture has no base of its own: its root already stands on the jar's base.
    if (const Ref<Node> innerBase = core::FindOptionalTemplateChild(inner, "base"))
        innerBase->SetWorldPosition(base->GetWorldPosition());
    const float scale = GetElementInsideScale(GetElementColliderDelta(GetTransform()), GetElementColliderDelta(inner));
    inner->SetLocalScale(glm::vec3(scale, scale, 1));
    for (const char* hidden : {"highlight", "collect"})
        if (const Ref<Node> child = core::FindOptionalTemplateChild(inner, hidden)) child->SetActive(false);
    _inside = inner;
}

void ElementJarEntity::SetJarEntityProperty(int jarId, int containId) {
    JarId = jarId;
    const auto* row = design_data::ConfElementJar::Get(jarId);
    ContainElementId = containId != 0 ? containId : (row ? row->ContainElementID : 0);
}

float ElementJarEntity::GetElementInsideScale(glm::vec2 jar, glm::vec2 inner) {
    const glm::vec2 room = jar - glm::vec2(0.0f, kInsideHeightMargin);
    if (inner.x <= room.x && inner.y <= room.y) return 1.0f;
    constexpr float kLargest = std::numeric_limits<float>::max();
    // A zero room or zero inner size yields the largest float, which drops that axis out of the
    // minimum and avoids a division by zero.
    auto ratio = [&](float r, float i) {
        return std::fabs(r) < std::numeric_limits<float>::epsilon() || i == 0 ? kLargest : r / i;
    };
    const float rx = ratio(room.x, inner.x), ry = ratio(room.y, inner.y);
    if (rx == kLargest && ry == kLargest) return 1.0f;
    return std::min(rx, ry);
}

void ElementJarEntity::OnPushLayer(bool, bool) {
    OpenJarUi();
    if (_animation && _animation->HasClip(kIdleAnimation)) _animation->Play(kIdleAnimation, true, 0);
}

void ElementJarEntity::OpenJarUi() {
    if (_jarUi || !IsAlive()) return;
    const Ref<Node> anchor = Actor && Actor->GetProgressTransform() ? Actor->GetProgressTransform() : GetTransform();
    if (!anchor) return;
    const auto* row = design_data::ConfElementJar::Get(JarId);
    _jarUi = BoardScreens::Open(BoardScreen::JarEntry, anchor, glm::vec3(0),
                                {ui::BoxParam(SharedMain()), ui::BoxParam(row ? row->CampTime : 0)});
}

void ElementJarEntity::Tick(float deltaTime) {
    ElementMainEntity::Tick(deltaTime);
    if (!IsAlive() || IsUnlocking) return;
    _time += deltaTime;
    if (_time < 1.0f) return;
    // Subtracting instead of resetting keeps the fraction: ticks of 0.4 reach 1.2, take one second
    // off and carry 0.2 over. A long frame is worked off one second per tick.
    _time -= 1.0f;
    if (Info->JarInfo.JarId == 0) return;
    Info->JarInfo.DecTime(1.0f);
    if (Info->JarInfo.Time <= 0) PopSelf();
}

// Takes the absence off in one step without popping; if that uses up the time, the pop comes from
// Tick at its next full second.
void ElementJarEntity::OnOffline(std::int64_t seconds) {
    if (Info->JarInfo.JarId != 0) Info->JarInfo.DecTime(static_cast<float>(seconds));
}

void ElementJarEntity::CloseJarUi() {
    // The handle is emptied before the popup closes, so a second call, such as Dispose after a
    // merge pop, finds nothing to close.
    if (const Ref<ui::SceneUI> popup = std::exchange(_jarUi, {})) ui::SceneHelper::CloseUI(popup);
}

void ElementJarEntity::PlayBrokenAnimation(std::function<void()> callback) {
    // Without the clip the callback runs at once, so a caller waiting on it is never left hanging.
    if (!_animation || !_animation->HasClip(kBrokenAnimation)) {
        if (callback) callback();
        return;
    }
    const SkeletonPlayback playback = _animation->Play(kBrokenAnimation, false, 0);
    // Runs once, when the clip completes or the jar's node goes.
    Routines::Start(
        [](SkeletonPlayback done, std::function<void()> then) -> Task<> {
            co_await done;
            if (then) then();
        }(playback, std::move(callback)),
        GetTransform());
}

void ElementJarEntity::OnMergePopLayer() {
    CloseJarUi();
}

void ElementJarEntity::Dispose() {
    CloseJarUi();
    ElementMainEntity::Dispose();
}

}  // namespace torv::world
