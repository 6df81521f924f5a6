/*
 * Gives a list one item's near edge, far edge and size along its direction, and switches the
 * item's node on and off as it is reused. SetDirection puts the pivot on the near edge, which is
 * what lets startPosition read the anchored position as that edge; endPosition then adds the size
 * cached by Awake or CulSize.
 */
#include "ui/views/list_item_view.h"

#include "engine/scene/node.h"

namespace torv::ui {

RectTransform& ListItemView::Rect() {
    if (!m_RectTransform) m_RectTransform = GetNode().GetOrAdd<RectTransform>();
    return *m_RectTransform;
}

void ListItemView::Awake() {
    if (auto* fitter = GetNode().TryGet<ContentSizeFitter>()) m_ContentSizeFitter = Ref<ContentSizeFitter>(fitter);
    // Decided once here: an enabled fitter that fits at least one axis. Such a view starts dirty,
    // as its size isn't known until CulSize has measured it.
    m_IsDynamicSize = m_ContentSizeFitter && m_ContentSizeFitter->IsEnabled() &&
                      (m_ContentSizeFitter->GetFit(0) != FitMode::Unconstrained ||
                       m_ContentSizeFitter->GetFit(1) != FitMode::Unconstrained);
    m_Size = Rect().GetSize();
    m_IsDirty = m_IsDynamicSize;
}

glm::vec2 ListItemView::startPosition() const {
    const auto* rect = GetNode().TryGet<RectTransform>();
    return rect ? rect->GetAnchoredPosition() : glm::vec2(0);
}

glm::vec2 ListItemView::endPosition() const {
    // Works from the cached size, not the live rectangle: from y -100 with height 40, top to
    // bottom ends at -140 and bottom to top at -60.
    const glm::vec2 start = startPosition();
    switch (m_Direction) {
        case ListDirection::TopToBottom:
            return start + glm::vec2(0, -m_Size.y);
        case ListDirection::BottomToTop:
            return start + glm::vec2(0, m_Size.y);
        case ListDirection::LeftToRight:
            return start + glm::vec2(m_Size.x, 0);
        case ListDirection::RightToLeft:
            return start + glm::vec2(-m_Size.x, 0);
    }
    return start;
}

void ListItemView::SetName(std::string name) {
    // The node gets the name before the move below takes it.
    GetNode().SetName(name);
    m_Name = std::move(name);
}

void ListItemView::SetParent(const Ref<Node>& parent, bool keepWorldPosition) {
    GetNode().SetParent(parent, keepWorldPosition);
}

void ListItemView::SetAnchoredPosition(glm::vec2 position) {
    Rect().SetAnchoredPosition(position);
}

void ListItemView::SetAsFirstSibling() {
    GetNode().SetAsFirstSibling();
}

void ListItemView::SetAsLastSibling() {
    GetNode().SetAsLastSibling();
}

void ListItemView::SetDirection(ListDirection direction) {
    m_Direction = direction;
    RectTransform& rect = Rect();
    glm::vec2 min = rect.GetAnchorMin(), max = rect.GetAnchorMax(), pivot = rect.GetPivot();
    // Anchors across the axis are kept, while the pivot there goes to the middle.
    switch (direction) {
        case ListDirection::TopToBottom:
            pivot = {0.5f, 1};
            min.y = max.y = 1;
            break;
        case ListDirection::BottomToTop:
            pivot = {0.5f, 0};
            min.y = max.y = 0;
            break;
        case ListDirection::LeftToRight:
            pivot = {0, 0.5f};
            min.x = max.x = 0;
            break;
        case ListDirection::RightToLeft:
            pivot = {1, 0.5f};
            min.x = max.x = 1;
            break;
    }
    rect.SetPivot(pivot);
    rect.SetAnchors(min, max);
}

void ListItemView::OnReuse() {
    GetNode().SetActive(true);
}

void ListItemView::OnRecycle() {
    GetNode().SetActive(false);
}

void ListItemView::CulSize() {
    // An axis the fitter leaves unconstrained keeps the rectangle's own size.
    glm::vec2 size = Rect().GetSize();
    if (const ContentSizeFitter* fitter = m_ContentSizeFitter.Get()) {
        for (int axis = 0; axis < 2; ++axis) {
            if (fitter->GetFit(axis) == FitMode::MinSize)
                size[axis] = LayoutUtility::GetMinSize(GetNode(), axis);
            else if (fitter->GetFit(axis) == FitMode::PreferredSize)
                size[axis] = LayoutUtility::GetPreferredSize(GetNode(), axis);
        }
    }
    m_Size = size;
    m_IsDirty = false;
}

void ListDynamicItemContent::SetLayout(int axis) {
    // The pass over axis 0 is ignored, so a layout over both axes reports once.
    if (axis == 1 && m_OnContentRebuild) m_OnContentRebuild();
}

}  // namespace torv::ui
