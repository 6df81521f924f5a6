/*
 * Runs the activity from the server's answer to the player's visit. RequestActivity fetches the
 * event, OnEventResponse stores it, brings the saved record in line with it and offers the fitting
 * screen, and Tick then compares the status about once a second to announce changes. The requested
 * event decides the timing and status, while names, pictures, prices and rewards come from the
 * design row of the saved activity. Entering and leaving go through a world change, with an
 * ActivityController alive for the length of the visit. One State object is shared by these
 * functions, so Startup and Shutdown must frame its use.
 */
#include "live_events/activity/activity_manager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/assets/asset_uri.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "live_events/activity/activity_controller.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/schedule/raw_event_data_handle.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/net/request_helper.h"
#include "save/records/player_info.h"
#include "screens/activity/activity_reward_ui.h"
#include "screens/activity/activity_warm_up_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/loading/loading_screens.h"
#include "world/core/world_manager.h"
#include "world/query/world_helper.h"

namespace torv::live_events {

namespace {

using design_data::ConfEvent;

// The manager's memory for one run of the program. Shutdown clears the request, the event and the
// visit, but the auto-open mark, the last status and the timer stay until ResetForTests.
struct State {
    // True once an answer was read, even one that names no activity. It stops further requests and
    // moves the status on from NotRequested.
    bool _isRequestSuccess = false;
    // Set when an entry screen has been queued; after that, calls without the force flag do
    // nothing.
    bool _hasAutoOpenActivityUi = false;
    // Null when the answer held no activity, which together with _isRequestSuccess tells "no
    // event" from "not asked yet".
    std::unique_ptr<HandledEventData> _requestedEventData;
    // Held while a request is under way, which keeps a second one from starting.
    save::HttpRequestPtr _request;
    /// Tells a late answer from an earlier run's request.
    int _generation = 0;
    // Exists from EnterActivity to ExitActivity or Shutdown, and so also marks that a visit is
    // going on.
    std::unique_ptr<ActivityController> _activityController;
    ActivityStatus _lastActivityStatus = ActivityStatus::NotRequested;
    /// A change into the activity world is under way (its transition runs before its cover shows).
    bool _switching = false;
    float _timer = 0;
    bool _started = false;
    /// An automatic entry screen put off while a starter box's card is up, with its force flag.
    std::optional<bool> _waitingAutoOpen;
};

State& S() {
    static State state;
    return state;
}

// The row of the activity in the player record, which outlasts the server's event. Rewards and
// pictures therefore stay available after the event is gone from the answer.
const ConfEvent* SavedRow() {
    const int id = ActivityManager::GetCurrentActivityId();
    return id > 0 ? ConfEvent::Get(id) : nullptr;
}

std::int64_t DeviceNow() {
    return core::UserTimeStamp::currentTimeSeconds();
}

/// Design addresses name picture sheets "atlas/..."; the packer files pictures under "art/...".
std::string PackedPath(const std::string& path) {
    constexpr std::string_view kAtlas = "atlas/", kArt = "art/";
    // "atlas/activity/x" becomes "art/activity/x"; a path without the prefix passes through
    // unchanged.
    return path.starts_with(kAtlas) ? std::string(kArt) + path.substr(kAtlas.size()) : path;
}

/// A picture of the saved activity's theme, kept for the caller as a stable address.
const core::AssetUri* ThemePicture(std::string_view name) {
    static std::map<std::string, core::AssetUri, std::less<>> cache;
    const std::string path = PackedPath(ActivityManager::GetActivityResourcePath());
    const std::string key = path + "/" + std::string(name);
    // Entries are not erased, and a std::map does not move its nodes when it grows, so the
    // returned address stays valid. The key includes the theme path, so another theme gets its own
    // entry.
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, core::AssetUri(path, name)).first;
    return &it->second;
}

// The caller chooses the font column through a member pointer. An empty column or a missing row
// gives null, which users of the title and advertise colours must handle.
const core::AssetUri* FontMaterial(const std::string ConfEvent::* column) {
    static std::map<std::string, core::AssetUri, std::less<>> cache;
    const ConfEvent* row = SavedRow();
    if (!row || (row->*column).empty()) return nullptr;
    const std::string& name = row->*column;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, core::AssetUri("font/font_new_1", name)).first;
    return &it->second;
}

