#pragma once

namespace torv::player {

/// The shop: its daily refresh.
class ShopSystem {
public:
    // TODO(player): the shop.
    void Tick(float) {}
    void Dispose() {}
};

}  // namespace torv::player
