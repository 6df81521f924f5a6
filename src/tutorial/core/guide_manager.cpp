/*
 * Drives the tutorial from a guide id to the end of its group. A start looks up the id's table
 * row, waits in a coroutine until the new-creature screen is gone, hooks four static handlers to
 * the row's group and starts it at the row's step. The group reports back through those handlers,
 * which keep the running step's id in the player's record and send events. The same record answers
 * the queries, blocks a second start of a group and lets CheckInterruptedGuide pick up a lesson
 * after a restart. Masks are opened through OpenMask once the way has been cleared. Routines hang
 * on one lifetime object, which Shutdown replaces.
 */
#include "tutorial/core/guide_manager.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/framework/entity/game_entity.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "screens/chain/chain_ui.h"
#include "screens/settings/diagnose_dialog.h"
#include "screens/settings/rate_dialogs.h"
#include "screens/settings/setting_ui.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "tutorial/core/guide_define.h"
#include "tutorial/core/guide_group.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "tutorial/ui/guide_tip_ui.h"
#include "tutorial/ui/new_npc_show_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/resource_info_ui.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/scene/scene_helper.h"

namespace torv::tutorial {
namespace {

/// Where a tip sits without a position of its own, as fractions of the design window.
constexpr glm::vec2 kDefaultTipPosition{0.3f, 0.2f};
constexpr glm::vec3 kFloatingTipOffset{0, 3.8f, 0};
constexpr int kFloatingTipSortingOrder = 15;

/// What the engine holds for one run of the main state.
struct RunState {
    // Set as soon as a guide with a table row is about to start. From then on the recorded id
    // belongs to this run, so CheckInterruptedGuide leaves it alone.
    bool isGuideTriggered = false;
    /// The routines of the engine end with it at shutdown.
    std::unique_ptr<Object> lifetime = std::make_unique<Object>();
};

RunState& Run() {
    static RunState state;
    return state;
}

/// The loaded player's tutorial record, or none. It is asked for at every use rather than kept,
/// since a reload of the player's data replaces it.
save::GuideInfo* Record() {
    return player::PlayerManager::IsInited() ? &player::PlayerManager::GetGuideInfo() : nullptr;
}

// Ids below 1 mean that no guide is recorded, and give null without a look at the table.
const design_data::ConfGuide* Row(int guideId) {
    return guideId > 0 ? design_data::ConfGuide::Get(guideId) : nullptr;
}

bool IsNewNpcShowOpen() {
    const Ref<ui::BaseUI> screen = ui::UIManager::FindUI<NewNpcShowUI>();
    return screen && !screen->IsClosed();
}

/// The canvas root's rectangle, in which the mask and the hand are placed.
Ref<Node> CanvasRoot() {
    return Node::FindAnywhere("Canvas");
}

glm::vec2 CanvasPosition(glm::vec3 world) {
    return ui::UIHelper::WorldPosToCanvasPos(CanvasRoot(), world);
}

/// The target's rectangle scaled by its own scale, taken through its parent into world space and
/// then into the canvas root's space.
glm::vec2 CanvasSize(const RectTransform& target) {
    // A target of 100 by 40 with a scale of 2 is 200 by 80 in its parent; if the parent is drawn
    // at 1.5 times the canvas scale, the result is 300 by 120. Two points are converted and
    // subtracted so that the parent's position cancels out, and the absolute value keeps a
    // mirrored axis from giving a negative size.
    const Node& node = target.GetNode();
    const glm::vec3 scale = node.GetLocalScale();
    const glm::vec2 own = target.GetSize() * glm::vec2(scale.x, scale.y);
    const Ref<Node> parent = node.GetParent();
    const Ref<Node> root = CanvasRoot();
    // With nothing to convert through, the size stays in the parent's units.
    if (!parent || !root) return own;
    const glm::vec3 origin = parent->LocalToWorld(glm::vec3(0));
    const glm::vec3 corner = parent->LocalToWorld(glm::vec3(own, 0));
    const glm::vec3 a = root->WorldToLocal(origin), b = root->WorldToLocal(corner);
    return glm::abs(glm::vec2(b - a));
}

Ref<RectTransform> RectOf(std::string_view name) {
    const Ref<Node> node = Node::FindAnywhere(name);
    RectTransform* rect = node ? node->TryGet<RectTransform>() : nullptr;
    return rect ? Ref<RectTransform>(rect) : Ref<RectTransform>();
}

/// Screens that stray taps open from the head-up display: the settings, and what they open in
/// turn. A mask stands above them.
std::array<const ui::ScreenType*, 3> ClosedUnderMask() {
    return {&ui::ScreenTypeOf<screens::SettingUi>(), &ui::ScreenTypeOf<screens::RatePreUI>(),
            &ui::ScreenTypeOf<screens::DiagnoseDialog>()};
}

Ref<GuideMaskUI> OpenMask(glm::vec2 pos, glm::vec2 size, GuideArrowDirection arrowDirection, int guideID,
                          bool isCenterRaycastOn, GuideMaskShape shape, bool doAnim);

Task<> StartAtGuideId(int guideId) {
    const design_data::ConfGuide* row = Row(guideId);
    if (!row) co_return;
    // Closed so that the guide's mask and hand are not hidden behind them.
    ui::UIManager::CloseUI<screens::ChainUi>();
    // Both arguments of the table row used below are copied out before the wait, so the coroutine
    // does not need the row after it resumes.
    ui::UIManager::CloseUI<ui::ResourceInfoUI>();
    Run().isGuideTriggered = true;
    const int groupId = row->GroupId, stepId = row->StepId;
    // The flag above is already set here, so an interrupted guide is not started as well during
    // the wait. The group is looked up only afterwards, against the catalogue as it then stands.
    if (IsNewNpcShowOpen()) co_await Until{[] { return !IsNewNpcShowOpen(); }};
    GuideGroup* group = GuideDefine::GetGuideGroup(groupId);
    if (!group) co_return;
    // Hooked before the start, because StartAt announces StepStart at once and the first step
    // would otherwise miss the record. StepId serves as the index within the group.
    GuideManager::HookGroup(*group);
    group->StartAt(stepId);
}

Task<> WaitForNewNpcShow(std::function<void()> callback) {
    while (IsNewNpcShowOpen()) co_await NextFrame{};
    // The callback is held by value in the coroutine, so it outlives the caller's own. An empty
    // one is simply skipped.
    if (callback) callback();
}

/// A group that starts beside a running step which a restart would resume (a new kind of element
/// turning up in the middle of a lesson) leaves that step in the record, unless it can be resumed
/// itself: otherwise its end would clear the record and a restart would lose the lesson for good.
bool KeepsResumableStep(const save::GuideInfo& info, int startingId) {
    // Suppose the record holds a running step of group 2000 with a restore id, and a step of group
    // 3000 without one starts: the result is true and the record stays with group 2000. If the
    // starting step has a restore id of its own, it takes the record over.
    if (info.CurrentGuideId < 1 || info.CurrentGuideId == startingId) return false;
    const design_data::ConfGuide* recorded = Row(info.CurrentGuideId);
    const design_data::ConfGuide* starting = Row(startingId);
    if (!recorded || recorded->RestoreGuide == 0 || (starting && starting->RestoreGuide != 0)) return false;
    // Within one group the steps replace each other in the record as the lesson moves on.
    if (starting && starting->GroupId == recorded->GroupId) return false;
    // Looked up without building the catalogue: a group that is not built cannot have a running
    // step. If the recorded step is not guiding, its id is left over and may be overwritten.
    const GuideGroup* group = GuideDefine::FindGuideGroup(recorded->GroupId);
    const GuideStep* running = group ? group->GetStep(recorded->StepId) : nullptr;
    return running && running->IsGuiding;
}

}  // namespace

void GuideManager::Startup() {
    Run().isGuideTriggered = false;
    if (!Run().lifetime) Run().lifetime = std::make_unique<Object>();
}

void GuideManager::Shutdown() {
    // Handles the recorded step first; the loop below then catches steps that run without being in
    // the record.
    StopCurrentGuide();
    // A second group may run beside the recorded one; none may keep handlers past the catalogue.
    for (auto& [id, group] : GuideDefine::Storage()) {
        if (!group) continue;
        // Taken off before the steps are cleared, so that clearing cannot reach the record or send
        // events through the manager's handlers.
        UnhookGroup(*group);
        for (int i = 0; i < group->StepCount(); ++i)
            if (GuideStep* step = group->GetStep(i); step && step->IsGuiding) step->Clear();
    }
    Run().isGuideTriggered = false;
    // Dropping the old object ends the routines tied to it, such as a start still waiting for the
    // new-creature screen, before the catalogue is reset. The new object is ready for the next
    // start.
    Run().lifetime = std::make_unique<Object>();
    GuideDefine::Reset();
}

void GuideManager::StartGuideGroup(int groupId) {
    save::GuideInfo* info = Record();
    if (!info || !info->OpenGuide) return;
    // Searched with find, since indexing would add an entry for a group that was merely asked
    // about. An entry that holds false counts as not started.
    if (const auto it = info->GuideMap.find(groupId); it != info->GuideMap.end() && it->second) return;
    StartGuideGroupForce(groupId);
}

void GuideManager::StartGuideGroupForce(int groupId) {
    save::GuideInfo* info = Record();
    if (!info || !info->OpenGuide) return;
    // Marked before the group is looked up and before the first step runs, so StartGuideGroup
    // refuses the group from here on, even if the start is still waiting.
    info->GuideMap[groupId] = true;
    GuideGroup* group = GuideDefine::GetGuideGroup(groupId);
    if (!group) return;
    // Only the first step's id is handed on; the group and position that really start come from
    // that id's table row.
    if (const GuideStep* first = group->GetStep(0)) InternalStartGuideWithGuideID(first->GuideId);
}

void GuideManager::InternalStartGuideWithGuideID(int guideId) {
    if (!Run().lifetime) Run().lifetime = std::make_unique<Object>();
    // The start is a routine because it may have to wait. It is tied to the lifetime object, so
    // Shutdown ends it.
    Routines::Start(StartAtGuideId(guideId), Run().lifetime->GetLifeline());
}

// Skips the OpenGuide and GuideMap tests of StartGuideGroup and does not mark the group as
// triggered.
void GuideManager::StartGuideWithGuideIDForHacker(int guideId) {
    InternalStartGuideWithGuideID(guideId);
}

void GuideManager::CheckInterruptedGuide() {
    save::GuideInfo* info = Record();
    if (!info || !info->OpenGuide || Run().isGuideTriggered) return;
    if (info->CurrentGuideId < 1) return;
    const design_data::ConfGuide* row = Row(info->CurrentGuideId);
    if (!row) return;
    // Cleared before the restart so that the new step's id is not wiped after being recorded. With
    // a record of 12 whose restore id is 10, 12 is cleared and 10 starts; with a restore id of 0
    // the lesson is dropped, and IsGuiding no longer reports it.
    info->ClearCurrentGuideId();
    if (row->RestoreGuide != 0) InternalStartGuideWithGuideID(row->RestoreGuide);
}

// Finds the running step through the recorded id, so it reaches one step at most. The id itself is
// not cleared here, as the handlers that would do so are taken off first; a later run can still
// find it in CheckInterruptedGuide.
void GuideManager::StopCurrentGuide() {
    if (!IsGuiding()) return;
    const design_data::ConfGuide* row = Row(Record()->CurrentGuideId);
    if (!row) return;
    GuideGroup* group = GuideDefine::FindGuideGroup(row->GroupId);
    GuideStep* step = group ? group->GetStep(row->StepId) : nullptr;
    if (!step) return;
    // The group is let go as well, so that nothing of the stopped run reaches the record or the bus.
    UnhookGroup(*group);
    step->Clear();
}

bool GuideManager::IsOpenGuide() {
    const save::GuideInfo* info = Record();
    return info && info->OpenGuide;
}

bool GuideManager::IsGuiding() {
    // IsOpenGuide has already established that there is a record, which makes the second access
    // valid. IsForceGuiding leans on this method in the same way.
    return IsOpenGuide() && Record()->CurrentGuideId > 0;
}

bool GuideManager::IsForceGuiding() {
    return IsGuiding() && Record()->CurrentGuideIsForce;
}

bool GuideManager::IsGuideGroupTriggered(int groupId) {
    const save::GuideInfo* info = Record();
    if (!info) return false;
    const auto it = info->GuideMap.find(groupId);
    return it != info->GuideMap.end() && it->second;
}

// No finish is stored anywhere; it is inferred from the trigger mark and the recorded id. With
// group 1001 triggered and a step of 1002 recorded, 1001 counts as finished and 1002 does not.
bool GuideManager::IsGuideGroupFinished(int groupId) {
    if (!IsGuideGroupTriggered(groupId)) return false;
    if (!IsGuiding()) return true;
    const design_data::ConfGuide* row = Row(Record()->CurrentGuideId);
    return !row || row->GroupId != groupId;
}

bool GuideManager::IsFogAwaitingGuide(int fogIndex) {
    const save::GuideInfo* info = Record();
    // Without a recorded guide no lesson is under way or cut off, so no chunk is held back.
    if (fogIndex < 1 || !info || !info->OpenGuide || info->CurrentGuideId < 1) return false;
    const design_data::ConfGuide* current = Row(info->CurrentGuideId);
    for (const auto& row : design_data::ConfGuide::Data.Rows()) {
        if (row.FocusFogId != fogIndex) continue;
        // A group not yet triggered still has all its steps ahead, including the one that shows
        // this chunk. For a triggered group the position decides: if step 4 focuses the chunk, a
        // recorded step 2 or 4 gives true and step 5 gives false.
        if (!IsGuideGroupTriggered(row.GroupId)) return true;
        // Its group runs, or resumes, at or before the step that shows the chunk.
        if (current && current->GroupId == row.GroupId && current->StepId <= row.StepId) return true;
    }
    return false;
}

void GuideManager::RecordeGuideMission(int guideId, const world::MissionInfo& missionInfo) {
    // A mission already recorded under the same id is replaced. Without a loaded player nothing is
    // stored.
    if (save::GuideInfo* info = Record()) info->GuideMissions.insert_or_assign(guideId, missionInfo);
}

void GuideManager::RemoveGuideMission(int guideId) {
    if (save::GuideInfo* info = Record()) info->GuideMissions.erase(guideId);
}

world::MissionInfo* GuideManager::GetGuideMission(int guideId) {
    save::GuideInfo* info = Record();
    if (!info) return nullptr;
    const auto it = info->GuideMissions.find(guideId);
    // Points into the record itself, so changes through it change the record. It must not be kept
    // past RemoveGuideMission for the same id or a reload of the player's data.
    return it == info->GuideMissions.end() ? nullptr : &it->second;
}

// --- Mask and hand ------------------------------------------------------------------------------

void GuideManager::ClearWayToMask(const Node* target) {
    for (const ui::ScreenType* type : ClosedUnderMask()) {
        const Ref<ui::BaseUI> screen = ui::UIManager::FindUI(*type);
        // The screen that holds the target is skipped altogether, including its place in the
        // queue. With a null target no screen is spared.
        if (screen && target && target->IsDescendantOf(screen->GetNode())) continue;
        // Done even when the screen is not open, since one still waiting in the queue could
        // otherwise appear over the mask later.
        ui::UIQueueHelper::RemoveFromQueue(*type);
        if (screen && !screen->IsClosed()) ui::UIQueueHelper::Close(screen);
    }
}

Ref<GuideMaskUI> GuideManager::ShowMask(std::string_view name, GuideArrowDirection arrowDirection, int guideID,
                                        bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim) {
    // An unknown name, or a node without a rectangle, gives an empty target, and the overload
    // below then returns no mask.
    return ShowMask(RectOf(name), arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
}

Ref<GuideMaskUI> GuideManager::ShowMask(const Ref<RectTransform>& target, GuideArrowDirection arrowDirection,
                                        int guideID, bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim) {
    if (!target) return {};
    ClearWayToMask(&target->GetNode());
    // Gives the hole's centre and full size as they are now, or nothing once the target is gone or
    // inactive. It is handed to Follow, so it owns its own reference to the target instead of
    // borrowing the caller's.
    const auto place = [target]() -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        if (!target || !target->GetNode().IsActiveInHierarchy()) return std::nullopt;
        return std::pair{CanvasPosition(target->LocalToWorld(target->GetRect().Center())), CanvasSize(*target)};
    };
    // The first placement is computed directly and not through place, so an inactive target still
    // gets a mask here; the overload with a caption returns none in that case.
    const glm::vec3 centre = target->LocalToWorld(target->GetRect().Center());
    Ref<GuideMaskUI> mask = OpenMask(CanvasPosition(centre), CanvasSize(*target), arrowDirection, guideID,
                                     isCenterClickOn, maskShape, doAnim);
    if (mask) mask->Follow(place);
    return mask;
}

Ref<GuideMaskUI> GuideManager::ShowMask(const Ref<RectTransform>& target, const Ref<RectTransform>& caption,
                                        GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                                        GuideMaskShape maskShape, bool doAnim) {
    if (!target) return {};
    // A box as its centre and half size on the canvas; a caption's box is as wide as its words.
    const auto box = [](const RectTransform& rect) {
        glm::vec2 half = CanvasSize(rect) / 2.0f;
        // For a rectangle 200 wide whose words need 120, a half width of 100 shrinks to 60; words
        // that need 260 leave it at 100. The width test keeps a zero-width rectangle out of the
        // division. The box stays centred on the rectangle either way.
        if (const auto* text = rect.GetNode().TryGet<Text>(); text && rect.GetSize().x > 0)
            half.x = std::min(half.x, half.x * text->GetPreferredSize(0) / rect.GetSize().x);
        return std::pair{CanvasPosition(rect.LocalToWorld(rect.GetRect().Center())), half};
    };
    const bool round = maskShape == GuideMaskShape::Circle || maskShape == GuideMaskShape::Ellipse;
    const auto place = [target, caption, box, round]() -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        if (!target || !target->GetNode().IsActiveInHierarchy()) return std::nullopt;
        const auto [at, half] = box(*target);
        // A missing or hidden caption leaves the target's own box, and half sizes are doubled
        // because the mask takes full ones.
        if (!caption || !caption->GetNode().IsActiveInHierarchy()) return std::pair{at, half * 2.0f};
        const auto [captionAt, captionHalf] = box(*caption);
        // The smallest box around both. A target at (0, 0) with half size (50, 50) and a caption
        // at (0, -70) with half size (60, 10) give corners (-60, -80) and (60, 50), so the centre
        // is (0, -15) and the size 120 by 130.
        const glm::vec2 low = glm::min(at - half, captionAt - captionHalf);
        const glm::vec2 high = glm::max(at + half, captionAt + captionHalf);
        const glm::vec2 centre = (low + high) / 2.0f;
        if (!round) return std::pair{centre, high - low};
        // A round hole is the circle within its square: it reaches round the target's own circle
        // and out to the far corners of the caption's words.
        const float radius = std::max(std::max(half.x, half.y) + glm::length(at - centre),
                                      glm::length(glm::abs(captionAt - centre) + captionHalf));
        // With the same boxes as above, the target's circle needs 50 + 15 = 65 and the caption's
        // far corner lies at the length of (60, 65), about 88.5. The larger wins, so the hole
        // becomes a square of about 177.
        return std::pair{centre, glm::vec2(2 * radius)};
    };
    // Run once to open the mask in the right place; the same function then goes to Follow, so both
    // use one calculation.
    const auto at = place();
    if (!at) return {};
    const Ref<GuideMaskUI> mask =
        ShowMask(at->first, at->second, arrowDirection, guideID, isCenterClickOn, maskShape, doAnim);
    if (mask) mask->Follow(place);
    return mask;
}

