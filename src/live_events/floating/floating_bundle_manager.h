#pragma once
namespace torv::save {
class FloatingBundleInfo;
class FloatingAdInfo;
}  // namespace torv::save

namespace torv::live_events {

/// The floating bundle and floating advertisement offers.
class FloatingBundleManager {
public:
    // TODO(live_events): the offers.
    static void Startup(save::FloatingBundleInfo*, save::FloatingAdInfo*) {}
    static void Tick(float) {}
    /// Drops its floating-bundle record.
    static void Shutdown() {}
};

}  // namespace torv::live_events
