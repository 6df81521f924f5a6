/*
 * Shows an activity's tier rewards in one of two modes chosen in OnOpen: progress while it runs,
 * or a settlement where gems buy spins that add one reward to each of three drawn slots. A spin is
 * paid, drawn and handed to ClaimPointReward at once in OnSpinClick; the flicker, rolling counts
 * and sounds that follow are display. OnTick takes it from _isSpinning through _endWait to
 * EndSpin, and until then the spin, collect and close buttons do nothing. Leaving a settlement by
 * its buttons goes through ClaimAndClose, which claims what is due before closing.
 */
#include "screens/activity/activity_reward_ui.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "save/sync/sync_archive_manager.h"
#include "screens/activity/activity_theme.h"
#include "screens/activity/activity_warm_up_ui.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/screen_type.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/rewards/element_detail_ui.h"
#include "world/query/world_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::screens {

using design_data::Lang;
using live_events::ActivityDataHandler;
using live_events::ActivityManager;
using ui::UIHelper;

TORV_REGISTER_UI(ActivityRewardUI, ui::UIRow::Top(catalog::ResDefine::UiActivity::ActivityRewardUI, 10))

namespace {

constexpr std::string_view kSpinButton = "Dialog/Finished/Button/SpinButton";
constexpr std::string_view kSpinPrice = "Dialog/Finished/Button/SpinButton/Text";
/// The source of a gem shop opened from a lack-of-gems box.
constexpr int kIapFromOther = 10;
constexpr int kUseSpinReward = 22;
// Used twice, as the length of the spin sound and as the wait before the end sound, so that one
// follows the other.
constexpr float kSpinSoundSeconds = 4.3f;
/// A drawn slot's sparkles sit this many canvas orders behind its prize; its count rises as far
/// above them.
constexpr int kSpinSfxGap = 10;
/// The shake of a drawn slot, after its sparkles have started: a scale swing that fades out.
constexpr float kSpinShakeDelay = 0.3f, kSpinShakeSeconds = 0.2f, kSpinShakeStrength = 0.35f;
// Half-waves of the sine in one shake; a whole number ends the last one at zero.
constexpr int kSpinShakeVibrato = 10;
/// The settlement has no running heading, time or prize card above and beside the grid: its
/// dialog is shorter, and the grid moves up under its heading.
constexpr float kSettledDialogHeight = 895;
constexpr glm::vec2 kSettledGridPosition{0, 122};
const core::AssetUri kUnlockedBg{"art/activity/activity", "activity_icon_bg1"};
const core::AssetUri kLockedBg{"art/activity/activity", "activity_icon_bg3"};

// Sets the colour and leaves the text alone, so it can run again when the gems change but the
// price doesn't.
void SetPriceColour(const Ref<Node>& root, std::string_view path, int price) {
    const bool enough = player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price);
    const glm::vec4 c = enough ? design_data::Configure::Common::CurrencyEnoughColor
                               : design_data::Configure::Common::CurrencyNotEnoughColor;
    if (const auto text = UIHelper::GetComponent<Text>(root, path)) text->SetColor(Color{c.r, c.g, c.b, c.a});
}

void OpenGemShop() {
    // OnCloseAnimEnd compares against this same name to bring the gem bar back, so the two must
    // change together.
    ui::UIManager::OpenUI("IapShopUi", ui::UIParams{ui::BoxParam(kIapFromOther)});
}

std::string RewardDescription(int id) {
    const auto* element = design_data::ConfElement::Get(id);
    return element ? Lang::Get(element->Des) : std::string();
}

}  // namespace

// --- One tier -----------------------------------------------------------------------------------

