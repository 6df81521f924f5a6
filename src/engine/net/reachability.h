#pragma once
/// Whether the device has a network connection at all, as the system reports it. It says nothing
/// about whether a given server answers.
#include <optional>

namespace torv {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalArea };

class NetworkReachability {
public:
    /// A running interface other than the loopback counts as the local area.
    static Reachability Get();
    /// Replaces the system's answer (tests, scripted runs); none gives it back.
    static void SetOverride(std::optional<Reachability> value) { _override = value; }

private:
    static inline std::optional<Reachability> _override;
};

}  // namespace torv