Ref<GuideMaskUI> GuideManager::ShowMask(glm::vec2 pos, glm::vec2 size, GuideArrowDirection arrowDirection, int guideID,
                                        bool isCenterRaycastOn, GuideMaskShape shape, bool doAnim) {
    // A bare position names no node, so there is no screen to spare.
    ClearWayToMask(nullptr);
    return OpenMask(pos, size, arrowDirection, guideID, isCenterRaycastOn, shape, doAnim);
}

namespace {

Ref<GuideMaskUI> OpenMask(glm::vec2 pos, glm::vec2 size, GuideArrowDirection arrowDirection, int guideID,
                          bool isCenterRaycastOn, GuideMaskShape shape, bool doAnim) {
    Ref<GuideMaskUI> mask = ui::UIManager::OpenUI<GuideMaskUI>(guideID);
    if (!mask) return {};
    std::string tipText;
    glm::vec2 tipPosition{0, 0};
    // An id below 1 opens a mask without words and with the tip position at zero. Otherwise a
    // missing row or a position with fewer than two numbers falls back to the default place.
    if (guideID >= 1) {
        const design_data::ConfGuide* row = Row(guideID);
        if (row && !row->PointText.empty()) tipText = design_data::Lang::Get(row->PointText);
        tipPosition = row && row->PointTextPosition.size() >= 2
                          ? glm::vec2(row->PointTextPosition[0], row->PointTextPosition[1])
                          : kDefaultTipPosition;
    }
    mask->Set(pos, size, arrowDirection, tipText, tipPosition, isCenterRaycastOn, shape, doAnim);
    return mask;
}

}  // namespace

