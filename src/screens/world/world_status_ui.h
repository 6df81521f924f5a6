#pragma once
/// The panel at the bottom of every loaded world that describes what the player has focused on
/// the board (an element, a creature or a loot orb): its name and level, what it is, for an
/// element a row of hints, and its price, with buttons that sell or remove it and one that
/// opens its merge chain. A tab folds it down to a stub and back.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "core/framework/events/subscriptions.h"
#include "ui/core/base_ui.h"

namespace torv {
class RectTransform;
}
namespace torv::core {
class ElementFocusEvent;
class NpcFocusEvent;
class LootOrbFocusEvent;
class FeatureOpenEvent;
struct Tile;
}  // namespace torv::core
namespace torv::player {
enum class CurrencySourceType : std::uint8_t;
}
namespace torv::ui {
enum class MessageBoxButton : int;
}
namespace torv::world {
class BaseNpc;
class ElementMainEntity;
class WorldBaseEntity;
}  // namespace torv::world
namespace torv::world_overlays {
class LootOrbEntity;
}

namespace torv::screens {

class WorldStatusUI final : public ui::BaseUI {
public:
    /// The background's size: unfolded with something focused, unfolded with nothing, folded.
    static constexpr glm::vec2 ArrowBgOpenSelected{550, 150};
    static constexpr glm::vec2 ArrowBgOpenUnselect{550, 85};
    static constexpr glm::vec2 ArrowBgClose{80, 85};
    static constexpr float kFoldSeconds = 0.15f;
    /// The slide with the rest of the board's HUD: out of sight below the bottom edge.
    static constexpr glm::vec2 kHiddenPos{0, -205};
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kHintCount = 7;
    /// The hint icons, by number: mergeable, not mergeable, harvest, tap, fixed, attacked, build.
    enum Hint { Merge = 1, UnMerge, Harvest, Click, UnMove, Attack, Build };

    static constexpr std::string_view kArrowBgPath = "ArrowBg";
    static constexpr std::string_view kArrowPath = "Arrow";
    static constexpr std::string_view kArrowOpenPath = "Arrow/Open";
    static constexpr std::string_view kArrowClosePath = "Arrow/Close";
    static constexpr std::string_view kContentPath = "Content";
    static constexpr std::string_view kNamePath = "Content/NameText";
    static constexpr std::string_view kLevelPath = "Content/LevelBadge";
    static constexpr std::string_view kLevelTextPath = "Content/LevelBadge/Text";
    static constexpr std::string_view kPicturePath = "Content/Icon/Actor";
    static constexpr std::string_view kOrbPicturePath = "Content/Icon/Orb";
    static constexpr std::string_view kDescPath = "Content/DescText";
    static constexpr std::string_view kHintGroupPath = "Content/HintGroup";
    static constexpr std::string_view kSalePath = "Content/SaleButton";
    static constexpr std::string_view kPriceRowPath = "Content/SaleButton/Price";
    static constexpr std::string_view kPricePath = "Content/SaleButton/Price/PriceText";
    static constexpr std::string_view kDestroyPath = "Content/DestroyButton";
    static constexpr std::string_view kChainPath = "Content/ChainButton";
    static constexpr std::string_view kNothingPath = "Nothing";
    static constexpr std::string_view kNothingTextPath = "Nothing/Text";

    WorldStatusUI() {
        SetDepthMode(ui::UIDepthMode::Normal);
        SetDepthIndex(0);
    }

    void OnBtnArrowClick();
    void OnBtnSaleOrDestroyClick();
    void OnBtnChainClick();
    void OnMsgBoxBtnClick(ui::MessageBoxButton e);

    bool IsOpened() const { return _isOpened; }
    bool HasFocus() const { return static_cast<bool>(_focusEntity); }
    int GetFocusId() const { return _id; }
    int GetSalePrice() const { return _salePrice; }

    // The button rules, by the loaded world.
    static bool CanShowSaleButton(int id, int price);
    static bool IsTheLastHouse(int id);
    static bool CanShowDestroyButton(int price);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool reset) override;

private:
    void OnElementFocusEvent(const core::ElementFocusEvent& e);
    void OnNpcFocusEvent(const core::NpcFocusEvent& e);
    void OnOrbFocusEvent(const core::LootOrbFocusEvent& e);
    void OnFeatureOpen(const core::FeatureOpenEvent& e);

    void RefreshEmptyInfo();
    void RefreshElementInfo(const std::shared_ptr<world::ElementMainEntity>& master);
    void RefreshNpcInfo(const std::shared_ptr<world::BaseNpc>& master);
    void RefreshOrbInfo(const std::shared_ptr<world_overlays::LootOrbEntity>& master);
    void RefreshActive();
    void SetArrowState(bool isOpened);
    void SetArrowContentState(bool isOpened);
    glm::vec2 TargetBgSize() const;
    void ShowSellDlg(int price, int id);
    void SellOrDestroyElement(world::ElementMainEntity& element);
    void SellOrDestroyNpc(world::BaseNpc& npc);
    void SellOrDestroyOrb(world_overlays::LootOrbEntity& orb);
    void SellOrDestroy(int entityId, int price, glm::vec2 pos, core::Tile locPos, player::CurrencySourceType saleType);
    static std::string GetNameByCfg(const std::string& cfgName);
    void SetNameText(const std::string& name, int levelID, const std::string& cfgLevel);
    void SetNameText(const std::string& name, const std::string& subinfo);
    /// The focused object's picture; a loot orb (id -1) shows the bubble.
    void SetPicture(int id);
    void Slide(bool show, bool reset);

    Ref<RectTransform> _arrowBg;
    bool _isOpened = true;
    std::shared_ptr<world::WorldBaseEntity> _focusEntity;
    int _id = 0;
    int _salePrice = 0;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
