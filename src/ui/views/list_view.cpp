/*
 * Scrolls a long list with a small set of item views, laying out those near the viewport and
 * returning the rest to a cache kept by type. Init binds the adapter and fills the view; from then
 * on drags, the wheel and LateUpdate move the content, then recycle and insert at both ends, then
 * refresh the bounds that limit the next move. Item coordinates count from the view's leading
 * edge, and adding the content's position gives the place on screen. Self-sizing items are
 * inserted first and placed later, when the content's layout pass calls OnContentRebuild.
 */
#include "ui/views/list_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/canvas/scroll_physics.h"
#include "engine/core/clock.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"
#include "ui/views/list_view_adapter.h"
#include "ui/views/list_view_layout_util.h"

namespace torv::ui {

namespace {

constexpr float kStopSpeed = 1;               // units a second below which motion stops
constexpr float kVelocitySmoothing = 10;      // how fast the fling speed follows the drag
constexpr float kWheelScrollingSlowdown = 3;  // the elastic return while the wheel still turns
constexpr float kWheelStepUnits = ScrollRect::kWheelStepPixels;

LayoutAnchorType ContentAnchorFor(ListDirection d) {
    switch (d) {
        case ListDirection::TopToBottom:
            return LayoutAnchorType::TopStretch;
        case ListDirection::BottomToTop:
            return LayoutAnchorType::BottomStretch;
        case ListDirection::LeftToRight:
            return LayoutAnchorType::StretchLeft;
        case ListDirection::RightToLeft:
            return LayoutAnchorType::StretchRight;
    }
    return LayoutAnchorType::TopStretch;
}

}  // namespace

void ListView::Describe(ComponentFields<ListView>& f) {
    f.Field("viewport", &ListView::m_Viewport)
        .Field("content", &ListView::m_Content)
        .Field("direction", &ListView::m_Direction)
        .Field("movementType", &ListView::m_MovementType)
        .Field("elasticity", &ListView::m_Elasticity)
        .Field("inertia", &ListView::m_Inertia)
        .Field("decelerationRate", &ListView::m_DecelerationRate)
        .Field("scrollSensitivity", &ListView::m_ScrollSensitivity)
        .Field("bufferDistance", &ListView::m_BufferDistance)
        .Field("forceScrollMaxVelocity", &ListView::m_ForceScrollMaxVelocity)
        .Field("dynamicItemSize", &ListView::m_DynamicItemSize)
        .Field("initItemCount", &ListView::m_InitItemCount);
}

// --- Set-up ----------------------------------------------------------------------------------------

void ListView::Awake() {
    // viewRect falls back to this component when no viewport is set and dereferences it unchecked,
    // so it has to exist.
    GetNode().GetOrAdd<RectTransform>();
    m_CurrentMovementType = m_MovementType;
    if (m_Content) ListViewLayoutUtil::ChangeAnchorAndPivot(m_Content.Get(), ContentAnchorFor(m_Direction));
}

void ListView::OnEnable() {
    // The hook sits on the content's node and may outlive the list, so it holds a Ref that is
    // tested before the call instead of a bare `this`.
    if (ListDynamicItemContent* hook = dynamicItemContent())
        hook->SetOnContentRebuildListener([self = Ref<ListView>(this)] {
            if (self) self->OnContentRebuild();
        });
}

void ListView::OnDestroy() {
    onFirstActiveChange.Clear();
    onLastActiveChange.Clear();
    onBeginDrag.Clear();
    onDrag.Clear();
    onEndDrag.Clear();
}

void ListView::SetViewport(Ref<RectTransform> viewport) {
    m_Viewport = std::move(viewport);
}

void ListView::SetContent(Ref<RectTransform> content) {
    m_Content = std::move(content);
    // The cached hook belongs to the old content; clearing it makes dynamicItemContent look on the
    // new one when OnEnable registers the listener again.
    m_DynamicItemContent = {};
    if (m_Content) ListViewLayoutUtil::ChangeAnchorAndPivot(m_Content.Get(), ContentAnchorFor(m_Direction));
    if (IsActiveAndEnabled()) OnEnable();
}

void ListView::SetDirection(Direction direction) {
    m_Direction = direction;
    if (m_Content) ListViewLayoutUtil::ChangeAnchorAndPivot(m_Content.Get(), ContentAnchorFor(m_Direction));
}

RectTransform& ListView::viewRect() const {
    if (RectTransform* viewport = m_Viewport.Get()) return *viewport;
    return *GetNode().Get<RectTransform>();
}

ListDynamicItemContent* ListView::dynamicItemContent() {
    // Looked up on first use and then kept. While the content has no hook, each call searches
    // again, so one added later is still found.
    if (!m_DynamicItemContent && m_Content)
        if (auto* hook = m_Content->GetNode().TryGet<ListDynamicItemContent>())
            m_DynamicItemContent = Ref<ListDynamicItemContent>(hook);
    return m_DynamicItemContent.Get();
}

float ListView::p() const {
    return m_Content ? m_Content->GetAnchoredPosition()[axis()] : 0;
}

float ListView::contentLogicSize() const {
    // In the decreasing directions the max edge has the lower coordinate: min 0 and max -300 are a
    // size of 300.
    return std::abs(m_LimitSizeMax - m_LimitSizeMin);
}

int ListView::CachedCount() const {
    int count = 0;
    for (const auto& [type, stack] : m_CacheItemList) count += static_cast<int>(stack.size());
    return count;
}

// --- Binding and data ------------------------------------------------------------------------------

void ListView::Init(std::shared_ptr<IListViewAdapter> adapter) {
    // Binds once: a null adapter or a second call changes nothing.
    if (!adapter || m_InitFinished) return;
    m_Adapter = std::move(adapter);
    m_Adapter->SetListView(Ref<ListView>(this));
    m_ActiveItemList.clear();
    m_CacheItemList.clear();
    UpdateBounds();
    InitItemView();
    // Sent before m_InitFinished is set, while pointer moves and LateUpdate are still ignored. The
    // true state of both ends comes from CheckItemActive in a later LateUpdate.
    onFirstActiveChange.Emit(false);
    onLastActiveChange.Emit(false);
    m_InitFinished = true;
}

void ListView::InitItemView() {
    if (!m_Adapter || !m_Content) return;
    // Unmeasured views don't advance m_EndPosition, so distance can't end this loop and a fixed
    // count does. They go forward only, and the layout pass asked for here measures and places
    // them.
    if (m_DynamicItemSize) {
        for (int i = 0; i < m_InitItemCount; ++i) InsertItemView(true);
        if (ListDynamicItemContent* hook = dynamicItemContent()) LayoutRebuilder::MarkDirty(hook->GetNode());
        return;
    }
    // Fills the view plus its buffer: with a view of 600, a buffer of 100 and items of 80, the
    // ninth item brings the size to 720 and ends the loop. A failed insertion ends it too, or it
    // would spin.
    while (static_cast<int>(m_ActiveItemList.size()) < m_Adapter->GetCount() &&
           contentLogicSize() < viewPortSize() + m_BufferDistance)
        if (!InsertItemView(false)) break;
    // The size counts a view before the leading edge too, so after a jump the far end may still
    // fall short of the view; what is within reach at either end comes in now, not a frame later.
    while (static_cast<int>(m_ActiveItemList.size()) < m_Adapter->GetCount() && InsertItemView(false)) {
    }
}

void ListView::InsertData() {
    // Views already laid out stay where they are; new data is taken in from the current ends, as
    // far as it lies within reach.
    InitItemView();
}

void ListView::UpdateData() {
    if (!m_Adapter) return;
    // New data can change the size of views already placed, so the coming rebuild is asked to
    // measure the whole active set and not just its new views. Cached views need no update here,
    // as insertion binds them again.
    if (m_DynamicItemSize) m_ForceRebuild = true;
    for (const auto& view : m_ActiveItemList) m_Adapter->UpdateItemView(view.Get());
}

void ListView::Clean() {
    if (m_ActiveItemList.empty()) return;
    for (const auto& view : m_ActiveItemList) {
        m_CacheItemList[view->typeIndex()].push_back(view);
        Recycle(*view);
    }
    m_ActiveItemList.clear();
    m_LimitSizeMin = m_LimitSizeMax = 0;
    // The range 0 to -1 means empty: InsertForward then starts at -1 + 1 = 0, and ScrollTo counts
    // -1 - 0 + 1 = 0 views laid out.
    m_LimitIndexMin = 0;
    m_LimitIndexMax = -1;
    m_CurrentIndexMin = 0;
    m_CurrentIndexMax = -1;
    m_StartPosition = m_EndPosition = glm::vec2(0);
    UpdateContentSize();
    SetContentAnchoredPosition(glm::vec2(0));
}

void ListView::JumpTo(int dataIndex, float offset) {
    if (!m_Adapter || !m_Adapter->IsValidIndexInData(dataIndex)) return;
    Clean();
    // Set between Clean and InitItemView: the views of the old base are gone by now, and the
    // refill from view index 0 counts from the new one.
    m_Adapter->SetBaseIndex(dataIndex);
    glm::vec2 position{0};
    // A positive offset leaves a gap inside the leading edge in each direction. Top to bottom, 20
    // puts the content at y -20, so the item at coordinate 0 begins 20 below the top.
    switch (m_Direction) {
        case Direction::TopToBottom:
            position = {0, -offset};
            break;
        case Direction::BottomToTop:
            position = {0, offset};
            break;
        case Direction::LeftToRight:
            position = {offset, 0};
            break;
        case Direction::RightToLeft:
            position = {-offset, 0};
            break;
    }
    m_CurrentMovementType = m_MovementType;
    // A fling under way would carry the item away from where the jump put it.
    m_Velocity = glm::vec2(0);
    SetContentAnchoredPosition(position);
    InitItemView();
}

void ListView::ScrollTo(int dataIndex, float offset, float predictTime, bool useItemCenter,
                        std::function<void(float)> onFinish) {
    if (!m_Adapter || !m_Adapter->IsValidIndexInData(dataIndex)) return;
    // A call during a running scroll replaces its target and its callback, so the earlier callback
    // is not run. An index the adapter rejects returns above without touching either.
    m_ForceScrollTarget = m_Adapter->GetIndexInView(dataIndex);
    m_ForceScrolling = true;
    m_ForceScrollOffset = glm::vec2(0);
    // Taken as a plain axis coordinate, with no change of sign by direction: top to bottom, -20
    // rests the target 20 below the top.
    m_ForceScrollOffset[axis()] = offset;
    m_ForceScrollUseItemCenter = useItemCenter;
    const int laidOut = m_LimitIndexMax - m_LimitIndexMin + 1;
    const float average = laidOut > 0 ? contentLogicSize() / static_cast<float>(laidOut) : 0;
    // With nothing laid out yet (or no time) there is no estimate: go at full speed.
    float velocity = m_ForceScrollMaxVelocity;
    // Rows to go times the average row, over the time asked for: 20 rows over 2000 units average
    // 100, so going from row 2 to row 12 in 0.5 seconds gives 100 * -10 / 0.5 = -2000.
    // ForceScrollStep takes just the magnitude and finds the direction itself.
    if (average > 0 && predictTime > 0)
        velocity =
            average * (static_cast<float>(m_CurrentIndexMin - m_ForceScrollTarget) - offset / average) / predictTime;
    m_ForceScrollVelocity = std::clamp(velocity, -m_ForceScrollMaxVelocity, m_ForceScrollMaxVelocity);
    m_ForceScrollPredictTime = predictTime;
    m_ForceScrollFinishAction = std::move(onFinish);
    m_ForceScrollStartTime = Clock::RealTime();
}

// --- Insertion -------------------------------------------------------------------------------------

bool ListView::InsertItemView(bool forceForward) {
    if (!m_Adapter) return false;
    // Adds at most one view at each end per call; callers that need a full view loop.
    const float P = p(), V = viewPortSize(), B = m_BufferDistance;
    bool result = false;
    if (m_ActiveItemList.empty() || !m_Adapter->IsLastIndex(m_CurrentIndexMax)) {
        // Far edge of the last view as seen from the leading edge. Top to bottom with a view of
        // 600 and a buffer of 100, an edge at -650 lets one more in and -720 does not.
        // CacheItemView drops a view only when it starts strictly beyond the same limit, so a view
        // placed here isn't dropped again on the spot.
        const float e = m_EndPosition.y + P;
        if (Decreasing() ? e >= -V - B : e <= V + B) result = InsertForward() != nullptr;
    }
    if (!forceForward && (m_ActiveItemList.empty() || !m_Adapter->IsFirstIndex(m_CurrentIndexMin))) {
        // Near edge of the first view; one goes in front while that edge hasn't passed the buffer
        // before the leading edge.
        const float s = m_StartPosition.x + P;
        if (Decreasing() ? s < B : s > -B) result = InsertBackward() != nullptr;
    }
    return result;
}

ListItemView* ListView::InsertForward() {
    const int v = m_CurrentIndexMax + 1;
    ListItemView* view = GetItemView(v);
    // The index range is still untouched here, so a later call tries the same index again.
    if (!view) return nullptr;
    UpdateItemViewPosition(*view, m_EndPosition.y, view->size()[axis()], true);
    view->SetDirection(m_Direction);
    m_Adapter->UpdateItemView(view);
    m_ActiveItemList.push_back(Ref<ListItemView>(view));
    m_CurrentIndexMax = v;
    // Keeps the order of the nodes equal to the order of m_ActiveItemList; InsertBackward does the
    // same at the front.
    view->SetAsLastSibling();
    // A self-sizing view has no final size yet, so the end and the limits wait for
    // OnContentRebuild. Until then views added in a row share the same base.
    if (!m_DynamicItemSize) {
        m_EndPosition = Extent(*view, axis());
        UpdateLimitSize();
    }
    m_LimitIndexMax = std::max(m_LimitIndexMax, v);
    return view;
}

ListItemView* ListView::InsertBackward() {
    // Goes below 0 after a jump, where view index 0 is the item jumped to and earlier items have
    // negative indices. The adapter decides which of them are valid.
    const int v = m_CurrentIndexMin - 1;
    ListItemView* view = GetItemView(v);
    if (!view) return nullptr;
    UpdateItemViewPosition(*view, m_StartPosition.x, view->size()[axis()], false);
    view->SetDirection(m_Direction);
    m_Adapter->UpdateItemView(view);
    m_ActiveItemList.insert(m_ActiveItemList.begin(), Ref<ListItemView>(view));
    m_CurrentIndexMin = v;
    view->SetAsFirstSibling();
    if (!m_DynamicItemSize) {
        m_StartPosition = Extent(*view, axis());
        UpdateLimitSize();
    }
    m_LimitIndexMin = std::min(m_LimitIndexMin, v);
    return view;
}

ListItemView* ListView::GetItemView(int viewIndex) {
    if (!m_Adapter->IsValidIndexInView(viewIndex)) return nullptr;
    const int type = m_Adapter->GetType(viewIndex);
    ListItemView* view = nullptr;
    // Reuses the view of this type that was recycled last. If its Ref has gone empty, the entry is
    // dropped and a new view is made below.
    if (auto it = m_CacheItemList.find(type); it != m_CacheItemList.end() && !it->second.empty()) {
        view = it->second.back().Get();
        it->second.pop_back();
        if (view) view->OnReuse();
    }
    if (!view) view = m_Adapter->CreateItemView(viewIndex).Get();
    if (!view) return nullptr;
    view->SetParent(m_Content->GetNodeRef(), false);
    view->SetIndexInListView(viewIndex);
    view->SetTypeIndex(type);
    // The layout pass this asks for is what gets the view measured and placed.
    if (view->IsDynamicSize()) LayoutRebuilder::MarkDirty(m_Content->GetNode());
    return view;
}

// `base` is the edge shared with the neighbour. Going forward the view starts there; going
// backward it must end there, so its start is moved by its size. Top to bottom with base -200 and
// size 80, a view put in front starts at -120 and ends at -200.
void ListView::UpdateItemViewPosition(ListItemView& view, float base, float size, bool forward) {
    glm::vec2 at{0};
    switch (m_Direction) {
        case Direction::TopToBottom:
            at = {0, forward ? base : base + size};
            break;
        case Direction::BottomToTop:
            at = {0, forward ? base : base - size};
            break;
        case Direction::LeftToRight:
            at = {forward ? base : base - size, 0};
            break;
        case Direction::RightToLeft:
            at = {forward ? base : base + size, 0};
            break;
    }
    view.SetAnchoredPosition(at);
}

// Packs a start and an end along one axis, not a point: x is the near edge and y the far edge.
// That is also the form of m_StartPosition, read for its x, and m_EndPosition, read for its y.
glm::vec2 ListView::Extent(const ListItemView& view, int axis) {
    return {view.startPosition()[axis], view.endPosition()[axis]};
}

void ListView::UpdateLimitSize() {
    if (m_ActiveItemList.empty()) return;
    const ListItemView& first = *m_ActiveItemList.front();
    const ListItemView& last = *m_ActiveItemList.back();
    const int a = axis();
    const float firstStart = first.startPosition()[a], lastEnd = last.endPosition()[a];
    const bool isFirst = m_Adapter->IsFirstIndex(first.indexInListView());
    const bool isLast = m_Adapter->IsLastIndex(last.indexInListView());
    // Min is the near end and max the far end of what has been laid out since the last Clean,
    // whatever their sign. Recycling doesn't shrink them; they grow outward, except that the true
    // first or last item sets its edge exactly and may pull it in. Top to bottom, a min of 80 and
    // a max of -400 make a content size of 480.
    if (Decreasing()) {
        if (firstStart > m_LimitSizeMin || isFirst) m_LimitSizeMin = firstStart;
        if (lastEnd < m_LimitSizeMax || isLast) m_LimitSizeMax = lastEnd;
    } else {
        if (firstStart < m_LimitSizeMin || isFirst) m_LimitSizeMin = firstStart;
        if (lastEnd > m_LimitSizeMax || isLast) m_LimitSizeMax = lastEnd;
    }
    UpdateContentSize();
}

void ListView::UpdateContentSize() {
    if (!m_Content) return;
    glm::vec2 size = m_Content->GetSizeDelta();
    size[axis()] = contentLogicSize();
    m_Content->SetSizeDelta(size);
}

// --- Recycling -------------------------------------------------------------------------------------

void ListView::CacheItemView() {
    if (m_ActiveItemList.empty()) return;
    const float P = p(), V = viewPortSize(), B = m_BufferDistance;
    const int a = axis();
    // Tests the start, the edge nearest the viewport, so a view counts as beyond once the whole of
    // it is out. beyondNear tests the end for the same reason.
    const auto beyondFar = [&](const ListItemView& v) {
        const float s = v.startPosition()[a] + P;
        return Decreasing() ? s < -V - B : s > V + B;
    };
    const auto beyondNear = [&](const ListItemView& v) {
        const float e = v.endPosition()[a] + P;
        return Decreasing() ? e > B : e < -B;
    };
    // A copy, because m_ActiveItemList is erased from below while the indices here must stay
    // valid.
    const std::vector<Ref<ListItemView>> views = m_ActiveItemList;
    const int n = static_cast<int>(views.size());
    std::vector<Ref<ListItemView>> marked;

    int i = n - 1;
    // Walks inward and stops at the first view still within reach or still unmeasured; a dirty
    // view's position says nothing yet about where it belongs.
    for (; i >= 0 && beyondFar(*views[i]) && !views[i]->isDirty(); --i) marked.push_back(views[i]);
    // When the whole list is past the far limit, i ends at -1 and the first view stands in. Its
    // index and extent then remain as the place from which insertion goes on, even though the view
    // itself is recycled.
    const ListItemView& lastKept = *views[i >= 0 ? i : 0];
    m_CurrentIndexMax = lastKept.indexInListView();
    // A dirty view gives its index but not its extent, so the last measured edge stays in force.
    if (!lastKept.isDirty()) m_EndPosition = Extent(lastKept, a);

    int j = 0;
    // A view marked by both walks would enter the cache twice and could then be handed out for two
    // items at once.
    for (; j < n && beyondNear(*views[j]) && !views[j]->isDirty(); ++j)
        if (std::find(marked.begin(), marked.end(), views[j]) == marked.end()) marked.push_back(views[j]);
    const ListItemView& firstKept = *views[j < n ? j : n - 1];
    m_CurrentIndexMin = firstKept.indexInListView();
    if (!firstKept.isDirty()) m_StartPosition = Extent(firstKept, a);

    for (const auto& view : marked) {
        std::erase(m_ActiveItemList, view);
        m_CacheItemList[view->typeIndex()].push_back(view);
        Recycle(*view);
    }
}

void ListView::Recycle(ListItemView& view) {
    // Puts back the name remembered by SetName, which may have been changed on the node while in
    // use.
    if (!view.m_Name.empty()) view.GetNode().SetName(view.m_Name);
    // A self-sizing view returns to the cache dirty, as its next item may have another size; a
    // fixed one goes back ready to place.
    view.MarkDirty(view.IsDynamicSize());
    view.OnRecycle();
}

void ListView::UpdateItemViewList() {
    // Recycling comes first: it brings the end positions up to date for the insertion and frees
    // views that the insertion can use at once.
    CacheItemView();
    InsertItemView(false);
}

void ListView::CheckItemActive() {
    if (!m_Adapter) return;
    // Looks at the views laid out, so an end counts as active while it is still in the buffer
    // outside the viewport. Listeners hear of changes only.
    const bool first = m_Adapter->IsFirstIndex(m_CurrentIndexMin);
    if (first != m_FirstActive) {
        m_FirstActive = first;
        onFirstActiveChange.Emit(first);
    }
    const bool last = m_Adapter->IsLastIndex(m_CurrentIndexMax);
    if (last != m_LastActive) {
        m_LastActive = last;
        onLastActiveChange.Emit(last);
    }
}

// --- Bounds and movement -------------------------------------------------------------------------------

void ListView::UpdateMoveType(glm::vec2 delta) {
    if (m_ActiveItemList.empty() || !m_Adapter) {
        m_CurrentMovementType = m_MovementType;
        return;
    }
    // The configured movement applies just where a true end of the data is laid out. Elsewhere the
    // content's edge is merely the last item made so far, and limiting the move there would stop
    // the list before its end.
    const bool f = m_Adapter->IsFirstIndex(m_LimitIndexMin);
    const bool l = m_Adapter->IsLastIndex(m_LimitIndexMax);
    const float d = delta[axis()], P = p(), V = viewPortSize();
    const float nearEdge = m_LimitSizeMin + P + d, farEdge = m_LimitSizeMax + P + d;
    bool configured = false;
    if (f && l)
        configured = true;
    else if (f)
        configured = Decreasing() ? (d < 0 || nearEdge <= 0) : (nearEdge >= 0 || d > 0);
    else if (l)
        configured = Decreasing() ? (d > 0 || farEdge >= -V) : (farEdge <= V || d < 0);
    m_CurrentMovementType = configured ? m_MovementType : MovementType::Unrestricted;
}

float ListView::LeadingEdge() const {
    // In the view's local coordinates, which count from its pivot: a view 600 high with a centred
    // pivot has its top at 300.
    const Rect r = viewRect().GetRect();
    switch (m_Direction) {
        case Direction::TopToBottom:
            return r.Max().y;
        case Direction::BottomToTop:
            return r.min.y;
        case Direction::LeftToRight:
            return r.min.x;
        case Direction::RightToLeft:
            return r.Max().x;
    }
    return 0;
}

void ListView::UpdateBounds() {
    const Rect r = viewRect().GetRect();
    m_ViewBounds = {r.Center(), r.size};
    // Needs the view box set above, since GetBounds copies it for the cross axis, where the
    // content then never appears out of bounds.
    m_ContentBounds = GetBounds();
    if (m_Content) m_ContentBounds = AdjustBounds(m_ViewBounds, m_Content->GetPivot(), m_ContentBounds);
}

ListView::Box ListView::GetBounds() const {
    if (!m_Content) return {};
    // Worked top to bottom: leading edge 300, items from 0 to -1000, content at 200. The centre is
    // 300 - 500 + 200 = 0, so the box spans -500 to 500.
    Box box = m_ViewBounds;
    const int a = axis();
    // Item coordinates count from the leading edge, wherever the view's pivot lies.
    box.center[a] = LeadingEdge() + (m_LimitSizeMin + m_LimitSizeMax) / 2 + p();
    box.size[a] = contentLogicSize();
    return box;
}

ListView::Box ListView::AdjustBounds(const Box& view, glm::vec2 pivot, Box content) {
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size[a] - content.size[a];
        // Content shorter than the view is treated as filling it, grown away from the pivot, so
        // that a short list rests without a correction. View 600, content 200 at the top with
        // pivot 1: the centre moves down by 400 * 0.5 and the top edge stays.
        if (excess > 0) {
            content.center[a] -= excess * (pivot[a] - 0.5f);
            content.size[a] = view.size[a];
        }
    }
    return content;
}

