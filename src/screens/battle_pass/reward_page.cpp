/*
 * Builds the tier ladder from pooled rows and turns taps on it into claims, tier skips and the
 * gold pass offer. UpdateLevelView makes one row per tier in order, so a row's index is its tier,
 * and the rows call back into the page with that index. A claim goes to BattlePassManager first;
 * if it succeeds, the rewards fly to the tray and the row redraws from the manager's state.
 * Changes of points or of the pass arrive as events between Enter and Exit and rebuild the ladder.
 * The tick keeps the remaining time and the floating tip current, and work that waits goes through
 * coroutines on the page's root.
 */
#include "screens/battle_pass/reward_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/input/input_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/anim/clip.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/task/task.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "screens/battle_pass/battle_pass_dialogs.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/element_detail_ui.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

namespace {

using design_data::Lang;
using live_events::BattlePassManager;
using ui::UIHelper;

// The content's parent is the viewport, and the scroll measurements below rely on that.
constexpr std::string_view kContent = "RewardView/Viewport/Content";

void PlayClip(const Ref<Node>& node, std::string_view clip) {
    if (!node) return;
    if (const auto player = node->Get<ClipPlayer>(); player && player->HasClip(clip)) player->Play(clip);
}

void OpenDetail(int id) {
    ui::UIManager::OpenUI<ui::ElementDetailUI>(id);
}

/// The local height of a node's top edge.
float TopEdge(const Ref<Node>& node) {
    const auto rect = node ? node->Get<RectTransform>() : Ref<RectTransform>();
    return rect ? rect->GetRect().Max().y : 0;
}

// Adds rewards to the tray one unit at a time, with a pause after each: a count of 3 makes three
// calls. Everything is taken by value because the coroutine outlives the call that started it. A
// reward without a start node leaves from the fallback point and passes no size.
Task<> Flight(Ref<ui::RewardOrbOverlayUI> overlay, std::vector<IdCount> rewards, std::vector<Ref<Node>> from,
              glm::vec2 fallback) {
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        const Ref<Node> start = k < from.size() ? from[k] : Ref<Node>();
        const glm::vec2 point = start ? glm::vec2(start->GetWorldPosition()) : fallback;
        std::optional<glm::vec2> size;
        if (start)
            if (const auto rect = start->Get<RectTransform>()) size = rect->GetSize();
        for (int i = 0; i < rewards[k].Count; ++i) {
            if (overlay) overlay->AddReward(rewards[k].Id, point, size);
            co_await Seconds{RewardPage::kFlightGap};
        }
    }
}

Task<> LockedThenDetail(const void* context, int id) {
    {
        // The inner braces end the input block before the detail opens, so the new dialog can be
        // tapped at once.
        const core::InputBlock block{context};
        co_await Seconds{RewardPage::kLockedWait};
    }
    OpenDetail(id);
}

}  // namespace

// --- A reward picture -----------------------------------------------------------------------------

Ref<Node> RewardGraphic::Actor() const {
    return UIHelper::FindChild(_root, "UIActor");
}

// The claim effect needs all three conditions. A gold reward on a reached tier without the pass is
// claimable by tier but locked, so it shows the padlock and no effect.
void RewardGraphic::UpdateStatus(IdCount idCount, bool isClaimed, bool canClaim, bool isLocked) {
    _idCount = idCount;
    UIHelper::SetAnyActorUIElement(idCount.Id, _root, "UIActor");
    UIHelper::SetText(_root, "Count", fmt::format("x{}", idCount.Count));
    UIHelper::SetActive(_root, "Check", isClaimed);
    UIHelper::SetActive(_root, "Lock", isLocked);
    UIHelper::SetActive(_root, "Effect", canClaim && !isClaimed && !isLocked);
}

// The padlock is switched on first because the unlock clip is played after a redraw has already
// hidden it.
void RewardGraphic::PlayLock(std::string_view clip) {
    UIHelper::SetActive(_root, "Lock", true);
    PlayClip(UIHelper::FindChild(_root, "Lock"), clip);
}