namespace {

/// The open mask that is not on its way out, or none.
Ref<GuideMaskUI> ShownMask() {
    const auto mask = ui::UIManager::FindUI<GuideMaskUI>();
    // HideMask closes with an effect, so a mask can still be found while it goes out; it no longer
    // counts as shown.
    return mask && !mask->IsClosed() && !mask->IsClosing() ? mask : Ref<GuideMaskUI>();
}

bool InHole(const GuideMaskUI& mask, glm::vec2 screen) {
    // The hole is placed in canvas units from the middle of the screens' root.
    const Ref<Node> root = Node::FindAnywhere("Canvas");
    const RectTransform* rect = root ? root->TryGet<RectTransform>() : nullptr;
    if (!rect) return false;
    // Tested as a box with its edges included, whatever the shape of the hole. For a hole at (100,
    // 50) of 80 by 40, the canvas point (135, 60) is inside, with offsets 35 and 10 against 40 and
    // 20, while (145, 60) is outside.
    const glm::vec2 off = glm::abs(CanvasPoints::ScreenToCanvas(*rect, screen) - mask.HolePosition());
    return off.x <= mask.HoleSize().x / 2 && off.y <= mask.HoleSize().y / 2;
}

}  // namespace

bool GuideManager::LetsPressThrough(glm::vec2 screen) {
    // While a mask is shown it alone decides, and the running step is not asked. A mask with its
    // centre click on gives false even for a point in the hole.
    if (const auto mask = ShownMask()) return !mask->IsCenterClickOn() && InHole(*mask, screen);
    if (!IsGuiding()) return false;
    const design_data::ConfGuide* row = Row(Record()->CurrentGuideId);
    // Uses the catalogue as it stands, so a press does not cause it to be built.
    const GuideGroup* group = row ? GuideDefine::FindGuideGroup(row->GroupId) : nullptr;
    const GuideStep* step = group ? group->GetStep(row->StepId) : nullptr;
    return step && step->IsGuiding && step->PointsAt(screen);
}