ActivityRewardItem::ActivityRewardItem(ActivityRewardUI& master, Ref<Node> self, int index)
    : _master(&master), _self(std::move(self)), _index(index) {
    _elementOrNpcId = ActivityManager::GetActivityRewardIdByTier(index);
    int cur = 0, req = 0;
    _currentTier = ActivityDataHandler::GetCurrentStage(cur, req);
    // With the current tier at 2, items 0 and 1 are reached, item 2 is unlocked but not reached,
    // and item 3 is locked.
    _isReached = index < _currentTier;
    _isUnlocked = _currentTier >= index;
    // The count before any spin; SpinBonus subtracts it to find what a spin added.
    _rawCount = _isReached ? 1 : 0;
    _rewardCount = _rawCount;
    // The click handler captures a copy of the id instead of this, because the items sit in a
    // vector and may be moved as more are added.
    const int id = _elementOrNpcId;
    UIHelper::AddClickEventToChild(
        _self, "", &master, [id] { ui::UIManager::OpenUI<ui::ElementDetailUI>(id); },
        &design_data::Configure::Audio::ClickUri);
}

void ActivityRewardItem::Refresh() {
    if (!_self) return;
    // In a settlement the counts replace the reached and selected marks, and each slot gets the
    // unlocked background, since a spin can draw unreached tiers too.
    const bool finished = _master->IsFinished();
    UIHelper::SetActive(_self, "Reached", !finished && _isReached);
    UIHelper::SetActive(_self, "Selected", !finished && _index == _currentTier);
    UIHelper::SetActive(_self, "Content/Count", finished);
    UIHelper::SetActive(_self, "Content/SpinResult", false);
    UIHelper::SetText(_self, "Content/Index", std::to_string(_index + 1));
    SetCount(_rewardCount);
    UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(_self, "Content"), false,
                            finished || _isUnlocked ? &kUnlockedBg : &kLockedBg);
    ShowRewardActor(_elementOrNpcId, _self, "Content/RewardItem/UIActor");
}

// Takes back the last spin's bonus so that spins don't add up: a reached slot drawn last time goes
// from 2 to 1, an unreached one from 1 to 0.
void ActivityRewardItem::ResetForSpin(int stage) {
    _rewardCount = _index < stage ? 1 : 0;
    StopSpin();
    Mark(false);
    SetCount(_rewardCount);
}

// Changes the count that SpinBonus works from, while ShowCount changes just the label. Animations
// must use ShowCount, or they would alter the reward.
void ActivityRewardItem::SetCount(int value) {
    _rewardCount = value;
    ShowCount(value);
}

void ActivityRewardItem::ShowCount(int shown) {
    UIHelper::SetText(_self, "Content/Count", fmt::format("x{}", shown));
}

void ActivityRewardItem::Mark(bool marked) {
    // Read before the switch, so the bounce sounds when a slot lights up and not when it stays lit
    // from one flicker to the next.
    const bool was = UIHelper::IsActive(_self, "Content/SpinResult");
    UIHelper::SetActive(_self, "Content/SpinResult", marked);
    if (marked && !was) core::AudioManager::PlaySound(&design_data::Configure::Audio::ActivitySpinBounce);
}

// Replaces whatever number the count animation last showed with the real one, then leaves a drawn
// slot marked and sparkling and clears the others.
void ActivityRewardItem::EndSpin(bool selected) {
    Mark(selected);
    ShowCount(_rewardCount);
    if (!selected) {
        StopSpin();
        return;
    }
    if (!_spinSfx)
        _spinSfx = ui::MiscHelper::PlayParticleSfxBack(UIHelper::FindChild(_self, "Content/RewardItem"),
                                                       catalog::ResDefine::SfxActivity::EffectEventRewardSpinParticle,
                                                       true, kSpinSfxGap);
    // Raised once: a later spin finds the count on its own canvas already.
    const Ref<Node> count = UIHelper::FindChild(_self, "Content/Count");
    if (count && !count->TryGet<Canvas>())
        UIHelper::AddCanvasLayer(count, count->GetOrAdd<Canvas>()->GetEffectiveOrder() + kSpinSfxGap);
    const Ref<Node> content = UIHelper::FindChild(_self, "Content");
    if (!content) return;
    _sequence.Kill();
    _sequence = Tween::Value<float>(*content, 0.0f, 1.0f, kSpinShakeSeconds, [content](const float& t) {
                    // At t = 0.05 the sine is 1, so the swing is 0.35 * 0.95 = 0.33 and the scale
                    // 1.33. The factor 1 - t fades it to zero, which leaves the scale at 1.
                    const float swing =
                        kSpinShakeStrength * (1.0f - t) * std::sin(t * std::numbers::pi_v<float> * kSpinShakeVibrato);
                    content->SetLocalScale(glm::vec3(1.0f + swing, 1.0f + swing, 1.0f));
                }).Delay(kSpinShakeDelay);
}

