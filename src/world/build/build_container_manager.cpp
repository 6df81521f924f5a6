/*
 * Holds a world's four build containers and passes the world's calls on to them. The wood and coin
 * containers share one class and differ by the currency given here.
 */
#include "world/build/build_container_manager.h"

#include "save/records/record_enums.h"
#include "world/build/build_currency_entity.h"
#include "world/build/build_house_entity.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::world {

BuildContainerManager::BuildContainerManager()
    : WoodContainer(core::CurrencyType::Wood), CoinContainer(core::CurrencyType::Coin) {}

BuildContainerManager::~BuildContainerManager() = default;

// Sleep does not advance through here: a house counts it in its own Tick, as an element.
void BuildContainerManager::Tick(float deltaTime) {
    SiteContainer.Tick(deltaTime);
    HouseContainer.Tick(deltaTime);
    WoodContainer.Tick(deltaTime);
    CoinContainer.Tick(deltaTime);
}

void BuildContainerManager::OnOffline(std::int64_t seconds) {
    SiteContainer.OnOffline(seconds);
    WoodContainer.OnOffline(seconds);
    CoinContainer.OnOffline(seconds);
}

void BuildContainerManager::Dispose() {
    SiteContainer.Dispose();
    HouseContainer.Dispose();
    WoodContainer.Dispose();
    CoinContainer.Dispose();
}

}  // namespace torv::world
