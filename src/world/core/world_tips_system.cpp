#include "world/core/world_tips_system.h"

#include <algorithm>

#include "screens/world/world_tips_ui.h"
#include "ui/scene/scene_helper.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::world {

namespace {

void SetLife(const Ref<ui::BaseUI>& tip, float seconds) {
    if (const auto timed = tip.As<screens::WorldBaseTipsUI>()) timed->LifeTime = seconds;
}

float LifeOf(const Ref<ui::BaseUI>& tip) {
    const auto timed = tip.As<screens::WorldBaseTipsUI>();
    return timed ? timed->LifeTime : 0.0f;
}

/// Where a tip hangs: an element's progress anchor, else the entity itself.
Ref<Node> AnchorOf(WorldBaseEntity& master) {
    if (const auto* element = dynamic_cast<ElementMainEntity*>(&master))
        if (element->Actor)
            if (Ref<Node> anchor = element->Actor->GetProgressTransform()) return anchor;
    return master.GetTransform();
}

/// The healing panels over withered land. Blessing that lands on a row of dead tiles asks each of
/// them for its panel, and those of neighbouring tiles would pile up over each other: one shows at
/// a time.
bool IsHealingTip(const ui::ScreenType& type) {
    return &type == &ui::ScreenTypeOf<screens::WorldDeadTipsUI>();
}

}  // namespace

WorldTipsSystem::Entry* WorldTipsSystem::Find(const WorldBaseEntity* master) {
    const auto it =
        std::find_if(_tipsList.begin(), _tipsList.end(), [master](const Entry& e) { return e.key == master; });
    return it == _tipsList.end() ? nullptr : &*it;
}

Ref<ui::BaseUI> WorldTipsSystem::GetTips(const WorldBaseEntity* master) const {
    for (const Entry& e : _tipsList)
        if (e.key == master && !e.master.expired()) return e.tip;
    return {};
}

Ref<ui::BaseUI> WorldTipsSystem::OpenTips(const ui::ScreenType& type, const std::shared_ptr<WorldBaseEntity>& master,
                                          glm::vec2 offset, const ui::UIParams& params) {
    if (!master) return {};
    if (Entry* entry = Find(master.get())) {
        if (entry->master.lock() == master) {
            if (!entry->tip || &entry->tip->GetScreenType() != &type) return {};
            SetLife(entry->tip, kTipsLifeTime);
            return entry->tip;
        }
        // A gone entity's place, taken by a new one at the same address.
        if (entry->tip && !entry->tip->IsClosed()) ui::UIManager::CloseUI(entry->tip);
        std::erase_if(_tipsList, [&](const Entry& e) { return e.key == master.get(); });
    }
    const Ref<Node> anchor = AnchorOf(*master);
    if (!anchor) return {};
    if (IsHealingTip(type))
        for (const Entry& e : _tipsList)
            if (e.tip && IsHealingTip(e.tip->GetScreenType())) SetLife(e.tip, 0);
    const Ref<ui::BaseUI> tip =
        ui::SceneHelper::OpenUI(type, anchor, glm::vec3(offset.x, offset.y, kTipsDepth), params);
    // Also a tip that failed to open holds its master's place until the next tick.
    _tipsList.push_back({master.get(), master, tip});
    if (tip) SetLife(tip, kTipsLifeTime);
    return tip;
}

void WorldTipsSystem::CloseTips(const WorldBaseEntity* master) {
    if (Entry* entry = Find(master)) SetLife(entry->tip, 0);
}

void WorldTipsSystem::Tick(float) {
    // Walk a snapshot: closing a tip may ask for another.
    const std::vector<Entry> snapshot = _tipsList;
    std::vector<std::pair<const WorldBaseEntity*, const void*>> ended;
    for (const Entry& e : snapshot) {
        const auto master = e.master.lock();
        if (!master || !master->IsAlive()) SetLife(e.tip, 0);
        if (e.tip && !e.tip->IsClosed() && LifeOf(e.tip) > 0) continue;
        if (e.tip && !e.tip->IsClosed()) ui::UIManager::CloseUI(e.tip);
        ended.emplace_back(e.key, e.tip.Get());
    }
    std::erase_if(_tipsList, [&](const Entry& e) {
        return std::ranges::find(ended, std::pair<const WorldBaseEntity*, const void*>(e.key, e.tip.Get())) !=
               ended.end();
    });
}

void WorldTipsSystem::Dispose() {
    const std::vector<Entry> snapshot = std::move(_tipsList);
    _tipsList.clear();
    for (const Entry& e : snapshot)
        if (e.tip && !e.tip->IsClosed()) ui::UIManager::CloseUI(e.tip);
}

}  // namespace torv::world
