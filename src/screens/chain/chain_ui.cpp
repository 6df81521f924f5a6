/*
 * Fills and drives the chain screen. Opening reads the chain's item ids, builds a ChainItem for
 * each with a state taken from ChainDataHandler, and scrolls to the focus id. The open animation
 * then slides the panel in while the steps, from a little before the focus, pop in one after
 * another. A tap comes back through the callback given in InitItems and either shakes an
 * unrecorded step or reviews a recorded one and reveals it.
 */
#include "screens/chain/chain_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "player/chains/chain_data_handler.h"
#include "screens/chain/chain_item.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/scene/ui_anim_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using player::ChainDataHandler;
using ui::UIHelper;

TORV_REGISTER_UI(ChainUi, ui::UIRow::Top(catalog::ResDefine::UiHomeChain::ChainUI, 3))

void ChainUi::OpenByEntry(int chainId, int itemId) {
    ui::UIManager::OpenUI<ChainUi>(chainId, itemId, std::string("CommonChain_Alert_TitleNew"));
}

void ChainUi::OpenByDetail(int chainId, int itemId) {
    ui::UIManager::OpenUI<ChainUi>(chainId, itemId, std::string("CommonChain_Alert_Title"));
}

// An unknown chain id leaves the id list empty: no step is built, IndexOf gives -1 and FocusOn
// returns early. The child nodes are looked up before InitItems, which hangs the steps under
// _itemContentTrans, and the steps have to exist before FocusOn measures them.
void ChainUi::OnOpen(const ui::UIParams& paramsList) {
    _chainId = ui::params::Number<int>(paramsList, 0, 0);
    _focusItemId = ui::params::Number<int>(paramsList, 1, 0);
    const std::string title = ui::params::Text(paramsList, 2);
    const auto* chain = design_data::ConfELementChain::Get(_chainId);
    _itemIds = chain ? chain->Item : std::vector<int>{};
    _animContentTrans = FindChild(kContentPath);
    _itemContentTrans = FindChild(kItemsPath);
    _scrollRect = GetComponent<ScrollRect>(kViewPath);
    UIHelper::SetText(GetUITransform(), kTitlePath, Lang::Get(title));
    AddClickEventToChild(kClosePath, &ChainUi::OnBtnCloseClick, &Configure::Audio::ClickUri);
    InitItems();
    FocusOn(_focusItemId);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_Chain, true);
    core::AudioManager::PlaySound(&Configure::Audio::UIOpenChainUri);
}

void ChainUi::OnBtnCloseClick() {
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void ChainUi::InitItems() {
    _chainItemList.clear();
    _chainItemList.reserve(20);
    // Index of the latest recorded step so far. Starting at -1 lets steps 0 and 1 show their
    // description when nothing is recorded yet.
    int lastRecorded = -1;
    for (int i = 0; i < static_cast<int>(_itemIds.size()); ++i) {
        const int id = _itemIds[static_cast<std::size_t>(i)];
        const bool showArrow = i + 1 < static_cast<int>(_itemIds.size());
        ChainItem::State state = ChainItem::State::UnDiscover;
        bool showDes = false;
        if (ChainDataHandler::IsRecorded(id)) {
            state = ChainDataHandler::IsReviewed(id) ? ChainItem::State::Unlocked : ChainItem::State::Discovered;
            lastRecorded = i;
        } else {
            // With steps 0 to 3 recorded, steps 4 and 5 give 1 and 2 and are described, while step
            // 6 gives 3 and is not. A recorded step further on restarts the count.
            showDes = i - lastRecorded <= kUnDiscoverDesCount;
        }
        const Ref<Node> step = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiHomeChain::ChainItem);
        if (!step) continue;
        if (_itemContentTrans) step->SetParent(_itemContentTrans, false);
        step->SetName(fmt::format("Step{}", i));
        const Ref<ChainItem> item = step->GetOrAdd<ChainItem>();
        item->Init(id, state, showDes, showArrow, [this](ChainItem& tapped) { OnItemClick(tapped); });
        _chainItemList.push_back(item.Get());
    }
}

