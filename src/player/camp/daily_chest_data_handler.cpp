/*
 * Turns the saved step of the daily chest into a box, drops that box on the board and moves the
 * record on. The step leads through two tables to a box and its element, and GetReward uses that
 * element's size to find room beside the chest. The record advances only once the box has been
 * placed, so a failed claim can be repeated with the same reward. Readiness and cool-down live in
 * the saved record; the other methods pass through to it.
 */
#include "player/camp/daily_chest_data_handler.h"

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "save/records/daily_records.h"
#include "ui/helpers/misc_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/labels/label_helper.h"
#include "world/map/matrix_util.h"

namespace torv::player {

namespace {

save::DailyChestInfo& Chest() {
    // Returns a reference into the saved daily record, so changes made through it are changes to
    // that record.
    return HomeManager::GetDailyInfo().ChestInfo;
}

glm::vec2 ChestWorldPosition() {
    const glm::vec3& pos = design_data::Configure::Home::DailyChestWorldPos;
    return {pos.x, pos.y};
}

}  // namespace

bool DailyChestDataHandler::IsDailyChestReady() {
    return Chest().IsReady();
}

std::int64_t DailyChestDataHandler::GetDailyChestCountSeconds() {
    return Chest().GetCountDownTime();
}

int DailyChestDataHandler::GetDailyChestBoxIndex() {
    return Chest().BoxIndex;
}

int DailyChestDataHandler::GetDailyChestBoxId() {
    // BoxIndex is a row key and not a box id: the row it finds names the box, and that box's own
    // row names the element. A missing row at either step ends in 0.
    const auto* row = design_data::ConfRuleDailyBox::Get(Chest().BoxIndex);
    return row ? row->BoxID : 0;
}

int DailyChestDataHandler::GetDailyChestElementId() {
    const auto* box = design_data::ConfElementBox::Get(GetDailyChestBoxId());
    return box ? box->ElementID : 0;
}

void DailyChestDataHandler::GetReward() {
    const int boxId = GetDailyChestBoxId();
    const auto* box = design_data::ConfElementBox::Get(boxId);
    const auto* element = box ? design_data::ConfElement::Get(box->ElementID) : nullptr;
    world::GameWorld* loaded = world::WorldManager::GetWorld();
    world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    // A missing table row or board ends the claim silently; the no-room label is kept for a board
    // that is full.
    if (!element || !layer) return;

    const glm::vec2 chestPos = ChestWorldPosition();
    const core::Tile size{element->Width, element->Height};
    const core::Tile base = world::MatrixUtil::WorldToTileIndex(chestPos);
    // The tile under the chest is free land, but a box there would stand hidden behind the chest.
    const core::Tile pos = layer->Locater().WithEmpty2(base, kChestFootprint, /*bExcludeBase=*/true, size,
                                                       /*isBlessingValue=*/false, kPlaceRadius);
    // An element sized 0 by 0 passes even without a valid tile; others need one. Nothing has been
    // changed at this point, so returning leaves the chest on its current step.
    if (!layer->IsValidPosition(pos) && (size.x != 0 || size.y != 0)) {
        world::LabelHelper::ShowNoPlaceLabel(chestPos);
        return;
    }
    auto builder = world::BoxPush::Builder(*layer, boxId, world::ItemFrom::DailyChest, "");
    // The found tile is where the box is to land, while the chest's world position is where it
    // begins.
    builder->TestPosition(pos, 0).BeginPosition(chestPos);
    const world::ElementPtr placed = builder->Push(world::ItemFrom::DailyChest, "", true);
    // Finding a tile does not guarantee the push, so its result is checked as well before the step
    // is used up.
    if (!placed) {
        world::LabelHelper::ShowNoPlaceLabel(chestPos);
        return;
    }
    ui::MiscHelper::PlayWorldItemSfx(placed.get(), catalog::ResDefine::SfxCommon::EffCommonReward);
    // The step moves before the event is sent, so listeners that ask for the box or the countdown
    // already see the next chest.
    DailyChestGenerateNext();
    core::EventManager::Send<core::DailyChestClaimEvent>();
}

void DailyChestDataHandler::DailyChestGenerateNext() {
    Chest().GenerateNext();
}

void DailyChestDataHandler::SetDailyChestCanClick() {
    Chest().UpdateTimeStampAsCurrent();
}

void DailyChestDataHandler::SetCountDown(int seconds) {
    // While the chest feature is closed the call does nothing and the saved time stamp keeps its
    // value.
    if (live_events::FeatureOpenManager::IsDailyChestOpen()) Chest().SetCountDownTime(seconds);
}

}  // namespace torv::player
