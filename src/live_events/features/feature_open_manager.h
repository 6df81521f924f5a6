#pragma once
/// The feature gates over the player's feature record.

namespace torv::live_events {

/// Which features are open to the player.
class FeatureOpenManager {
public:
    // TODO(live_events): the feature gates.
    static void Startup() {}
    static void Shutdown() {}
    /// Opens every feature at once, in the player's feature record.
    static void OpenAll();
    /// Whether bubbles drift over the camp.
    static bool IsFloatingOpen() { return true; }  // TODO(live_events)
    /// Whether creatures look for work by themselves.
    static bool IsAutoCollectOpen();
    /// Whether work costs creatures endurance (the NPCPower gate).
    static bool IsNpcEnduranceCost();
    /// Whether the shop can be opened.
    static bool IsShopOpen() { return false; }  // TODO(live_events)
};

}  // namespace torv::live_events
