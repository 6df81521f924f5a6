/*
 * Runs the guide steps that move the world camera to a target, some of which then frame it with a
 * mask, and two that hang a tip over something. A camera step settles on a position and hands it
 * to MoveCamera, whose answer runs the step's own callback; that callback shows what there is to
 * show and calls Finish. Input block, world pause and unload watch are shared state, let go
 * together in EndRun from both OnFinish and OnClear. A lookup that finds no target ends a camera
 * step at once, by Finish or by Abort depending on the step.
 */
#include "tutorial/steps/camera_steps.h"

#include <utility>

#include <fmt/format.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/table_enums.h"
#include "tutorial/core/guide_define.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/core/guide_util.h"
#include "tutorial/steps/step_support.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "world/build/build_house_entity.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"

namespace torv::tutorial {

using design_data::Configure;

namespace {

/// Camera targets stand this far below what they show, so that it sits above the screen's middle.
constexpr glm::vec2 kBelowTarget{0, -2};
constexpr float kQuickMove = 0.5f;
constexpr float kFocusElementMove = 1.f;
constexpr float kFocusElementSize = 10.f;
constexpr float kFogAnimDelay = 0.4f;
// Lifts are in world units and are added before the conversion to canvas space; the mask sizes are
// handed to ShowMask as they stand.
constexpr glm::vec3 kElementMaskLift{0, 0.2f, 0};
constexpr glm::vec2 kElementMaskSize{130, 130};
constexpr glm::vec3 kTradeMaskLift{0, 1, 0};
constexpr glm::vec2 kTradeMaskSize{400, 400};
constexpr glm::vec3 kNpcTipOffset{0, 1.4f, 0};
/// The mission whose target the dead-land focus marks ahead of time.
constexpr int kDeadLandMission = 900002;

// Callers test the result for null; a step whose guide has no row keeps its id field at 0.
const design_data::ConfGuide* Row(int guideId) {
    return design_data::ConfGuide::Get(guideId);
}

// Null while there is no loaded world or no map. CurrentCameraSize and MoveCamera both handle that
// case, so steps need no check of their own.
world::CameraOperator* Camera() {
    world::GameWorld* world = steps::LoadedWorld();
    return world && world->GetMap() ? world->GetMap()->GetCameraOperator() : nullptr;
}

world::FogChunk* FoggedChunk(int fogIndex) {
    world::GameWorld* world = steps::LoadedWorld();
    return world && world->GetFogLayer() ? world->GetFogLayer()->GetChunk(fogIndex) : nullptr;
}

// The origin returned without a world is never travelled to, because MoveCamera finds no camera in
// that case either.
glm::vec2 TileWorldPos(core::Tile tile) {
    world::GameWorld* world = steps::LoadedWorld();
    return world ? world->GetTileWorldPosWithIndex(tile) : glm::vec2(0);
}

// Prefers the place where the element is drawn, dropping its z, and falls back to the element's
// own position when it has no transform.
glm::vec2 EntityPos(const world::ElementMainEntity& element) {
    const Ref<Node>& transform = element.GetTransform();
    return transform ? glm::vec2(transform->GetWorldPosition()) : element.GetPosition();
}

// Both callers run in Arrived, after the move has reported back, so the result fits the view the
// mask will lie over.
glm::vec2 CanvasPos(glm::vec3 worldPos) {
    return ui::UIHelper::WorldPosToCanvasPos(Configure::CanvasRoot(), worldPos);
}

}  // namespace

// --- CameraStep -------------------------------------------------------------------------------

CameraStep::CameraStep(int guideId) : GuideStep(guideId) {}

CameraStep::~CameraStep() {
    _routine.Stop();
}

void CameraStep::Block() {
    _input.Take();
}

void CameraStep::Unblock() {
    _input.Release();
}

void CameraStep::PauseWorld() {
    _worldPause.Take();
}

void CameraStep::UnpauseWorld() {
    _worldPause.Release();
}

// The run number goes up first, so an answer that comes in during the rest of the teardown already
// counts as old. A second call does no harm to the event registration: the exchange clears the
// flag, and the unregister is not repeated.
void CameraStep::EndRun() {
    ++_run;
    if (std::exchange(_watchingUnload, false)) core::EventManager::UnRegister(this, &CameraStep::OnUnloadWorld);
    _routine.Stop();
    Unblock();
    UnpauseWorld();
}

void CameraStep::OnFinish() {
    EndRun();
}

void CameraStep::OnClear() {
    EndRun();
}

void CameraStep::OnUnloadWorld(const core::UnloadWorldEvent&) {
    // The camera that was to answer went with its world.
    if (IsGuiding) Abort();
}

// Without a camera the fallback only fills the argument, since no move takes place.
float CameraStep::CurrentCameraSize() {
    const world::CameraOperator* camera = Camera();
    return camera ? camera->Size() : GuideDefine::FOCUS_CAMERA_SIZE;
}

// The unload watch is registered by the first move of a run and must be in place before the camera
// is asked: the answer may come at once and finish the step, and EndRun then has to find the flag
// set to take the watch off again.
void CameraStep::MoveCamera(glm::vec2 position, float size, float time, std::function<void()> arrived) {
    if (!std::exchange(_watchingUnload, true)) core::EventManager::Register(this, &CameraStep::OnUnloadWorld);
    const Ref<CameraStep> self(this);
    // The run is captured by value. A move started in run 0 sees _run at 1 after EndRun, so its
    // answer is dropped even if the step has been started again and IsGuiding is true once more.
    const int run = _run;
    auto answer = [self, run, arrived = std::move(arrived)](bool) {
        // Arrived or cut short by another move: both go on; a stopped step does nothing.
        if (self && self->IsGuiding && self->_run == run && arrived) arrived();
    };
    // With no camera the callback runs right here, inside the caller's OnStart, and may finish the
    // step. Code that needs the step to be running must therefore not follow a MoveCamera call.
    if (world::CameraOperator* camera = Camera())
        camera->MoveTo(position, size, time, std::move(answer));
    else
        answer(false);
}

// --- The camera moves -------------------------------------------------------------------------

MoveToTile::MoveToTile(int guideId, core::Tile tile, float camSize, float duration)
    : CameraStep(guideId), _tileIndies(tile), _camSize(camSize), _duration(duration) {}

void MoveToTile::OnStart() {
    // No callback here releases the block; EndRun does it when the step finishes or is cleared.
    Block();
    MoveCamera(TileWorldPos(_tileIndies), _camSize > 0 ? _camSize : CurrentCameraSize(), _duration,
               [this] { Finish(); });
}

MoveToElement::MoveToElement(int guideId, int elementId) : CameraStep(guideId), _elementId(elementId) {}

void MoveToElement::OnStart() {
    Block();
    const auto element = steps::FirstLiveElement(_elementId);
    // A missing element counts as done, so the step finishes without a camera move.
    if (!element) {
        Finish();
        return;
    }
    // For an element at (4, 6) the camera goes to (4, 4), which leaves the element two units above
    // the middle of the view.
    MoveCamera(EntityPos(*element) + kBelowTarget, GuideDefine::FOCUS_CAMERA_SIZE, kQuickMove, [this] { Finish(); });
}

MoveToNpcRestHouse::MoveToNpcRestHouse(int guideId) : CameraStep(guideId) {}

void MoveToNpcRestHouse::OnStart() {
    Block();
    std::shared_ptr<world::ElementMainEntity> house;
    if (world::GameWorld* world = steps::LoadedWorld(); world && world->GetElementLayer()) {
        for (const auto& element :
             world->GetElementLayer()->Matcher().WithType(design_data::ElementType::BuildHouse, false)) {
            // The rest count is known only to the house class, hence the cast; an element of
            // another class gives null and is passed over. The search stops at the first house
            // with at least one resting creature.
            const auto* building = dynamic_cast<const world::BuildHouseEntity*>(element.get());
            if (building && building->GetRestCount() > 0) {
                house = element;
                break;
            }
        }
    }
    if (!house) {
        Finish();
        return;
    }
    MoveCamera(EntityPos(*house) + kBelowTarget, GuideDefine::FOCUS_CAMERA_SIZE, kQuickMove, [this] { Finish(); });
}

MoveToFog::MoveToFog(int guideId, float delay) : CameraStep(guideId), _delay(delay) {
    if (const auto* row = Row(guideId)) _fogIndex = row->FocusFogId;
}

void MoveToFog::OnStart() {
    Block();
    // A restart must not leave an earlier delay running, or AfterDelay would be reached twice.
    // Input stays blocked through the wait as well as the move.
    _routine.Stop();
    _routine = core::RoutineHandle::Start(Delay(_delay), *this);
}

Task<> MoveToFog::Delay(float seconds) {
    co_await Seconds{seconds};
    AfterDelay();
}

void MoveToFog::AfterDelay() {
    // The chunk is looked up after the wait and not in OnStart, because it can change while the
    // delay runs.
    const world::FogChunk* chunk = FoggedChunk(_fogIndex);
    if (!chunk) {
        // The chunk opened meanwhile: nothing to show, and input must not stay blocked.
        Finish();
        return;
    }
    MoveCamera(TileWorldPos(chunk->BasePosition), GuideDefine::UNLOCK_FOG_CAMERA_SIZE, kQuickMove,
               [this] { Arrived(); });
}

// Input is given back before the step finishes, so the later Unblock in EndRun has nothing left to
// release. The fog event is delayed and goes out when this step is already over.
void MoveToFog::Arrived() {
    Unblock();
    core::EventManager::SendDelay(core::GuideShowFogAnimEvent(), kFogAnimDelay);
    Finish();
}

MoveToUnlockableMaskFog::MoveToUnlockableMaskFog(int guideId) : CameraStep(guideId) {}

void MoveToUnlockableMaskFog::OnStart() {
    const world::FogChunk* target = nullptr;
    if (world::GameWorld* world = steps::LoadedWorld(); world && world->GetFogLayer()) {
        for (const world::FogChunk* chunk : world->GetFogLayer()->GetChunkList()) {
            // Both conditions are needed: the chunk must be of the mask kind, and the element that
            // opens it must be live on the board. The first match in list order wins, not the
            // nearest.
            if (chunk->ChunkType == world::FogChunkType::Mask && steps::FirstLiveElement(chunk->GetFogElementId())) {
                target = chunk;
                break;
            }
        }
    }
    // The search comes before Block, so this way out has taken no input hold.
    if (!target) {
        Abort();
        return;
    }
    Block();
    MoveCamera(TileWorldPos(target->BasePosition), GuideDefine::UNLOCK_FOG_CAMERA_SIZE, kQuickMove, [this] {
        Unblock();
        Finish();
    });
}

// --- The focus steps --------------------------------------------------------------------------

FocusOnElement::FocusOnElement(int guideId) : CameraStep(guideId) {
    if (const auto* row = Row(guideId)) _focusElementId = row->FocusElementId;
}

void FocusOnElement::OnStart() {
    // The pause lasts through the camera move and ends in EndRun, after the mask has been shown.
    PauseWorld();
    Block();
    const auto element = steps::FirstLiveElement(_focusElementId);
    if (!element) {
        Finish();
        return;
    }
    // The actor's base is preferred to the element's own transform. The position is stored because
    // Arrived places the mask from it and does not look the element up again.
    const Ref<Node> base = element->GetActor() ? element->GetActor()->GetBaseTransform() : Ref<Node>();
    _basePos = base ? glm::vec2(base->GetWorldPosition()) : EntityPos(*element);
    MoveCamera(_basePos + kBelowTarget, kFocusElementSize, kFocusElementMove, [this] { Arrived(); });
}

void FocusOnElement::Arrived() {
    // With a base at (3, 5) the camera was sent to (3, 3), and the mask is centred on the canvas
    // point of (3, 5.2, 0).
    ShowMask(CanvasPos(glm::vec3(_basePos, 0) + kElementMaskLift), kElementMaskSize, GuideArrowDirection::None, GuideId,
             false, GuideMaskShape::Circle, true);
    Finish();
}

FocusOnFog::FocusOnFog(int guideId) : CameraStep(guideId) {
    if (const auto* row = Row(guideId)) _fogIndex = row->FocusFogId;
}

void FocusOnFog::OnStart() {
    Block();
    const world::FogChunk* chunk = FoggedChunk(_fogIndex);
    // Unlike MoveToFog, this step aborts without its chunk, since there would be no panel to put a
    // mask on.
    if (!chunk) {
        Abort();
        return;
    }
    MoveCamera(TileWorldPos(chunk->BasePosition), GuideDefine::UNLOCK_FOG_CAMERA_SIZE, kQuickMove,
               [this] { Arrived(); });
}

void FocusOnFog::Arrived() {
    core::EventManager::SendDelay(core::GuideShowFogAnimEvent(), kFogAnimDelay);
    // The hole takes in the "Tap to clear" words that stand below a chunk ready to open.
    const std::string panel = fmt::format("WorldFogChunkNormalUI_{}", _fogIndex);
    // The panel is found by name, with the fog index at its end: index 7 looks for
    // WorldFogChunkNormalUI_7. A change to how those panels are named has to be made here too.
    ShowMask(steps::RectNamed(panel), steps::RectUnder(panel, "Tap/TipsText"), GuideArrowDirection::None, GuideId,
             false, GuideMaskShape::Circle, false);
    Finish();
}

// The spot is fixed in code and not looked up, so it has to change along with the map if that land
// is moved.
FocusOnDead::FocusOnDead(int guideId) : CameraStep(guideId), _worldPos(36.f, -30.5f) {}

void FocusOnDead::OnStart() {
    Block();
    MoveCamera(_worldPos, GuideDefine::UNLOCK_FOG_CAMERA_SIZE, kQuickMove, [this] { Arrived(); });
}

void FocusOnDead::Arrived() {
    GuideHeadUpUI::PlayTargetEffectOnElementInDead(kDeadLandMission);
    // This step opens its own mask UI and does not go through ShowMask, so it clears the way
    // itself, and does so before the mask opens.
    GuideManager::ClearWayToMask();
    ui::UIManager::OpenUI<GuideMaskUIDead>();
    Finish();
}

FocusOnNearestSuperDead::FocusOnNearestSuperDead(int guideId) : CameraStep(guideId) {}

void FocusOnNearestSuperDead::OnStart() {
    glm::ivec2 nearest{-1, -1};
    // The -1 values are placeholders; the position is read only when the search reports success.
    if (!GuideUtil::FindNearestSuperDeadPosition(nearest)) {
        Abort();
        return;
    }
    Block();
    // The zoom stays as it is, and no offset is added, so the tile lands in the middle of the
    // view.
    MoveCamera(TileWorldPos({nearest.x, nearest.y}), CurrentCameraSize(), kQuickMove, [this] { Finish(); });
}

FocusOnDailyTrade::FocusOnDailyTrade(int guideId) : CameraStep(guideId) {}

void FocusOnDailyTrade::OnStart() {
    Block();
    // The camera needs only x and y of the configured position; Arrived uses all three, raised by
    // one unit, to place the mask.
    MoveCamera(glm::vec2(Configure::Home::DailyTradeWorldPos), GuideDefine::UNLOCK_FOG_CAMERA_SIZE, kQuickMove,
               [this] { Arrived(); });
}

void FocusOnDailyTrade::Arrived() {
    ShowMask(CanvasPos(Configure::Home::DailyTradeWorldPos + kTradeMaskLift), kTradeMaskSize, GuideArrowDirection::None,
             GuideId, false, GuideMaskShape::Circle, true);
    Finish();
}

// --- The tips ---------------------------------------------------------------------------------

ShowNpcTipText::ShowNpcTipText(int guideId, int npcId, std::string langKey)
    : GuideStep(guideId), _npcId(npcId), _langKey(std::move(langKey)) {}
ShowNpcTipText::~ShowNpcTipText() = default;

void ShowNpcTipText::OnStart() {
    if (world::GameWorld* world = steps::LoadedWorld(); world && world->GetNpcLayer()) {
        for (const auto& npc : world->GetNpcLayer()->GetMatcher().WithNpcID(_npcId)) {
            // Null entries and dead creatures are skipped, and the break after the first living
            // one keeps it to a single tip.
            if (!npc || !npc->IsAlive()) continue;
            GuideManager::ShowElementTipText(*npc, kNpcTipOffset, _langKey, true, true);
            break;
        }
    }
    // Finishes whether or not a tip was shown. The step keeps no handle to the tip, so the tip
    // lives on after it.
    Finish();
}

ShowElementTipText::ShowElementTipText(int guideId, int elementId, std::string langKey)
    : GuideStep(guideId), _elementId(elementId), _langKey(std::move(langKey)) {}
ShowElementTipText::~ShowElementTipText() = default;

void ShowElementTipText::OnStart() {
    // The offset comes from the element itself, where the creature tip uses a fixed one. Without a
    // live element the step just finishes.
    if (const auto element = steps::FirstLiveElement(_elementId))
        GuideManager::ShowElementTipText(*element, element->TipOffset(), _langKey, false, false);
    Finish();
}

}  // namespace torv::tutorial
