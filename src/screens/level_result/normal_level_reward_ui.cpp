/*
 * Runs the reward choice from the offer to leaving the level. OnOpen builds the selection and one
 * entry per offered reward; each entry's tap comes back through CheckSelectChange with its offer
 * index, and the selection decides the new state. Gems are only counted while the player chooses,
 * and the claim waits for OnQuitUi, which every exit goes through and which acts once per opening.
 * The free box is picked by the same tap path, after a short pause or at the latest on leaving.
 */
#include "screens/level_result/normal_level_reward_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/layout.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/level_result/level_leave.h"
#include "screens/level_result/level_reward_items.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_ui.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(NormalLevelRewardUI, ui::UIRow::Top(catalog::ResDefine::UiLevelLevelreward::NormalLevelRewardUI, 5))

using design_data::Configure;
using design_data::Lang;
using player::LevelRewardItemData;
using ui::UIHelper;

namespace {

constexpr std::string_view kConfirmPath = "Content/Button/ConfirmButton";
constexpr std::string_view kConfirmTextPath = "Content/Button/ConfirmButton/Text";
constexpr std::string_view kBackToCampPath = "Content/Button/BackToCampBtn";
constexpr std::string_view kLevelChestPath = "LevelChest";

Task<> AutoPickAfterPause(Ref<NormalLevelRewardUI> screen, std::function<void()> done) {
    co_await Seconds(NormalLevelRewardUI::kAutoPickSeconds);
    // The screen can be gone once the pause is over; then neither the pick nor `done` runs.
    if (!screen) co_return;
    screen->AutoPickFreeBox();
    if (done) done();
}

}  // namespace

void NormalLevelRewardUI::OnOpen(const ui::UIParams& paramsList) {
    _levelId = ui::params::Number<int>(paramsList, 0, 0);
    _normalItems.clear();
    _boxItems.clear();
    _normalItemContent = FindChild("Content/RewardView/Viewport/Content/ElementContent");
    _chestItemContent = FindChild("Content/RewardView/Viewport/Content/BoxContent");

    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, kConfirmTextPath, Lang::Get("LevelCommonLevelReward_Alert_BtnConfirm"));
    UIHelper::SetText(root, "Content/Button/BackToCampBtn/Text", Lang::Get("LevelCommonLevelReward_Alert_BtnBackCamp"));
    UIHelper::SetText(root, "Content/Title/Text", Lang::Get("LevelCommonLevelReward_Alert_Title"));

    const auto* given = ui::GetParam<std::vector<LevelRewardItemData>>(paramsList, 1);
    // The balance at opening is the base for the gems shown as left: 100 at opening with 30 picked
    // shows 70. An offer passed in replaces the roll.
    _selection = LevelRewardSelection(given ? *given : player::LevelDataHandler::GetRandomCommonLevelRewards(_levelId),
                                      player::PlayerManager::GetCurrency(core::CurrencyType::Gem));
    _autoPickDone = false;
    _isQuitting = false;
    // An empty value equals neither true nor false, so the first UpdateConfirmLook paints the
    // button in any case.
    _confirmLookSelected.reset();
    CreateItems();

    ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
    UIHelper::EnableTouched(root, "LevelChest/Content", false);

    AddClickEventToChild(kConfirmPath, &NormalLevelRewardUI::OnConfirmClick, &Configure::Audio::ClickUri);
    AddClickEventToChild(kBackToCampPath, &NormalLevelRewardUI::OnBackToCampClick, &Configure::Audio::ClickUri);
    // Level 1002 still hides the camp button, 1003 shows it. The button row is rebuilt after this,
    // so that it is laid out for the buttons that remain.
    SetActive(kBackToCampPath, _levelId > kBackToCampAfterLevel);
    if (const Ref<Node> buttons = FindChild("Content/Button")) LayoutRebuilder::Rebuild(*buttons);
    UpdateConfirmLook();

    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Reward, _levelId);
}