int ChainUi::IndexOf(int id) const {
    const auto it = std::ranges::find(_itemIds, id);
    return it == _itemIds.end() ? -1 : static_cast<int>(it - _itemIds.begin());
}

void ChainUi::FocusOn(int id) {
    const int k = IndexOf(id);
    if (k < 0 || !_itemContentTrans) return;
    // The steps were only just added, so the layout is rebuilt before the content's height is
    // read.
    LayoutRebuilder::Rebuild(*_itemContentTrans);
    auto* content = _itemContentTrans->TryGet<RectTransform>();
    const Ref<Node> viewport = FindChild(kViewportPath);
    auto* view = viewport ? viewport->TryGet<RectTransform>() : nullptr;
    if (!content || !view) return;
    // Treats the steps as equally tall; a found id means the divisor is at least 1. Content 2000
    // high with 10 steps gives 200 a step, so index 6 in a view 800 high lands at 1200 - 400 =
    // 800.
    const float step = content->GetSize().y / static_cast<float>(_itemIds.size());
    content->SetAnchoredPosition({0, step * static_cast<float>(k) - view->GetSize().y * 0.5f});
}

int ChainUi::EntryStartIndex(int k, int count) {
    if (k < 1) return 0;
    // Starts two steps before the focus: 6 gives 4, and 1 would give -1 and is raised to 0. A
    // result equal to count makes PlayEntries stop at once.
    return std::clamp(k - 2, 0, count);
}

// Plays one step and schedules the next through a tween, until from reaches the list's size. The
// same test covers an empty list.
void ChainUi::PlayEntries(int from) {
    if (from >= static_cast<int>(_chainItemList.size())) return;
    _chainItemList[static_cast<std::size_t>(from)]->PlayEntryAnim();
    Tween::Wait(*this, kEntryInterval).OnComplete(*this, [this, from] { PlayEntries(from + 1); });
}

void ChainUi::OnPlayOpenAnimation(std::function<void()> done) {
    if (const auto rect = _animContentTrans ? _animContentTrans->TryGet<RectTransform>() : nullptr)
        rect->SetAnchoredPosition(kHiddenPos);
    // With the focus at index 6 of 10, steps 4 to 9 shrink to nothing and 0 to 3 stay as they are.
    // A focus id outside the chain gives 0, so the whole chain pops in.
    const int start = EntryStartIndex(IndexOf(_focusItemId), static_cast<int>(_chainItemList.size()));
    // Steps that will pop in wait unseen for their turn.
    for (std::size_t i = static_cast<std::size_t>(start); i < _chainItemList.size(); ++i)
        _chainItemList[i]->GetNode().SetLocalScale(glm::vec3(0, 0, 1));
    // The first step starts at 0.18 s, just before the 0.2 s slide ends, and the next ones follow
    // at 0.20, 0.22 and so on. done goes to the slide alone, so the entries do not hold it back.
    Tween::Wait(*this, kEntryDelay).OnComplete(*this, [this, start] { PlayEntries(start); });
    ui::UIAnimHelper::SlideContent(_animContentTrans, kShownPos, ChainUi::kSlideSeconds, *this, std::move(done));
}

void ChainUi::OnPlayCloseAnimation(std::function<void()> done) {
    ui::UIAnimHelper::SlideContent(_animContentTrans, kHiddenPos, ChainUi::kSlideSeconds, *this, std::move(done));
}

void ChainUi::OnItemClick(ChainItem& item) {
    const int id = item.ID();
    if (!ChainDataHandler::IsRecorded(id)) {
        item.PlayShakeAnim();
        ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_ChainItemLocked"));
        return;
    }
    if (ChainDataHandler::IsReviewed(id)) return;
    // The review is made before the reveal is shown, so it does not depend on the animation
    // running to its end.
    ChainDataHandler::ReviewElement(id);
    item.PlayUnlock();
    Tween::Wait(item, kRevealSeconds).OnComplete(item, [&item] {
        item.Refresh(ChainItem::State::Unlocked);
        item.PlayQualityAnim();
    });
}

}  // namespace torv::screens
