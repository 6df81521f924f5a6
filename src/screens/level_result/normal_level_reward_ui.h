#pragma once
/// The reward choice after a won normal level: a box for the level chest, a core item, free items
/// and items for gems. The player picks any set the gems cover; a free box is picked for them as
/// the screen opens. Leaving pays for and delivers the picks and leaves the level, to the level
/// map or to the camp.
#include <functional>
#include <optional>
#include <vector>

#include "screens/level_result/level_reward_selection.h"
#include "ui/core/base_ui.h"

namespace torv::screens {

class LevelRewardBoxItem;
class LevelRewardNormalItem;

class NormalLevelRewardUI final : public ui::BaseUI {
public:
    /// The pause before a free box is picked for the player.
    static constexpr float kAutoPickSeconds = 0.2f;
    /// Levels after this one also offer the way back to the camp.
    static constexpr int kBackToCampAfterLevel = 1002;
    static constexpr float kClaimToastSeconds = 1;
    static constexpr float kClaimToastFadeSeconds = 0.5f;

    NormalLevelRewardUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }

    /// The first normal item not picked, in offer order; empty when all are.
    Ref<Node> GetNormalUnselectedItemTransform() const;
    Ref<Node> GetBoxItemTransform(int index) const;
    /// The selection rule: `isCheckOn` is the entry's state, the answer its new one.
    bool CheckSelectChange(int index, bool isCheckOn);
    std::vector<player::LevelRewardItemData> GetSelectedRewards() const { return _selection.Selected(); }
    std::vector<int> GetFreeRewardIdArray() const { return _selection.FreeIds(); }
    std::vector<int> GetPayRewardIdArray() const { return _selection.PayIds(); }
    std::vector<int> GetChooseFreeRewardIdArray() const { return _selection.ChosenFreeIds(); }
    std::vector<int> GetChoosePayRewardIdArray() const { return _selection.ChosenPayIds(); }
    int RemainGemCount() const { return _selection.RemainGemCount(); }
    int LevelId() const { return _levelId; }

    /// Claims the picks (if any) and closes, then runs `action`, which leaves the level.
    void OnQuitUi(std::function<void()> action);
    void OnConfirmClick();
    void OnBackToCampClick();
    /// The back key confirms, so that nobody is left in a finished level.
    bool OnBackKey() override;
    /// The free box is picked for the player unless that happened already.
    void AutoPickFreeBox();

protected:
    /// (level id: int, and optionally the offer as a vector of `LevelRewardItemData` in place of a
    /// new roll: replays and screenshots).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;

private:
    void CreateItems();
    void UpdateConfirmLook();

    Ref<Node> _normalItemContent;
    Ref<Node> _chestItemContent;
    int _levelId = 0;
    LevelRewardSelection _selection;
    std::vector<Ref<LevelRewardNormalItem>> _normalItems;
    std::vector<Ref<LevelRewardBoxItem>> _boxItems;
    bool _autoPickDone = false;
    bool _isQuitting = false;
    std::optional<bool> _confirmLookSelected;
};

}  // namespace torv::screens
