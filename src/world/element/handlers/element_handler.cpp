/*
 * Carries out what taps, double taps and frame ticks do to an element, with one handler class for
 * each kind of effect, picked by CreateElementHandler from the element's type. A handler holds a
 * raw pointer to its element and can be destroyed when the element pops itself, so methods that
 * consume the element copy what they still need before PopSelf. Delayed steps hold the element
 * weakly and check it again when they run. Amounts and keys come from the config row through
 * Param. Producing is left to ElementProduceHandler, and the blessing well's timer to
 * ElementBlessingWellDataHandler.
 */
#include "world/element/handlers/element_handler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "live_events/activity/activity_data_handler.h"
#include "player/player_manager.h"
#include "save/records/home_records.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/build/build_house_entity.h"
#include "world/core/board_screens.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/labels/label_helper.h"
#include "world/map/matrix_util.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/npc_helper.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

/// Where a collected amount's icon starts its flight to the currency bar.
glm::vec2 FlyStart(const ElementMainEntity& element) {
    // An element without a node starts the flight at (0, 0), so callers need no check of their
    // own.
    const Ref<Node>& node = element.GetTransform();
    return node ? glm::vec2(node->GetWorldPosition()) : glm::vec2(0);
}

using design_data::ElementType;

// The number a config row gives its element, which each handler reads in its own way: an amount
// for currencies and points, a chunk key for paid fog, a creature type for portals. An element
// without a row yields 0.
int Param(const ElementMainEntity& element) {
    const auto* row = element.GetConfig();
    return row ? row->Param : 0;
}

// CreateElementHandler sends just CoinPile and WoodPile to the pile handler, so the fallback
// stands for coins. Another pile type routed there would pay coins until it gets a case here.
core::CurrencyType PileCurrency(ElementType type) {
    return type == ElementType::WoodPile ? core::CurrencyType::Wood : core::CurrencyType::Coin;
}

/// What a tap on a currency element or pile brought in, for the statistics.
void ReportResourceGet(const ElementMainEntity& element, player::CurrencySourceType source, core::CurrencyType type,
                       int added, int before, int after) {
    const std::vector<std::string> detail{std::to_string(element.ElementID)};
    if (type == core::CurrencyType::Gem)
        sdk::AnalyzerTD::Event::DiamondGet(added, after, before, "element", detail);
    else
        sdk::AnalyzerTD::Event::ResourceGet(added, after, before, "element", detail, sdk::EnumCode(type));
    // The amount sent here is the change of the balance, after - before, while the calls above
    // pass on `added` as the caller gave it. Those calls also take `after` ahead of `before`,
    // which is easy to swap because both are ints.
    sdk::CommonEvent::PropResource::Get(element.ElementID, sdk::EnumCode(source), sdk::EnumCode(type), after - before,
                                        after);
}

// The label needs a node to stand over, but the limit event goes out either way, so its listeners
// also hear of a full store when the element is not shown.
void SayFull(core::CurrencyType type, const ElementMainEntity& element) {
    if (element.GetTransform()) LabelHelper::ShowCurrentLimitLabel(element.GetPosition() + glm::vec2(0, 1));
    core::EventManager::Send(core::PlayerCurrencyLimitEvent(type));
}

}  // namespace

void ElementNormalHandler::OnClick() {
    // ClickProduce answers true once at least one product was placed, so a tap with no charge left
    // or no free room plays no effect.
    if (ElementProduceHandler::ClickProduce(*_master) && _master->GetActor())
        _master->GetActor()->PlayClickProduceEffectAndAudio();
}

void ElementNormalHandler::OnDoubleClick() {
    // Producing comes first and ends the double tap when it succeeds. Calling a creature to work
    // is the fallback, for example when the taps are used up.
    if (ElementProduceHandler::ClickProduce(*_master)) {
        if (_master->GetActor()) _master->GetActor()->PlayClickProduceEffectAndAudio();
        return;
    }
    NpcHelper::CallNpcToWork(_master->SharedMain(), nullptr);
}

