#include "world/element/rules/element_up_data_handler.h"

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "ui/helpers/misc_helper.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

void ElementUpDataHandler::GetUpgradePointProgress(const ElementMainEntity& entity, int& current, int& needed) {
    const auto* row = design_data::ConfElementUp::Get(entity.ElementID);
    current = row ? entity.Info->UpgradePoint : 0;
    needed = row ? row->Cost : 0;
}

bool ElementUpDataHandler::CanUpgrade(const ElementMainEntity& entity) {
    int current = 0, needed = 0;
    GetUpgradePointProgress(entity, current, needed);
    return design_data::ConfElementUp::Get(entity.ElementID) && current >= needed;
}

bool ElementUpDataHandler::TryConsumeUpgradeCost(ElementMainEntity& entity) {
    const auto* row = design_data::ConfElementUp::Get(entity.ElementID);
    if (!row) return false;
    switch (row->Type) {
        case design_data::ElementUpType::Quest:
            return entity.Info->UpgradePoint >= row->Cost;
        case design_data::ElementUpType::Gem:
            if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, row->Cost)) return false;
            return player::PlayerManager::CostCurrency(core::CurrencyType::Gem, row->Cost);
        default:
            return false;
    }
}

bool ElementUpDataHandler::Upgrade(ElementMainEntity& entity) {
    if (!TryConsumeUpgradeCost(entity)) return false;
    const auto* row = design_data::ConfElementUp::Get(entity.ElementID);
    ElementLayer* layer = entity.GetLayer();
    const core::Tile tile = entity.GetLocation().GetPosition();
    const core::Tile size = entity.GetLocation().GetSize();
    const glm::vec2 rewardPosition =
        ElementProduceHandler::GetWorldPosition(entity) + ui::MiscHelper::GetOffset({size.x, size.y});
    const int oldId = entity.ElementID;
    auto keep = entity.SharedMain();
    const std::shared_ptr<ElementInfo> oldInfo = entity.Info;
    const bool wasQuest = dynamic_cast<ElementQuestUpgradeEntity*>(&entity) != nullptr;
    entity.PopSelf();
    if (!layer) return true;
    auto goal = layer->PushElementAt(tile, row->Goal, oldId);
    for (const auto& reward : row->Reward) {
        if (!reward) continue;
        if (WorldHelper::IsNpc(reward->Id))
            ElementProduceHandler::PushNpcReward(layer, *reward, rewardPosition, ItemFrom::Element,
                                                 std::to_string(oldId));
        else if (design_data::ConfElement::Get(reward->Id))
            for (int i = 0; i < reward->Count; ++i) layer->PushElementAt(tile, reward->Id, oldId);
    }
    if (goal && wasQuest && dynamic_cast<ElementQuestUpgradeEntity*>(goal.get())) {
        ElementInfo& next = *goal->Info;
        next.UpgradePoint = oldInfo->UpgradePoint;
        next.UpgradeMissionGroupId = oldInfo->UpgradeMissionGroupId;
        next.UpgradeMissionInfos = oldInfo->UpgradeMissionInfos;
        next.UpgradeMissionPoints = oldInfo->UpgradeMissionPoints;
    }
    if (auto* upgraded = dynamic_cast<ElementUpgradeEntity*>(goal.get())) upgraded->PlayAfterUpgradeEffect();
    return true;
}

void ElementBlessingWellDataHandler::HandleBlessingWellTick(ElementMainEntity& element, float seconds) {
    if (element.Type != design_data::ElementType::BlessingWell) return;
    if (element.Info->AutoProduceTimer > 0) element.Info->AutoProduceTimer -= seconds;
}

float ElementBlessingWellDataHandler::GetInterval(const ElementMainEntity& element) {
    return element.Info->AutoProduceInterval;
}

float ElementBlessingWellDataHandler::GetTimer(const ElementMainEntity& element) {
    return element.Info->AutoProduceTimer;
}

bool ElementBlessingWellDataHandler::CanTrigger(const ElementMainEntity& element) {
    return element.Type == design_data::ElementType::BlessingWell && element.Info->AutoProduceTimer <= 0;
}

void ElementBlessingWellDataHandler::TriggerBlessingWell(ElementMainEntity& element) {
    if (!CanTrigger(element)) return;
    const auto* row = element.GetConfig();
    GameWorld* world = element.GetWorld();
    if (UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr) {
        const core::Tile tile = element.GetLocation().GetPosition();
        unlock->DeliverBlessing(tile, world->GetTileWorldPosWithIndex(tile), row ? row->Param : 0, true);
    }
    const float interval =
        row ? static_cast<float>(Random::Range(row->AutoProductTimeMin, row->AutoProductTimeMax)) : 0;
    element.Info->AutoProduceInterval = interval;
    element.Info->AutoProduceTimer = interval;
}

}  // namespace torv::world
