#include "tutorial/core/guide_define.h"

#include "tutorial/core/guide_group.h"

namespace torv::tutorial {

GuideDefine::Groups& GuideDefine::Storage() {
    static Groups groups;
    return groups;
}

GuideGroup* GuideDefine::FindGuideGroup(int groupID) {
    const auto it = Storage().find(groupID);
    return it == Storage().end() ? nullptr : it->second.get();
}

GuideGroup* GuideDefine::GetGuideGroup(int groupID) {
    if (Storage().empty()) InitGuideGroups();
    return FindGuideGroup(groupID);
}

GuideDefine::Groups& GuideDefine::GetAllGuideGroups() {
    if (Storage().empty()) InitGuideGroups();
    return Storage();
}

void GuideDefine::Reset() {
    Storage().clear();
}

void GuideDefine::InitGuideGroups() {}

}  // namespace torv::tutorial