void ElementCurrencyHandler::OnClick() {
    // The test asks for some room, not for room for the whole value: with capacity 5 and a value
    // of 20 the tap goes through and 20 is handed to AddCurrencyFromWorld. Piles differ, as they
    // cut the amount to the capacity.
    if (player::PlayerManager::GetCurrencyCapacity(_curType) <= 0) {
        SayFull(_curType, *_master);
        return;
    }
    // Everything used after PopSelf is copied to locals here, because popping the element can
    // destroy this handler together with `_curType` and `_master`. `self` keeps the element itself
    // alive for the report at the end.
    const core::Tile tile = _master->GetLocation().GetPosition();
    const int value = Param(*_master);
    GameWorld* world = _master->GetWorld();
    auto self = _master->SharedMain();
    const core::CurrencyType type = _curType;
    ui::CurrencyHelper::PlayFlyAnimation(type, value, FlyStart(*_master), _master->ElementID);
    core::EventManager::Send(core::UseElementEvent(self));
    _master->PopSelf();
    if (world) {
        int before = 0, after = 0;
        // The flying icon brings the amount: the bar counts when it lands.
        const int added = world->AddCurrencyFromWorld(tile, player::CurrencySourceType::Get_ClickElement, type, value,
                                                      before, after, false);
        ReportResourceGet(*self, player::CurrencySourceType::Get_ClickElement, type, added, before, after);
    }
}

void ElementPointHandler::OnClick() {
    // The tile, world and value are read while the element still stands, and PopSelf comes last,
    // so nothing touches the handler once it may be gone.
    const core::Tile tile = _master->GetLocation().GetPosition();
    GameWorld* world = _master->GetWorld();
    const int value = Param(*_master);
    LabelHelper::ShowWorldPointFloatLabel(ElementProduceHandler::GetWorldPosition(*_master), value);
    if (world) world->AddPoint(value, tile);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::PointElement);
    _master->PopSelf();
}

void ElementActivityPointHandler::OnClick() {
    // In another kind of world the tap does nothing and the element stays where it is, unconsumed.
    if (!WorldHelper::IsActivityWorld()) return;
    const int value = Param(*_master);
    const Ref<Node>& node = _master->GetTransform();
    const glm::vec3 position = node ? node->GetWorldPosition() : glm::vec3(0);
    LabelHelper::ShowWorldPointFloatLabel(glm::vec2(position), value);
    live_events::ActivityDataHandler::AddPoint(value);
    // Sent before PopSelf because it still reads the id from `_master`. The sound after the pop
    // needs no member.
    core::EventManager::Send(core::ActivityPointElementClaimEvent(
        _master->ElementID, core::Point3{position.x, position.y, position.z}, value));
    _master->PopSelf();
    core::AudioManager::PlaySound(&design_data::Configure::Audio::PointElement);
}

void ElementPileHandler::OnClick() {
    const core::CurrencyType type = PileCurrency(_master->Type);
    const int capacity = player::PlayerManager::GetCurrencyCapacity(type);
    if (capacity <= 0) {
        SayFull(type, *_master);
        return;
    }
    ElementInfo& info = *_master->Info;
    // With room for 30 and a pile of 100, 30 is banked and 70 stays on the board. With room for
    // 200 the value is the pile's whole 100, the remainder test below fails and the pile is
    // popped.
    const int value = std::min(capacity, info.PileValue);
    ui::CurrencyHelper::PlayFlyAnimation(type, value, FlyStart(*_master));
    int before = 0, after = 0;
    player::PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElementPile, type, value, before, after,
                                       false);
    // Reported first: an emptied pile takes this handler with it.
    ReportResourceGet(*_master, player::CurrencySourceType::Get_ClickElementPile, type, after - before, before, after);
    if (value < info.PileValue) {
        // Through the pile itself, so that its amount on the board follows.
        if (auto* pile = dynamic_cast<ElementPileEntity*>(_master))
            pile->SetRemainValue(info.PileValue - value);
        else
            info.PileValue -= value;
        return;
    }
    _master->PopSelf();
}

