#include "player/camp/element_focus_system.h"

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/fault.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/common_dialogs.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"

namespace torv::player {
namespace {

int gHolds = 0;

/// Keeps the player's input off while it lives. Every step of a close-up holds it, so input
/// comes back once the last of them is gone: when the effect ends, and also when the effect is
/// missing, is stopped, or its element or the camera goes away first.
class InputHold {
public:
    InputHold() {
        if (gHolds++ == 0) ui::UIManager::SetInputSystem(false);
    }
    ~InputHold() {
        if (--gHolds == 0) ui::UIManager::SetInputSystem(true);
    }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
};

}  // namespace

ElementFocusSystem::ElementFocusSystem() {
    _subscriptions.Add(this, &ElementFocusSystem::OnMergeNpcFinish);
}

ElementFocusSystem::~ElementFocusSystem() {
    Dispose();
}

void ElementFocusSystem::Dispose() {
    _subscriptions.End();
}

int ElementFocusSystem::ActiveFocusCount() {
    return gHolds;
}

void ElementFocusSystem::OnMergeNpcFinish(const core::NpcMergeOutElementEvent& e) {
    if (e.Result.empty()) return;
    const auto* row = design_data::ConfNpc::Get(e.NpcId);
    if (!row || row->LevelID != NpcHiLevel) return;
    FocusOnElement(e.Result.front(), catalog::ResDefine::SfxCommon::EffRareBanner2.Uri());
}

void ElementFocusSystem::FocusOnElement(const std::shared_ptr<world::ElementMainEntity>& element,
                                        const core::AssetUri& effect) {
    if (!element || !element->GetTransform()) return;
    auto hold = std::make_shared<InputHold>();
    const glm::vec3 target = element->GetTransform()->GetWorldPosition() + glm::vec3(0, kTargetLift, 0);
    world::MapEntity* map = world::WorldManager::GetMap();
    if (!map) return;  // the hold ends here, and the input with it
    const std::weak_ptr<world::ElementMainEntity> focused = element;
    map->MoveTo(target, FocusCameraSize, kFocusMoveTime, [focused, effect, hold](bool) {
        ui::UIManager::OpenUI<ui::SupperFairyUI>();
        const auto shown = focused.lock();
        if (!shown || !shown->GetTransform()) return;
        // The effect's end callback carries the hold: it is released when the effect finishes,
        // and with the callback when the effect is stopped or could not be made.
        Faults::Guard("the close-up's effect", [&] {
            core::SfxManager::PlayParticleSfx(shown->GetTransform(), &effect, false, glm::vec2(0, kEffectLift),
                                              [hold] {});
        });
    });
}

}  // namespace torv::player
