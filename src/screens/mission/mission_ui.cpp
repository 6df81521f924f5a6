/*
 * Runs a strip of mission slots with a star counter and one detail card shared by the slots.
 * OnOpen finds the parts, draws the slots once and only then registers for events; after that each
 * handler reads the current state again, as no mission is kept here. RefreshMissionInfo decides
 * whether a slot is visible, fills its icon, counter and bar, and passes on to ShowMissionState
 * for the toast and effects. OnShow and OnHide slide the strip sideways, and OnClose removes the
 * registrations made in OnOpen.
 */
#include "screens/mission/mission_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/table_enums.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "player/missions/mission_data_handler.h"
#include "screens/home/func_director_ui.h"
#include "screens/mission/mission_detail_panel.h"
#include "screens/mission/task_star_dialog.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/mission_helper.h"
#include "ui/scene/ui_anim_helper.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"

namespace torv::screens {

TORV_REGISTER_UI(MissionUI, ui::UIRow::Normal(catalog::ResDefine::UiHomeMission::MissionUI, 5).Permanent())

namespace {

using design_data::Configure;
using design_data::Lang;
using player::MissionDataHandler;

constexpr std::string_view kTotalStar = "Stars/TotalStar";
constexpr std::string_view kDetailName = "MissionDetailPanel";
/// The effect under a finished slot sits a little below its centre.
constexpr glm::vec2 kCompleteEffectOffset{0, -2};

// Builds the path of a slot or of a part below it: Slot(1, "Icon") gives
// "Stars/Submission/Mission1/Icon", and Slot(1) gives the slot itself. Indices start at 0 and have
// to match the node names in the layout.
std::string Slot(int index, std::string_view child = {}) {
    std::string path = fmt::format("Stars/Submission/Mission{}", index);
    if (!child.empty()) path += fmt::format("/{}", child);
    return path;
}

}  // namespace

void MissionUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    _anim = root->Get<ClipPlayer>();
    _starCountText = GetComponent<Text>("Stars/TotalStar/Text");
    ui::UIHelper::SetText(root, "AnimStar/UnlockGraphic/Label/Text", Lang::Get("GuideText_UnlockQuest"));
    SetActive(kTotalStar, world::WorldHelper::IsCampWorld());

    if (const Ref<Node> card = FindChild(kDetailName)) {
        _detail = card->Get<MissionDetailPanel>();
        // The layout may hold just the node, so the component is added when it is absent.
        if (!_detail) _detail = card->Add<MissionDetailPanel>();
        // The card gets a layer one above the strip for a start; ShowMissionDetail works the order
        // out again at each showing.
        ui::UIHelper::AddCanvasLayer(card, GetUICanvas()->GetSortingOrder() + 1);
        card->SetActive(false);
    }