void ElementBoxHandler::AskToUnlockGemBox(ElementBoxEntity& box) {
    // The box may be gone by the time the player answers: it is held weakly.
    std::weak_ptr<ElementMainEntity> weak = box.SharedMain();
    ui::MessageBoxHelper::ShowUnlockBox(box.ElementID, box.Price, [weak](ui::MessageBoxButton button) {
        // A box that is gone locks to null, and a dynamic_cast of null is null too, so testing
        // `target` covers that case. IsAlive covers a box some other holder still keeps although
        // its life on the board has ended.
        const auto entity = weak.lock();
        auto* target = dynamic_cast<ElementBoxEntity*>(entity.get());
        if (button == ui::MessageBoxButton::First && target && target->IsAlive()) UnlockGemBox(*target);
    });
}

bool ElementBoxHandler::UnlockGemBox(ElementBoxEntity& box) {
    const int price = box.Price;
    // The balance is checked before anything is charged, so a refusal leaves both the gems and the
    // box as they were.
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price)) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        return false;
    }
    // The balance is read on both sides of the payment so that the reports carry it as it stood
    // before and after. Moving either read across CostCurrency would make the reported cost wrong.
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, price);
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    sdk::AnalyzerTD::Event::DiamondCost(price, after, before, "open_box", {std::to_string(box.Info->BoxId)});
    sdk::CommonEvent::PropResource::Use(box.Info->BoxId, player::CurrencySourceType::Use_OpenBox,
                                        core::CurrencyType::Gem, before - after, after);
    box.UnLockBox();
    return true;
}

void ElementBoxHandler::OnClick() {
    auto* box = dynamic_cast<ElementBoxEntity*>(_master);
    if (!box) return;
    // An unlocked box gives its reward whatever its type, so this test has to come before the
    // switch. Otherwise a gem box that was just paid for would ask for its price again.
    if (box->Info->BoxIsUnlock) {
        box->DispatchBoxReward();
        return;
    }
    switch (box->BoxType) {
        case design_data::BoxType::Gem:
            // A free gem box, or one in a level world, skips the question and opens at once.
            // Elsewhere a box with Price 30 asks first, and this tap gives no reward.
            if (box->Price == 0 || WorldHelper::IsLevelWorld()) {
                box->DispatchBoxReward();
                return;
            }
            AskToUnlockGemBox(*box);
            return;
        case design_data::BoxType::Cash:
            // The screen is queued and may open after this call returns, so it is given a pointer
            // made from the shared one instead of the raw `box`.
            ui::UIQueueHelper::Enqueue(
                "CashBoxUi",
                ui::UIParams{ui::BoxParam(std::dynamic_pointer_cast<ElementBoxEntity>(box->SharedMain()))});
            return;
        case design_data::BoxType::Quest:
            BoardScreens::Enqueue(
                BoardScreen::QuestBox,
                ui::UIParams{ui::BoxParam(std::dynamic_pointer_cast<ElementBoxEntity>(box->SharedMain()))});
            return;
        default:
            box->DispatchBoxReward();
            return;
    }
}

void ElementBlessingStuffHandler::OnAttach() {
    _attachTimer = kUseDelay;
}

void ElementBlessingStuffHandler::Tick(float deltaTime) {
    // A negative timer means the countdown is off. It is set to -1 before OnClick runs, so the
    // countdown starts the use once, and nothing follows OnClick here because it may end in
    // PopSelf.
    if (_attachTimer < 0) return;
    _attachTimer -= deltaTime;
    if (_attachTimer <= 0) {
        _attachTimer = -1;
        OnClick();
    }
}

void ElementBlessingStuffHandler::OnClick() {
    // Used once; an item merged away has lost its handler and never gets here.
    if (_isUsed || _using || !_master->IsAlive()) return;
    // `_using` covers the time between the tap and Use, while `_isUsed` is still false. Without it
    // a second tap during the shrinking would start a second sequence, and the attach timer could
    // do the same.
    _using = true;
    _attachTimer = -1;
    const glm::vec2 at = ElementProduceHandler::GetWorldPosition(*_master);
    WorldHelper::PlayGenerateBlessingAnimation(at);
    WorldHelper::PlayElementCureAnimation(at);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::BlessingStuff);
    const Ref<Node> root = _master->GetTransform();
    // With no node there is nothing to shrink, so the effect happens within this call.
    if (!root) {
        Use();
        return;
    }
    std::weak_ptr<ElementMainEntity> weak = _master->SharedMain();
    // Use runs about 0.9 seconds after the tap: 0.5 of waiting, then 0.4 of shrinking. The
    // callback captures the weak pointer and not `this`, since the handler may be gone by then.
    Sequence::Create(root->GetLifeline())
        .AppendInterval(kShrinkDelay)
        .Append(Tween::Scale(root, glm::vec3(0), kShrinkSeconds))
        .AppendCallback([weak] {
            // The handler goes with the element's unlock state: look it up again.
            auto master = weak.lock();
            if (!master || !master->IsAlive()) return;
            if (auto* handler = dynamic_cast<ElementBlessingStuffHandler*>(master->GetHandler())) handler->Use();
        });
}

