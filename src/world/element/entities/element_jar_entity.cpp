#include "world/element/entities/element_jar_entity.h"

#include <cmath>
#include <limits>

#include "design_data/tables/element_tables.h"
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
    // TODO(ui): the jar's entry screen at the progress anchor.
    _entryOpen = true;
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
    _entryOpen = false;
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
