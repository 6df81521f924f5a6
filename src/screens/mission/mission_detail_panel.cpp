/*
 * Fills, opens and closes a card that shows one mission, either a sub-mission slot or the main
 * mission. Show picks the kind, RefreshInfo copies the mission from MissionDataHandler into
 * `_mission` and writes it to the widgets, and only then does the opening animation start. The
 * buttons work from that copy and the remembered slot. `_isShow` and one shared sequence keep
 * opening and closing from running over each other. While the component is enabled, its
 * subscriptions refresh the card on progress and close it on a touch or a lesson step.
 */
#include "screens/mission/mission_detail_panel.h"

#include <fmt/format.h>

#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "core/input/event_system_listener.h"
#include "core/input/touch_system.h"
#include "debug/hacker/display_info_plan.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "tutorial/guide_nav/mission_guide_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

namespace {

using design_data::Configure;
using design_data::Lang;
using player::MissionDataHandler;
using ui::UIHelper;

constexpr std::string_view kFindFrom = "mission";

Ref<Node> PartNode(Node& root, std::string_view path) {
    return UIHelper::FindChild(root.Self(), path);
}

template <class T>
Ref<T> Part(Node& root, std::string_view path) {
    const Ref<Node> node = PartNode(root, path);
    return node ? node->Get<T>() : Ref<T>();
}

// The null checks here and in SetShown let a card whose layout lacks a part still show the rest.
void SetText(const Ref<Text>& text, std::string_view value) {
    if (text) text->SetText(std::string(value));
}

void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void PlayClick() {
    core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
}

}  // namespace

// Texts that do not depend on the mission are written once here. The click handlers are attached
// here and not in FindReferences, because Show and DebugOverview may run that lookup too and would
// then attach them twice.
void MissionDetailPanel::Awake() {
    FindReferences();
    SetText(skipText, Lang::Get("CommonQuest_Dialog_BtnSkip"));
    SetText(rewardText, Lang::Get("CommonQuest_Dialog_ContReward"));
    SetText(nextText, Lang::Get("CommonQuest_Dialog_BtnNext"));
    SetText(Part<Text>(GetNode(), "Sub/Target/Find/Text"), Lang::Get("CommonQuest_Dialog_BtnFind"));
    SetText(Part<Text>(GetNode(), "Sub/Done/Text"), Lang::Get("CommonQuest_Dialog_ContDone"));
    if (skipButton) UIHelper::AddClickEvent(skipButton, this, [this] { OnBtnSkipClick(); }, nullptr);
    if (targetButton) UIHelper::AddClickEvent(targetButton, this, [this] { OnBtnFindClick(); }, nullptr);
    if (nextButton) UIHelper::AddClickEvent(nextButton, this, [this] { OnNextButtonClick(); }, nullptr);
}

void MissionDetailPanel::FindReferences() {
    Node& root = GetNode();
    canvasGroup = root.Get<CanvasGroup>();
    // Show and Close fade and lock the card through this group, so one is added when the node has
    // none.
    if (!canvasGroup) canvasGroup = root.Add<CanvasGroup>();
    subMissionGroup = PartNode(root, "Sub");
    mainMissionGroup = PartNode(root, "Main");
    targetButton = PartNode(root, "Sub/Target");
    targetNode = PartNode(root, "Sub/Target/Icon");
    findLabel = PartNode(root, "Sub/Target/Find");
    descriptionText = Part<Text>(root, "Sub/Description");
    progressSlider = Part<Slider>(root, "Sub/Progress");
    progressText = Part<Text>(root, "Sub/Progress/Label");
    doneLabel = PartNode(root, "Sub/Done");
    reward = PartNode(root, "Sub/Reward");
    rewardText = Part<Text>(root, "Sub/Reward/Text");
    rewardNode = PartNode(root, "Sub/Reward/Item");
    skipButton = PartNode(root, "Sub/Skip");
    skipText = Part<Text>(root, "Sub/Skip/Label");
    priceText = Part<Text>(root, "Sub/Skip/Price/Text");
    nextButton = PartNode(root, "Sub/Next");
    nextText = Part<Text>(root, "Sub/Next/Label");
    mainTargetText = Part<Text>(root, "Main/Title");
    descriptionTextMain = Part<Text>(root, "Main/Description");
    targetNodeMain = PartNode(root, "Main/Icon");
    mainCountText = Part<Text>(root, "Main/Count");
}

