/*
 * Runs the dialog around two pages that are built in OnOpen and shown one at a time by
 * SwitchToPage, which calls Exit on the page being left and Enter on the next. The header shows
 * points turned into a tier and a progress bar, set at once on opening and tweened when points
 * change. Events on the bus refresh the header and the tabs' red dots, while OnTick drives the
 * shown page, the tray's visibility and the closing of the dialog when the season finishes. The
 * tray is opened first because the reward page is given it, and OnClose ends the page, the tray
 * and the subscriptions.
 */
#include "screens/battle_pass/battle_pass_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/clip.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "screens/battle_pass/battle_pass_help_ui.h"
#include "screens/battle_pass/pass_handlers.h"
#include "screens/battle_pass/reward_page.h"
#include "screens/battle_pass/task_page.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/layout/ui_tab.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "world/query/world_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::screens {

TORV_REGISTER_UI(BattlePassUI, ui::UIRow::Top(catalog::ResDefine::UiBattlepass::BattlePassUI, 0))

namespace {

using design_data::Lang;
using live_events::BattlePassManager;
using live_events::BattlePassStatus;
using ui::UIHelper;

// Indexed by INDEX_REWARD and INDEX_TASK, so the order here must match those constants.
constexpr std::string_view kTabs[] = {"Dialog/Tabs/TabReward", "Dialog/Tabs/TabTask"};

// A missing node, player or clip is passed over, so callers can hand in the result of FindChild
// unchecked. Without a name, the player is started with no clip named.
void PlayClip(const Ref<Node>& node, std::string_view clip = {}) {
    if (!node) return;
    const auto player = node->Get<ClipPlayer>();
    if (!player) return;
    if (clip.empty()) {
        player->Play();
    } else if (player->HasClip(clip)) {
        player->Play(clip);
    }
}

}  // namespace

// --- The tip --------------------------------------------------------------------------------------

ScrollRectTip::ScrollRectTip(Ref<Node> root) : _root(std::move(root)) {}

// Gives a localisation key, not the text itself. A box has no name of its own here: its row leads
// to an element, and that element's name is used. A missing row at any step gives an empty string,
// which Show turns into an empty label without asking Lang.
std::string ScrollRectTip::GetDescription(int id) {
    if (world::WorldHelper::IsNpc(id)) {
        const auto* npc = design_data::ConfNpc::Get(id);
        return npc ? npc->Name : std::string();
    }
    if (world::WorldHelper::IsBox(id)) {
        const auto* box = design_data::ConfElementBox::Get(id);
        const auto* element = box ? design_data::ConfElement::Get(box->ElementID) : nullptr;
        return element ? element->Name : std::string();
    }
    const auto* element = design_data::ConfElement::Get(id);
    return element ? element->Name : std::string();
}

// The reward page calls this every tick, so the same id and level must return early, or the show
// clip would restart each frame. Levels count from 0 and are shown from 1: level 9 reads as 10.
void ScrollRectTip::Show(int id, int level, bool isRare) {
    if (id == _currentId && level == _currentLevel) return;
    _currentId = id;
    _currentLevel = level;
    UIHelper::SetActive(_root, true);
    UIHelper::SetAnyActorUIElement(id, _root, "UIActor");
    UIHelper::SetText(_root, "TextLabel", Lang::Get("CampBattlePass_Alert_WhatLevel", {level + 1}));
    const std::string key = GetDescription(id);
    UIHelper::SetText(_root, "TextDes", key.empty() ? std::string() : Lang::Get(key));
    PlayClip(_root, ANIM_SHOW);
    UIHelper::SetActive(_root, "EffectRare", isRare);
    UIHelper::SetActive(_root, "EffectNormal", !isRare);
}

// An id below 0 means nothing is shown, which makes repeated calls from the page's tick harmless.
// Both fields are reset so that a later Show with the same reward gets past its early return.
void ScrollRectTip::Hide() {
    if (_currentId < 0) return;
    _currentId = -1;
    _currentLevel = -1;
    PlayClip(_root, ANIM_HIDE);
    UIHelper::SetActive(_root, false);
}

// --- The dialog -----------------------------------------------------------------------------------

BattlePassUI::BattlePassUI() = default;
BattlePassUI::~BattlePassUI() = default;

// Null until OnOpen has built the pages, as the cast of a null pointer gives null.
RewardPage* BattlePassUI::GetRewardPage() const {
    return dynamic_cast<RewardPage*>(_pages[INDEX_REWARD].get());
}

TaskPage* BattlePassUI::GetTaskPage() const {
    return dynamic_cast<TaskPage*>(_pages[INDEX_TASK].get());
}

