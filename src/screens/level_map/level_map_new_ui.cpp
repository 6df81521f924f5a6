/*
 * Runs the level map screen: lays out segments and spots from the tables, keeps view and pin on a
 * located level, and loads what the view reaches. OnOpen binds the scroll view and layers, builds
 * the items and spots, then places the view; OnTick repeats the load check and refreshes the
 * direction button. Taps and automatic locates share one chain: input blocked, view moved, pin
 * moved, input released, next step. The located level is static, so a later opening can start from
 * it.
 */
#include "screens/level_map/level_map_new_ui.h"

#include <fmt/format.h>
#include <stdexcept>

#include "catalog/level_map_define.h"
#include "catalog/res_define.h"
#include "core/framework/entity/template_child.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/task/task.h"
#include "player/levels/level_data_handler.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "screens/level_entry/exit_level_dialogs.h"
#include "screens/level_entry/level_detail_ui.h"
#include "screens/level_map/level_cloud_creat.h"
#include "screens/level_map/level_map_item.h"
#include "screens/level_map/level_map_layout.h"
#include "screens/level_map/level_map_point.h"
#include "screens/level_map/level_map_point_controller.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(LevelMapNewUI, ui::UIRow::Normal(catalog::ResDefine::UiLevelLevelmapnew::LevelMapNewUI, 0).Permanent())

using design_data::Configure;
using player::LevelDataHandler;
using player::LevelManager;

namespace {

constexpr std::string_view kView = "View";
constexpr std::string_view kLevelDirection = "Content/LevelDirection";
constexpr std::string_view kLevelDirectionIcon = "Content/LevelDirection/Reward";
constexpr std::string_view kLevelDirectionArrow = "Content/LevelDirection/Arrow";
constexpr float kDirectionArrowOffset = 66;
constexpr std::string_view kPinFlag = "Flag";
constexpr float kPinBob = 4, kPinBobSeconds = 0.9f;
/// Elapsed times under this count as no run under way.
constexpr float kNoElapsedTime = 1e-4f;

// Null content gives an empty reference, while a missing layer throws and names it, so a broken
// template shows up at opening and not at a later use.
Ref<RectTransform> LayerOf(const RectTransform* content, std::string_view name) {
    if (!content) return {};
    Node* layer = content->GetNode().TryFind(name);
    if (!layer) throw std::runtime_error(fmt::format("the level map's content has no layer \"{}\"", name));
    return layer->Get<RectTransform>();
}

Ref<Node> NodeOf(const Ref<RectTransform>& rect) {
    return rect ? Ref<Node>(&rect->GetNode()) : Ref<Node>();
}

/// Waits a second of game time with input blocked, then taps the spot as the player would.
Task<> TapAfterDelay(Ref<LevelMapNewUI> ui, int levelId) {
    ui->BlockInput();
    co_await Seconds{LevelMapNewUI::kAutoTapDelay};
    if (!ui) co_return;  // the screen's closing released the block
    ui->UnblockInput();
    // The spot is looked up by id after the wait, so no pointer to it is held across the
    // suspension.
    if (LevelMapPoint* point = ui->GetMapPointByLevelId(levelId)) ui->OnLevelMapPointClick(*point);
}

}  // namespace

LevelMapNewUI::LevelMapNewUI() {
    SetDepthMode(ui::UIDepthMode::Normal);
    SetDepthIndex(0);
}

LevelMapNewUI::~LevelMapNewUI() {
    // A locate cut off by the closing still owes its release.
    for (; _inputBlocks > 0; --_inputBlocks) core::InputManager::EnableAll(this);
}

void LevelMapNewUI::BlockInput() {
    core::InputManager::DisableAll(this);
    // Blocks can nest, so each DisableAll is counted and needs its own EnableAll. The destructor
    // uses the count to release those still held.
    ++_inputBlocks;
}

void LevelMapNewUI::UnblockInput() {
    // A release without a block does nothing, which keeps EnableAll from being called more often
    // than DisableAll.
    if (_inputBlocks <= 0) return;
    --_inputBlocks;
    core::InputManager::EnableAll(this);
}

// --- Opening ----------------------------------------------------------------------------------------