bool GuideManager::IsClearOfMask(glm::vec2 screen) {
    // Unlike LetsPressThrough, this looks at the hole alone and ignores whether the mask passes
    // clicks on.
    const auto mask = ShownMask();
    return !mask || InHole(*mask, screen);
}

namespace {

Task<> TapWhenPointed(int pointerId, std::vector<glm::vec2> points) {
    // Counted in real time from when the routine first runs.
    const double until = Clock::RealTime() + GuideManager::kTapWaitSeconds;
    // The taps are for the step that followed the talk; once the lesson has gone on they are not.
    const auto running = [] {
        const save::GuideInfo* info = Record();
        return info ? info->CurrentGuideId : 0;
    };
    // The id recorded at the start, or 0 without a record. When a later frame finds another id,
    // the remaining taps are dropped.
    const int step = running();
    std::size_t next = 0;
    while (next < points.size() && running() == step) {
        // The screens a step has just opened stand where they show once laid out.
        Canvas::RefreshAll();
        // Each point is tested just before its own tap, as the tap before it may have changed what
        // is pointed at. A pointer that is still held down has to come up first, or the made-up
        // press would mix with the real one. A point that is refused holds back those after it,
        // which keeps the order.
        while (next < points.size() && core::InputManager::TouchEnabled() && !EventSystem::IsPointerDown(pointerId) &&
               GuideManager::LetsPressThrough(points[next])) {
            Input::PointerDown(pointerId, points[next]);
            Input::PointerUp(pointerId, points[next]);
            ++next;
        }
        // The time is checked after the attempt, so points that are ready at once are tapped
        // without waiting.
        if (next == points.size() || Clock::RealTime() >= until) co_return;
        co_await NextFrame{};
    }
}

}  // namespace

