/*
 * Drives the bar that describes whatever is focused in the world and lets the player sell it,
 * destroy it or open its chain. Focus events bring in an element, an npc or an orb; the matching
 * refresh fills the texts and picture, stores the entity in _focusEntity and its price in
 * _salePrice, and RefreshActive then decides which panels and buttons show. The arrow folds the
 * bar through _isOpened, which together with the focus sets the background size. Selling and
 * destroying share one path: SellOrDestroy pays out, reports, drops the focus and redraws. Code
 * that changes _focusEntity or _isOpened must do so before asking for a redraw, since the redraw
 * reads both.
 */
#include "screens/world/world_status_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/torv_configure.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/task/task.h"
#include "live_events/features/feature_open_manager.h"
#include "player/behavior/instruction_data_manager.h"
#include "save/records/record_enums.h"
#include "screens/chain/chain_ui.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/message_box/message_box_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_jar_entity.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/loot_orb_records.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;
using world::WorldHelper;

TORV_REGISTER_UI(WorldStatusUI, ui::UIRow::Normal(catalog::ResDefine::UiWorld::WorldStatusUI, 0).Permanent())

namespace {

// The order is fixed by the numbered nodes: Hint1 takes the first key and Hint3 takes
// kHintKeys[2], "Tag_Harvest". The indices used in RefreshElementInfo must follow the same order,
// or a lit hint would carry another hint's text.
constexpr std::string_view kHintKeys[WorldStatusUI::kHintCount] = {
    "Tag_Merge", "Tag_UnMerge", "Tag_Harvest", "Tag_Click", "Tag_UnMove", "Tag_Attack", "Tag_Build"};

std::string HintPath(int i) {
    return fmt::format("Content/HintGroup/Hint{}", i);
}

world::GameWorld* World() {
    return world::WorldManager::GetWorld();
}

/// Ends at once when the screen's node goes, like every routine bound to it.
Task<> SlideRoutine(Ref<RectTransform> root, bool show, bool reset) {
    // The rest waits for the end of the frame, so the node may be gone by then and is tested again
    // before use.
    co_await EndOfFrame{};
    if (!root) co_return;
    // A slide still running would go on writing the same position and fight the new one.
    Tweens::Kill(*root);
    const glm::vec2 from = show ? WorldStatusUI::kHiddenPos : glm::vec2(0);
    // With reset the bar jumps to the far end first and travels the whole way. Without it the
    // slide starts where the bar stands, so a hide that interrupts a show turns back from the
    // point reached.
    if (reset) root->SetAnchoredPosition(from);
    const glm::vec2 to = show ? glm::vec2(0) : WorldStatusUI::kHiddenPos;
    Tween::Value<glm::vec2>(*root, root->GetAnchoredPosition(), to, WorldStatusUI::kSlideSeconds,
                            [root](const glm::vec2& p) {
                                if (root) root->SetAnchoredPosition(p);
                            });
}

}  // namespace

// Builds the fixed texts, buttons and subscriptions, then starts unfolded with nothing focused.
// _arrowBg may come back empty, and the methods that use it test for that.
void WorldStatusUI::OnOpen(const ui::UIParams&) {
    _arrowBg = GetComponent<RectTransform>(kArrowBgPath);
    _salePrice = 0;
    _isOpened = true;
    const Ref<Node> root = GetUITransform();
    for (int i = 1; i <= kHintCount; ++i)
        UIHelper::SetText(root, HintPath(i) + "/HintText", Lang::Get(kHintKeys[i - 1]));
    UIHelper::SetText(root, kNothingTextPath, Lang::Get("Element_NoSelected"));
    // No click sound is passed here because OnBtnArrowClick plays its own opening or closing
    // sound.
    AddClickEventToChild(kArrowPath, &WorldStatusUI::OnBtnArrowClick, nullptr);
    // Both buttons lead to one handler. What tells a sale from a destruction is the price worked
    // out later, not the button pressed.
    AddClickEventToChild(kSalePath, &WorldStatusUI::OnBtnSaleOrDestroyClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kDestroyPath, &WorldStatusUI::OnBtnSaleOrDestroyClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kChainPath, &WorldStatusUI::OnBtnChainClick, &Configure::Audio::ClickUri);
    _subscriptions.Add(this, &WorldStatusUI::OnElementFocusEvent);
    _subscriptions.Add(this, &WorldStatusUI::OnNpcFocusEvent);
    _subscriptions.Add(this, &WorldStatusUI::OnOrbFocusEvent);
    _subscriptions.Add(this, &WorldStatusUI::OnFeatureOpen);
    RefreshEmptyInfo();
    // The bar as a whole stays hidden until the instruction data allows world info; its contents
    // are already prepared by then.
    SetActive(player::InstructionDataManager::GetCapacityState(player::InstructionActionType::OpenWorldInfo));
}

