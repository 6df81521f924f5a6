#pragma once
/// The entries of the reward choice after a normal level: a box for the level chest, and the
/// core, free and gem-priced items. Each shows its picture, name and price, and asks the screen
/// whether a tap may change its state.
#include <functional>
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace torv {
class Image;
class Text;
}  // namespace torv

namespace torv::screens {

/// The colour of a gem price: white when the player can pay it, red when not.
Color GemPriceColor(bool affordable);

/// Given the entry's state, answers its state after the tap.
using RewardSelectCheck = std::function<bool(bool isCheckOn)>;

/// What both kinds of entry share: the price, the picked look and the tap.
class LevelRewardItemBase : public Component {
public:
    static constexpr std::string_view kActorPath = "UIActor";
    static constexpr std::string_view kNamePath = "NameText";
    static constexpr std::string_view kFreeButtonPath = "FreeButton";
    static constexpr std::string_view kFreeTextPath = "FreeButton/Text";
    static constexpr std::string_view kCostButtonPath = "CostButton";
    static constexpr std::string_view kCostTextPath = "CostButton/Text";
    static constexpr std::string_view kMaskPath = "Mask";

    bool IsSelected() const { return _isSelected; }
    int Cost() const { return _cost; }
    bool IsFree() const { return _cost < 1; }
    /// The picked mark shows exactly while picked.
    void UpdateSelectGraphic();
    /// The price turns red while `gemCount` does not cover it.
    void UpdateCostColor(int gemCount);
    /// The tap: the screen decides; a changed state shows and sounds.
    void OnClick();
    /// The picture's world point, where a flight starts.
    glm::vec2 ActorWorldPosition() const;

protected:
    /// Finds the shared children, writes the free label and takes the tap.
    void Bind(RewardSelectCheck selectCheck, int cost);
    virtual void OnSelectChanged() = 0;

    Ref<Node> _uiActorNode;
    Ref<Text> _nameText, _freeText, _costText;
    Ref<Node> _freeButtonGo, _costButtonGo, _maskGo;
    RewardSelectCheck _selectCheck;
    int _cost = 0;
    bool _isSelected = false;
};

class LevelRewardBoxItem final : public LevelRewardItemBase {
public:
    static void Describe(ComponentFields<LevelRewardBoxItem>&) {}
    static constexpr std::string_view kDesPath = "DesText";
    /// Seconds of the box's flight into the level chest.
    static constexpr float kFlySeconds = 0.8f;

    void Init(int id, int levelId, int cost, RewardSelectCheck selectCheck, Ref<Node> chestTrans, int playerGemCount);
    /// The box flies into the level chest and lands in its first empty slot.
    void FlyBoxImg();
    /// Puts a picked free box into the level chest now when its flight has not landed yet: the
    /// screen is going and the flight with it.
    void DeliverNow();
    /// The box has reached a chest slot (or tried to).
    bool IsDelivered() const { return _isDelivered; }
    int Id() const { return _id; }

protected:
    void OnSelectChanged() override;

private:
    void Deliver();

    Ref<Text> _desText;
    int _id = 0;
    int _levelId = 0;
    Ref<Node> _levelChestTrans;
    bool _isDelivered = false;
};

class LevelRewardNormalItem final : public LevelRewardItemBase {
public:
    static void Describe(ComponentFields<LevelRewardNormalItem>&) {}
    static constexpr std::string_view kBgPath = "Bg";
    static constexpr std::string_view kCountPath = "CountText";
    static constexpr std::string_view kCoreBgPath = "CoreBg";
    static constexpr std::string_view kCoreLightPath = "CoreLight";
    /// From this quality on a pick sounds rare.
    static constexpr int kRareQuality = 3;
    /// Creatures are drawn a little smaller than their slot, so that heads and wings fit.
    static constexpr float kNpcActorScale = 0.8f;

    void Init(int id, int count, int cost, RewardSelectCheck selectCheck, int playerGemCount, bool isCore);
    /// The picture, name and quality from the id's row: a creature, a box's element or an element.
    void InitWithConfig(bool isCore);
    void PlaySelectAudio(bool select);
    int Id() const { return _id; }
    int Quality() const { return _quality; }

protected:
    void OnSelectChanged() override { PlaySelectAudio(_isSelected); }

private:
    Ref<Image> _rewardBgImage;
    Ref<Text> _countText;
    Ref<Node> _coreBackgroundGo, _coreLightGo;
    int _id = 0;
    int _quality = 0;
};

}  // namespace torv::screens
