/*
 * Keeps the currency limit in step with the storage buildings on the board. A building joins its
 * world's container when pushed and leaves it when popped or merged away, and the stored limit is
 * recomputed after each change. The list has to change first, since the limit is summed from it.
 * Popping also turns what no longer fits into a pile.
 */
#include "world/build/build_currency_entity.h"

#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "world/build/build_container_data_handler.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_containers.h"
#include "world/core/game_world.h"
#include "world/labels/label_helper.h"

namespace torv::world {

BuildCurrencyEntity::BuildCurrencyEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                         std::shared_ptr<ElementInfo> info, const core::WorldLocation& location,
                                         core::CurrencyType currencyType)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location),
      CurrencyType(currencyType) {
    // Without a config row Value stays 0 and the building adds nothing to the limit.
    if (const auto* row = GetConfig()) Value = row->Param;
}

// Looks in the world this building stands in, which need not be the camp. Null when that world or
// its build system is absent.
BuildCurrencyContainer* BuildCurrencyEntity::Container() const {
    GameWorld* world = GetWorld();
    BuildContainerManager* containers = world ? world->GetBuildSys() : nullptr;
    if (!containers) return nullptr;
    return CurrencyType == core::CurrencyType::Coin ? &containers->CoinContainer : &containers->WoodContainer;
}

void BuildCurrencyEntity::OnPushLayer(bool isNew, bool fromMerge) {
    if (BuildCurrencyContainer* container = Container())
        container->AddEntityToContainer(std::static_pointer_cast<BuildCurrencyEntity>(SharedMain()));
    BuildContainerDataHandler::CalculateLimit(CurrencyType);
    // A building that is not new, such as one restored with the board, joins without showing its
    // label.
    if (!isNew) return;
    const char* key = CurrencyType == core::CurrencyType::Coin ? kCoinLabelKey : kWoodLabelKey;
    const glm::vec2 at = GetPosition();
    LabelHelper::ShowStorageSceneLabel(glm::vec2(at.x, at.y + kLabelRise), design_data::Lang::Get(key, {Value}));
}

void BuildCurrencyEntity::Leave() {
    if (BuildCurrencyContainer* container = Container())
        container->RemoveEntityToContainer(std::static_pointer_cast<BuildCurrencyEntity>(SharedMain()));
    BuildContainerDataHandler::CalculateLimit(CurrencyType);
}

void BuildCurrencyEntity::OnPopLayer() {
    // The surplus is measured against the limit the camp keeps once this building is gone: the
    // stored limit still counts it and would leave nothing to pile.
    BuildContainerManager* containers = BuildContainerDataHandler::CampContainers();
    // Off the list before the limit is computed, so its own Value is no longer in the sum.
    if (BuildCurrencyContainer* container = Container())
        container->RemoveEntityToContainer(std::static_pointer_cast<BuildCurrencyEntity>(SharedMain()));
    if (containers) {
        const int limit = BuildContainerDataHandler::GetCurrencyLimit(CurrencyType, *containers);
        // Leaving talents aside, a player with 900 whose limit falls from 1000 to 700 has a
        // surplus of 200: the pile gets 200 and 700 stay with the player.
        const int surplus = player::PlayerManager::GetCurrency(CurrencyType) - limit;
        if (surplus > 0) {
            if (GameWorld* world = GetWorld()) world->AddPile(CurrencyType, surplus, Location->GetPosition());
            player::PlayerManager::CostCurrency(CurrencyType, surplus, true);
        }
    }
    // Stored last, because lowering the stored limit cuts down what the player holds, and the
    // surplus would be gone before it was measured.
    BuildContainerDataHandler::CalculateLimit(CurrencyType);
}

// Merging away leaves no pile, unlike OnPopLayer.
void BuildCurrencyEntity::OnMergePopLayer() {
    Leave();
}

}  // namespace torv::world