// --- A tier row -----------------------------------------------------------------------------------

LevelItem::LevelItem(Ref<Node> root, ui::BaseUI& owner) : _root(std::move(root)) {
    // Slots are bound by position: one free reward and up to two gold ones. UpdateStatus hides
    // those for which the tier has no reward.
    _normalRewards.emplace_back(UIHelper::FindChild(_root, "Free/Reward0"));
    _passRewards.emplace_back(UIHelper::FindChild(_root, "Pass/Reward0"));
    _passRewards.emplace_back(UIHelper::FindChild(_root, "Pass/Reward1"));
    // The row is pooled: the taps go through the row's current tier.
    auto wire = [this, &owner](const RewardGraphic& graphic, bool pass, int slot) {
        // Capturing the row is sound as rows are held by unique_ptr: moving one between the pool
        // and the list in use does not change its address.
        UIHelper::AddClickEvent(graphic.Root(), &owner, [this, pass, slot] {
            const auto* tier = BattlePassManager::GetTier(_level);
            if (!tier) return;
            if (!pass) {
                if (tier->RewardFree && _onNormal) _onNormal(_level, *tier->RewardFree);
                return;
            }
            // Read again at the tap, since the row may now stand for a tier with fewer gold
            // rewards than there are slots.
            const auto rewards = BattlePassManager::GetPassRewards(_level);
            if (slot < static_cast<int>(rewards.size()) && _onPass)
                _onPass(_level, rewards[static_cast<std::size_t>(slot)]);
        });
    };
    wire(_normalRewards[0], false, 0);
    wire(_passRewards[0], true, 0);
    wire(_passRewards[1], true, 1);
    UIHelper::AddClickEventToChild(_root, "SkipButton", &owner, [this] {
        if (_onSkip) _onSkip(_level);
    });
}

// Stores the row's tier, flags and callbacks without drawing anything; UpdateStatus must follow
// for a reused row to stop showing its former tier.
void LevelItem::Init(int level, bool isUnlocked, bool isShowSkip, bool isKeyLevel, RewardClick onNormal,
                     RewardClick onPass, std::function<void(int)> onSkip) {
    _level = level;
    _isUnlocked = isUnlocked;
    _isShowSkip = isShowSkip;
    _isKeyLevel = isKeyLevel;
    _onNormal = std::move(onNormal);
    _onPass = std::move(onPass);
    _onSkip = std::move(onSkip);
}

// Claims, the ticket and the rewards are read from the manager here, while the unlocked and skip
// flags are those given to Init. After a claim this call is enough; after a change of tier the row
// needs Init again.
void LevelItem::UpdateStatus() {
    UIHelper::SetText(_root, "Badge/LevelText", fmt::format("{}", _level + 1));
    UIHelper::SetActive(_root, "Mask", !_isUnlocked);
    UIHelper::SetActive(_root, "Badge/LevelCheck", _isUnlocked);
    UIHelper::SetActive(_root, "SkipButton", _isShowSkip);
    UIHelper::SetActive(_root, "KeyLevel", _isKeyLevel);
    const auto* tier = BattlePassManager::GetTier(_level);
    UIHelper::SetText(_root, "SkipButton/CostText", fmt::format("{}", tier ? tier->SkipPrice : 0));
    std::vector<IdCount> free;
    if (tier && tier->RewardFree) free.push_back(*tier->RewardFree);
    const auto pass = BattlePassManager::GetPassRewards(_level);
    const bool ticket = BattlePassManager::HasTicket();
    for (std::size_t k = 0; k < _normalRewards.size(); ++k) {
        UIHelper::SetActive(_normalRewards[k].Root(), k < free.size());
        if (k < free.size())
            _normalRewards[k].UpdateStatus(free[k], BattlePassManager::IsClaimedRewardFree(_level), _isUnlocked, false);
    }
    // Gold slots get the tier's state as claimable and the missing ticket as the lock, so the two
    // stay separate: a locked slot on a reached tier needs just the ticket.
    for (std::size_t k = 0; k < _passRewards.size(); ++k) {
        UIHelper::SetActive(_passRewards[k].Root(), k < pass.size());
        if (k < pass.size())
            _passRewards[k].UpdateStatus(pass[k], BattlePassManager::IsClaimedRewardPass(_level), _isUnlocked, !ticket);
    }
}