void WorldStatusUI::OnClose() {
    // The fold animation calls back into this screen when it completes, so it must not outlive the
    // screen.
    if (_arrowBg) Tweens::Kill(*_arrowBg);
    _subscriptions.End();
}

void WorldStatusUI::OnElementFocusEvent(const core::ElementFocusEvent& e) {
    RefreshElementInfo(e.Master);
}

void WorldStatusUI::OnNpcFocusEvent(const core::NpcFocusEvent& e) {
    RefreshNpcInfo(e.Master);
}

void WorldStatusUI::OnOrbFocusEvent(const core::LootOrbFocusEvent& e) {
    RefreshOrbInfo(e.Master);
}

// The sale and destroy buttons depend on whether their feature is open, so they are worked out
// again for the entity already in focus.
void WorldStatusUI::OnFeatureOpen(const core::FeatureOpenEvent&) {
    RefreshActive();
}

void WorldStatusUI::RefreshEmptyInfo() {
    // The focus goes first because SetArrowState picks the background size from it. _id and
    // _salePrice keep their old values, which does no harm as the buttons are only judged while
    // something is focused.
    _focusEntity.reset();
    SetArrowState(_isOpened);
    for (const auto path : {kHintGroupPath, kSalePath, kDestroyPath, kChainPath, kNamePath, kDescPath})
        SetActive(path, false);
}

// Fills the bar from the element's table row and its live flags. A null master empties the bar; an
// id without a row leaves everything as it was, the former focus included.
void WorldStatusUI::RefreshElementInfo(const std::shared_ptr<world::ElementMainEntity>& master) {
    if (!master) {
        RefreshEmptyInfo();
        return;
    }
    const auto* row = design_data::ConfElement::Get(master->ElementID);
    if (!row) return;
    _id = master->ElementID;
    _salePrice = row->CoinSale;
    SetActive(kArrowPath, true);
    SetActive(kChainPath, row->Chain > 0);
    SetActive(kHintGroupPath, true);
    // Slot 0 is unused so that the indices match the node numbers, which start at 1. Exactly one
    // of Merge and UnMerge is lit and the others add to it: a collectable build site that can
    // merge but not move shows Merge, Build and UnMove.
    bool hints[kHintCount + 1] = {};
    hints[master->IsMergeAble ? Merge : UnMerge] = true;
    if (master->IsCollectAble) hints[row->Type == design_data::ElementType::BuildSite ? Build : Harvest] = true;
    if (row->isClick) hints[Click] = true;
    if (!master->IsMoveAble) hints[UnMove] = true;
    if (row->isAttackNPC) hints[Attack] = true;
    for (int i = 1; i <= kHintCount; ++i) SetActive(HintPath(i), hints[i]);
    SetNameText(GetNameByCfg(row->Name), row->LevelID, row->Level);
    UIHelper::SetTextColorByQuality(GetComponent<Text>(kNamePath), row->QualityID, true);
    UIHelper::SetText(GetUITransform(), kDescPath, Lang::Get(row->Des));
    // A jar shows what it holds.
    const auto jar = std::dynamic_pointer_cast<world::ElementJarEntity>(master);
    SetPicture(jar && jar->ContainElementId > 0 ? jar->ContainElementId : master->ElementID);
    UIHelper::SetText(GetUITransform(), kPricePath, fmt::format("{}", _salePrice));
    // The focus must be stored before RefreshActive, which reads it to choose the panels, the size
    // and the buttons.
    _focusEntity = master;
    RefreshActive();
}

