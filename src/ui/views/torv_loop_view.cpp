#include "ui/views/torv_loop_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_physics.h"
#include "engine/core/clock.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"
#include "ui/views/list_view_layout_util.h"

namespace torv::ui {

namespace {

constexpr float kStopSpeed = 1;
constexpr float kVelocitySmoothing = 10;
/// A window takes one more item when the view holds this much of an item beyond a whole count.
constexpr float kPartialItemShare = 0.7f;
constexpr float kNearlyZero = 1e-5f;
constexpr float kScrollEpsilon = 0.001f;
constexpr float kInstantSeconds = 0.0001f;

bool NearlyZero(float v) {
    return std::abs(v) < kNearlyZero;
}

}  // namespace

void TorvHorizontalLoopView::Describe(ComponentFields<TorvHorizontalLoopView>& f) {
    DescribeLoop(f);
}

void TorvVerticalLoopView::Describe(ComponentFields<TorvVerticalLoopView>& f) {
    DescribeLoop(f);
}

// --- Set-up ----------------------------------------------------------------------------------------

void TorvLoopView::Awake() {
    GetNode().GetOrAdd<RectTransform>();
    _currentIndex = 0;
    _itemList.clear();
    _isInit = false;
}

void TorvLoopView::OnDestroy() {
    ClearItemList();
}

RectTransform& TorvLoopView::ViewportRect() const {
    if (RectTransform* viewport = Viewport.Get()) return *viewport;
    return *GetNode().Get<RectTransform>();
}

int TorvLoopView::WindowFor(float q) {
    const int n = static_cast<int>(std::ceil(q));
    return q + kPartialItemShare > static_cast<float>(n) ? n + 1 : n;
}

void TorvLoopView::Initialize(int totalCount, int index, CreateItem onCreate, DeleteItem onDelete, UpdateItem onUpdate,
                              int viewCount, const Object* owner) {
    if (!Content) return;
    LayoutRebuilder::Rebuild(GetNode());
    const Rect view = ViewportRect().GetRect();
    _viewBounds = {view.Center(), view.size};
    _viewItemCount = viewCount >= 0 ? viewCount : InternalCalculateViewItemCount();
    _viewItemCount = std::max(0, std::min(_viewItemCount, totalCount));
    TotalCount = std::max(0, totalCount);
    Content->SetSizeDelta(InternalCalculateContentSize());
    _currentIndex = _previousIndex = std::clamp(index, 0, std::max(0, TotalCount - _viewItemCount));
    _onCreateItem = std::move(onCreate);
    _onDeleteItem = std::move(onDelete);
    _onUpdateItem = std::move(onUpdate);
    _owner = owner ? owner->GetLifeline() : nullptr;
    _dragging = false;
    _prevPosition = glm::vec2(0);
    _velocity = glm::vec2(0);
    _isInit = true;
    FillItemList();
}

void TorvLoopView::DeInitialize() {
    if (!_isInit) return;
    _isInit = false;
    ClearItemList();
}

// --- The window ------------------------------------------------------------------------------------

TorvLoopView::ItemEntity TorvLoopView::InternalCreateItem(int index) {
    ItemEntity entity;
    if (!_onCreateItem || !OwnerAlive()) return entity;
    entity.Item = _onCreateItem(index);
    if (!entity.Item || !entity.Item->Obj()) return entity;
    Node& obj = *entity.Item->Obj();
    obj.SetParent(Content->GetNodeRef(), false);
    entity.ObjRectTrans = obj.GetOrAdd<RectTransform>();
    entity.ObjRectTrans->SetAnchors(ItemAnchor(), ItemAnchor());
    entity.Index = -1;
    return entity;
}

void TorvLoopView::InternalDeleteItem(const ItemEntity& entity) {
    if (_onDeleteItem && entity.Item && OwnerAlive()) _onDeleteItem(entity.Item);
}

void TorvLoopView::Show(const ItemEntity& entity, bool shown) {
    if (entity.Item && entity.Item->Obj()) entity.Item->Obj()->SetActive(shown);
}

void TorvLoopView::InternalUpdateItem(ItemEntity& entity, int index) {
    if (entity.Index == index) return;
    entity.Index = index;
    if (entity.ObjRectTrans) entity.ObjRectTrans->SetAnchoredPosition(InternalGetItemPosition(index));
    if (_onUpdateItem && entity.Item && OwnerAlive()) _onUpdateItem(index, entity.Item);
}

void TorvLoopView::ClearItemList() {
    for (const ItemEntity& entity : _itemList) InternalDeleteItem(entity);
    InternalDeleteItem(_headBufItem);
    InternalDeleteItem(_tailBufItem);
    _itemList.clear();
    _headBufItem = {};
    _tailBufItem = {};
}

void TorvLoopView::FillItemList() {
    ClearItemList();
    const int c = _currentIndex;
    std::vector<ItemEntity> made;
    made.reserve(static_cast<std::size_t>(_viewItemCount) + 2);
    for (int i = 0; i < _viewItemCount + 2; ++i) made.push_back(InternalCreateItem(c + i));
    _headBufItem = made.front();
    _tailBufItem = made.back();
    _itemList.assign(made.begin() + 1, made.end() - 1);
    for (int k = 0; k < _viewItemCount; ++k) InternalUpdateItem(_itemList[static_cast<std::size_t>(k)], c + k);
    if (c - 1 >= 0)
        InternalUpdateItem(_headBufItem, c - 1);
    else
        Show(_headBufItem, false);
    if (c + _viewItemCount < TotalCount)
        InternalUpdateItem(_tailBufItem, c + _viewItemCount);
    else
        Show(_tailBufItem, false);
    SetContentAnchoredPosition(InternalCalculatePositionWithIndex(c));
}

void TorvLoopView::SetCurrentIndex(int index) {
    _currentIndex = _previousIndex = std::clamp(index, 0, std::max(0, TotalCount - _viewItemCount));
    FillItemList();
    if (_currentIndex + 3 < index) SetContentAnchoredPosition(InternalCalculatePositionWithIndex(_currentIndex + 3));
}

void TorvLoopView::SetContentAnchoredPosition(glm::vec2 position) {
    if (!Content) return;
    position = InternalSetContentAnchoredPosition(position);
    if (position == Content->GetAnchoredPosition()) return;
    Content->SetAnchoredPosition(position);
    UpdateBounds();
    _currentIndex = InternalCalculateIndex(position);
    UpdateItemList();
}

void TorvLoopView::UpdateItemList() {
    const int first = std::clamp(_currentIndex, 0, std::max(0, TotalCount - _viewItemCount));
    const int prev = _previousIndex;
    if (first == prev || _itemList.empty()) {
        _previousIndex = first;
        return;
    }
    const int moves = std::abs(first - prev);
    const int length = static_cast<int>(_itemList.size());
    for (int i = 0; i < moves; ++i) {
        if (prev < first) {
            Show(_tailBufItem, true);
            _itemList.push_back(_tailBufItem);
            _tailBufItem = _headBufItem;
            _headBufItem = _itemList.front();
            _itemList.erase(_itemList.begin());
            InternalUpdateItem(_itemList.back(), prev + i + _viewItemCount);
        } else {
            Show(_headBufItem, true);
            _itemList.insert(_itemList.begin(), _headBufItem);
            _headBufItem = _tailBufItem;
            _tailBufItem = _itemList.back();
            _itemList.pop_back();
            InternalUpdateItem(_itemList.front(), prev - i - 1);
        }
    }
    if (prev < first && first + length < TotalCount) InternalUpdateItem(_tailBufItem, first + length);
    if (prev > first && first - 1 >= 0) InternalUpdateItem(_headBufItem, first - 1);
    Show(_headBufItem, first - 1 >= 0);
    Show(_tailBufItem, first + length < TotalCount);
    _previousIndex = first;
}

// --- Bounds ----------------------------------------------------------------------------------------

void TorvLoopView::UpdateBounds() {
    RectTransform& viewport = ViewportRect();
    const Rect view = viewport.GetRect();
    _viewBounds = {view.Center(), view.size};
    if (!Content) return;
    glm::vec2 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : Content->GetWorldCorners()) {
        const glm::vec2 local = viewport.WorldToLocal(corner);
        mn = glm::min(mn, local);
        mx = glm::max(mx, local);
    }
    Box content{(mn + mx) * 0.5f, mx - mn};
    const glm::vec2 pivot = Content->GetPivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = _viewBounds.size[a] - content.size[a];
        if (excess > 0) {
            content.center[a] -= excess * (pivot[a] - 0.5f);
            content.size[a] = _viewBounds.size[a];
        }
    }
    _contentBounds = content;
}

