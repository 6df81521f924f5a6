/*
 * Runs a reward box on the board: it draws the contents at construction, handles the lock, timer,
 * purchase or mission that its type calls for, and gives the contents out when opened. Saved state
 * such as the unlock flag and the deadline lives in Info, while the drawn rewards stay in
 * BoxRewards. Opening goes through DispatchBoxReward, which sends the rewards out as loot orbs or
 * places them around the box, and then removes the box. Cash boxes also expire in Tick and can
 * turn into another box. Dispose undoes the event registrations, the effect and the countdown made
 * along the way.
 */
#include "world/element/entities/element_box_entity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "live_events/missions/mission_events_registry.h"
#include "screens/world/world_bars_ui.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "tutorial/core/guide_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/scene/scene_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/labels/label_helper.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_helper.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

/// Uniform in [min, max], both ends included.
int CountBetween(int min, int max) {
    // The upper end of Range is exclusive, hence the plus one: 2 to 4 calls Range(2, 5). An empty
    // or reversed range gives min without a draw.
    return max <= min ? min : Random::Range(min, max + 1);
}

void Append(std::vector<design_data::ConfigIdCount>& to, const std::vector<design_data::ConfigIdCount>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

ElementBoxEntity::ElementBoxEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                   std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    // The box and charge ids come from the saved info, and the table row is found by the box id.
    // Without a row the type, price and rewards keep their defaults.
    BoxId = Info->BoxId;
    ChargeId = Info->BoxChargeId;
    const auto* row = design_data::ConfElementBox::Get(BoxId);
    if (row) {
        BoxType = row->Type;
        // A row marked as orb but with no orbs counts as an ordinary box, whose rewards go onto
        // the board.
        IsOrb = row->isOrb && row->OrbNum != 0;
        Price = row->Price;
        // The rewards are drawn here, once per object, so an opening that fails for lack of room
        // offers the same ones at the next tap. The main product, the fixed list and the two
        // by-products are appended in that order, which is also the order in which GetOrbBoxReward
        // cuts them into orbs.
        Append(BoxRewards, GetProductResult(row->Product, CountBetween(row->ProductNumMin, row->ProductNumMax)));
        std::vector<design_data::ConfigIdCount> list;
        for (const auto& pair : row->ProductList)
            if (pair) list.push_back(*pair);
        // Entries of this list may be product ids too; the list overload replaces those with drawn
        // elements and keeps the rest.
        Append(BoxRewards, GetProductResult(list));
        Append(BoxRewards,
               GetProductResult(row->ByProduct1, CountBetween(row->ByProductCountMin1, row->ByProductCountMax1)));
        Append(BoxRewards,
               GetProductResult(row->ByProduct2, CountBetween(row->ByProductCountMin2, row->ByProductCountMax2)));
    }
    const bool lockable = BoxType == design_data::BoxType::Gem || BoxType == design_data::BoxType::Quest;
    // Gem and quest boxes show the looping lock effect until they are unlocked; StopLockEffect
    // ends it.
    if (lockable && !Info->BoxIsUnlock) {
        _lockEffectOn = true;
        _lockSfx = PlaySizeEffect(design_data::Configure::Effect::World::GemBoxLockSfx, true);
    }
    // Done for boxes of every type, as the handler itself checks for Cash. The flag lets Dispose
    // unregister exactly once.
    core::EventManager::Register(this, &ElementBoxEntity::OnIAPPurchasesEvent);
    _isPurchaseRegistered = true;
}

void ElementBoxEntity::OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e) {
    // Several boxes can hear the same purchase; just a locked cash box with the matching charge id
    // reacts.
    if (!e.Success || BoxType != design_data::BoxType::Cash || e.ChargeID != ChargeId || Info->BoxIsUnlock) return;
    UnLockBox();
    // Tick opens the countdown while this flag is set, so it has to be cleared or the panel closed
    // below would come back on the next tick.
    Info->IsDisappearTimeBegin = false;
    if (_countDownUi) ui::SceneHelper::CloseUI(_countDownUi);
    _countDownUi = {};
}