void GuideManager::TapWhenPointedAt(int pointerId, std::vector<glm::vec2> points) {
    if (points.empty()) return;
    if (!Run().lifetime) Run().lifetime = std::make_unique<Object>();
    Routines::Start(TapWhenPointed(pointerId, std::move(points)), Run().lifetime->GetLifeline());
}

void GuideManager::HideMask() {
    HideMask(ui::UIManager::FindUI<GuideMaskUI>());
}

void GuideManager::HideMask(const Ref<GuideMaskUI>& ui) {
    // Starts the closing effect instead of removing the mask at once. An empty reference, as
    // FindUI gives when there is no mask, is accepted.
    if (ui && !ui->IsClosed()) ui->CloseAfterEffect();
}

void GuideManager::ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent, bool right) {
    ShowHand(RectOf(name), offset, blockEvent, right);
}

void GuideManager::ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent, bool right) {
    if (!target) return;
    // Placed at the node's own position, not at the rectangle's centre as a mask is. The offset is
    // added after the conversion and is therefore in canvas units.
    const glm::vec2 at = CanvasPosition(target->GetNode().GetWorldPosition()) + offset;
    ShowHand(at, target->GetSizeDelta(), blockEvent, right);
}

void GuideManager::ShowHand(glm::vec2 pos, glm::vec2 size, bool blockEvent, bool right) {
    if (const Ref<GuideHandUI> hand = ui::UIManager::OpenUI<GuideHandUI>())
        hand->ShowClickUI(pos, size, blockEvent, right);
}

