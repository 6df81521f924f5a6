#include "debug/udebug/debugger_draw_item.h"

#include <algorithm>
#include <stdexcept>

#include "engine/gui/gui.h"

namespace torv::udebug::debug::debug_item {

void BaseDebuggerDrawItem::DrawItem(std::string_view title, std::string_view content) {
    // One line a row: long values run on under the scroll view's edge rather than over the next row.
    static const gui::Style line = [] {
        gui::Style s = gui::GetSkin().label;
        s.wordWrap = false;
        return s;
    }();
    gui::BeginHorizontal();
    gui::Label(title, &line, {gui::Width(kTitleWidth)});
    gui::Label(content, &line);
    gui::EndHorizontal();
}

void ScrollableDebuggerDrawItem::Draw() {
    _scrollPosition = gui::BeginScrollView(_scrollPosition);
    OnDrawScrollable();
    gui::EndScrollView();
}

void DebugGroupItem::Add(std::string name, Item node) {
    if (Find(name)) throw std::invalid_argument("the debugger already has a page named \"" + name + "\"");
    _itemList.emplace_back(std::move(name), std::move(node));
}

DebugGroupItem::Item DebugGroupItem::Find(std::string_view name) const {
    const auto found = std::ranges::find(_itemList, name, &std::pair<std::string, Item>::first);
    return found == _itemList.end() ? nullptr : found->second;
}

void DebugGroupItem::Register(std::string_view path, Item node) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        node->SetName(std::string(path));
        Add(std::string(path), std::move(node));
        return;
    }
    const std::string head(path.substr(0, slash));
    const std::string_view rest = path.substr(slash + 1);
    const auto found = std::ranges::find(_itemList, head, &std::pair<std::string, Item>::first);
    if (found == _itemList.end()) {
        auto group = std::make_shared<DebugGroupItem>(head);
        group->Register(rest, std::move(node));
        Add(head, std::move(group));
        return;
    }
    if (auto* group = dynamic_cast<DebugGroupItem*>(found->second.get())) {
        group->Register(rest, std::move(node));
        return;
    }
    // A page stands where the path needs a group: the group takes its place and holds it first.
    auto group = std::make_shared<DebugGroupItem>(head);
    Item page = found->second;
    group->Register(page->GetName(), page);
    group->Register(rest, std::move(node));
    found->second = std::move(group);
}

void DebugGroupItem::UnRegister(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        std::erase_if(_itemList, [&](const auto& entry) { return entry.first == path; });
        return;
    }
    const std::string_view head = path.substr(0, slash);
    const auto found = std::ranges::find(_itemList, head, &std::pair<std::string, Item>::first);
    if (found == _itemList.end()) return;
    auto* group = dynamic_cast<DebugGroupItem*>(found->second.get());
    if (!group) return;
    group->UnRegister(path.substr(slash + 1));
    if (group->IsEmpty()) _itemList.erase(found);
}

bool DebugGroupItem::Select(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const auto found = std::ranges::find(_itemList, head, &std::pair<std::string, Item>::first);
    if (found == _itemList.end()) return false;
    const Item child = found->second;
    const Item current = _curItem.lock();
    if (child != current) {
        if (current) current->Exit();
        child->Enter();
    }
    _itemIndex = static_cast<int>(found - _itemList.begin());
    _curItem = child;
    if (slash == std::string_view::npos) return true;
    auto* group = dynamic_cast<DebugGroupItem*>(child.get());
    return group && group->Select(path.substr(slash + 1));
}

void DebugGroupItem::Enter() {
    _itemIndex = 0;
    _preItem.reset();
    _curItem.reset();
}

void DebugGroupItem::Exit() {
    for (const auto& [name, item] : _itemList) item->Exit();
}

void DebugGroupItem::Dispose() {
    for (const auto& [name, item] : _itemList) item->Dispose();
}

std::vector<std::string> DebugGroupItem::GetItemNames() const {
    std::vector<std::string> names;
    names.reserve(_itemList.size());
    for (const auto& [name, item] : _itemList) names.push_back(name);
    return names;
}

void DebugGroupItem::Draw() {
    _preItem = _curItem;
    if (_itemList.empty()) return;
    const std::vector<std::string> names = GetItemNames();
    // At most the tab width: in a window narrowed on the settings page every tab stays in reach.
    const float room = gui::RoomLeft();
    const float width = room > 0 ? std::min(kTabWidth, room) : kTabWidth;
    _itemIndex = gui::Toolbar(_itemIndex, names, nullptr, {gui::Height(kTabHeight), gui::Width(width)});
    _itemIndex = std::clamp(_itemIndex, 0, static_cast<int>(_itemList.size()) - 1);
    const Item current = _itemList[static_cast<std::size_t>(_itemIndex)].second;
    _curItem = current;
    const Item previous = _preItem.lock();
    if (current != previous) {
        if (previous) previous->Exit();
        current->Enter();
    }
    current->Draw();
}

}  // namespace torv::udebug::debug::debug_item
