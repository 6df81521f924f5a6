/*
 * Reads the fixed activity parameter row and plays one randomly chosen sound from a list, keeping
 * no state between calls.
 */
#include "ui/helpers/activity_config_helper.h"

#include "core/assets/asset_uri.h"
#include "core/audio/audio_manager.h"
#include "design_data/tables/activity_tables.h"
#include "engine/core/random.h"

namespace torv::ui {

namespace {
constexpr int kParameterRow = 1;
}

const design_data::ConfEventParameter* ActivityConfigHelper::GetActivityParameters() {
    return design_data::ConfEventParameter::Get(kParameterRow);
}

std::uint32_t AudioHelper::PlayRandom(std::span<const core::AssetUri> sounds) {
    if (sounds.empty()) return 0;
    // Range leaves out its upper bound, so three sounds give index 0, 1 or 2.
    const int index = Random::Range(0, static_cast<int>(sounds.size()));
    return core::AudioManager::PlaySound(&sounds[static_cast<std::size_t>(index)]);
}

}  // namespace torv::ui
