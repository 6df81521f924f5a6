#pragma once

namespace torv::player {

/// The shop: its daily refresh.
class ShopSystem {
public:
    // TODO(player): the shop.
    void Tick(float) {}
    void Dispose() {}
    /// Shop rows the player could take now (the shop button's count).
    int GetAllAvailableCount() const { return 0; }
    /// The shop may show in the level being played.
    bool ShouldShopLevelShow() const { return false; }
};

}  // namespace torv::player
