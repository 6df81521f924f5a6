/*
 * Supplies a guide catalogue that stays empty: Storage() holds a map that is not filled here, so a
 * lookup of any group id gives null. The queries on unlock stones and dead land give zero, null or
 * an empty list.
 */
#include <memory>

#include "tutorial/core/guide_define.h"
#include "tutorial/core/guide_group.h"
#include "tutorial/core/guide_util.h"

// TODO(tutorial): the groups, their runs and the dead-land queries.
namespace torv::tutorial {

GuideGroup::GuideGroup(int groupID, std::vector<std::unique_ptr<GuideStep>> steps)
    : GroupID(groupID), _steps(std::move(steps)) {}
GuideGroup::~GuideGroup() = default;
void GuideGroup::StartAt(int) {}
// An index outside 0 to StepCount() - 1 gives null. The group keeps ownership of the step it
// returns.
GuideStep* GuideGroup::GetStep(int index) const {
    return index < 0 || index >= StepCount() ? nullptr : _steps[static_cast<std::size_t>(index)].get();
}
void GuideGroup::Clear() {}
void GuideGroup::OnStepFinish() {}
void GuideGroup::OnStepAbort() {}
void GuideGroup::Unhook(GuideStep&) {}

GuideDefine::Groups& GuideDefine::Storage() {
    static Groups groups;
    return groups;
}
GuideGroup* GuideDefine::GetGuideGroup(int) { return nullptr; }
GuideDefine::Groups& GuideDefine::GetAllGuideGroups() { return Storage(); }
void GuideDefine::InitGuideGroups() {}
void GuideDefine::Reset() { Storage().clear(); }

int GuideUtil::GetUnlockStoneCount() { return 0; }
// The output is overwritten even on failure, with (-1, -1), so test the result before using it.
bool GuideUtil::FindNearestSuperDeadPosition(glm::ivec2& nearestPos) {
    nearestPos = {-1, -1};
    return false;
}
std::shared_ptr<world::ElementMainEntity> GuideUtil::FindNearestOnSuperDeadElement() { return nullptr; }
std::vector<int> GuideUtil::FindOnSuperDeadElementIdsSortByCampDis() { return {}; }

}  // namespace torv::tutorial
