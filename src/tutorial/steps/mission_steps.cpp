#include "tutorial/steps/mission_steps.h"

#include "tutorial/ui/guide_head_up_ui.h"

// TODO(tutorial): the mission steps; until they land each finishes at once.
namespace torv::tutorial {

MissionStep::MissionStep(int guideId, std::unique_ptr<GuideAction> guideAction)
    : GuideStep(guideId), _guideAction(std::move(guideAction)) {}
MissionStep::~MissionStep() = default;
void MissionStep::OnStart() {
    Finish();
}
void MissionStep::OnFinish() {}
void MissionStep::OnClear() {}
void MissionStep::OnMissionDone() {}
void MissionStep::OnGameEvent(const core::BaseEvent&) {}

MissionDelayed::MissionDelayed(int guideId, float delayTime, std::unique_ptr<GuideAction> guideAction)
    : MissionStep(guideId, std::move(guideAction)), _delayTime(delayTime) {}
MissionDelayed::~MissionDelayed() = default;
void MissionDelayed::OnStart() {
    Finish();
}
void MissionDelayed::OnClear() {}

MissionBlessing::MissionBlessing(int guideId, int idForPosition, int blessingValue, std::vector<core::Tile> positions)
    : MissionStep(guideId),
      _blessingValue(blessingValue),
      _positions(std::move(positions)),
      _idForPosition(idForPosition) {}
MissionBlessing::~MissionBlessing() = default;
void MissionBlessing::OnMissionDone() {}
void MissionBlessing::OnClear() {}

MissionSpecial100306::MissionSpecial100306(int guideId, std::unique_ptr<GuideAction> guideAction)
    : MissionStep(guideId, std::move(guideAction)) {}
MissionSpecial100306::~MissionSpecial100306() = default;
void MissionSpecial100306::OnStart() {
    Finish();
}

MissionSpecial100501::MissionSpecial100501(int guideId) : MissionStep(guideId) {}
MissionSpecial100501::~MissionSpecial100501() = default;
void MissionSpecial100501::OnStart() {
    Finish();
}
void MissionSpecial100501::OnFinish() {}
void MissionSpecial100501::OnClear() {}
void MissionSpecial100501::OnMissionDone() {}

MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue::
    MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue(int guideId, std::unique_ptr<GuideAction> guideAction)
    : MissionStep(guideId, std::move(guideAction)) {}
MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue::
    ~MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue() = default;
void MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue::OnStart() {
    Finish();
}
void MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue::OnFinish() {}
void MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue::OnClear() {}
void MissionStepWithTargetBlessingPositionsAnd2MoreBlessingValue::OnMergeElement(const core::MergeElementEvent&) {}

}  // namespace torv::tutorial