void NormalLevelRewardUI::CreateItems() {
    const Ref<Node> chest = FindChild(kLevelChestPath);
    const auto& offer = _selection.Offer();
    const Ref<NormalLevelRewardUI> self(this);
    for (std::size_t i = 0; i < offer.size(); ++i) {
        const LevelRewardItemData& entry = offer[i];
        const int index = static_cast<int>(i);
        // The index is the place in the offer, not in the box or normal list, because the
        // selection counts by offer. If the screen is gone, the entry gets its own state back and
        // the tap changes nothing.
        RewardSelectCheck check = [self, index](bool isCheckOn) {
            return self ? self->CheckSelectChange(index, isCheckOn) : isCheckOn;
        };
        const bool isBox = entry.type == LevelRewardItemData::Type::LevelChest;
        const auto& uri = isBox ? catalog::ResDefine::UiLevelLevelreward::LevelRewardBoxItem
                                : catalog::ResDefine::UiLevelLevelreward::LevelRewardNormalItem;
        const Ref<Node> node = core::OldAssetManager::CreateTemplateSync(uri);
        // A reward whose template cannot be created gets no entry, yet stays in the offer, so the
        // later entries keep their right offer index.
        if (!node) continue;
        // Named by kind and place, for scripted runs and the tutorial's lookups.
        node->SetName(fmt::format("{}{}", isBox ? "Box" : "Item", isBox ? _boxItems.size() : _normalItems.size()));
        if (isBox) {
            node->SetParent(_chestItemContent, false);
            const Ref<LevelRewardBoxItem> item = node->GetOrAdd<LevelRewardBoxItem>();
            item->Init(entry.id, _levelId, entry.cost, std::move(check), chest, _selection.OrgGemCount());
            _boxItems.push_back(item);
        } else {
            node->SetParent(_normalItemContent, false);
            const Ref<LevelRewardNormalItem> item = node->GetOrAdd<LevelRewardNormalItem>();
            item->Init(entry.id, entry.count, entry.cost, std::move(check), _selection.OrgGemCount(),
                       entry.type == LevelRewardItemData::Type::CoreItem);
            _normalItems.push_back(item);
        }
    }
}

void NormalLevelRewardUI::OnPlayOpenAnimation(std::function<void()> done) {
    // Only the first box counts for the automatic pick. Without a free one there, the opening is
    // reported done at once instead of after the pause.
    if (_boxItems.empty() || !_boxItems.front() || !_boxItems.front()->IsFree()) {
        if (done) done();
        return;
    }
    Routines::Start(AutoPickAfterPause(Ref<NormalLevelRewardUI>(this), std::move(done)), GetUITransform());
}

void NormalLevelRewardUI::AutoPickFreeBox() {
    if (_autoPickDone) return;
    // Set before the checks, so the pick is tried once per opening, whether the pause or leaving
    // the screen gets here first.
    _autoPickDone = true;
    if (_boxItems.empty() || !_boxItems.front() || !_boxItems.front()->IsFree()) return;
    // Going through OnClick gives the pick the same check, look and sound as a tap. A box the
    // player tapped during the pause is left alone.
    if (!_boxItems.front()->IsSelected()) _boxItems.front()->OnClick();
}

Ref<Node> NormalLevelRewardUI::GetNormalUnselectedItemTransform() const {
    // Relies on the boxes standing first in the offer and on each having its entry: with one box,
    // normal item 0 is offer index 1.
    const int boxes = static_cast<int>(_boxItems.size());
    for (std::size_t i = 0; i < _normalItems.size(); ++i)
        if (!_selection.IsSelected(boxes + static_cast<int>(i)) && _normalItems[i])
            return _normalItems[i]->GetNodeRef();
    return {};
}

Ref<Node> NormalLevelRewardUI::GetBoxItemTransform(int index) const {
    if (index < 0 || index >= static_cast<int>(_boxItems.size()) || !_boxItems[static_cast<std::size_t>(index)])
        return {};
    return _boxItems[static_cast<std::size_t>(index)]->GetNodeRef();
}

bool NormalLevelRewardUI::CheckSelectChange(int index, bool isCheckOn) {
    // The check uses the balance of this moment, while the gems shown as left are counted from the
    // balance at opening.
    const auto change =
        _selection.Toggle(index, isCheckOn, player::PlayerManager::GetCurrency(core::CurrencyType::Gem));
    if (change.lacksGems) ShowGemLackToast();
    // A refused pick, or a tap on a free box already picked, ends here: no total moved, so bar,
    // prices and listeners need no update.
    if (!change.changed) return change.selected;
    if (const auto bar = ui::UIManager::FindUI<ui::CurrencyUI>()) bar->SetGem(_selection.RemainGemCount());
    if (change.gemsReturned) player::PlayerManager::PlayCurrencyAddAudio(core::CurrencyType::Gem, 1);
    // A single pick can put other prices out of reach, so all are coloured anew: with 100 gems,
    // picking an item for 60 leaves 40, which no longer covers one for 50.
    for (const auto& item : _boxItems)
        if (item) item->UpdateCostColor(_selection.RemainGemCount());
    for (const auto& item : _normalItems)
        if (item) item->UpdateCostColor(_selection.RemainGemCount());
    core::EventManager::Send(core::ChooseLevelRewardEvent(change.selected));
    return change.selected;
}

