/*
 * Answers each search for a merge with false and each request for a guide with an empty Ref, so a
 * caller gets no hand to work with. The searches leave their out parameters as they were passed
 * in. The hand's own methods here have empty bodies: starting, stopping or enabling it changes
 * nothing.
 */
#include "tutorial/merge_hint/merge_guide.h"

// TODO(tutorial): the merge hint.
namespace torv::tutorial {

bool MergeUtil::FindMergeableAny(int, int, std::vector<ElementPtr>&, ElementPtr&, glm::ivec2&) {
    return false;
}
bool MergeUtil::FindMergeableInSuperDead(int, int, std::vector<ElementPtr>&, ElementPtr&, glm::ivec2&) {
    return false;
}
bool MergeUtil::MapContainThreeMoreElementIncludeDead(int) {
    return false;
}
bool MergeUtil::MapContainThreeMoreElementNotInDead(int) {
    return false;
}
Ref<MergeGuideHand> MergeGuideManager::GuideAny(int, int) {
    return {};
}
Ref<MergeGuideHand> MergeGuideManager::GuideInSuperDead(int, int) {
    return {};
}

}  // namespace torv::tutorial

#include "tutorial/merge_hint/merge_guide_hand.h"

namespace torv::tutorial {

void MergeGuideHand::Describe(ComponentFields<MergeGuideHand>&) {}
void MergeGuideHand::StartGuide(std::vector<ElementPtr>, ElementPtr, glm::ivec2) {}
void MergeGuideHand::StopGuideAndDestroy() {}
void MergeGuideHand::OnEnable() {}
void MergeGuideHand::OnDisable() {}
void MergeGuideHand::OnDestroy() {}

}  // namespace torv::tutorial