std::vector<design_data::ConfigIdCount> ElementBoxEntity::GetProductResult(int productId, int count) {
    std::vector<design_data::ConfigIdCount> out;
    if (productId == 0) return out;
    // Draws anew for each unit, so a count of 3 gives three entries of one that may differ from
    // each other, not one entry of three.
    for (int i = 0; i < count; ++i)
        out.push_back({design_data::ConfigUtil::GetElementProductResult(productId, WorldHelper::IsLevelWorld()), 1});
    return out;
}

std::vector<design_data::ConfigIdCount> ElementBoxEntity::GetProductResult(
    const std::vector<design_data::ConfigIdCount>& list) {
    std::vector<design_data::ConfigIdCount> out;
    for (const auto& pair : list) {
        // Expansion goes one level deep: what a product id yields is added as it is and not tested
        // again.
        if (design_data::ConfigUtil::IsElementProductId(pair.Id))
            Append(out, GetProductResult(pair.Id, pair.Count));
        else
            out.push_back(pair);
    }
    return out;
}

std::vector<std::vector<design_data::ConfigIdCount>> ElementBoxEntity::GetOrbBoxReward(int orbCount) const {
    const int n = static_cast<int>(BoxRewards.size());
    // With no valid orb count, or fewer rewards than orbs, everything goes into a single group, so
    // no orb is left empty and the division below cannot be by zero.
    if (orbCount < 1 || n < orbCount) return {BoxRewards};
    std::vector<std::vector<design_data::ConfigIdCount>> groups;
    const int each = n / orbCount;
    for (int g = 0; g < orbCount; ++g) {
        const auto begin = BoxRewards.begin() + static_cast<std::ptrdiff_t>(g) * each;
        // The last group takes the remainder: 7 rewards in 3 orbs give groups of 2, 2 and 3.
        const auto end = g == orbCount - 1 ? BoxRewards.end() : begin + each;
        groups.emplace_back(begin, end);
    }
    return groups;
}

std::vector<int> ElementBoxEntity::IdCountsToIntArrayAnalyzer(const std::vector<design_data::ConfigIdCount>& pairs) {
    std::vector<int> ids;
    for (const auto& pair : pairs)
        for (int i = 0; i < pair.Count; ++i) ids.push_back(pair.Id);
    return ids;
}

void ElementBoxEntity::SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) {
    // The base must run first, because the line below replaces the merge flag for special boxes:
    // they can merge while still locked and no longer once opened up.
    ElementMainEntity::SetUnlockState(isUnlock, isNew, fromMerge);
    if (BoxType != design_data::BoxType::Normal) {
        const auto* row = GetConfig();
        IsMergeAble = !Info->BoxIsUnlock && row && row->isMerge;
    }
}

void ElementBoxEntity::OnPushLayer(bool isNew, bool fromMerge) {
    if (!IsAlive() || !IsUnlocked) return;
    // Both tests together make the timer start once. A box that is pushed again keeps its first
    // deadline, since the stamp in Info is no longer 0.
    if (BoxType == design_data::BoxType::Cash && Info->BoxDisappearTimeStamp == 0 && !Info->IsDisappearTimeBegin) {
        const auto* row = design_data::ConfElementBox::Get(BoxId);
        // The deadline is an absolute time in seconds: pushed at 1000 with a row time of 600, the
        // box expires at 1600. Without a row it expires at once.
        Info->BoxDisappearTimeStamp = core::UserTimeStamp::currentTimeSeconds() + (row ? row->Time : 0);
        Info->IsDisappearTimeBegin = true;
        Info->BoxChargeId = row ? row->ChargeId : 0;
        // OnIAPPurchasesEvent compares against this member, so it has to follow the id just
        // written to Info.
        ChargeId = Info->BoxChargeId;
    }
    // The board may push the box more than once; a second registration would handle each mission
    // event twice.
    if (BoxType == design_data::BoxType::Quest && !_isMissionRegistered) {
        _isMissionRegistered = true;
        live_events::MissionEventsRegistry::RegisterEvents(this, &ElementBoxEntity::OnMissionEvent);
    }
}