void LevelMapNewUI::OnOpen(const ui::UIParams&) {
    _checkItemPos = {0, 0};
    _scrollRect = GetComponent<ScrollRect>(kView);
    if (!_scrollRect) throw std::runtime_error("the level map has no scroll view on \"View\"");
    _viewport = Ref<RectTransform>(&_scrollRect->GetViewport());
    _content = Ref<RectTransform>(_scrollRect->GetContent());
    // The layers must be bound before the Init calls below, which hand them to segments and spots
    // as parents.
    _templateContent = LayerOf(_content.Get(), "TemplateContent");
    _pointContent = LayerOf(_content.Get(), "PointContent");
    _cloudContent = LayerOf(_content.Get(), "CloudLayer");
    _pin = LayerOf(_content.Get(), "Pin");
    // The cloud component is optional; a layer without it is simply not initialised.
    if (auto* clouds = _cloudContent->GetNode().TryGet<LevelCloudCreat>()) clouds->Init(GetUICanvas(), _cloudContent);
    // The pin bobs gently over its level.
    if (const Ref<Node> flag = core::FindTemplateChild(NodeOf(_pin), kPinFlag))
        Tween::MoveLocalY(flag, flag->GetLocalPosition().y + kPinBob, kPinBobSeconds)
            .Ease(Ease::InOutSine)
            .Loops(kLoopForever, LoopType::Yoyo);
    AddClickEventToChild(kLevelDirection, &LevelMapNewUI::OnLevelDirectionClick, &Configure::Audio::ClickUri,
                         core::EventSystemType::ClickAnim);
    // The order matters. InitMapItems sets the content height that limits the scroll position,
    // InitMapPoints makes the spots that locating looks up, and the load check comes last so that
    // it sees the view where it will stand and does not create segments for a place it is leaving.
    InitMapItems();
    InitMapPoints();
    LocateLevelOnOpen();
    CheckLoadTemplate();
}

void LevelMapNewUI::OnTick(float) {
    // Dragging, a running glide or a newly unlocked level can each change what has to be loaded,
    // so the check is repeated.
    CheckLoadTemplate();
    RefreshLevelDirection();
}

std::vector<std::string> LevelMapNewUI::GetMapTemplateNamesInOrder() {
    std::vector<std::string> names;
    // Table order becomes the index order of the segments, and CheckLoadTemplate preloads
    // neighbours by index, so rows should follow one another as the segments do on the map.
    for (const auto& row : design_data::ConfLevelMap::Data) names.push_back(row.Template);
    return names;
}

glm::vec2 LevelMapNewUI::GetTemplateLocalPosition(std::string_view name) {
    for (const auto& row : design_data::ConfLevelMap::Data) {
        if (row.Template != name) continue;
        const std::vector<float>& v = Configure::IsWidthDevice ? row.PositionLand : row.PositionPort;
        // Missing components count as 0, so an empty list places the segment at {0,
        // kSegmentBaseY}.
        const float x = v.size() > 0 ? v[0] : 0.0f, y = v.size() > 1 ? v[1] : 0.0f;
        return {x, y + kSegmentBaseY};
    }
    throw std::runtime_error(fmt::format("the level map's segment \"{}\" has no row in the level-map table", name));
}

void LevelMapNewUI::InitMapItems() {
    _levelMapItems.clear();
    std::vector<level_map::SegmentSpan> spans;
    for (const std::string& name : GetMapTemplateNamesInOrder()) {
        const auto* layout = catalog::LevelMapDefine::Find(name);
        if (!layout) throw std::runtime_error(fmt::format("the level map's segment \"{}\" has no layout", name));
        const glm::vec2 position = GetTemplateLocalPosition(name);
        _levelMapItems.push_back(
            std::make_shared<LevelMapItem>(name, NodeOf(_templateContent), position, layout->height));
        // The same position and height go to the item and to the span, so the content height fits
        // the segments as they are placed.
        spans.push_back({position, layout->height});
    }
    _contentHeight = level_map::ContentHeight(spans);
    // Only the height is replaced; the width stays as the template has it.
    _content->SetSizeDelta({_content->GetSizeDelta().x, _contentHeight});
}