glm::vec2 ListView::InternalCalculateOffset(const Box& view, const Box& content, Direction direction, MovementType type,
                                            glm::vec2 delta) {
    glm::vec2 offset{0};
    if (type == MovementType::Unrestricted) return offset;
    const int a = ListAxis(direction);
    // Edges as they will be after `delta`. The result is what must be added to close a gap: with
    // the view's top at 300 and the content's at 260 it is 40, and it is 0 while the content
    // covers the view. AdjustBounds keeps the content no smaller than the view, so a gap opens at
    // one side at most.
    const float mn = content.Min()[a] + delta[a], mx = content.Max()[a] + delta[a];
    if (a == 0) {
        if (view.Min().x < mn)
            offset.x = view.Min().x - mn;
        else if (view.Max().x > mx)
            offset.x = view.Max().x - mx;
    } else {
        if (view.Max().y > mx)
            offset.y = view.Max().y - mx;
        else if (view.Min().y < mn)
            offset.y = view.Min().y - mn;
    }
    return offset;
}

glm::vec2 ListView::CalculateOffset(glm::vec2 delta) const {
    // Works from the stored boxes, so UpdateBounds must have run since the content last moved.
    return InternalCalculateOffset(m_ViewBounds, m_ContentBounds, m_Direction, m_CurrentMovementType, delta);
}

