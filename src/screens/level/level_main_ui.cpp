/*
 * Runs the HUD over a level: the goal panel, the sub-mission slots, the score, the mission card
 * and the sliding of the stars. `OnOpen` pauses the world, fills every part from the current state
 * and then registers for events, which keep the slots and the score up to date until `OnClose`
 * unregisters them. The goal panel's own behaviour is in `LevelGoal`, which this class owns and
 * closes by timer. Waits run as routines started on the HUD's node, and they test or look up their
 * target again once the wait is over.
 */
#include "screens/level/level_main_ui.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "screens/level/level_clock_ui.h"
#include "screens/level/level_goal.h"
#include "screens/mission/mission_detail_panel.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/scene/ui_anim_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/records/mission_info.h"

namespace torv::screens {

TORV_REGISTER_UI(LevelMainUI, ui::UIRow::Top(catalog::ResDefine::UiLevel::LevelMainUI, 0).Permanent())

namespace {

using design_data::Configure;
using design_data::Lang;
using player::MissionDataHandler;

constexpr std::string_view kStars = "Stars";
constexpr std::string_view kGoal = "Stars/Goal";
constexpr std::string_view kDetailName = "MissionDetailPanel";
constexpr std::string_view kClockStart = "LevelGoal/Time/ClockAnimStartPos";
/// The second completion effect sits a little below the star's centre.
constexpr glm::vec2 kCompleteEffectOffset{0, -2};
/// The completion effects draw just under the filled star.
constexpr int kEffectOrderDrop = -2;

// `Slot(2, "Fill")` gives "Stars/Mission2/Fill"; without a child the path is the slot itself.
std::string Slot(int index, std::string_view child = {}) {
    std::string path = fmt::format("Stars/Mission{}", index);
    if (!child.empty()) path += fmt::format("/{}", child);
    return path;
}

}  // namespace

LevelMainUI::LevelMainUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(0);
}

// Defined here, where `LevelGoal` is a complete type, because the `unique_ptr` that owns the panel
// needs the full type to delete it.
LevelMainUI::~LevelMainUI() = default;

void LevelMainUI::OnOpen(const ui::UIParams& paramsList) {
    _clips = ui::HoldScreenClips();
    _levelId = ui::params::Number<int>(paramsList, 0, 0);

    if (const Ref<Node> card = FindChild(kDetailName)) {
        _detailPanel = card->Get<MissionDetailPanel>();
        // Added only when the node has none, so opening again on the same node does not stack a
        // second card on it.
        if (!_detailPanel) _detailPanel = card->Add<MissionDetailPanel>();
        _detailPanel->CloseImmediate();
    }
    // Emptied before the missions are refreshed below, since that refresh may already start toasts
    // in these sequences.
    for (auto& sequence : _sequences) sequence = Sequence();

    // Play starts when the goal panel closes: the level's close action lifts this pause.
    if (player::PauseSystem* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(true);

    // Built at each opening, because the panel takes its level id in the constructor.
    _levelGoal = std::make_unique<LevelGoal>(FindChild("LevelGoal"), _levelId, GetComponent<ClipPlayer>(),
                                             Ref<LevelMainUI>(this));
    _levelGoal->Refresh();
    RefreshAllMissionUi();

    ui::UIHelper::SetText(GetUITransform(), "Point/PointText", Lang::Get("LevelScore_UI_Cont"));
    // Found before `RefreshPoint`, which writes the score through it.
    _pointText = GetComponent<Text>("Point/Content/Value");
    // The score is set at once here; counting up is kept for changes during play.
    RefreshPoint(false);

    AddClickEventToChild(kGoal, &LevelMainUI::OnBtnGoalClick, &Configure::Audio::ClickUri,
                         ui::EventSystemType::ClickAnim);
    // Each fill gets a canvas layer of its own, the gap above the HUD's order. Without a canvas
    // the gap alone is the order.
    const int fillOrder = GetUICanvas() ? GetUICanvas()->GetSortingOrder() + kFillOrderGap : kFillOrderGap;
    for (int i = 0; i < kSlots; ++i) {
        // `i` is captured by value: each slot keeps its own number, and a reference would dangle
        // once the loop is over.
        AddClickEventToChild(Slot(i), [this, i] { ShowMissionDetail(i); }, nullptr, ui::EventSystemType::ClickAnim);
        if (const Ref<Node> fill = FindChild(Slot(i, "Fill"))) ui::UIHelper::AddCanvasLayer(fill, fillOrder);
    }

    // Registered last, when the parts that the handlers use are in place.
    core::EventManager::Register(this, &LevelMainUI::OnWorldSubMissionInProgress);
    core::EventManager::Register(this, &LevelMainUI::OnUIOpen);
    core::EventManager::Register(this, &LevelMainUI::OnUIClose);
    core::EventManager::Register(this, &LevelMainUI::OnPointChange);

    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_LevelStart, false, _levelId);
}

