/*
 * Runs a questionnaire on two pages of one dialog, showing and hiding child nodes to turn the
 * page. OnOpen collects the toggles and groups, and OnTick polls them to decide when the next and
 * submit buttons appear. Turning the page turns the chosen positions into stored texts, which
 * submitting sends on together with the second page's digits.
 */
#include "screens/settings/quest_ui.h"

#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "player/behavior/behavior_data_manager.h"
#include "sdk/game_sdk_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(QuestUI)

namespace {

// Gathers raw component pointers from the tree and wraps them in references; an empty node gives
// an empty list.
template <class T>
std::vector<Ref<T>> CollectUnder(const Ref<Node>& node) {
    std::vector<T*> found;
    if (node) node->CollectInChildren(found, true);
    std::vector<Ref<T>> refs;
    refs.reserve(found.size());
    for (T* each : found) refs.emplace_back(each);
    return refs;
}

/// The text at `index`, or empty past the end (an answer of -1 or a group with more answers).
template <std::size_t N>
std::string TextAt(const std::array<std::string_view, N>& texts, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::string(texts[index]) : std::string();
}

}  // namespace

// Labels take consecutive keys from 403 in the order they are collected. A label with the kept
// name uses up no key, so adding or moving any other label shifts the texts after it.
void QuestUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> dialog = FindChild("Dialog");
    int key = kFirstTextKey;
    for (const Ref<Text>& label : CollectUnder<Text>(dialog))
        if (label->GetNode().GetName() != kKeptLabelName)
            ui::UIHelper::SetText(label->GetNodeRef(), design_data::Lang::Get(key++));
    _toggle = CollectUnder<Toggle>(FindChild("Dialog/Q3"));
    _toggleGroups = CollectUnder<ToggleGroup>(dialog);
    const auto* click = &design_data::Configure::Audio::ClickUri;
    AddClickEventToChild("Dialog/NextButton", &QuestUI::OnTurnToPageTwo, click, core::EventSystemType::Click);
    AddClickEventToChild("Dialog/SubmitButton", &QuestUI::OnSubmitBtn, click, core::EventSystemType::Click);
}

void QuestUI::OnTick(float) {
    // Only the first page turns: on the second, the button would lead nowhere.
    if (!IsActive("Dialog/Q3")) SetActive("Dialog/NextButton", IsAllAnswered());
    for (const Ref<Toggle>& toggle : _toggle)
        if (toggle && toggle->GetNode().GetName() == kAnswerToggleName && toggle->IsOn()) {
            SetActive("Dialog/SubmitButton", true);
            break;
        }
}

// One group without a choice is enough to fail; with no groups at all the result is true.
bool QuestUI::IsAllAnswered() const {
    for (const Ref<ToggleGroup>& group : _toggleGroups)
        if (!group || !group->AnyOn()) return false;
    return true;
}

// The result keeps one entry per group, -1 included, so a position in it still identifies the
// group.
std::vector<int> QuestUI::GetAnswers() const {
    std::vector<int> answers;
    for (const Ref<ToggleGroup>& group : _toggleGroups) {
        const Toggle* chosen = group ? group->GetActive() : nullptr;
        answers.push_back(chosen ? chosen->GetNode().GetSiblingIndex() : -1);
    }
    return answers;
}

std::string QuestUI::GetAnswers3() const {
    std::string digits;
    for (const Ref<Toggle>& toggle : _toggle)
        if (toggle && toggle->GetNode().GetName() == kAnswerToggleName) digits += toggle->IsOn() ? '1' : '0';
    return digits;
}

// The first two collected groups must be gender and age, with their toggles in the order of the
// text arrays. The third gender toggle has index 2, which gives "other" and an _ans1 of 3; no
// choice is -1, which gives an empty text and 0.
void QuestUI::OnTurnToPageTwo() {
    const std::vector<int> answers = GetAnswers();
    const int first = answers.size() > 0 ? answers[0] : -1;
    const int second = answers.size() > 1 ? answers[1] : -1;
    _ans1 = first + 1;
    _ans2 = second + 1;
    _gender = TextAt(_genderText, first);
    _age = TextAt(_ageText, second);
    for (std::string_view path : {"Dialog/Q1", "Dialog/Q2", "Dialog/NextButton", "Dialog/SubmitButton"})
        SetActive(path, false);
    // Showing this page also stops OnTick from bringing the next button back.
    SetActive("Dialog/Q3", true);
}

// Gender and age were stored when the page turned, while the play answers are read from the
// toggles now.
void QuestUI::OnSubmitBtn() {
    sdk::GameSDKManager::SetUserProperty("gender", _gender);
    sdk::GameSDKManager::SetUserProperty("age", _age);
    sdk::GameSDKManager::SetUserProperty("game_play", GetAnswers3());
    if (auto* behavior = player::BehaviorDataManager::Instance()) behavior->FirstStartUp();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
