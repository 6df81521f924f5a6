#pragma once
/// The world's build elements sorted by kind, so that creatures and rules find them without
/// walking the board: the build sites, the houses, and the wood and coin storage buildings.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/core/enum.h"
#include "engine/scene/ref.h"

namespace torv::core {
enum class CurrencyType : int;
class TalentStateChangedEvent;
class AdRewardStateChangeEvent;
class NpcAwakeEvent;
class NpcSleepEvent;
class LoadWorldEvent;
class PushNpcEvent;
class NpcRestEvent;
class NpcEndRestEvent;
class PopNpcEvent;
}  // namespace torv::core

namespace torv::world {

class ElementMainEntity;
class BuildHouseEntity;
class BuildCurrencyEntity;
class BaseNpc;

/// Names the four containers.
TORV_ENUM(BuildType, std::uint8_t, Site = 0, House = 1, Wood = 2, Coin = 3)

/// The entities of one kind, in the order they joined.
template <class T>
class BuildBaseContainer {
public:
    using Ptr = std::shared_ptr<T>;

    virtual ~BuildBaseContainer() = default;
    virtual void Dispose() { BuildList.clear(); }
    void Tick(float) {}
    /// Passes the time away to every listed entity, over a copy of the list.
    void OnOffline(std::int64_t seconds) {
        const auto snapshot = BuildList;
        for (const Ptr& entity : snapshot) entity->OnOffline(seconds);
    }
    const std::vector<Ptr>& GetBuildList() const { return BuildList; }
    /// None and entities already listed are ignored.
    void AddEntityToContainer(const Ptr& entity) {
        if (entity && std::find(BuildList.begin(), BuildList.end(), entity) == BuildList.end())
            BuildList.push_back(entity);
    }
    void RemoveEntityToContainer(const Ptr& entity) {
        if (auto it = std::find(BuildList.begin(), BuildList.end(), entity); it != BuildList.end()) BuildList.erase(it);
    }

protected:
    std::vector<Ptr> BuildList;
};

class BuildSiteContainer final : public BuildBaseContainer<ElementMainEntity> {
public:
    /// One of the unlocked sites, drawn at random; none when no site is unlocked.
    Ptr FindUnlockedSite() const;
};

/// The houses, and which of them takes a tired creature in, lets one out or offers the advert.
/// An `Object` so that its event handlers end with it.
class BuildHouseContainer final : public BuildBaseContainer<BuildHouseEntity>, public Object {
public:
    BuildHouseContainer();
    ~BuildHouseContainer() override;
    void Dispose() override;

    bool HasHouse() const { return !BuildList.empty(); }
    int GetRestNpcCount() const;
    bool HasRestNpc() const { return GetRestNpcCount() > 0; }
    /// Creatures on their way in to rest, over all houses.
    int GetTotalReadyNpcCount() const;
    /// The house where one more sleeper would wake soonest.
    Ptr FindSleepHouse() const;
    /// The house with the fewest resting and arriving creatures.
    Ptr FindRestHouse() const;
    /// The house whose best sleeper has the strictly highest level among all houses.
    Ptr FindHouseWithHighestLevelNpc() const;
    static std::shared_ptr<BaseNpc> GetExceptRestNpc(const std::vector<std::shared_ptr<BaseNpc>>& list,
                                                     const std::shared_ptr<BaseNpc>& master);
    void CalculateHouseSleepTime();
    /// Shows the advert offer on one house, when an advert is ready and every creature sleeps.
    void SetAdShowOnHouseItem();

private:
    /// Calls one resting creature out when the camp needs more of them about.
    void CheckNpcRest(const std::shared_ptr<BaseNpc>& master);
    void OnTalentStateChanged(const core::TalentStateChangedEvent& e);
    void OnAdRewardStateChange(const core::AdRewardStateChangeEvent& e);
    void OnNpcAwake(const core::NpcAwakeEvent& e);
    void OnNpcSleep(const core::NpcSleepEvent& e);
    void OnLoadWorld(const core::LoadWorldEvent& e);
    void OnPushNpc(const core::PushNpcEvent& e);
    void OnNpcRest(const core::NpcRestEvent& e);
    void OnNpcEndRest(const core::NpcEndRestEvent& e);
    void OnPopNpc(const core::PopNpcEvent& e);
    void UnregisterAll();

    core::Subscriptions _subscriptions;
};

/// The storage buildings of one currency; their storage sums into its limit. Only the camp sets
/// the limit, so a storage talent gained elsewhere takes effect when the camp loads again.
class BuildCurrencyContainer final : public BuildBaseContainer<BuildCurrencyEntity>, public Object {
public:
    explicit BuildCurrencyContainer(core::CurrencyType currencyType);
    ~BuildCurrencyContainer() override;
    void Dispose() override;

    core::CurrencyType GetCurrencyType() const { return _currencyType; }

private:
    void OnTalentStateChanged(const core::TalentStateChangedEvent& e);
    void OnLoadWorld(const core::LoadWorldEvent& e);
    void UnregisterAll();

    core::CurrencyType _currencyType;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::world