void LevelItem::PlayUnlockEffect() {
    PlayClip(_root, ANIM_LEVEL_UNLOCK);
}

// Slots without a reward are inactive and skipped, otherwise their padlocks would be switched on.
void LevelItem::PlayPassLock(std::string_view clip) {
    for (auto& graphic : _passRewards)
        if (UIHelper::IsActive(graphic.Root(), "")) graphic.PlayLock(clip);
}

// Kept in slot order with hidden slots left out, because FlyRewards pairs the k-th reward with the
// k-th node.
std::vector<Ref<Node>> LevelItem::Actors(bool pass) const {
    std::vector<Ref<Node>> out;
    for (const auto& graphic : pass ? _passRewards : _normalRewards)
        if (graphic.Root() && graphic.Root()->IsActiveSelf()) out.push_back(graphic.Actor());
    return out;
}

// --- The page -------------------------------------------------------------------------------------

RewardPage::RewardPage(ui::BaseUI& owner, Ref<Node> root, Ref<ui::RewardOrbOverlayUI> overlay)
    : _owner(owner), _rewardOrbOverlayUI(std::move(overlay)), _transform(std::move(root)) {
    _contentTransform = UIHelper::FindChild(_transform, kContent);
    _levelItemTemplate = UIHelper::FindChild(_contentTransform, "LevelItem");
    _levelItemExtra = UIHelper::FindChild(_contentTransform, "LevelItemExtra");
    _scrollRectTip = std::make_unique<ScrollRectTip>(UIHelper::FindChild(_transform, "RewardView/Viewport/Tip"));
    // Turns the tiers to be featured into ladder indexes. With TierDetail 11, 12, 13, 14 and
    // TierMainShow 12, 14 the result is 1, 3. The indexes come out ascending, which UpdateTip
    // relies on to find the next one.
    if (const auto* config = BattlePassManager::GetConfig())
        for (int i = 0; i < static_cast<int>(config->TierDetail.size()); ++i)
            if (std::ranges::find(config->TierMainShow, config->TierDetail[static_cast<std::size_t>(i)]) !=
                config->TierMainShow.end())
                _mainTierIndexes.push_back(i);
    // Taken before the first build, so tiers reached before the dialog opened do not play the
    // unlock effect.
    _lastUnlockedLevelIndex = BattlePassManager::GetCurrentLevel();

    UIHelper::SetText(_transform, "Bottom/ClaimAllButton/Label", Lang::Get("CampBattlePass_Alert_BtnClaim"));
    UIHelper::SetText(_contentTransform, "BuyPass/FreeLabel/Text", Lang::Get("CampBattlePass_Alert_ContFree"));
    UIHelper::SetText(_contentTransform, "BuyPass/PassLabel/Layout/Text", Lang::Get("CampBattlePass_Alert_ContPay"));
    UIHelper::SetText(_contentTransform, "BuyPass/PassLabel/Layout/BuyButton/Label",
                      Lang::Get("CampBattlePass_Alert_BtnActive"));
    UIHelper::SetText(_transform, "Bottom/BuyButton/Label", Lang::Get("CampBattlePass_Alert_BtnActive"));
    UIHelper::SetActive(_levelItemTemplate, false);
    UIHelper::SetActive(_levelItemExtra, false);

    UIHelper::AddClickEventToChild(_transform, "Bottom/ClaimAllButton", &owner, [this] { OnClaimAll(); });
    // The label stays visible after the purchase, so its tap is wired just while the pass is
    // missing and removed in OnActivePass. The button at the bottom is hidden instead.
    if (!BattlePassManager::HasTicket())
        UIHelper::AddClickEventToChild(_contentTransform, "BuyPass/PassLabel", &owner, [this] { OnBuyClick(); });
    UIHelper::AddClickEventToChild(_transform, "Bottom/BuyButton", &owner, [this] { OnBuyClick(); });
    UIHelper::AddClickEvent(
        _scrollRectTip->Root(), &owner, [this] { OnTipClick(); }, ui::DefaultClickSound(), ui::EventSystemType::Click);
    UIHelper::AddClickEventToChild(_levelItemExtra, "Click", &owner, [this] { OnExtraClick(); });
    // SwitchToPage makes the page visible when it is entered.
    UIHelper::SetActive(_transform, false);
}