void LevelMapNewUI::InitMapPoints() {
    _levelMapPoints.clear();
    for (const auto& row : design_data::ConfLevel::Data) {
        // Such a level gets no spot, so GetMapPointByLevelId returns null for its id and callers
        // have to test for that.
        if (row.TemplateUse.empty()) continue;
        const auto* layout = catalog::LevelMapDefine::Find(row.TemplateUse);
        if (!layout)
            throw std::runtime_error(
                fmt::format("level {} stands on the segment \"{}\", which has no layout", row.ID, row.TemplateUse));
        // Stops a bad row before it is used as an index below: a segment with 3 spots accepts 0 to
        // 2.
        if (row.TemplateInOrder < 0 || static_cast<std::size_t>(row.TemplateInOrder) >= layout->levelMapPoints.size())
            throw std::runtime_error(fmt::format("level {} names spot {} of \"{}\", which has {}", row.ID,
                                                 row.TemplateInOrder, row.TemplateUse, layout->levelMapPoints.size()));
        const auto& p = layout->levelMapPoints[static_cast<std::size_t>(row.TemplateInOrder)];
        const glm::vec2 s = GetTemplateLocalPosition(row.TemplateUse);
        // Layout positions are relative to their segment, so the segment's position is added: a
        // segment at {0, 1000} with a spot at {50, -200} puts the marker at {50, 800}.
        auto point = std::make_shared<LevelMapPoint>(row.ID, NodeOf(_pointContent), s + p.localPosition,
                                                     s + p.localPositionChallenge, p.hasBaseNode,
                                                     s + p.localPositionBaseNode, row.TemplateUse, row.TemplateInOrder);
        // The callback tests its reference before use, so a tap that arrives after the screen is
        // gone does nothing.
        point->OnClick = [self = Ref<LevelMapNewUI>(this)](LevelMapPoint& tapped) {
            if (self) self->OnLevelMapPointClick(tapped);
        };
        _levelMapPoints.push_back(std::move(point));
    }
    // The camp is kept apart from _levelMapPoints, so lookups by level id and the marker loop in
    // CheckLoadTemplate do not meet it.
    _levelMapPointCamp = std::make_unique<LevelMapPointCamp>(NodeOf(_pointContent), CampLocalPosition);
    _levelMapPointCamp->OnClick = [self = Ref<LevelMapNewUI>(this)] {
        if (self) self->LocateOnCampPoint();
    };
}

// --- Finding spots ----------------------------------------------------------------------------------

LevelMapPoint* LevelMapNewUI::GetMapPointByLevelId(int levelId) const {
    // The list keeps ownership of the returned spot. Code that waits or starts a tween should
    // carry the level id and look the spot up again.
    for (const auto& point : _levelMapPoints)
        if (point->LevelId == levelId) return point.get();
    return nullptr;
}

Ref<Node> LevelMapNewUI::GetPointTransformByLevelId(int levelId) const {
    const LevelMapPoint* point = GetMapPointByLevelId(levelId);
    // An unknown level and a marker not yet loaded both give an empty reference.
    return point && point->IsLoadTemplate ? point->Template : Ref<Node>();
}

LevelMapPoint* LevelMapNewUI::GetCurrentPlayingOrMaxUnlockedPoint() const {
    // Choices in order: the level being played if its run has begun, the biggest unlocked main
    // level, then the first spot in table order. Null is returned only when the map has no spots.
    const int playing = LevelManager::GetCurrentPlayingLevelId();
    if (LevelMapPoint* point = GetMapPointByLevelId(playing)) {
        const save::LevelMapItemInfo* info = LevelManager::GetMapItemInfoByLevelId(playing);
        // A run at 0 seconds falls through to the unlocked level, while one at 12.5 is taken.
        if (info && std::abs(info->GetElapseTime()) > kNoElapsedTime) return point;
    }
    if (LevelMapPoint* point = GetMapPointByLevelId(LevelManager::GetBiggestUnlockedMainLevelId())) return point;
    return _levelMapPoints.empty() ? nullptr : _levelMapPoints.front().get();
}

// --- The view and the pin ---------------------------------------------------------------------------

float LevelMapNewUI::ViewHeight() const {
    return _viewport ? _viewport->GetSize().y : 0.0f;
}

Rect LevelMapNewUI::GetCurrentViewRectInContent() const {
    const Rect local = _viewport->GetRect();
    // Only the centre is carried through world space into the content's coordinates; the size is
    // used unchanged, which holds as long as the content is not scaled or rotated against the
    // viewport.
    const glm::vec3 world = _viewport->LocalToWorld(local.Center());
    const glm::vec2 centre = _content->WorldToLocal(world);
    return Rect{centre - local.size * 0.5f, local.size};
}

glm::vec2 LevelMapNewUI::GetFixedContentAnchoredPosFromLocalPos(glm::vec2 localPos) const {
    return level_map::FixedContentAnchoredPos(localPos, ViewHeight(), _contentHeight);
}

