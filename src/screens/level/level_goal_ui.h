#pragma once
/// The goal of a level as a dialog: the main target with its count and a sentence naming it, and the
/// level's sub-missions, each with a star when it was once completed in that level. It is the dialog
/// form of the HUD's goal panel; the running level uses the panel, and the developers' preview this.
#include <functional>
#include <vector>

#include "ui/core/dialog_ui.h"

namespace torv::world {
class MissionInfo;
}

namespace torv::screens {

class LevelGoalUi final : public ui::DialogUI {
public:
    static constexpr int kSlots = 3;

    LevelGoalUi();

    /// The developers' preview of the level at `index` of the list, filled from its table row's
    /// missions; its buttons only close it.
    static void ViewLevelGoalUI(const std::vector<int>& levelIds, int index);
    /// The preview over every level of the table.
    static void DebugView(int index);

    void OnButtonConfirmClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void SetMissionInfoUi();
    void _SetMissionInfoUi(const world::MissionInfo& mission);
    void RefreshAllSubMission();
    void RefreshSubMission(int index);
    void _RefreshSubMission(int index, const world::MissionInfo& mission);
    /// The shown sub-missions' lines in one size, the largest at which the longest still fits.
    void FitSubMissionTexts();

    int _levelId = 0;
    std::function<void()> _onConfirm;
};

}  // namespace torv::screens