RewardPage::~RewardPage() = default;

// Rebuilds in full because the page hears no events between Exit and Enter. Clearing the flag lets
// point changes rebuild at once again.
void RewardPage::Enter() {
    _isUpdateLevelViewInSchedule = false;
    UpdateLevelView();
    UpdateBuyButtons();
    UpdateRemainTime();
    // Guards against adding the handlers twice if Enter is called without an Exit before it.
    if (!_subscriptions.Active()) {
        _subscriptions.Add(this, &RewardPage::OnPointChange);
        _subscriptions.Add(this, &RewardPage::OnActivePass);
    }
}

void RewardPage::Exit() {
    _rewardDisplayTween.Kill();
    _subscriptions.End();
}

void RewardPage::Tick(float dt) {
    _timer += dt;
    if (_timer >= 1) {
        // Drops whole seconds and keeps the fraction: 2.3 becomes 0.3, so a long frame causes one
        // refresh, not several in a row.
        _timer -= std::floor(_timer);
        UpdateRemainTime();
    }
    // Run every tick, as the tip depends on the scroll position, which can change in any frame.
    UpdateTip();
}

void RewardPage::UpdateRemainTime() {
    UIHelper::SetText(_transform, "Bottom/Time/Text",
                      ui::MiscHelper::FormatDate(BattlePassManager::SeasonRemainSeconds()));
}

void RewardPage::UpdateBuyButtons() {
    const bool show = !BattlePassManager::HasTicket();
    UIHelper::SetActive(_contentTransform, "BuyPass/PassLabel/Layout/BuyButton", show);
    UIHelper::SetActive(_transform, "Bottom/BuyButton", show);
}

// Null for a tier outside the ladder, such as -1 before the first tier is reached, so callers test
// the result instead of the index.
LevelItem* RewardPage::Row(int level) {
    return level >= 0 && level < RowCount() ? _levelItemInUse[static_cast<std::size_t>(level)].get() : nullptr;
}

// Returns all rows to the pool in order and takes them from its front again. With an unchanged
// number of tiers each tier gets back the row it had, and nothing is cloned.
void RewardPage::UpdateLevelView() {
    for (auto& row : _levelItemInUse) {
        UIHelper::SetActive(row->Root(), false);
        // Renamed so that a spare row cannot be found under the name of a tier.
        row->Root()->SetName("LevelItem_Spare");
        _levelItemPool.push_back(std::move(row));
    }
    _levelItemInUse.clear();
    const int level = BattlePassManager::GetCurrentLevel();
    const int count = BattlePassManager::GetLevelCount();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<LevelItem> row;
        if (!_levelItemPool.empty()) {
            row = std::move(_levelItemPool.front());
            _levelItemPool.erase(_levelItemPool.begin());
        } else {
            row = std::make_unique<LevelItem>(_levelItemTemplate->Clone(_contentTransform), _owner);
        }
        // Rows are named by their tier, so that a run can tap them.
        row->Root()->SetName(fmt::format("Level_{}", i));
        // Going last one after another puts the rows in tier order, whatever their order under the
        // content was before.
        row->Root()->SetAsLastSibling();
        const bool key = std::ranges::find(_mainTierIndexes, i) != _mainTierIndexes.end();
        // A row is unlocked up to and including the current tier, and the skip button stands on
        // the next one alone. At tier 4, rows 0 to 4 are unlocked and row 5 offers the skip.
        row->Init(
            i, level >= i, i == level + 1, key, [this](int t, IdCount r) { OnNormalRewardClick(t, r); },
            [this](int t, IdCount r) { OnPassRewardClick(t, r); }, [this](int t) { OnSkipClick(t); });
        row->UpdateStatus();
        UIHelper::SetActive(row->Root(), true);
        // Only tiers gained since the last build play the effect: going from 4 to 6 plays it on
        // rows 5 and 6.
        if (level >= i && i > _lastUnlockedLevelIndex) row->PlayUnlockEffect();
        _levelItemInUse.push_back(std::move(row));
    }
    UIHelper::SetActive(_levelItemExtra, true);
    // The bonus row and then the spacers are moved behind the tier rows, which have just been put
    // last themselves.
    _levelItemExtra->SetAsLastSibling();
    UpdateExtra();
    for (const char* spacer : {"ExpandInLayout", "ExpandOutLayout"})
        if (const Ref<Node> node = UIHelper::FindChild(_contentTransform, spacer)) node->SetAsLastSibling();
    _lastUnlockedLevelIndex = level;
}

