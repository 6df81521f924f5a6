/*
 * Carries a level's entry dialog from opening to the start of the level. OnOpen runs BeginOpen
 * first, because the level id and table row it stores are what the texts, pictures and prices are
 * built from. A press of start checks the energy, blocks input and plays the flights; their final
 * callback counts the play, puts the map's tip back in order, closes the dialog and hands over to
 * StartLevelAfterTransition. The two dialogs differ in their price, time limit and content, which
 * the shared start sequence reaches through virtual methods.
 */
#include "screens/level_entry/level_detail_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/levels/sweep_reward_helper.h"
#include "save/records/level_records.h"
#include "screens/level_entry/exit_level_dialogs.h"
#include "screens/level_entry/level_dialog_links.h"
#include "screens/level_entry/user_power_dialogs.h"
#include "screens/level_map/level_map_ui.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/scene/user_power_cost_anim_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Lang;
using ui::UIHelper;
using ui::UIQueueHelper;

TORV_REGISTER_UI(LevelDetailUI, ui::UIRow::Top(catalog::ResDefine::UiLevel::LevelDetailUI, 2))
TORV_REGISTER_UI(ChallengeDetailUI, ui::UIRow::Top(catalog::ResDefine::UiLevel::ChallengeDetailUI, 2))

namespace {

constexpr std::string_view kStartButton = "Dialog/Content/StartButton";
constexpr std::string_view kCostNode = "Dialog/Content/StartButton/Power";
constexpr std::string_view kCostText = "Dialog/Content/StartButton/Power/Text";
constexpr std::string_view kStartText = "Dialog/Content/StartButton/StartText";
// Looked up from the map overlay, while the paths above it start at the dialog's own root.
constexpr std::string_view kTipPowerText = "Content/PowerTip/BgImage/Content/PowerContent/PowerText";
constexpr int kItemSlots = 3;
/// Board pictures leave room round their object; in a slot it may fill more of it.
constexpr float kPictureScale = 1.5f;
/// The start button's beat at each arrival: (scale, seconds).
constexpr std::pair<float, float> kPulse[] = {{1.04f, 0.06f}, {0.99f, 0.04f}, {1.0f, 0.04f}};

// Having exactly the cost counts as enough, which agrees with OnPlayClick: it turns the player
// away only when the energy is below the cost.
const core::IAssetUri* CostStyle(int cost) {
    using catalog::ResDefine;
    return player::HomeManager::GetUserPower() >= cost ? &ResDefine::FontFontNewU1::New1fontU13.Uri()
                                                       : &ResDefine::FontFontNewU1::New1fontU14.Uri();
}

}  // namespace

int ChallengeStageValue(const std::vector<std::int32_t>& values, int passCount) {
    // Without this, last would be -1 and std::clamp would get an upper bound below its lower one,
    // which is undefined.
    if (values.empty()) return 0;
    const int last = static_cast<int>(values.size()) - 1;
    // With values {5, 8, 10}, a pass count of 1 gives 8, one of 7 gives 10 and a negative one
    // gives 5.
    return values[static_cast<std::size_t>(std::clamp(passCount, 0, last))];
}

LevelEntryDialog::LevelEntryDialog() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(2);
}

LevelEntryDialog::~LevelEntryDialog() = default;

// Looked up on each call instead of being kept, so callers must test the result each time.
Ref<LevelMapUi> LevelEntryDialog::Overlay() const {
    return ui::UIManager::FindUI<LevelMapUi>();
}

Ref<Node> LevelEntryDialog::PowerTip() const {
    const Ref<LevelMapUi> overlay = Overlay();
    return overlay ? overlay->PowerTipTrans() : Ref<Node>();
}

// Must run before anything that reads _levelId or _cfg. The level id is the first parameter, 0
// when absent. The row can be null for an id without one, so both OnOpen methods test _cfg after
// this call.
void LevelEntryDialog::BeginOpen(const ui::UIParams& paramsList) {
    _levelId = ui::params::Number<int>(paramsList, 0, 0);
    _cfg = design_data::ConfLevel::Get(_levelId);
    // Read at opening, before OnPlayClick raises the order, so that RestoreTipOrder has the
    // original value to put back.
    if (const auto canvas = UIHelper::GetComponent<Canvas>(PowerTip()))
        _originPowerTipsOrder = canvas->GetSortingOrder();
    const auto* click = &design_data::Configure::Audio::ClickUri;
    AddClickEventToChild(kStartButton, &LevelEntryDialog::OnPlayClick, click);
    AddClickEventToChild("Dialog/CloseButton", &LevelEntryDialog::OnBtnCloseClick, click);
}