// While one of these is open an automatic entry screen is dropped, not put off as it is for the
// starter box card.
constexpr std::string_view kLevelEntryScreens[] = {"LevelDetailUI", "ChallengeDetailUI"};
/// The card that introduces a starter box: it holds the world until a tap and is no queued popup,
/// so an entry screen queued meanwhile would open over it.
constexpr std::string_view kStarterBoxCard = "NewResourceChestUI";

bool AnyOpen(std::span<const std::string_view> names) {
    return std::ranges::any_of(names, [](std::string_view n) { return static_cast<bool>(ui::UIManager::FindUI(n)); });
}

}  // namespace

save::ActivityInfo* ActivityManager::Info() {
    save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    return player ? &player->Activity : nullptr;
}

std::int64_t ActivityManager::Now() {
    // The device clock stands in until the server time is known. GetActivityStatus does not use
    // this fallback and reports ServerTimeNotValidated instead.
    return core::ServerTimeManager::IsRequestSuccess() ? core::ServerTimeManager::TimeStamp() : DeviceNow();
}

// --- Life cycle ---------------------------------------------------------------------------------

void ActivityManager::Startup() {
    S()._started = true;
    RequestActivity();
    core::EventManager::Register(&ActivityManager::OnFeatureOpen);
    core::EventManager::Register(&ActivityManager::OnPurchase);
}

// The visit is advanced first, then a screen that was put off is tried again, and last comes the
// status check.
void ActivityManager::Tick(float dt) {
    State& s = S();
    if (s._activityController) s._activityController->Tick(dt);
    if (s._waitingAutoOpen && !ui::UIManager::FindUI(kStarterBoxCard)) {
        const bool forceShow = *s._waitingAutoOpen;
        // Cleared before the call, because the call may put a new value in the same field and that
        // must not be wiped.
        s._waitingAutoOpen.reset();
        OnAutoOpenActivityEnterUI(forceShow);
    }
    s._timer += dt;
    if (s._timer > 1) {
        // Subtracting keeps the remainder, so 1.02 leaves 0.02 and the rhythm does not drift.
        // After a long frame of 3.5 seconds the missed checks run one per tick.
        s._timer -= 1;
        CheckStatusChange();
    }
}

void ActivityManager::Shutdown() {
    State& s = S();
    if (s._request) s._request->Abort();
    s._request.reset();
    // An answer that still arrives after the abort carries the old number and is ignored by the
    // callback in RequestActivity.
    ++s._generation;
    s._isRequestSuccess = false;
    s._requestedEventData.reset();
    core::EventManager::UnRegister(&ActivityManager::OnFeatureOpen);
    core::EventManager::UnRegister(&ActivityManager::OnPurchase);
    // The controller is told to forget the visit instead of going through Exit, so no world change
    // follows from here.
    if (s._activityController) s._activityController->Forget();
    s._activityController.reset();
    s._waitingAutoOpen.reset();
    s._started = false;
}

void ActivityManager::ResetForTests() {
    // Shutdown has to run before the state is replaced, since it needs the request and the
    // controller to end them properly.
    Shutdown();
    S() = State{};
    ActivityDataHandler::ResetPending();
}

// --- Server and status --------------------------------------------------------------------------

void ActivityManager::RequestActivity() {
    State& s = S();
    // This makes the call repeatable: it does nothing while a request is under way or after an
    // answer was read.
    if (s._isRequestSuccess || s._request) return;
    if (save::RequestHelper::Domain().empty()) return;  // no server: nothing to ask, nothing named
    // Copied into the callback so that it can be compared with the number current when the answer
    // arrives.
    const int generation = s._generation;
    s._request = save::RequestHelper::GetEvent([generation](const save::HttpResponse& response) {
        if (generation != S()._generation) return;
        // Released before the answer is handled, so that a failed or unreadable answer leaves the
        // way open for another request.
        S()._request.reset();
        OnEventResponse(response);
    });
}