void GuideManager::HideHand() {
    ui::UIManager::CloseAllUI<GuideHandUI>();
}

// --- Tips ---------------------------------------------------------------------------------------

Ref<ui::BaseUI> GuideManager::ShowElementTipText(const core::GameEntity& entity, glm::vec3 offset,
                                                 std::string_view langKey, bool loop, bool doubleClick) {
    ui::UIParams params;
    // Passed as an address and not as a copy of the entity.
    params.emplace_back(&entity);
    params.emplace_back(std::string(langKey));
    params.emplace_back(loop);
    params.emplace_back(doubleClick);
    return ui::SceneHelper::OpenUI<GuideElementTipTextUI>(entity.GetTransform(), offset, params);
}

Ref<ui::BaseUI> GuideManager::ShowFloatingTipText(const Ref<Node>& transform, std::string_view langKey) {
    ui::UIParams params;
    // Copied into a string, because the view may point at text that is gone by the time the tip
    // reads it.
    params.emplace_back(std::string(langKey));
    const Ref<ui::BaseUI> tip = ui::SceneHelper::OpenUI<GuideFloatingTipTextUI>(transform, kFloatingTipOffset, params);
    // The tip is returned even if it has no canvas to raise; only the sorting order is then left
    // as it was.
    if (tip)
        if (const Ref<Node> root = tip->GetUITransform())
            if (Canvas* canvas = root->TryGet<Canvas>()) canvas->SetSortingOrder(kFloatingTipSortingOrder);
    return tip;
}