void LevelMainUI::OnClose() {
    if (_detailPanel) _detailPanel->Close();
    // These mirror the four registrations in `OnOpen`. An event added there needs its line here
    // too, or it would go on reaching a closed HUD.
    core::EventManager::UnRegister(this, &LevelMainUI::OnWorldSubMissionInProgress);
    core::EventManager::UnRegister(this, &LevelMainUI::OnUIOpen);
    core::EventManager::UnRegister(this, &LevelMainUI::OnUIClose);
    core::EventManager::UnRegister(this, &LevelMainUI::OnPointChange);
}

glm::vec3 LevelMainUI::ClockPos() const {
    const Ref<Node> marker = FindChild(kClockStart);
    // Without the marker the position is the world origin, so a caller always gets a usable vector
    // but cannot tell the two cases apart.
    return marker ? marker->GetWorldPosition() : glm::vec3(0);
}

// --- The goal panel -----------------------------------------------------------------------------

void LevelMainUI::ShowGoal(bool autoClose, std::function<void()> onGoalClose) {
    if (_levelGoal) _levelGoal->Show(std::move(onGoalClose));
    // The timer only calls `Hide` later. If the player has tapped the panel away by then, the call
    // finds it closed and does nothing.
    if (autoClose) ScheduleAutoClose(kGoalAutoCloseSeconds);
}

void LevelMainUI::ShowGoalWithOriginCallback(bool autoClose) {
    // No new action is passed: the panel runs the one it already holds when it closes again.
    if (_levelGoal) _levelGoal->ShowWithOriginCallback();
    if (autoClose) ScheduleAutoClose(kGoalAgainAutoCloseSeconds);
}

void LevelMainUI::SetGoalCloseCallback(std::function<void()> callback) {
    // Replaces the stored action without showing the panel. Before the first `OnOpen` there is no
    // panel, and the callback is dropped.
    if (_levelGoal) _levelGoal->SetCloseCallback(std::move(callback));
}

void LevelMainUI::ScheduleAutoClose(float duration) {
    Routines::Start(HideGoalAfter(Ref<LevelMainUI>(this), duration), GetUITransform());
}

// Takes the HUD as a `Ref` parameter, which the coroutine keeps across the wait. Afterwards the
// HUD may be gone or closed, so both are tested before the panel is touched.
Task<> LevelMainUI::HideGoalAfter(Ref<LevelMainUI> self, float seconds) {
    co_await Seconds{seconds};
    if (self && !self->IsClosed() && self->_levelGoal) self->_levelGoal->Hide();
}

void LevelMainUI::StartDelayedClockReturn() {
    Routines::Start(ReturnClockAfter(kClockReturnDelay), GetUITransform());
}

Task<> LevelMainUI::ReturnClockAfter(float seconds) {
    co_await Seconds{seconds};
    // Looked up after the wait, not before, because the clock may open or close in the meantime.
    if (const auto clock = ui::UIManager::FindUI<LevelClockUI>()) clock->PlayClockBackToOriginPos();
}

void LevelMainUI::SetRayCastMask(bool active) {
    SetActive("RayCastMask", active);
}

void LevelMainUI::ShowGoalEffect() {
    // Slides the stars back from wherever they are, without jumping to the hidden place first.
    OnShow(false);
    SetActive("Stars/Goal/BackGround", true);
    // With its raycaster off, the HUD's canvas takes no more taps.
    if (const auto raycaster = GetGraphicRaycaster()) raycaster->SetEnabled(false);
}

// --- Missions -----------------------------------------------------------------------------------

void LevelMainUI::RefreshAllMissionUi() {
    if (const auto main = MissionDataHandler::GetMainMissionCopied()) {
        if (const Ref<Node> icon = FindChild("Stars/Goal/Graphic/Actor")) ui::MissionHelper::SetUIActor(*main, icon);
        if (const Ref<Node> icon = FindChild("AnimGraphic/Actor")) ui::MissionHelper::SetUIActor(*main, icon);
    }
    for (int i = 0; i < kSlots; ++i) RefreshMissionUi(i);
}