void ListView::SetContentAnchoredPosition(glm::vec2 position) {
    if (!m_Content) return;
    glm::vec2 next = m_Content->GetAnchoredPosition();
    // Takes over the scroll axis alone; the other coordinate of `position` is ignored. An
    // unchanged position returns before the bounds are touched.
    next[axis()] = position[axis()];
    if (next == m_Content->GetAnchoredPosition()) return;
    m_Content->SetAnchoredPosition(next);
    UpdateBounds();
}

// --- Pointer events --------------------------------------------------------------------------------

bool ListView::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    return kind == Down || kind == BeginDrag || kind == Drag || kind == EndDrag || kind == Cancel || kind == Scroll;
}

void ListView::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down:
            OnPotentialDrag();
            break;
        case PointerEventKind::BeginDrag:
            OnBeginDragEvent(event);
            break;
        case PointerEventKind::Drag:
            OnDragEvent(event);
            break;
        case PointerEventKind::EndDrag:
        // A cancelled pointer ends the drag like a release, so m_Dragging isn't left set and
        // LateUpdate can move the content again.
        case PointerEventKind::Cancel:
            OnEndDragEvent(event);
            break;
        case PointerEventKind::Scroll:
            OnScroll(event);
            break;
        default:
            break;
    }
}

void ListView::OnPotentialDrag() {
    // A press stops a fling under the finger, even if no drag follows.
    m_Velocity = glm::vec2(0);
}

