/*
 * Shows how far the activity's missions are and lets the player collect the reward for finishing
 * them. The HUD panel opens the dialog on a tap, and queues it by itself when a completed
 * sub-mission finds the count full. Both screens take the activity's id as their first parameter,
 * read the rewards from the same table row and ask ActivityDataHandler for the progress each time
 * they draw it. The dialog claims through that handler too, then redraws and closes.
 */
#include "screens/activity/activity_mission_reward_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "live_events/activity/activity_manager.h"
#include "screens/activity/activity_theme.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/tips_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::screens {

using design_data::Lang;
using live_events::ActivityDataHandler;
using ui::UIHelper;

TORV_REGISTER_UI(ActivityMissionRewardEntryUI,
                 ui::UIRow::Normal(catalog::ResDefine::UiActivity::ActivityMissionRewardEntryUI, 5).Permanent())
TORV_REGISTER_UI(ActivityMissionRewardUI, ui::UIRow::Top(catalog::ResDefine::UiActivity::ActivityMissionRewardUI, 0))

namespace {

constexpr int kRewardSlots = 4;
// Used around the middle of the row: two rewards stand at -65 and 65, three at -130, 0 and 130.
constexpr float kSlotSpacing = 130;

// Empty entries of the row are left out, so the result has no gaps and its positions may differ
// from the table's. An unknown activity gives an empty list.
std::vector<design_data::ConfigIdCount> QuestRewards(int activityId) {
    std::vector<design_data::ConfigIdCount> out;
    if (const auto* row = design_data::ConfEvent::Get(activityId))
        for (const auto& item : row->QuestReward)
            if (item) out.push_back(*item);
    return out;
}

// 3 of 12 sets the bar to 0.25 and the text to "3 / 12". A max of 0 would divide by zero, so the
// bar then stays at 0.
void ShowProgress(const ui::BaseUI& screen, std::string_view slider, std::string_view text, int p, int max) {
    if (const auto bar = screen.GetComponent<Slider>(slider))
        bar->SetValue(max > 0 ? static_cast<float>(p) / static_cast<float>(max) : 0.0f, false);
    UIHelper::SetText(screen.GetUITransform(), text, fmt::format("{} / {}", p, max));
}

}  // namespace

// --- The HUD panel ------------------------------------------------------------------------------

void ActivityMissionRewardEntryUI::OnOpen(const ui::UIParams& paramsList) {
    _activityId = ui::params::Number<int>(paramsList, 0, 0);
    // A local copy lets the click handler hold the number alone and not the panel.
    const int id = _activityId;
    AddClickEventToChild("Content", [id] { ui::UIQueueHelper::Enqueue<ActivityMissionRewardUI>(id); });
    const auto rewards = QuestRewards(_activityId);
    // The panel has room for the first reward only. The test for an empty list must stay on the
    // left, since front() on an empty vector is undefined.
    const bool shown = !rewards.empty() && world::WorldHelper::IsElementOrNpc(rewards.front().Id);
    SetActive("Content/Reward/UIActor", shown);
    if (shown) ShowRewardActor(rewards.front().Id, GetUITransform(), "Content/Reward/UIActor");
    UpdateProgress();
    _subscriptions.Add(this, &ActivityMissionRewardEntryUI::OnSubMissionComplete);
}

void ActivityMissionRewardEntryUI::UpdateProgress() {
    int p = 0, max = 0;
    ActivityDataHandler::GetMissionProgress(p, max);
    ShowProgress(*this, "Content/Progress", "Content/Progress/Text", p, max);
}

void ActivityMissionRewardEntryUI::OnSubMissionComplete(const core::WorldSubMissionCompleteEvent&) {
    UpdateProgress();
    int p = 0, max = 0;
    ActivityDataHandler::GetMissionProgress(p, max);
    // The test of max keeps an activity without missions, 0 of 0, from counting as finished.
    if (max > 0 && p >= max) ui::UIQueueHelper::Enqueue<ActivityMissionRewardUI>(_activityId);
}

void ActivityMissionRewardEntryUI::Slide(bool reset, float from, float to) {
    _slide.Kill();
    const Ref<RectTransform> rect = GetComponent<RectTransform>("Content");
    if (!rect) return;
    // Only x is animated; y is taken from the node as laid out. Without reset the slide goes on
    // from the current x, so turning back midway doesn't jump.
    if (reset) rect->SetAnchoredPosition({from, rect->GetAnchoredPosition().y});
    _slide = Tween::Value<float>(*this, rect->GetAnchoredPosition().x, to, kSlideSeconds, [rect](const float& x) {
        if (rect) rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
    });
}