void LevelEntryDialog::ShowCost(int cost) {
    UIHelper::SetText(GetUITransform(), kCostText, fmt::format("{}", cost), CostStyle(cost));
}

void LevelEntryDialog::ShowPlayText() {
    std::string enterType;
    const std::string text = player::LevelManager::GetPlayString(_levelId, _isContinue, enterType);
    // An empty text leaves the words already on the button.
    if (!text.empty()) UIHelper::SetText(GetUITransform(), kStartText, text);
}

void LevelEntryDialog::RestoreTipOrder() {
    if (const auto canvas = UIHelper::GetComponent<Canvas>(PowerTip())) canvas->SetSortingOrder(_originPowerTipsOrder);
}

// Ends in one of three ways: the dialog closes for lack of a row, the energy dialog takes its
// place, or the flights begin. No energy is spent here; the price travels on to
// StartLevelAfterTransition.
void LevelEntryDialog::OnPlayClick() {
    if (_inputBlock) return;  // the start is under way
    // Without a row there is no price or level to start, so closing is all that is left.
    if (!_cfg) {
        UIQueueHelper::Close(Ref<ui::BaseUI>(this));
        return;
    }
    const int cost = StartCost();
    const int power = player::HomeManager::GetUserPower();
    // With 4 energy and a cost of 5 the player goes to the energy dialog; with 5 the start goes
    // on.
    if (power < cost) {
        UIQueueHelper::Close(Ref<ui::BaseUI>(this));
        UIQueueHelper::Enqueue<GetUserPowerUi>(std::to_string(_levelId), false);
        return;
    }
    // The price is fixed at this point and kept for OnFlightsDone, so the countdown, the flights
    // and the later spending work with one number even if StartCost would answer differently by
    // then.
    auto run = std::make_shared<StartRun>();
    run->cost = cost;

    const Ref<LevelMapUi> overlay = Overlay();
    const Ref<Node> tip = PowerTip();
    if (overlay) {
        // Switched off while the tween below writes the tip's number; OnFlightsDone switches it on
        // again.
        overlay->updatePowerText = false;
        // The overlay keeps its ad panel under "BgImage/Content"; a template may also have one here.
        UIHelper::SetActive(UIHelper::FindOptionalChild(tip, "BgImage/AdRewardPanel"), false);
        UIHelper::SetActive(tip, "BgImage/Content/InfoContent", false);
        if (const auto rect = UIHelper::GetComponent<RectTransform>(tip)) rect->SetAnchoredPosition({kTipX, kTipY});
        if (const auto canvas = UIHelper::GetComponent<Canvas>(tip))
            canvas->SetSortingOrder(IsChallengeDialog() ? kTipOrderChallenge : kTipOrderNormal);
        const Ref<Node> powerText = overlay->FindChild(kTipPowerText);
        // Changes only the number on the tip. With 30 energy and a cost of 5 it waits 0.25
        // seconds, then runs from 30 to 25 in 0.6 seconds; the cast drops fractions, so 27.8 reads
        // 27.
        Tween::Value<float>(*this, static_cast<float>(power), static_cast<float>(power - cost), kCountdownSeconds,
                            [powerText](const float& value) {
                                if (powerText) UIHelper::SetText(powerText, fmt::format("{}", static_cast<int>(value)));
                            })
            .Delay(kCountdownDelay);
    }

    // Doubles as the mark that a start is under way: while it is set, both button handlers return
    // at once. It is set before the flights are launched, because their final callback is what
    // clears it.
    _inputBlock = std::make_unique<core::InputBlock>(this);
    const Ref<Node> button = FindChild(kStartButton);
    const glm::vec2 end = button ? glm::vec2(button->GetWorldPosition()) : glm::vec2(0);
    // Without a tip the flights start at the button itself, so the sequence still runs and its
    // final callback can start the level.
    const glm::vec2 begin = tip ? glm::vec2(tip->GetWorldPosition()) : end;
    // The flights go on after this method returns, so both callbacks reach the dialog through a
    // Ref and test it first.
    const Ref<LevelEntryDialog> self(this);
    ui::UserPowerCostAnimHelper::PlayUserPowerFlyItemsQueue(
        GetUITransform(), begin, end, kFlightSeconds, cost,
        [self, run] {
            if (self) self->OnFlightsDone(run);
        },
        kFlightIconScale, kFlightInterval,
        [self] {
            if (self) self->OnFlightArrived();
        });
}

