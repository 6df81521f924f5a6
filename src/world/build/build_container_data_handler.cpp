/*
 * Works out how much coin or wood the player can store and hands the result to PlayerManager. The
 * base comes from the rule row, the Value of each building in the matching container is added, and
 * TalentHelper has the last word. It keeps no state, so a caller must change the container's list
 * first and ask for the limit afterwards.
 */
#include "world/build/build_container_data_handler.h"

#include "design_data/tables/economy_tables.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_containers.h"
#include "world/build/build_currency_entity.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/query/world_helper.h"
#include "world/talent/talent_helper.h"

namespace torv::world {

namespace {

constexpr int kRuleParameterRow = 1;
/// The rules give (start amount, limit) per currency.
constexpr std::size_t kLimitSlot = 1;

int BaseLimit(core::CurrencyType type) {
    // A missing row, or a list too short to have a limit slot, gives 0 rather than an error.
    const auto* row = design_data::ConfRuleParameter::Get(kRuleParameterRow);
    if (!row) return 0;
    const std::vector<std::int32_t>* values = nullptr;
    switch (type) {
        case core::CurrencyType::Coin:
            values = &row->InitialCoin;
            break;
        case core::CurrencyType::Wood:
            values = &row->InitialWood;
            break;
        // Both GetCurrencyLimit overloads return for gems before they get here.
        default:
            values = &row->InitialGem;
            break;
    }
    return values->size() > kLimitSlot ? (*values)[kLimitSlot] : 0;
}

}  // namespace

BuildContainerManager* BuildContainerDataHandler::CampContainers() {
    if (!WorldHelper::IsCampWorld()) return nullptr;
    GameWorld* world = WorldManager::GetWorld();
    return world ? world->GetBuildSys() : nullptr;
}

int BuildContainerDataHandler::GetCurrencyLimit(core::CurrencyType type, const BuildContainerManager& containers) {
    if (type == core::CurrencyType::Gem) return 0;
    const BuildCurrencyContainer& container =
        type == core::CurrencyType::Coin ? containers.CoinContainer : containers.WoodContainer;
    // Summed in 64 bits and capped before the cast: 2,000,000,000 plus 500,000,000 becomes
    // 2,147,483,647 instead of wrapping to a negative limit.
    std::int64_t sum = BaseLimit(type);
    for (const auto& building : container.GetBuildList()) sum += building->Value;
    return TalentHelper::CalculateCurrencyLimit(type, static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX)));
}

int BuildContainerDataHandler::GetCurrencyLimit(core::CurrencyType type) {
    if (type == core::CurrencyType::Gem) return 0;
    // Without a loaded camp there are no buildings to add, so talents act on the base alone.
    if (const BuildContainerManager* containers = CampContainers()) return GetCurrencyLimit(type, *containers);
    return TalentHelper::CalculateCurrencyLimit(type, BaseLimit(type));
}

void BuildContainerDataHandler::CalculateLimit(core::CurrencyType type) {
    if (type == core::CurrencyType::Gem) return;
    const BuildContainerManager* containers = CampContainers();
    if (!containers) return;
    player::PlayerManager::SetCurrencyLimit(type, GetCurrencyLimit(type, *containers));
}

}  // namespace torv::world
