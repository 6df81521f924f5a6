/*
 * Builds the game's analytics events and hands them to AnalyticsManager, holding them in one queue
 * until the services are ready. The event builders go through SendCommon, which puts the session
 * id first, then through Send and SendWithProb, which either queue or deliver. MarkAnalyzeReady
 * only sets a flag; the queue is emptied by the next Update or by the next event that passes the
 * probability draw, whichever comes first. Screen, level and activity facts come from callbacks
 * set with SetWhereabouts, so they should be set before events that report them. Code that calls
 * Send directly gets no session id.
 */
#include "sdk/events/common_event.h"

#include <deque>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "save/records/level_records.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/statistics/analyzer_td_event.h"

namespace torv::sdk {

namespace {

constexpr int kAlwaysSend = 100;
/// The gem shop opened from the common shop.
constexpr int kIapFromCommonShop = 1;

// Owns its name and arguments, because an event can wait in the queue long after the caller's
// string views are gone.
struct PendingEvent {
    std::string name;
    AnalyticsArgs args;
    AnalyticsPlatform platform;
    std::function<void()> callback;
};

// Built on first use, so a call made while another file's statics are being initialised still
// finds a usable queue.
std::deque<PendingEvent>& Pending() {
    static std::deque<PendingEvent> pending;
    return pending;
}

// The callback runs at delivery, not when the event was asked for, so for a queued event it may
// run much later. It must therefore hold copies of what it needs, not references to the caller's
// locals.
void Deliver(PendingEvent& e) {
    AnalyticsManager::LogEvent(e.name, e.args, e.platform);
    if (e.callback) e.callback();
}

/// Sends what waited, in the order it was asked for; events added meanwhile wait behind.
void Flush() {
    auto& pending = Pending();
    while (!pending.empty()) {
        // Moved out and popped before delivery: a callback may send another event, which enters
        // Flush again, and that inner call must not meet this one a second time.
        PendingEvent e = std::move(pending.front());
        pending.pop_front();
        Deliver(e);
    }
}

// The id is fixed when the event is built. An event that waits keeps the session it was asked for
// in, even if ResetSessionID runs before it goes out.
AnalyticsArgs WithSession(AnalyticsArgs args) {
    args.insert(args.begin(), {"ses_id", CommonEvent::GetSessionID()});
    return args;
}

void SendCommon(std::string_view name, AnalyticsArgs args, AnalyticsPlatform platform = kFirebaseBrackwell,
                std::function<void()> callback = {}) {
    CommonEvent::Send(name, WithSession(std::move(args)), platform, std::move(callback));
}

CommonEvent::Whereabouts& Place() {
    static CommonEvent::Whereabouts place;
    return place;
}

/// The answer to one question of the whereabouts; no, or 0, without one.
template <class Answer>
Answer Ask(Answer (*question)()) {
    // Answer{} is false for the bool questions and 0 for the int ones, so events can be built
    // before SetWhereabouts was called.
    return question ? question() : Answer{};
}

bool IsCampLoaded() {
    return Ask(Place().isCampLoaded);
}
bool IsLevelLoaded() {
    return Ask(Place().isLevelLoaded);
}
bool IsActivityLoaded() {
    return Ask(Place().isActivityLoaded);
}
int CurrentLevelId() {
    return Ask(Place().currentLevelId);
}
int CurrentActivityId() {
    return Ask(Place().currentActivityId);
}
int PlayedLevelCount() {
    return Ask(Place().playedLevelCount);
}

}  // namespace

void CommonEvent::MarkAnalyzeReady() {
    _isReadyToSend = true;
}

std::string CommonEvent::GetSessionID() {
    // 0 stands for no session yet; ResetSessionID puts it back, and the next call here takes a new
    // time.
    if (_sessionID == 0) _sessionID = core::UserTimeStamp::currentTimeMillis();
    return std::to_string(_sessionID);
}

void CommonEvent::ResetSessionID() {
    _sessionID = 0;
}

void CommonEvent::Send(std::string_view name, AnalyticsArgs args, AnalyticsPlatform platform,
                       std::function<void()> callback) {
    SendWithProb(name, std::move(args), platform, kAlwaysSend, std::move(callback));
}

void CommonEvent::SendWithProb(std::string_view name, AnalyticsArgs args, AnalyticsPlatform platform, int probability,
                               std::function<void()> callback) {
    // The draw is made when the event is asked for, so a dropped event never enters the queue.
    // With probability 30 a draw of 12 sends and a draw of 45 drops; at 100 or more no draw is
    // made at all.
    if (probability < kAlwaysSend && Random::Range(0, kAlwaysSend) >= probability) return;
    PendingEvent e{std::string(name), std::move(args), platform, std::move(callback)};
    if (!_isReadyToSend) {
        Pending().push_back(std::move(e));
        return;
    }
    // The services can become ready between two frames, with older events still queued. Flushing
    // first keeps this newer event from overtaking them.
    Flush();
    Deliver(e);
}

void CommonEvent::Update() {
    if (_isReadyToSend) Flush();
}

std::size_t CommonEvent::PendingCount() {
    return Pending().size();
}

void CommonEvent::SetWhereabouts(const Whereabouts& whereabouts) {
    Place() = whereabouts;
}

// Waiting events are discarded without running their callbacks. The state is spread over function
// statics and nested structs, so a new static field needs its own line here.
void CommonEvent::ResetForTests() {
    Pending().clear();
    Place() = {};
    _isReadyToSend = false;
    _sessionID = 0;
    PerfMonitor::_lastPauseTimestamp = 0;
    PerfMonitor::_isReboot = false;
    PerfMonitor::_isLoadFinish = false;
    PerfMonitor::_loadingTotalPauseTime = 0;
    DiamondShopPage::_payid = 0;
    DiamondShopPage::_transactionIDRecords.clear();
}

// --- start-up timing ---

void CommonEvent::PerfMonitor::Event(std::string_view step) {
    Event(step, static_cast<float>(Clock::RealTime()));
}

void CommonEvent::PerfMonitor::Event(std::string_view step, float totalTimeSecond) {
    // A start step that arrives after loading had finished means a second start in the same
    // process. The finished flag must be read before it is cleared. _isReboot then stays true
    // until ResetForTests, while both flags change at once even if the event itself has to wait.
    if (step == Step_Engine_Start) {
        if (_isLoadFinish) _isReboot = true;
        _isLoadFinish = false;
    } else if (step == Step_Main_Enter) {
        _isLoadFinish = true;
    }
    const std::string stepText(step);
    // The step text and the time are captured by value, since the view passed in may be gone at
    // delivery. The loading-time report is tied to the callback, so it goes out together with the
    // event.
    SendCommon(name, {{"type", "app_start"}, {"step", stepText}, {"total_time", totalTimeSecond}},
               Platform_Firebase_Brackwell, [stepText, totalTimeSecond] {
                   AnalyzerTD::Event::EventLoadingTime(stepText, totalTimeSecond);
                   // The summary belongs to the first load only, when the main scene is entered.
                   // It leaves out the time spent in the background: a total of 12.5 seconds with
                   // 4 seconds paused reports 8.5.
                   if (_isReboot || stepText != Step_Main_Enter) return;
                   const float paused = _loadingTotalPauseTime;
                   _loadingTotalPauseTime = 0;
                   AnalyzerTD::Event::EventLoadingTime(Report_Summary, totalTimeSecond - paused);
               });
}

void CommonEvent::PerfMonitor::OnApplicationPause(bool paused) {
    // Pauses count only while loading; after the main scene is entered they no longer touch the
    // sum.
    if (_isLoadFinish) return;
    const auto now = static_cast<float>(Clock::RealTime());
    if (paused) {
        _lastPauseTimestamp = now;
        return;
    }
    // A timestamp of 0 means no pause is open, so a resume without a pause adds nothing. Paused at
    // 3.0 and resumed at 5.5 adds 2.5 seconds; clearing the timestamp keeps a second resume from
    // counting the same pause again.
    if (_lastPauseTimestamp > 0) _loadingTotalPauseTime += now - _lastPauseTimestamp;
    _lastPauseTimestamp = 0;
}

// --- screens and dialogs ---

std::string_view CommonEvent::FromSource::GetSrcFrom() {
    // The camp is asked first and wins if a level is loaded too. The level map is the fallback, so
    // it is also the answer while no whereabouts are set.
    if (IsCampLoaded()) return Source_From_Camp;
    if (IsLevelLoaded()) return Source_From_Level;
    return Source_From_Level_Map;
}

std::string_view CommonEvent::FromSource::GetSrcFrom(EnumCode iapFromType) {
    return iapFromType.value == kIapFromCommonShop ? Source_From_Elf_Shop : GetSrcFrom();
}

void CommonEvent::Scene::Show(std::string_view type, std::string_view sceneID) {
    SendCommon("scr_show", {{"game_id", std::string(sceneID)}, {"scr_name", std::string(type)}});
}

std::string CommonEvent::Dialog::_GetCurrentGameID() {
    // A loaded level takes precedence over a loaded activity. With neither, the id is empty text
    // rather than "0".
    if (IsLevelLoaded()) return std::to_string(CurrentLevelId());
    if (IsActivityLoaded()) return std::to_string(CurrentActivityId());
    return {};
}

void CommonEvent::Dialog::Show(std::string_view type, bool isByClick, int gameId) {
    SendCommon("dlg_show", {{"game_id", gameId != 0 ? std::to_string(gameId) : _GetCurrentGameID()},
                            {"dlg_name", std::string(type)},
                            {"timing", isByClick ? "click" : "auto"},
                            {"source", std::string(FromSource::GetSrcFrom())}});
}

void CommonEvent::SettingSwitch::Switch(std::string_view switchName, bool isOn) {
    SendCommon("sw_click",
               {{"sw_name", std::string(switchName)}, {"state", isOn ? "on" : "off"}, {"source", "setting_scr"}});
}

// --- levels and activities ---

int CommonEvent::LevelStart::_GetPlayedLevelCount() {
    return PlayedLevelCount();
}

void CommonEvent::LevelStart::PlayNormal(int levelID, std::string_view playType, int needPower, int playCount) {
    SendCommon("level_start", {{"source", std::string(playType)},
                               {"type", "normal"},
                               {"chalices", needPower},
                               {"layer", _GetPlayedLevelCount()},
                               {"game_id", levelID},
                               {"enter_num", playCount}});
}

void CommonEvent::LevelStart::PlayChallenge(int levelID, std::string_view playType, int needPower, int limitTime,
                                            int playCount, int passCount) {
    // "clayer" is the round being started, one above the rounds already passed: with 2 passed it
    // reports 3.
    SendCommon("level_start", {{"source", std::string(playType)},
                               {"type", "challenge"},
                               {"chalices", needPower},
                               {"layer", _GetPlayedLevelCount()},
                               {"game_id", levelID},
                               {"clayer", passCount + 1},
                               {"time_limit", limitTime},
                               {"enter_num", playCount}});
}

std::string_view CommonEvent::LevelEnd::ResultOf(EnumCode exitType) {
    enum { Failure = 1, Success = 2, Reset = 5 };
    // Only 1, 2 and 5 have their own result. Leaving for the level map (3) or the camp (4) is
    // reported as "quit", just like 0, and so is an unknown code.
    switch (exitType.value) {
        case Failure:
            return "fail";
        case Success:
            return "success";
        case Reset:
            return "reset";
        default:
            return "quit";
    }
}

void CommonEvent::LevelEnd::ExitNormal(int levelID, EnumCode exitType, int levelScore, int levelDuration, int starNum) {
    SendCommon("level_end", {{"result", std::string(ResultOf(exitType))},
                             {"type", "normal"},
                             {"game_id", levelID},
                             {"star_num", starNum},
                             {"score", levelScore},
                             {"time", levelDuration}});
}

void CommonEvent::LevelEnd::ExitChallenge(int levelID, EnumCode exitType, int passCount, int levelScore, int timeLimit,
                                          int levelDuration) {
    SendCommon("level_end", {{"result", std::string(ResultOf(exitType))},
                             {"type", "challenge"},
                             {"game_id", levelID},
                             {"clayer", passCount},
                             {"time_limit", timeLimit},
                             {"score", levelScore},
                             {"time", levelDuration}});
}

void CommonEvent::ActivityStart::Enter(int activityID, int enterCount, EnumCode fromType) {
    // Any source other than 1 is reported as "entrance".
    constexpr int kAlert = 1;
    SendCommon("activity_start", {{"source", fromType.value == kAlert ? "alert" : "entrance"},
                                  {"game_id", activityID},
                                  {"enter_num", enterCount}});
}

void CommonEvent::ActivityEnd::Progress(int activityID, int score, int mergeCount, int forceWorkCount, int healedLand,
                                        int timeSpend, int rewardReachCount, int starCount) {
    SendCommon("activity_progress", {{"game_id", activityID},
                                     {"score", score},
                                     {"merge_count", mergeCount},
                                     {"force_work_count", forceWorkCount},
                                     {"healed_land", healedLand},
                                     {"time", timeSpend},
                                     {"reward_num", rewardReachCount},
                                     {"start_num", starCount}});
}

// --- currencies ---

std::string_view CommonEvent::PropResource::PropName(EnumCode curType) {
    // Every code except 0 and 1 is reported as "diamond", so a new currency needs its own case
    // here.
    enum { Wood = 0, Coin = 1 };
    switch (curType.value) {
        case Coin:
            return "coin";
        case Wood:
            return "timber";
        default:
            return "diamond";
    }
}

// Several codes share one name: 4, 5 and 10 are all "sell_element", and 12 and 17 both
// "level_reward", so the code cannot be recovered from the report. Codes without a case, such as
// 7, 8 and 9, become "unknown".
std::string_view CommonEvent::PropResource::SourceName(EnumCode sourceType) {
    switch (sourceType.value) {
        case 2:
        case 3:
            return "element";
        case 4:
        case 5:
        case 10:
            return "sell_element";
        case 6:
            return "charge";
        case 11:
            return "open_jar";
        case 12:
            return "level_reward";
        case 13:
            return "open_box";
        case 14:
            return "level_box";
        case 15:
            return "level_time";
        case 16:
            return "restore_power";
        case 17:
            return "level_reward";
        case 18:
            return "skip_quest";
        case 19:
            return "trade_shop";
        case 20:
            return "shop_purchase";
        case 21:
            return "update_element";
        case 22:
            return "event_reward_spin";
        case 23:
            return "recall_npc";
        case 24:
            return "event_chest_purchase";
        default:
            return "unknown";
    }
}

namespace {

// Shared by gains and spends, so both carry the same fields. `total` goes out as "prop_left" just
// as the caller passes it; nothing here computes the balance.
void SendProp(std::string_view name, int sourceId, EnumCode sourceType, EnumCode curType, int amount, int total) {
    using P = CommonEvent::PropResource;
    SendCommon(name, {{"prop_name", std::string(P::PropName(curType))},
                      {"source", std::string(P::SourceName(sourceType))},
                      {"source_id", std::to_string(sourceId)},
                      {"prop_num", amount},
                      {"prop_left", total}});
}

}  // namespace

void CommonEvent::PropResource::Get(int elementId, EnumCode sourceType, EnumCode curType, int add, int total) {
    if (add <= 0) return;
    SendProp("prop_get", elementId, sourceType, curType, add, total);
}

void CommonEvent::PropResource::Use(int sourceId, EnumCode sourceType, EnumCode curType, int useValue, int total) {
    // Unlike Get, this does not filter the amount, so a spend of 0 is sent as well.
    SendProp("prop_use", sourceId, sourceType, curType, useValue, total);
}

// --- the gem shop ---

void CommonEvent::DiamondShopPage::Show(EnumCode iapFromType) {
    // Each opening of the shop gets a new pay id, which links its later clicks and purchase. It
    // must be set before the event is built, because GetPayID reads it for the arguments.
    _payid = core::UserTimeStamp::currentTimeMillis();
    SendCommon("item_scr_show",
               {{"scr_name", "diamond_shop"},
                {"source", std::string(FromSource::GetSrcFrom(iapFromType))},
                {"pay_id", GetPayID()}},
               Platform_All);
}

void CommonEvent::DiamondShopPage::Click(int shopChargeId, EnumCode iapFromType) {
    // With an id missing from the table the click is still sent, with empty button and item names.
    const auto* row = design_data::ConfShopCharge::Get(shopChargeId);
    SendCommon("item_btn_click",
               {{"btn_name", row ? row->Name : std::string()},
                {"source", std::string(FromSource::GetSrcFrom(iapFromType))},
                {"item_name", row ? row->GooglePlayBundle : std::string()},
                {"pay_id", GetPayID()}},
               Platform_All);
}

std::string CommonEvent::DiamondShopPage::GetPayID(std::string_view transactionID) {
    // The id recorded for the transaction wins, even if the shop was opened again since. Without a
    // record, or with a recorded 0, the current page's id is used, and empty text if there is
    // none.
    if (!transactionID.empty())
        if (auto it = _transactionIDRecords.find(transactionID); it != _transactionIDRecords.end() && it->second != 0)
            return std::to_string(it->second);
    return _payid == 0 ? std::string() : std::to_string(_payid);
}

void CommonEvent::DiamondShopPage::Reset(std::string_view transactionID) {
    // The page's id is filed under the transaction before it is cleared, so that GetPayID can
    // still find it for a purchase that completes after the page was reset.
    if (!transactionID.empty()) _transactionIDRecords[std::string(transactionID)] = _payid;
    _payid = 0;
}

}  // namespace torv::sdk
