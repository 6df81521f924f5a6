/*
 * Keeps which offered rewards are picked and how many gems those picks commit. A tap goes through
 * Toggle, which alone moves the picks and the total; the list functions then match picks to
 * entries by their place in the offer, so that order must stay fixed.
 */
#include "screens/level_result/level_reward_selection.h"

namespace torv::screens {

LevelRewardSelection::Change LevelRewardSelection::Toggle(int index, bool isCheckOn, int currentGems) {
    Change change;
    change.selected = isCheckOn;
    if (index < 0 || index >= static_cast<int>(_offer.size())) return change;
    const Item& item = _offer[static_cast<std::size_t>(index)];
    if (item.type == Item::Type::LevelChest && item.cost == 0 && IsSelected(index)) {
        change.selected = true;
        return change;
    }
    // Only a pick is held against the balance, an unpick passes: with 50 gems and 30 committed, an
    // item for 25 is refused because 50 < 55.
    if (!isCheckOn && currentGems < _selectedGemCost + item.cost) {
        change.selected = false;
        change.lacksGems = true;
        return change;
    }
    change.selected = !isCheckOn;
    change.changed = true;
    _selectedGemCost += change.selected ? item.cost : -item.cost;
    _selects[index] = change.selected;
    // Picking or unpicking a free entry leaves the total equal, so it does not count as gems
    // returned.
    change.gemsReturned = _selectedGemCost < _lastSelectedGemCost;
    _lastSelectedGemCost = _selectedGemCost;
    return change;
}

bool LevelRewardSelection::IsSelected(int index) const {
    const auto found = _selects.find(index);
    return found != _selects.end() && found->second;
}

bool LevelRewardSelection::AnySelected() const {
    for (const auto& [index, selected] : _selects)
        if (selected) return true;
    return false;
}

std::vector<LevelRewardSelection::Item> LevelRewardSelection::Selected() const {
    std::vector<Item> out;
    for (std::size_t i = 0; i < _offer.size(); ++i)
        if (IsSelected(static_cast<int>(i))) out.push_back(_offer[i]);
    return out;
}

std::vector<int> LevelRewardSelection::Ids(bool onlySelected, bool free) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < _offer.size(); ++i) {
        if (onlySelected && !IsSelected(static_cast<int>(i))) continue;
        if ((_offer[i].cost == 0) == free) out.push_back(_offer[i].id);
    }
    return out;
}

}  // namespace torv::screens