void ElementBoxEntity::OnMissionEvent(const core::BaseEvent& evt) {
    // Events that do not concern this mission stop here; progress that does not complete it stops
    // at the next line. The glow, the tip and the statistics event belong to completion.
    if (!live_events::MissionEventsRegistry::HandleEvent(evt, &Info->BoxMissionInfo)) return;
    if (!Info->BoxMissionInfo.IsDone()) return;
    const auto& glow = catalog::ResDefine::SfxElement::EffMissionGroundU1.Uri();
    if (WorldHelper::IsEffectPacked(glow))
        if (auto sfx = core::SfxManager::PlayParticleSfx(GetTransform(), &glow))
            if (const Ref<Node>& node = sfx->GetTransform())
                node->SetLocalScale(node->GetLocalScale() * kDoneEffectScale);
    tutorial::GuideManager::ShowElementTipText(*this, TipOffset(), kTipTapText, true, false);
    sdk::AnalyzerTD::Event::QuestComplete(std::to_string(Info->BoxMissionInfo.ID), false);
}

glm::vec3 ElementMainEntity::TipOffset() const {
    const Ref<Node> anchor = GetActor() ? GetActor()->GetProgressTransform() : Ref<Node>();
    // The tip's box stands above the point it is hung at, its point down: hung at the progress
    // anchor over the element's top, it points at the element and leaves it in sight.
    return anchor ? anchor->GetLocalPosition() : glm::vec3(0);
}

void ElementBoxEntity::Tick(float deltaTime) {
    ElementMainEntity::Tick(deltaTime);
    if (!IsAlive() || !IsUnlocked || BoxType != design_data::BoxType::Cash) return;
    const std::int64_t now = core::UserTimeStamp::currentTimeSeconds();
    if (Info->BoxDisappearTimeStamp > now) {
        // Opened lazily from here and kept in _countDownUi, which stops a second panel on the next
        // tick.
        if (Info->IsDisappearTimeBegin && !_countDownUi) OpenCountDownUi();
        return;
    }
    const auto* row = design_data::ConfElementBox::Get(BoxId);
    // Zero means that the expired box simply disappears.
    const int turnTo = row ? row->TurnTo : 0;
    // The layer and the tile are read before PopSelf takes the box off the board.
    ElementLayer* layer = GetLayer();
    const core::Tile tile = GetLocation().GetPosition();
    // Keeps this object alive through PopSelf, which may drop the last other reference; BoxId is
    // still read afterwards.
    auto self = SharedMain();
    // The expired box leaves first, so that its cell is free for the box it turns into.
    PopSelf();
    if (layer && turnTo != 0) {
        if (auto placed = layer->PushBoxOnto(tile, turnTo, ItemFrom::Box, std::to_string(BoxId));
            placed && placed->GetActor())
            placed->GetActor()->Popup();
    }
}

void ElementBoxEntity::UnLockBox() {
    // Set before the focus call below, so that whatever reacts to the new focus already sees an
    // unlocked box.
    Info->BoxIsUnlock = true;
    StopLockEffect();
    // Gives the same result as SetUnlockState for an unlocked special box, without waiting for its
    // next call.
    IsMergeAble = false;
    PlaySizeEffect(design_data::Configure::Effect::World::GemBoxUnlockSfx, false);
    if (ElementLayer* layer = GetLayer()) layer->SetFocusElement(SharedMain(), true);
}

