#include "world/labels/label_helper.h"

#include <array>
#include <utility>

#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"

namespace torv::world {

namespace {

/// The upper point bound of each label size, and the size.
constexpr std::array<std::pair<int, float>, 8> kPointScales{{
    {50, 1.0f},
    {100, 1.1f},
    {200, 1.2f},
    {500, 1.25f},
    {1000, 1.3f},
    {2500, 1.35f},
    {5000, 1.4f},
    {20000, 1.45f},
}};
constexpr float kLargestPointScale = 1.5f;

}  // namespace

float LabelHelper::GetScaleValueByPoint(int point) {
    if (point < 1) return 0;
    for (const auto& [top, scale] : kPointScales)
        if (point <= top) return scale;
    return kLargestPointScale;
}

// TODO(labels): the world text screens and their pop-in sequences.
void LabelHelper::ShowWorldPointFloatLabel(glm::vec2 worldPos, int value) {
    if (value < 1) return;
}

void LabelHelper::ShowNoPlaceLabel(glm::vec2 worldPos) {
    ShowScene(design_data::Lang::Get("Interact_LackSpace"), worldPos);
}

void LabelHelper::ShowScene(std::string_view msg, glm::vec2 worldPos) {
    core::AudioManager::PlaySound(&design_data::Configure::Audio::NormalToast);
}

}  // namespace torv::world

namespace torv::world {

// TODO(world): the bonus and combo text screens, with the other world texts.
void LabelHelper::ShowWorldBonusLabel(glm::vec2 worldPos) {}
void LabelHelper::ShowComboFloatLabel(glm::vec2 worldPos, int depthIndex) {}
void LabelHelper::ShowCurrencySceneLabel(glm::vec2 worldPos, int curType, int value) {}

}  // namespace torv::world