void ListView::OnBeginDragEvent(const PointerEvent& event) {
    // Listeners are told of the gesture even when the list itself won't follow it, as before Init
    // or during a forced scroll.
    onBeginDrag.Emit(event);
    if (!IsActiveAndEnabled() || !m_InitFinished || m_ForceScrolling || !m_Content) return;
    UpdateBounds();
    if (!viewRect().ScreenToLocal(event.position, m_PointerStartLocalCursor)) m_PointerStartLocalCursor = glm::vec2(0);
    m_ContentStartPosition = m_Content->GetAnchoredPosition();
    m_Dragging = true;
    // CalculateOffset gives 0 for this type, so the content can follow the finger past an end
    // until the limits are chosen again.
    m_CurrentMovementType = MovementType::Unrestricted;
}

void ListView::OnDragEvent(const PointerEvent& event) {
    onDrag.Emit(event);
    if (!m_Dragging || !IsActiveAndEnabled() || !m_InitFinished || m_ForceScrolling || !m_Content) return;
    glm::vec2 local;
    if (!viewRect().ScreenToLocal(event.position, local)) return;
    const glm::vec2 current = m_Content->GetAnchoredPosition();
    // Measured from where the drag began and not from the last event, so corrections to single
    // steps don't add up.
    glm::vec2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - current);
    position += offset;
    if (m_CurrentMovementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= scroll::RubberDelta(offset[a], m_ViewBounds.size[a]);
    SetContentAnchoredPosition(position);
    UpdateItemViewList();
    UpdateBounds();
}

