#pragma once
/// The two pages of the pass screen: the reward list, a loop view of reward rows with a button
/// that brings the next milestone into view, and the tasks, daily and for the season.
#include <memory>
#include <string_view>
#include <vector>

#include "screens/pass/pass_ui.h"

namespace torv::core {
class BaseSfx;
}
namespace torv::world {
class MissionInfo;
}
namespace torv::ui {
class TorvVerticalLoopView;
class TorvLoopViewItem;
}  // namespace torv::ui

namespace torv::screens {

class PassTaskItem;

class PassUIMainPage final : public PassUIPage {
public:
    static constexpr std::string_view NAV_BUTTON_OPEN = "Open";
    static constexpr std::string_view NAV_BUTTON_REOPEN_TRIGGER = "ReOpen";
    static constexpr float SCROLL_DURATION = 0.2f;
    /// Canvas layers of the navigation button and its picture above the screen's order, and
    /// how far its glow sits under the picture.
    static constexpr int kNavLayer = 10, kNavImageLayer = 15, kNavGlowBelow = 3;
    /// A scroll stops this far short of the row, so that its top edge shows.
    static constexpr float kScrollMargin = 2;
    static constexpr std::string_view kViewport = "Content/RewardArea/LoopViewV/Viewport";

    PassUIMainPage(PassUI& passUi, Ref<Node> transform);
    ~PassUIMainPage() override;

    void Enter() override {}
    void Exit() override;
    void Tick(float dt) override;
    int RedDotCount() const override { return 0; }
    void Dispose() override;

    /// Brings a row into view over `SCROLL_DURATION`, half a view from the top.
    void ScrollViewTo(int row);
    /// The row in the middle of the view for a content position.
    int FocusedRow(float contentY) const;
    int CountPerView() const { return _countPerView; }
    int HalfCountPerView() const { return _halfCountPerView; }
    bool IsScrolling() const { return _time < SCROLL_DURATION; }
    int GetNodeTier() const { return -1; }

    // The rows of the loop view, in the shapes of its callbacks.
    std::shared_ptr<ui::TorvLoopViewItem> CreateRewardRow(int index);
    void DeleteRewardRow(const std::shared_ptr<ui::TorvLoopViewItem>& item);
    void UpdateRewardRow(int index, const std::shared_ptr<ui::TorvLoopViewItem>& item);
    ui::TorvVerticalLoopView* LoopView() const;

private:
    void InitRewardItems() {}
    void LocateView() {}
    void UpdateNavButton() {}
    int TotalRows() const;
    float RowStep() const;

    Ref<ui::TorvVerticalLoopView> _loopView;
    Ref<Node> _viewContent;
    Ref<Node> _navButtonAnim;
    Ref<Node> _navImage;
    Ref<Node> _navText;
    std::shared_ptr<core::BaseSfx> _navGlow;
    bool _isInitedView = false;
    int _maxItemCount = 0;
    int _halfCountPerView = 0;
    int _countPerView = 0;
    float _preViewPos = 0, _tarViewPos = 0;
    float _time = SCROLL_DURATION;
    int _displayedNodeIndex = 0;
};

class PassUITaskPage final : public PassUIPage {
public:
    static constexpr int EMPTY_ITEM_APPEND_COUNT = 3;
    static constexpr std::string_view kTasks = "Content/TaskView/ViewPort/Content";
    static constexpr int kDailyHintKey = 562, kRefreshKey = 563, kSeasonHintKey = 565;

    PassUITaskPage(PassUI& passUi, Ref<Node> transform);
    ~PassUITaskPage() override;

    void Enter() override {}
    void Exit() override;
    void Tick(float dt) override;
    int RedDotCount() const override { return 0; }
    void Dispose() override {}

    /// The i-th season row, made from the row template when there is none yet.
    PassTaskItem& GetOrCreateTaskItem(int index);
    /// Done tasks first: 0 when both are done, -1 when only `a` is, 1 otherwise.
    static int TaskComparation(const world::MissionInfo& a, const world::MissionInfo& b);
    const std::vector<std::shared_ptr<PassTaskItem>>& DailyTaskItems() const { return _dailyTaskItems; }
    const std::vector<std::shared_ptr<PassTaskItem>>& SeasonTaskItems() const { return _seasonTaskItems; }

private:
    void UpdateDailyTask() {}
    void UpdateSeasonTask() {}
    void OnDailyMissionUpdate() {}
    void OnSeasonMissionUpdate() {}
    void UpdateDailyTaskTime() {}
    void UpdateSeasonTaskTime() {}
    void CustomTick() {}

    float _time = 0;
    std::vector<std::shared_ptr<PassTaskItem>> _dailyTaskItems;
    std::vector<std::shared_ptr<PassTaskItem>> _seasonTaskItems;
};

}  // namespace torv::screens