// The bonus opens with the last tier. Its extra points are held at 0 for display, so a negative
// count does not reach the label.
void RewardPage::UpdateExtra() {
    const auto* config = BattlePassManager::GetConfig();
    if (!config) return;
    const bool unlocked = BattlePassManager::GetCurrentLevel() >= BattlePassManager::GetLevelCount() - 1;
    UIHelper::SetActive(_levelItemExtra, "Mask", !unlocked);
    UIHelper::SetText(_levelItemExtra, "Label", Lang::Get("CampBattlePass_Alert_ContBonus"));
    UIHelper::SetText(
        _levelItemExtra, "Text",
        fmt::format("{} / {}", ui::MiscHelper::FormatNumber(std::max(0, BattlePassManager::GetExtraPoints())),
                    ui::MiscHelper::FormatNumber(config->BonusNeedScore)));
    UIHelper::SetAnyActorUIElement(config->BonusRewardPackage, _levelItemExtra, "Click/UIActor");
}

void RewardPage::OnNormalRewardClick(int level, IdCount reward) {
    // A tier that is claimed or not yet reached has nothing to collect, so the tap shows the
    // reward's details instead.
    if (BattlePassManager::IsClaimedRewardFree(level) || level > BattlePassManager::GetCurrentLevel()) {
        OpenDetail(reward.Id);
        return;
    }
    std::vector<IdCount> rewards;
    // A refused claim ends here, with no flight and the row left as it was.
    if (!BattlePassManager::ClaimLevelRewardFree(level, rewards, true)) return;
    if (LevelItem* row = Row(level)) {
        FlyRewards(rewards, row->Actors(false));
        row->UpdateStatus();
    }
}

void RewardPage::OnPassRewardClick(int level, IdCount reward) {
    // Tested before the tier, so without the pass every gold reward answers in the same way,
    // reached or not: the row's padlocks play their clip and the details follow after a short
    // wait.
    if (!BattlePassManager::HasTicket()) {
        if (LevelItem* row = Row(level)) row->PlayPassLock(RewardGraphic::ANIM_LOCKED);
        core::RoutineController::Get(_transform)->Go(LockedThenDetail(GetLifeline().get(), reward.Id));
        return;
    }
    if (BattlePassManager::IsClaimedRewardPass(level) || level > BattlePassManager::GetCurrentLevel()) {
        OpenDetail(reward.Id);
        return;
    }
    std::vector<IdCount> rewards;
    if (!BattlePassManager::ClaimLevelRewardPass(level, rewards, true)) return;
    if (LevelItem* row = Row(level)) {
        FlyRewards(rewards, row->Actors(true));
        row->UpdateStatus();
    }
}