// Follows the same steps as for an element, but without hints. In the camp the description carries
// the current and greatest endurance cut to whole numbers, taken at this moment and kept until the
// next refresh; in other worlds a general text stands instead.
void WorldStatusUI::RefreshNpcInfo(const std::shared_ptr<world::BaseNpc>& master) {
    if (!master) {
        RefreshEmptyInfo();
        return;
    }
    const auto* row = design_data::ConfNpc::Get(master->NpcID());
    if (!row) return;
    _id = master->NpcID();
    _salePrice = row->CoinSale;
    SetActive(kArrowPath, true);
    SetActive(kChainPath, row->Chain > 0);
    SetActive(kHintGroupPath, false);
    SetNameText(GetNameByCfg(row->Name), row->LevelID, row->Level);
    UIHelper::SetTextColorByQuality(GetComponent<Text>(kNamePath), row->QualityID, true);
    SetPicture(master->NpcID());
    const std::string desc =
        WorldHelper::IsCampWorld()
            ? Lang::Get(row->Des, {static_cast<int>(master->CurEndurance()), static_cast<int>(master->MaxEndurance)})
            : Lang::Get("Npc_UniversalLevelInfoDes");
    UIHelper::SetText(GetUITransform(), kDescPath, desc);
    UIHelper::SetText(GetUITransform(), kPricePath, fmt::format("{}", _salePrice));
    _focusEntity = master;
    RefreshActive();
}

// An orb has no table row here: its price and quality come from its info, and quality falls back
// to 0 when there is none. The id -1 marks that there is no element or npc id, and SetPicture
// answers it with the orb picture.
void WorldStatusUI::RefreshOrbInfo(const std::shared_ptr<world_overlays::LootOrbEntity>& master) {
    if (!master) {
        RefreshEmptyInfo();
        return;
    }
    _id = -1;
    _salePrice = world::WorldLootOrbDataHandler::GetLootOrbSalePriceByInfo(master->GetInfo().get());
    SetActive(kArrowPath, true);
    SetActive(kChainPath, false);
    SetActive(kHintGroupPath, false);
    SetNameText(Lang::Get("Element_LootOrb_Name"), std::string());
    const int quality = master->GetInfo() ? static_cast<int>(master->GetInfo()->Quality) : 0;
    UIHelper::SetTextColorByQuality(GetComponent<Text>(kNamePath), quality, true);
    UIHelper::SetText(GetUITransform(), kDescPath, Lang::Get("Element_LootOrb_Des"));
    SetPicture(-1);
    UIHelper::SetText(GetUITransform(), kPricePath, fmt::format("{}", _salePrice));
    _focusEntity = master;
    RefreshActive();
}

// Folded has one size whatever the focus; unfolded has one for a selection and one for none.
glm::vec2 WorldStatusUI::TargetBgSize() const {
    if (!_isOpened) return ArrowBgClose;
    return _focusEntity ? ArrowBgOpenSelected : ArrowBgOpenUnselect;
}

// Brings panels, buttons and background in line with the present state at once, without animation.
// A running fold is stopped and its final size set directly, and the panels are set here too, so
// nothing depends on the fold reaching its end.
void WorldStatusUI::RefreshActive() {
    if (_arrowBg) {
        Tweens::Kill(*_arrowBg);
        _arrowBg->SetSizeDelta(TargetBgSize());
    }
    const bool focus = static_cast<bool>(_focusEntity);
    SetActive(kContentPath, focus && _isOpened);
    SetActive(kNothingPath, !focus && _isOpened);
    SetActive(kSalePath, focus && CanShowSaleButton(_id, _salePrice));
    SetActive(kDestroyPath, focus && CanShowDestroyButton(_salePrice));
    SetActive(kNamePath, focus);
    SetActive(kDescPath, focus);
    // The price text may have changed its width, so the row is laid out anew.
    if (const Ref<Node> price = FindChild(kPriceRowPath)) LayoutRebuilder::Rebuild(*price);
}

// Selling exists only in the camp and only for a price of at least 1. Together with
// CanShowDestroyButton this gives at most one button in the camp: price 50 offers sale, price 0
// offers destruction, price -1 offers neither. The last house, priced 50, offers neither as well.
bool WorldStatusUI::CanShowSaleButton(int id, int price) {
    return price >= 1 && WorldHelper::IsCampWorld() && live_events::FeatureOpenManager::IsSaleButtonOpen() &&
           !IsTheLastHouse(id);
}

