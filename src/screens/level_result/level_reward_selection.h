#pragma once
/// The player's picks among a won level's rewards, and the gems they commit: a pick is refused
/// when the gems at hand do not cover everything picked so far with it, and a free box, once
/// picked, stays picked because it is already on its way into the level chest.
#include <map>
#include <vector>

#include "player/levels/level_data_handler.h"

namespace torv::screens {

class LevelRewardSelection {
public:
    using Item = player::LevelRewardItemData;

    /// What a tap on an entry did.
    struct Change {
        /// The entry's state afterwards.
        bool selected = false;
        /// The state moved.
        bool changed = false;
        /// Refused: the gems at hand do not cover the pick.
        bool lacksGems = false;
        /// Less is committed than before the tap.
        bool gemsReturned = false;
    };

    LevelRewardSelection() = default;
    LevelRewardSelection(std::vector<Item> offer, int orgGemCount)
        : _offer(std::move(offer)), _orgGemCount(orgGemCount) {}

    const std::vector<Item>& Offer() const { return _offer; }
    /// The entry's new state after a tap that finds it in `isCheckOn`; `currentGems` is the
    /// player's balance now.
    Change Toggle(int index, bool isCheckOn, int currentGems);

    bool IsSelected(int index) const;
    bool AnySelected() const;
    int SelectedGemCost() const { return _selectedGemCost; }
    /// The gems left once the picks are paid.
    int RemainGemCount() const { return _orgGemCount - _selectedGemCost; }
    int OrgGemCount() const { return _orgGemCount; }
    /// The picked entries, in offer order.
    std::vector<Item> Selected() const;
    /// Ids of the offered entries that are free, or that cost gems.
    std::vector<int> FreeIds() const { return Ids(false, true); }
    std::vector<int> PayIds() const { return Ids(false, false); }
    /// The same over the picks.
    std::vector<int> ChosenFreeIds() const { return Ids(true, true); }
    std::vector<int> ChosenPayIds() const { return Ids(true, false); }

private:
    std::vector<int> Ids(bool onlySelected, bool free) const;

    std::vector<Item> _offer;
    std::map<int, bool> _selects;
    int _orgGemCount = 0;
    int _selectedGemCost = 0;
    int _lastSelectedGemCost = 0;
};

}  // namespace torv::screens
