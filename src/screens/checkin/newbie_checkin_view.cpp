/*
 * Shows the seven newbie days as items in a scrolling list and lets the player claim the one that
 * is due. The constructor binds the items and builds their gift boxes once; after that Refresh
 * only switches looks and texts, with GetState working out each day afresh from the track. A claim
 * goes from the item's button through OnNewbieCheckin to the model, and the list follows once
 * OnCheckinInfoChanged has waited out its delay. Without a track at construction the items stay
 * unbound, and the refresh and search methods pass over them.
 */
#include "screens/checkin/newbie_checkin_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/host/server_time_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/model_manager.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/element_detail_ui.h"
#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::screens {

namespace {

using design_data::Lang;
using live_events::SequenceAssignTimeAdditionModule;
using ui::UIHelper;

live_events::IDailyCheckinModel& Model() {
    return live_events::ModelManager::Instance().GetModel<live_events::IDailyCheckinModel>();
}

std::int64_t Now() {
    return core::ServerTimeManager::TimeStamp();
}

/// The look of a day's number by its state. The word "Day" above it stays in the page's caption
/// look: it sits on the page's coloured band, where the paper looks would not read.
const core::IAssetUri& DayFont(NewbieCheckinState state) {
    using Fonts = catalog::ResDefine::FontFontNewU2;
    switch (state) {
        case NewbieCheckinState::Claimed:
            return Fonts::New2fontQuality7;
        case NewbieCheckinState::CanClaim:
            return Fonts::New2fontQuality4;
        // Leaves the switch for the shared return below, which also covers a value outside the
        // three states.
        case NewbieCheckinState::NotClaim:
            break;
    }
    return Fonts::New2fontU11;
}

}  // namespace

const SequenceAssignTimeAdditionModule* NewbieCheckinContentView::Track() {
    // The cast gives null when the first module is of another kind, so callers treat that case
    // just like an empty list. The pointer is not owned here and is fetched again on each use.
    const auto modules = Model().AdditionCheckinModules();
    return modules.empty() ? nullptr : dynamic_cast<const SequenceAssignTimeAdditionModule*>(modules.front());
}

NewbieCheckinState NewbieCheckinContentView::GetState(int index, int& daysToUnlock) {
    const auto* track = Track();
    // With no track every day comes out locked: the index counts as 0 and nothing is able, so day
    // index 0 waits 1 day and index 6 waits 7.
    const int c = track ? track->CheckingIndex() : 0;
    const bool able = track && track->IsAbleCheckin(Now());
    // The index points at the next day to claim. With c = 2, index 4 waits 2 days if today's claim
    // is still open; once it is used up, index 2 itself opens tomorrow, so index 4 waits 3.
    // Claimed days can come out at zero or below, which is harmless because their wait text is
    // hidden.
    daysToUnlock = index - c + (able ? 0 : 1);
    if (index < c) return NewbieCheckinState::Claimed;
    if (index == c && able) return NewbieCheckinState::CanClaim;
    return NewbieCheckinState::NotClaim;
}