    for (auto& sequence : _sequences) sequence = Sequence();
    // Keeps the first drawing quiet. Without it, each visible slot that already has progress would
    // play its toast as the strip opens.
    _isFirst = true;
    RefreshStarCount();
    RefreshMissionNewLabels();
    AddClickEventToChild(kTotalStar, &MissionUI::OnTotalStarClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
    for (int i = 0; i < kSlots; ++i) {
        SetActive(Slot(i, "Toast"), false);
        RefreshMissionInfo(i);
        // The index is captured by value, so each handler keeps its own slot after the loop has
        // moved on.
        AddClickEventToChild(
            Slot(i), [this, i] { OnMissionStarClick(i); }, &Configure::Audio::ClickUri, ui::EventSystemType::Click);
    }
    _isFirst = false;
    // The slots are filled even while the feature is closed; the strip then stays hidden until
    // OnFeatureOpen shows it.
    SetActive(live_events::FeatureOpenManager::IsCampQuestOpen());

    // These registrations and the ones removed in OnClose must stay matched; a handler added here
    // needs its counterpart there.
    core::EventManager::Register(this, &MissionUI::OnStarCountChanged);
    core::EventManager::Register(this, &MissionUI::OnMoveNext);
    core::EventManager::Register(this, &MissionUI::OnInProgress);
    core::EventManager::Register(this, &MissionUI::OnFeatureOpen);
}

void MissionUI::OnClose() {
    if (_detail) _detail->Close();
    core::EventManager::UnRegister(this, &MissionUI::OnStarCountChanged);
    core::EventManager::UnRegister(this, &MissionUI::OnMoveNext);
    core::EventManager::UnRegister(this, &MissionUI::OnInProgress);
    core::EventManager::UnRegister(this, &MissionUI::OnFeatureOpen);
}

// Moves the strip along x only. The y position is read again at each step, so a vertical change
// made during the slide is kept.
void MissionUI::Slide(float from, float to) {
    const Ref<RectTransform> rect = GetUIRectTransform();
    if (!rect) return;
    // An earlier slide still running would write x as well and fight with this one, so it is
    // stopped first.
    _slide.Kill();
    Tweens::Kill(*rect);
    rect->SetAnchoredPosition({from, rect->GetAnchoredPosition().y});
    _slide = Sequence::Create(*this);
    _slide.Append(Tween::Value<float>(*this, from, to, kSlideSeconds, [rect](const float& x) {
        if (rect) rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
    }));
}

void MissionUI::OnShow(bool reset) {
    const Ref<RectTransform> rect = GetUIRectTransform();
    if (!rect) return;
    // Without a reset the slide starts from where the strip stands, so one that is halfway through
    // hiding turns back without a jump.
    Slide(reset ? kHiddenX : rect->GetAnchoredPosition().x, 0);
}

void MissionUI::OnHide(bool resetPosition) {
    if (_detail) _detail->Close();
    const Ref<RectTransform> rect = GetUIRectTransform();
    if (!rect) return;
    Slide(resetPosition ? 0 : rect->GetAnchoredPosition().x, kHiddenX);
}

void MissionUI::PlayUnlockAnim(std::function<void()> onFinish) {
    ui::UIAnimHelper::PlayUnlockAnim(GetUITransform(), _anim, _anim ? _anim->GetDefaultClip() : std::string(),
                                     std::move(onFinish));
}

void MissionUI::RefreshStarCount() {
    if (_starCountText) _starCountText->SetText(fmt::format("{}", player::HomeManager::GetStarCount()));
}

void MissionUI::RefreshMissionNewLabels() {
    for (int i = 0; i < kSlots; ++i) {
        const auto mission = MissionDataHandler::GetSubMissionCopied(i);
        // An empty slot does not count as new, so its label is hidden along with those of reviewed
        // missions.
        const bool isNew = mission && !mission->IsReviewed;
        if (isNew) ui::UIHelper::SetText(GetUITransform(), Slot(i, "Text"), Lang::Get("CommonQuest_UI_ContNew"));
        SetActive(Slot(i, "Text"), isNew);
    }
}

void MissionUI::RefreshMissionInfo(int index) {
    const auto mission = MissionDataHandler::GetSubMissionCopied(index);
    // A slot disappears when it holds no mission, an empty one, or a finished one with nothing
    // after it. A finished mission with a NextId stays visible with its done mark, since the slot
    // can still move on.
    if (!mission || mission->IsEmpty() || (mission->IsDone() && mission->NextId == 0)) {
        SetActive(Slot(index), false);
        return;
    }
    SetActive(Slot(index), true);
    if (const Ref<Node> icon = FindChild(Slot(index, "Icon"))) ui::MissionHelper::SetUIActor(*mission, icon);
    // The count is capped for display, so 12 of 10 reads "10/10".
    ui::UIHelper::SetText(GetUITransform(), Slot(index, "Counter/Text"),
                          fmt::format("{}/{}", std::min(mission->Count, mission->MaxCount), mission->MaxCount));
    SetActive(Slot(index, "Counter"), !mission->IsDone());
    SetActive(Slot(index, "Done"), mission->IsDone());
    // A finished mission fills the bar completely whatever its counts say. Otherwise 3 of 4 gives
    // 0.75, and a MaxCount of 0 gives an empty bar.
    if (mission->IsDone())
        RefreshMissionCompleteInfo(index);
    else
        RefreshMissionCollectInfo(
            index,
            mission->MaxCount > 0 ? static_cast<float>(mission->Count) / static_cast<float>(mission->MaxCount) : 0.0f);
    ShowMissionState(index);
}

void MissionUI::RefreshMissionCompleteInfo(int index) {
    RefreshMissionCollectInfo(index, 1);
}

void MissionUI::RefreshMissionCollectInfo(int index, float ratio) {
    if (const auto fill = GetComponent<Image>(Slot(index, "Fill"))) fill->SetFillAmount(ratio);
}

// Plays the toast for a change in a slot. A count of 0 stays quiet, so a fresh mission that has
// just moved into the slot announces nothing.
void MissionUI::ShowMissionState(int index) {
    if (_isFirst) return;
    const auto mission = MissionDataHandler::GetSubMissionCopied(index);
    if (!mission || mission->Count == 0) return;
    const Ref<Node> root = GetUITransform();
    const std::string toast = Slot(index, "Toast");
    if (mission->IsDone()) {
        ui::UIHelper::SetText(root, toast + "/Complete", Lang::Get("CommonQuest_FlashNotify_Complete"));
        SetActive(toast + "/Complete", true);
        SetActive(toast + "/Progress", false);
        const Ref<Node> slot = FindChild(Slot(index));
        core::SfxManager::PlayParticleSfx(slot, &catalog::ResDefine::SfxMission::EffMissionComplete2.Uri());
        core::SfxManager::PlayParticleSfx(slot, &catalog::ResDefine::SfxMission::EffMissionComplete.Uri(), false,
                                          kCompleteEffectOffset);
    } else {
        ui::UIHelper::SetText(root, toast + "/Progress", Lang::Get("CommonQuest_FlashNotify_Progress"));
        SetActive(toast + "/Complete", false);
        SetActive(toast + "/Progress", true);
    }
    ui::UIHelper::SetText(root, toast + "/Count", fmt::format("{}/{}", mission->Count, mission->MaxCount));

    // Each slot has its own sequence, so toasts in different slots can run side by side.
    ui::UIAnimHelper::PlaySlotToast(_sequences[static_cast<std::size_t>(index)], *this, FindChild(toast),
                                    kToastFadeSeconds, kToastHoldSeconds);
}

void MissionUI::OnMissionStarClick(int index) {
    ShowMissionDetail(index, false);
    MissionDataHandler::SubMissionReviewed(index);
    // The labels are redrawn after the mission is marked as reviewed; in the other order the "new"
    // label would stay until some later refresh.
    RefreshMissionNewLabels();
}

void MissionUI::ShowMissionDetail(int index, bool isMainMission) {
    if (!_detail) return;
    // Show comes first because it activates the card; the order and position below are then set
    // for this showing.
    _detail->Show(index, isMainMission);
    const Ref<Node> slot = FindChild(Slot(index));
    if (!slot) return;
    Node& card = _detail->GetNode();
    // The card stands over the camp's buttons beside the strip, whose corner it may reach (they
    // lie on the top layer), and under every screen opened after them: dialogs, lesson overlays.
    if (auto* canvas = card.TryGet<Canvas>()) {
        // The card goes one above the higher of the two canvases: with the strip at 5 and the
        // other screen at 9 it gets 10, and with that screen closed it gets 6.
        int order = GetUICanvas()->GetSortingOrder();
        if (const Ref<ui::BaseUI> beside = ui::UIManager::FindUI<FuncDirectorUI>();
            beside && !beside->IsClosed() && beside->GetUICanvas())
            order = std::max(order, beside->GetUICanvas()->GetSortingOrder());
        canvas->SetSortingOrder(order + 1);
    }
    const glm::vec3 at = card.GetWorldPosition();
    // Only the height is taken from the slot; x and z stay as the layout placed them.
    card.SetWorldPosition(glm::vec3(at.x, slot->GetWorldPosition().y, at.z));
    // Level with the top slot the card would reach up under the currency bar: it comes down
    // until its top edge clears the bar, still beside its slot.
    if (auto* rect = card.TryGet<RectTransform>()) {
        const glm::vec2 place = rect->GetAnchoredPosition();
        const float height = rect->GetSizeDelta().y;
        const float top = place.y + height * (1 - rect->GetPivot().y);
        // As an example, take a margin of 100, y at -60, a height of 300 and a pivot of 0.5. The
        // top is then at 90, above the limit of -100, so y drops by 190 to -250 and the top edge
        // lands exactly on -100.
        if (top > -kCardTopMargin) rect->SetAnchoredPosition({place.x, place.y - (top + kCardTopMargin)});
    }
}

void MissionUI::OnTotalStarClick() {
    ui::UIManager::OpenUI<TaskStarDialog>();
}

void MissionUI::OnStarCountChanged(const core::StarCountChangedEvent&) {
    RefreshStarCount();
}

void MissionUI::OnMoveNext(const core::WorldSubMissionMoveNextEvent& evt) {
    RefreshMissionNewLabels();
    RefreshMissionInfo(evt.Index);
}

void MissionUI::OnInProgress(const core::WorldSubMissionInProgressEvent& evt) {
    RefreshMissionNewLabels();
    RefreshMissionInfo(evt.Index);
    // The sound belongs to progress that finishes a mission, so it is played here and not in
    // RefreshMissionInfo, which also runs on opening and on moving to the next mission.
    if (MissionDataHandler::IsSubMissionDone(evt.Index))
        core::AudioManager::PlaySound(&Configure::Audio::Home::MissionCompleteUri, false, 1);
}

void MissionUI::OnFeatureOpen(const core::FeatureOpenEvent& evt) {
    // Other features send the same event, so only the one that unlocks this strip is let through.
    if (evt.FeatureName != design_data::RuleFeatureName::CampQuest) return;
    SetActive(true);
    // `_isFirst` is already false at this point, so visible slots with progress play their toasts
    // as the strip appears.
    for (int i = 0; i < kSlots; ++i) RefreshMissionInfo(i);
}

}  // namespace torv::screens