void ActivityManager::OnEventResponse(const save::HttpResponse& response) {
    State& s = S();
    // A failed request leaves _isRequestSuccess false, so the status stays NotRequested and the
    // saved activity is not treated as finished.
    if (response.Result != save::HttpResponse::Result::Success) return;
    save::ResponseData<save::EventData> envelope;
    if (!response.TryParse(envelope)) {
        // An answer that cannot be read says nothing about the event: asked again at the next
        // camp or level-map entry, and a running activity is not taken for ended.
        Log::Warning("the server's event answer cannot be read");
        return;
    }
    s._isRequestSuccess = true;
    std::unique_ptr<HandledEventData> handled;
    const HandleResult kind = RawEventDataHandle::Handle(envelope.Data ? &*envelope.Data : nullptr, handled);
    // Any other kind of result counts as no activity. CheckSavedData then keeps the record's ids,
    // and a saved activity reads as Finished.
    s._requestedEventData = kind == HandleResult::Activity ? std::move(handled) : nullptr;
    // The record is updated before anything reads it: the status, the listeners of the event and
    // both screen checks below depend on its ids and flags.
    CheckSavedData();
    // Stored without a status change event, since ActivityRequestedEvent tells listeners already.
    // CheckStatusChange then reports just what differs from this point on.
    s._lastActivityStatus = GetActivityStatus();
    core::EventManager::Send(core::ActivityRequestedEvent{});
    OnAutoOpenActivityEnterUI(false);
    CheckOpenActivityFinishUI();
}

// Pays a point reward the player did not collect, straight into the camp. It asks for attendance
// and an open claim, and closes the claim even when no stage was reached, so a second call does
// nothing.
void ActivityManager::SettlePointReward() {
    save::ActivityInfo* info = Info();
    if (!info || !info->IsAttendActivity || info->IsClaimedPointReward) return;
    ActivityDataHandler::PushActivityRewardById(info->ActivityId, info->Point);
    info->IsClaimedPointReward = true;
}

void ActivityManager::CheckSavedData() {
    save::ActivityInfo* info = Info();
    if (!info) return;
    // Once the time for collecting is over, the reward is paid without the player's help. Until
    // then it is left for the reward screen.
    if (info->ActivityId > 0 && !IsCurrentActivityInDispatchRewardDuration()) SettlePointReward();
    const HandledEventData* event = S()._requestedEventData.get();
    if (!event) return;
    // ID marks one run of an event and ActivityId its design row, so the same activity held again
    // under a new ID starts with a fresh record.
    if (event->ID() != info->ID) {
        // Must come before Reset, while the record still holds the activity id and the points the
        // payment is worked out from. If the check above has already paid, the flag makes this a
        // no-op.
        SettlePointReward();
        info->Reset();
        ActivityDataHandler::ResetPending();
        info->ID = event->ID();
    }
    // Copied on each answer, also for a known event, so a changed end time takes effect. The saved
    // end time is what the collecting period is measured from when the server no longer names the
    // event.
    info->ActivityId = event->EventId();
    info->ActivityEndTimeStamp = event->EndTime();
}

TimeStatus ActivityManager::TimeStatusAt(std::int64_t start, std::int64_t end, std::int64_t now) {
    // The start belongs to the running time and the end does not. With start 1000 and end 2000,
    // 1000 and 1999 are InProgress and 2000 is Finished. Exactly WarmUpDuration before the start
    // is still BeforeWarmUp.
    if (now < start) return start - now < WarmUpDuration ? TimeStatus::InWamUp : TimeStatus::BeforeWarmUp;
    return now >= end ? TimeStatus::Finished : TimeStatus::InProgress;
}

// The order of the tests decides which reason wins. Time comes before version and design row, so a
// finished event reports Finished even to a game version it does not admit.
ActivityStatus ActivityManager::GetActivityStatus() {
    const State& s = S();
    if (!s._isRequestSuccess) return ActivityStatus::NotRequested;
    const HandledEventData* event = s._requestedEventData.get();
    // With no event in the answer, a saved activity counts as finished, which lets
    // CheckOpenActivityFinishUI still offer its reward.
    if (!event) return GetCurrentActivityId() < 1 ? ActivityStatus::None : ActivityStatus::Finished;
    if (!core::ServerTimeManager::IsRequestSuccess()) return ActivityStatus::ServerTimeNotValidated;
    const TimeStatus time = TimeStatusAt(event->StartTime(), event->EndTime(), core::ServerTimeManager::TimeStamp());
    if (time == TimeStatus::BeforeWarmUp) return ActivityStatus::BeforeWarmUp;
    if (time == TimeStatus::Finished) return ActivityStatus::Finished;
    // An empty minimum is compared as "0". The conditional makes a temporary string, and binding
    // it to a const reference keeps it alive to the end of the function.
    const std::string& minVersion = event->MinVersion().empty() ? std::string("0") : event->MinVersion();
    if (core::VersionCompare::compare(core::UserTimeStamp::getCurVersionName(), minVersion) < 0)
        return ActivityStatus::OutOfVersion;
    const ConfEvent* row = ConfEvent::Get(event->EventId());
    if (!row || !row->isOpen) return ActivityStatus::InvalidActivityId;
    // The two other time states have returned above, so what is left is either warm-up or
    // progress.
    return time == TimeStatus::InWamUp ? ActivityStatus::InWarmUp : ActivityStatus::InProgress;
}

