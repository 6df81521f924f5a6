#include "tutorial/steps/activity_steps.h"

namespace torv::tutorial {

// TODO(tutorial): the activity's point elements, point bar, mission rewards and spin; until they
// are led, a step of the activity ends its group at once.
void ActivityGuideStep::OnStart() {
    Abort();
}

}  // namespace torv::tutorial