void ElementBlessingStuffHandler::Use() {
    _isUsed = true;
    _attachTimer = -1;
    const core::Tile tile = _master->GetLocation().GetPosition();
    GameWorld* world = _master->GetWorld();
    UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr;
    if (unlock) {
        // The four tiles that share an edge with the item are unlocked: from (4, 7) these are (3,
        // 7), (5, 7), (4, 6) and (4, 8). Diagonal tiles and the item's own tile are not asked for.
        unlock->UnlockPosition(tile.x - 1, tile.y);
        unlock->UnlockPosition(tile.x + 1, tile.y);
        unlock->UnlockPosition(tile.x, tile.y - 1);
        unlock->UnlockPosition(tile.x, tile.y + 1);
    }
    _master->PopSelf();
    core::EventManager::Send(core::UseElementBlessingStuffEvent());
}

void ElementLootHandler::OnClick() {
    const core::Tile tile = _master->GetLocation().GetPosition();
    ElementLayer* layer = _master->GetLayer();
    // `rewards` refers into the element's own record, so the loop must finish before PopSelf.
    // Without a layer or rewards the element is still consumed.
    if (const auto& rewards = _master->Info->ContainRewards; layer && rewards) {
        // What the land held is the land's gain, boxes among it placed as boxes.
        const std::string detail = WorldHelper::GetCurrentMapName();
        for (const auto& reward : *rewards)
            for (int i = 0; i < reward.Count; ++i) {
                // Each unit gets its own builder and push, so a reward with Count 3 is placed as
                // three separate items, each searching from the loot's tile.
                auto builder = ElementOrBoxPushHelper::Builder(*layer, reward.Id, ItemFrom::LandGain, detail);
                builder->TestPosition(tile, 0)
                    .CanOrb(std::string())
                    .BeginPosition(MatrixUtil::TileIndexToWorldPos(tile));
                builder->Push(ItemFrom::LandGain, detail, true);
            }
    }
    _master->PopSelf();
}

void ElementUpHandler::OnClick() {
    // Only the single tap is replaced. The double tap is inherited from ElementNormalHandler and
    // still produces or calls a creature.
    if (auto* up = dynamic_cast<ElementUpgradeEntity*>(_master)) up->UpdateEntryUIActive();
}

ElementBlessingWellHandler::ElementBlessingWellHandler(ElementMainEntity* master) : ElementBaseHandler(master) {
    // Each part stays null when the template lacks it, and the methods below test before use, so a
    // well without art still runs its timer and fires. StartFilling comes last because it needs
    // the parts and the clip length found here.
    const Ref<Node> root = _master->GetTransform();
    _inProgressGo = core::FindTemplateChild(root, "base/renderer");
    _fullGo = core::FindTemplateChild(root, "base/renderer1");
    if (const Ref<Node> dec = core::FindTemplateChild(_inProgressGo, "dec0"))
        _inProgressPart = Ref<Skeleton>(dec->TryGet<Skeleton>());
    if (const Ref<Node> dec = core::FindTemplateChild(_inProgressGo, "dec1"))
        _loopPart = Ref<Skeleton>(dec->TryGet<Skeleton>());
    if (_fullGo) _blessingPart = Ref<Skeleton>(_fullGo->TryGet<Skeleton>());
    if (_inProgressPart) _inProgressAnimationDuration = _inProgressPart->GetClipLength("idle");
    if (_blessingPart) _blessingAnimationDuration = _blessingPart->GetClipLength("full");
    StartFilling();
}

