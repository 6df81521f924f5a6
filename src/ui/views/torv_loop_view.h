#pragma once
/// A recycling list of equally sized items for long lists. It keeps a window of bound items plus
/// one buffer item before and one after it; as the content scrolls, items move from one end of
/// the window to the other and are bound to new indices, so no item is made or deleted while
/// scrolling. The owner supplies three callbacks: make an item for an index, delete one, and fill
/// one for an index. Dragging moves the content with elastic ends, rubber-band resistance and
/// inertia. The vertical view lays items out top to bottom and scrolls to a place over time; the
/// horizontal one lays them out left to right.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/pointer_handler.h"

namespace torv::ui {

/// One item of a loop view: its object, and whatever its owner hangs on it (the row's controller).
class TorvLoopViewItem {
public:
    TorvLoopViewItem(Ref<Node> obj, std::any param = {}) : _obj(std::move(obj)), _param(std::move(param)) {}
    const Ref<Node>& Obj() const { return _obj; }
    const std::any& Param() const { return _param; }

private:
    Ref<Node> _obj;
    std::any _param;
};

class TorvLoopView : public PointerTarget {
public:
    using CreateItem = std::function<std::shared_ptr<TorvLoopViewItem>(int index)>;
    using DeleteItem = std::function<void(const std::shared_ptr<TorvLoopViewItem>& item)>;
    using UpdateItem = std::function<void(int index, const std::shared_ptr<TorvLoopViewItem>& item)>;

    static constexpr float kDefaultElasticity = 0.1f;
    static constexpr float kDefaultDecelerationRate = 0.135f;

    struct ItemEntity {
        std::shared_ptr<TorvLoopViewItem> Item;
        Ref<RectTransform> ObjRectTrans;
        int Index = -1;
    };
    struct Box {
        glm::vec2 center{0}, size{0};
        glm::vec2 Min() const { return center - size * 0.5f; }
        glm::vec2 Max() const { return center + size * 0.5f; }
    };

    /// Lays the view out for `totalCount` items, the window starting at `index`. The callbacks
    /// belong to `owner`: they are no longer called once it is gone. A view count of -1 lets the
    /// view work it out from its height or width.
    void Initialize(int totalCount, int index, CreateItem onCreate, DeleteItem onDelete, UpdateItem onUpdate,
                    int viewCount = -1, const Object* owner = nullptr);
    /// Deletes every item; `Initialize` may run again.
    void DeInitialize();
    /// Rebuilds the window at an index.
    void SetCurrentIndex(int index);
    /// Moves the content (the cross axis stays) and updates the window.
    void SetContentAnchoredPosition(glm::vec2 position);
    void StopMotion() { _velocity = glm::vec2(0); }

    /// Active and initialised.
    bool IsActive() const { return IsActiveAndEnabled() && _isInit; }
    int GetTotalCount() const { return TotalCount; }
    int GetViewItemCount() const { return _viewItemCount; }
    int GetFirstIndex() const { return _previousIndex; }
    bool IsDragging() const { return _dragging; }
    glm::vec2 GetVelocity() const { return _velocity; }
    RectTransform* GetContent() const { return Content.Get(); }
    glm::vec2 GetItemSize() const { return ItemSize; }
    float GetItemSpace() const { return ItemSpace; }
    float GetHeaderSpace() const { return HeaderSpace; }
    /// The axis the items follow: 0 for a row, 1 for a column.
    int GetAxis() const { return _axis; }
    /// The distance from one item to the next on the axis.
    float Step() const { return ItemSize[_axis] + ItemSpace; }
    /// The items of the window, in index order, and the two buffers.
    const std::vector<ItemEntity>& Items() const { return _itemList; }
    const ItemEntity& HeadBuffer() const { return _headBufItem; }
    const ItemEntity& TailBuffer() const { return _tailBufItem; }

    void SetViewport(Ref<RectTransform> viewport) { Viewport = std::move(viewport); }
    void SetContent(Ref<RectTransform> content) { Content = std::move(content); }
    void SetItemSize(glm::vec2 size) { ItemSize = size; }
    void SetItemSpace(float space) { ItemSpace = space; }
    void SetHeaderSpace(float space) { HeaderSpace = space; }
    void SetFooterSpace(float space) { FooterSpace = space; }
    void SetElasticity(float seconds) { Elasticity = seconds; }
    void SetInertia(bool on) { _inertia = on; }

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate(float dt) override;

    // The template's settings.
    Ref<RectTransform> Viewport;
    Ref<RectTransform> Content;
    glm::vec2 ItemSize{100};
    float ItemSpace = 0;
    float HeaderSpace = 0;
    float FooterSpace = 0;
    float Elasticity = kDefaultElasticity;
    int TotalCount = 0;

protected:
    /// Items run left to right on axis 0 and top to bottom on axis 1.
    explicit TorvLoopView(int axis) : _axis(axis) {}

