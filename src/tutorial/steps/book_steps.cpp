/*
 * Runs the collection book's steps: opening it, turning to a chain's tab and pointing at a merge
 * button. The steps that work inside the book switch the tab first, block input for the settling
 * time and only then go on, because the merge button is looked up in the chain the book shows at
 * that moment. Merge events, message boxes or, for the hand, a press anywhere end the pointing
 * steps. Two steps lock the book's scrolling, and their OnFinish unlocks it.
 */
#include "tutorial/steps/book_steps.h"

#include <string>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/ui_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "screens/book/book_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/message_box/message_box_ui.h"

namespace torv::tutorial {

namespace {

using screens::BookUi;
using ui::UIManager;

/// The merge button of the open book's first item of the shown chain with three copies; none
/// when the book is closed or no item has three.
Ref<RectTransform> MergeButton() {
    const auto book = UIManager::FindUI<BookUi>();
    const std::string item = book ? book->GetCurrentChainFirstMergeableShopItemName() : std::string();
    // The button is found by path under its item, so an item named Cup gives "Cup/MergeButton".
    return item.empty() ? Ref<RectTransform>() : detail::FindRect(item + "/MergeButton");
}

void SetBookScroll(bool enabled) {
    // Does nothing when there is no book, so OnFinish may call it after the book has closed.
    if (const auto book = UIManager::FindUI<BookUi>()) book->SetScrollEnable(enabled);
}

}  // namespace

ClickBook::ClickBook(int guideId) : HeldStep(guideId) {}

void ClickBook::OnStart() {
    auto pointAtBook = [this] {
        ShowMask("Book", GuideArrowDirection::Down, GuideId, false, GuideMaskShape::Circle, true);
    };
    pointAtBook();
    // The lambda that draws the first mask is handed on too, so the same mask can be drawn again
    // while the book is not yet open.
    MaskUntilOpened(&IsScreen<BookUi>, pointAtBook);
}

void ClickBook::OnFinish() {
    HideMask();
    Release();
}

ClickBookMerge::ClickBookMerge(int guideId, int chainId) : HeldStep(guideId), _chainId(chainId) {}

void ClickBookMerge::OnStart() {
    if (const auto book = UIManager::FindUI<BookUi>()) {
        // The tab comes first, since MergeButton asks for the chain currently shown. Scrolling is
        // locked so that the button cannot slide out from under the mask.
        book->SwitchToTabIfNotInTargetTab(_chainId);
        book->SetScrollEnable(false);
    }
    // Subscribed before the settling wait, so a merge or message box that comes during it still
    // ends the step.
    Listen(&ClickBookMerge::OnMerge);
    Listen(&ClickBookMerge::OnMergeNpc);
    Listen(&ClickBookMerge::OnOpenMessageBox);
    Run(DelayToShowMask());
}

Task<> ClickBookMerge::DelayToShowMask() {
    BlockInput();
    co_await Seconds(kBookSettleSeconds);
    UnblockInput();
    // Looked up after the wait, not in OnStart, so that the mask is placed on the settled tab.
    // With no item to merge, no mask is shown.
    if (const auto button = MergeButton())
        ShowMask(button, GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Rectangle, true);
}

void ClickBookMerge::OnOpenMessageBox(const core::OpenUIEvent& e) {
    if (IsScreen<ui::MessageBoxUI>(e.UIType)) Finish();
}

void ClickBookMerge::OnMerge(const core::MergeElementEvent&) {
    Finish();
}
void ClickBookMerge::OnMergeNpc(const core::MergeNpcEvent&) {
    Finish();
}

void ClickBookMerge::OnFinish() {
    // Undoes the lock set in OnStart, however the step came to finish; without it the book would
    // stay unscrollable.
    SetBookScroll(true);
    HideMask();
    Release();
}

SwitchBookToChainId::SwitchBookToChainId(int guideId, int chainId) : HeldStep(guideId), _chainId(chainId) {}

void SwitchBookToChainId::OnStart() {
    Run(SwitchThenSettle());
}

Task<> SwitchBookToChainId::SwitchThenSettle() {
    if (const auto book = UIManager::FindUI<BookUi>()) {
        book->SwitchToTabIfNotInTargetTab(_chainId);
        book->SetScrollEnable(false);
    }
    BlockInput();
    co_await Seconds(kBookSettleSeconds);
    UnblockInput();
    // Finishing leads to OnFinish, so scrolling is locked only for the 0.2 seconds of settling.
    Finish();
}

void SwitchBookToChainId::OnFinish() {
    SetBookScroll(true);
    Release();
}

ClickBookMergeWeak::ClickBookMergeWeak(int guideId, int chainId) : HeldStep(guideId), _chainId(chainId) {}

void ClickBookMergeWeak::OnStart() {
    // Scrolling stays free here, unlike in ClickBookMerge, so OnFinish has no lock to undo.
    if (const auto book = UIManager::FindUI<BookUi>()) book->SwitchToTabIfNotInTargetTab(_chainId);
    Listen(&ClickBookMergeWeak::OnMerge);
    Listen(&ClickBookMergeWeak::OnMergeNpc);
    Listen(&ClickBookMergeWeak::OnOpenUI);
    Listen(&ClickBookMergeWeak::OnCloseUI);
    Run(DelayToShowMask());
}

Task<> ClickBookMergeWeak::DelayToShowMask() {
    BlockInput();
    co_await Seconds(kBookSettleSeconds);
    UnblockInput();
    ShowHand(MergeButton(), {0, 0}, false, true);
    // The press that shows the hand is not yet the answer to it.
    co_await NextFrame{};
    // Checked apart from the listeners: a press anywhere, on the button or not, finishes the step
    // if no event has done so first.
    co_await Until([] { return Input::WasPointerPressed(); });
    Finish();
}

void ClickBookMergeWeak::OnOpenUI(const core::OpenUIEvent& e) {
    if (IsScreen<ui::MessageBoxUI>(e.UIType)) Finish();
}

void ClickBookMergeWeak::OnCloseUI(const core::CloseUIEvent& e) {
    // Closing the book takes the button away, so the hand must go too; other screens closing are
    // ignored.
    if (IsScreen<BookUi>(e.UIType)) Finish();
}

void ClickBookMergeWeak::OnMerge(const core::MergeElementEvent&) {
    Finish();
}
void ClickBookMergeWeak::OnMergeNpc(const core::MergeNpcEvent&) {
    Finish();
}

void ClickBookMergeWeak::OnFinish() {
    HideHand();
    Release();
}

}  // namespace torv::tutorial