void LevelEntryDialog::OnFlightArrived() {
    core::AudioManager::PlaySound(&design_data::Configure::Audio::LevelCostUserPower);
    const Ref<Node> button = FindChild(kStartButton);
    if (!button) return;
    // Stops what still runs on the button, so that beats of successive arrivals do not pull its
    // scale two ways. One beat lasts 0.06 + 0.04 + 0.04 = 0.14 seconds and ends at scale 1, just
    // inside the 0.15 second flight interval.
    Tweens::Kill(*button);
    auto pulse = Sequence::Create(*this);
    for (const auto& [scale, seconds] : kPulse) pulse.Append(Tween::Scale(button, scale, seconds));
}

// Counts the play first, since the count decides how the start is reported, then gives back the
// tip and the input before closing, and last asks for the world change.
void LevelEntryDialog::OnFlightsDone(const std::shared_ptr<StartRun>& run) {
    using player::LevelManager;
    // A level without a record gets one here, so that the play count has somewhere to live.
    if (!LevelManager::GetMapItemInfoByLevelId(_levelId)) {
        save::LevelMapItemInfo info;
        info.SetLevelId(_levelId);
        LevelManager::AddLevelMapItemInfo(_levelId, info);
    }
    if (auto* info = LevelManager::GetMapItemInfoByLevelId(_levelId)) {
        // Raised before it is read, so the number reported includes this start.
        info->AddPlayCount();
        run->playCount = info->PlayCount;
    } else {
        // With no record to count in, the start is treated as the first.
        run->playCount = 1;
    }
    core::EventManager::Send(core::ClickLevelDetailStartButtonEvent());
    if (const Ref<LevelMapUi> overlay = Overlay()) overlay->updatePowerText = true;
    RestoreTipOrder();
    _inputBlock.reset();
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));

    // Copied into locals because the report runs after the transition, when this closed dialog may
    // be gone. The lambda's [=] then captures these values and not the dialog.
    const int levelId = _levelId, cost = run->cost, limit = TimeLimit(), playCount = run->playCount;
    const bool challenge = IsChallengeDialog(), isContinue = _isContinue;
    // Continuing outranks the count: a continued run is reported as such even at count 1.
    // Otherwise 1 is a new play and, say, 4 a repeated one.
    const std::string_view source = isContinue       ? sdk::CommonEvent::LevelStart::PlayType_Continue
                                    : playCount == 1 ? sdk::CommonEvent::LevelStart::PlayType_New
                                                     : sdk::CommonEvent::LevelStart::PlayType_Again;
    const int passCount = LevelManager::GetLevelPassCount(levelId);
    StartLevelAfterTransition(levelId, cost, challenge, [=] {
        if (challenge)
            sdk::CommonEvent::LevelStart::PlayChallenge(levelId, source, cost, limit, playCount, passCount);
        else
            sdk::CommonEvent::LevelStart::PlayNormal(levelId, source, cost, playCount);
    });
}

void LevelEntryDialog::OnBtnCloseClick() {
    // Closing during the flights would cut off the start halfway, so the press is ignored.
    if (_inputBlock) return;
    core::EventManager::Send(core::ClickLevelDetailCloseButtonEvent());
    RestoreTipOrder();
    UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    // Both dialogs compare with the normal level's price here. With 3 energy and a price of 5,
    // ReturnCampUi is queued; without a row the price is 0.
    const int commonPower = _cfg ? _cfg->CommonPower : 0;
    if (player::HomeManager::GetUserPower() < commonPower) UIQueueHelper::Enqueue<ReturnCampUi>();
}

// --- The normal level ---------------------------------------------------------------------------

int LevelDetailUI::StartCost() const {
    return _cfg ? _cfg->CommonPower : 0;
}

