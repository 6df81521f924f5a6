/*
 * Fills and drives the reward slots a player picks from after a level. `Bind` finds the nodes
 * shared by both kinds of slot and wires the click; each `Init` then adds its own picture and
 * texts. A slot does not decide on its selection: a click asks the callback it was given, and only
 * a changed answer updates the mask and reaches the subclass. A free box flies to the chest and is
 * handed over on landing or through `DeliverNow`, whichever comes first.
 */
#include "screens/level_result/level_reward_items.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "player/levels/level_chest_data_handler.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

Color GemPriceColor(bool affordable) {
    const glm::vec4& c =
        affordable ? Configure::Common::CurrencyEnoughColor : Configure::Common::CurrencyNotEnoughColor;
    return Color{c.r, c.g, c.b, c.a};
}

// --- Shared ------------------------------------------------------------------------------------

void LevelRewardItemBase::Bind(RewardSelectCheck selectCheck, int cost) {
    const Ref<Node> root = GetNodeRef();
    _uiActorNode = UIHelper::FindChild(root, kActorPath);
    _nameText = UIHelper::GetComponent<Text>(root, kNamePath);
    _freeText = UIHelper::GetComponent<Text>(root, kFreeTextPath);
    _costText = UIHelper::GetComponent<Text>(root, kCostTextPath);
    _freeButtonGo = UIHelper::FindChild(root, kFreeButtonPath);
    _costButtonGo = UIHelper::FindChild(root, kCostButtonPath);
    _maskGo = UIHelper::FindChild(root, kMaskPath);
    _selectCheck = std::move(selectCheck);
    _cost = cost;
    _isSelected = false;
    if (_freeText) _freeText->SetText(Lang::Get("LevelCommonLevelReward_Alert_BtnFree"));
    // The two tests are opposites for whole numbers, so exactly one button shows: the free one at
    // cost 0, the priced one at cost 6.
    UIHelper::SetActive(_freeButtonGo, _cost < 1);
    UIHelper::SetActive(_costButtonGo, _cost > 0);
    // Removed before it is added, so that a slot bound twice keeps one handler. With two, a single
    // click would ask the callback twice and could undo itself.
    UIHelper::RemoveEvent(root, this, ui::EventSystemType::ClickAnim);
    UIHelper::AddEvent(root, this, &LevelRewardItemBase::OnClick, ui::EventSystemType::ClickAnim);
}

void LevelRewardItemBase::UpdateSelectGraphic() {
    UIHelper::SetActive(_maskGo, _isSelected);
}

void LevelRewardItemBase::UpdateCostColor(int gemCount) {
    if (!_costText) return;
    _costText->SetColor(GemPriceColor(gemCount >= _cost));
}

void LevelRewardItemBase::OnClick() {
    if (!_selectCheck) return;
    // The callback receives the present state and returns the new one, so a refusal is simply the
    // same state again: false answered with false leaves the slot unselected, without redraw or
    // sound.
    const bool answer = _selectCheck(_isSelected);
    if (answer == _isSelected) return;
    _isSelected = answer;
    UpdateSelectGraphic();
    OnSelectChanged();
}

// Without an actor node the slot's own position serves, so a flight still has a start.
glm::vec2 LevelRewardItemBase::ActorWorldPosition() const {
    const Ref<Node> from = _uiActorNode ? _uiActorNode : GetNodeRef();
    return glm::vec2(from->GetWorldPosition());
}

// --- Box ---------------------------------------------------------------------------------------

void LevelRewardBoxItem::Init(int id, int levelId, int cost, RewardSelectCheck selectCheck, Ref<Node> chestTrans,
                              int playerGemCount) {
    Bind(std::move(selectCheck), cost);
    _id = id;
    _levelId = levelId;
    _levelChestTrans = std::move(chestTrans);
    // A slot filled anew holds a box not yet handed over; left true, this would make `Deliver`
    // drop it.
    _isDelivered = false;
    _desText = UIHelper::GetComponent<Text>(GetNodeRef(), kDesPath);
    // The box row only points to an element, and that element carries the picture, name and
    // description. When a row is missing, the steps that depend on it are skipped.
    if (const auto* box = design_data::ConfElementBox::Get(id)) {
        UIHelper::SetAnyActorUIElement(box->ElementID, _uiActorNode, {});
        if (const auto* element = design_data::ConfElement::Get(box->ElementID)) {
            if (_nameText) _nameText->SetText(Lang::Get(element->Name));
            if (_desText) _desText->SetText(Lang::Get(element->Des));
        }
    }
    if (_costText) _costText->SetText(fmt::format("x{}", cost));
    UpdateSelectGraphic();
    UpdateCostColor(playerGemCount);
}

// `OnClick` has already stored the new state. A free pick sends the box flying, a paid one only
// sounds, and dropping either gives the plain click.
void LevelRewardBoxItem::OnSelectChanged() {
    if (_isSelected && IsFree()) {
        FlyBoxImg();
        core::AudioManager::PlaySound(&Configure::Audio::LevelFreeLevelChest);
    } else if (_isSelected) {
        core::AudioManager::PlaySound(&Configure::Audio::LevelBuyReward);
    } else {
        core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
    }
}

