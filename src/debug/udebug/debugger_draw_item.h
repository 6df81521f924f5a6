#pragma once
/// The pages of the on-screen debugger and the groups that hold them: a tree whose groups draw
/// their children as a row of tabs, placed by "/"-separated paths such as "Info/System".
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torv::udebug::debug::debug_item {

class IDebuggerDrawItem {
public:
    virtual ~IDebuggerDrawItem() = default;
    virtual const std::string& GetName() const = 0;
    virtual void SetName(std::string name) = 0;
    /// The page becomes the shown one.
    virtual void Enter() = 0;
    /// The page stops being shown.
    virtual void Exit() = 0;
    virtual void Draw() = 0;
    virtual void Dispose() = 0;
};

class BaseDebuggerDrawItem : public IDebuggerDrawItem {
public:
    const std::string& GetName() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    void Enter() override {}
    void Exit() override {}
    void Dispose() override {}

    /// One information row: the title 240 units wide, then the value over the rest of the width.
    static void DrawItem(std::string_view title, std::string_view content);
    static constexpr float kTitleWidth = 240;

private:
    std::string _name;
};

/// A page whose content scrolls.
class ScrollableDebuggerDrawItem : public BaseDebuggerDrawItem {
public:
    void Draw() final;

protected:
    virtual void OnDrawScrollable() = 0;

private:
    glm::vec2 _scrollPosition{0, 0};
};

/// A node whose children are shown as a row of tabs, in the order they were added.
class DebugGroupItem final : public BaseDebuggerDrawItem {
public:
    using Item = std::shared_ptr<IDebuggerDrawItem>;
    static constexpr float kTabHeight = 30;
    static constexpr float kTabWidth = 350;

    explicit DebugGroupItem(std::string name) { SetName(std::move(name)); }

    /// Places `node` under `path`; a page standing where a group is needed becomes the first
    /// child of a new group at its tab. Throws when the last part of the path is taken.
    void Register(std::string_view path, Item node);
    /// Removes the node at `path` and the groups that are left empty; a missing path does nothing.
    void UnRegister(std::string_view path);

    /// Shows the page at `path` from the next draw on, as if its tabs had been chosen; false when
    /// the path names no page.
    bool Select(std::string_view path);

    /// Opens on the first tab.
    void Enter() override;
    void Exit() override;
    void Draw() override;
    void Dispose() override;

    /// The children's names in tab order.
    std::vector<std::string> GetItemNames() const;
    /// The child under `name`, or null.
    Item Find(std::string_view name) const;
    int GetItemIndex() const { return _itemIndex; }
    std::shared_ptr<IDebuggerDrawItem> GetCurrentItem() const { return _curItem.lock(); }
    bool IsEmpty() const { return _itemList.empty(); }

private:
    void Add(std::string name, Item node);

    std::vector<std::pair<std::string, Item>> _itemList;
    int _itemIndex = 0;
    std::weak_ptr<IDebuggerDrawItem> _preItem, _curItem;
};

}  // namespace torv::udebug::debug::debug_item
