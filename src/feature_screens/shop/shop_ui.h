#pragma once
/// The shop: five tabs over one panel. The daily trade (four slots drawn each day, paid in gems),
/// the creatures, the resources, the buildings, and a last tab that leads to the gem shop. The
/// level and activity shops reuse the screen with their own rows and no daily trade.
#include <map>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/task/task.h"
#include "player/shop/shop_types.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class ScrollRect;
class RectTransform;
class Text;
}  // namespace torv
namespace torv::core {
class ShopItemUnlockEvent;
class ShopBuyItemSuccessEvent;
class ShopDailyUpdateEvent;
}  // namespace torv::core
namespace torv::design_data {
struct ConfShop;
}

namespace torv::feature_screens {

class ShopItem;

/// A tab button: its selected frame, lock sign, icon and badge with a number.
class ShopTab final : public Component {
public:
    enum class State : int { Lock = 0, Check = 1, Uncheck = 2 };

    static void Describe(ComponentFields<ShopTab>&) {}

    /// Finds its parts by name.
    void Setup();
    void AddClickListener(std::function<void()> callback);
    void SetBadgeCount(int count);
    void UpdateState(State state);
    State GetState() const { return _state; }
    int GetBadgeCount() const { return _badgeCount; }

private:
    void RefreshBadge();

    Ref<Node> _checkGo, _lockGo, _iconGo, _badgeGo;
    Ref<Text> _badgeText;
    int _badgeCount = 0;
    State _state = State::Uncheck;
};

class ShopUI : public ui::BaseUI {
public:
    static constexpr int DailyIndex = 0;
    static constexpr int NpcIndex = 1;
    static constexpr int ResourceIndex = 2;
    static constexpr int BuildIndex = 3;
    static constexpr int ChargeIndex = 4;
    static constexpr int kTabCount = 5;
    /// Seconds between the appearance of one row of two entries and the next.
    static constexpr float kEntryStepSeconds = 0.02f;
    /// Where the panel rests, and where it slides from and to.
    static constexpr glm::vec2 kContentShown{0, -51}, kContentHidden{0, -1500};
    static constexpr float kSlideSeconds = 0.2f;

    /// Nothing for a locked tab; the last tab leaves for the gem shop.
    void SwitchToTab(int index);
    /// -1 past the end of the tab's list.
    int GetShopItemIdByIndex(int tabIndex, int index) const;
    /// The shown entry with that shop id after switching to its tab, scrolled into view on request.
    Ref<RectTransform> FocusOn(int tabIndex, int shopItemId, bool needScroll);
    void SetScrollRectEnable(int tabIndex, bool enabled);
    void Refresh();

    static int GetCurrentTab() { return _currentTab; }
    /// The entries shown in a tab, in display order.
    const std::vector<Ref<ShopItem>>& GetItems(int tabIndex) const;
    Ref<ShopTab> GetTab(int index) const;

    virtual int GetBadgeCount(int index) const;
    virtual bool IsTabUnlock(int index) const;
    virtual void RefreshItem(ShopItem& item, int shopId, bool isDaily, int dailyIndex, int tabIndex);
    virtual std::vector<const design_data::ConfShop*> GetShopConfigs(int index) const;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

    /// The rows of a table tab's shop type in this setting.
    void UpdateTabStates(int current);
    void UpdateBadges();
    void BuildView(int tab);
    void RebuildItems(int tab);

private:
    void OnTabClick(int index);
    void OnClose_();
    void OnUnlockEvent(const core::ShopItemUnlockEvent&);
    void OnBuyEvent(const core::ShopBuyItemSuccessEvent&);
    void OnDailyUpdate(const core::ShopDailyUpdateEvent&);
    Ref<ShopItem> TakeItem(int tab);
    Task<> EntryAnimRoutine(std::function<void()> finished);

    /// Shared by the three shops and kept between openings.
    static inline int _currentTab = NpcIndex;
    std::vector<Ref<ShopTab>> _tabs;
    std::vector<Ref<ScrollRect>> _views;
    std::map<int, std::vector<Ref<ShopItem>>> _itemLists, _itemCaches;
    Ref<Node> _dailyHintGo;
    Ref<Text> _dailyTimeText;
    core::Subscriptions _subscriptions;
};

/// A shop of one world's own rows, named by the second opening parameter: no daily trade and no
/// badges, and a tab is open when it has rows.
class ShopOwnRowsUI : public ShopUI {
public:
    int GetBadgeCount(int) const override { return 0; }
    bool IsTabUnlock(int index) const override;
    void RefreshItem(ShopItem& item, int shopId, bool isDaily, int dailyIndex, int tabIndex) override;

protected:
    explicit ShopOwnRowsUI(player::ShopScene scene) : _scene(scene) {}
    void OnOpen(const ui::UIParams& paramsList) override;

    /// The level-map id or the activity id.
    int _sceneId = 0;

private:
    player::ShopScene _scene;
};

/// The shop inside a challenge level: that level's rows.
class ShopLevelUI final : public ShopOwnRowsUI {
public:
    ShopLevelUI() : ShopOwnRowsUI(player::ShopScene::Level) {}
    std::vector<const design_data::ConfShop*> GetShopConfigs(int index) const override;
};

/// The shop of the activity world: the running activity's rows.
class ShopActivityUI final : public ShopOwnRowsUI {
public:
    ShopActivityUI() : ShopOwnRowsUI(player::ShopScene::Activity) {}
    std::vector<const design_data::ConfShop*> GetShopConfigs(int index) const override;
};

}  // namespace torv::feature_screens
