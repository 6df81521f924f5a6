#include "tutorial/steps/level_map_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

ClickLevelItemMasked::ClickLevelItemMasked(int guideId, int levelId) : HeldStep(guideId), _levelId(levelId) {}
void ClickLevelItemMasked::OnStart() {
    Finish();
}
void ClickLevelItemMasked::OnFinish() {
    Release();
}

ClickLevelItemWeak::ClickLevelItemWeak(int guideId, int levelId) : HeldStep(guideId), _levelId(levelId) {}
void ClickLevelItemWeak::OnStart() {
    Finish();
}
void ClickLevelItemWeak::OnFinish() {
    Release();
}

ClickNavLevel::ClickNavLevel(int guideId, bool maskAnim) : HeldStep(guideId), _maskAnim(maskAnim) {}
void ClickNavLevel::OnStart() {
    Finish();
}
void ClickNavLevel::OnFinish() {
    Release();
}

ClickNavLevelWeak::ClickNavLevelWeak(int guideId) : HeldStep(guideId) {}
void ClickNavLevelWeak::OnStart() {
    Finish();
}
void ClickNavLevelWeak::OnFinish() {
    Release();
}
void ClickNavLevelWeak::OnClear() {
    HeldStep::OnClear();
}

FocusOnNavLevel::FocusOnNavLevel(int guideId) : HeldStep(guideId) {}
void FocusOnNavLevel::OnStart() {
    Finish();
}
void FocusOnNavLevel::OnFinish() {
    Release();
}

PlayUnlockAnimLevel::PlayUnlockAnimLevel(int guideId) : HeldStep(guideId) {}
void PlayUnlockAnimLevel::OnStart() {
    Finish();
}
void PlayUnlockAnimLevel::OnFinish() {
    Release();
}

ClickLevelStartButtonMasked::ClickLevelStartButtonMasked(int guideId) : HeldStep(guideId) {}
void ClickLevelStartButtonMasked::OnStart() {
    Finish();
}
void ClickLevelStartButtonMasked::OnFinish() {
    Release();
}

ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::
    ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide(int guideId)
    : HeldStep(guideId) {}
void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnStart() {
    Finish();
}
void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnFinish() {
    Release();
}
void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnClear() {
    HeldStep::OnClear();
}

ClickLevelStartButtonWeak::ClickLevelStartButtonWeak(int guideId) : HeldStep(guideId) {}
void ClickLevelStartButtonWeak::OnStart() {
    Finish();
}
void ClickLevelStartButtonWeak::OnFinish() {
    Release();
}

WaitAndCheckCloseLevelDetailUI::WaitAndCheckCloseLevelDetailUI(int guideId) : HeldStep(guideId) {}
void WaitAndCheckCloseLevelDetailUI::OnStart() {
    Finish();
}
void WaitAndCheckCloseLevelDetailUI::OnFinish() {
    Release();
}

}  // namespace torv::tutorial
