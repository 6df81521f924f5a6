/*
 * Builds a dialog with one picture and count per reward, from two parallel arrays given at
 * opening. OnOpen copies the arrays, sets the title and button texts and clones a template for
 * each pair into the scroll content. The RewardItem objects hold the clones until OnClose disposes
 * of them.
 */
#include "ui/rewards/reward_confirm_ui.h"

#include <string>

#include "catalog/item_ids.h"
#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "ui/core/ui_configure.h"
#include "ui/helpers/ui_actor_fit.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::ui {

TORV_REGISTER_UI(RewardConfirmUI, UIRow::Top(catalog::ResDefine::UiCommonReward::RewardConfirmUI, 0))

using design_data::Configure;
using design_data::Lang;

RewardItem::RewardItem(Ref<Node> trans, int elementId, int count) : core::GameEntity(std::move(trans)) {
    // The picture goes in its own node: the item's slot and count stay beside it.
    const Ref<Node> actor = UIHelper::SetAnyActorUIElement(elementId, GetTransform(), "Slot/UIActor");
    if (catalog::ItemIds::IsNpc(elementId)) FitActorInSlot(actor);
    UIHelper::SetText(GetTransform(), "CountText", "x" + std::to_string(count));
}

void RewardConfirmUI::OnOpen(const UIParams& paramsList) {
    const int* title = GetParam<int>(paramsList, 0);
    const int* button = GetParam<int>(paramsList, 1);
    const auto* ids = GetParam<std::vector<int>>(paramsList, 2);
    const auto* counts = GetParam<std::vector<int>>(paramsList, 3);
    // Copied, so the dialog does not depend on the caller's arrays; a missing array counts as
    // empty and gives no rows.
    _elementIds = ids ? *ids : std::vector<int>();
    _elementCounts = counts ? *counts : std::vector<int>();
    const Ref<Node> root = GetUITransform();
    if (title) UIHelper::SetText(root, "Dialog/Name/NameText", Lang::Get(*title));
    if (button) UIHelper::SetText(root, "Dialog/Button/Text", Lang::Get(*button));
    const Ref<Node> content = FindChild("Dialog/Rewards/ViewPort/Content");
    // Stops at the shorter array: three ids with two counts give two rows.
    for (std::size_t i = 0; i < _elementIds.size() && i < _elementCounts.size(); ++i) {
        Ref<Node> copy = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiCommonReward::RewardItem);
        // A template that cannot be made skips its reward, so ItemCount can be lower than the
        // number of ids.
        if (!copy) continue;
        copy->SetParent(content, false);
        _items.push_back(std::make_shared<RewardItem>(copy, _elementIds[i], _elementCounts[i]));
    }
    AddClickEventToChild("Dialog/Button", &RewardConfirmUI::OnConfirmClick, &Configure::Audio::ClickUri);
    // Closing by the corner button runs the same handler as confirming, so both leave the same
    // way.
    AddClickEventToChild("Dialog/CloseButton", &RewardConfirmUI::OnConfirmClick, &Configure::Audio::ClickUri);
}

void RewardConfirmUI::OnConfirmClick() {
    UIQueueHelper::Close(Ref<BaseUI>(this));
}

void RewardConfirmUI::OnClose() {
    // Each item is disposed of before the list lets go of it; ItemCount is 0 afterwards.
    for (auto& item : _items) item->Dispose();
    _items.clear();
}

}  // namespace torv::ui
