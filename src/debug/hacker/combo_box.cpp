/*
 * Draws a button with the selected text and, while open, the item buttons below it, either plainly
 * or in a scroll view. A press on an item goes through PickItem, which updates the selection,
 * raises the signal on a change and closes the list. Selecting by text, replacing the list and the
 * default choice made while drawing change the selection without raising the signal.
 */
#include "debug/hacker/combo_box.h"

namespace torv::debug::guikit {

namespace {
/// Room for the scroll bar beside the items.
constexpr float kScrollBarRoom = 40;
constexpr float kItemGap = 0.5f;
constexpr float kScrollEase = 0.5f;
}  // namespace

ComboBox::ComboBox(std::vector<std::string> items) : _btnStyle(gui::GetSkin().button), dataSource(std::move(items)) {}

void ComboBox::Init(std::vector<std::string> items, int) {
    SetDataSource(std::move(items));
}

void ComboBox::SetStyle(int fontSize, int labelWidth_, int itemWidth_, int itemHeight, int listMaxHeight) {
    itemWidth = itemWidth_;
    labelWidth = labelWidth_;
    _btnStyle = gui::GetSkin().button;
    _btnStyle.fontSize = fontSize == 0 ? kDefaultFontSize : fontSize;
    _btnStyle.fixedWidth = float(itemWidth_);
    _btnStyle.fixedHeight = float(itemHeight);
    viewAreaHeight = listMaxHeight;
}

void ComboBox::SetDataSource(std::vector<std::string> items) {
    dataSource = std::move(items);
    // Clearing both the text and the index makes the next Draw choose the first item of the new
    // list.
    currentDisplayText.reset();
    currentIndex = -1;
}

void ComboBox::SetShowList(bool show) {
    if (showList) showList = show;
}

bool ComboBox::SetSelectText(std::string_view text) {
    for (std::size_t i = 0; i < dataSource.size(); ++i) {
        if (dataSource[i] != text) continue;
        currentIndex = static_cast<int>(i);
        currentDisplayText = dataSource[i];
        return true;
    }
    return false;
}

void ComboBox::PickItem(int index) {
    // DrawItems walks a copy, so an index can lie past the end once a handler has shortened the
    // list.
    if (index < 0 || index >= static_cast<int>(dataSource.size())) return;
    currentDisplayText = dataSource[index];
    // Picking the item already selected just closes the list. On a change the index and text are
    // set before the signal, so handlers see the new selection.
    if (index != currentIndex) {
        currentIndex = index;
        OnSelectItemChanged.Emit(*this, SelectItemChangedArgs{index, dataSource[index]});
    }
    showList = false;
}

void ComboBox::Draw() {
    // With nothing selected the first item is taken silently, so a later pick of that item
    // announces no change. An empty list shows an empty text and keeps the index at -1.
    if (!currentDisplayText || currentIndex == -1) {
        if (dataSource.empty()) {
            currentDisplayText = std::string();
            currentIndex = -1;
        } else {
            currentDisplayText = dataSource[0];
            currentIndex = 0;
        }
    }
    gui::BeginVertical(nullptr, {gui::Width(float(itemWidth))});
    gui::BeginHorizontal();
    if (gui::Button(currentDisplayText ? *currentDisplayText : "无", &_btnStyle)) ToggleList();
    gui::EndHorizontal();
    if (showList) {
        gui::BeginHorizontal();
        // With buttons 30 high and a view of 100, three items need 30.5 * 3 = 91.5 and are drawn
        // plainly, while four need 122 and scroll.
        const float listHeight = (_btnStyle.fixedHeight + kItemGap) * float(dataSource.size());
        if (listHeight > float(viewAreaHeight)) {
            const glm::vec2 moved = gui::BeginScrollView(
                scrollPosition, {gui::Width(float(labelWidth) + kScrollBarRoom), gui::Height(float(viewAreaHeight))});
            // Moves half of the remaining way per pass: from 0 towards 40 the stored position
            // becomes 20, which softens the scrolling.
            scrollPosition += (moved - scrollPosition) * kScrollEase;
            DrawItems();
            gui::EndScrollView();
        } else {
            gui::BeginVertical();
            DrawItems();
            gui::EndVertical();
        }
        gui::EndHorizontal();
    }
    gui::EndVertical();
}

void ComboBox::DrawItems() {
    // A pick may replace nothing here, but work on a copy so the list may change under a handler.
    const std::vector<std::string> items = dataSource;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (gui::Button(items[i], &_btnStyle)) PickItem(static_cast<int>(i));
}

void ComboBox::DrawWithDepth() {
    gui::SetDepth(guiDepth);
    Draw();
}

}  // namespace torv::debug::guikit