// Without start nodes a single coroutine sends everything in turn from the page's position. With
// counts 3 and 1 that is four launches one after another; with start nodes it is two coroutines
// side by side, of three launches and one.
void RewardPage::FlyRewards(std::vector<IdCount> rewards, std::vector<Ref<Node>> from) {
    const glm::vec2 fallback(_transform->GetWorldPosition());
    const auto controller = core::RoutineController::Get(_transform);
    if (from.empty()) {
        controller->Go(Flight(_rewardOrbOverlayUI, std::move(rewards), {}, fallback));
        return;
    }
    // A row's rewards set off together, each from its own slot.
    for (std::size_t k = 0; k < rewards.size(); ++k)
        controller->Go(Flight(_rewardOrbOverlayUI, {rewards[k]}, {k < from.size() ? from[k] : Ref<Node>()}, fallback));
}

void RewardPage::OnExtraClick() {
    // Fewer than one full bonus gives a notice and no claim is tried.
    if (BattlePassManager::GetExtraRewardCount() < 1) {
        ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_ContBonus"));
        return;
    }
    std::optional<IdCount> shown;
    if (!BattlePassManager::ClaimExtraReward(shown, true) || !shown) return;
    const Ref<Node> actor = UIHelper::FindChild(_levelItemExtra, "Click/UIActor");
    const glm::vec2 point = actor ? glm::vec2(actor->GetWorldPosition()) : glm::vec2(0);
    std::optional<glm::vec2> size;
    if (actor)
        if (const auto rect = actor->Get<RectTransform>()) size = rect->GetSize();
    // Unlike Flight, all units are added in the same frame, from the picture on the bonus row.
    for (int i = 0; i < shown->Count; ++i)
        if (_rewardOrbOverlayUI) _rewardOrbOverlayUI->AddReward(shown->Id, point, size);
    UpdateExtra();
}

void RewardPage::OnClaimAll() {
    std::vector<IdCount> rewards;
    if (!BattlePassManager::ClaimAllRewards(rewards)) {
        ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_RewardAllClaimed"));
        return;
    }
    // Rewards from many tiers have no single row to start from, hence the empty list of nodes. The
    // rebuild then redraws all rows as claimed or not.
    FlyRewards(std::move(rewards), {});
    UpdateLevelView();
}

void RewardPage::OnSkipClick(int level) {
    const auto* tier = BattlePassManager::GetTier(level);
    if (!tier) return;
    // The page may be gone by the time the player confirms.
    std::function<void()> confirm = [this, life = GetLifeline()] {
        if (!life->object) return;
        // Scheduled before the skip, so that a point change raised by it finds the flag set and
        // leaves the redraw to the delayed rebuild.
        ScheduleRebuild(kSkipRebuildDelay, true);
        BattlePassManager::SkipToNextLevel();
    };
    // Passes the tier before and after, counted from 0. The button on row 5 opens the dialog with
    // 4 and 5; on row 0 the tier before is -1.
    ui::UIManager::OpenUI<BattlePassSkipLevelUI>(level - 1, level, tier->SkipPrice, confirm);
}

void RewardPage::ScheduleRebuild(float delay, bool blockInput) {
    _isUpdateLevelViewInSchedule = true;
    struct Run {
        // A static function is used because its parameters are copied into the coroutine's frame.
        // The captures of a lambda would live in the lambda object and could be gone after the
        // first wait.
        static Task<> Go(RewardPage* page, std::shared_ptr<Lifeline> life, float delay, bool blockInput) {
            std::optional<core::InputBlock> block;
            // Held in the coroutine's frame, so input stays blocked through the wait and the
            // rebuild, and is released also when the page is gone and the coroutine returns early.
            if (blockInput) block.emplace(life.get());
            co_await Seconds{delay};
            // The page may be destroyed during the wait. The shared lifeline outlasts it and is
            // asked before the page pointer is used.
            if (!life->object) co_return;
            page->_isUpdateLevelViewInSchedule = false;
            page->UpdateLevelView();
        }
    };
    core::RoutineController::Get(_transform)->Go(Run::Go(this, GetLifeline(), delay, blockInput));
}

void RewardPage::OnBuyClick() {
    if (BattlePassManager::HasTicket()) return;
    ui::UIManager::OpenUI<BattlePassPurchaseUI>();
}