void GuideManager::SkipAndSetGuideInfos() {
    save::GuideInfo* info = Record();
    if (!info) return;
    // Only the trigger marks change: a running step and the recorded id stay as they are.
    // StartGuideGroup refuses these groups afterwards, while StartGuideGroupForce can still start
    // them.
    for (const auto& row : design_data::ConfGuide::Data.Rows()) info->GuideMap[row.GroupId] = true;
}

void GuideManager::WaitForNewNpcShowUIClose(std::function<void()> callback) {
    if (!Run().lifetime) Run().lifetime = std::make_unique<Object>();
    Routines::Start(WaitForNewNpcShow(std::move(callback)), Run().lifetime->GetLifeline());
}

// --- The running group --------------------------------------------------------------------------

void GuideManager::HookGroup(GuideGroup& group) {
    // Stored as plain function pointers, because UnhookGroup recognises them by that type. A
    // handler wrapped in a lambda would stay in the list.
    group.GroupFinish.emplace_back(&GuideManager::OnGroupFinish);
    group.StepStart.emplace_back(&GuideManager::OnStepStart);
    group.StepFinish.emplace_back(&GuideManager::OnStepFinish);
    group.StepAbort.emplace_back(&GuideManager::OnStepAbort);
}

void GuideManager::UnhookGroup(GuideGroup& group) {
    // The manager's handlers are the only plain functions in these lists.
    const auto stepHandler = [](const GuideGroup::StepCallback& c) { return c.target<void (*)(GuideStep&)>(); };
    // target gives a non-null pointer just when the stored callable has exactly this type, and
    // that pointer serves as the test for erase_if. A listener's lambda gives null and is kept.
    const auto groupHandler = [](const GuideGroup::GroupCallback& c) { return c.target<void (*)(GuideGroup&)>(); };
    std::erase_if(group.GroupFinish, groupHandler);
    std::erase_if(group.StepStart, stepHandler);
    std::erase_if(group.StepFinish, stepHandler);
    std::erase_if(group.StepAbort, stepHandler);
}