void ListView::OnEndDragEvent(const PointerEvent& event) {
    onEndDrag.Emit(event);
    if (!m_Dragging) return;
    m_Dragging = false;
    // The drag left the content unrestricted; content let go past an end must come back even
    // when the finger stood still before it rose.
    UpdateMoveType(glm::vec2(0));
}

void ListView::OnScroll(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || !m_InitFinished || m_ForceScrolling || !m_Content) return;
    UpdateBounds();
    // The engine's wheel is one vertical axis; the horizontal component stays 0.
    const float dx = 0, dy = -event.scrollDelta * kWheelStepUnits;
    glm::vec2 move{0};
    if (axis() == 1)
        move = {0, std::abs(dx) > std::abs(dy) ? dx : dy};
    else
        move = {std::abs(dy) > std::abs(dx) ? dy : dx, 0};
    // Read and cleared by the next LateUpdate, where it slows the elastic return while the wheel
    // is turning.
    m_Scrolling = true;
    move *= m_ScrollSensitivity;
    UpdateMoveType(move);
    const glm::vec2 current = m_Content->GetAnchoredPosition();
    glm::vec2 position = current + move;
    // Clamped content is stopped at the end here. Elastic content may pass it and is brought back
    // by LateUpdate.
    if (m_CurrentMovementType == MovementType::Clamped) position += CalculateOffset(position - current);
    SetContentAnchoredPosition(position);
    UpdateItemViewList();
    UpdateBounds();
}