void ActivityRewardItem::StopSpin() {
    if (_spinSfx) core::SfxManager::StopSfx(std::exchange(_spinSfx, {}), true);
    _sequence.Kill();
    // A shake killed halfway would otherwise leave the slot at an odd size.
    if (const Ref<Node> content = UIHelper::FindChild(_self, "Content")) content->SetLocalScale(1.0f);
}

// --- The screen ---------------------------------------------------------------------------------

float ActivityRewardUI::FlickerInterval(float d) {
    // Seconds between two flickers at time d: 0.2 at the start, 0.03 at its fastest at d = 2, and
    // about 0.057 by 2.8. The fixed steps of 0.1 and then 0.15 slow it down towards the end.
    if (d < 2.8f) return 0.0425f * d * d - 0.17f * d + 0.2f;
    if (d < 3.6f) return 0.1f;
    return 0.15f;
}

std::vector<int> ActivityRewardUI::DrawThree() {
    std::vector<int> out;
    // Repeats are thrown away, so draws of 4, 4, 1 and 6 give 4, 1 and 6. The loop needs at least
    // three different tiers to draw from, or it would not end. It serves both the real draw and
    // the flicker's passing lights.
    while (out.size() < 3) {
        const int tier = Random::Range(0, RewardCount);
        if (std::ranges::find(out, tier) == out.end()) out.push_back(tier);
    }
    return out;
}

// Lists what the spin added on top of the reached tiers: a drawn reached slot has 2 - 1 = 1 and a
// drawn unreached one 1 - 0 = 1. An undrawn slot has 0 and is left out, as is a tier without a
// reward id.
std::vector<design_data::ConfigIdCount> ActivityRewardUI::SpinBonus(const std::vector<ActivityRewardItem>& items) {
    std::vector<design_data::ConfigIdCount> bonus;
    for (const ActivityRewardItem& item : items)
        if (const int extra = item.RewardCount() - item.RawCount(); extra > 0 && item.RewardId() > 0)
            bonus.push_back({item.RewardId(), extra});
    return bonus;
}