NewbieCheckinContentView::NewbieCheckinContentView(ui::BaseUI& owner, Ref<ui::RewardOrbOverlayUI> overlay)
    : _owner(owner),
      _rootTf(owner.FindChild("Dialog/NewbieCheckinContent")),
      _contentTrans(UIHelper::FindChild(_rootTf, "View/Viewport/Content")),
      _overlay(std::move(overlay)) {
    UIHelper::SetText(_rootTf, "DescText", Lang::Get("CampNewbieReward_Alert_ContIntro"));
    const auto* track = Track();
    if (!track) return;
    for (int i = 0; i < kDays; ++i) {
        const Ref<Node> item = UIHelper::FindChild(_contentTrans, fmt::format("NewbieCheckinItem_{}", i));
        _items[static_cast<std::size_t>(i)] = item;
        if (!item) continue;
        // The last item found sets the height, so the scroll distance relies on all items being
        // equally tall.
        if (const auto rect = item->Get<RectTransform>()) _itemHeight = rect->GetSize().y;
        // A day beyond the reward list keeps its item and its state look, but gets neither boxes
        // nor a claim button handler.
        if (i >= static_cast<int>(track->Rewards().size())) continue;
        const auto& step = track->Rewards()[static_cast<std::size_t>(i)];
        const Ref<Node> content = UIHelper::FindChild(item, "Content");
        for (const auto& [id, count] :
             {std::pair{step.RewardId1, step.RewardCount1}, {step.RewardId2, step.RewardCount2}}) {
            // An id of zero or less marks an unused gift slot. Nothing is stored for it, so the
            // boxes of a day are packed: a day with only a second gift has it at position 0.
            if (id <= 0) continue;
            const Ref<Node> box =
                core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiDailycheckin::NewbieRewardBox);
            if (!box) continue;
            box->SetParent(content, false);
            UIHelper::SetAnyActorUIElement(id, box, "Content");
            // A single gift goes without its "x1".
            UIHelper::SetActive(box, "RewardCount", count > 1);
            UIHelper::SetText(box, "RewardCount", fmt::format("x{}", count));
            // The click handler runs long after this loop has ended, so it carries its own copy of
            // the id.
            const int shown = id;
            UIHelper::AddClickEvent(box, &owner, [shown] { ui::UIManager::OpenUI<ui::ElementDetailUI>(shown); });
            _boxes[static_cast<std::size_t>(i)].push_back(box);
        }
        UIHelper::AddClickEventToChild(item, "Bg/CanClaim/BtnClam", &owner, [this] { OnNewbieCheckin(); });
    }
}

// Only shows or hides the tab; the items are brought up to date by Refresh.
void NewbieCheckinContentView::RefreshNewbieCheckin(bool active) {
    UIHelper::SetActive(_rootTf, active);
}

void NewbieCheckinContentView::Refresh(bool playAnim) {
    for (int i = 0; i < kDays; ++i) RefreshItem(i, playAnim);
}

void NewbieCheckinContentView::RefreshItem(int index, bool playAnim) {
    const Ref<Node>& item = _items[static_cast<std::size_t>(index)];
    if (!item) return;
    int days = 0;
    const NewbieCheckinState state = GetState(index, days);
    UIHelper::SetActive(item, "Bg/Claimed", state == NewbieCheckinState::Claimed);
    UIHelper::SetActive(item, "Bg/CanClaim", state == NewbieCheckinState::CanClaim);
    UIHelper::SetActive(item, "Bg/NotClaim", state == NewbieCheckinState::NotClaim);
    UIHelper::SetActive(item, "Mask", state == NewbieCheckinState::NotClaim);
    UIHelper::SetText(item, "Text/DayText", Lang::Get("CampNewbieReward_Alert_ContDay"));
    UIHelper::SetText(item, "Text/Day", fmt::format("{}", index + 1));
    UIHelper::ReplaceRichTextColor(UIHelper::GetComponent<Text>(item, "Text/Day"), &DayFont(state));
    // Written in every state, though it is seen only under NotClaim. The singular wording serves a
    // wait of one day.
    UIHelper::SetText(
        item, "Bg/NotClaim/Text",
        Lang::Get(days > 1 ? "CampNewbieReward_Alert_ContUnlocked" : "CampNewbieReward_Alert_ContUnlockedSingle",
                  {fmt::format("{}", days)}));
    UIHelper::SetText(item, "Bg/CanClaim/BtnClam/Label", Lang::Get("CampNewbieReward_Alert_BtnClaim"));
    const auto* track = Track();
    // After a claim the track's index has moved on by one, so the day just claimed lies right
    // before it: with the index at 3, the animation plays on item 2, which is day 3.
    const bool justClaimed = playAnim && track && track->CheckingIndex() == index + 1;
    for (const Ref<Node>& box : _boxes[static_cast<std::size_t>(index)]) {
        UIHelper::SetActive(box, "Bg/Claimed", state == NewbieCheckinState::Claimed);
        UIHelper::SetActive(box, "GotFlag", state == NewbieCheckinState::Claimed);
        UIHelper::SetActive(box, "Bg/CanClaim", state == NewbieCheckinState::CanClaim);
        UIHelper::SetActive(box, "Bg/NotClaim", state == NewbieCheckinState::NotClaim);
        if (justClaimed)
            if (const auto clip = box->Get<ClipPlayer>()) clip->Play();
    }
    if (justClaimed) {
        const Ref<Node> image = UIHelper::FindChild(item, "Bg/Claimed/Image");
        // The claimed picture is held back while the boxes play their clips, and comes in one
        // second later.
        UIHelper::SetActive(image, false);
        core::DelayController::Get(item)->DelayCall(1, [image] { UIHelper::SetActive(image, true); });
    }
}

