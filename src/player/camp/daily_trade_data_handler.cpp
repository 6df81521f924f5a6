/*
 * Runs the trader's offer from generation through handing in to the reward. Collecting takes
 * copies of the required element off the board, flies them to the trader and counts each on
 * arrival, so between the two they exist only in the in-flight list. That list keeps a second
 * collection from starting and is subtracted from what is still open. Claiming the reward and
 * completing the trade are separate calls, and the reward is read from the current offer, so it
 * has to be given before that offer is replaced.
 */
#include "player/camp/daily_trade_data_handler.h"

#include <algorithm>
#include <vector>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/group/group_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "engine/scene/node.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "save/records/daily_records.h"
#include "screens/home/daily_trade_entry_ui.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"

namespace torv::player {

// Above 0 and present in the trade table, this id replaces the normal choice in GeneratedTrade; 0
// leaves the choice to the dragon power.
int DailyTradeDataHandler::_debugTradeId = 0;

namespace {

using world::ElementMainEntity;
using ElementPtr = std::shared_ptr<ElementMainEntity>;

/// Copies on their way to the trader: off the board already, still to be counted.
std::vector<std::weak_ptr<ElementMainEntity>>& InFlight() {
    // One list serves all callers for the life of the program. It holds weak pointers, so it never
    // keeps a copy alive; the flight steps own the copies.
    static std::vector<std::weak_ptr<ElementMainEntity>> flying;
    return flying;
}

void DropLanded() {
    // A copy destroyed before it lands never reaches Arrive. Without this sweep its entry would
    // keep IsGiving true and block further collecting.
    std::erase_if(InFlight(), [](const auto& weak) { return weak.expired(); });
}

save::DailyTradeInfo& Trade() {
    return HomeManager::GetDailyInfo().TradeInfo;
}

glm::vec2 TraderWorldPosition() {
    const glm::vec3& pos = design_data::Configure::Home::DailyTradeWorldPos;
    return {pos.x, pos.y};
}

/// The unlocked copies of the required element on the loaded board, in the board's order.
std::vector<ElementPtr> BoardCopies() {
    std::vector<ElementPtr> copies;
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    const int required = Trade().RequireElementId;
    // An element id of 0 means that nothing is asked for, so no copies are offered.
    if (!layer || required == 0) return copies;
    for (const auto& entity : layer->SnapshotEntities()) {
        auto element = std::dynamic_pointer_cast<ElementMainEntity>(entity);
        // Locked copies do not count, and neither do copies detached from the layer, which is the
        // state of those already flying.
        if (element && element->ElementID == required && element->IsUnlocked && element->IsAttachLayer)
            copies.push_back(std::move(element));
    }
    return copies;
}

/// The number still missing less the copies already on their way.
int OpenCount() {
    DropLanded();
    // With 5 missing and 2 in flight, 3 are open. The floor of 0 covers more copies in flight than
    // are missing.
    return std::max(0, Trade().GetRemainCount() - static_cast<int>(InFlight().size()));
}

void PlayUnder(const Ref<Node>& parent, const catalog::CatalogUri& sfx, float scale) {
    if (!parent) return;
    // The effect arrives through a callback and may be null, so the scale is set there and not
    // after this call.
    core::SfxManager::PlayParticleSfxAsync(
        parent, &sfx.Uri(),
        [scale](const std::shared_ptr<core::ParticleSfx>& effect) {
            if (effect && effect->GetTransform()) effect->GetTransform()->SetLocalScale(glm::vec3(scale, scale, 1));
        },
        false);
}

/// One copy lands: counted, announced and taken off the board.
void Arrive(const ElementPtr& element, bool lastCopy) {
    save::DailyTradeInfo& trade = Trade();
    // The record changes before the event, so listeners read the new total.
    trade.AddCollectCount(1);
    core::EventManager::Send<core::DailyTradeStateChangedEvent>();
    element->PopSelf();
    // Expired entries are removed along with the landed copy, which keeps the list free of dead
    // pointers.
    std::erase_if(InFlight(), [&](const auto& weak) { return weak.lock() == element || weak.expired(); });
    // The sound needs both conditions: if 3 copies are sent for 5 missing, the last one lands with
    // 2 still to go and stays silent.
    if (lastCopy && trade.GetRemainCount() == 0)
        core::AudioManager::PlaySound(&design_data::Configure::Audio::Home::MissionCompleteUri, false, 1);
}

}  // namespace

void DailyTradeDataHandler::GeneratedTrade() {
    // A debug id that is not in the table falls back to the normal choice, so a mistyped id still
    // yields an offer.
    if (_debugTradeId > 0 && design_data::ConfDailyTrade::Get(_debugTradeId))
        Trade().GenerateWith(_debugTradeId);
    else
        Trade().GenerateNext(HomeManager::GetDragonPower());
}

save::DailyTradeInfo& DailyTradeDataHandler::GetDailyTradeInfo() {
    return Trade();
}

int DailyTradeDataHandler::GetTradeId() {
    return Trade().TradeId;
}

int DailyTradeDataHandler::GetRequiredId() {
    return Trade().RequireElementId;
}

int DailyTradeDataHandler::GetHistoryCompleteTimes() {
    return Trade().CompleteTimes;
}

bool DailyTradeDataHandler::TradeIsRead() {
    return Trade().IsRead;
}

void DailyTradeDataHandler::TradeHasRead() {
    Trade().Mark();
}

bool DailyTradeDataHandler::IsTradeValid() {
    return Trade().IsTradeValid();
}

bool DailyTradeDataHandler::CanCollectReward() {
    return Trade().CanCollectReward();
}

bool DailyTradeDataHandler::TradeRoundIsEnd() {
    return Trade().IsThisTradeRoundEnd();
}

bool DailyTradeDataHandler::TradeTimeIsEnd() {
    return Trade().IsThisTradeRoundDisappear();
}

bool DailyTradeDataHandler::TradeIsHide() {
    // Hidden covers two cases: there is no valid offer, or its time on show has run out.
    return !IsTradeValid() || TradeTimeIsEnd();
}

int DailyTradeDataHandler::GetCollectTradeElementCount() {
    // With 7 copies on the board, 5 missing and 2 of those flying, the result is the smaller of 7
    // and 3, so 3.
    return std::min(static_cast<int>(BoardCopies().size()), OpenCount());
}

bool DailyTradeDataHandler::IsGiving() {
    DropLanded();
    return !InFlight().empty();
}

void DailyTradeDataHandler::CollectTradeElement() {
    // The entry on screen supplies the node to fly to; if it is absent or closed, nothing is
    // collected.
    const auto entry = ui::UIManager::FindUI<screens::DailyTradeEntryUi>();
    if (!entry || entry->IsClosed()) return;
    CollectTradeElement(entry->GetUIActorTrans());
}

void DailyTradeDataHandler::CollectTradeElement(const Ref<Node>& target) {
    // Only one batch may fly at a time. The remaining count drops on landing, not on departure, so
    // a second batch started in between would take copies for places already spoken for.
    if (!IsTradeValid() || CanCollectReward() || IsGiving() || !target) return;
    const std::vector<ElementPtr> copies = BoardCopies();
    const int remain = Trade().GetRemainCount();
    if (copies.empty() || remain == 0) return;
    const glm::vec3 goal = target->GetWorldPosition();
    // Takes no more than is missing or present: 5 missing and 3 on the board send 3, while 5
    // missing and 8 on the board send the first 5 in board order.
    const int count = std::min(remain, static_cast<int>(copies.size()));

    // The closing callback reports the collected count, so each step must call Done only after
    // Arrive has added its copy.
    auto group = core::GroupManager::CreateParallelGroup([target] {
        PlayUnder(target, catalog::ResDefine::SfxHome::EffDailytradeCollect, kCollectSfxScale);
        const save::DailyTradeInfo& trade = Trade();
        sdk::AnalyzerTD::Event::DailyTrade(trade.TradeId, trade.RequireElementId, trade.CollectMaxCount,
                                           trade.RewardElementId, trade.CollectCurCount);
    });
    for (int i = 0; i < count; ++i) {
        const ElementPtr& element = copies[static_cast<std::size_t>(i)];
        // Started while the copy is still attached to the layer, since the effect hangs under the
        // copy's own node.
        PlayUnder(element->GetTransform(), catalog::ResDefine::SfxHome::EffDailytradeGive, kGiveSfxScale);
        // Off the board at once: on its way the copy can be neither dragged nor merged away.
        if (auto* layer = element->GetLayer()) {
            layer->TouchController().UnRegister(element);
            layer->DetachElement(element);
        }
        // Only a weak pointer is stored here; the step below captures the shared pointer and keeps
        // the detached copy alive until it lands.
        InFlight().push_back(element);
        const bool last = i == count - 1;
        group->CreateItem([element, goal, last](const std::shared_ptr<core::GroupItem>& step) {
            world::ElementActor* actor = element->GetActor();
            // A copy without an actor cannot fly. It is counted at once, and its step still
            // reports Done so that the group can finish.
            if (!actor) {
                Arrive(element, last);
                return step->Done();
            }
            actor->SetElementSortOrder(kFlyOrder);
            // The goal was read once before the loop, so the copies head for where the target
            // stood at the start, even if it moves later.
            actor->MoveTo(glm::vec2(goal), kFlyTime, [element, step, last] {
                Arrive(element, last);
                step->Done();
            });
        });
    }
    group->Execute();
    core::AudioManager::PlaySound(&design_data::Configure::Audio::Home::DailyTradeCollectUri, false, 1);
}

std::shared_ptr<ElementMainEntity> DailyTradeDataHandler::DispatchElement(
    int elementId, std::span<const design_data::ConfigIdCount> items) {
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    // Without a loaded board there is nowhere to place the package; null tells the caller that
    // nothing was given.
    if (!loaded || !loaded->GetElementLayer()) return nullptr;
    auto builder =
        world::ElementPackagePush::Builder(*loaded->GetElementLayer(), elementId, {items.begin(), items.end()});
    // The search for a place starts from the world's BeginPos, while the package begins at the
    // trader's position.
    builder->TestPosition(loaded->BeginPos, 0).BeginPosition(TraderWorldPosition());
    return builder->Push(world::ItemFrom::DailyTrade, "", true);
}

bool DailyTradeDataHandler::GiveTradeCompleteReward() {
    // A reference to the live record, not a copy: its fields describe the claimed offer only as
    // long as no new one is generated.
    const save::DailyTradeInfo& trade = Trade();
    const auto* row = design_data::ConfDailyTrade::Get(trade.TradeId);
    // A row gone from the table under a saved offer: the first row carries the reward.
    if (!row) row = save::DailyTradeInfo::GetDefaultTradeCfg();
    if (!row) return false;
    // The element comes from the saved offer, but the amount and the package come from the table
    // row.
    const design_data::ConfigIdCount reward{trade.RewardElementId, row->ElementGainNum};
    const auto entity = DispatchElement(row->ElementGainPackage, std::span(&reward, 1));
    // A main reward that could not be placed ends the claim before any bonus or report, so the
    // caller can try again later.
    if (!entity) return false;
    ui::MiscHelper::PlayWorldItemSfx(entity.get(), catalog::ResDefine::SfxCommon::EffCommonReward);

    std::string bonusText = "null";
    std::vector<design_data::ConfigProbCount> bonuses;
    // The table may hold empty entries; they are skipped so that the weighted draw sees real
    // bonuses only.
    for (const auto& bonus : row->ElementBonusGain)
        if (bonus) bonuses.push_back(*bonus);
    // A row without bonus entries simply gives none.
    if (!bonuses.empty() && Random::Range(0, 100) <= row->ElementBonusGainPro) {
        const design_data::ConfigIdCount bonus =
            design_data::ConfigUtil::ProbCountToIdCount(design_data::ConfigUtil::GetProbItem(bonuses));
        // The bonus is an extra: failing to place it does not turn the claim into a failure, as
        // the main reward is already on the board.
        if (const auto placed = DispatchElement(row->ElementBonusGainPackage, std::span(&bonus, 1)))
            ui::MiscHelper::PlayWorldItemSfx(placed.get(), catalog::ResDefine::SfxCommon::EffCommonReward);
        bonusText = design_data::ConfigUtil::IdCountsToString(std::span(&bonus, 1));
    }

    // The world needs no check of its own, because DispatchElement returns an entity only when one
    // is loaded. The map may still be absent, and then the camera move and the shake are left out.
    if (world::MapEntity* map = world::WorldManager::GetWorld()->GetMap()) {
        map->MoveTo(entity->GetLocation().GetPosition(), kCameraMoveTime);
        map->StartShake({-1, 0}, kShakeDistance, kShakeSpeed);
    }
    sdk::AnalyzerTD::Event::DailyTradeClaim(trade.TradeId, trade.RewardElementId, row->ElementGainNum, bonusText);
    return true;
}

void DailyTradeDataHandler::CompleteTrade() {
    // The record is completed first, so listeners to the event find the trade already closed. The
    // reward is not given here; that is the work of GiveTradeCompleteReward.
    Trade().Complete();
    core::EventManager::Send<core::DailyTradeCompleteEvent>();
}

void DailyTradeDataHandler::SetCountDown(int seconds) {
    if (live_events::FeatureOpenManager::IsDailyTradeOpen()) Trade().SetCountDownTime(seconds);
}

void DailyTradeDataHandler::SetDebugTradeId(int id) {
    // An id above 0 replaces the current offer at once. Setting 0 only ends the override: the
    // present offer stays, and the next one is chosen normally.
    _debugTradeId = id;
    if (id > 0) GeneratedTrade();
}

}  // namespace torv::player