void MissionDetailPanel::OnEnable() {
    // The subscriptions double as the mark of being connected: this test prevents connecting the
    // touch signals twice, and OnDisable uses the same test to undo only what was done.
    if (_subscriptions.Active()) return;
    auto& touch = core::TouchSystem::Instance();
    touch.GlobalPointerDown.Connect(this, &MissionDetailPanel::OnWorldTouch);
    touch.GlobalClick.Connect(this, &MissionDetailPanel::OnWorldTouch);
    _subscriptions.Add(this, &MissionDetailPanel::OnMissionProgressChange);
    _subscriptions.Add(this, &MissionDetailPanel::OnGuideStepStart);
}

void MissionDetailPanel::OnDisable() {
    if (!_subscriptions.Active()) return;
    _subscriptions.End();
    auto& touch = core::TouchSystem::Instance();
    touch.GlobalPointerDown.Disconnect(this, &MissionDetailPanel::OnWorldTouch);
    touch.GlobalClick.Disconnect(this, &MissionDetailPanel::OnWorldTouch);
}

void MissionDetailPanel::OnDestroy() {
    // Stops a running opening or closing from driving a card that is going away.
    _openCloseTween.Kill();
}

void MissionDetailPanel::OnWorldTouch(const core::EventSystemData&) {
    Close();
}

// A lesson's taps land on its mask or its talk, never on the world, so a card left open would
// stay half over the screen through the whole lesson: it goes when a lesson step begins.
void MissionDetailPanel::OnGuideStepStart(const core::GuideStepStartEvent&) {
    if (!_announcing) Close();
}

void MissionDetailPanel::OnMissionProgressChange(const core::WorldSubMissionInProgressEvent& evt) {
    // The main mission has to be ruled out separately, because `_missionIndex` still holds the
    // last sub-mission slot while the main mission is on view.
    if (evt.Index == _missionIndex && !_isMainMission) RefreshSubMission(evt.Index);
}

// Calling this on a card that is already open replaces its content and plays the opening again.
void MissionDetailPanel::Show(int index, bool isMain) {
    if (!canvasGroup) FindReferences();
    _isShow = true;
    _isMainMission = isMain;
    GetNode().SetActive(true);
    canvasGroup->SetInteractable(true);
    // A closing still under way would end by deactivating the node, so it is stopped before the
    // card is filled again.
    _openCloseTween.Kill();
    RefreshInfo(index);
    // RefreshInfo clears `_isShow` through CloseImmediate when the mission is not found. Leaving
    // here also keeps the show event and the sound from going out for a card nobody sees.
    if (!_isShow) return;  // nothing to show: closed at once

    const Ref<Node> self(&GetNode());
    // Scale and alpha are written directly, so the card is hidden from this moment and not only
    // from the first step of the sequence.
    self->SetLocalScale(glm::vec3(0, 0, 1));
    canvasGroup->SetAlpha(0);
    _openCloseTween = Sequence::Create(*this);
    // The steps follow one another: the fade takes 0.07 s, the growth to 1.2 takes 0.1 s and the
    // return to 1 takes 0.05 s, 0.22 s in all.
    _openCloseTween.Append(Tween::Scale(self, glm::vec3(0, 0, 1), 0))
        .Append(Tween::Fade(*canvasGroup, 1, kFadeInSeconds))
        .Append(Tween::Scale(self, glm::vec3(kOvershoot, kOvershoot, 1), kGrowSeconds))
        .Append(Tween::Scale(self, glm::vec3(1, 1, 1), kSettleSeconds));

    // A lesson step waiting for this card ends on the news, and the step after it begins at once:
    // that card was opened for the lesson and stays.
    _announcing = true;
    if (isMain)
        core::EventManager::Send<core::MainMissionDetailShowEvent>();
    else
        core::EventManager::Send<core::SubMissionDetailShowEvent>();
    // The flag covers only handlers that run inside Send. It is cleared straight after, so that a
    // later lesson step closes the card again.
    _announcing = false;
    const auto& sounds = Configure::Audio::DialogOpenSlimUris;
    core::AudioManager::PlaySound(&sounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sounds.size())))]);
}

