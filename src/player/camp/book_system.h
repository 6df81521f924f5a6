#pragma once
/// The collection book: for the loaded world, how many eggs and creatures of every book chain are
/// alive, so that the book can show the chains found, badge those with a merge ready and merge them.
/// Nothing is saved: the counts are rebuilt as a world's eggs and creatures become active.
#include <map>
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"

namespace torv::core {
class ActiveElementEvent;
class ActiveNpcEvent;
class PreLoadWorldEvent;
}  // namespace torv::core
namespace torv::world {
class BaseNpc;
class ElementMainEntity;
class WorldBaseEntity;
}  // namespace torv::world

namespace torv::player {

class BookSystem : public Object {
public:
    using EntityList = std::vector<std::shared_ptr<world::WorldBaseEntity>>;

    BookSystem();
    ~BookSystem() override;
    BookSystem(const BookSystem&) = delete;
    BookSystem& operator=(const BookSystem&) = delete;

    void Dispose();
    void Init();

    int GetDiscoveredCount() const { return static_cast<int>(_countList.size()); }
    /// The chains found, by tab order, then the others in table order.
    std::vector<int> GetSortBookIdList() const;
    bool IsUnlock(int chainId) const { return _countList.contains(chainId); }
    static bool CanMerge(int id);
    /// Members of the chain with enough live copies to merge.
    int GetCanMergeTypeCount(int chainId) const;
    /// The kinds of egg or creature of which enough copies stand on the board to merge.
    int AnyStateIsReady() const;
    void IncCount(int chainId, int id);
    void DecCount(int chainId, int id);
    void AddEgg(int id);
    void RemoveEgg(int id);
    void AddNpc(int id);
    void RemoveNpc(int id);
    /// The live creatures of that creature id, or the unlocked elements of that element id.
    static EntityList GetEntityList(int id);
    static EntityList GetEntityListWithChainId(int chainId);
    static bool IsEntityCanMerged(const world::WorldBaseEntity* entity);
    static bool HasCanMergeInBookId(int bookId);
    /// 5 with the merge-five setting in the camp, else 3.
    static int MergeThreshold();
    int GetCount(int chainId, int id) const;

private:
    void OnPreLoadWorldEvent(const core::PreLoadWorldEvent& e);
    void OnActiveElementEvent(const core::ActiveElementEvent& e);
    void OnActiveNpcEvent(const core::ActiveNpcEvent& e);

    std::vector<int> _chainIdList;
    std::map<int, std::map<int, int>> _countList;
    core::Subscriptions _subscriptions;
};

/// Merges from the book: the camera jumps to the first of the chosen and they merge there.
class BookDataHandler {
public:
    static void MergeNpc(const std::vector<std::shared_ptr<world::BaseNpc>>& list);
    static void MergeEgg(const std::vector<std::shared_ptr<world::ElementMainEntity>>& list);
};

}  // namespace torv::player
