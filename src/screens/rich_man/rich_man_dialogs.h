#pragma once
/// The board game's dialogs: its missions in two tabs, the number chooser of a remote die, the
/// lap prize with its gem-paid double, and the help.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/node.h"
#include "ui/core/base_ui.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class MonopolyMissionProgressChangeEvent;
class PlayerCurrencyChangedEvent;
class ParticleSfx;
}  // namespace torv::core
namespace torv::world {
class MissionInfo;
}

namespace torv::screens {

enum class RichManMissionType : int { DailyMission = 0, EventMission = 1 };

/// One row of the missions dialog.
class RichManMissionItem {
public:
    /// The row of the model's mission `index` in the list of `type`; rows look their mission up
    /// at each use, since a new day replaces the list.
    RichManMissionItem(ui::BaseUI& screen, Ref<Node> row, int index, RichManMissionType type);
    void Refresh(RichManMissionType shown);
    Ref<Node> GetTransform() const { return _selfGo; }
    bool IsClaimable() const;
    RichManMissionType Type() const { return _type; }

private:
    const world::MissionInfo* Mission() const;
    void OnClaimBtnClick();

    int _index;
    RichManMissionType _type;
    Ref<Node> _selfGo;
};

class RichManMissionUI final : public ui::DialogUI {
public:
    RichManMissionUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }
    /// The order in which a tab lists its missions, as indexes into `missions`: claimable first,
    /// then running, then claimed, each group in the given order.
    static std::vector<int> GetSortMission(std::span<const world::MissionInfo> missions);
    /// The first claimable row (daily rows first), whatever tab shows; null when there is none.
    Ref<Node> GetClaimableItemRectTransform() const;
    RichManMissionType CurrentTab() const { return _richManMissionType; }
    void SwitchTab(RichManMissionType tab);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void RefreshMissions();
    void OnProgress(const core::MonopolyMissionProgressChangeEvent&);

    std::vector<std::unique_ptr<RichManMissionItem>> _missionItems;
    RichManMissionType _richManMissionType = RichManMissionType::DailyMission;
    core::Subscriptions _subscriptions;
};

class RichManPointSelectUI final : public ui::DialogUI {
public:
    /// The chosen die's index (0 for a one), or -1 when the dialog closed without a choice.
    using Callback = std::function<void(int)>;

    RichManPointSelectUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }
    /// The same dialog through the popup queue.
    static void OpenAndReturnSelectedIndex(Callback onSelectFinish);
    void OnDiceSelect(int index);
    int SelectedIndex() const { return _selectedIndex; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void OnCloseClick();
    void OnConfirmClick();
    void UpdateMarks();

    int _selectedIndex = -1;
    std::vector<Ref<Node>> _dicesTransforms;
    Callback _callback;
};

class RichManRoundRewardUI final : public ui::DialogUI {
public:
    static constexpr float kAutoCloseSeconds = 1.0f;

    RichManRoundRewardUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(0);
    }
    /// Queues the dialog. `onDoubleReward` runs once when the double is bought, `onCloseUI` once
    /// when the dialog goes, however it goes.
    static void Open(int rewardId, int rewardCount, int price, std::function<void()> onDoubleReward,
                     std::function<void()> onCloseUI);
    void OnBuyClick();
    bool IsDoubled() const { return _isDoubled; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnClose() override;

private:
    void OnCloseClick();
    void RefreshCost();
    void UpdateStatus();
    void OnCurrency(const core::PlayerCurrencyChangedEvent& e);

    int _rewardId = 0, _price = 0;
    Ref<Node> _reward1, _reward2, _buyButton;
    bool _isDoubled = false;
    core::Subscriptions _subscriptions;
    std::shared_ptr<core::ParticleSfx> _doubleSfx[2];
    std::function<void()> _onDoubleReward, _onCloseUI;
};

/// The three steps of the board game, from its tips button and the end of its tutorial.
class RichManHelpUI final : public ui::BaseUI {
public:
    RichManHelpUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
};

}  // namespace torv::screens