void ActivityRewardUI::OnOpen(const ui::UIParams& paramsList) {
    _isAutoOpen = ui::params::Value<bool>(paramsList, 0, false);
    _isShowSfx = ui::params::Value<bool>(paramsList, 1, false);
    // Must be known before the items refresh, as they ask the screen for it.
    isFinished = ActivityManager::GetActivityStatus() == live_events::ActivityStatus::Finished;
    // A settlement queued twice finds the reward already claimed: it pays nothing and goes.
    if (isFinished && ActivityDataHandler::IsClaimedPointReward()) {
        // OnTick does the closing on its next call; the early return leaves items, buttons and
        // subscriptions unset.
        _closing = true;
        return;
    }
    // A slot missing from the template is skipped, so an item's place in the vector may differ
    // from its tier; the code that matches drawn tiers goes by Index().
    for (int i = 0; i < RewardCount; ++i)
        if (const Ref<Node> node = FindChild(fmt::format("Dialog/Reward/Content/ActivityRewardItem ({})", i)))
            _rewardItems.emplace_back(*this, node, i);
    SetActive("Dialog/Finished", isFinished);
    SetActive("Dialog/InProgress", !isFinished);
    if (isFinished) {
        if (const Ref<RectTransform> dialog = GetComponent<RectTransform>("Dialog"))
            dialog->SetSizeDelta({dialog->GetSizeDelta().x, kSettledDialogHeight});
        if (const Ref<RectTransform> grid = GetComponent<RectTransform>("Dialog/Reward"))
            grid->SetAnchoredPosition(kSettledGridPosition);
    }
    ActivityTheme::Apply(*this, ActivityTheme::ContentBg | ActivityTheme::Ribbon | ActivityTheme::UnderGround);
    for (ActivityRewardItem& item : _rewardItems) item.Refresh();
    if (_isShowSfx)
        core::SfxManager::PlayParticleSfx(FindChild("Dialog/BackGround/Name"),
                                          &catalog::ResDefine::SfxActivity::EffectEventCommonAlertParticle.Uri(), true);
    if (isFinished)
        FillSettlement();
    else
        FillProgress();
    AddClickEventToChild(kSpinButton, &ActivityRewardUI::OnSpinClick);
    AddClickEventToChild("Dialog/Finished/Button/CollectButton", &ActivityRewardUI::OnCollectClick);
    AddClickEventToChild("Dialog/InProgress/PlayButton", &ActivityRewardUI::OnPlayClick);
    AddClickEventToChild("Dialog/BackGround/CloseButton", &ActivityRewardUI::OnCloseClick);
    _subscriptions.Add(this, &ActivityRewardUI::OnCurrencyChanged);
    _subscriptions.Add(this, &ActivityRewardUI::OnCloseAnimEnd);
    if (isFinished)
        sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Reward, ActivityManager::GetCurrentActivityId());
    else
        sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_Activity, !_isAutoOpen,
                                       ActivityManager::GetCurrentActivityId());
}

// The animation may finish after the screen is gone, so the lifeline is tested before isFinished
// is read through this. The caller's callback runs either way.
void ActivityRewardUI::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done, life = GetLifeline(), this] {
        if (life->object && isFinished) ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void ActivityRewardUI::FillProgress() {
    int cur = 0, req = 0;
    const int stage = ActivityDataHandler::GetCurrentStage(cur, req);
    const bool all = ActivityDataHandler::IsAllActivityRewardPointReached();
    const bool attend = live_events::FeatureOpenManager::CanAttendActivity();
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/BackGround/Name/NameText",
                      Lang::Get("EventPointReward_Alert_Title", {ActivityManager::GetActivityName()}));
    UIHelper::SetText(root, "Dialog/InProgress/Title/Text", Lang::Get("EventPointReward_Alert_ContInfo"));
    constexpr std::string_view kText = "Dialog/InProgress/ProgressSlider/Content/TextContent/";
    UIHelper::SetText(root, std::string(kText) + "Title",
                      Lang::Get(all ? "EventPointReward_Alert_ContComplete" : "EventPointReward_Alert_ContProgress"));
    UIHelper::SetText(root, std::string(kText) + "Count", fmt::format("{} / {}", cur, req));
    SetActive(std::string(kText) + "Count", !all);
    // A completed track or a stage without a requirement fills the bar; otherwise 30 of 50 gives
    // 0.6.
    if (const auto slider = GetComponent<Slider>("Dialog/InProgress/ProgressSlider"))
        slider->SetValue(all || req <= 0 ? 1.0f : static_cast<float>(cur) / static_cast<float>(req), false);
    ReplaceSprite("Dialog/InProgress/ProgressSlider/Content/Image", false, ActivityManager::GetActivityPointIconUri());
    // The label follows what OnPlayClick does: it enters the activity when the player can attend
    // and the screen opened by itself, and otherwise just closes.
    const char* play = !attend       ? "CommonEventEntrance_Alert_BtnHatch"
                       : _isAutoOpen ? "EventPointReward_Alert_BtnPlay"
                                     : "EventPointReward_Alert_BtnOkay";
    UIHelper::SetText(root, "Dialog/InProgress/PlayButton/Text", Lang::Get(play));
    // Filled by reference; just power and fog go into the text that takes the bar's place while
    // the player can't attend.
    int power = 0, fog = 0, day = 0;
    std::vector<int> guides;
    live_events::FeatureOpenManager::GetFeatureCondition(design_data::RuleFeatureName::EventAttend, power, fog, guides,
                                                         day);
    UIHelper::SetText(root, "Dialog/InProgress/AttendDescription/BackGround/Title",
                      ActivityWarmUpUI::JoinNeedText(power, fog));
    SetActive("Dialog/InProgress/ProgressSlider", attend);
    SetActive("Dialog/InProgress/AttendDescription", !attend);
    const int reward =
        ActivityManager::GetActivityRewardIdByTier(std::clamp(stage, 0, ActivityDataHandler::GetMaxTier()));
    ShowRewardActor(reward, root, "Dialog/InProgress/Selected/UIActor");
    UIHelper::SetText(root, "Dialog/InProgress/Selected/Level", RewardLevelText(reward));
    UIHelper::SetText(root, "Dialog/InProgress/Selected/Name", world::WorldHelper::GetElementOrNpcOrBoxName(reward));
    UIHelper::SetTextColorByQuality(GetComponent<Text>("Dialog/InProgress/Selected/Name"), RewardQuality(reward),
                                    false);
    std::string description;
    // The reward id may belong to an NPC or an element. An NPC's text is built from its power and
    // endurance, an element's comes from its own row with the rich text tags removed.
    if (const auto* npc = design_data::ConfNpc::Get(reward))
        description = Lang::Get("Npc_UniversalChainDes", {npc->Power, npc->Endurance});
    else
        description = UIHelper::RemoveRichTextTag(RewardDescription(reward));
    UIHelper::SetText(root, "Dialog/InProgress/Selected/Description", description);
}

