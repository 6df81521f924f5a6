/*
 * Shows a jar's remaining time and sells its content for gems. The tick rewrites the time about
 * once a second, while a click on the popup or on the jar opens a purchase box. Its first button
 * leads to UnlockElement, which closes the popup and starts the break animation;
 * CheckUnlockElement finishes the sale when that animation calls back. The jar is held weakly, so
 * each step locks it again and gives up if it has gone.
 */
#include "screens/world/world_jar_entry_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/slider.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/world/world_time_text.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/message_box/message_box_ui.h"
#include "world/core/world_data_handler.h"
#include "world/element/entities/element_jar_entity.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(WorldJarEntryUi, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldJarEntryUI, 0).OpenMore())

void WorldJarEntryUi::OnOpen(const ui::UIParams& paramsList) {
    std::shared_ptr<world::ElementJarEntity> jar;
    // The caller may pass the jar under its own type or as a main entity, so both are tried. An
    // entity of another kind casts to null, and the later methods then do nothing.
    if (const auto* given = ui::GetParam<std::shared_ptr<world::ElementJarEntity>>(paramsList, 0))
        jar = *given;
    else if (const auto* main = ui::GetParam<std::shared_ptr<world::ElementMainEntity>>(paramsList, 0))
        jar = std::dynamic_pointer_cast<world::ElementJarEntity>(*main);
    _item = jar;
    _totalTime = static_cast<float>(ui::params::Number<int>(paramsList, 1, 0));
    // Zero makes the first tick refresh at once instead of waiting a second.
    _time = 0;
    _elementId = jar ? jar->ContainElementId : 0;
    AddClickEvent(&WorldJarEntryUi::OnClick, &Configure::Audio::ClickUri, core::EventSystemType::Click);
    _subscriptions.Add(this, &WorldJarEntryUi::OnClickElement);
    _subscriptions.Add(this, &WorldJarEntryUi::OnPopElementEvent);
}

void WorldJarEntryUi::OnClose() {
    _subscriptions.End();
}

void WorldJarEntryUi::OnTick(float deltaTime) {
    _time -= deltaTime;
    if (_time > 0) return;
    // Set to one second rather than increased by one, so a long frame causes a single refresh and
    // no burst of them afterwards.
    _time = 1;
    RefreshInfo();
}

void WorldJarEntryUi::RefreshInfo() {
    const auto jar = _item.lock();
    if (!jar || !jar->Info) return;
    const float left = jar->Info->JarInfo.Time;
    UIHelper::SetText(GetUITransform(), "TimeText", WorldTimeText(static_cast<std::int64_t>(left)));
    // With 30 of 120 seconds left the bar stands at 0.25. A full time of zero gives an empty bar
    // instead of a division by zero, and the clamp covers a time left that is negative or above
    // the full time.
    if (const auto bar = GetComponent<Slider>("Slider"))
        bar->SetValue(_totalTime > 0 ? std::clamp(left / _totalTime, 0.0f, 1.0f) : 0.0f, false);
}

void WorldJarEntryUi::OnClickElement(const core::ClickElementEvent& e) {
    // Master is tested for null first, because a null Master would equal the null that an expired
    // jar locks to.
    if (e.Master && e.Master == _item.lock()) OnClick();
}

void WorldJarEntryUi::OnClick() {
    const auto jar = _item.lock();
    if (!jar || jar->IsUnlocking || !jar->Info) return;
    // The price is read for display here; UnlockElement and CheckUnlockElement read it from the
    // jar again, so the value at that later moment is the one that counts.
    ui::MessageBoxHelper::ShowJarPurchaseBox(
        Lang::Get("CampJar_Alert_Title"),
        Lang::Get("CampJar_Alert_ContIntro", {world::WorldHelper::GetElementName(_elementId)}),
        jar->Info->JarInfo.Price, _elementId, [owner = Ref<ui::BaseUI>(this)](ui::MessageBoxButton e) {
            if (const auto self = owner.As<WorldJarEntryUi>()) self->OnMsgBoxBtnClick(e);
        });
}

void WorldJarEntryUi::OnPopElementEvent(const core::PopElementEvent& e) {
    // Only the popup's own jar matters. When it is popped, an open purchase box would offer
    // something that is no longer there, so the box is closed.
    if (e.Type != design_data::ElementType::Jar || !e.Master || e.Master != _item.lock()) return;
    if (const auto box = ui::UIManager::FindUI<ui::MessageBoxUI>()) ui::UIQueueHelper::Close(box);
}

void WorldJarEntryUi::OnMsgBoxBtnClick(ui::MessageBoxButton e) {
    if (e == ui::MessageBoxButton::First) UnlockElement();
}

void WorldJarEntryUi::UnlockElement() {
    const auto jar = _item.lock();
    if (!jar || !jar->Info) return;
    // This first check keeps the jar from breaking for a player who lacks the gems. The price is
    // not handed on until the animation has ended.
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, jar->Info->JarInfo.Price)) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        return;
    }
    // From here OnClick refuses to open another purchase box for this jar. The flag is cleared
    // again if the second gem check fails.
    jar->IsUnlocking = true;
    jar->CloseJarUi();  // closes this popup
    core::AudioManager::PlaySound(&Configure::Audio::World::JarOpenUri);
    // The popup is already closing, so the callback calls a static method and captures the jar
    // weakly instead of using this popup.
    jar->PlayBrokenAnimation([weak = std::weak_ptr<world::ElementJarEntity>(jar)] { CheckUnlockElement(weak); });
}

void WorldJarEntryUi::CheckUnlockElement(const std::weak_ptr<world::ElementJarEntity>& weak) {
    const auto jar = weak.lock();
    world::ElementLayer* board = jar ? jar->GetLayer() : nullptr;
    // The jar may have died or left the board during the animation; then the purchase ends here
    // and no price is passed on.
    if (!board || !jar->IsAlive() || !jar->Info) return;
    const int price = jar->Info->JarInfo.Price;
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price)) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        // The jar stays usable: its countdown and its popup come back.
        jar->IsUnlocking = false;
        jar->OpenJarUi();
        return;
    }
    // For a box inside the jar the content is the BoxId in the jar's record; for other content it
    // is the element id itself.
    const auto* inside = design_data::ConfElement::Get(jar->ContainElementId);
    const int content =
        inside && inside->Type == design_data::ElementType::Box ? jar->Info->BoxId : jar->ContainElementId;
    const core::Tile tile = jar->GetLocation().GetPosition();
    const glm::vec2 pos = jar->GetPosition();
    const int from = jar->ElementID;
    // Tile, position and id are copied before the jar is popped, while it still has its place on
    // the board.
    jar->PopSelf();
    world::WorldDataHandler::UnlockJar(*board, from, content, price, tile, pos);
}

}  // namespace torv::screens