Task<> MissionDetailPanel::DebugOverview() {
    std::vector<MissionDetailPanel*> panels;
    for (const auto& root : Scene::Get().TopLevel())
        if (root) root->CollectInChildren(panels, true);
    // The card hides itself between showings; its strip must be on screen.
    std::erase_if(panels, [](MissionDetailPanel* p) {
        const Ref<Node> parent = p->GetNode().GetParent();
        return !parent || !parent->IsActiveInHierarchy();
    });
    if (panels.empty()) {
        debug::hacker::DisplayInfoPlan::Show("错误", "在营地或关卡测试");
        co_return;
    }
    const Ref<MissionDetailPanel> panel(panels.front());
    for (const auto& quest : design_data::ConfQuest::Data) {
        if (quest.ID >= kDebugOverviewQuestLimit) continue;
        // The loop waits across frames, and the card may be destroyed meanwhile, so the reference
        // is tested again for each quest.
        if (!panel) co_return;
        if (!panel->canvasGroup) panel->FindReferences();
        panel->GetNode().SetActive(true);
        panel->_isShow = true;
        panel->_isMainMission = false;
        SetShown(panel->subMissionGroup, true);
        SetShown(panel->mainMissionGroup, false);
        // The record is built from the quest id and put straight into `_mission`, so
        // FillSubMission can draw it without a slot being read or changed.
        panel->_mission = world::MissionInfo(quest.ID);
        panel->FillSubMission();
        if (panel->canvasGroup) panel->canvasGroup->SetAlpha(1);
        panel->GetNode().SetLocalScale(glm::vec3(1, 1, 1));
        // Waiting a frame before the first look at the pointer keeps the press that left the
        // previous quest from also skipping this one.
        co_await NextFrame{};
        while (true) {
            if (Input::WasPointerPressed()) break;
            if (Keys::WasPressed(Key::Escape)) co_return;
            co_await NextFrame{};
        }
    }
    if (panel) panel->CloseImmediate();
}

void MissionDetailPanel::Close() {
    // Touches, buttons, lesson steps and the strip can all ask for a close; only the first request
    // starts the animation and the sound.
    if (!_isShow) return;
    // This drops before the fade is over, so IsShown already answers false while the card is still
    // shrinking.
    _isShow = false;
    _openCloseTween.Kill();
    canvasGroup->SetInteractable(false);
    const Ref<Node> self(&GetNode());
    _openCloseTween = Sequence::Create(*this);
    // The scale is joined to the fade, so both run in the same 0.07 s. The callback comes after
    // them and turns the node off; it holds a reference that it tests, as the node may be gone by
    // then.
    _openCloseTween.Append(Tween::Fade(*canvasGroup, 0, kCloseSeconds))
        .Join(Tween::Scale(self, glm::vec3(kCloseScale, kCloseScale, 1), kCloseSeconds))
        .AppendCallback([self] {
            if (self) self->SetActive(false);
        });
    core::AudioManager::PlaySound(&Configure::Audio::DialogCloseCommonUri);
}

// Closes without animation or sound. It does not test `_isShow`, so it brings the card to the
// closed state from any point, and it also kills tweens on the node and the group that are not
// part of the sequence.
void MissionDetailPanel::CloseImmediate() {
    _openCloseTween.Kill();
    Tweens::Kill(GetNode());
    if (canvasGroup) {
        Tweens::Kill(*canvasGroup);
        canvasGroup->SetInteractable(false);
    }
    GetNode().SetActive(false);
    _isShow = false;
}

// Switches between the two halves of the card before filling one of them. A missing mission closes
// the card here, and Show learns of it through `_isShow`.
void MissionDetailPanel::RefreshInfo(int index) {
    SetShown(subMissionGroup, !_isMainMission);
    SetShown(mainMissionGroup, _isMainMission);
    const bool found = _isMainMission ? RefreshMainMission() : RefreshSubMission(index);
    if (!found) CloseImmediate();
}