void LevelDetailUI::OnOpen(const ui::UIParams& paramsList) {
    BeginOpen(paramsList);
    const Ref<Node> root = GetUITransform();
    // The methods below read _cfg without testing it. The buttons are registered by now, so a
    // dialog without a row can still be closed.
    if (!_cfg) return;
    ShowSweepProgress();
    ShowRewards();
    UIHelper::SetText(root, "Dialog/Name/Text", Lang::Get(_cfg->Name));
    UIHelper::SetText(root, "Dialog/Content/Reward/Items/Text", Lang::Get("MapCommonLevelEntrance_Alert_ContReward"));
    ShowPlayText();
    if (_cfg->CommonPower != 0)
        ShowCost(_cfg->CommonPower);
    else
        SetActive(kCostNode, false);
    ShowHistory();
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_LevelInfo, true, _levelId);
}

void LevelDetailUI::ShowSweepProgress() {
    constexpr std::string_view kProgress = "Dialog/Content/History/Progress";
    const bool hasRewards = !_cfg->FreeReward1.empty() || !_cfg->FreeReward2.empty() || !_cfg->CommonPayReward.empty();
    SetActive(kProgress, hasRewards);
    int rewardId = 0, counted = 0, needed = 0;
    // A result of -1 hides the progress again, even when the row lists rewards.
    if (player::SweepRewardHelper::GetSweepRewardInfo(_levelId, rewardId, counted, needed) == -1) {
        SetActive(kProgress, false);
        return;
    }
    const Ref<Node> progress = FindChild(kProgress);
    UIHelper::SetAnyActorUIElement(rewardId, progress, "Icon", kPictureScale);
    // Protects the division below; the icon stays, but bar and text keep what they had.
    if (needed <= 0) return;
    // With 3 counted of 4 needed the bar stands at 0.75 and the text reads "3 / 4".
    if (const auto bar = UIHelper::GetComponent<Slider>(progress, "Bar"))
        bar->SetValue(static_cast<float>(counted) / static_cast<float>(needed), false);
    UIHelper::SetText(progress, "Text", fmt::format("{} / {}", counted, needed));
}

void LevelDetailUI::ShowRewards() {
    const Ref<Node> root = GetUITransform();
    // A value below 1 means no chest to show: the lock takes the place of the items and the chest.
    const bool hasChest = _cfg->RewardBoxShow >= 1;
    SetActive("Dialog/Content/Reward/Items", hasChest);
    SetActive("Dialog/Content/Reward/Chest", hasChest);
    SetActive("Dialog/Content/Reward/Lock", !hasChest);
    if (!hasChest) return;
    const auto* box = design_data::ConfElementBox::Get(_cfg->RewardBoxShow);
    // A missing box row gives element 0, and the picture and name are still set from it.
    const int elementId = box ? box->ElementID : 0;
    UIHelper::SetAnyActorUIElement(elementId, FindChild("Dialog/Content/Reward/Chest/BgImage"), "UIActor",
                                   kPictureScale);
    UIHelper::SetText(root, "Dialog/Content/Reward/Chest/Text",
                      world::WorldHelper::GetElementOrNpcOrBoxName(elementId));
    if (player::LevelManager::IsChallenge(_levelId)) return;
    // The row may list more or fewer than the dialog's three slots. With two elements, slots 0 and
    // 1 are filled and slot 2 is hidden; with five, the last two are left out.
    const int shown = std::min(kItemSlots, static_cast<int>(_cfg->RewardElementShow.size()));
    for (int i = 0; i < kItemSlots; ++i) {
        const std::string slot = fmt::format("Dialog/Content/Reward/Items/ItemImage{}", i);
        SetActive(slot, i < shown);
        if (i < shown)
            UIHelper::SetAnyActorUIElement(_cfg->RewardElementShow[static_cast<std::size_t>(i)], FindChild(slot),
                                           "UIActor", kPictureScale);
    }
}

void LevelDetailUI::ShowHistory() {
    const auto* info = player::LevelManager::GetMapItemInfoByLevelId(_levelId);
    // A missing record and a best value of 0 look the same to the player: both show a dash.
    const int bestTime = info ? info->GetBestTime(0) : 0;
    const int bestScore = info ? info->GetLevelBestScore() : 0;
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Content/History/Score/TimeText",
                      bestTime >= 1 ? fmt::format("{}s", bestTime) : std::string("-"));
    UIHelper::SetText(root, "Dialog/Content/History/Score/ScoreText",
                      bestScore >= 1 ? fmt::format("{}", bestScore) : std::string("-"));
}

