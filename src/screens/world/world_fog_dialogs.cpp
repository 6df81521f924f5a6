/*
 * Fills and runs two dialogs: one sells the land under a closed fog chunk, the other names the
 * element a sealed chunk waits for. The sale dialog stores a fog index and a charge id, and looks
 * the chunk up again whenever it needs it. Opening fills in the texts, subscribes to the store
 * events and lastly checks for a purchase already on record. That check and a successful purchase
 * event lead to the same unlock step, which opens the chunk and closes the dialog once the frame
 * ends.
 */
#include "screens/world/world_fog_dialogs.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/task/task.h"
#include "player/camp/home_manager.h"
#include "player/iap/iap_data_handler.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(WorldFogPaidUi, ui::UIRow::Top(catalog::ResDefine::UiWorld::WorldFogPaidUI, 2))
TORV_REGISTER_UI(WorldFogMaskGuideUI, ui::UIRow::Top(catalog::ResDefine::UiWorld::WorldFogMaskGuideUI, 2).OpenMore())

namespace {

// CheckPaid can lead here from inside OnOpen, so the wait lets opening finish before Close runs.
// The reference is tested after the wait because the dialog may have gone meanwhile.
Task<> CloseAfterFrame(Ref<ui::BaseUI> dialog) {
    co_await EndOfFrame{};
    if (dialog) ui::UIQueueHelper::Close(dialog);
}

}  // namespace

// Null when there is no loaded world or no fog layer, so callers test the result.
world::FogChunk* WorldFogPaidUi::Chunk() const {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    return loaded && loaded->GetFogLayer() ? loaded->GetFogLayer()->GetChunk(_fogIndex) : nullptr;
}

