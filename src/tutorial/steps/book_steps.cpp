#include "tutorial/steps/book_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

ClickBook::ClickBook(int guideId) : HeldStep(guideId) {}
void ClickBook::OnStart() {
    Finish();
}
void ClickBook::OnFinish() {
    Release();
}

ClickBookMerge::ClickBookMerge(int guideId, int chainId) : HeldStep(guideId), _chainId(chainId) {}
void ClickBookMerge::OnStart() {
    Finish();
}
void ClickBookMerge::OnFinish() {
    Release();
}

SwitchBookToChainId::SwitchBookToChainId(int guideId, int chainId) : HeldStep(guideId), _chainId(chainId) {}
void SwitchBookToChainId::OnStart() {
    Finish();
}
void SwitchBookToChainId::OnFinish() {
    Release();
}

ClickBookMergeWeak::ClickBookMergeWeak(int guideId, int chainId) : HeldStep(guideId), _chainId(chainId) {}
void ClickBookMergeWeak::OnStart() {
    Finish();
}
void ClickBookMergeWeak::OnFinish() {
    Release();
}

}  // namespace torv::tutorial