// --- The challenge ------------------------------------------------------------------------------

int ChallengeDetailUI::StartCost() const {
    return _cfg ? ChallengeStageValue(_cfg->ChallengePower, player::LevelManager::GetLevelPassCount(_levelId)) : 0;
}

int ChallengeDetailUI::TimeLimit() const {
    // Relies on _passCount, so it gives the right stage only after OnOpen has set it; StartCost
    // asks LevelManager afresh instead.
    return _cfg ? ChallengeStageValue(_cfg->ChallengeTime, _passCount) : 0;
}

void ChallengeDetailUI::OnOpen(const ui::UIParams& paramsList) {
    BeginOpen(paramsList);
    if (!_cfg) return;
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Name/Text", Lang::Get(_cfg->ChallengeName));
    // Set before the cost, the time limit and the tiers are shown, as all three depend on it. The
    // clamp keeps it a valid tier index: a count of 5 becomes 2.
    _passCount = std::clamp(player::LevelManager::GetLevelPassCount(_levelId), 0, kTiers - 1);
    const int cost = ChallengeStageValue(_cfg->ChallengePower, _passCount);
    ShowCost(cost);
    UIHelper::SetText(root, "Dialog/Content/Time/Text", Lang::Get("MapChallengeLevelEntrance_Alert_ContLimit"));
    UIHelper::SetText(
        root, "Dialog/Content/Time/Time",
        Lang::Get("MapChallengeLevelEntrance_Alert_ContTimer", {ui::MiscHelper::FormatDate(TimeLimit())}));
    for (int tier = 0; tier < kTiers; ++tier) ShowTier(tier);
    ShowPlayText();
    SetActive(kCostNode, cost > 0);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_LevelInfo, true, _levelId);
}

void ChallengeDetailUI::ShowTier(int tier) {
    static constexpr std::string_view kTitles[kTiers] = {"MapChallengeLevelEntrance_Alert_ContIntro1",
                                                         "MapChallengeLevelEntrance_Alert_ContIntro2",
                                                         "MapChallengeLevelEntrance_Alert_ContIntro3"};
    const std::string path = fmt::format("Dialog/Content/Reward/Reward{}", tier);
    const Ref<Node> node = FindChild(path);
    // A layout without this tier's node just goes without it.
    if (!node) return;
    const auto index = static_cast<std::size_t>(tier);
    UIHelper::SetText(node, "Title", Lang::Get(kTitles[index]));
    // A tier past the end of the list and an empty entry both lead to reward id 0. The conditional
    // makes a temporary optional, and binding it to the reference keeps it alive to the end of the
    // method.
    const auto& reward = index < _cfg->ChallengeReward.size() ? _cfg->ChallengeReward[index] : std::nullopt;
    const int rewardId = reward ? reward->Id : 0;
    UIHelper::SetAnyActorUIElement(rewardId, node, "RewardUIActor", kPictureScale);
    // With a pass count of 1, tier 0 is earned and tiers 1 and 2 are still open.
    const bool earned = tier < _passCount;
    UIHelper::SetActive(node, "Status/Yes", earned);
    UIHelper::SetActive(node, "Status/No", !earned);
    if (earned) {
        UIHelper::SetText(node, "Status/Yes/Time",
                          ui::MiscHelper::FormatDate(ChallengeStageValue(_cfg->ChallengeTime, tier)));
        ReplaceSprite(path, false, &design_data::Configure::Level::ChallengeDetailBg);
        // The rest fills the "Status/No" part, which is hidden for an earned tier.
        return;
    }
    // A creature shows its power; any other prize (an egg, a heap of gems) that one of it comes.
    // The tier's count is the gem price of doubling the prize, not an amount.
    const auto* npc = design_data::ConfNpc::Get(rewardId);
    UIHelper::SetActive(node, "Status/No/Icon", npc != nullptr);
    UIHelper::SetText(node, "Status/No/Dragon", npc ? fmt::format("{}", npc->Power) : std::string("×1"));
    UIHelper::SetText(node, "Status/No/Name", world::WorldHelper::GetElementOrNpcOrBoxName(rewardId));
}

}  // namespace torv::screens
