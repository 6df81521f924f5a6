#pragma once
/// The shop's player system: it starts a new daily-shop cycle when the last one has run out, and
/// keeps what was bought while the shop screen is open, so that the screen can greet those things
/// on the board when it closes.
#include <memory>
#include <vector>

namespace torv::world {
class WorldBaseEntity;
}

namespace torv::player {

class ShopSystem {
public:
    void Tick(float deltaTime);
    void Dispose() {}

    /// Held weakly: the world owns its entities. An empty entry is kept and skipped later.
    void AddPurchasedItem(const std::shared_ptr<world::WorldBaseEntity>& entity);
    void ClearPurchasedItems() { _purchasedEntities.clear(); }
    /// The reward effect on every single-tile element, orb and creature bought; then forgets them.
    void PlayPurchasedItemsSfx();
    const std::vector<std::weak_ptr<world::WorldBaseEntity>>& PurchasedEntities() const { return _purchasedEntities; }

    /// A challenge level is being played, so the navigation bar offers its shop.
    bool ShouldShopLevelShow() const;
    int GetAllAvailableCount() const { return 0; }

private:
    std::vector<std::weak_ptr<world::WorldBaseEntity>> _purchasedEntities;
};

}  // namespace torv::player