void ElementBlessingWellHandler::StartFilling() {
    _firing = false;
    if (_inProgressGo) _inProgressGo->SetActive(true);
    if (_fullGo) _fullGo->SetActive(false);
    const float interval = ElementBlessingWellDataHandler::GetInterval(*_master);
    // The share of the wait still ahead, held within 0 to 1. An interval of 0 or less would break
    // the division and counts as nothing left.
    const float remaining =
        interval > 0 ? std::clamp(ElementBlessingWellDataHandler::GetTimer(*_master) / interval, 0.0f, 1.0f) : 0.0f;
    if (_loopPart) {
        _loopPart->ClearTracks();
        if (_loopPart->HasClip("idle")) _loopPart->Play("idle", true);
    }
    if (_inProgressPart) {
        _inProgressPart->ClearTracks();
        if (_inProgressPart->HasClip("idle")) {
            _inProgressPart->Play("idle", false);
            // The fill ends as the timer reaches 0.
            _inProgressPart->SetTrackTime((1 - remaining) * _inProgressAnimationDuration);
            // The clip is stretched over the whole interval. With a 3 second clip, an interval of
            // 60 and 15 seconds left, it starts at 0.75 * 3 = 2.25 and runs at speed 0.05, so the
            // last 0.75 takes those 15 seconds.
            if (interval > 0) _inProgressPart->SetTimeScale(_inProgressAnimationDuration / interval);
        }
    }
}

void ElementBlessingWellHandler::Tick(float deltaTime) {
    ElementBlessingWellDataHandler::HandleBlessingWellTick(*_master, deltaTime);
    if (!_firing) {
        // Asked only while filling. Once `_firing` is set, the full animation plays out without a
        // second check.
        if (!ElementBlessingWellDataHandler::CanTrigger(*_master)) return;
        _firing = true;
        _fireLeft = _blessingAnimationDuration;
        if (_inProgressGo) _inProgressGo->SetActive(false);
        if (_fullGo) _fullGo->SetActive(true);
        if (_blessingPart && _blessingPart->HasClip("full")) _blessingPart->Play("full", false);
        core::AudioManager::PlaySound(&design_data::Configure::Audio::BlessingWellFire);
    }
    // The frame that starts the firing counts too: a 1.2 second clip with 0.5 second frames
    // triggers on the third tick. With no full part the length is 0, and the blessing goes out in
    // the same tick.
    _fireLeft -= deltaTime;
    if (_fireLeft > 0) return;
    ElementBlessingWellDataHandler::TriggerBlessingWell(*_master);
    // StartFilling reads the well's timer and interval, so it has to follow the trigger to show
    // the state the trigger leaves behind.
    StartFilling();
}

// Clearing `_firing` drops a blessing that was still playing its full animation, so it is not sent
// from here. The look returns to the filling one with its tracks stopped.
void ElementBlessingWellHandler::OnDetach() {
    _firing = false;
    if (_inProgressGo) _inProgressGo->SetActive(true);
    if (_fullGo) _fullGo->SetActive(false);
    if (_loopPart) _loopPart->ClearTracks();
    if (_inProgressPart) _inProgressPart->ClearTracks();
}

void ElementUnlockFogHandler::OnClick() {
    const int key = Param(*_master);
    // A key that names no paid chunk is not consumed: the element stays for a later map.
    if (!design_data::Configure::World::FogPaidInfo.contains(key)) return;
    player::PlayerManager::GetHomeInfo().AddPaidChunk(key);
    _master->PopSelf();
    // The numbered text that thanks the player for a paid valley.
    constexpr std::int64_t kPaidText = 700;
    ui::ToastHelper::ShowSuccess(design_data::Lang::Get(kPaidText));
}

void ElementBuildHouseHandler::OnClick() {
    auto* house = dynamic_cast<BuildHouseEntity*>(_master);
    if (!house) return;
    // The pointer is held by value while the creature is removed from the house's list. An empty
    // house does nothing.
    if (const NpcPtr npc = house->GetRestFirstNpc()) house->RemoveRestNpc(npc);
}