void RewardPage::OnPointChange(const core::BattlePassPointChangeEvent&) {
    // With a rebuild pending, drawing now would show the new tier before its delay is over.
    if (!_isUpdateLevelViewInSchedule) UpdateLevelView();
}

// The rebuild redraws the gold slots from the new ticket state. After a delay PlayPassLock puts
// the padlocks back for their unlock clip, and a last UpdateStatus takes them away.
void RewardPage::OnActivePass(const core::BattlePassActivePassEvent&) {
    UpdateLevelView();
    UpdateBuyButtons();
    UIHelper::RemoveAllEvent(UIHelper::FindChild(_contentTransform, "BuyPass/PassLabel"), false);
    core::DelayController::Get(_transform)->DelayCall(kTicketClipDelay, [this] {
        for (auto& row : _levelItemInUse) row->PlayPassLock(RewardGraphic::ANIM_UNLOCK);
        // The padlocks go once their clip has played.
        const auto clip = Clips::Find(RewardGraphic::ANIM_UNLOCK);
        // A missing clip gives a wait of 0, so the padlocks are cleared even then.
        core::DelayController::Get(_transform)->DelayCall(clip ? clip->length : 0, [this] {
            for (auto& row : _levelItemInUse) row->UpdateStatus();
        });
    });
}

// Picks the row whose top is nearest the top of the view, then the first featured tier after it
// whose free reward is unclaimed. With featured tiers 4, 9, 14 and row 6 at the top, the tip shows
// 9, or 14 once 9 is claimed. With none left the tip hides.
void RewardPage::UpdateTip() {
    const auto content = _contentTransform ? _contentTransform->Get<RectTransform>() : Ref<RectTransform>();
    if (!content || _levelItemInUse.empty()) {
        _scrollTipClickScrollIndex = -1;
        _scrollRectTip->Hide();
        return;
    }
    int focus = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < RowCount(); ++i) {
        const float d = std::abs(RowAboveView(_levelItemInUse[static_cast<std::size_t>(i)]->Root()));
        if (d < best) {
            best = d;
            focus = i;
        }
    }
    for (const int k : _mainTierIndexes) {
        if (k <= focus || BattlePassManager::IsClaimedRewardFree(k)) continue;
        const auto* tier = BattlePassManager::GetTier(k);
        if (!tier || !tier->RewardFree) continue;
        _scrollTipClickScrollIndex = k;
        // The last featured tier gets the rare effect. Its index is also kept above as the target
        // of a tap on the tip.
        _scrollRectTip->Show(tier->RewardFree->Id, k, k == _mainTierIndexes.back());
        return;
    }
    _scrollTipClickScrollIndex = -1;
    _scrollRectTip->Hide();
}

void RewardPage::OnTipClick() {
    // The index is -1 while no tip is shown. A shown tier is past the row in focus, so it is at
    // least 1.
    if (_scrollTipClickScrollIndex <= 0) return;
    if (LevelItem* row = Row(_scrollTipClickScrollIndex)) ScrollRowToTop(*row, kTipScrollSeconds);
}

// How far the row's top lies above the view's top: positive once it has scrolled past, 0 when
// aligned, negative below. With the content at 300, the row at -250, its top edge at 50 and the
// view's at 0, the result is 100. The sum holds for rows directly under the content and content
// directly under the viewport, all unscaled.
float RewardPage::RowAboveView(const Ref<Node>& row) const {
    if (!row || !_contentTransform) return 0;
    const Ref<Node> viewport = _contentTransform->GetParent();
    return _contentTransform->GetLocalPosition().y + row->GetLocalPosition().y + TopEdge(row) - TopEdge(viewport);
}

