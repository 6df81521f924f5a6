#pragma once
/// How a step started in a test has ended so far, counted through its own callback lists.
#include <memory>

#include "tutorial/core/guide_step.h"

namespace torv::test {

struct Ends {
    int finished = 0, aborted = 0;
};

/// Starts the step; the counts outlive the step's callback lists, which an end empties.
inline std::shared_ptr<Ends> StartCounted(tutorial::GuideStep& step) {
    auto ends = std::make_shared<Ends>();
    step.OnStepFinish.push_back([ends] { ++ends->finished; });
    step.OnStepAbort.push_back([ends] { ++ends->aborted; });
    step.Start();
    return ends;
}

}  // namespace torv::test