void LevelMainUI::RefreshMissionUi(int index) {
    const auto mission = MissionDataHandler::GetSubMissionCopied(index);
    if (!mission) {
        SetActive(Slot(index), false);
        return;
    }
    SetActive(Slot(index), true);
    const Ref<Node> fillNode = FindChild(Slot(index, "Fill"));
    // Both counts are cast before dividing: 3 of 4 fills 0.75, where whole numbers would give 0. A
    // mission with a maximum of 0 shows an empty fill instead of dividing by it.
    if (const auto fill = GetComponent<Image>(Slot(index, "Fill")))
        fill->SetFillAmount(
            mission->MaxCount > 0 ? static_cast<float>(mission->Count) / static_cast<float>(mission->MaxCount) : 0.0f);
    // Tested at each refresh, not only at the moment of completion, so a mission that is already
    // done when the HUD opens plays its effects then.
    if (mission->IsDone() && fillNode) {
        const auto glow = core::SfxManager::PlayParticleSfx(
            fillNode, &catalog::ResDefine::SfxMission::EffMissionComplete2.Uri(), false, glm::vec2(0));
        const auto burst = core::SfxManager::PlayParticleSfx(
            fillNode, &catalog::ResDefine::SfxMission::EffMissionComplete.Uri(), false, kCompleteEffectOffset);
        if (glow) ui::EngineHelper::AddSortingOrder(glow->GetTransform(), kEffectOrderDrop);
        if (burst) ui::EngineHelper::AddSortingOrder(burst->GetTransform(), kEffectOrderDrop);
    }
    // A mission without progress shows no toast, which keeps the slots of a fresh level quiet at
    // opening.
    if (mission->Count != 0) ShowMissionState(index);
}

void LevelMainUI::ShowMissionState(int index) {
    const auto mission = MissionDataHandler::GetSubMissionCopied(index);
    if (!mission) return;
    const std::string toast = Slot(index, "Toast");
    const Ref<Node> root = GetUITransform();
    // Exactly one of the two labels shows, though both get their text. The count beside them reads
    // like "3/5".
    SetActive(toast + "/Complete", mission->IsDone());
    SetActive(toast + "/Progress", !mission->IsDone());
    ui::UIHelper::SetText(root, toast + "/Complete", Lang::Get("CommonQuest_FlashNotify_Complete"));
    ui::UIHelper::SetText(root, toast + "/Progress", Lang::Get("CommonQuest_FlashNotify_Progress"));
    ui::UIHelper::SetText(root, toast + "/Count", fmt::format("{}/{}", mission->Count, mission->MaxCount));

    // Each slot hands over its own sequence, so toasts in different slots can run side by side.
    ui::UIAnimHelper::PlaySlotToast(_sequences[static_cast<std::size_t>(index)], *this, FindChild(toast),
                                    kToastFadeSeconds, kToastHoldSeconds);
}

void LevelMainUI::OnWorldSubMissionInProgress(const core::WorldSubMissionInProgressEvent& e) {
    // The slot is refreshed before the sound is chosen. The sound is played here and not in
    // `RefreshMissionUi`, so the refresh at opening stays silent.
    RefreshMissionUi(e.Index);
    core::AudioManager::PlaySound(MissionDataHandler::IsSubMissionDone(e.Index)
                                      ? &Configure::Audio::Home::MissionCompleteUri
                                      : &Configure::Audio::Home::MissionProgressUri,
                                  false, 1);
}

// --- The score ----------------------------------------------------------------------------------

void LevelMainUI::RefreshPoint(bool anim) {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    // Without a world the score counts as 0.
    const int end = current ? current->GetPoint() : 0;
    if (!anim) {
        _pointTextTween.Kill();
        // Kept equal to the number shown, because the next count starts from it.
        _curAnimPoint = end;
        if (_pointText) _pointText->SetText(std::to_string(end));
        return;
    }
    // The running count is stopped first, or two tweens would write the same text. The new one
    // starts from the number on screen: going from 100 to 200 and showing 140 when the score
    // becomes 250, it runs from 140 to 250.
    _pointTextTween.Kill();
    _pointTextTween = Tween::Value<float>(*this, static_cast<float>(_curAnimPoint), static_cast<float>(end),
                                          kPointCountSeconds, [this](const float& value) {
                                              // Rounded down to a whole number, so a rising count
                                              // does not show a point too early: 140.7 still reads
                                              // 140.
                                              _curAnimPoint = static_cast<int>(std::floor(value));
                                              if (_pointText) _pointText->SetText(std::to_string(_curAnimPoint));
                                          });
}

