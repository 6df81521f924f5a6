#pragma once
/// The activity world's chest dialog: one free chest with a cool-down and three paid with gems.
/// Buying places the chest's box on the activity board.
#include <vector>

#include "ui/core/dialog_ui.h"

namespace torv::screens {

class ActivityChestUI;

/// One chest panel of the dialog.
class ActivityChestItem {
public:
    ActivityChestItem(ActivityChestUI& master, Ref<Node> self, int index);
    void Refresh();
    /// The free chest's claim or cool-down part, every whole second.
    void RefreshFreeStatus();
    void OnBuyClick();
    bool IsFree() const { return _index == 0; }

private:
    ActivityChestUI* _master = nullptr;
    Ref<Node> _self;
    int _index = 0;
};

class ActivityChestUI final : public ui::DialogUI {
public:
    const std::vector<ActivityChestItem>& Items() const { return _chestItemList; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    std::vector<ActivityChestItem> _chestItemList;
    float _timeCount = 0;
};

}  // namespace torv::screens