    template <class T>
    static void DescribeLoop(ComponentFields<T>& f) {
        f.template Field<Ref<RectTransform>>("viewport", &TorvLoopView::Viewport)
            .template Field<Ref<RectTransform>>("content", &TorvLoopView::Content)
            .template Field<glm::vec2>("itemSize", &TorvLoopView::ItemSize)
            .template Field<float>("itemSpace", &TorvLoopView::ItemSpace)
            .template Field<float>("headerSpace", &TorvLoopView::HeaderSpace)
            .template Field<float>("footerSpace", &TorvLoopView::FooterSpace)
            .template Field<float>("elasticity", &TorvLoopView::Elasticity);
    }

    virtual void ClearItemList();
    virtual void FillItemList();
    virtual void OnBeginDrag(const PointerEvent& event);
    virtual void OnDrag(const PointerEvent& event);
    virtual void OnEndDrag(const PointerEvent& event);
    /// The elastic return and the glide after a release.
    virtual void Tick(float dt);

    /// How far the content must move back for the view to stay within it; when both ends show,
    /// the start of the list wins (the left end of a row, the top of a column).
    glm::vec2 InternalCalculateOffset(const Box& view, const Box& content, glm::vec2 delta) const;
    int InternalCalculateViewItemCount() const;
    glm::vec2 InternalCalculateContentSize() const;
    virtual ItemEntity InternalCreateItem(int index);
    virtual void InternalDeleteItem(const ItemEntity& entity);
    /// An item's centre in the content.
    glm::vec2 InternalGetItemPosition(int index) const;
    /// The first index shown at a content position.
    int InternalCalculateIndex(glm::vec2 position) const;
    /// The content position that shows an index first.
    glm::vec2 InternalCalculatePositionWithIndex(int index) const;
    /// A content position with the cross axis kept where it is.
    glm::vec2 InternalSetContentAnchoredPosition(glm::vec2 position) const;
    /// Item anchors on creation (both min and max): the list's start, centred across.
    glm::vec2 ItemAnchor() const;
    /// +1 when later items lie further along the axis (a row), -1 when they lie below (a column).
    float Direction() const { return _axis == 0 ? 1.f : -1.f; }

    /// n + 1 items when the view holds more than 0.3 of an item beyond n = ceil(q), else n.
    static int WindowFor(float itemsThatFit);
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const {
        return InternalCalculateOffset(_viewBounds, _contentBounds, delta);
    }
    void InternalUpdateItem(ItemEntity& entity, int index);
    void UpdateItemList();
    bool OwnerAlive() const { return !_owner || _owner->object; }
    static void Show(const ItemEntity& entity, bool shown);

    int _axis = 0;
    bool _inertia = true;
    float _decelerationRate = kDefaultDecelerationRate;
    int _viewItemCount = 0;
    Box _viewBounds, _contentBounds;
    glm::vec2 _velocity{0};
    glm::vec2 _pointerStartLocalCursor{0};
    glm::vec2 _contentStartPosition{0};
    bool _dragging = false;
    glm::vec2 _prevPosition{0};
    int _currentIndex = 0;
    int _previousIndex = 0;
    bool _isInit = false;
    std::vector<ItemEntity> _itemList;
    ItemEntity _headBufItem, _tailBufItem;
    CreateItem _onCreateItem;
    DeleteItem _onDeleteItem;
    UpdateItem _onUpdateItem;
    std::shared_ptr<Lifeline> _owner;

private:
    RectTransform& ViewportRect() const;
};

class TorvHorizontalLoopView : public TorvLoopView {
public:
    TorvHorizontalLoopView() : TorvLoopView(0) {}
    static void Describe(ComponentFields<TorvHorizontalLoopView>& f);
};

class TorvVerticalLoopView : public TorvLoopView {
public:
    TorvVerticalLoopView() : TorvLoopView(1) {}
    static void Describe(ComponentFields<TorvVerticalLoopView>& f);

    /// Scrolls the content's y to the target's (at least 0) over `time` seconds.
    void ScrollTo(glm::vec2 target, float time, std::function<void()> onFinish = {});
    /// Scrolls to an item's place, moved by `offset` on y.
    void ScrollTo(int index, float offset, float time, std::function<void()> onFinish = {});
    glm::vec2 GetCurrentPosition() const;
    glm::vec2 GetPosition(int index) const { return InternalCalculatePositionWithIndex(index); }

private:
    Tween _scrollTween;
};

}  // namespace torv::ui