// --- The frame ---------------------------------------------------------------------------------------

void ListView::LateUpdate(float) {
    if (!m_Content || !m_InitFinished) return;
    CheckItemActive();
    UpdateBounds();
    // Unscaled, so the list keeps its pace when game time is slowed or stopped.
    const float dt = Clock::UnscaledDeltaTime();
    // A forced scroll has the frame to itself: fling and elastic return wait until it is done.
    if (m_ForceScrolling) {
        ForceScrollStep(dt);
        return;
    }
    const int a = axis();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!m_Dragging && (offset != glm::vec2(0) || m_Velocity != glm::vec2(0))) {
        const glm::vec2 current = m_Content->GetAnchoredPosition();
        glm::vec2 position = current;
        // The elastic return comes before inertia, so a fling that has passed an end is pulled
        // back by the spring and not merely slowed.
        if (m_CurrentMovementType == MovementType::Elastic && offset[a] != 0) {
            float speed = m_Velocity[a];
            const float smoothTime = m_Scrolling ? m_Elasticity * kWheelScrollingSlowdown : m_Elasticity;
            position[a] = scroll::SmoothDamp(current[a], current[a] + offset[a], speed, smoothTime, dt);
            if (std::abs(speed) < kStopSpeed) speed = 0;
            m_Velocity[a] = speed;
        } else if (m_Inertia) {
            // The rate is the share of speed left after one second: at 0.1, a speed of 1000 falls
            // to 100 in that time. The power of dt makes this the same at any frame rate.
            m_Velocity[a] *= std::pow(m_DecelerationRate, dt);
            if (std::abs(m_Velocity[a]) < kStopSpeed) m_Velocity[a] = 0;
            position[a] += m_Velocity[a] * dt;
        } else {
            m_Velocity[a] = 0;
        }
        // Chosen after the step is known, because a move can reach a true end, or leave it, within
        // this frame.
        UpdateMoveType(position - current);
        if (m_CurrentMovementType == MovementType::Clamped) position += CalculateOffset(position - current);
        SetContentAnchoredPosition(position);
        UpdateItemViewList();
        UpdateBounds();
    }
    const glm::vec2 now = m_Content->GetAnchoredPosition();
    if (m_Dragging && m_Inertia && dt > 0) {
        const glm::vec2 fresh = (now - m_PrevPosition) / dt;
        // Moves the fling speed part of the way to the drag speed: at 60 frames a second the share
        // is 10 / 60, so a drag of 600 from rest gives 100 after one frame. The cap of 1 prevents
        // overshoot on a long frame. A finger held still feeds in 0, so the fling dies down before
        // release.
        m_Velocity += (fresh - m_Velocity) * std::min(1.0f, kVelocitySmoothing * dt);
    }
    // Stored after the speed above is worked out, which needs the position of the frame before.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds || now != m_PrevPosition) {
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_PrevPosition = now;
    }
    m_Scrolling = false;
}