TimeStatus ActivityManager::GetActivityLocalTimeStatus() {
    const HandledEventData* event = S()._requestedEventData.get();
    // BeforeWarmUp is the answer that keeps the entry hidden in IsActivityEntryCanShow.
    if (!event) return TimeStatus::BeforeWarmUp;
    return TimeStatusAt(event->StartTime(), event->EndTime(), DeviceNow());
}

bool ActivityManager::IsActivityEntryCanShow() {
    const ActivityStatus status = GetActivityStatus();
    if (status == ActivityStatus::InWarmUp || status == ActivityStatus::InProgress) return true;
    // The device clock is consulted solely while the server time is missing; a definite status
    // such as OutOfVersion hides the entry whatever the local time says.
    if (status != ActivityStatus::ServerTimeNotValidated) return false;
    const TimeStatus local = GetActivityLocalTimeStatus();
    return local == TimeStatus::InWamUp || local == TimeStatus::InProgress;
}

bool ActivityManager::IsActivityBundleCanShow() {
    return GetActivityStatus() == ActivityStatus::InProgress && FeatureOpenManager::IsActivityEntryOpen();
}

bool ActivityManager::IsCurrentActivityInDispatchRewardDuration() {
    const save::ActivityInfo* info = Info();
    if (!info) return false;
    // There is no lower bound, so this is also true while the activity runs. It means "not yet too
    // late to collect".
    return Now() < info->ActivityEndTimeStamp + DispatchRewardDuration;
}

std::int64_t ActivityManager::GetActivityStartTimeStamp() {
    const HandledEventData* event = S()._requestedEventData.get();
    return event ? event->StartTime() : 0;
}

std::int64_t ActivityManager::GetActivityEndTimeStamp() {
    const HandledEventData* event = S()._requestedEventData.get();
    return event ? event->EndTime() : 0;
}

std::int64_t ActivityManager::GetActivityComingTime() {
    const HandledEventData* event = S()._requestedEventData.get();
    // Becomes negative after the start: start 1000 at time 1060 gives -60. Without an event it is
    // 0, so 0 alone does not prove that an activity begins now.
    return event ? event->StartTime() - Now() : 0;
}

std::int64_t ActivityManager::GetActivityEndingTime() {
    const HandledEventData* event = S()._requestedEventData.get();
    return event ? event->EndTime() - Now() : 0;
}

int ActivityManager::GetCurrentActivityId() {
    const save::ActivityInfo* info = Info();
    return info ? info->ActivityId : 0;
}

const HandledEventData* ActivityManager::GetRequestedEventData() {
    // Still owned by the state; the pointer ends with the next handled answer or with Shutdown.
    return S()._requestedEventData.get();
}

void ActivityManager::CheckStatusChange() {
    State& s = S();
    const ActivityStatus status = GetActivityStatus();
    if (status != s._lastActivityStatus) {
        core::EventManager::Send(core::ActivityStatusChangeEvent(status));
        // Forced, because the warm-up screen has usually used up the automatic opening by the time
        // the activity starts, and the start needs a screen of its own.
        if (status == ActivityStatus::InWarmUp || status == ActivityStatus::InProgress)
            OnAutoOpenActivityEnterUI(true);
        else if (status == ActivityStatus::Finished)
            CheckOpenActivityFinishUI();
        s._lastActivityStatus = status;
    }
    // Checked on each pass and not just on a change, so a player who unlocks the entry in the
    // middle of the activity is counted as attending too.
    if (status == ActivityStatus::InProgress && FeatureOpenManager::IsActivityEntryOpen())
        if (save::ActivityInfo* info = Info()) info->IsAttendActivity = true;
}

// --- Screens and scene --------------------------------------------------------------------------