void LevelMapNewUI::MoveViewToAnchoredPosition(glm::vec2 target, float duration, std::function<void()> callback) {
    // Scrolling still under way and an earlier content tween would both keep writing the position
    // and work against the new move.
    _scrollRect->StopMovement();
    Tweens::Kill(*_content);
    // Only the height is compared. From -2400 to -2392 is 8 units, so the view stays put and the
    // callback runs before this method returns; callers must have their state ready before the
    // call.
    if (std::abs(_content->GetAnchoredPosition().y - target.y) <= level_map::kViewMoveTolerance) {
        if (callback) callback();
        return;
    }
    Ref<RectTransform> content = _content;
    Tween::Value<glm::vec2>(*_content, _content->GetAnchoredPosition(), target, duration,
                            [content](const glm::vec2& p) {
                                if (content) content->SetAnchoredPosition(p);
                            })
        .OnComplete(*this, [callback = std::move(callback)] {
            if (callback) callback();
        });
}

void LevelMapNewUI::SetViewToAnchoredPosition(glm::vec2 target) {
    // The same two stops as in the animated move, or the view could be carried off again after
    // being set.
    _scrollRect->StopMovement();
    Tweens::Kill(*_content);
    _content->SetAnchoredPosition(target);
}

void LevelMapNewUI::SetPinToLocalPosition(glm::vec2 p) {
    // A glide still running would pull the pin away from the place set here. The glide moves this
    // node, the bobbing its Flag child.
    Tweens::Kill(_pin->GetNode());
    _pin->GetNode().SetLocalPosition(glm::vec3(p, 0));
}