void ListView::ForceScrollStep(float dt) {
    const int a = axis();
    const glm::vec2 current = m_Content->GetAnchoredPosition();
    glm::vec2 position = current;
    float speed = std::abs(m_ForceScrollVelocity);
    bool finished = false;
    // The target has no view yet, so its place is unknown: run toward it by index and let
    // UpdateItemViewList bring views in until it appears.
    if (m_ForceScrollTarget < m_CurrentIndexMin || m_ForceScrollTarget > m_CurrentIndexMax) {
        // The estimate counts whole rows: an offset that makes up for them leaves it no speed.
        if (speed == 0) speed = m_ForceScrollMaxVelocity;
        // Toward later items raises the content's coordinate in the decreasing directions.
        const bool later = m_ForceScrollTarget > m_CurrentIndexMax;
        glm::vec2 move{0};
        // Covers four cases with one test: later items raise the coordinate in decreasing lists,
        // and earlier items raise it in the others.
        move[a] = dt * speed * ((later == Decreasing()) ? 1.0f : -1.0f);
        UpdateMoveType(move);
        position += move;
    } else {
        const auto it = std::find_if(m_ActiveItemList.begin(), m_ActiveItemList.end(), [&](const auto& view) {
            return view && view->indexInListView() == m_ForceScrollTarget;
        });
        if (it == m_ActiveItemList.end()) {
            // State is cleared before the throw, so the next frame doesn't run into the same
            // error; the callback is dropped uncalled.
            m_ForceScrolling = false;
            m_ForceScrollFinishAction = {};
            throw std::runtime_error("force scroll target item view is null");
        }
        const ListItemView& target = **it;
        // An unmeasured view has no final position to aim at, so the content waits where it is for
        // the layout pass.
        if (target.isDirty()) return;
        // The content position that brings the target to the offset: a target starting at -1200
        // with offset 0 needs 1200, or 1240 if it is 80 high and its centre is used.
        glm::vec2 goal =
            m_ForceScrollOffset - (m_ForceScrollUseItemCenter ? target.centerPosition() : target.startPosition());
        UpdateMoveType(goal - current);
        // Near a true end the goal is pulled back so that no gap opens, and the target then rests
        // short of its offset. Worked out again each frame, as more items may have been laid out.
        goal += CalculateOffset(goal - current);
        // Counted in rows the target may be no way off while the content stands out of line
        // with it: the rest of the way then takes the time asked for.
        if (speed == 0 && position[a] != goal[a]) {
            const float distance = std::abs(goal[a] - position[a]);
            speed = m_ForceScrollPredictTime > 0
                        ? std::min(distance / m_ForceScrollPredictTime, m_ForceScrollMaxVelocity)
                        : m_ForceScrollMaxVelocity;
            // Kept for the frames that follow; worked out anew from the shrinking distance, the
            // speed would drop every frame and the time asked for would be missed.
            m_ForceScrollVelocity = speed;
        }
        const float step = dt * speed;
        // The step is cut off at the goal, so the position lands on it exactly and the equality
        // test below can be relied on.
        if (position[a] < goal[a])
            position[a] = std::min(position[a] + step, goal[a]);
        else if (position[a] > goal[a])
            position[a] = std::max(position[a] - step, goal[a]);
        finished = position[a] == goal[a];
    }
    SetContentAnchoredPosition(position);
    UpdateItemViewList();
    UpdateBounds();
    if (!finished) return;
    m_ForceScrolling = false;
    // Taken out and cleared before the call, so that a callback starting another ScrollTo doesn't
    // have its new state wiped. It receives the real seconds the scroll took.
    auto done = std::move(m_ForceScrollFinishAction);
    m_ForceScrollFinishAction = {};
    if (done) done(static_cast<float>(Clock::RealTime() - m_ForceScrollStartTime));
}

