#include "world/element/entities/element_jar_entity.h"

#include <cmath>
#include <limits>

#include "design_data/tables/element_tables.h"
#include "screens/world/world_jar_entry_ui.h"
#include "ui/scene/scene_helper.h"
#include "world/element/actor/element_actor.h"
#include "world/records/element_records.h"

namespace torv::world {

ElementJarEntity::ElementJarEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                   std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    SetJarEntityProperty(Info->JarInfo.JarId, 0);
    // TODO(world): the contained element's picture inside the jar, fitted by GetElementInsideScale.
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
    auto ratio = [&](float r, float i) {
        return std::fabs(r) < std::numeric_limits<float>::epsilon() || i == 0 ? kLargest : r / i;
    };
    const float rx = ratio(room.x, inner.x), ry = ratio(room.y, inner.y);
    if (rx == kLargest && ry == kLargest) return 1.0f;
    return std::min(rx, ry);
}

void ElementJarEntity::OnPushLayer(bool, bool) {
    OpenJarUi();
}

void ElementJarEntity::OpenJarUi() {
    if (_entryUi || !IsAlive()) return;
    const Ref<Node> anchor = Actor && Actor->GetProgressTransform() ? Actor->GetProgressTransform() : GetTransform();
    if (!anchor) return;
    const auto* row = design_data::ConfElementJar::Get(JarId);
    _entryUi = ui::SceneHelper::OpenUI<screens::WorldJarEntryUi>(
        anchor, glm::vec3(0), {ui::BoxParam(SharedMain()), ui::BoxParam(row ? row->CampTime : 0)});
}

void ElementJarEntity::Tick(float deltaTime) {
    ElementMainEntity::Tick(deltaTime);
    if (!IsAlive() || IsUnlocking) return;
    _time += deltaTime;
    if (_time < 1.0f) return;
    _time -= 1.0f;
    if (Info->JarInfo.JarId == 0) return;
    Info->JarInfo.DecTime(1.0f);
    if (Info->JarInfo.Time <= 0) PopSelf();
}

void ElementJarEntity::OnOffline(std::int64_t seconds) {
    if (Info->JarInfo.JarId != 0) Info->JarInfo.DecTime(static_cast<float>(seconds));
}

void ElementJarEntity::CloseJarUi() {
    if (const Ref<ui::SceneUI> popup = std::exchange(_entryUi, {})) ui::SceneHelper::CloseUI(popup);
}

void ElementJarEntity::PlayBrokenAnimation(std::function<void()> callback) {
    // TODO(world): the "broken" animation of the jar's skeleton; its end runs the callback.
    if (callback) callback();
}

void ElementJarEntity::OnMergePopLayer() {
    CloseJarUi();
}

void ElementJarEntity::Dispose() {
    CloseJarUi();
    ElementMainEntity::Dispose();
}

}  // namespace torv::world