// --- Dragging and the frame ------------------------------------------------------------------------

bool TorvLoopView::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    return kind == BeginDrag || kind == Drag || kind == EndDrag || kind == Cancel;
}

void TorvLoopView::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::BeginDrag:
            OnBeginDrag(event);
            break;
        case PointerEventKind::Drag:
            OnDrag(event);
            break;
        case PointerEventKind::EndDrag:
        case PointerEventKind::Cancel:
            OnEndDrag(event);
            break;
        default:
            break;
    }
}

void TorvLoopView::OnBeginDrag(const PointerEvent& event) {
    if (!IsActive() || !Content) return;
    UpdateBounds();
    if (!ViewportRect().ScreenToLocal(event.position, _pointerStartLocalCursor))
        _pointerStartLocalCursor = glm::vec2(0);
    _contentStartPosition = Content->GetAnchoredPosition();
    _dragging = true;
}

void TorvLoopView::OnDrag(const PointerEvent& event) {
    if (!IsActive() || !_dragging || !Content) return;
    glm::vec2 local;
    if (!ViewportRect().ScreenToLocal(event.position, local)) return;
    UpdateBounds();
    glm::vec2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - Content->GetAnchoredPosition());
    position += offset;
    for (int a = 0; a < 2; ++a)
        if (!NearlyZero(offset[a])) position[a] -= scroll::RubberDelta(offset[a], _viewBounds.size[a]);
    SetContentAnchoredPosition(position);
}

