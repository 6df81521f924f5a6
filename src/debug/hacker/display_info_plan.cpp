#include "debug/hacker/display_info_plan.h"

namespace torv::debug::hacker {

// TODO(debug): the window; this neutral body draws nothing.
DisplayInfoPlan::~DisplayInfoPlan() = default;
void DisplayInfoPlan::OnCreate() {}
void DisplayInfoPlan::OnDraw() {}
void DisplayInfoPlan::Show(const std::string&, const std::string&, int) {}
}  // namespace torv::debug::hacker
