#pragma once
/// The tutorial mask: darkens the screen around one hole, points at it with an arrow and may show
/// a tip typed out beside it. `GuideMaskUIDead` is the dead-land variant, opened without arguments.
#include <string>

#include <glm/vec2.hpp>

#include "tutorial/core/guide_step.h"
#include "ui/core/base_ui.h"

namespace torv::tutorial {

class GuideMaskUI : public ui::BaseUI {
public:
    GuideMaskUI();
    ~GuideMaskUI() override;

    /// Places the hole, its arrow and the tip; may be called again on an open mask.
    void Set(glm::vec2 position, glm::vec2 size, GuideArrowDirection arrowDir, const std::string& tipText,
             glm::vec2 tipsPercent, bool isCenterClickOn, GuideMaskShape maskShape, bool doAnim);
    /// Fades the mask out, then closes the screen.
    void CloseAfterEffect();
    /// The guide id the mask was opened with; its taps report it.
    int GuideId() const { return _guideId; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

    int _guideId = 0;
};

}  // namespace torv::tutorial