void TorvLoopView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
}

void TorvLoopView::LateUpdate(float) {
    if (!IsActive() || !Content) return;
    Tick(Clock::UnscaledDeltaTime());
}

void TorvLoopView::Tick(float dt) {
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
        glm::vec2 position = Content->GetAnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (NearlyZero(offset[a])) {
                if (_inertia) {
                    _velocity[a] *= std::pow(_decelerationRate, dt);
                    if (std::abs(_velocity[a]) < kStopSpeed) _velocity[a] = 0;
                    position[a] += _velocity[a] * dt;
                } else {
                    _velocity[a] = 0;
                }
            } else {
                float speed = _velocity[a];
                position[a] = scroll::SmoothDamp(position[a], position[a] + offset[a], speed, Elasticity, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0;
                _velocity[a] = speed;
            }
        }
        SetContentAnchoredPosition(position);
    }
    const glm::vec2 now = Content->GetAnchoredPosition();
    if (_dragging && _inertia && dt > 0) {
        const glm::vec2 fresh = (now - _prevPosition) / dt;
        _velocity += (fresh - _velocity) * std::min(1.0f, kVelocitySmoothing * dt);
    }
    _prevPosition = now;
}

// --- The layout along the axis ---------------------------------------------------------------------

int TorvLoopView::InternalCalculateViewItemCount() const {
    const float step = Step();
    return step > 0 ? WindowFor(GetNode().Get<RectTransform>()->GetSize()[_axis] / step) : 0;
}

glm::vec2 TorvLoopView::InternalCalculateContentSize() const {
    glm::vec2 size(0);
    size[_axis] = HeaderSpace + Step() * static_cast<float>(TotalCount) + FooterSpace;
    return size;
}

glm::vec2 TorvLoopView::InternalGetItemPosition(int i) const {
    glm::vec2 position(0);
    position[_axis] = Direction() * (HeaderSpace + ItemSize[_axis] / 2 + Step() * static_cast<float>(i));
    return position;
}

glm::vec2 TorvLoopView::InternalCalculatePositionWithIndex(int i) const {
    glm::vec2 position(0);
    position[_axis] = -Direction() * (HeaderSpace + Step() * static_cast<float>(i));
    return position;
}

int TorvLoopView::InternalCalculateIndex(glm::vec2 position) const {
    const float step = Step();
    return step > 0 ? static_cast<int>(std::floor((-Direction() * position[_axis] - HeaderSpace) / step)) : 0;
}

glm::vec2 TorvLoopView::InternalSetContentAnchoredPosition(glm::vec2 position) const {
    glm::vec2 kept = Content ? Content->GetAnchoredPosition() : glm::vec2(0);
    kept[_axis] = position[_axis];
    return kept;
}

glm::vec2 TorvLoopView::InternalCalculateOffset(const Box& view, const Box& content, glm::vec2 delta) const {
    const float mn = content.Min()[_axis] + delta[_axis], mx = content.Max()[_axis] + delta[_axis];
    const float low = view.Min()[_axis] < mn ? view.Min()[_axis] - mn : 0;
    const float high = view.Max()[_axis] > mx ? view.Max()[_axis] - mx : 0;
    const float start = Direction() > 0 ? low : high, end = Direction() > 0 ? high : low;
    glm::vec2 offset(0);
    offset[_axis] = start != 0 ? start : end;
    return offset;
}

glm::vec2 TorvLoopView::ItemAnchor() const {
    glm::vec2 anchor(0.5f);
    anchor[_axis] = Direction() > 0 ? 0.f : 1.f;
    return anchor;
}

glm::vec2 TorvVerticalLoopView::GetCurrentPosition() const {
    return Content ? Content->GetAnchoredPosition() : glm::vec2(0);
}

void TorvVerticalLoopView::ScrollTo(glm::vec2 target, float time, std::function<void()> onFinish) {
    if (!Content) return;
    const float y = std::max(target.y, 0.0f);
    const float from = Content->GetAnchoredPosition().y;
    _scrollTween.Kill();
    if (std::abs(from - y) < kScrollEpsilon) {
        if (onFinish) onFinish();
        return;
    }
    if (std::abs(time) < kInstantSeconds) {
        SetContentAnchoredPosition({target.x, y});
        if (onFinish) onFinish();
        return;
    }
    _scrollTween = Tween::Value<float>(*this, from, y, time, [this](const float& value) {
        UpdateBounds();
        SetContentAnchoredPosition({Content->GetAnchoredPosition().x, value});
    });
    if (onFinish) _scrollTween.OnComplete(*this, std::move(onFinish));
}

void TorvVerticalLoopView::ScrollTo(int index, float offset, float time, std::function<void()> onFinish) {
    const glm::vec2 position = InternalCalculatePositionWithIndex(index);
    ScrollTo(glm::vec2(position.x, std::max(position.y + offset, 0.0f)), time, std::move(onFinish));
}

}  // namespace torv::ui