// True when the id is a house and fewer than two living houses are on the board. The focused house
// counts itself, so with two alive the answer is false and with one it is true. Ids that are not
// elements, and a world without an element layer, give false.
bool WorldStatusUI::IsTheLastHouse(int id) {
    if (!WorldHelper::IsElement(id)) return false;
    const auto* row = design_data::ConfElement::Get(id);
    if (!row || row->Type != design_data::ElementType::BuildHouse) return false;
    const world::GameWorld* loaded = World();
    const world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    if (!layer) return false;
    int houses = 0;
    for (const auto& house : layer->Matcher().WithType(design_data::ElementType::BuildHouse, false))
        if (house && house->IsAlive()) ++houses;
    return houses < 2;
}

// In level and activity worlds nothing is sold, so a price of 50 still leads to destruction there,
// while the same price in the camp rules it out.
bool WorldStatusUI::CanShowDestroyButton(int price) {
    if (!live_events::FeatureOpenManager::IsSaleButtonOpen()) return false;
    if (WorldHelper::IsCampWorld()) return price == 0;
    if (WorldHelper::IsLevelWorld() || WorldHelper::IsActivityWorld()) return price >= 0;
    return false;
}

void WorldStatusUI::OnBtnArrowClick() {
    // Flipped before SetArrowState, because the target size is computed from the member and not
    // from the argument.
    _isOpened = !_isOpened;
    SetArrowState(_isOpened);
    // Held by reference because the address of an entry is handed to PlaySound; it then points
    // into the configuration and not into a local copy.
    const auto& opens = Configure::Audio::DialogOpenSlimUris;
    if (_isOpened)
        core::AudioManager::PlaySound(
            &opens[static_cast<std::size_t>(Random::Range(0, static_cast<int>(opens.size())))]);
    else
        core::AudioManager::PlaySound(&Configure::Audio::DialogCloseCommonUri);
}

// Folding hides the panels at once and then shrinks the background; unfolding grows the background
// first and shows the panels when it is done, so they do not stand outside a background still
// growing.
void WorldStatusUI::SetArrowState(bool isOpened) {
    SetActive(kArrowOpenPath, !isOpened);
    SetActive(kArrowClosePath, isOpened);
    if (!isOpened) SetArrowContentState(false);
    // Without a background there is no animation to wait for, so the panels are shown right away.
    if (!_arrowBg) {
        if (isOpened) SetArrowContentState(true);
        return;
    }
    Tweens::Kill(*_arrowBg);
    const Ref<RectTransform> bg = _arrowBg;
    // Starts from the present size, so a second click during a fold turns it back without a jump.
    // The easing overshoots, so the size passes its target for a moment before settling.
    Tween::Value<glm::vec2>(*_arrowBg, _arrowBg->GetSizeDelta(), TargetBgSize(), kFoldSeconds,
                            [bg](const glm::vec2& size) {
                                if (bg) bg->SetSizeDelta(size);
                            })
        .Ease(Ease::InOutBack)
        .OnComplete(*this, [this, isOpened] {
            // The focus is read when the fold ends, not when it began, so a selection made or lost
            // meanwhile shows the right panel.
            if (isOpened) SetArrowContentState(true);
        });
}

void WorldStatusUI::SetArrowContentState(bool isOpened) {
    const bool focus = static_cast<bool>(_focusEntity);
    SetActive(kContentPath, isOpened && focus);
    SetActive(kNothingPath, isOpened && !focus);
}

// The three kinds differ in how they ask: an element only when it requires confirmation, an npc
// each time, an orb not at all. The local shared pointers keep the entity alive while the sale
// drops _focusEntity.
void WorldStatusUI::OnBtnSaleOrDestroyClick() {
    if (!_focusEntity) return;
    if (auto element = std::dynamic_pointer_cast<world::ElementMainEntity>(_focusEntity)) {
        const auto* row = design_data::ConfElement::Get(element->ElementID);
        if (element->NeedSellOrDestroyConfirm())
            ShowSellDlg(row ? row->CoinSale : 0, element->ElementID);
        else
            SellOrDestroyElement(*element);
        return;
    }
    if (auto npc = std::dynamic_pointer_cast<world::BaseNpc>(_focusEntity)) {
        const auto* row = design_data::ConfNpc::Get(npc->NpcID());
        ShowSellDlg(row ? row->CoinSale : 0, npc->NpcID());
        return;
    }
    if (auto orb = std::dynamic_pointer_cast<world_overlays::LootOrbEntity>(_focusEntity)) SellOrDestroyOrb(*orb);
}

