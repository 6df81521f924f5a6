#pragma once
/// The dialog of a locked quest box: the box, its task with progress, the three things it may
/// hold, and the button that opens it once the task is done.
#include <array>
#include <memory>

#include "ui/core/dialog_ui.h"

namespace torv::design_data {
struct ConfElementBox;
}

namespace torv::world {
class ElementBoxEntity;
}

namespace torv::screens {

class WorldQuestBoxUI final : public ui::DialogUI {
public:
    static constexpr std::string_view kOkPath = "Dialog/OkButton";
    static constexpr std::string_view kUnlockPath = "Dialog/UnlockButton";
    static constexpr std::string_view kClosePath = "Dialog/CloseButton";
    static constexpr std::string_view kProgressPath = "Dialog/Content/Content/Progress/QuestProgress";
    static constexpr std::string_view kSliderPath = "Dialog/Content/Content/Progress/Slider";
    /// The tap hint stands this far below the box's progress anchor.
    static constexpr float kTipDrop = 1.2f;

    WorldQuestBoxUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }

    /// The elements the three "may hold" slots show: the main product (a product pool shows its
    /// default element), then the two by-products; a slot that these leave empty takes the next of
    /// the box's listed products, so that a box which holds more never shows a blank slot. No
    /// element is shown twice; 0 leaves a slot empty.
    static std::array<int, 3> RewardPictures(const design_data::ConfElementBox& box);

    void Refresh();
    void OnConfirmClick();
    void OnCloseClick();

protected:
    /// (the box).
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    std::weak_ptr<world::ElementBoxEntity> _boxEntity;
};

}  // namespace torv::screens
