#pragma once
/// The bar over a build site while creatures build it: progress against the need.
#include "ui/core/scene_ui.h"

namespace torv::screens {

class WorldBuildUI final : public ui::SceneUI {
public:
    static constexpr std::string_view kBarPath = "Slider/Mask";

    /// Fills the bar to current / max, within 0..1.
    void RefreshInfo(float current, float max);

protected:
    /// (current value, needed value).
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