void ActivityManager::OnAutoOpenActivityEnterUI(bool forceShow) {
    State& s = S();
    // The unforced call comes from the server's answer or an unlocked entry, and gives way once a
    // screen was queued.
    if (!forceShow && s._hasAutoOpenActivityUi) return;
    if (ui::UIManager::FindUI(kStarterBoxCard)) {
        // A force flag once set is kept: false followed by true gives true, and true followed by
        // false stays true. Tick makes the call again when the card is gone.
        s._waitingAutoOpen = s._waitingAutoOpen.value_or(false) || forceShow;
        return;
    }
    if (s._switching || ui::UIManager::FindUI<ui::ReadyUI>() || AnyOpen(kLevelEntryScreens)) return;
    if (!world::WorldHelper::IsCampWorld() && !world::WorldHelper::IsLevelMap()) return;
    if (!FeatureOpenManager::IsActivityEntryOpen()) return;
    switch (GetActivityStatus()) {
        case ActivityStatus::InProgress:
            // An announcement still open at the start leads the player in by itself.
            if (ui::UIManager::FindUI<screens::ActivityWarmUpUI>()) return;
            ui::UIQueueHelper::Enqueue<screens::ActivityRewardUI>(true, true);
            break;
        case ActivityStatus::InWarmUp:
            ui::UIQueueHelper::Enqueue<screens::ActivityWarmUpUI>(true);
            break;
        // Returning here leaves _hasAutoOpenActivityUi unset, so a later unforced call can still
        // open a screen when the status allows it.
        default:
            return;
    }
    s._hasAutoOpenActivityUi = true;
}

// Offers the reward screen for a finished activity. The player must be in the camp, have attended,
// still be within the collecting period and have an open claim; after that period CheckSavedData
// pays instead.
void ActivityManager::CheckOpenActivityFinishUI() {
    if (!world::WorldManager::IsCampLoaded()) return;
    if (!FeatureOpenManager::IsActivityEntryOpen()) return;
    const save::ActivityInfo* info = Info();
    if (!info || !info->IsAttendActivity) return;
    if (!IsCurrentActivityInDispatchRewardDuration()) return;
    if (ActivityDataHandler::IsClaimedPointReward()) return;
    if (GetActivityStatus() != ActivityStatus::Finished) return;
    ui::UIQueueHelper::Enqueue<screens::ActivityRewardUI>(true, false);
}

void ActivityManager::SwitchSceneToActivity(EnterFromType fromType, bool isAutoOpen) {
    if (GetActivityStatus() != ActivityStatus::InProgress) return;
    if (world::WorldHelper::IsActivityWorld() || S()._switching) return;
    // Set before the transition begins, so another tap or an automatic entry screen cannot
    // interfere until the callback runs.
    S()._switching = true;
    ui::MiscHelper::ReadyForChangeWorld([fromType, isAutoOpen] {
        S()._switching = false;
        // The place being left is closed before EnterActivity builds the visit; the camp and the
        // level map each have their own way out.
        if (world::WorldManager::IsCampLoaded())
            player::HomeManager::LeaveHome();
        else if (player::LevelManager::IsLevelMapOpen())
            player::LevelManager::LeaveLevelMap();
        EnterActivity(fromType, isAutoOpen);
    });
}

void ActivityManager::EnterActivity(EnterFromType fromType, bool isAutoOpen) {
    State& s = S();
    save::ActivityInfo* info = Info();
    // Tested again here because the transition lies between the request to enter and this call,
    // and the event data may be gone by then. An existing controller is not replaced.
    if (s._activityController || !info || !s._requestedEventData) return;
    s._activityController =
        std::make_unique<ActivityController>(s._requestedEventData->EventId(), *info, info->WorldInfo,
                                             s._requestedEventData->EndTime(), [] { SwitchSceneExitActivity(); });
    // Entered after it is stored, so code that runs during Enter can already reach the visit
    // through GetController.
    s._activityController->Enter(fromType, isAutoOpen);
}

void ActivityManager::SwitchSceneExitActivity() {
    if (!world::WorldHelper::IsActivityWorld()) return;
    ui::MiscHelper::ReadyForChangeWorld([] {
        // The visit ends before the camp is entered, both inside the transition's callback.
        ExitActivity();
        player::HomeManager::EnterHome("activity");
    });
}

void ActivityManager::ExitActivity() {
    State& s = S();
    if (!s._activityController) return;
    // The visit is dropped after its own exit, which may still call back into the manager.
    std::unique_ptr<ActivityController> visit = std::move(s._activityController);
    // During this call GetController already answers null and a nested ExitActivity returns at
    // once.
    visit->Exit();
}

ActivityController* ActivityManager::GetController() {
    return S()._activityController.get();
}