void BattlePassUI::OnOpen(const ui::UIParams& paramsList) {
    // The first parameter is optional; when it is absent the dialog counts as opened by hand.
    const bool* automatic = ui::GetParam<bool>(paramsList, 0);
    const bool isAuto = automatic && *automatic;
    _rewardOrbOverlayUI = ui::RewardOrbOverlayUI::OpenAtSpecificWorldPos(TrayPosition());
    AddClickEventToChild("Dialog/CloseButton", &BattlePassUI::OnCloseClick);
    AddClickEventToChild("Dialog/HelpButton", [] { ui::UIManager::OpenUI<BattlePassHelpUI>(); });
    AddClickEventToChild(kTabs[0], [this] { OnClickTab(INDEX_REWARD); });
    AddClickEventToChild(kTabs[1], [this] { OnClickTab(INDEX_TASK); });

    const Ref<Node> root = GetUITransform();
    if (const auto* config = BattlePassManager::GetConfig()) {
        UIHelper::SetText(root, "Dialog/TitleText", Lang::Get(config->Name));
        UIHelper::SetText(root, "Dialog/Detail/DesText", Lang::Get(config->Describe));
    }
    UIHelper::SetText(root, "Dialog/Tabs/TabReward/Text", Lang::Get("CampBattlePass_Alert_TabReward"));
    UIHelper::SetText(root, "Dialog/Tabs/TabTask/Text", Lang::Get("CampBattlePass_Alert_TabMission"));
    UIHelper::SetText(root, "Dialog/Detail/Level/LabelText", Lang::Get("CampBattlePass_Alert_ContLevel"));

    _levelTextAnim = GetComponent<Text>("Dialog/Detail/Level/PreLevelText");
    _levelText = GetComponent<Text>("Dialog/Detail/Level/LevelText");
    _pointText = GetComponent<Text>("Dialog/Detail/Progress/Text");
    _pointProgressFill = GetComponent<Image>("Dialog/Detail/Progress/FillMask");

    _pages[INDEX_REWARD] = std::make_unique<RewardPage>(*this, FindChild("Dialog/Pages/Reward"), _rewardOrbOverlayUI);
    const Ref<Node> bar = FindChild("Dialog/Detail/Progress");
    // The task page gets the progress bar's world position as it is at this moment, or the origin
    // if the bar is missing.
    _pages[INDEX_TASK] =
        std::make_unique<TaskPage>(*this, FindChild("Dialog/Pages/Task"), bar ? bar->GetWorldPosition() : glm::vec3(0));
    // Sets the header without a tween and records the points and tier shown, which are the
    // starting values of the first animated change.
    UpdateLevelProgress(false);
    UpdateTabRedDots();
    SwitchToPage(INDEX_REWARD);
    // An automatic opening runs through the whole ladder; otherwise the list goes to the tier
    // reached. Both need the rows that SwitchToPage has just had the page build.
    if (isAuto)
        GetRewardPage()->PlayDisplayRewardAnim();
    else
        GetRewardPage()->FocusOnGreatestUnlockedLevelLater();
    RegisterAll(true);
}

glm::vec3 BattlePassUI::TrayPosition() const {
    // Over the season's description, clear of the list, its tip and the buttons. The dialog may be
    // still scaled by its opening: the place is taken as it stands once that is over.
    const Ref<Node> dialog = FindChild("Dialog"), over = FindChild("Dialog/Detail/DesText");
    if (!dialog || !over) return glm::vec3(0);
    const glm::vec3 centre = dialog->GetWorldPosition();
    const float scale = dialog->GetLocalScale().x;
    // Undoes the dialog's scale about its centre. With the centre at x 100, the description at 160
    // and a scale of 0.5, the result is 100 + 60 / 0.5 = 220. A scale of 0 is taken as 1 to avoid
    // dividing by it.
    return centre + (over->GetWorldPosition() - centre) / (scale > 0 ? scale : 1.0f);
}

void BattlePassUI::OnClose() {
    if (_currentPageIndex >= 0) _pages[static_cast<std::size_t>(_currentPageIndex)]->Exit();
    if (_rewardOrbOverlayUI) ui::UIManager::CloseUI(_rewardOrbOverlayUI);
    RegisterAll(false);
    BattlePassManager::AnaLogUserStatus();
}

void BattlePassUI::OnTick(float deltaTime) {
    if (_currentPageIndex >= 0) _pages[static_cast<std::size_t>(_currentPageIndex)]->Tick(deltaTime);
    UpdateTrayCover();
    // IsClosed keeps a finished season from asking for the close again on later ticks.
    if (BattlePassManager::GetBattlePassStatus() == BattlePassStatus::Finished && !IsClosed()) OnCloseClick();
}

void BattlePassUI::UpdateTrayCover() {
    const auto masks = ui::UIManager::MaskStack();
    // The last mask belongs to the front dialog. An empty stack or an empty last entry counts as
    // not covered.
    const bool covered = !masks.empty() && masks.back() && masks.back().GetUnchecked() != this;
    if (!_rewardOrbOverlayUI) return;
    // Hide and Show are called on a change alone, so a tray hidden by something else is not shown
    // again on the next tick.
    if (covered != _trayCovered) {
        _trayCovered = covered;
        if (covered)
            _rewardOrbOverlayUI->Hide();
        else
            _rewardOrbOverlayUI->Show();
    }
    // Once it holds something, the tray takes the description's place.
    SetActive("Dialog/Detail/DesText", _rewardOrbOverlayUI->GetRewardIds().empty());
}

void BattlePassUI::OnCloseClick() {
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    ui::UIQueueHelper::Close<BattlePassUI>();
}

