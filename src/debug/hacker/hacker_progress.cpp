// The panel's rows from "Daily" to "Conversion Schema [iOS]": progress, events, SDK and switches.
#include <fmt/format.h>

#include "core/host/torv_manager.h"
#include "core/host/user_time_stamp.h"
#include "debug/hacker/config_checkers.h"
#include "debug/hacker/custom_level_selector.h"
#include "debug/hacker/debug_setting_mngr.h"
#include "debug/hacker/dialog_debug.h"
#include "debug/hacker/display_info_plan.h"
#include "debug/hacker/hacker.h"
#include "debug/hacker/hacker_entities.h"
#include "debug/logger/logger.h"
#include "debug/udebug/u_debugger.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "engine/storage/preferences.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "live_events/floating/floating_bundle_manager.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/levels/level_data_handler.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "player/systems/talent_system.h"
#include "save/records/camp_records.h"
#include "save/records/guide_records.h"
#include "save/records/level_records.h"
#include "save/records/player_info.h"
#include "save/records/version_info.h"
#include "screens/world/world_element_quest_upgrade_ui.h"
#include "sdk/abtest/ab_test_manager.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/events/conversion_schema.h"
#include "sdk/game_sdk_manager.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/talk_ui.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_up_data_handler.h"

namespace torv::debug::hacker {
namespace {

using Entities = std::vector<std::unique_ptr<IHackerEntity>>;
using live_events::BattlePassManager;

// The id of the one ConfRuleParameter row this code reads; OnSetDailyTradeDisappear gives up if
// the table has no such row.
constexpr int kRuleParameterRow = 1;
// 24 × 60 × 60 × 1000, kept in 64 bits because products with a day count soon leave the 32-bit
// range: 25 days are already 2,160,000,000 ms, above the int maximum of 2,147,483,647.
constexpr std::int64_t kDayMilliseconds = 86400000;
constexpr int kRewardAdId = 1001;
constexpr float kRewardAdWait = 7;
constexpr int kSubMissionSlots = 4;
constexpr int kSubMissionFullProgress = 1000;

// Builds the row in place and hands its ownership to the list. Rows are appended, so the order of
// the calls is the order of the list, and a row belongs to the last `Line` header added before it.
template <class T, class... A>
void Add(Entities& list, A&&... args) {
    list.push_back(std::make_unique<T>(std::forward<A>(args)...));
}
void Line(Entities& list, std::string_view title) {
    Add<LineHackerEntity>(list, title);
}
void Button(Entities& list, std::string title, std::function<void()> action) {
    Add<ButtonHackerEntity>(list, std::move(title), std::move(action));
}
// A one-field row. The start text matters: "0" parses, so pressing "Ok" at once runs the action
// with 0, while an empty text does not parse and keeps "Ok" idle until something is typed.
void Int(Entities& list, std::string title, std::function<void(int)> action, std::string value = "0") {
    Add<InputHacker1Entity>(list, std::move(title), std::move(action), std::move(value));
}
// A two-field row whose limits count characters, a sign included. A limit of 1 therefore allows
// only 0 to 9 and no negative number, and a limit of 9 tops out at 999,999,999, which still fits
// an int.
void TwoInts(Entities& list, std::string title, std::size_t chars1, std::string value1, std::size_t chars2,
             std::string value2, std::function<void(int, int)> action) {
    using Row = InputHacker2Entity;
    // The row passes its values as one array; this wrapper spreads them over two arguments. The
    // wrapper itself is never empty, so the row's test for a missing callback cannot notice an
    // empty `action`, and calling one would throw. Callers must pass a real function.
    Add<Row>(list, std::move(title),
             std::array<Row::Field, 2>{{{chars1, std::move(value1)}, {chars2, std::move(value2)}}},
             [action = std::move(action)](const Row::Values& v) { action(v[0], v[1]); });
}
// The gate for the battle pass rows. They call it at the press, so the rows can be registered
// before any pass is running.
bool BattlePassRuns() {
    return BattlePassManager::GetBattlePassStatus() == live_events::BattlePassStatus::InProgress;
}
void Collapse() {
    Hacker::_SwitchToNormalWindow(false);
}
// A template without parameters, so that `&OpenWindow<Window>` can serve directly as a button's
// action. The panel is collapsed first, then the new window is attached.
template <class Window>
void OpenWindow() {
    Collapse();
    core::TorvManager::Attach<Window>();
}

}  // namespace

// Appends the groups to `_entityList`; a second call would append them all again. Plain arguments
// such as GetDebugDailyTradeID(), GetABTestID() and Buid() are evaluated here, once, so those rows
// start with the values of registration time. The callbacks run later, on a press, and must do
// their own checks for a player or manager that is not ready.
void Hacker::RegisterProgressGroups() {
    auto& list = _entityList;
    Line(list, "Daily");
    Int(list, "设置宝箱倒计时", &player::DailyChestDataHandler::SetCountDown, "30");
    Int(list, "设置兑换刷新倒计时", &player::DailyTradeDataHandler::SetCountDown, "30");
    Int(list, "设置兑换消失倒计时", &Hacker::OnSetDailyTradeDisappear, "30");
    Int(list, "设置兑换任务ID", &Hacker::OnSetDebugDailyTradeID, GetDebugDailyTradeID());

    Line(list, "Home");
    Int(list, "增加巨龙之力", &player::HomeManager::AddDragonPower);
    Int(list, "增加任务星星", &player::HomeManager::AddStarCount);
    Button(list, "完成当前任务", &Hacker::CompleteSubMission);
    Int(list, "玩家体力", &Hacker::OnSetUserPower, "1000");

    Line(list, "任务：营地/关卡");
    Int(list, "添加主任务进度", &player::MissionDataHandler::AddMainMissionProgressForHacker, "5");
    // The first field is the slot index, one digit counted from 0; CompleteSubMission uses 0 to 3
    // for the same call. The second field is the progress to add.
    TwoInts(list, "添加子任务进度", 1, "1", 9, "1", &player::MissionDataHandler::AddSubMissionProgressForHacker);
    TwoInts(list, "设置子任务", 1, "0", 9, "0", &player::MissionDataHandler::SetSubMissionForHacker);

    Line(list, "游戏商店");
    Button(list, "刷新每日商店", &player::ShopDailyDataHandler::Update);
    using Four = InputHacker4Entity;
    Add<Four>(list, "设置每日商店内容", std::array<Four::Field, 4>{{{4, "0"}, {4, "0"}, {4, "0"}, {4, "0"}}},
              [](const Four::Values& v) { player::ShopDailyDataHandler::SetDailyShopInfo(v[0], v[1], v[2], v[3]); });

    Line(list, "Buff");
    // One handler serves the four rows, and `op` tells them apart. The lambda copies `op`, which
    // it has to: this array is gone when the function returns, while the rows live on.
    const std::pair<const char*, TalentOp> talentRows[] = {
        {"加成+", TalentOp::Add}, {"加成-", TalentOp::Sub}, {"加成*", TalentOp::Mul}, {"加成/", TalentOp::Div}};
    for (const auto& [title, op] : talentRows)
        TwoInts(list, title, 2, "1", 7, "0", [op](int type, int value) { OnTalent(op, type, value); });
    Button(list, "重置加成", &Hacker::OnResetTalent);

    Line(list, "Level");
    Button(list, "开关关卡列表关卡ID", [] {
        auto& settings = DebugSettingMngr::GetDebugSetting();
        settings.showLevelMapId = !settings.showLevelMapId;
    });
    // Starts empty on purpose of the parse rule: "Ok" does nothing until an id is typed, whereas a
    // "0" would be handed to the unlocking loop as a level id.
    Int(list, "解锁到指定关卡ID", &Hacker::OnUnlockUntilLevelId, "");
    Button(list, "解锁全部关卡", &Hacker::OnUnlockAllLevels);
    Button(list, "自定义关卡", &OpenWindow<CustomLevelSelector>);

    Line(list, "关卡宝箱");
    Int(list, "添加宝箱", [](int boxId) { player::LevelChestDataHandler::AddChest(boxId, 0); });
    TwoInts(list, "设置剩余时间", 1, "0", 7, "10", &Hacker::OnSetLevelChestRemainTime);

    Line(list, "SDK");
    Button(list, "激励视频", &Hacker::OnShowRewardAd);
    Add<InputStringHackerEntityList>(list, "Buid", nullptr, sdk::GameBuidManager::Buid());
    // The title must stay `kABTestRow` and the row an InputHacker1Entity, since FillABTestID finds
    // it by that title and casts it to that type. With either changed, the late fill would
    // silently stop working.
    Int(list, std::string(kABTestRow), &sdk::ABTestManager::ForceSetPlayerId, GetABTestID());

    Line(list, "引导");
    Button(list, "关闭引导", &Hacker::OnSkipGuide);
    Int(list, "引导ID", &Hacker::OnStartGuide);
    // What a start-up guide would be is not decided: the row takes a value and does nothing.
    Int(list, "设置启动引导", [](int) {});
    Button(list, "开启所有功能", &live_events::FeatureOpenManager::OpenAll);

    Line(list, "特殊活动");
    Line(list, "火龙活动");
    Button(list, "跳过等待时间", &live_events::EventFireDragonManager::DebugSkipWaitTime);
    Button(list, "完成所有任务(需要打开物品升级UI)", &Hacker::OnCompleteElementUpgrade);

    Line(list, "拼图活动");
    Int(list, "拼图块", &Hacker::OnPuzzlePicFinished, "101");
    TwoInts(list, "拼图碎片", 3, "101", 5, "10101", &Hacker::OnPuzzleFragFinished);
    Button(list, "结束拼图倒计时", &Hacker::OnPuzzleTimeOver);

    Line(list, "大富翁活动");
    Button(list, "重置预热弹窗", &Hacker::OnResetRichManWarmUp);

    Line(list, "安装时间");
    Int(list, "安装时间天数修改", &Hacker::OnChangeInstallTime);

    Line(list, "通行证");
    // The pass status is tested on every press, so outside a running pass the button stays visible
    // and does nothing. Claiming comes before the update here and in the weekly row; the season
    // row only updates.
    Button(list, "刷新每日任务", [] {
        if (!BattlePassRuns()) return;
        BattlePassManager::ClaimAllDailyMissions();
        BattlePassManager::UpdateDailyMissions();
    });
    Button(list, "刷新每周任务", [] {
        if (!BattlePassRuns()) return;
        BattlePassManager::ClaimAllWeekMissions();
        BattlePassManager::UpdateWeekMissions();
    });
    Button(list, "刷新赛季任务", [] {
        if (BattlePassRuns()) BattlePassManager::UpdateSeasonMissions();
    });
    // The four debug calls share the signature void(int), so plain function pointers are enough
    // and the loop below can wrap them all in the same status check.
    const std::pair<const char*, void (*)(int)> passRows[] = {
        {"完成每日任务", &BattlePassManager::CompleteDailyMissionDebug},
        {"完成每周任务", &BattlePassManager::CompleteWeekMissionDebug},
        {"完成赛季任务", &BattlePassManager::CompleteSeasonMissionDebug},
        {"添加积分", &BattlePassManager::AddPointDebug}};
    for (const auto& [title, action] : passRows)
        Int(list, title, [action](int value) {
            if (BattlePassRuns()) action(value);
        });

    Line(list, "漂浮物礼包");
    Add<InformationEntity>(list, &Hacker::GetFloatingBundleInformation);
    // Information rows are read at every draw, possibly before the player exists, hence the check
    // inside the lambda. Its return type is deduced, so both returns must be exactly a vector of
    // strings; a braced list alone would not compile.
    Add<InformationEntity>(list, [] {
        if (!player::PlayerManager::IsInited()) return std::vector<std::string>{"PlayerManger not inited"};
        return live_events::FloatingBundleManager::GetFloatingAdDebugInfo();
    });
    Int(list, "增加游戏时间", &Hacker::OnAddPlayTime, "600");
    Button(list, "创建", &live_events::FloatingBundleManager::DeliverFloatingBundleDebug);

    Line(list, "多语言");
    Button(list, "设置多语言", &OpenWindow<LangDebugCfg>);
    Button(list, "对话框", &OpenWindow<DialogDebug>);

    Line(list, "Fps/Log/Profile/etc.");
    Button(list, "开关WebSocketServer", &ULog::SwitchWebServer);
    Button(list, "开启/关闭", &Hacker::OnSwitchProfileButton);

    Line(list, "Conversion Schema [iOS]");
    Button(list, "registerApp", &sdk::ConversionSchemaHelper::Register);
    Int(list, "updateValue", &sdk::ConversionSchemaHelper::Send);
    Button(list, "物品描边开启/关闭", &Hacker::OnSwitchOutlines);
}

// --- Daily ---------------------------------------------------------------------------------------

void Hacker::OnSetDailyTradeDisappear(int seconds) {
    // Both the row and its two time values must exist before they are indexed; otherwise the
    // countdown is left as it was.
    const auto* rule = design_data::ConfRuleParameter::Get(kRuleParameterRow);
    if (!rule || rule->DailyTradeTime.size() < 2) return;
    // The typed seconds are shifted by the distance between the two configured times. With times
    // of 100 and 400 and 30 typed, the countdown is set to 30 + 400 - 100 = 330.
    player::DailyTradeDataHandler::SetCountDown(seconds + rule->DailyTradeTime[1] - rule->DailyTradeTime[0]);
}

// The id is stored before it is tested, so a value below 1 is still written and replaces an
// earlier id. Only the lookup in the "dailytrade" table is skipped for it.
void Hacker::OnSetDebugDailyTradeID(int tradeId) {
    player::DailyTradeDataHandler::SetDebugTradeId(tradeId);
    if (tradeId < 1) return;
    QueryConfig("dailytrade", tradeId);
}

// Ids below 1 count as "none set" and give an empty text, which matches the test in
// OnSetDebugDailyTradeID and leaves the row's "Ok" idle until an id is typed.
std::string Hacker::GetDebugDailyTradeID() {
    const int id = player::DailyTradeDataHandler::GetDebugTradeId();
    return id < 1 ? std::string() : std::to_string(id);
}

std::string Hacker::GetABTestID() {
    // Asked before the start-up has settled the group, the manager would draw it here, from the
    // game's rolls instead of the device's id: the row then stays empty until the panel is
    // expanded (`FillABTestID`).
    if (!Preferences::Main().HasKey(sdk::ABTestDefine::PlayerGroupIdKey)) return {};
    return std::to_string(sdk::ABTestManager::GetPlayerId());
}

// Fills the row only while it is empty, so a value the user typed is never overwritten. If the
// group is still unsettled, GetABTestID returns an empty text again and the row simply waits for
// the next call. A row that is not found, or is of another type, gives a null pointer and is
// skipped.
void Hacker::FillABTestID() {
    auto* row = dynamic_cast<InputHacker1Entity*>(FindEntity(kABTestRow));
    if (row && row->Value(0).empty()) row->SetValue(0, GetABTestID());
}

// --- Home and missions ---------------------------------------------------------------------------

void Hacker::CompleteSubMission() {
    // Adds a progress of 1000 to each of the slots 0 to 3; it goes through the same call as the
    // panel's sub-mission row instead of marking anything finished itself.
    for (int index = 0; index < kSubMissionSlots; ++index)
        player::MissionDataHandler::AddSubMissionProgressForHacker(index, kSubMissionFullProgress);
}

void Hacker::OnSetUserPower(int value) {
    if (player::HomeManager::IsInited()) player::HomeManager::GetUserPowerInfo().SetPower(value);
}

// --- Talents -------------------------------------------------------------------------------------

void Hacker::OnTalent(TalentOp op, int type, int value) {
    // Called by the four buff rows with their fixed `op`. Valid types run from 0 to kTalentCount -
    // 1; anything else is dropped before a value is touched.
    player::TalentSystem* talents = player::PlayerManager::TalentSys();
    // Types outside the table, and a division by zero, would corrupt the saved values.
    if (!talents || type < 0 || type >= player::kTalentCount) return;
    // The cast does no checking of its own, so it has to stay below the range test.
    const auto talent = static_cast<player::TalentType>(type);
    switch (op) {
        case TalentOp::Add:
            talents->AddValue(talent, value);
            break;
        case TalentOp::Sub:
            talents->SubValue(talent, value);
            break;
        case TalentOp::Mul:
            talents->MulValue(talent, value);
            break;
        case TalentOp::Div:
            if (value != 0) talents->DivValue(talent, value);
            break;
    }
}

void Hacker::OnResetTalent() {
    if (player::TalentSystem* talents = player::PlayerManager::TalentSys()) talents->Reset();
}

// --- Levels --------------------------------------------------------------------------------------

void Hacker::OnUnlockUntilLevelId(int levelId) {
    // Walks the table in its own order and stops at the row of the given level, without a call for
    // that row. With levels 1, 2, 3, 4 and an id of 3, UnlockNewLevelFrom runs for 1 and 2. An id
    // found in no row runs through the whole table, as OnUnlockAllLevels does.
    for (const auto& level : design_data::ConfLevel::Data) {
        if (level.ID == levelId) return;
        player::LevelDataHandler::UnlockNewLevelFrom(level.ID);
    }
}

void Hacker::OnUnlockAllLevels() {
    for (const auto& level : design_data::ConfLevel::Data) player::LevelDataHandler::UnlockNewLevelFrom(level.ID);
}

void Hacker::OnSetLevelChestRemainTime(int slot, int seconds) {
    if (!player::PlayerManager::GetPlayerInfo()) return;
    // A reference into the player's record, so the new time stamp below is written to the record
    // itself and not to a copy.
    auto& chests = player::PlayerManager::GetLevelInfo().LevelChestInfo.ChestItems;
    if (slot < 0 || slot >= static_cast<int>(chests.size())) return;
    auto& chest = chests[static_cast<std::size_t>(slot)];
    // Only a chest whose countdown is running has a remaining time to change; the others keep
    // their stamp.
    if (chest.Status != save::LevelChestItemInfo::LevelChestStatus::InProgress) return;
    // The record holds a moment, not a duration: at a current time of 5,000 seconds, typing 10
    // stores 5,010. Zero or a negative number puts the moment at or before now.
    chest.TimeStamp = core::UserTimeStamp::currentTimeSeconds() + seconds;
}

// --- SDK and tutorial ----------------------------------------------------------------------------

void Hacker::OnShowRewardAd() {
    sdk::GameSDKManager::ShowRewardAd(kRewardAdId, "test", {}, kRewardAdWait);
}

// Used by the panel's button, by OnStartGuide and by the Z shortcut. The guide's visible parts go
// first, then the running guide is stopped, and the records are changed last. The open-guide flag
// is written only when player data is loaded; the other steps run regardless.
void Hacker::OnSkipGuide() {
    ui::UIManager::CloseUI<ui::TalkUI>();
    tutorial::GuideManager::HideHand();
    tutorial::GuideManager::HideMask();
    tutorial::GuideManager::StopCurrentGuide();
    if (player::PlayerManager::GetPlayerInfo()) player::PlayerManager::GetGuideInfo().SetOpenGuide(false);
    tutorial::GuideManager::SkipAndSetGuideInfos();
}

void Hacker::OnStartGuide(int guideId) {
    // Clears away a guide that may be running, with its dialog, hand and mask, so that the
    // requested one does not start on top of it.
    OnSkipGuide();
    tutorial::GuideManager::StartGuideWithGuideIDForHacker(guideId);
}

// --- Events --------------------------------------------------------------------------------------

void Hacker::OnCompleteElementUpgrade() {
    const Ref<screens::WorldElementQuestUpgradeUI> screen =
        ui::UIManager::FindUI<screens::WorldElementQuestUpgradeUI>();
    // Works on the item shown in the upgrade screen, so that screen has to be open, as the
    // button's label says. No screen or no item means nothing happens.
    if (!screen) return;
    if (const auto element = screen->GetItem()) world::ElementUpDataHandler::CompleteMissionForDebug(*element);
}

// Finishing a picture means finishing each of its fragments, through the same call as
// OnPuzzleFragFinished. An unknown picture id does nothing.
void Hacker::OnPuzzlePicFinished(int picId) {
    const live_events::PuzzlePicInfo* picture = live_events::PuzzleEventManager::GetPuzzlePicInfo(picId);
    if (!picture) return;
    // A copy of the ids: finishing a fragment may change the picture's record.
    std::vector<std::int32_t> fragments;
    fragments.reserve(picture->PuzzleFragInfos.size());
    for (const auto& fragment : picture->PuzzleFragInfos) fragments.push_back(fragment.PuzzleFragId);
    for (const std::int32_t fragment : fragments)
        live_events::PuzzleEventDataHandler::OnPuzzleFragFinish(picId, fragment);
}

void Hacker::OnPuzzleFragFinished(int picId, int fragId) {
    live_events::PuzzleEventDataHandler::OnPuzzleFragFinish(picId, fragId);
}

void Hacker::OnPuzzleTimeOver() {
    live_events::PuzzleEventDataHandler::SetPuzzlePicTimeOver();
}

void Hacker::OnResetRichManWarmUp() {
    if (!player::PlayerManager::GetPlayerInfo()) return;
    // Must be a reference: the two flags are cleared in the player's own record, and a copy would
    // lose the change.
    auto& record = player::PlayerManager::GetInfo().EventRichManInfo;
    record.IsEventWarmUpAnimPlayed = false;
    record.IsEventOpenAnimPlayed = false;
}

void Hacker::OnChangeInstallTime(int days) {
    if (!player::PlayerManager::GetPlayerInfo()) return;
    save::VersionInfo& version = player::PlayerManager::GetVersionInfo();
    // The typed days are an offset to the stored install time: 2 moves it 172,800,000 ms later, -2
    // the same span earlier.
    version.SetInstallTimeForHacker(version.InstallTime + static_cast<std::int64_t>(days) * kDayMilliseconds);
}

// Runs at every draw of an expanded information row, so it should stay a cheap read without side
// effects. Until the player is ready it returns a single notice line instead of touching the
// managers below.
std::vector<std::string> Hacker::GetFloatingBundleInformation() {
    using live_events::FloatingBundleManager;
    if (!player::PlayerManager::IsInited()) return {"PlayerManger not inited"};
    const player::BehaviorDataManager* behaviour = player::BehaviorDataManager::Instance();
    // Without a behaviour manager the total counts as 0, and the row then shows the match for an
    // amount of 0.
    const double paid = behaviour ? behaviour->GetPurchaseTotalChargeInUSD() : 0;
    // The band's row, not the bundle it rolls for: the row is what the amount matches.
    int configId = 0;
    // The row id comes back through `configId`; the return value is ignored.
    FloatingBundleManager::GetMatchedFloatingBundleChargeID(static_cast<float>(paid), configId);
    // The first line is the update moment minus now, so 1,300 against 1,000 reads 300 seconds, and
    // it turns negative once the moment has passed. In the last line std::string is needed because
    // two character pointers cannot be joined with `+`.
    return {
        fmt::format("距离下一次更新:{}秒",
                    FloatingBundleManager::GetUpdateTimeStamp() - core::UserTimeStamp::currentTimeSeconds()),
        fmt::format("当前内购金额(USD):{}", paid),
        fmt::format("当前金额匹配的配置表ID:{}", configId),
        fmt::format("当前游戏时间:{}", FloatingBundleManager::GetGameTime()),
        std::string("当天是否已推送:") + (FloatingBundleManager::IsBundleReviewedToday() ? "是" : "否"),
    };
}

void Hacker::OnAddPlayTime(int seconds) {
    // Play time only moves forward, so zero and negative input is ignored. The whole span goes
    // into a single Tick: 600 is one step of 600, not many small frames.
    if (seconds > 0) live_events::FloatingBundleManager::Tick(static_cast<float>(seconds));
}

// --- Switches ------------------------------------------------------------------------------------

void Hacker::OnSwitchProfileButton() {
    auto& settings = DebugSettingMngr::GetDebugSetting();
    // The flag is flipped first, because both the save and the choice between Create and Destroy
    // below use the new value.
    settings.showProfileBtn = !settings.showProfileBtn;
    DebugSettingMngr::SaveAll();
    // The switch shows or hides the on-screen debugger (frame rate, log, information, profiler).
    if (settings.showProfileBtn)
        UDebugger::Create();
    else
        UDebugger::Destroy();
    Collapse();
}

void Hacker::OnSwitchOutlines() {
    // `DoDraw` is also what the next press tests, so both branches must update it along with the
    // call; otherwise the button would repeat the same half of the switch.
    if (DrawColliderOutline::DoDraw) {
        DrawColliderOutline::DoDraw = false;
        DrawColliderOutline::DontDraw();
    } else {
        DrawColliderOutline::DoDraw = true;
        DrawColliderOutline::Draw();
    }
}

}  // namespace torv::debug::hacker