void LevelMainUI::OnPointChange(const core::WorldPointChangedEvent&) {
    // The event only says that something changed; the score itself is read from the world.
    RefreshPoint(true);
}

// --- The mission card ---------------------------------------------------------------------------

void LevelMainUI::OnBtnGoalClick() {
    ShowMainMissionDetail();
}

void LevelMainUI::ShowMissionDetail(int index) {
    if (!_detailPanel) return;
    _detailPanel->Show(index, false);
    MoveDetailTo(Slot(index));
}

void LevelMainUI::ShowMainMissionDetail() {
    if (!_detailPanel) return;
    // The flag picks the main mission; index 0 with false is the first sub-mission.
    _detailPanel->Show(0, true);
    MoveDetailTo(kGoal);
}

void LevelMainUI::MoveDetailTo(std::string_view path) {
    const Ref<Node> anchor = FindChild(path);
    if (!anchor || !_detailPanel) return;
    Node& card = _detailPanel->GetNode();
    float y = anchor->GetWorldPosition().y;
    // The card stands beside what it tells of, but its top stays level with the goal button's at
    // the highest: centred on the goal it would cover the currency bar above.
    const auto goal = GetComponent<RectTransform>(kGoal);
    const auto cardRect = card.Get<RectTransform>();
    const Ref<Node> parent = card.GetParent();
    if (goal && cardRect && parent) {
        // The highest world y that the card's top may reach.
        const float ceiling = goal->GetWorldCorners()[1].y;
        // How far the card reaches above its own position, brought from its rect to world units by
        // the parent's scale; a scale on the card itself is not counted.
        const float above = cardRect->GetRect().Max().y * parent->GetLossyScale().y;
        // With a ceiling of 900 and a reach of 300, an anchor at 700 puts the card at 600, and one
        // at 400 leaves it at 400.
        y = std::min(y, ceiling - above);
    }
    // Only the height follows the anchor: x keeps its value and z is set to 0.
    card.SetWorldPosition(glm::vec3(card.GetWorldPosition().x, y, 0));
}

// --- Sliding away and back ----------------------------------------------------------------------

void LevelMainUI::OnHide(bool resetPosition) {
    // The card stands beside the stars, so it may not stay behind when they slide away.
    if (_detailPanel) _detailPanel->Close();
    Routines::Start(SlideAtEndOfFrame(Ref<LevelMainUI>(this), resetPosition, 0, kHiddenX), GetUITransform());
}

void LevelMainUI::OnShow(bool reset) {
    // The mirror of `OnHide`: from `kHiddenX` to 0. With `reset` the stars jump to the start
    // first; without it they go on from where they are, which suits a slide turned round halfway.
    Routines::Start(SlideAtEndOfFrame(Ref<LevelMainUI>(this), reset, kHiddenX, 0), GetUITransform());
}

Task<> LevelMainUI::SlideAtEndOfFrame(Ref<LevelMainUI> self, bool reset, float resetX, float to) {
    co_await EndOfFrame{};
    // The slide starts at the end of the frame, and the HUD may be gone by then.
    if (self) self->SlideStars(reset, resetX, to);
}

void LevelMainUI::SlideStars(bool reset, float resetX, float to) {
    const Ref<RectTransform> stars = GetComponent<RectTransform>(kStars);
    if (!stars) return;
    // Killed before the position is set, or the old slide would go on moving the stars against the
    // new one.
    _starsSlide.Kill();
    if (reset) stars->SetAnchoredPosition({resetX, stars->GetAnchoredPosition().y});
    _starsSlide = Sequence::Create(*this);
    // The start is read after the reset above, so it is either the given start or the place where
    // the last slide was stopped.
    _starsSlide.Append(
        Tween::Value<float>(*this, stars->GetAnchoredPosition().x, to, kSlideSeconds, [stars](const float& x) {
            // y is read again at each step, so a change made to it during the slide is kept.
            if (stars) stars->SetAnchoredPosition({x, stars->GetAnchoredPosition().y});
        }));
}

// --- The level's HUD controller -----------------------------------------------------------------

void LevelMainUI::OnUIOpen(const core::OpenUIEvent& e) {
    // The HUD only passes the event on, and `UIAnimController` decides what it means. This works
    // just while the HUD is open, between the registration and its removal.
    ui::UIAnimController::HandleUIOpenInLevel(e);
}

void LevelMainUI::OnUIClose(const core::CloseUIEvent& e) {
    ui::UIAnimController::HandleUICloseInLevel(e);
}

}  // namespace torv::screens