void BattlePassUI::OnClickTab(int index) {
    // A tap on the reward tab while its page is open scrolls to a claimable tier instead of
    // entering the page anew.
    if (index == INDEX_REWARD && _currentPageIndex == INDEX_REWARD) {
        GetRewardPage()->FocusOnClaimableLevel();
        return;
    }
    SwitchToPage(index);
}

void BattlePassUI::SwitchToPage(int index) {
    for (int i = 0; i < 2; ++i)
        if (const auto tab = GetComponent<ui::UITab>(kTabs[i])) tab->SetCheck(i == index);
    // On the first call the index is -1 and there is no page to leave. Choosing the page already
    // shown exits and enters it again, which refreshes it.
    if (_currentPageIndex >= 0) {
        Page& shown = *_pages[static_cast<std::size_t>(_currentPageIndex)];
        shown.Exit();
        UIHelper::SetActive(shown.Transform(), false);
    }
    _currentPageIndex = index;
    Page& next = *_pages[static_cast<std::size_t>(index)];
    UIHelper::SetActive(next.Transform(), true);
    next.Enter();
}

// Below the last tier the bar shows the points within the tier: 30 of 100 fills 0.3. On the last
// tier it counts toward the bonus, less what claimed bonuses used up: with 1200 points over, 500
// per bonus and one claimed, it reads 700 / 500 and the fill stops at 1. The tier index goes back
// to the caller, -1 before the first tier.
void BattlePassUI::SetLevelProgressByPoint(int point, int& levelIndex) {
    int remain = 0, need = 0;
    levelIndex = BattlePassManager::CalculateLevelByPoint(point, remain, need);
    // Tiers show counted from 1; before the first, 0.
    if (_levelText) _levelText->SetText(fmt::format("{}", levelIndex + 1));
    int shown = 0, of = need;
    if (levelIndex < BattlePassManager::GetLevelCount() - 1) {
        shown = std::clamp(remain, 0, std::max(need, 0));
    } else {
        const auto* config = BattlePassManager::GetConfig();
        of = config ? config->BonusNeedScore : 0;
        shown = std::max(0, remain - of * BattlePassManager::GetClaimedExtraRewardCount());
    }
    if (_pointText)
        _pointText->SetText(
            fmt::format("{} / {}", ui::MiscHelper::FormatNumber(shown), ui::MiscHelper::FormatNumber(of)));
    if (_pointProgressFill)
        _pointProgressFill->SetFillAmount(of > 0 ? std::min(1.0f, static_cast<float>(shown) / static_cast<float>(of))
                                                 : 1.0f);
}

void BattlePassUI::UpdateLevelProgress(bool anim) {
    // A running tween is stopped where it stands. Its last value is still in _currentAnimPoint, so
    // the next one goes on from the number on screen without a jump.
    _progressTween.Kill();
    const int points = BattlePassManager::GetPoint();
    if (!anim) {
        SetLevelProgressByPoint(points, _currentAnimLevel);
        _currentAnimPoint = points;
        return;
    }
    _progressTween = Tween::Value<int>(*this, _currentAnimPoint, points, kProgressSeconds, [this](const int& value) {
        const int before = _currentAnimLevel;
        _currentAnimPoint = value;
        SetLevelProgressByPoint(value, _currentAnimLevel);
        // The old tier's number goes on the second label before the clip plays. One step of the
        // tween may cross several tiers; the clip then plays once, from the last number shown.
        if (_currentAnimLevel > before) {
            if (_levelTextAnim) _levelTextAnim->SetText(fmt::format("{}", before + 1));
            PlayClip(FindChild("Dialog/Detail/Level"));
        }
    });
}

void BattlePassUI::UpdateTabRedDots() {
    SetActive("Dialog/Tabs/TabReward/RedDot", BattlePassManager::ClaimableLevelRewardCount() > 0);
    SetActive("Dialog/Tabs/TabTask/RedDot", BattlePassManager::ClaimableMissionRewardCount() > 0);
}

template <class E>
void BattlePassUI::OnPointChange(const E&) {
    UpdateTabRedDots();
    UpdateLevelProgress(true);
}

template <class E>
void BattlePassUI::OnRedDotEvent(const E&) {
    UpdateTabRedDots();
}

void BattlePassUI::RegisterAll(bool on) {
    // A claimed bonus takes the point handler although no points were earned, because the header
    // subtracts claimed bonuses from its count. The other claims and mission updates can change
    // just the red dots. Handlers added here are dropped together by the call from OnClose.
    ToggleHandlers(_subscriptions, on, this, &BattlePassUI::OnPointChange<core::BattlePassPointChangeEvent>,
                   &BattlePassUI::OnPointChange<core::BattlePassClaimExtraRewardEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassClaimRewardFreeEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassClaimRewardPassEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassClaimDailyMissionEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassClaimWeekMissionEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassClaimSeasonMissionEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassDailyMissionUpdatedEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassWeekMissionUpdatedEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassSeasonMissionUpdatedEvent>,
                   &BattlePassUI::OnRedDotEvent<core::BattlePassMissionProgressChangeEvent>);
}

}  // namespace torv::screens