// --- Design data of the saved activity ----------------------------------------------------------

int ActivityManager::GetActivityRewardIdByTier(int index) {
    const ConfEvent* row = SavedRow();
    if (!row || row->RewardElement.empty()) return 0;
    // Limited by both lists: five point steps and four reward elements give a top tier of 3, so
    // index 9 reads element 3 and index -1 reads element 0. The inner max guards against a row
    // without steps, where GetMaxTier is -1 and std::clamp would get its bounds in the wrong
    // order.
    const int maxTier = std::min(ActivityDataHandler::GetMaxTier(), static_cast<int>(row->RewardElement.size()) - 1);
    return row->RewardElement[static_cast<std::size_t>(std::clamp(index, 0, std::max(maxTier, 0)))];
}

int ActivityManager::GetSpinPrice(int times) {
    const auto* parameter = design_data::ConfEventParameter::Get(1);
    if (!parameter) return 0;
    // times is the number of spins already made. The first has its own price; respin prices
    // {10,20,30} give 10 for times 1 and 30 for times 3 or more.
    if (times == 0 || parameter->RewardRespinPrice.empty()) return parameter->RewardSpinPrice;
    const int last = static_cast<int>(parameter->RewardRespinPrice.size()) - 1;
    return parameter->RewardRespinPrice[static_cast<std::size_t>(std::clamp(times - 1, 0, last))];
}

// A missing row gives 0 for the three ids, a value OnPurchase does not accept as a charge.
void ActivityManager::GetActivityBundleChargeId(int& c1, int& c2, int& c3) {
    const ConfEvent* row = SavedRow();
    c1 = row ? row->ChargeBundle1 : 0;
    c2 = row ? row->ChargeBundle2 : 0;
    c3 = row ? row->ChargeBundle3 : 0;
}

std::vector<design_data::ConfigIdCount> ActivityManager::GetActivityAdBundleRewards() {
    std::vector<design_data::ConfigIdCount> out;
    if (const ConfEvent* row = SavedRow())
        for (const auto& item : row->AdBundle)
            if (item) out.push_back(*item);
    return out;
}

std::vector<int> ActivityManager::GetChestPossibleRewards(int index) {
    const ConfEvent* row = SavedRow();
    if (!row) return {};
    // The index counts from 0 while the columns count from 1, so index 1 reads the second column.
    // Index 0 and values out of range read the first.
    switch (index) {
        case 1:
            return row->ChestPossibleReward2;
        case 2:
            return row->ChestPossibleReward3;
        case 3:
            return row->ChestPossibleReward4;
        default:
            return row->ChestPossibleReward1;
    }
}

int ActivityManager::GetActivityChestBoxId(int index) {
    const ConfEvent* row = SavedRow();
    if (!row) return 0;
    // Must keep the same index order as GetChestPossibleRewards, or a chest would show the
    // contents of another.
    switch (index) {
        case 1:
            return row->Chest2;
        case 2:
            return row->Chest3;
        case 3:
            return row->Chest4;
        default:
            return row->Chest1;
    }
}

int ActivityManager::GetActivityChestElementId(int index) {
    // A chest's name and price belong to the element behind its box, so the lookup goes from index
    // to box to element. A missing link gives 0.
    const auto* box = design_data::ConfElementBox::Get(GetActivityChestBoxId(index));
    return box ? box->ElementID : 0;
}

int ActivityManager::GetActivityChestElementPrice(int index) {
    const auto* element = design_data::ConfElement::Get(GetActivityChestElementId(index));
    return element ? element->GemPurchase : 0;
}

int ActivityManager::GetChestCertainRewards() {
    const ConfEvent* row = SavedRow();
    return row ? row->ChestPointReward : 0;
}

std::string ActivityManager::GetActivityName() {
    const ConfEvent* row = SavedRow();
    return row ? design_data::Lang::Get(row->Name) : std::string();
}

std::string ActivityManager::GetActivityResourcePath() {
    const ConfEvent* row = SavedRow();
    // Without a row the bare folder is left. ThemePicture passes the result through PackedPath
    // before it is used.
    return "atlas/activity/" + (row ? row->UIResource : std::string());
}