void ActivityRewardUI::FillSettlement() {
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/BackGround/Name/NameText",
                      Lang::Get("EventPointRewardSettle_Alert_Title", {ActivityManager::GetActivityName()}));
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"Dialog/Finished/Description", "EventPointRewardSettle_Alert_ContSpinIntro"},
        {"Dialog/Finished/Title/Text", "EventPointRewardSettle_Alert_ContReward"},
        {"Dialog/Finished/SpinNotice", "EventPointRewardSettle_Alert_ContSpinNotice"},
        {"Dialog/Finished/ButtonDescription/SpinText", "EventPointRewardSettle_Alert_ContSpin"},
        {"Dialog/Finished/ButtonDescription/ReSpinText", "EventPointRewardSettle_Alert_ContRespin"},
        {"Dialog/Finished/ValueTag/Value", "Label_OneTimeOffer"},
        {"Dialog/Finished/Button/CollectButton/Text", "EventPointRewardSettle_Alert_ContClaim"},
    };
    for (const auto& [path, key] : texts) UIHelper::SetText(root, path, Lang::Get(key));
    RefreshSpinPrice();
    RefreshSpinButton();
}

void ActivityRewardUI::RefreshSpinPrice() {
    // Priced by the spins already made, so after a spin this must run with _spinTimes raised to
    // show what the next one costs.
    const int price = ActivityManager::GetSpinPrice(_spinTimes);
    UIHelper::SetText(GetUITransform(), kSpinPrice, std::to_string(price));
    SetPriceColour(GetUITransform(), kSpinPrice, price);
}

void ActivityRewardUI::RefreshSpinButton() {
    SetActive("Dialog/Finished/ButtonDescription/SpinText", _spinTimes < 1);
    SetActive("Dialog/Finished/ButtonDescription/ReSpinText", _spinTimes > 0);
    SetActive("Dialog/Finished/Button/CollectButton", true);
}

// Puts an open screen into the settlement view without setting the activity's own status. With
// isFinished set, the collect and close buttons run the same claim as in a real settlement.
void ActivityRewardUI::DebugFinishState() {
    isFinished = true;
    SetActive("Dialog/Finished", true);
    SetActive("Dialog/InProgress", false);
    for (ActivityRewardItem& item : _rewardItems) item.Refresh();
    FillSettlement();
}