void ElementTransPortalHandler::OnAttach() {
    const Ref<Node> root = _master->GetTransform();
    if (!root) {
        CallNpc(*_master);
        _master->PopSelf();
        return;
    }
    std::weak_ptr<ElementMainEntity> weak = _master->SharedMain();
    // The creature comes after 2 seconds and the portal goes about 1.1 seconds later, 1 of waiting
    // and 0.1 of shrinking. Both callbacks check the portal anew, as it may have left the board
    // between them.
    Sequence::Create(root->GetLifeline())
        .AppendInterval(kCallDelay)
        .AppendCallback([weak] {
            if (auto portal = weak.lock(); portal && portal->IsAlive()) CallNpc(*portal);
        })
        .AppendInterval(kLeaveDelay)
        .Append(Tween::Scale(root, glm::vec3(0), kShrinkSeconds))
        .AppendCallback([weak] {
            if (auto portal = weak.lock(); portal && portal->IsAlive()) portal->PopSelf();
        });
}

void ElementTransPortalHandler::CallNpc(ElementMainEntity& portal) {
    GameWorld* world = portal.GetWorld();
    NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
    if (!npcs) return;
    const auto& kept = player::PlayerManager::GetHomeInfo().MainWorldInfo.NpcInfo.NpcInfoList;
    const int kind = Param(portal);
    std::vector<int> ids;
    // Records can be null or name an id without a row, and both are skipped. Two kept creatures of
    // one id enter the list twice, which gives that id two places in the draw.
    for (const auto& record : kept)
        if (const auto* row = record ? design_data::ConfNpc::Get(record->Id) : nullptr;
            row && static_cast<int>(row->Type) == kind)
            ids.push_back(record->Id);
    if (ids.empty())
        for (const auto& record : kept)
            if (record) ids.push_back(record->Id);
    // An empty camp brings nobody, but OnAttach still removes the portal.
    if (ids.empty()) return;
    const int id = ids[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ids.size())))];
    const ElementActor* actor = portal.GetActor();
    const Ref<Node> from = actor ? actor->GetProduceTransform() : Ref<Node>();
    const glm::vec2 at = from ? glm::vec2(from->GetWorldPosition()) : ElementProduceHandler::GetWorldPosition(portal);
    npcs->PushNpc(id, at, true, ItemFrom::Element, std::to_string(portal.ElementID));
}

std::unique_ptr<IElementHandler> CreateElementHandler(ElementMainEntity& element) {
    // The handler keeps this raw pointer, so it must not outlive the element.
    ElementMainEntity* master = &element;
    switch (element.Type) {
        case ElementType::Gem:
            return std::make_unique<ElementCurrencyHandler>(master, core::CurrencyType::Gem);
        case ElementType::Coin:
            return std::make_unique<ElementCurrencyHandler>(master, core::CurrencyType::Coin);
        case ElementType::Wood:
            return std::make_unique<ElementCurrencyHandler>(master, core::CurrencyType::Wood);
        case ElementType::BuildHouse:
            return std::make_unique<ElementBuildHouseHandler>(master);
        case ElementType::TransPortal:
            return std::make_unique<ElementTransPortalHandler>(master);
        case ElementType::Point:
            return std::make_unique<ElementPointHandler>(master);
        case ElementType::EventPoint:
            return std::make_unique<ElementActivityPointHandler>(master);
        case ElementType::CoinPile:
        case ElementType::WoodPile:
            return std::make_unique<ElementPileHandler>(master);
        case ElementType::Box:
            return std::make_unique<ElementBoxHandler>(master);
        case ElementType::BlessingStuff:
            return std::make_unique<ElementBlessingStuffHandler>(master);
        case ElementType::ElementLoot:
            return std::make_unique<ElementLootHandler>(master);
        case ElementType::ElementUp:
            return std::make_unique<ElementUpHandler>(master);
        case ElementType::UnlockFog:
            return std::make_unique<ElementUnlockFogHandler>(master);
        case ElementType::BlessingWell:
            return std::make_unique<ElementBlessingWellHandler>(master);
        // Types without a case of their own get tap production, which does nothing unless their
        // row allows clicks.
        default:
            return std::make_unique<ElementNormalHandler>(master);
    }
}

}  // namespace torv::world
