#pragma once
/// The collection book: one tab per book chain, and under the chosen tab one entry per creature or
/// egg of that chain standing on the board, with a button that merges three (or five) like copies
/// wherever they stand.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/node.h"
#include "ui/core/base_ui.h"

namespace torv {
class ScrollRect;
}
namespace torv::core {
class BookStateChangedEvent;
}
namespace torv::world {
class BaseNpc;
class ElementMainEntity;
class WorldBaseEntity;
}  // namespace torv::world

namespace torv::screens {

/// One tab: the chain's picture once found (a question mark before), selected or not, and a badge
/// with the number of its members ready to merge.
class BookTabItem final : public Component {
public:
    static void Describe(ComponentFields<BookTabItem>&) {}
    /// The badge's count: the kit's dot names its text "Count".
    static constexpr std::string_view kRedDotTextPath = "RedDot/Count";

    void Init(int chainId, std::function<void(int)> onTabClick);
    void Dispose();
    void CheckRedDot();
    void SetSelectedState(bool selected);
    void OnClick();
    int ChainId() const { return _chainId; }
    bool IsRedDotShown() const;

private:
    void OnBookStateChangedEvent(const core::BookStateChangedEvent& e);

    int _chainId = 0;
    std::function<void(int)> _onTabClick;
    core::Subscriptions _subscriptions;
    bool _tappable = false;
};

/// One creature or egg on the board.
class BookItem final : public Component {
public:
    static void Describe(ComponentFields<BookItem>&) {}

    void Init();
    void Dispose();
    void RefreshInfo(std::shared_ptr<world::WorldBaseEntity> entity);
    void OnBtnMergeClick();
    int Id() const { return _id; }
    int TotalCount() const { return _totalCount; }
    bool ShowMergeButton() const { return _totalCount > 2; }
    /// The merge size the button offers: 5 with five copies or more, else 3.
    static int MergeSize(int totalCount) { return totalCount >= 5 ? 5 : 3; }

    std::vector<std::shared_ptr<world::BaseNpc>> GetMergeNpcList() const;
    std::vector<std::shared_ptr<world::ElementMainEntity>> GetMergeEggList() const;

private:
    std::shared_ptr<world::WorldBaseEntity> _entity;
    int _id = 0;
    int _totalCount = 0;
    bool _isNpc = false;
};

class BookUi final : public ui::BaseUI {
public:
    static constexpr std::string_view kTabContentPath = "Content/TabList/Viewport/Content";
    static constexpr std::string_view kItemContentPath = "Content/Content/Viewport/Content/GridContent";
    static constexpr std::string_view kTitlePath = "Content/Content/Viewport/Content/VerticalContent/Title/TitleText";
    static constexpr glm::vec2 kHiddenPos{0, -1500};
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kEntryPairWait = 0.02f;

    int CurrentBookId() const { return _currentBookId; }
    const std::vector<BookItem*>& Items() const { return _itemList; }
    const std::map<int, BookTabItem*>& Tabs() const { return _tabList; }

    void OnTabClick(int bookId);
    void SwitchToTabIfNotInTargetTab(int bookId);
    void SetScrollEnable(bool enable);
    std::string GetCurrentChainFirstMergeableShopItemName() const;
    /// Opens the book on the tab of `bookId`, as the merge box's cancel does.
    static void OpenOnChain(int bookId);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    void InitTabs();
    void RefreshInfo();
    void ClearItems();
    void PlayEntries(std::size_t from);
    void OnBookStateChanged(const core::BookStateChangedEvent& e);

    int _currentBookId = 0;
    std::map<int, BookTabItem*> _tabList;
    std::vector<int> _tabOrder;
    Ref<Node> _tabContent;
    Ref<Node> _itemContent;
    std::vector<BookItem*> _itemList;
    std::vector<std::shared_ptr<world::WorldBaseEntity>> _entityList;
    Ref<ScrollRect> _scrollRect;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
