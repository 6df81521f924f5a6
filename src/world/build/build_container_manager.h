#pragma once
/// The buildings of the loaded world and their timers.
#include <cstdint>
#include <memory>

namespace torv::world {

class BaseNpc;
class ElementMainEntity;
class BuildHouseEntity;

// TODO(world): the building containers and the house and site entities. Until they exist the
// creatures find no house and no site; the declarations below are the ones they call.

/// The sites that creatures may build.
class BuildSiteContainer {
public:
    /// A random unlocked site, or null.
    std::shared_ptr<ElementMainEntity> FindUnlockedSite() const { return nullptr; }
};

/// The houses where creatures sleep and rest.
class BuildHouseContainer {
public:
    bool HasHouse() const { return false; }
    int GetRestNpcCount() const { return 0; }
    /// Creatures on their way in to rest, over all houses.
    int GetTotalReadyNpcCount() const { return 0; }
    std::shared_ptr<BuildHouseEntity> FindSleepHouse() const { return nullptr; }
    std::shared_ptr<BuildHouseEntity> FindRestHouse() const { return nullptr; }
};

/// A house, as the creatures' commands and tasks reach it.
class BuildHouseEntity {
public:
    virtual ~BuildHouseEntity() = default;
    virtual void ApplySleep(const std::shared_ptr<BaseNpc>& npc, bool isNew) {}
    virtual void AddRestNpc(const std::shared_ptr<BaseNpc>& npc, bool isNew) {}
    virtual void IncReadySleepNpcCount(const std::shared_ptr<BaseNpc>& npc) {}
    virtual void DecReadySleepNpcCount(const std::shared_ptr<BaseNpc>& npc) {}
    virtual void IncReadyRestNpcCount(const std::shared_ptr<BaseNpc>& npc) {}
    virtual void DecReadyRestNpcCount(const std::shared_ptr<BaseNpc>& npc) {}
};

/// A site, as the build task reaches it.
class BuildSiteEntity {
public:
    virtual ~BuildSiteEntity() = default;
    bool IsBuildDone() const { return CurrentValue >= NeedValue; }
    float CurrentValue = 0;
    float NeedValue = 0;
    /// Progress per second: the build speeds of the creatures at work.
    float BuildProduceValue = 0;
};

class BuildContainerManager {
public:
    void Tick(float deltaTime) {}
    void Dispose() {}
    /// Timers catch up on the seconds spent away.
    void OnOffline(std::int64_t seconds) {}

    BuildSiteContainer SiteContainer;
    BuildHouseContainer HouseContainer;
};

}  // namespace torv::world