// The slot is remembered for the progress handler and for the skip button. The mission is a copy,
// so later progress reaches the card only through another refresh.
bool MissionDetailPanel::RefreshSubMission(int index) {
    _missionIndex = index;
    _mission = MissionDataHandler::GetSubMissionCopied(index);
    return FillSubMission();
}

bool MissionDetailPanel::FillSubMission() {
    if (!_mission) return false;
    const world::MissionInfo& mission = *_mission;
    SetText(descriptionText, ui::MissionHelper::GetMissionDescription(mission));
    SetText(priceText, fmt::format("{}", mission.Skip));
    if (priceText) {
        // The colour shows whether the price can be paid at the time of filling; OnBtnSkipClick
        // checks the balance again because it may have changed since.
        const bool enough = player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, mission.Skip);
        const glm::vec4 c = enough ? Configure::Common::CurrencyEnoughColor : Configure::Common::CurrencyNotEnoughColor;
        priceText->SetColor(Color{c.r, c.g, c.b, c.a});
    }
    if (targetNode) UIHelper::SetMissionUIActor(mission.Icon, targetNode);

    const bool done = mission.IsDone();
    SetText(progressText, fmt::format("{}/{}", mission.Count, mission.MaxCount));
    // A count of 3 out of 12 gives 0.25, and a MaxCount of 0 gives 0 where the division would have
    // no meaning.
    if (progressSlider)
        progressSlider->SetValue(mission.MaxCount > 0 ? static_cast<float>(mission.Count) / mission.MaxCount : 0,
                                 false);

    SetShown(doneLabel, done);
    if (progressSlider) progressSlider->GetNode().SetActive(!done);
    // Skip and next never appear together, since one needs an unfinished mission and the other a
    // finished one. A price below 1 offers no skip, and a finished mission without a successor
    // shows neither button.
    SetShown(skipButton, mission.Skip >= 1 && !done);
    SetShown(nextButton, done && mission.HasNext());
    SetShown(findLabel, tutorial::MissionGuideHelper::IsGuideTypeSupport(mission.ID));
    if (mission.RewardDisplay > 0 && rewardNode) {
        UIHelper::SetAnyActorUIElement(mission.RewardDisplay, rewardNode, {}, 1);
        // The layout is rebuilt once the item is in place, so the reward row is arranged around
        // its new content.
        if (reward) LayoutRebuilder::Rebuild(*reward);
    }
    return true;
}

bool MissionDetailPanel::RefreshMainMission() {
    _mission = MissionDataHandler::GetMainMissionCopied();
    if (!_mission) return false;
    SetText(mainTargetText, Lang::Get("CommonQuest_Dialog_Title"));
    SetText(descriptionTextMain, ui::MissionHelper::GetMissionDescription(*_mission));
    // Only the goal is shown, so a MaxCount of 5 reads "x5"; progress events leave this view
    // alone.
    SetText(mainCountText, fmt::format("x{}", _mission->MaxCount));
    if (targetNodeMain) UIHelper::SetMissionUIActor(_mission->Icon, targetNodeMain);
    return true;
}

void MissionDetailPanel::OnNextButtonClick() {
    PlayClick();
    // Every finished slot moves on, not only the one on the card: with slots 0 and 2 done, one
    // press advances both.
    for (int i = 0; i < world::MissionSystemInfo::SubMissionCount; ++i)
        if (MissionDataHandler::IsSubMissionDone(i)) MissionDataHandler::SubMissionMoveNext(i);
    Close();
}

void MissionDetailPanel::OnBtnSkipClick() {
    PlayClick();
    if (!_mission) return;
    // When the gems fall short the card stays open under the toast, and the mission is left as it
    // was.
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, _mission->Skip)) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        return;
    }
    MissionDataHandler::SkipSubMission(_missionIndex);
    Close();
}

void MissionDetailPanel::OnBtnFindClick() {
    if (!_mission) return;
    const int id = _mission->ID;
    // ShowGuide is tried only for a supported guide type. If it returns false the card stays open
    // and no click is heard, so the sound and the close mean that a guide has started.
    if (!tutorial::MissionGuideHelper::IsGuideTypeSupport(id) ||
        !tutorial::MissionGuideHelper::ShowGuide(id, kFindFrom))
        return;
    PlayClick();
    Close();
}

}  // namespace torv::screens