void WorldFogPaidUi::OnOpen(const ui::UIParams& paramsList) {
    _fogIndex = ui::params::Number<int>(paramsList, 0, 0);
    // Set before LocalizePrice and the subscriptions, since the price lookup and the purchase
    // event's filter both use it.
    _chargeId = world::MapDataDefine::GetFogChunkChargeBundleId(_fogIndex);
    sdk::AnalyzerTD::Event::OpenPack(_chargeId);
    const world::FogChunk* chunk = Chunk();
    const int need = chunk ? chunk->GetUnlockDragon() : 0;
    const int power = player::HomeManager::GetDragonPower();
    const Ref<Node> root = GetUITransform();
    const auto* offer = design_data::ConfShopCharge::Get(_chargeId);
    UIHelper::SetText(root, "Dialog/Name/NameText", Lang::Get("CommonFogPaid_Alert_Title"));
    UIHelper::SetText(root, "Dialog/ValueText", Lang::Get("Label_Value", {offer ? offer->Value : 0}));
    UIHelper::SetText(root, "Dialog/TipsText", Lang::Get("CommonFogPaid_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/Key/DesText", Lang::Get("CommonFogPaid_Alert_ContRequire"));
    UIHelper::SetText(root, "Dialog/Key/Text", Lang::Get("CommonFogPaid_Alert_Progress", {power, need}));
    LocalizePrice();
    ShowHeldPieces();
    // The background index counts from 1 here: 1 plays mists[0], while 0 or less plays nothing.
    // Testing before the cast keeps a negative index from wrapping to a huge unsigned one.
    if (chunk && chunk->GetFogBgIndex() >= 1) {
        const auto& mists = Configure::Effect::Home::PaidChunkSfx;
        const auto index = static_cast<std::size_t>(chunk->GetFogBgIndex() - 1);
        if (index < mists.size()) core::SfxManager::PlayParticleSfx(FindChild("Dialog/Content"), &mists[index], true);
    }
    // The tip and buy button show together, the requirement row in their place. With a need of 50,
    // power 49 shows the row and power 50 already shows the button.
    SetActive("Dialog/TipsText", power >= need);
    SetActive("Dialog/UnlockButton", power >= need);
    SetActive("Dialog/Key", power < need);
    AddClickEventToChild("Dialog/CloseButton", &WorldFogPaidUi::OnBtnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/UnlockButton", &WorldFogPaidUi::OnBtnUnlockClick, &Configure::Audio::ClickUri);
    _subscriptions.Add(this, &WorldFogPaidUi::OnIAPPurchasesEvent);
    _subscriptions.Add(this, &WorldFogPaidUi::OnIAPInitFinished);
    // Comes last because it may unlock the chunk and start closing the dialog.
    CheckPaid();
}

void WorldFogPaidUi::OnClose() {
    _subscriptions.End();
}

// Runs at opening and again when the store reports it has started, replacing whatever price text
// was set before.
void WorldFogPaidUi::LocalizePrice() {
    UIHelper::SetText(GetUITransform(), "Dialog/UnlockButton/PriceText",
                      player::IapDataHandler::GetProductLocalPrice(_chargeId));
    UIHelper::SetText(GetUITransform(), "Dialog/UnlockButton/FakePriceText",
                      player::IapDataHandler::GetProduceOriginLocalPrice(_chargeId));
}

void WorldFogPaidUi::ShowHeldPieces() {
    constexpr float kSpacing = 170;
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::MapData* map = loaded ? loaded->GetMapData() : nullptr;
    std::vector<std::pair<int, int>> held;  // element, count, in the map's order
    if (const world::FogChunk* chunk = Chunk(); chunk && map)
        for (const core::Tile tile : chunk->GetPositions())
            if (const auto* piece = map->Find(tile.x, tile.y); piece && piece->ElementId > 0) {
                // A linear search keeps the kinds in the order first met: tiles holding 5, 7, 5
                // give (5, 2), (7, 1).
                const auto same = std::ranges::find(held, piece->ElementId, &std::pair<int, int>::first);
                if (same != held.end())
                    ++same->second;
                else
                    held.emplace_back(piece->ElementId, 1);
            }
    // Kinds beyond the slot count get no picture.
    const int shown = std::min(static_cast<int>(held.size()), kHeldSlots);
    for (int i = 0; i < kHeldSlots; ++i) {
        const Ref<Node> slot = FindChild(fmt::format("Dialog/Content/Item{}", i));
        if (!slot) continue;
        slot->SetActive(i < shown);
        if (i >= shown) continue;
        // Centres the row on zero: three slots sit at -170, 0 and 170, two at -85 and 85, one at
        // 0. Halving as float keeps the half step for even counts.
        slot->SetLocalPosition({(static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * kSpacing, 0, 0});
        UIHelper::SetAnyActorUIElement(held[i].first, slot, "UIActor");
        // A single piece gets an empty count; two read "x2".
        UIHelper::SetText(slot, "CountText", held[i].second > 1 ? fmt::format("x{}", held[i].second) : std::string());
    }
}

void WorldFogPaidUi::OnIAPInitFinished(const core::IAPInitFinishEvent&) {
    LocalizePrice();
}

void WorldFogPaidUi::CheckPaid() {
    if (Chunk() && player::HomeManager::IsPaidFogChunk(_fogIndex)) UnlockChunk();
}

// A failed purchase, or one for another product, leaves the dialog open and unchanged.
void WorldFogPaidUi::OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e) {
    if (!e.Success || e.ChargeID != _chargeId) return;
    core::AudioManager::PlaySound(&Configure::Audio::BuySuccessUri);
    UnlockChunk();
}

void WorldFogPaidUi::UnlockChunk() {
    // If the chunk can no longer be found, nothing is unlocked or reported, but the dialog still
    // closes.
    if (world::FogChunk* chunk = Chunk()) {
        chunk->Unlock(false);
        sdk::AnalyzerTD::Event::UnlockFog(std::to_string(_fogIndex), "pay_land");
    }
    Routines::Start(CloseAfterFrame(Ref<ui::BaseUI>(this)), GetUITransform());
}

void WorldFogPaidUi::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// Only starts the purchase; the chunk opens when OnIAPPurchasesEvent receives the success.
void WorldFogPaidUi::OnBtnUnlockClick() {
    player::IapDataHandler::BuyProduct(_chargeId);
}

void WorldFogMaskGuideUI::OnOpen(const ui::UIParams& paramsList) {
    // The element is the second parameter; the fog index before it is not read here.
    const int elementId = ui::params::Number<int>(paramsList, 1, 0);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Title/NameText", Lang::Get("CommonFogElement_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Content/Name", world::WorldHelper::GetElementOrNpcOrBoxName(elementId));
    UIHelper::SetText(root, "Dialog/Des", Lang::Get("CommonFogElement_Alert_ContIntro"));
    UIHelper::SetActorUIElement(world::WorldHelper::GetElementUIActorUri(elementId), root, "Dialog/Content/UIActor");
    AddClickEventToChild("Dialog/CloseButton", &WorldFogMaskGuideUI::OnBtnCloseClick, &Configure::Audio::ClickUri,
                         core::EventSystemType::Click);
}

void WorldFogMaskGuideUI::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
