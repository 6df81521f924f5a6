#pragma once
/// A virtualised scrolling list. Only the item views within the viewport and a buffer distance
/// beyond it are alive; views that leave that reach go to a pool per view type and come back for
/// the next items, so a list of any length costs a screenful of views. Items run one after another
/// in one of four directions, either at the fixed size of their template or sizing themselves
/// through the layout system. The content is dragged, wheeled, scrolled over time to an item or
/// jumped to one, with the drag physics of a scroll view: elastic, clamped or unrestricted ends,
/// rubber-band resistance, inertia and an elastic return.
///
/// The list knows nothing of the data: an adapter (list_view_adapter.h) answers every question
/// about it and makes and fills the item views. A screen binds it with `Init` and then feeds data
/// through the adapter. The content must carry a `ListDynamicItemContent`.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/canvas/scroll_rect.h"
#include "engine/core/signal.h"
#include "engine/input/pointer_handler.h"
#include "ui/views/list_item_view.h"

namespace torv::ui {

class IListViewAdapter;

class ListView : public PointerTarget {
public:
    using Direction = ListDirection;
    static constexpr float kDefaultBufferDistance = 20;
    static constexpr float kDefaultForceScrollMaxVelocity = 3000;

    /// An axis-aligned box by centre and size.
    struct Box {
        glm::vec2 center{0}, size{0};
        glm::vec2 Min() const { return center - size * 0.5f; }
        glm::vec2 Max() const { return center + size * 0.5f; }
        friend bool operator==(const Box&, const Box&) = default;
    };

    static void Describe(ComponentFields<ListView>& fields);

    // --- Binding and data ----------------------------------------------------------------------
    /// Binds the adapter and fills the view; ignored for none or once initialised.
    void Init(std::shared_ptr<IListViewAdapter> adapter);
    /// Re-binds every active view to its data item.
    void UpdateData();
    /// Fills the view again, after data was added.
    void InsertData();
    /// Recycles every active view and resets the layout to empty.
    void Clean();
    /// Scrolls over about `predictTime` seconds until the item lies `offset` from the leading edge.
    void ScrollTo(int dataIndex, float offset, float predictTime, bool useItemCenter = false,
                  std::function<void(float)> onFinish = {});
    /// Rebuilds the list with the item first, `offset` inside the leading edge.
    void JumpTo(int dataIndex, float offset = 0);
    /// The active views in view-index order (the live list).
    const std::vector<Ref<ListItemView>>& GetCurrentActiveItemViewList() const { return m_ActiveItemList; }

    // --- Settings --------------------------------------------------------------------------------
    RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(Ref<RectTransform> viewport);
    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(Ref<RectTransform> content);
    MovementType movementType() const { return m_CurrentMovementType; }
    void SetMovementType(MovementType type) { m_CurrentMovementType = type; }
    /// The type the list returns to whenever both ends are known.
    void SetConfiguredMovementType(MovementType type) { m_MovementType = m_CurrentMovementType = type; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }
    Direction direction() const { return m_Direction; }
    /// Also lays the content's anchors and pivot out for the direction.
    void SetDirection(Direction direction);
    bool dynamicItemSize() const { return m_DynamicItemSize; }
    void SetDynamicItemSize(bool on) { m_DynamicItemSize = on; }
    int initItemCount() const { return m_InitItemCount; }
    void SetInitItemCount(int count) { m_InitItemCount = count; }
    float bufferDistance() const { return m_BufferDistance; }
    void SetBufferDistance(float distance) { m_BufferDistance = distance; }
    float forceScrollMaxVelocity() const { return m_ForceScrollMaxVelocity; }
    void SetForceScrollMaxVelocity(float v) { m_ForceScrollMaxVelocity = v; }

    // --- State, for those who watch the list -----------------------------------------------------
    bool IsInitialized() const { return m_InitFinished; }
    bool IsDragging() const { return m_Dragging; }
    bool IsForceScrolling() const { return m_ForceScrolling; }
    glm::vec2 GetVelocity() const { return m_Velocity; }
    int CurrentIndexMin() const { return m_CurrentIndexMin; }
    int CurrentIndexMax() const { return m_CurrentIndexMax; }
    float LimitSizeMin() const { return m_LimitSizeMin; }
    float LimitSizeMax() const { return m_LimitSizeMax; }
    /// Views waiting in the pools.
    int CachedCount() const;

