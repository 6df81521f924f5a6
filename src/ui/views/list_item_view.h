#pragma once
/// The component on the root of every item view of a list view, and the layout hook on the
/// list's content that tells the list when self-sizing items have been measured.
#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/enum.h"

namespace torv {
class ContentSizeFitter;
}

namespace torv::ui {

/// The way a list lays out its items, toward later data items. Top-to-bottom and right-to-left
/// lists place later items at lower coordinates.
TORV_ENUM(ListDirection, std::uint8_t, TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3)

/// 1 (y) for the vertical directions, 0 (x) for the horizontal ones.
inline int ListAxis(ListDirection d) {
    return d == ListDirection::TopToBottom || d == ListDirection::BottomToTop ? 1 : 0;
}
/// Later items lie at lower coordinates.
inline bool ListDecreasing(ListDirection d) {
    return d == ListDirection::TopToBottom || d == ListDirection::RightToLeft;
}

class ListItemView : public Component {
public:
    static void Describe(ComponentFields<ListItemView>& fields) {}

    int indexInListView() const { return _indexInListView; }
    void SetIndexInListView(int index) { _indexInListView = index; }
    int typeIndex() const { return _typeIndex; }
    void SetTypeIndex(int type) { _typeIndex = type; }
    glm::vec2 size() const { return m_Size; }
    bool isDirty() const { return m_IsDirty; }
    bool IsDynamicSize() const { return m_IsDynamicSize; }
    ListDirection GetDirection() const { return m_Direction; }

    /// Its anchored position: the near edge, once laid out for a direction.
    glm::vec2 startPosition() const;
    /// The far edge: the start plus its size toward later items.
    glm::vec2 endPosition() const;
    glm::vec2 centerPosition() const { return (startPosition() + endPosition()) * 0.5f; }

    /// Sets the object's name and remembers it, to be given back on recycling.
    void SetName(std::string name);
    void SetParent(const Ref<Node>& parent, bool keepWorldPosition);
    void SetAnchoredPosition(glm::vec2 position);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    /// Pivot on the near edge and anchors on the axis for the direction; the cross axis stays.
    void SetDirection(ListDirection direction);
    void OnReuse();
    void OnRecycle();
    /// Measures a self-sizing view through its size fitter.
    void CulSize();

    void Awake() override;

private:
    friend class ListView;
    void MarkDirty(bool dirty) { m_IsDirty = dirty; }
    RectTransform& Rect();

    int _indexInListView = 0;
    int _typeIndex = 0;
    Ref<RectTransform> m_RectTransform;
    glm::vec2 m_Size{0};
    bool m_IsDirty = false;
    std::string m_Name;
    ListDirection m_Direction = ListDirection::TopToBottom;
    bool m_IsDynamicSize = false;
    Ref<ContentSizeFitter> m_ContentSizeFitter;
};

/// On a list's content: its vertical layout pass tells the list that its items were measured.
class ListDynamicItemContent : public Component, public LayoutController {
public:
    static void Describe(ComponentFields<ListDynamicItemContent>& fields) {}

    void SetOnContentRebuildListener(std::function<void()> callback) { m_OnContentRebuild = std::move(callback); }
    void SetLayout(int axis) override;

private:
    std::function<void()> m_OnContentRebuild;
};

}  // namespace torv::ui