// Looks for the first row that fits between the view's top and bottom, or gives -1. In a view 600
// high, a row of height 100 whose top is at -40 has its bottom at -140 and fits.
int RewardPage::FirstWholeRow() const {
    const Ref<Node> viewport = _contentTransform ? _contentTransform->GetParent() : Ref<Node>();
    const auto view = viewport ? viewport->Get<RectTransform>() : Ref<RectTransform>();
    if (!view) return -1;
    constexpr float kSlack = 1;  // the tween ends within a pixel
    for (int i = 0; i < RowCount(); ++i) {
        const Ref<Node>& row = _levelItemInUse[static_cast<std::size_t>(i)]->Root();
        const auto rect = row->Get<RectTransform>();
        const float top = RowAboveView(row), bottom = top - (rect ? rect->GetSize().y : 0);
        if (top <= kSlack && bottom >= -view->GetSize().y - kSlack) return i;
    }
    return -1;
}

// Raising the content by some amount raises its rows by the same, so the row's offset is
// subtracted from the present position. With the content at 300 and a row 100 below the top, the
// offset is -100 and the target 400.
void RewardPage::ScrollRowToTop(const LevelItem& row, float seconds) {
    const auto content = _contentTransform ? _contentTransform->Get<RectTransform>() : Ref<RectTransform>();
    if (content) ScrollContentTo(content->GetAnchoredPosition().y - RowAboveView(row.Root()), seconds);
}

void RewardPage::ScrollContentTo(float y, float seconds) {
    const auto content = _contentTransform ? _contentTransform->Get<RectTransform>() : Ref<RectTransform>();
    if (!content) return;
    // The list's own movement and any earlier tween on the content are stopped first, since either
    // would go on changing the position that the new tween writes.
    if (const auto scroll = UIHelper::GetComponent<ScrollRect>(_transform, "RewardView")) scroll->StopMovement();
    Tweens::Kill(*content);
    const float from = content->GetAnchoredPosition().y;
    // A target below 0 is held at 0, so the first row cannot be pulled down from the top. Each
    // step writes y and keeps the present x.
    Tween::Value<float>(*content, from, std::max(0.0f, y), seconds, [content](const float& v) {
        if (content) content->SetAnchoredPosition({content->GetAnchoredPosition().x, v});
    });
}

// An index without a row is ignored, so a player who has not reached the first tier stays at the
// top.
void RewardPage::FocusOnLevel(int index) {
    if (LevelItem* row = Row(index)) ScrollRowToTop(*row, kFocusSeconds);
}

void RewardPage::FocusOnGreatestUnlockedLevel() {
    FocusOnLevel(BattlePassManager::GetCurrentLevel());
}

// Waits for the end of the frame because the rows built on opening have no final positions until
// the layout has run, and the scroll target is measured from them. The lifeline covers a page
// destroyed in that time.
void RewardPage::FocusOnGreatestUnlockedLevelLater() {
    struct Run {
        static Task<> Go(RewardPage* page, std::shared_ptr<Lifeline> life) {
            co_await EndOfFrame{};
            if (life->object) page->FocusOnGreatestUnlockedLevel();
        }
    };
    core::RoutineController::Get(_transform)->Go(Run::Go(this, GetLifeline()));
}

// Does nothing when no tier has a reward to claim, so the list stays where the player left it.
void RewardPage::FocusOnClaimableLevel() {
    int level = -1;
    if (BattlePassManager::HasClaimableLevel(level)) FocusOnLevel(level);
}

void RewardPage::PlayDisplayRewardAnim() {
    _rewardDisplayTween.Kill();
    const auto scroll = UIHelper::GetComponent<ScrollRect>(_transform, "RewardView");
    if (!scroll) return;
    // The rows were laid in this frame; the list's end is known only once its layout has run.
    if (_contentTransform) LayoutRebuilder::Rebuild(*_contentTransform);
    // Starts at the end of the list, so the last tiers are what is seen during the wait. The tween
    // then runs back to the first tier, and Exit stops it if the page is left midway.
    scroll->SetNormalizedPosition(0, 1);
    _rewardDisplayTween = Sequence::Create(_owner);
    _rewardDisplayTween.AppendInterval(kDisplayWait);
    _rewardDisplayTween.Append(Tween::Value<float>(_owner, 0.0f, 1.0f, kDisplayScroll, [scroll](const float& v) {
        if (scroll) scroll->SetNormalizedPosition(v, 1);
    }));
}

}  // namespace torv::screens
