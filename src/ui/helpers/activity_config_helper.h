#pragma once
/// Small lookups for screens: the activity parameters, and one sound of a list.
#include <cstdint>
#include <span>

namespace torv::core {
class AssetUri;
}
namespace torv::design_data {
struct ConfEventParameter;
}

namespace torv::ui {

class ActivityConfigHelper {
public:
    /// The one row of the activity parameters, or null without it.
    static const design_data::ConfEventParameter* GetActivityParameters();
};

class AudioHelper {
public:
    /// Plays one of the sounds, drawn uniformly, once at full volume; returns its sound id.
    static std::uint32_t PlayRandom(std::span<const core::AssetUri> sounds);
};

}  // namespace torv::ui