void GuideManager::OnStepStart(GuideStep& step) {
    save::GuideInfo* info = Record();
    // Recorded before the event goes out, so listeners that ask IsGuiding or IsForceGuiding
    // already see this step. The event is sent even when the record keeps another lesson's id.
    if (info && !KeepsResumableStep(*info, step.GuideId)) info->SetCurrentGuideId(step.GuideId, step.IsForce());
    core::EventManager::Send(core::GuideStepStartEvent(step.GuideId));
}

void GuideManager::OnStepFinish(GuideStep& step) {
    sdk::AnalyzerTD::Event::GuideComplete(step.GuideId);
    save::GuideInfo* info = Record();
    // The id is compared first because a group running beside a recorded lesson must not clear
    // that lesson. The group starts its next step after this handler, and OnStepStart then records
    // the new id.
    if (info && info->CurrentGuideId == step.GuideId) info->ClearCurrentGuideId();
    core::EventManager::Send(core::GuideStepEndEvent(step.GuideId));
}

void GuideManager::OnStepAbort(GuideStep& step) {
    save::GuideInfo* info = Record();
    // An abort sends neither the statistics nor the step end event. The group still announces its
    // finish right after, so listeners do get the group event.
    if (info && info->CurrentGuideId == step.GuideId) info->ClearCurrentGuideId();
}

void GuideManager::OnGroupFinish(GuideGroup& group) {
    // Taken off before the event, so that a listener starting the same group again keeps its fresh
    // handlers. The group calls from a copy of its list, which makes erasing this very handler
    // possible here.
    UnhookGroup(group);
    core::EventManager::Send(core::GuideGroupFinishEvent(group.GroupID));
}

}  // namespace torv::tutorial
