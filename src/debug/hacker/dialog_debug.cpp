/*
 * Offers a list of buttons that open the game's dialogs directly or walk through a series of them.
 * RegisterFunc fills the list when the window is created, and pressing a button detaches the
 * window before its stored action runs. The walks are coroutines started on the shared
 * RoutineProxy, not on this window, so they go on after it has closed. An entry may have an empty
 * action, in which case pressing it just closes the window.
 */
#include "debug/hacker/dialog_debug.h"

#include <algorithm>

#include "core/host/torv_manager.h"
#include "core/input/routine_proxy.h"
#include "debug/hacker/display_info_plan.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/task/task.h"
#include "live_events/activity/activity_manager.h"
#include "screens/activity/activity_reward_ui.h"
#include "screens/home/daily_trade_ui.h"
#include "screens/level/add_challenge_time_ui.h"
#include "screens/login/login_ui.h"
#include "screens/mission/mission_detail_panel.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/helpers/ui_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/message_box/message_box_ui.h"
#include "world/query/world_helper.h"

namespace torv::debug::hacker {

namespace dd = design_data;
using design_data::Lang;

namespace {
// Seconds between closing one reward box and showing the next in ShowSweepRewardOverview.
constexpr float kNextBoxPause = 0.5f;
constexpr std::int32_t kNeededPower = 999;

/// The five texts of a not-enough-power dialog.
struct PowerTexts {
    const char *title, *tip, *des, *progress, *btn;
};

// The texts are copied into the returned action as pointers. That works because callers pass
// string literals, which stay valid until the button is pressed; a temporary string would not.
std::function<void()> PowerDialog(PowerTexts t) {
    return
        [t] { ui::UIHelper::OpenDragonPowerNotEnoughUiDialog(kNeededPower, t.title, t.tip, t.des, t.progress, t.btn); };
}

// The routine is called when the button is pressed, not when it is registered, so each press
// starts a new coroutine from the beginning.
std::function<void()> Walk(Task<> (*routine)()) {
    return [routine] { core::RoutineProxy::Instance().StartRoutine(routine()); };
}

// Wraps a plain call as a coroutine so that it has the signature Walk expects.
Task<> DailyTradeWalk() {
    screens::DailyTradeUi::DebugOverview();
    co_return;
}
}  // namespace

DialogDebug::~DialogDebug() = default;

void DialogDebug::OnCreate() {
    InputBlockingWindow::OnCreate();
    RegisterFunc();
}

void DialogDebug::RegisterFunc() {
    // Rows are appended, so the order of the calls below is the order of the buttons.
    const auto add = [this](std::string title, std::function<void()> action) {
        _entityList.push_back(std::make_unique<ButtonEntity>(std::move(title), std::move(action)));
    };
    add("体力不足(每日交易)", PowerDialog({"CampDailyTrade_Alert_Title", "CampDailyTradeLock_Alert_ContRequire",
                                           "CampDailyTradeLock_Alert_ContIntro", "CampDailyTradeLock_Alert_Progress",
                                           "CampDailyTradeLock_Alert_BtnShopEgg"}));
    add("体力不足(每日宝箱)", PowerDialog({"CampDailyBoxLock_Alert_Title", "CampDailyBoxLock_Alert_ContRequire",
                                           "CampDailyBoxLock_Alert_ContIntro", "CampDailyBoxLock_Alert_Progress",
                                           "CampDailyBoxLock_Alert_BtnShopEgg"}));
    add("体力不足(解琐迷雾)",
        PowerDialog({"CommonFogFree_Alert_Title", "CommonFogFree_Alert_ContRequire", "CommonFogFree_Alert_ContIntro",
                     "CommonFogFree_Alert_Progress", "CommonFogFree_Alert_BtnShop"}));
    // An empty action is allowed, since Press tests it before calling.
    add("关卡目标", {});
    add("增加挑战时间", [] {
        ui::UIManager::OpenUI<screens::AddChallengeTimeUi>(
            ui::UIParams{std::any(), std::any(1), std::any(1), std::any(std::string("back"))});
    });
    add("存档错误", [] { ui::UIManager::OpenUI<ui::ErrorContactUsUI>(ui::UIParams{std::any()}); });
    add("每日兑换（点击屏幕切换, 按Esc(返回)停止）", Walk(&DailyTradeWalk));
    add("任务详情（点击屏幕切换, 按Esc(返回)停止）", Walk(&screens::MissionDetailPanel::DebugOverview));
    add("关卡更新提示", [] {
        ui::MessageBoxHelper::ShowOkBoxQueue("LevelUpdate_Alert_Title", "LevelUpdate_Alert_ContIntro",
                                             "LevelUpdate_Alert_BtnConfirm");
    });
    add("连续挑战奖励（点击屏幕切换, 按Esc(返回)停止）", Walk(&ShowSweepRewardOverview));
    add("合成罐（点击屏幕切换, 按Esc(返回)停止）", Walk(&ui::MessageBoxHelper::ElementJarDebugOverview));
    add("加载UI", {});
    add("登陆UI(安卓未登录)", [] {
        if (auto login = ui::UIManager::OpenUI<screens::LoginUI>()) login->RefreshForHacker(1);
    });
    add("登陆UI(苹果未登录)", [] {
        if (auto login = ui::UIManager::OpenUI<screens::LoginUI>()) login->RefreshForHacker(2);
    });
    add("活动结算", [] {
        // The settlement draws the activity's own art: without an activity there is none to show.
        if (live_events::ActivityManager::GetCurrentActivityId() < 1) {
            DisplayInfoPlan::Show("错误", "没有活动");
            return;
        }
        if (auto reward = ui::UIManager::OpenUI<screens::ActivityRewardUI>(false, false)) reward->DebugFinishState();
    });
}

// A linear search rather than a set keeps the order of first appearance: levels that reward 5, 7
// and then 7, 9 give 5, 7, 9. Empty reward entries are skipped.
std::vector<std::int32_t> DialogDebug::SweepRewardIds() {
    std::vector<std::int32_t> ids;
    for (const dd::ConfLevel& level : dd::ConfLevel::Data)
        for (const auto& reward : level.CommonWinReward)
            if (reward && std::find(ids.begin(), ids.end(), reward->Id) == ids.end()) ids.push_back(reward->Id);
    return ids;
}

Task<> DialogDebug::ShowSweepRewardOverview() {
    for (const std::int32_t id : SweepRewardIds()) {
        DisplaySweepRewardDlg(id);
        // Input is polled once a frame while the box is open. The tap is tested before Escape, so
        // when both come in one frame the walk goes on.
        while (true) {
            if (Input::WasPointerPressed()) {
                ui::UIManager::CloseUI<ui::MessageBoxUI>();
                // The pause separates the tap that closed this box from the next one, so a single
                // press does not run through several boxes.
                co_await Seconds{kNextBoxPause};
                break;
            }
            if (Keys::WasPressed(Key::Escape)) co_return;
            co_await NextFrame{};
        }
    }
}

// A box id is replaced by the id of the element in the box, which then supplies both the name and
// the picture id. A box without a table row keeps its own id.
void DialogDebug::DisplaySweepRewardDlg(std::int32_t id) {
    if (world::WorldHelper::IsBox(id))
        if (const auto* box = dd::ConfElementBox::Get(id)) id = box->ElementID;
    const auto* element = dd::ConfElement::Get(id);
    // Without an element row the number itself serves as the name, so the dialog can still be
    // shown.
    const std::string name = element ? Lang::Get(element->Name) : std::to_string(id);
    ui::MessageBoxHelper::ShowBox(Lang::Get("MapLevelWinBox_Alert_Title"),
                                  Lang::Get("MapLevelWinBox_Alert_ContIntro", {name}),
                                  Lang::Get("MapLevelWinBox_Alert_BtnConfirm"), {}, id);
}

void DialogDebug::ButtonEntity::Press() {
    // The window goes first; the action may open what it covers.
    const std::function<void()> action = _callback;
    core::TorvManager::Detach<DialogDebug>();
    if (action) action();
}

void DialogDebug::ButtonEntity::Draw(BasePanelWindow& window) {
    if (gui::Button(_title, &window.BtnStyle())) Press();
}

void DialogDebug::OnDraw() {
    if (CloseButton()) {
        core::TorvManager::Detach<DialogDebug>();
        return;
    }
    SpaceEntity::Draw(*this);
    _scrollPos = gui::BeginScrollView(_scrollPos);
    // A press inside Draw detaches the window, and IsAlive then stops the loop before a further
    // row is drawn. The scroll view is still closed afterwards.
    for (std::size_t i = 0; i < _entityList.size() && IsAlive(); ++i) _entityList[i]->Draw(*this);
    gui::EndScrollView();
}

}  // namespace torv::debug::hacker