bool ElementBoxEntity::PushRewardToWorld(const std::vector<design_data::ConfigIdCount>& pairs) {
    if (pairs.empty()) return true;
    ElementLayer* layer = GetLayer();
    if (!layer) return false;
    std::vector<design_data::ConfigIdCount> npcs, boxes;
    // A flat list in which ids and counts alternate: 2 of id 101 and 1 of id 205 are stored as
    // 101, 2, 205, 1.
    std::vector<int> elements;  // (id, count) pairs
    for (const auto& pair : pairs) {
        if (WorldHelper::IsNpc(pair.Id))
            npcs.push_back(pair);
        else if (WorldHelper::IsBox(pair.Id))
            boxes.push_back(pair);
        else
            elements.insert(elements.end(), {pair.Id, pair.Count});
    }
    const core::Tile tile = GetLocation().GetPosition();
    // Tested before anything is placed, so a refusal leaves the board unchanged and a later
    // attempt cannot hand out characters or boxes twice. Rewards made up of just those two kinds
    // skip the test.
    if (!elements.empty() && !layer->HasEmptyTileNear(tile, kRewardSearchRadius)) return false;
    // Everything comes out of the box: from where it stands, and saved as the box's.
    const glm::vec2 from = ElementProduceHandler::GetWorldPosition(*this);
    const std::string detail = std::to_string(BoxId);
    for (const auto& pair : npcs) ElementProduceHandler::PushNpcReward(layer, pair, from, ItemFrom::Box, detail);
    // Boxes are placed one at a time, as each needs its own entity; the count of ordinary elements
    // goes to the layer with their id.
    for (const auto& pair : boxes)
        for (int i = 0; i < pair.Count; ++i)
            if (auto placed = layer->PushBoxAt(tile, pair.Id, ItemFrom::Box, detail, from);
                placed && placed->GetActor())
                placed->GetActor()->Popup();
    if (!elements.empty()) PushElementListToWorld(elements);
    return true;
}

void ElementBoxEntity::PushElementListToWorld(std::span<const int> items) {
    ElementLayer* layer = GetLayer();
    if (!layer) return;
    const auto placed = layer->PushElementListAt(GetLocation().GetPosition(), items, ItemFrom::Box,
                                                 std::to_string(BoxId), ElementProduceHandler::GetWorldPosition(*this));
    for (const auto& element : placed) {
        // The result may hold null entries, which get neither the pop-up animation nor the effect.
        if (!element) continue;
        if (element->GetActor()) element->GetActor()->Popup();
        ui::MiscHelper::PlayWorldItemSfx(element.get(), catalog::ResDefine::SfxCommon::EffCommonReward);
    }
}

bool ElementBoxEntity::PushRewardToLootOrb(const std::vector<std::vector<design_data::ConfigIdCount>>& groups) {
    GameWorld* world = GetWorld();
    LootOrbLayer* orbs = world ? world->GetLootOrbLayer() : nullptr;
    if (!orbs) return true;
    // The box's own point, the middle of a box larger than one tile.
    const glm::vec2 at = ElementProduceHandler::GetWorldPosition(*this);
    for (const auto& group : groups) {
        std::vector<int> items;
        for (const auto& pair : group) items.insert(items.end(), {pair.Id, pair.Count});
        // A box without rewards still yields one empty group from GetOrbBoxReward; no orb is made
        // for it.
        if (items.empty()) continue;
        const auto orb = orbs->PushOrb(at, std::vector<int>(items), {}, ItemFrom::Box, std::to_string(BoxId), false,
                                       std::vector<LootOrbSfxEnum>{});
        if (!orb) continue;
        // Every orb starts at the box and then moves by its own random offset, so that several do
        // not lie on one another.
        orb->MoveTo(at + LootOrbHelper::GetRandomOffset());
        orb->PlayAppearAnim();
    }
    return true;
}

