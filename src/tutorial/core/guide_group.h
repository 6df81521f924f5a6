#pragma once
/// One tutorial group: a fixed list of steps, run one after the other; an abort ends the group.
#include <functional>
#include <memory>
#include <vector>

#include "tutorial/core/guide_step.h"

namespace torv::tutorial {

class GuideGroup {
public:
    using StepCallback = std::function<void(GuideStep&)>;
    using GroupCallback = std::function<void(GuideGroup&)>;

    GuideGroup(int groupID, std::vector<std::unique_ptr<GuideStep>> steps);
    ~GuideGroup();

    std::vector<StepCallback> StepStart;
    std::vector<StepCallback> StepFinish;
    std::vector<StepCallback> StepAbort;
    std::vector<GroupCallback> GroupFinish;
    const int GroupID;
    int CurrentStepIndex = 0;

    void Start() { StartAt(0); }
    void StartAt(int index);
    /// The step at a position, or null outside the group.
    GuideStep* GetStep(int index) const;
    int StepCount() const { return static_cast<int>(_steps.size()); }
    /// Empties the callbacks and clears every step.
    void Clear();

private:
    void OnStepFinish();
    void OnStepAbort();
    void Unhook(GuideStep& step);

    std::vector<std::unique_ptr<GuideStep>> _steps;
};

}  // namespace torv::tutorial
