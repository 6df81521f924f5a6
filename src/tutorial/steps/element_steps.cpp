#include "tutorial/steps/element_steps.h"

#include "core/audio/sfx_manager.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "ui/core/base_ui.h"
#include "world/element/entities/element_main_entity.h"

// TODO(tutorial): the element tips, the double-tap hand and the tile effect; until they land
// the steps finish at once and the actions show nothing.
namespace torv::tutorial {

ClickElementAction::ClickElementAction(std::vector<int> ids) : _ids(std::move(ids)) {}
ClickElementAction::ClickElementAction(int chainId) : _chainId(chainId), _isChainId(true) {}
ClickElementAction::~ClickElementAction() = default;
bool ClickElementAction::IsTipShown() const {
    return static_cast<bool>(_tipTextUI);
}
void ClickElementAction::OnStart() {}
void ClickElementAction::OnStop() {}
void ClickElementAction::PlayGuideAnim(const std::shared_ptr<world::ElementMainEntity>&) {}
void ClickElementAction::StopGuideAnim() {}
void ClickElementAction::RegisterEvent() {}
void ClickElementAction::UnRegisterEvent() {}
void ClickElementAction::FindTarget() {}
void ClickElementAction::OnElementPush(const core::PushElementEvent&) {}
void ClickElementAction::OnElementPop(const core::PopElementEvent&) {}
void ClickElementAction::OnPreUnloadWorld(const core::PreUnloadWorldEvent&) {}

CollectElementAction::CollectElementAction(std::vector<int> ids) : ClickElementAction(std::move(ids)) {}
CollectElementAction::~CollectElementAction() = default;
void CollectElementAction::PlayGuideAnim(const std::shared_ptr<world::ElementMainEntity>&) {}
void CollectElementAction::StopGuideAnim() {}
void CollectElementAction::RegisterEvent() {}
void CollectElementAction::UnRegisterEvent() {}
void CollectElementAction::OnContractStart(const core::NpcBeginDoCommandEvent&) {}
void CollectElementAction::OnContractAbort(const core::NpcDoCommandFailEvent&) {}
void CollectElementAction::OnContractComplete(const core::NpcDoCommandSuccessEvent&) {}

DoubleClickElement::DoubleClickElement(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}
DoubleClickElement::~DoubleClickElement() = default;
void DoubleClickElement::OnStart() {
    Finish();
}
void DoubleClickElement::OnFinish() {}
void DoubleClickElement::OnClear() {}
void DoubleClickElement::OnDoubleClickElement(const core::DoubleClickElementEvent&) {}
void DoubleClickElement::CloseHand() {}

PlayMergeEffect::PlayMergeEffect(int guideId, core::Tile tile, core::AssetUri effectUrl)
    : GuideStep(guideId), _tileIndies(tile), _effectUrl(std::move(effectUrl)) {}
PlayMergeEffect::~PlayMergeEffect() = default;
void PlayMergeEffect::OnStart() {
    Finish();
}
void PlayMergeEffect::OnFinish() {}
void PlayMergeEffect::OnClear() {}
void PlayMergeEffect::OnClickElement(const core::ClickElementEvent&) {}
void PlayMergeEffect::OnDragElement(const core::DragElementEvent&) {}
void PlayMergeEffect::StopEffect() {}

PlayMergeEffectAction::PlayMergeEffectAction(core::Tile tile, core::AssetUri effectUrl)
    : _tileIndies(tile), _effectUrl(std::move(effectUrl)) {}
PlayMergeEffectAction::~PlayMergeEffectAction() = default;
void PlayMergeEffectAction::OnStart() {}
void PlayMergeEffectAction::OnStop() {}

}  // namespace torv::tutorial