void ActivityRewardUI::OnTick(float dt) {
    if (_closing) {
        _closing = false;
        ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
        return;
    }
    if (!isFinished) {
        _timeCount += dt;
        if (_timeCount < 1) return;
        // An activity that runs out while the screen is open takes the screen with it.
        if (ActivityManager::GetActivityEndingTime() < 1) {
            ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
            return;
        }
        UIHelper::SetText(GetUITransform(), "Dialog/InProgress/Time/TimeText",
                          ui::MiscHelper::FormatDate(ActivityManager::GetActivityEndingTime()));
        UIHelper::SetText(GetUITransform(), "Dialog/InProgress/Time/Text",
                          Lang::Get("EventPointReward_Alert_ContTimer"));
        _timeCount -= 1;
        return;
    }
    if (_isSpinning) {
        const float interval = FlickerInterval(_spinningTime);
        if (_spinningTime < TotalSpinTime) {
            _spinningRefreshTime += dt;
            if (_spinningRefreshTime > interval) {
                // These lights are drawn for show and are independent of _spinRandomResult, which
                // was fixed at the click.
                const std::vector<int> lit = DrawThree();
                for (ActivityRewardItem& item : _rewardItems)
                    item.Mark(std::ranges::find(lit, item.Index()) != lit.end());
                _spinningRefreshTime -= interval;
            }
            _spinningTime += dt;
        }
        if (_spinningTime >= TotalSpinTime) {
            _isSpinning = false;
            // The last lights stay for one more interval before EndSpin shows the result. A
            // negative _endWait means nothing is pending, and the click handlers rely on that.
            _endWait = interval;
        }
        return;
    }
    if (_endWait >= 0) {
        _endWait -= dt;
        if (_endWait < 0) EndSpin();
    }
}

void ActivityRewardUI::EndSpin() {
    for (ActivityRewardItem& item : _rewardItems)
        item.EndSpin(std::ranges::find(_spinRandomResult, item.Index()) != _spinRandomResult.end());
    // Gives back the input that OnSpinClick blocked, under the same owner.
    core::InputManager::EnableAll(this);
}

void ActivityRewardUI::OnSpinClick() {
    if (!isFinished || _isSpinning || _endWait >= 0) return;
    // Read before the spin is counted, so the first spin costs GetSpinPrice(0).
    const int price = ActivityManager::GetSpinPrice(_spinTimes);
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price)) {
        ui::MessageBoxHelper::ShowPurchaseLackOfGemBox([](ui::MessageBoxButton) { OpenGemShop(); });
        return;
    }
    core::InputManager::DisableAll(this);
    ++_spinTimes;
    // The statistics report the balance on both sides of the payment, so the two reads must stay
    // around CostCurrency.
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, price, true);
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    sdk::AnalyzerTD::Event::DiamondCost(price, after, before, "event_reward_spin", {std::to_string(_spinTimes)});
    sdk::CommonEvent::PropResource::Use(_spinTimes - 1, kUseSpinReward, static_cast<int>(core::CurrencyType::Gem),
                                        before - after, after);
    RefreshSpinButton();
    _spinningTime = 0;
    _spinningRefreshTime = 0;
    _isSpinning = true;
    int cur = 0, req = 0;
    const int stage = ActivityDataHandler::GetCurrentStage(cur, req);
    // The order matters: the counts go back to their base, the draw adds one to three of them, and
    // SpinBonus then reads the difference. Without the reset the last spin's bonus would be
    // counted again.
    for (ActivityRewardItem& item : _rewardItems) item.ResetForSpin(stage);
    _spinRandomResult = DrawThree();
    for (ActivityRewardItem& item : _rewardItems)
        if (std::ranges::find(_spinRandomResult, item.Index()) != _spinRandomResult.end())
            item.SetCount(item.RewardCount() + 1);
    // Tells ClaimAndClose that a claim with the bonus has been made, so it skips the plain one.
    _isClaimedRewardFirst = true;
    // Handed over before the flicker begins, so the outcome doesn't depend on the animation
    // finishing.
    ActivityDataHandler::ClaimPointReward(SpinBonus(_rewardItems), _spinTimes);
    StartCountAnimation();
    if (_spinSound) core::AudioManager::StopAudio(_spinSound);
    _spinSound =
        core::AudioManager::PlaySoundForSeconds(&design_data::Configure::Audio::ActivitySpin, kSpinSoundSeconds);
    // The lifeline keeps the end sound from playing once the screen is gone.
    Tween::Wait(*this, kSpinSoundSeconds).OnComplete([life = GetLifeline()] {
        if (life->object) core::AudioManager::PlaySound(&design_data::Configure::Audio::ActivitySpinEnd);
    });
    RefreshSpinPrice();
}