void ActivityMissionRewardEntryUI::OnShow(bool reset) {
    Slide(reset, kHiddenX, 0);
}

void ActivityMissionRewardEntryUI::OnHide(bool reset) {
    Slide(reset, 0, kHiddenX);
}

void ActivityMissionRewardEntryUI::OnClose() {
    _subscriptions.End();
    _slide.Kill();
}

// --- The dialog ---------------------------------------------------------------------------------

void ActivityMissionRewardUI::OnOpen(const ui::UIParams& paramsList) {
    _activityId = ui::params::Number<int>(paramsList, 0, 0);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/TitleText", Lang::Get("EventQuestReward_Alert_Title"));
    UIHelper::SetText(root, "Dialog/ClaimButton/Text", Lang::Get("EventQuestReward_Alert_BtnClaim"));
    UIHelper::SetText(root, "Dialog/ClaimedButton/Text", Lang::Get("EventQuestReward_Alert_BtnClaimed"));
    ActivityTheme::Apply(*this, ActivityTheme::ContentBg | ActivityTheme::TitleAtRoot);
    const auto rewards = QuestRewards(_activityId);
    // At most four rewards are shown. The count also centres the row, so it must be the number of
    // slots in use and not the full list's size.
    const int shown = std::min(kRewardSlots, static_cast<int>(rewards.size()));
    for (int i = 0; i < shown; ++i) {
        const Ref<Node> slot = FindChild(fmt::format("Dialog/Rewards/Reward{}", i));
        if (!slot) continue;
        // The slots in use stand centred in the row.
        if (const auto rect = UIHelper::GetComponent<RectTransform>(slot))
            rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * kSlotSpacing, 0});
        // A reward that is neither element nor NPC gets no picture, but its count and its detail
        // tap are still set.
        if (world::WorldHelper::IsElementOrNpc(rewards[i].Id)) ShowRewardActor(rewards[i].Id, slot, "UIActor");
        UIHelper::SetText(slot, "Text", fmt::format("x{}", rewards[i].Count));
        ui::ElementDetailHelper::AddClickEvent(slot, ui::UIParams{ui::BoxParam(rewards[i].Id)});
    }
    // Hides the slots left over: with two rewards, Reward2 and Reward3. With four or more the loop
    // doesn't run.
    for (int i = static_cast<int>(rewards.size()); i < kRewardSlots; ++i)
        SetActive(fmt::format("Dialog/Rewards/Reward{}", i), false);
    UpdateProgress();
    // The close button runs the claim as well, so a player who dismisses the dialog with a
    // finished reward goes the same way as one who taps the claim button.
    AddClickEventToChild("Dialog/BackGround/CloseButton", &ActivityMissionRewardUI::OnClaim);
    AddClickEventToChild("Dialog/ClaimButton", &ActivityMissionRewardUI::OnClaim);
    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Reward, _activityId);
}

// Three looks come out of two flags. At 5 of 8 the bar shows and both buttons are hidden; at 8 of
// 8 the bar goes and the claim button shows; once claimed, the claimed button takes its place.
void ActivityMissionRewardUI::UpdateProgress() {
    int p = 0, max = 0;
    ActivityDataHandler::GetMissionProgress(p, max);
    const bool done = max > 0 && p >= max;
    UIHelper::SetText(
        GetUITransform(), "Dialog/DesText",
        Lang::Get(done ? "EventQuestReward_Alert_ContRewardInfo" : "EventQuestReward_Alert_ContRewardRequire"));
    SetActive("Dialog/Progress", !done);
    if (!done) ShowProgress(*this, "Dialog/Progress", "Dialog/Progress/Text", p, max);
    const bool claimed = ActivityDataHandler::IsClaimedMissionReward();
    SetActive("Dialog/ClaimButton", done && !claimed);
    SetActive("Dialog/ClaimedButton", done && claimed);
}

void ActivityMissionRewardUI::OnClaim() {
    ActivityDataHandler::ClaimMissionReward();
    // Has to follow the claim, so that the buttons reflect its outcome while the dialog closes.
    UpdateProgress();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// Starts the orb effects whenever the dialog closes, whether or not a reward was claimed.
void ActivityMissionRewardUI::OnClose() {
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
}

}  // namespace torv::screens