bool ElementBoxEntity::DispatchBoxReward() {
    if (IsOrb) {
        const auto* row = design_data::ConfElementBox::Get(BoxId);
        // Orbs need no free tiles, so this path does not ask for room and goes on to remove the
        // box. A missing row falls back to one orb.
        PushRewardToLootOrb(GetOrbBoxReward(row ? row->OrbNum : 1));
    } else if (!PushRewardToWorld(BoxRewards)) {
        // With no room the box stays closed on the board and a label above it says so; nothing has
        // been given out yet, and the tap can be repeated.
        if (GetTransform()) LabelHelper::ShowNoPlaceLabel(GetPosition() + glm::vec2(0, 1));
        return false;
    }
    // Holds the box through the rest of the method: without an actor PopSelf runs below, and
    // BoxId, Price and BoxRewards are still read after it.
    auto self = SharedMain();
    core::EventManager::Send(core::UseElementEvent(self));
    WorldHelper::PlayBoxOpenAnimation(ElementProduceHandler::GetWorldPosition(*this));
    if (GetActor()) {
        // The animation ends later, when the box may already be gone; the weak pointer turns the
        // callback into a no-op then and does not prolong its life. Until it runs, the box is
        // still on the board.
        std::weak_ptr<ElementMainEntity> weak = self;
        GetActor()->Popdown([weak] {
            if (auto e = weak.lock()) e->PopSelf();
        });
    } else {
        PopSelf();
    }
    const auto* box = design_data::ConfElementBox::Get(BoxId);
    // The opening sound is that of the element named in the box row, and is left out if that
    // element is unknown or has none.
    if (const auto* shown = box ? design_data::ConfElement::Get(box->ElementID) : nullptr;
        shown && !shown->ClickSound.empty())
        core::AudioManager::PlaySound(shown->ClickSound, false, 1.0f);
    sdk::AnalyzerTD::Event::BoxOpen(BoxId, BoxType, Price, IdCountsToIntArrayAnalyzer(BoxRewards));
    return true;
}

void ElementBoxEntity::OpenCountDownUi() {
    const Ref<Node> anchor = GetActor() ? GetActor()->GetProgressTransform() : GetTransform();
    // Without an anchor _countDownUi stays empty, so Tick tries again the next time.
    if (!anchor) return;
    const auto* row = design_data::ConfElementBox::Get(BoxId);
    const auto* charge = design_data::ConfShopCharge::Get(ChargeId);
    _countDownUi = ui::SceneHelper::OpenUI<screens::WorldCountDownUi>(
        anchor, glm::vec3(0),
        {ui::BoxParam(Info->BoxDisappearTimeStamp), ui::BoxParam(row ? row->Time : 0),
         ui::BoxParam(charge ? charge->Name : std::string())});
}

std::shared_ptr<core::BaseSfx> ElementBoxEntity::PlaySizeEffect(
    const std::map<design_data::IntSize, core::AssetUri>& bySize, bool loop) {
    const core::Tile size = GetLocation().GetSize();
    // Effects are listed by footprint size. A size without an entry, a missing actor or an effect
    // that is not packed gives null, which StopLockEffect accepts.
    const auto it = bySize.find({size.x, size.y});
    ElementActor* actor = GetActor();
    if (it == bySize.end() || !actor || !WorldHelper::IsEffectPacked(it->second)) return nullptr;
    // Under the base, where the collect anchor stands.
    std::optional<glm::vec2> at;
    if (const Ref<Node> anchor = actor->GetCollectTransform()) at = glm::vec2(anchor->GetLocalPosition());
    return core::SfxManager::PlayParticleSfx(actor->GetBaseTransform(), &it->second, loop, at);
}

void ElementBoxEntity::StopLockEffect() {
    _lockEffectOn = false;
    // The handle is cleared as it is taken, so the call from Dispose does nothing after UnLockBox
    // has already stopped the effect.
    if (auto effect = std::exchange(_lockSfx, nullptr)) core::SfxManager::StopSfx(effect);
}

void ElementBoxEntity::Dispose() {
    if (_countDownUi) ui::SceneHelper::CloseUI(_countDownUi);
    // Unregistering is tied to the flags set at registration, here for purchases and below for
    // missions, so a box that was never pushed does not unregister a mission handler it never had.
    if (std::exchange(_isPurchaseRegistered, false))
        core::EventManager::UnRegister(this, &ElementBoxEntity::OnIAPPurchasesEvent);
    StopLockEffect();
    if (_isMissionRegistered)
        live_events::MissionEventsRegistry::UnRegisterEvents(this, &ElementBoxEntity::OnMissionEvent);
    _isMissionRegistered = false;
    // The base is disposed last, once the panel, the handlers and the effect of this class are
    // gone.
    ElementMainEntity::Dispose();
}

}  // namespace torv::world
