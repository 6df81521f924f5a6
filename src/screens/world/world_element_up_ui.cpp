/*
 * Lets a player upgrade a world element, from the button over it to the dialog that spends gems. A
 * tap on the button goes by the element's upgrade type: gem elements open the gem dialog, the
 * others the event's countdown or the quest dialog, depending on the event's status. The gem
 * dialog shows the element beside its upgrade goal, checks the balance on a tap, closes, and hands
 * the upgrade to the element itself. Both screens hold the element weakly and lock it at each use,
 * so a tap after it is gone does nothing to it.
 */
#include "screens/world/world_element_up_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "player/player_manager.h"
#include "screens/world/world_element_quest_upgrade_ui.h"
#include "screens/world/world_time_text.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using live_events::EventFireDragonManager;
using ui::UIHelper;

// The top layer and the 5 match the depth mode and index set in the dialog's constructor; keep the
// two in step.
TORV_REGISTER_UI(WorldElementUpEntryUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldElementUpEntryUI, 0).OpenMore())
TORV_REGISTER_UI(WorldElementUpgradeUI, ui::UIRow::Top(catalog::ResDefine::UiWorld::WorldElementUpUI, 5))

namespace {

// Callers may pass the element under either pointer type, so both are tried. A main entity that is
// not upgradable fails the cast and gives null, as does a missing parameter.
std::shared_ptr<world::ElementUpgradeEntity> EntityParam(const ui::UIParams& params) {
    if (const auto* up = ui::GetParam<std::shared_ptr<world::ElementUpgradeEntity>>(params, 0)) return *up;
    if (const auto* main = ui::GetParam<std::shared_ptr<world::ElementMainEntity>>(params, 0))
        return std::dynamic_pointer_cast<world::ElementUpgradeEntity>(*main);
    return nullptr;
}

}  // namespace

void WorldElementUpEntryUI::OnOpen(const ui::UIParams& paramsList) {
    const auto item = EntityParam(paramsList);
    _item = item;
    // With no element or no table row the type falls back to Gem, so the button keeps its plain
    // label. The type must be set before UpdateText, which reads it.
    const auto* row = item ? design_data::ConfElementUp::Get(item->ElementID) : nullptr;
    _elementUpType = row ? row->Type : design_data::ElementUpType::Gem;
    AddClickEvent(&WorldElementUpEntryUI::OnClick, &Configure::Audio::ClickUri, core::EventSystemType::Click);
    UpdateText();
}

void WorldElementUpEntryUI::UpdateText() {
    std::string text = Lang::Get("Element_BtnUpdate");
    // The time left replaces the label only while the event is Waiting; in any other status a
    // quest button reads like a gem one.
    if (_elementUpType == design_data::ElementUpType::Quest &&
        EventFireDragonManager::GetStatus() == EventFireDragonManager::Status::Waiting)
        text = WorldTimeText(EventFireDragonManager::GetEventOpenRemainTime());
    UIHelper::SetText(GetUITransform(), "NameText", text);
}

void WorldElementUpEntryUI::OnTick(float) {
    // Only a quest label depends on the time; a gem label stays as OnOpen set it.
    if (_elementUpType == design_data::ElementUpType::Quest) UpdateText();
}

void WorldElementUpEntryUI::OnClick() {
    const auto item = _item.lock();
    if (!item) return;
    if (_elementUpType == design_data::ElementUpType::Gem) {
        ui::UIQueueHelper::Enqueue<WorldElementUpgradeUI>(item);
        return;
    }
    // Every status but Open leads to the countdown, not just Waiting. That dialog is queued by
    // name and is not given the element.
    if (EventFireDragonManager::GetStatus() != EventFireDragonManager::Status::Open)
        ui::UIQueueHelper::Enqueue("EventFireDragonCountDownUI");
    else
        ui::UIQueueHelper::Enqueue<WorldElementQuestUpgradeUI>(item);
}

void WorldElementUpgradeUI::OnOpen(const ui::UIParams& paramsList) {
    _item = EntityParam(paramsList);
    // InitView reads _item, so it comes after the assignment. It may return early, but the clicks
    // are bound here regardless, so the dialog can still be closed.
    InitView();
    AddClickEventToChild("Dialog/CloseButton", &WorldElementUpgradeUI::OnBtnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/Bottom/Upgrade", &WorldElementUpgradeUI::OnBtnUpgradeClick,
                         &Configure::Audio::ClickUri);
}

void WorldElementUpgradeUI::InitView() {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Tittle/NameText", Lang::Get("CampElementUp_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Content/DescText", Lang::Get("CampElementUp_Alert_ContIntro"));
    const auto item = _item.lock();
    const auto* up = item ? design_data::ConfElementUp::Get(item->ElementID) : nullptr;
    if (!item || !up) return;
    // Fills one of the two panels, whose name is a step in the node path: "OldBuilding" writes to
    // Dialog/Content/OldBuilding/NameText. An id without a table row leaves its panel untouched.
    const auto showBuilding = [&](std::string_view panel, int id) {
        const auto* row = design_data::ConfElement::Get(id);
        if (!row) return;
        UIHelper::SetText(root, fmt::format("Dialog/Content/{}/NameText", panel), Lang::Get(row->Name));
        UIHelper::SetText(root, fmt::format("Dialog/Content/{}/LevelText", panel), Lang::Get(row->Level));
        UIHelper::SetActorUIElement(world::WorldHelper::GetElementUIActorUri(id), root,
                                    fmt::format("Dialog/Content/{}/UIActor", panel));
    };
    showBuilding("OldBuilding", item->ElementID);
    showBuilding("NewBuilding", up->Goal);
    UIHelper::SetText(root, "Dialog/Bottom/Reward/TitleText", Lang::Get("CampElementUp_Alert_ContBonus"));
    // Only the first reward is shown.
    const auto first = up->Reward.empty() ? std::nullopt : up->Reward.front();
    // An upgrade without rewards hides the whole block; a first reward with a count of 3 reads
    // "x3".
    SetActive("Dialog/Bottom/Reward", first.has_value());
    if (first) {
        UIHelper::SetText(root, "Dialog/Bottom/Reward/InfoText", fmt::format("{}{}", "x", first->Count));
        UIHelper::SetAnyActorUIElement(first->Id, root, "Dialog/Bottom/Reward/UIActor");
    }
    UIHelper::SetText(root, "Dialog/Bottom/Upgrade/Text", fmt::format("{}", up->Cost));
}

void WorldElementUpgradeUI::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

bool WorldElementUpgradeUI::CheckCurrencyIsEnough(core::CurrencyType type, int cost) {
    if (player::PlayerManager::CheckCurrencyEnough(type, cost)) return true;
    ui::MiscHelper::ShowCurrencyNotEnoughToast(type);
    return false;
}

void WorldElementUpgradeUI::OnBtnUpgradeClick() {
    const auto item = _item.lock();
    const auto* up = item ? design_data::ConfElementUp::Get(item->ElementID) : nullptr;
    // The row is looked up afresh on each tap. The null test comes first, so a lost element
    // neither reads a cost nor shows the toast.
    if (!up || !CheckCurrencyIsEnough(core::CurrencyType::Gem, up->Cost)) return;
    Upgrade();
}

void WorldElementUpgradeUI::Upgrade() {
    core::AudioManager::PlaySound(&Configure::Audio::World::ElementUpUri);
    // Locked before the close, so the element stays alive until the last step whatever becomes of
    // the dialog.
    const auto item = _item.lock();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    // The gems are spent by the upgrade rule, after the effect, with the balance checked again.
    if (item) item->PlayEffectThenUpgrade();
}

}  // namespace torv::screens