void WorldStatusUI::ShowSellDlg(int price, int id) {
    if (const auto jar = std::dynamic_pointer_cast<world::ElementJarEntity>(_focusEntity)) id = jar->ContainElementId;
    // The answer comes later, when this screen may be gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    ui::MessageBoxHelper::ShowWorldStatus(price, id, [owner = Ref<ui::BaseUI>(this)](ui::MessageBoxButton e) {
        if (const auto self = owner.As<WorldStatusUI>()) self->OnMsgBoxBtnClick(e);
    });
}

// Only the first button confirms. Orbs need no branch because they are sold without the dialog.
void WorldStatusUI::OnMsgBoxBtnClick(ui::MessageBoxButton e) {
    if (e != ui::MessageBoxButton::First || !_focusEntity) return;
    if (auto element = std::dynamic_pointer_cast<world::ElementMainEntity>(_focusEntity))
        SellOrDestroyElement(*element);
    else if (auto npc = std::dynamic_pointer_cast<world::BaseNpc>(_focusEntity))
        SellOrDestroyNpc(*npc);
}

// The price is the table's coin value in the camp and 0 elsewhere, which makes the same call a
// plain destruction. Id, position and tile are read beforehand because the element leaves the
// board before SellOrDestroy needs them.
void WorldStatusUI::SellOrDestroyElement(world::ElementMainEntity& element) {
    const auto* row = design_data::ConfElement::Get(element.ElementID);
    const int price = WorldHelper::IsCampWorld() && row ? row->CoinSale : 0;
    const int id = element.ElementID;
    const glm::vec2 pos = element.GetPosition();
    const core::Tile tile = element.GetLocation().GetPosition();
    // Off the board before the coins come, so that an overflow pile may land on its tile.
    element.PopSelf();
    SellOrDestroy(id, price, pos, tile, player::CurrencySourceType::Get_SellElement);
}

void WorldStatusUI::SellOrDestroyNpc(world::BaseNpc& npc) {
    const auto* row = design_data::ConfNpc::Get(npc.NpcID());
    const int price = WorldHelper::IsCampWorld() && row ? row->CoinSale : 0;
    // SellOrDestroy drops _focusEntity, which may be the last owner, and the npc is still used
    // afterwards to take it out of the data and off the board.
    const auto keep = npc.shared_from_this();
    SellOrDestroy(npc.NpcID(), price, npc.GetPosition(), npc.GetMapPosition(), player::CurrencySourceType::Get_SellNpc);
    world::WorldNpcDataHandler::PopNpc(npc);
    npc.PopSelf();
}

void WorldStatusUI::SellOrDestroyOrb(world_overlays::LootOrbEntity& orb) {
    const int salePrice = world::WorldLootOrbDataHandler::GetLootOrbSalePriceByInfo(orb.GetInfo().get());
    const int price = WorldHelper::IsCampWorld() ? salePrice : 0;
    const world::GameWorld* loaded = World();
    const glm::vec2 pos = orb.GetPosition();
    // The orb's tile is found from its world position; without a loaded world a default tile is
    // passed.
    const core::Tile tile = loaded ? loaded->GetTileIndexWithWorldPos(glm::vec3(pos, 0)) : core::Tile{};
    // Keeps the orb alive past SellOrDestroy, which clears the focus, until PopSelf has run.
    const auto keep = _focusEntity;
    SellOrDestroy(-1, price, pos, tile, player::CurrencySourceType::Get_SellOrb);
    orb.PopSelf();
}