    /// Whether the first / last data item is now active.
    Signal<bool> onFirstActiveChange, onLastActiveChange;
    Signal<const PointerEvent&> onBeginDrag, onDrag, onEndDrag;

    // --- Engine hooks ----------------------------------------------------------------------------
    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate(float dt) override;

protected:
    /// Moves the content on the axis (the cross axis stays) and refreshes the bounds when it moved.
    virtual void SetContentAnchoredPosition(glm::vec2 position);
    RectTransform& viewRect() const;

private:
    int axis() const { return ListAxis(m_Direction); }
    bool Decreasing() const { return ListDecreasing(m_Direction); }
    float p() const;
    float contentLogicSize() const;
    float viewPortSize() const { return m_ViewBounds.size[axis()]; }
    ListDynamicItemContent* dynamicItemContent();

    void OnPotentialDrag();
    void OnBeginDragEvent(const PointerEvent& event);
    void OnDragEvent(const PointerEvent& event);
    void OnEndDragEvent(const PointerEvent& event);
    void OnScroll(const PointerEvent& event);

    void InitItemView();
    bool InsertItemView(bool forceForward);
    ListItemView* InsertForward();
    ListItemView* InsertBackward();
    ListItemView* GetItemView(int viewIndex);
    void UpdateItemViewPosition(ListItemView& view, float base, float size, bool forward);
    static glm::vec2 Extent(const ListItemView& view, int axis);
    void UpdateLimitSize();
    void UpdateContentSize();
    void CacheItemView();
    void Recycle(ListItemView& view);
    void UpdateItemViewList();
    void CheckItemActive();
    void UpdateMoveType(glm::vec2 delta);
    void UpdateBounds();
    Box GetBounds() const;
    static Box AdjustBounds(const Box& view, glm::vec2 pivot, Box content);
    static glm::vec2 InternalCalculateOffset(const Box& view, const Box& content, Direction direction,
                                             MovementType type, glm::vec2 delta);
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    float LeadingEdge() const;
    void ForceScrollStep(float dt);

    void OnContentRebuild();
    void RebuildAll();
    void RebuildForward();
    void RebuildBackward();

    glm::vec2 m_Velocity{0};
    bool m_Dragging = false;
    bool m_Scrolling = false;
    glm::vec2 m_PointerStartLocalCursor{0};
    glm::vec2 m_ContentStartPosition{0};
    Box m_ContentBounds, m_ViewBounds;
    glm::vec2 m_PrevPosition{0};
    Box m_PrevContentBounds, m_PrevViewBounds;
    Ref<RectTransform> m_Viewport;
    Ref<RectTransform> m_Content;
    Ref<ListDynamicItemContent> m_DynamicItemContent;
    MovementType m_MovementType = MovementType::Elastic;
    MovementType m_CurrentMovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1;
    bool m_InitFinished = false;
    int m_LimitIndexMin = 0, m_LimitIndexMax = -1;
    float m_LimitSizeMin = 0, m_LimitSizeMax = 0;
    int m_CurrentIndexMin = 0, m_CurrentIndexMax = -1;
    glm::vec2 m_StartPosition{0}, m_EndPosition{0};
    bool m_ForceRebuild = false;
    bool m_ForceScrolling = false;
    int m_ForceScrollTarget = 0;
    glm::vec2 m_ForceScrollOffset{0};
    bool m_ForceScrollUseItemCenter = false;
    float m_ForceScrollVelocity = 0;
    float m_ForceScrollPredictTime = 0;
    double m_ForceScrollStartTime = 0;
    std::function<void(float)> m_ForceScrollFinishAction;
    std::shared_ptr<IListViewAdapter> m_Adapter;
    std::vector<Ref<ListItemView>> m_ActiveItemList;
    std::map<int, std::vector<Ref<ListItemView>>> m_CacheItemList;
    Direction m_Direction = Direction::TopToBottom;
    float m_BufferDistance = kDefaultBufferDistance;
    float m_ForceScrollMaxVelocity = kDefaultForceScrollMaxVelocity;
    bool m_DynamicItemSize = false;
    int m_InitItemCount = 0;
    bool m_FirstActive = false, m_LastActive = false;
};

}  // namespace torv::ui