const core::AssetUri* ActivityManager::GetActivityPointIconUri() {
    return ThemePicture("activity_point_icon");
}
const core::AssetUri* ActivityManager::GetActivityBg1() {
    return ThemePicture("activity_popups_bg1");
}
const core::AssetUri* ActivityManager::GetActivityBg2() {
    return ThemePicture("activity_popups_bg2");
}
const core::AssetUri* ActivityManager::GetActivityRibbon() {
    return ThemePicture("activity_ribbon");
}
const core::AssetUri* ActivityManager::GetActivityEntryIcon() {
    return ThemePicture("activity_icon");
}
const core::AssetUri* ActivityManager::GetActivityUnderGroundBg() {
    return ThemePicture("activity_underground_bg");
}
const core::AssetUri* ActivityManager::GetActivityCloseBtn() {
    return ThemePicture("activity_close_btn");
}
const core::AssetUri* ActivityManager::GetActivityTitleColor() {
    return FontMaterial(&ConfEvent::UIFont1);
}
const core::AssetUri* ActivityManager::GetActivityAdvertiseColor() {
    return FontMaterial(&ConfEvent::UIFont2);
}

const core::AssetUri* ActivityManager::GetActivityThemeItemUri() {
    static std::map<std::string, core::AssetUri, std::less<>> cache;
    const ConfEvent* row = SavedRow();
    if (!row || row->UITemplate.empty()) return nullptr;
    // Kept by template name, so the returned address stays valid when the saved activity changes.
    auto it = cache.find(row->UITemplate);
    if (it == cache.end())
        it = cache.emplace(row->UITemplate, core::AssetUri("ui/activity/activitythemeitem", row->UITemplate)).first;
    return &it->second;
}

std::string ActivityManager::GetActivityAdvertiseName() {
    const ConfEvent* row = SavedRow();
    return row ? row->AdvertiseSkeleton : std::string();
}

// --- The free chest -----------------------------------------------------------------------------

void ActivityManager::ClaimFreeChest() {
    save::ActivityInfo* info = Info();
    const auto* parameter = design_data::ConfEventParameter::Get(1);
    // Stores the moment the next free chest is due, not the moment of the claim. Claimed at 5000
    // with a ChestResumeTime of 3600 it holds 8600; at 6000 there are 2600 seconds left.
    if (info)
        info->FreeChestTimeStamp = core::ServerTimeManager::TimeStamp() + (parameter ? parameter->ChestResumeTime : 0);
}

std::int64_t ActivityManager::GetActivityFreeChestRemainTime() {
    const save::ActivityInfo* info = Info();
    if (!info) return 0;
    // Held at 0 once the time has passed, so callers can show the result as a countdown. The clock
    // must be the one ClaimFreeChest writes with.
    return std::max<std::int64_t>(0, info->FreeChestTimeStamp - core::ServerTimeManager::TimeStamp());
}

bool ActivityManager::CanClaimFreeChest() {
    return GetActivityFreeChestRemainTime() < 1;
}

// --- Handlers -----------------------------------------------------------------------------------

void ActivityManager::OnFeatureOpen(const core::FeatureOpenEvent& e) {
    // The mist chunk that opens the gate may wake a starter box later in the same frame: the
    // screen is looked at from the next frame on, once that card is up or not.
    if (e.FeatureName == design_data::RuleFeatureName::EventEntrance)
        S()._waitingAutoOpen = S()._waitingAutoOpen.value_or(false);
}

void ActivityManager::OnPurchase(const core::IAPPurchasesEvent& e) {
    if (!e.Success || GetActivityStatus() != ActivityStatus::InProgress) return;
    save::ActivityInfo* info = Info();
    const ConfEvent* row = SavedRow();
    // Charge ids of 0 or less are refused because 0 in the row means that there is no such bundle,
    // and the two must not match.
    if (!info || !row || e.ChargeID <= 0) return;
    if (e.ChargeID == row->ChargeBundle1)
        info->IsPurchasedBundle1 = true;
    else if (e.ChargeID == row->ChargeBundle2)
        info->IsPurchasedBundle2 = true;
    else if (e.ChargeID == row->ChargeBundle3)
        info->IsPurchasedBundle3 = true;
}

int ActivityManager::GetActivityBundleChargeId(int index) {
    int charges[3] = {0, 0, 0};
    GetActivityBundleChargeId(charges[0], charges[1], charges[2]);
    // Bundles count from 1 and the array from 0, so bundle 3 reads charges[2]. Other indexes give
    // 0, the same answer as for no bundle.
    return index >= 1 && index <= 3 ? charges[index - 1] : 0;
}

}  // namespace torv::live_events