void LevelMapNewUI::MovePinToLocalPosition(glm::vec2 p, float duration, std::function<void()> callback) {
    Node& pin = _pin->GetNode();
    Tweens::Kill(pin);
    // Planned after the kill and from the pin's present place, so an interrupted glide carries on
    // from where it stopped.
    const level_map::PinGlide glide = level_map::PlanPinGlide(glm::vec2(pin.GetLocalPosition()), p, ViewHeight());
    if (glide.immediate) {
        if (callback) callback();
        return;
    }
    // Shortens a long trip to two view heights, so that the fixed duration does not have to cover
    // the whole map.
    if (glide.jump) pin.SetLocalPosition(glm::vec3(glide.jumpTo, 0));
    Tween::MoveLocal(Ref<Node>(&pin), glm::vec3(p, 0), duration).OnComplete(*this, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

bool LevelMapNewUI::IsLevelMapPointInView(const LevelMapPoint& point) const {
    return level_map::SpotInView(GetCurrentViewRectInContent(), point.RealLocalPosition());
}

void LevelMapNewUI::EnableDrag(bool value) {
    if (_scrollRect) _scrollRect->SetEnabled(value);
}

// --- Locating ---------------------------------------------------------------------------------------

void LevelMapNewUI::LocateOnLevelMapPoint(LevelMapPoint& point, std::function<void()> callback) {
    const glm::vec2 spot = point.RealLocalPosition();
    // The pin starts only once the view has arrived, so a full locate takes twice kLocateSeconds,
    // and less when either step is skipped as already there.
    MoveViewToAnchoredPosition(GetFixedContentAnchoredPosFromLocalPos(spot), kLocateSeconds,
                               [self = Ref<LevelMapNewUI>(this), spot, callback = std::move(callback)] {
                                   // With the screen gone the chain ends here and the caller's
                                   // callback is not run.
                                   if (!self) return;
                                   self->MovePinToLocalPosition(spot, kLocateSeconds, callback);
                               });
}

void LevelMapNewUI::OnLevelMapPointClick(LevelMapPoint& point) {
    // Stored before the move, so a map closed on the way reopens at the tapped level.
    _currentLocatedLevelId = point.LevelId;
    BlockInput();
    // Copied for the callback, which may run after the reference to the spot has ended.
    const int levelId = point.LevelId;
    LocateOnLevelMapPoint(point, [self = Ref<LevelMapNewUI>(this), levelId] {
        if (!self) return;
        self->UnblockInput();
        // A locked level is still located and its input released, but it queues no dialog and
        // leaves the last entry request as it was.
        if (!LevelDataHandler::IsLevelUnlocked(levelId)) return;
        LastEntryRequestLevelId = levelId;
        if (LevelManager::IsChallenge(levelId))
            ui::UIQueueHelper::Enqueue<ChallengeDetailUI>(levelId);
        else
            ui::UIQueueHelper::Enqueue<LevelDetailUI>(levelId);
    });
}

void LevelMapNewUI::LocateOnCampPoint(std::function<void()> callback) {
    // The camp has no level id, so _currentLocatedLevelId is left alone and the next opening
    // returns to the last located level.
    MoveViewToAnchoredPosition(GetFixedContentAnchoredPosFromLocalPos(CampLocalPosition), kLocateSeconds,
                               [self = Ref<LevelMapNewUI>(this), callback = std::move(callback)] {
                                   if (self) self->MovePinToLocalPosition(CampLocalPosition, kLocateSeconds, callback);
                               });
}

void LevelMapNewUI::LocateOnCampPoint() {
    BlockInput();
    LocateOnCampPoint([self = Ref<LevelMapNewUI>(this)] {
        if (!self) return;
        // Released before the dialog is queued, so the screen's own block does not carry over into
        // it.
        self->UnblockInput();
        ui::UIQueueHelper::Enqueue<ReturnCampConfirmUi>();
    });
}

void LevelMapNewUI::LocateThenTap(int levelId) {
    LevelMapPoint* point = GetMapPointByLevelId(levelId);
    if (!point) return;
    BlockInput();
    LocateOnLevelMapPoint(*point, [self = Ref<LevelMapNewUI>(this), levelId] {
        if (!self) return;
        self->UnblockInput();
        // The tap locates the same spot again, but the view is now within the tolerance and the
        // pin at the same height, so both moves finish at once and the entry step follows without
        // a second glide.
        if (LevelMapPoint* tapped = self->GetMapPointByLevelId(levelId)) self->OnLevelMapPointClick(*tapped);
    });
}

void LevelMapNewUI::OnLevelDirectionClick() {
    // If that level has no spot on the map, LocateThenTap returns without blocking input.
    LocateThenTap(LevelManager::GetBiggestUnlockedMainLevelId());
}

bool LevelMapNewUI::IsNeedShowDirection() const {
    const LevelMapPoint* point = GetMapPointByLevelId(LevelManager::GetBiggestUnlockedMainLevelId());
    // A level without a spot hides the button, as does a spot inside the view or its margin.
    return point && !IsLevelMapPointInView(*point);
}

void LevelMapNewUI::RefreshLevelDirection() {
    if (!IsNeedShowDirection()) {
        SetActive(kLevelDirection, false);
        return;
    }
    SetActive(kLevelDirection, true);
    // The chevron points up or down the path, on that side of the button.
    if (const LevelMapPoint* point = GetMapPointByLevelId(LevelManager::GetBiggestUnlockedMainLevelId()))
        if (const Ref<Node> arrow = FindChild(kLevelDirectionArrow)) {
            // The button shows only while the spot is out of view, so comparing with the centre is
            // enough to tell the side. A spot at 800 with the view centred on 3000 is below: the
            // arrow is flipped and set at -66.
            const bool below = point->RealLocalPosition().y < GetCurrentViewRectInContent().Center().y;
            arrow->SetLocalScale({1, below ? -1.0f : 1.0f, 1});
            if (auto* rect = arrow->TryGet<RectTransform>())
                rect->SetAnchoredPosition({0, below ? -kDirectionArrowOffset : kDirectionArrowOffset});
        }
    // The same picture is put in again every tick while the button shows; its address is looked
    // up again only when the newest level changes.
    const int newest = LevelManager::GetBiggestUnlockedMainLevelId();
    if (newest != _directionIconLevelId) {
        _directionIconLevelId = newest;
        _directionIcon = GetLevelIcon(newest);
    }
    ReplaceSprite(kLevelDirectionIcon, false, &_directionIcon);
}

void LevelMapNewUI::LocateLevelOnOpen() {
    // An id below 1 means no level is remembered. This branch chooses one and does not read a
    // waiting show-next request, which therefore stays for a later opening.
    if (_currentLocatedLevelId < 1) {
        LevelMapPoint* point = GetCurrentPlayingOrMaxUnlockedPoint();
        if (!point) return;
        _currentLocatedLevelId = point->LevelId;
        SetViewToAnchoredPosition(GetFixedContentAnchoredPosFromLocalPos(point->RealLocalPosition()));
        SetPinToLocalPosition(point->RealLocalPosition());
        // View and pin are already placed by now; these conditions only leave out the automatic
        // tap.
        if (tutorial::GuideManager::IsGuideGroupTriggered(kGuideGroupLevelMapTour) || point->LevelId == kFirstLevelId)
            return;
        Routines::Start(TapAfterDelay(Ref<LevelMapNewUI>(this), _currentLocatedLevelId), GetUITransform());
        return;
    }
    LevelMapPoint* point = GetMapPointByLevelId(_currentLocatedLevelId);
    if (!point) return;  // the remembered level has no spot: view and pin keep their places
    SetViewToAnchoredPosition(GetFixedContentAnchoredPosFromLocalPos(point->RealLocalPosition()));
    SetPinToLocalPosition(point->RealLocalPosition());
    // Tested after view and pin stand on the remembered level, so the glide to the new one starts
    // from there.
    if (!AutoLocateLevelOnOpen || !LevelManager::IsLevelMapNeedShowNext) return;
    // Cleared before the target is looked up, so a request for a level without a spot is used up
    // and does not come back at the next opening.
    LevelManager::IsLevelMapNeedShowNext = false;
    const int next = LevelManager::ShowNextLevelId;
    LevelMapPoint* target = GetMapPointByLevelId(next);
    if (!target) return;
    // Stays false until the pin arrives. Describe reports it as "locateDone", which a script can
    // wait for.
    IsLocateViewDone = false;
    BlockInput();
    LocateOnLevelMapPoint(*target, [self = Ref<LevelMapNewUI>(this), next] {
        // This is static and needs no live screen, so it is written before the test of self.
        _currentLocatedLevelId = next;
        if (!self) return;
        self->UnblockInput();
        self->IsLocateViewDone = true;
        if (LevelMapPoint* tapped = self->GetMapPointByLevelId(next)) self->OnLevelMapPointClick(*tapped);
    });
}

// --- Loading what is in view ------------------------------------------------------------------------

void LevelMapNewUI::CheckLoadTemplate() {
    if (!_content) return;
    const Rect view = GetCurrentViewRectInContent();
    const int count = static_cast<int>(_levelMapItems.size());
    // -1 stands for no segment counted; PreloadAround answers it with two empty ranges.
    int min = -1, max = -1;
    for (int i = 0; i < count; ++i) {
        LevelMapItem& item = *_levelMapItems[static_cast<std::size_t>(i)];
        // A segment the view once reached keeps counting after it scrolls away, so the window only
        // grows. One that is merely preloaded does not count until the view touches it; otherwise
        // each tick would widen the window by its own preloads until the whole map was loaded.
        bool counts = item.IsLoadTemplate();
        if (!counts) {
            const level_map::SegmentSpan span{item.LocalPosition, item.Height};
            _checkItemPos = item.LocalPosition + glm::vec2(0, item.Height / 2);
            counts = level_map::SegmentTouchesView(view, span);
            if (!counts) _checkItemPos = item.LocalPosition - glm::vec2(0, item.Height / 2);
            // Creates the segment at once, unless its preload is under way and will deliver it.
            if (counts) item.LoadTemplate();
        }
        if (!counts) continue;
        if (min < 0) min = i;
        max = i;
    }
    // With segments 3 to 5 counted out of 12, this asks for 0 to 2 and 6 to 10. Repeated requests
    // are turned away by PreLoadTemplate.
    const level_map::PreloadRanges ranges = level_map::PreloadAround(min, max, count);
    for (int i = ranges.belowFrom; i <= ranges.belowTo; ++i)
        _levelMapItems[static_cast<std::size_t>(i)]->PreLoadTemplate();
    for (int i = ranges.aboveFrom; i <= ranges.aboveTo; ++i)
        _levelMapItems[static_cast<std::size_t>(i)]->PreLoadTemplate();

    for (const auto& point : _levelMapPoints) {
        if (!IsLevelMapPointInView(*point)) continue;
        const bool unlocked = LevelDataHandler::IsLevelUnlocked(point->LevelId);
        // A locked spot in view gets no marker and its base is hidden. Once the level is unlocked,
        // the next tick loads the marker and shows the base.
        if (unlocked) point->LoadTemplate();
        // The segment is matched by name and keeps the state even before its node exists, so spots
        // may be handled ahead of a segment that is still loading.
        for (const auto& item : _levelMapItems)
            if (item->TemplateName == point->MapTemplateName) item->SetBaseNodeActive(point->PointIndex, unlocked);
    }
}

}  // namespace torv::screens