void ActivityRewardUI::StartCountAnimation() {
    _sequence.Kill();
    const float total = SpinRandomTimes * EachScrollDuration;
    _sequence = Tween::Value<float>(*this, 0.0f, total, total, [this, total](const float& t) {
        // The phase runs from 0 to 2 within each scroll, so the number climbs from 0 to 9 and
        // falls back: 0.5 gives 4 on the way up and 1.5 gives 4 on the way down. The slots roll
        // the same number until the end, when each shows its own count.
        const float phase = std::fmod(t, EachScrollDuration) / (EachScrollDuration / 2);
        const int shown = static_cast<int>(phase <= 1 ? phase * 9 : (2 - phase) * 9);
        for (ActivityRewardItem& item : _rewardItems) item.ShowCount(t >= total ? item.RewardCount() : shown);
    });
}

void ActivityRewardUI::ClaimAndClose() {
    // Without a spin the claim is made here, with no bonus and zero spins; one already made isn't
    // repeated.
    if (!_isClaimedRewardFirst && !ActivityDataHandler::IsClaimedPointReward())
        ActivityDataHandler::ClaimPointReward({}, 0);
    // A claim made by a spin, or a reward that is still prepared, is finalised first and the save
    // uploaded after it. With neither, the screen just closes.
    if (_isClaimedRewardFirst || ActivityDataHandler::GetPreparedReward()) {
        ActivityDataHandler::ClaimRewardFinal();
        save::SyncArchiveManager::Upload(true, {}, {});
    }
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ActivityRewardUI::OnCollectClick() {
    if (_isSpinning || _endWait >= 0) return;
    ClaimAndClose();
}

void ActivityRewardUI::OnCloseClick() {
    if (_isSpinning || _endWait >= 0) return;
    // Closing a settlement also collects it, so leaving without the collect button doesn't skip
    // the claim.
    if (isFinished) {
        ClaimAndClose();
        return;
    }
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ActivityRewardUI::OnPlayClick() {
    const bool attend = live_events::FeatureOpenManager::CanAttendActivity();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    // A screen opened by hand, as from the point bar, just closes.
    if (attend && _isAutoOpen) ActivityManager::SwitchSceneToActivity(live_events::EnterFromType::Alert, false);
}

void ActivityRewardUI::OnCurrencyChanged(const core::PlayerCurrencyChangedEvent& e) {
    // The price stays the same, but gaining or spending gems can change whether the player can
    // afford it.
    if (e.CurType == core::CurrencyType::Gem && isFinished)
        SetPriceColour(GetUITransform(), kSpinPrice, ActivityManager::GetSpinPrice(_spinTimes));
}

// Once the gem shop's closing animation is over, the settlement shows its gem bar again.
void ActivityRewardUI::OnCloseAnimEnd(const core::CloseUIAnimEndEvent& e) {
    if (isFinished && e.UIType && e.UIType->name == "IapShopUi")
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
}

void ActivityRewardUI::OnClose() {
    _subscriptions.End();
    // Repeats the release in EndSpin, since a screen closed in mid-spin doesn't get that far and
    // would leave the input blocked.
    core::InputManager::EnableAll(this);
    ui::CurrencyHelper::HideOverlay(false);
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    // The count animation holds a bare this, so it must not outlive the screen.
    _sequence.Kill();
    if (_spinSound) core::AudioManager::StopAudio(_spinSound);
}

}  // namespace torv::screens