void NormalLevelRewardUI::OnTick(float) {
    UpdateConfirmLook();
}

void NormalLevelRewardUI::UpdateConfirmLook() {
    const bool any = _selection.AnySelected();
    // Called on every tick, so text and sprite are only touched when the answer to "anything
    // picked?" has changed.
    if (_confirmLookSelected == any) return;
    _confirmLookSelected = any;
    using Fonts = catalog::ResDefine::FontFontNewU1;
    UIHelper::SetText(
        GetUITransform(), kConfirmTextPath,
        Lang::Get(any ? "LevelCommonLevelReward_Alert_BtnConfirm" : "LevelCommonLevelReward_Alert_BtnSkip"),
        any ? &Fonts::New1fontU5 : &Fonts::New1fontU2);
    ReplaceSprite(kConfirmPath, false,
                  any ? &Configure::Common::Button::GreenButton3 : &Configure::Common::Button::OrangeButton3);
}

void NormalLevelRewardUI::OnConfirmClick() {
    OnQuitUi([] { player::LevelManager::LeaveLevel(player::LevelExitType::Success, true); });
}

void NormalLevelRewardUI::OnBackToCampClick() {
    OnQuitUi([] {
        // The level is left before the camp is entered. Both steps run as the action of OnQuitUi,
        // after the picks are claimed.
        player::LevelManager::LeaveLevel(player::LevelExitType::Success, false);
        player::HomeManager::EnterHome("level");
    });
}

bool NormalLevelRewardUI::OnBackKey() {
    OnConfirmClick();
    return true;
}

void NormalLevelRewardUI::OnQuitUi(std::function<void()> action) {
    // The screen stays open while the toast shows, so IsClosed alone would let a second confirm or
    // back key claim the picks twice.
    if (_isQuitting || IsClosed()) return;
    _isQuitting = true;
    // A free box is the player's whether or not its pause or its flight is over.
    AutoPickFreeBox();
    // Must follow the automatic pick, so that a box picked only just now is delivered too.
    for (const auto& item : _boxItems)
        if (item) item->DeliverNow();

    // With nothing picked there is nothing to claim or report, so the screen closes without a
    // toast.
    if (!_selection.AnySelected()) {
        ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
        if (action) action();
        return;
    }
    // Claimed before the toast, so the rewards do not depend on its callback being reached.
    player::LevelDataHandler::ClaimCommonLevelRewards(_selection.Selected(), _levelId);
    sdk::AnalyzerTD::Event::LevelReward(_levelId, GetFreeRewardIdArray(), GetPayRewardIdArray(),
                                        GetChooseFreeRewardIdArray(), GetChoosePayRewardIdArray());
    // Input stays off until the toast's callback, which must pass the same pointer to turn it on
    // again.
    core::InputManager::DisableAll(this);
    const Ref<NormalLevelRewardUI> self(this);
    // A plain pointer serves as the key, so input can be turned back on even if the screen is gone
    // by then.
    const void* context = this;
    ui::ToastHelper::ShowBig(
        Lang::Get("CommonToast_SmallNotify_ChooseLevelReward"), glm::vec2(0), kClaimToastSeconds,
        [self, context, action = std::move(action)] {
            core::InputManager::EnableAll(context);
            ChangeWorldThen([self, action] {
                // Only closing needs the screen; the action runs without it as well, so the player
                // still leaves the level.
                if (self) ui::UIManager::CloseUI(Ref<ui::BaseUI>(self.Get()));
                if (action) action();
            });
        },
        kClaimToastFadeSeconds, kClaimToastFadeSeconds);
}

void NormalLevelRewardUI::OnClose() {
    // Takes down the gem bar that OnOpen put up.
    ui::CurrencyHelper::HideOverlay(false);
}

}  // namespace torv::screens
