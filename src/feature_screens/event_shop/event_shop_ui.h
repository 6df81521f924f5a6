#pragma once
/// The board game's event shop: a panel that slides up from the bottom with the season's items,
/// each with its icon, title, description, value label, struck-through and gem price, the
/// purchases left today and a buy button; the gem bar shows above it.
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class CloseUIAnimEndEvent;
class MonopolyResourceChangeEvent;
class PlayerCurrencyChangedEvent;
}  // namespace torv::core

namespace torv::feature_screens {

/// One item of the shop, drawn from the rules at each refresh.
class EventShopItem {
public:
    EventShopItem(ui::BaseUI& screen, Ref<Node> root);
    void Init(int eventShopItemId);
    void Refresh();
    int ItemId() const { return _shopItemId; }
    Ref<Node> GetRoot() const { return _root; }

private:
    void OnBuy();

    Ref<Node> _root;
    int _shopItemId = 0;
};

class EventShopUI final : public ui::BaseUI {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kHiddenY = -1500, kShownY = -51;

    EventShopUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(10);
    }
    const std::vector<std::unique_ptr<EventShopItem>>& Items() const { return _items; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    void RefreshAll();
    void OnCurrency(const core::PlayerCurrencyChangedEvent& e);
    void OnResource(const core::MonopolyResourceChangeEvent&);
    void OnCloseAnimEnd(const core::CloseUIAnimEndEvent& e);

    int _eventId = 0;
    std::vector<std::unique_ptr<EventShopItem>> _items;
    Ref<Node> _itemsContent;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::feature_screens