bool NewbieCheckinContentView::HasCanClaimItem() const {
    int days = 0;
    for (int i = 0; i < kDays; ++i)
        if (_items[static_cast<std::size_t>(i)] && GetState(i, days) == NewbieCheckinState::CanClaim) return true;
    return false;
}

// Scrolls from the top of the list to the first claimable day, and leaves the list where it is
// when there is none.
void NewbieCheckinContentView::LocateFirstCanClaim() {
    int days = 0;
    int k = -1;
    for (int i = 0; i < kDays && k < 0; ++i)
        if (_items[static_cast<std::size_t>(i)] && GetState(i, days) == NewbieCheckinState::CanClaim) k = i;
    if (k < 0 || !_contentTrans) return;
    // Left-over scroll movement and an earlier tween would both write the same position, so each
    // is ended before the new tween starts.
    if (const auto scroll = UIHelper::GetComponent<ScrollRect>(_rootTf, "View")) scroll->StopMovement();
    const auto rect = _contentTrans->Get<RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 0});
    Tweens::Kill(*rect);
    // Aims one item above the claimable one, so that the day before stays in view. With a height
    // of 100, k = 3 gives 105 * 2 = 210; k = 0 gives -105, raised to 0; k = 6 gives 525, cut to
    // 425.
    const float to = std::clamp((_itemHeight + kItemSpacing) * static_cast<float>(k - 1), 0.0f, kMaxScroll);
    Tween::Value<float>(*rect, 0.0f, to, kScrollSeconds, [rect](const float& y) {
        if (rect) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, y});
    });
}

void NewbieCheckinContentView::OnNewbieCheckin() {
    auto& model = Model();
    if (!model.IsCheckinAbleIncludeAddition()) return;
    const auto modules = model.AdditionCheckinModules();
    // The model's check also counts check-ins other than this track's, so the module is asked for
    // itself before the request goes out.
    if (modules.empty() || !modules.front()->IsAbleCheckin(Now())) return;
    const auto* track = Track();
    model.RequestCheckinForAdditionModule(modules.front());
    // The request has been sent by now; a missing overlay or track costs only the reward orbs.
    if (!track || !_overlay) return;
    const int index = track->CheckingIndex();
    if (index < 0 || index >= static_cast<int>(track->Rewards().size())) return;
    const auto& step = track->Rewards()[static_cast<std::size_t>(index)];
    const auto& boxes = _boxes[static_cast<std::size_t>(index)];
    // The orb starts at the gift's box, or at the zero point when that box does not exist.
    auto from = [&](std::size_t k) {
        const Ref<Node> content = k < boxes.size() ? UIHelper::FindChild(boxes[k], "Content") : Ref<Node>();
        return content ? glm::vec2(content->GetWorldPosition()) : glm::vec2(0);
    };
    if (step.RewardId1 > 0) _overlay->AddReward(step.RewardId1, from(0));
    // Follows the packed order of the boxes: the second gift sits at 1 behind a first gift, and at
    // 0 without one.
    if (step.RewardId2 > 0) _overlay->AddReward(step.RewardId2, from(step.RewardId1 > 0 ? 1 : 0));
}

void NewbieCheckinContentView::OnCheckinInfoChanged(const core::DailyCheckinUpdateEvent&) {
    core::DelayController::Get(_rootTf)->DelayCall(kRefreshDelay, [this] { Refresh(true); });
}

}  // namespace torv::screens