void LevelRewardBoxItem::FlyBoxImg() {
    // The flight hangs under the screen, so it ends with it; `DeliverNow` covers that case.
    const Ref<Node> screen = _levelChestTrans ? _levelChestTrans->GetParent() : GetNodeRef();
    const core::AssetUri actor = world::WorldHelper::GetBoxUIActorUri(_id);
    // Without a chest node the flight ends where it starts, and its landing still delivers the
    // box.
    const glm::vec2 end = _levelChestTrans ? glm::vec2(_levelChestTrans->GetWorldPosition()) : ActorWorldPosition();
    // The landing comes `kFlySeconds` later, when the slot may be gone, so the callback holds a
    // Ref and tests it.
    const Ref<LevelRewardBoxItem> self(this);
    ui::MiscHelper::PlayFlyItemsWithDifferentBezierControl(
        screen, catalog::ResDefine::UiLevelLevelreward::BoxFlyItem, ActorWorldPosition(), end, kFlySeconds, 1, {},
        [self] {
            if (self) self->Deliver();
        },
        &actor, 1);
}

// For a screen that ends before the flight lands. Paid boxes and boxes not selected are left
// alone.
void LevelRewardBoxItem::DeliverNow() {
    if (_isSelected && IsFree()) Deliver();
}

// Both the landing and `DeliverNow` may arrive here, and the flag lets only the first add the
// chest.
void LevelRewardBoxItem::Deliver() {
    if (_isDelivered) return;
    _isDelivered = true;
    player::LevelChestDataHandler::AddChest(_id, _levelId);
}

// --- Normal ------------------------------------------------------------------------------------

void LevelRewardNormalItem::Init(int id, int count, int cost, RewardSelectCheck selectCheck, int playerGemCount,
                                 bool isCore) {
    Bind(std::move(selectCheck), cost);
    // Must be set before `InitWithConfig`, which looks the reward up by it.
    _id = id;
    const Ref<Node> root = GetNodeRef();
    _rewardBgImage = UIHelper::GetComponent<Image>(root, kBgPath);
    _countText = UIHelper::GetComponent<Text>(root, kCountPath);
    _coreBackgroundGo = UIHelper::FindChild(root, kCoreBgPath);
    _coreLightGo = UIHelper::FindChild(root, kCoreLightPath);
    InitWithConfig(isCore);
    if (_countText) _countText->SetText(fmt::format("x{}", count));
    if (_costText) _costText->SetText(fmt::format("{}", cost));
    UpdateSelectGraphic();
    UpdateCostColor(playerGemCount);
}

// Turns the id into a picture, a name and a quality by one of three ways: a creature from its own
// row, a box through the element it points to, and anything else as an element. The quality is
// kept because `PlaySelectAudio` needs it later.
void LevelRewardNormalItem::InitWithConfig(bool isCore) {
    std::string name;
    _quality = 0;
    if (world::WorldHelper::IsNpc(_id)) {
        if (const auto* npc = design_data::ConfNpc::Get(_id)) {
            // A creature stands on the slot's floor rather than hanging from its middle.
            UIHelper::SetAnyActorUIElement(npc->ID, _uiActorNode, {}, kNpcActorScale,
                                           UIHelper::UIActorAnchorType::Bottom);
            name = npc->Name;
            _quality = npc->QualityID;
        }
    } else {
        // A box without a row yields 0, which then goes through the same element lookup as any
        // other id.
        const int elementId = world::WorldHelper::IsBox(_id) ? [this] {
            const auto* box = design_data::ConfElementBox::Get(_id);
            return box ? box->ElementID : 0;
        }()
                                                             : _id;
        if (const auto* element = design_data::ConfElement::Get(elementId)) {
            UIHelper::SetElementUIElement(*element, _uiActorNode, {});
            name = element->Name;
            _quality = element->QualityID;
        }
    }
    if (_nameText) {
        _nameText->SetText(Lang::Get(name));
        UIHelper::SetTextColorByQuality(_nameText, _quality, false);
    }
    UIHelper::SetActive(_coreBackgroundGo, isCore);
    UIHelper::SetActive(_coreLightGo, isCore);
    // A core item shows its own background and light in place of the ordinary background.
    if (_rewardBgImage) _rewardBgImage->SetEnabled(!isCore);
    // Comes after the name and its quality colour are set, since it works on the text as it then
    // stands.
    if (isCore) UIHelper::ReplaceRichTextColor(_nameText, &catalog::ResDefine::FontFontNewU2::New2fontU1);
}

// A paid pick plays two sounds, the purchase and then the one for its quality; a free pick plays
// only the latter. Dropping the pick gives the plain click, whatever the cost.
void LevelRewardNormalItem::PlaySelectAudio(bool select) {
    if (!select) {
        core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
        return;
    }
    if (_cost > 0) core::AudioManager::PlaySound(&Configure::Audio::LevelBuyReward);
    core::AudioManager::PlaySound(_quality >= kRareQuality ? &Configure::Audio::LevelFreeRareReward
                                                           : &Configure::Audio::LevelFreeNormalReward);
}

}  // namespace torv::screens
