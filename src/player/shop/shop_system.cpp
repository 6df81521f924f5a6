/*
 * Refreshes the daily shop once its due time has passed, and collects purchased entities so that
 * their reward sounds can be played later in one go. AddPurchasedItem fills the list, and
 * PlayPurchasedItemsSfx goes through it once and empties it.
 */
#include "player/shop/shop_system.h"

#include "catalog/res_define.h"
#include "core/host/user_time_stamp.h"
#include "player/levels/level_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "ui/helpers/misc_helper.h"
#include "world/element/entities/element_base_entity.h"
#include "world/query/world_helper.h"

namespace torv::player {

void ShopSystem::Tick(float) {
    if (core::UserTimeStamp::currentTimeSeconds() > ShopDailyDataHandler::GetNextUpdateTimeStamp())
        ShopDailyDataHandler::Update();
}

void ShopSystem::AddPurchasedItem(const std::shared_ptr<world::WorldBaseEntity>& entity) {
    _purchasedEntities.push_back(entity);
}

void ShopSystem::PlayPurchasedItemsSfx() {
    // The list does not keep entities alive, so one destroyed since its purchase is skipped.
    for (const auto& weak : _purchasedEntities) {
        const auto entity = weak.lock();
        if (!entity) continue;
        // The location test applies to elements only; an entity of another kind goes straight to
        // the sound.
        if (const auto* element = dynamic_cast<const world::ElementBaseEntity*>(entity.get()))
            if (!element->GetLocation().IsSingle()) continue;
        ui::MiscHelper::PlayWorldItemSfx(entity.get(), catalog::ResDefine::SfxCommon::EffCommonReward);
    }
    _purchasedEntities.clear();
}

bool ShopSystem::ShouldShopLevelShow() const {
    // The level type is looked up only once the world is known to be a level's.
    return world::WorldHelper::IsLevelWorld() &&
           LevelManager::GetLevelType(LevelManager::GetCurrentPlayingLevelId()) == LevelManager::LevelType::Challenge;
}

}  // namespace torv::player