// --- Self-sizing items ---------------------------------------------------------------------------------

void ListView::OnContentRebuild() {
    if (!m_DynamicItemSize || m_ActiveItemList.empty() || !m_Adapter) return;
    // A layout pass with nothing new to measure ends here, including one that follows from the
    // resizing below.
    if (std::none_of(m_ActiveItemList.begin(), m_ActiveItemList.end(), [](const auto& v) { return v->isDirty(); }))
        return;
    if (m_ForceRebuild) {
        RebuildAll();
        m_ForceRebuild = false;
    } else {
        // Forward has to go first. On a first fill no view is measured yet: this pass places the
        // whole list from its start and leaves nothing for the backward pass, which would
        // otherwise stack the items in front of the start.
        RebuildForward();
        RebuildBackward();
    }
    UpdateLimitSize();
    // A self-sizing view added here asks for another layout pass, so the list fills step by step,
    // pass after pass, until the buffer is covered.
    InsertItemView(false);
}

void ListView::RebuildAll() {
    const int a = axis();
    // Sets both parts to the near edge, an empty extent from which the first view is placed again:
    // (-80, -160) becomes (-80, -80). The near edge stays put and changes in size push later items
    // along.
    m_StartPosition = glm::vec2(m_StartPosition.x);
    m_EndPosition = m_StartPosition;
    for (const auto& view : m_ActiveItemList) {
        view->CulSize();
        UpdateItemViewPosition(*view, m_EndPosition.y, view->size()[a], true);
        m_EndPosition = Extent(*view, a);
    }
}

void ListView::RebuildForward() {
    const float P = p(), V = viewPortSize(), B = m_BufferDistance;
    const float e = m_EndPosition.y + P;
    if (!(Decreasing() ? e > -V - B : e < V + B)) return;
    const int a = axis();
    // The views after the last one laid out were appended since.
    auto lastLaid =
        std::find_if(m_ActiveItemList.rbegin(), m_ActiveItemList.rend(), [](const auto& v) { return !v->isDirty(); });
    // `base()` of the reverse search is the element after the last measured view; with none
    // measured it is the first view.
    for (auto it = lastLaid.base(); it != m_ActiveItemList.end(); ++it) {
        ListItemView& view = **it;
        // Measuring precedes placing, since the far edge read back by Extent depends on the new
        // size. It also clears the dirty flag, which takes the view out of later rebuilds.
        view.CulSize();
        UpdateItemViewPosition(view, m_EndPosition.y, view.size()[a], true);
        m_EndPosition = Extent(view, a);
    }
}

void ListView::RebuildBackward() {
    const float P = p(), B = m_BufferDistance;
    const float s = m_StartPosition.x + P;
    if (!(Decreasing() ? s < B : s > -B)) return;
    const int a = axis();
    // The views before the first one laid out were put in front since; the nearest goes first.
    auto firstLaid =
        std::find_if(m_ActiveItemList.begin(), m_ActiveItemList.end(), [](const auto& v) { return !v->isDirty(); });
    // Starts at the view just before the first measured one and walks to the front, so each view
    // ends where the one placed before it starts.
    for (auto it = std::make_reverse_iterator(firstLaid); it != m_ActiveItemList.rend(); ++it) {
        ListItemView& view = **it;
        view.CulSize();
        UpdateItemViewPosition(view, m_StartPosition.x, view.size()[a], false);
        m_StartPosition = Extent(view, a);
    }
}

}  // namespace torv::ui
