#include "debug/hacker/display_info_plan.h"

namespace torv::debug::hacker {

// TODO(debug): the window; this neutral body draws nothing.
DisplayInfoPlan::~DisplayInfoPlan() = default;
void DisplayInfoPlan::OnCreate() {}
void DisplayInfoPlan::OnDraw() {}
void DisplayInfoPlan::Show(const std::string&, const std::string&, int) {}
// TODO(debug): the outlines; these neutral bodies draw nothing.
void DrawColliderOutline::Draw() {}
void DrawColliderOutline::DontDraw() {}

}  // namespace torv::debug::hacker
