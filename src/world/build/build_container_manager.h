#pragma once
/// The build containers of one world: made with the world, ticked by it, told of the time away and
/// disposed at unload.
#include <cstdint>

#include "world/build/build_containers.h"
// Callers reach the houses and sites through the containers.
#include "world/build/build_house_entity.h"
#include "world/build/build_site_entity.h"

namespace torv::world {

class BuildContainerManager {
public:
    BuildContainerManager();
    virtual ~BuildContainerManager();
    BuildContainerManager(const BuildContainerManager&) = delete;
    BuildContainerManager& operator=(const BuildContainerManager&) = delete;

    virtual void Tick(float deltaTime);
    virtual void Dispose();
    /// The houses take their time away from the element layer, which hands it to every element:
    /// passing it on here as well would let them sleep it off twice.
    void OnOffline(std::int64_t seconds);

    BuildSiteContainer SiteContainer;
    BuildHouseContainer HouseContainer;
    BuildCurrencyContainer WoodContainer;
    BuildCurrencyContainer CoinContainer;
};

}  // namespace torv::world