// The common end of a sale or destruction: effect, coins, reports, focus, sound and redraw, in
// that order. It does not remove the entity, which is each caller's task. A price of 0 takes the
// same path and differs in the sound played.
void WorldStatusUI::SellOrDestroy(int entityId, int price, glm::vec2 pos, core::Tile locPos,
                                  player::CurrencySourceType saleType) {
    world::GameWorld* loaded = World();
    if (loaded) {
        if (const Ref<Node> parent = loaded->GetMapLayer(world::WorldLayerType::ElementFront))
            core::SfxManager::PlayParticleSfx(parent, &catalog::ResDefine::SfxWorld::EffHomeSell.Uri(), false,
                                              glm::vec2(parent->WorldToLocal(glm::vec3(pos, 0))));
    }
    // Filled by AddCurrencyFromWorld with the balance around the payment; without a world they
    // stay 0 and the reports carry zeros.
    int before = 0, after = 0;
    const int added =
        loaded ? loaded->AddCurrencyFromWorld(locPos, saleType, core::CurrencyType::Coin, price, before, after, true)
               : 0;
    sdk::AnalyzerTD::Event::ResourceGet(added, after, before, "sell_element", {std::to_string(entityId)},
                                        sdk::EnumCode(core::CurrencyType::Coin));
    sdk::CommonEvent::PropResource::Get(entityId, sdk::EnumCode(player::CurrencySourceType::Get_SellElement),
                                        sdk::EnumCode(core::CurrencyType::Coin), added, after);
    // Cleared before RefreshActive, so that the bar turns to its nothing-selected state and both
    // buttons go.
    _focusEntity.reset();
    core::AudioManager::PlaySound(price >= 1 ? &Configure::Audio::World::ElementSellUri
                                             : &Configure::Audio::World::ElementDeleteUri);
    RefreshActive();
}

// An orb falls through both casts and opens nothing, in keeping with RefreshOrbInfo, which hides
// this button.
void WorldStatusUI::OnBtnChainClick() {
    if (!_focusEntity) return;
    if (const auto npc = std::dynamic_pointer_cast<world::BaseNpc>(_focusEntity))
        ChainUi::OpenByDetail(npc->ChainID, npc->NpcID());
    else if (const auto element = std::dynamic_pointer_cast<world::ElementMainEntity>(_focusEntity))
        ChainUi::OpenByDetail(element->ChainID, element->ElementID);
}

// In debug mode a key with a missing or empty translation is shown as the key itself, so the gap
// is visible on screen.
std::string WorldStatusUI::GetNameByCfg(const std::string& cfgName) {
    if (!core::TorvConfigure::IsDebugMode()) return Lang::Get(cfgName);
    const std::optional<std::string> text = Lang::Find(cfgName);
    return text && !text->empty() ? *text : cfgName;
}

// Levels start at 1: a levelID of 0 gives an empty text, which hides the badge in the overload
// below, while 1 or more shows the text found under cfgLevel.
void WorldStatusUI::SetNameText(const std::string& name, int levelID, const std::string& cfgLevel) {
    SetNameText(name, levelID >= 1 ? Lang::Get(cfgLevel) : std::string());
}

void WorldStatusUI::SetNameText(const std::string& name, const std::string& subinfo) {
    // The level stands in a badge beside the name rather than after a dash.
    UIHelper::SetText(GetUITransform(), kNamePath, name);
    UIHelper::SetText(GetUITransform(), kLevelTextPath, subinfo);
    SetActive(kLevelPath, !subinfo.empty());
}

// Exactly one source of picture is in use: a positive id fills the picture node and hides the orb
// picture, while 0 or less empties the node and shows it.
void WorldStatusUI::SetPicture(int id) {
    if (id > 0)
        UIHelper::SetAnyActorUIElement(id, GetUITransform(), kPicturePath);
    else
        UIHelper::RemoveAllChildren(FindChild(kPicturePath), true);
    SetActive(kOrbPicturePath, id <= 0);
}

// The routine is bound to the screen's node, so a slide not yet begun ends with the screen.
void WorldStatusUI::Slide(bool show, bool reset) {
    Routines::Start(SlideRoutine(GetUIRectTransform(), show, reset), GetUITransform());
}

void WorldStatusUI::OnShow(bool reset) {
    Slide(true, reset);
}

void WorldStatusUI::OnHide(bool reset) {
    Slide(false, reset);
}

}  // namespace torv::screens
