/*
 * Sells the content of a jar: the gems are checked and deducted first, the spending is reported to
 * two statistics channels, and then a builder pushes the item onto the board.
 */
#include "world/core/world_data_handler.h"

#include <memory>
#include <string>

#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

void WorldDataHandler::UnlockJar(ElementLayer& board, int from, int id, int price, core::Tile position,
                                 glm::vec2 beginPos) {
    using player::PlayerManager;
    if (!PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price)) return;
    // The balance is read on both sides of the payment. With 50 gems and a price of 20, before is
    // 50 and after 30; the first report sends the price, the second the difference, 20.
    const int before = PlayerManager::GetCurrency(core::CurrencyType::Gem);
    PlayerManager::CostCurrency(core::CurrencyType::Gem, price, false);
    const int after = PlayerManager::GetCurrency(core::CurrencyType::Gem);
    sdk::AnalyzerTD::Event::DiamondCost(price, after, before, "open_jar", {std::to_string(id)});
    sdk::CommonEvent::PropResource::Use(id, sdk::EnumCode(player::CurrencySourceType::Use_UnlockJar),
                                        sdk::EnumCode(core::CurrencyType::Gem), before - after, after);
    const std::string detail = std::to_string(from);
    std::unique_ptr<ElementPushBase> builder;
    // Boxes have a builder of their own; both kinds share one base, so a single placement chain
    // serves either.
    if (WorldHelper::IsBox(id))
        builder = BoxPush::Builder(board, id, ItemFrom::Element, detail);
    else
        builder = ElementPush::Builder(board, id, ItemFrom::Element, detail);
    if (!builder) return;
    const ElementPtr placed = builder->TestPosition(position, 0)
                                  .CanOrb(std::string())
                                  .BeginPosition(beginPos)
                                  .Push(ItemFrom::Element, detail, true);
    // The push may return nothing, and a placed element may have no actor.
    if (placed && placed->GetActor()) placed->GetActor()->Quiver();
}

}  // namespace torv::world
