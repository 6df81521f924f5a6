/*
 * Runs a dialog that shows an element's missions, its points towards an upgrade and the button to
 * upgrade. `ElementUpDataHandler` answers for the state; the dialog asks it again after a change
 * and shows mission rows, a waiting row or an empty notice. A claim changes the data at once and
 * leaves a coroutine to bring the picture up to date, while a skip redraws directly. `OnOpen` must
 * gather the nodes and clip lengths before the first `UpdateAll`. The coroutines hold a `Ref` to
 * the dialog and test it after a wait before using it again.
 */
#include "screens/world/world_element_quest_upgrade_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/task/task.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/records/mission_info.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;
using world::ElementUpDataHandler;
using Status = world::ElementUpDataHandler::MissionStatus;

TORV_REGISTER_UI(WorldElementQuestUpgradeUI,
                 ui::UIRow::Top(catalog::ResDefine::UiWorldElementquestupgradeui::WorldElementQuestUpgradeUI, 5))

namespace {

constexpr float kPointSfxScale = 350;
/// Rows of missions under the quest content; enough for the largest group.
constexpr std::string_view kRowPrefix = "QuestUpgradeMissionItem";
// Both the parent of the mission rows and the node whose clips swap one content for the next.
constexpr std::string_view kQuestContent = "Dialog/QuestContent";

// A `whole` of 0 or less gives an empty bar instead of a division by zero. 3 of 4 gives 0.75, and
// 5 of 4 stays at 1.
float Fraction(float value, float whole) {
    return whole > 0 ? std::clamp(value / whole, 0.0f, 1.0f) : 0.0f;
}

Color ToColor(const glm::vec4& v) {
    return Color{v.r, v.g, v.b, v.a};
}

}  // namespace

/// The dialog's animated steps, as coroutines that end with its node.
class QuestUpgradeRoutines {
public:
    // Starts when the data is already claimed, so only the picture changes here. The row's clip
    // and the flying effect begin together; after `kPointSeconds`, the time given to the flight,
    // the points begin to count up.
    static Task<> MissionClaim(Ref<WorldElementQuestUpgradeUI> ui, int index, bool groupRefreshed) {
        if (!ui) co_return;
        if (index >= 0 && index < static_cast<int>(ui->_questUpgradeMissionItems.size()))
            if (const auto& row = ui->_questUpgradeMissionItems[static_cast<std::size_t>(index)]) row->PlayClaimAnim();
        ui->PlayPointSfx(index, WorldElementQuestUpgradeUI::kPointSeconds);
        co_await Seconds(WorldElementQuestUpgradeUI::kPointSeconds);
        if (!ui) co_return;
        ui->UpdatePointProgress(true);
        // Without a new group `UpdateMissions` is not called, so the row stays as its claim clip
        // leaves it.
        if (!groupRefreshed) co_return;
        // The count started above also takes `kPointSeconds`; this second wait lets it end before
        // the old rows leave.
        co_await Seconds(WorldElementQuestUpgradeUI::kPointSeconds);
        if (!ui) co_return;
        co_await SwapContent(ui, WorldElementQuestUpgradeUI::ANIM_MISSION_OUT, ui->_animDurationMissionOut);
    }

    // No effect flies for a finished wait, so the points count up at once, alongside the change of
    // content.
    static Task<> WaitDone(Ref<WorldElementQuestUpgradeUI> ui) {
        if (!ui) co_return;
        ui->UpdatePointProgress(true);
        co_await SwapContent(ui, WorldElementQuestUpgradeUI::ANIM_WAIT_OUT, ui->_animDurationWaitOut);
    }

private:
    /// The old content out, the new group in.
    static Task<> SwapContent(Ref<WorldElementQuestUpgradeUI> ui, std::string_view outClip, float outLength) {
        if (ui->_missionAnimation) ui->_missionAnimation->Play(outClip);
        co_await Seconds(outLength);
        if (!ui) co_return;
        // The content is refilled only after the out clip has run its length, so the old group is
        // not seen turning into the new one.
        ui->UpdateMissions();
        const auto item = ui->GetItem();
        // The status is read after the wait because the new group may be of another kind than the
        // old: a finished wait can be followed by ordinary missions, which need a different in
        // clip.
        const int status = item ? static_cast<int>(ElementUpDataHandler::GetMissionStatus(*item)) : 2;
        if (ui->_missionAnimation) ui->_missionAnimation->Play(ui->InClip(status));
        co_await Seconds(ui->InClipLength(status));
    }
};

// --- A mission row -------------------------------------------------------------------------------

void QuestUpgradeMissionItem::Bind() {
    // `Init` runs again on the same row at each refill, so this flag keeps the fixed labels and
    // click handlers to one setup. The handlers go through `OnSkip` and `OnClaim`, which read the
    // stored callbacks at the tap; callbacks replaced by a later `Init` therefore work without
    // binding again.
    if (std::exchange(_bound, true)) return;
    const Ref<Node> row = GetNodeRef();
    UIHelper::SetText(row, "SkipButton/Label", Lang::Get("CampElementQuestUp_Alert_ContSkip"));
    UIHelper::SetText(row, "RewardLabel", Lang::Get("CampElementQuestUp_Alert_ContReward"));
    UIHelper::SetText(row, "ButtonClaim/Text", Lang::Get("CampElementQuestUp_Alert_BtnQuestClaim"));
    UIHelper::AddClickEventToChild(row, "SkipButton", this, ui::PlainCallback([this] { OnSkip(); }),
                                   &Configure::Audio::ClickUri, ui::EventSystemType::ClickAnim);
    UIHelper::AddClickEventToChild(row, "ButtonClaim", this, ui::PlainCallback([this] { OnClaim(); }),
                                   &Configure::Audio::ClickUri, ui::EventSystemType::ClickAnim);
}

void QuestUpgradeMissionItem::Init(std::shared_ptr<world::MissionInfo> mission, int points,
                                   std::function<void()> onSkip, std::function<void()> onClaim) {
    Bind();
    _onButtonSkip = std::move(onSkip);
    _onButtonClaim = std::move(onClaim);
    _missionInfo = std::move(mission);
    const Ref<Node> row = GetNodeRef();
    row->SetActive(true);
    if (!_missionInfo) return;
    const world::MissionInfo& m = *_missionInfo;
    UIHelper::SetMissionUIActor(m.Icon, UIHelper::FindChild(row, "MissionActor"));
    UIHelper::SetAnyActorUIElement(m.RewardDisplay, UIHelper::FindChild(row, "RewardActor"), "");
    UIHelper::SetText(row, "PointValue", Lang::Get("CampElementQuestUp_Alert_ContPoint", {points}));
    UIHelper::SetText(row, "Detail", ui::MissionHelper::GetMissionDescription(m));
    UIHelper::SetText(row, "SkipButton/Cost/Text", fmt::format("{}", m.Skip));
    // The price is coloured by the gems held at this moment. The colour does not follow later
    // changes, so `OnItemSkipClick` checks the balance again at the tap.
    if (auto label = UIHelper::GetComponent<Text>(row, "SkipButton/Cost/Text"))
        label->SetColor(ToColor(player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, m.Skip)
                                    ? Configure::Common::CurrencyEnoughColor
                                    : Configure::Common::CurrencyNotEnoughColor));
    UIHelper::SetText(row, "Progress/Text", fmt::format("{} / {}", m.Count, m.MaxCount));
    if (auto bar = UIHelper::GetComponent<Slider>(row, "Progress/Bar"))
        bar->SetValue(Fraction(static_cast<float>(m.Count), static_cast<float>(m.MaxCount)), false);
    const bool done = m.IsDone();
    // Skip and claim exclude each other through `done`. An unfinished mission at 3 / 5 with a
    // price of 10 shows the skip button and the bar; with a price of 0 it shows the bar alone.
    // Once done it offers the claim, and once rewarded the label and the grey mask take the place
    // of the bar.
    UIHelper::SetActive(row, "SkipButton", m.Skip >= 1 && !done);
    UIHelper::SetActive(row, "ButtonClaim", done && !m.IsRewarded);
    UIHelper::SetActive(row, "Progress", !m.IsRewarded);
    UIHelper::SetActive(row, "ClaimLabel", m.IsRewarded);
    UIHelper::SetActive(row, "GrayMask", m.IsRewarded);
}

void QuestUpgradeMissionItem::PlayClaimAnim() {
    if (auto* clips = GetNode().TryGet<ClipPlayer>()) clips->Play(ANIM_CLAIM);
}

// The start of the effect's flight, in world coordinates with the depth dropped. A row without the
// text gives its own position, so the flight still has a start.
glm::vec2 QuestUpgradeMissionItem::PointTextPosition() const {
    const Ref<Node> text = UIHelper::FindChild(GetNodeRef(), "PointValue");
    return text ? glm::vec2(text->GetWorldPosition()) : glm::vec2(GetNode().GetWorldPosition());
}

void QuestUpgradeMissionItem::OnSkip() {
    core::AudioManager::PlaySound(&Configure::Audio::ClickUri, false, 1);
    if (_onButtonSkip) _onButtonSkip();
}

void QuestUpgradeMissionItem::OnClaim() {
    core::AudioManager::PlaySound(&Configure::Audio::ClickUri, false, 1);
    if (_onButtonClaim) _onButtonClaim();
}

// --- The waiting row -----------------------------------------------------------------------------

void QuestUpgradeMissionWaitItem::Init(std::shared_ptr<world::MissionInfo> mission, int points) {
    _isInited = true;
    _missionInfo = std::move(mission);
    const Ref<Node> row = GetNodeRef();
    // Fewer than 1 point blanks the text, so a value from an earlier `Init` does not linger.
    UIHelper::SetText(row, "PointValue",
                      points >= 1 ? Lang::Get("CampElementQuestUp_Alert_ContPoint", {points}) : std::string());
    UIHelper::SetText(row, "Detail", _missionInfo ? ui::MissionHelper::GetMissionDescription(*_missionInfo) : "");
    UpdateTime();
}

// The component may be updated before `Init` has given it a mission; until then there is no time
// to show.
void QuestUpgradeMissionWaitItem::Update(float) {
    if (_isInited) UpdateTime();
}

// Reads `Count` as the time passed out of `MaxCount`: 40 of 100 shows 60 left and a bar at 0.4,
// and a count past the maximum shows 0 left. The shared mission is read anew at each update, so a
// change in its count shows without another `Init`.
void QuestUpgradeMissionWaitItem::UpdateTime() {
    if (!_missionInfo) return;
    const world::MissionInfo& m = *_missionInfo;
    const Ref<Node> row = GetNodeRef();
    UIHelper::SetText(row, "Time", ui::MiscHelper::FormatDate(std::max(0, m.MaxCount - m.Count)));
    if (auto bar = UIHelper::GetComponent<Slider>(row, "Bar"))
        bar->SetValue(Fraction(static_cast<float>(m.Count), static_cast<float>(m.MaxCount)), false);
}

// --- The dialog ----------------------------------------------------------------------------------

WorldElementQuestUpgradeUI::WorldElementQuestUpgradeUI() {
    // The same layer and index as in the registration above.
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(5);
}

WorldElementQuestUpgradeUI::~WorldElementQuestUpgradeUI() = default;

// The effect node is found in `OnOpen`, so this has something to switch only after that.
void WorldElementQuestUpgradeUI::SetShowUpgradeEffect(bool show) {
    UIHelper::SetActive(_buttonUpgradeEffect, show);
}

// Parameter 0 is the element to upgrade. When `GetItem` gives none the dialog still opens: the
// title is blank, the empty notice shows, the points read 0 / 0 and the OK button stands in place
// of the upgrade.
void WorldElementQuestUpgradeUI::OnOpen(const ui::UIParams& paramsList) {
    if (const auto* item = ui::GetParam<std::shared_ptr<world::ElementUpgradeEntity>>(paramsList, 0)) _item = *item;
    AddClickEventToChild("Dialog/CloseButton", &WorldElementQuestUpgradeUI::OnButtonCloseClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/ButtonOK", &WorldElementQuestUpgradeUI::OnButtonCloseClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/ButtonUpgrade", &WorldElementQuestUpgradeUI::OnButtonUpgradeClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/TipsButton", &WorldElementQuestUpgradeUI::OnTipsButtonClick,
                         &Configure::Audio::ClickUri);

    const Ref<Node> root = GetUITransform();
    const auto item = GetItem();
    const auto* element = item ? design_data::ConfElement::Get(item->ElementID) : nullptr;
    const auto* chain = item ? design_data::ConfELementChain::Get(item->ChainID) : nullptr;
    UIHelper::SetText(root, "Dialog/Title/Text", chain ? Lang::Get(chain->Name) : std::string());
    if (element) UIHelper::SetAnyActorUIElement(element->ID, FindChild("Dialog/Element"), "");
    UIHelper::SetText(root, "Dialog/DesText", Lang::Get("CampElementQuestUp_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/ProgressLabelText", Lang::Get("CampElementQuestUp_Alert_ContProgress"));
    UIHelper::SetText(root, "Dialog/ButtonOK/Text", Lang::Get("CampElementQuestUp_Alert_BtnOkay"));
    UIHelper::SetText(root, "Dialog/ButtonUpgrade/Text", Lang::Get("CampElementQuestUp_Alert_BtnUpgrade"));
    UIHelper::SetText(root, "Dialog/QuestContent/Empty/Text", Lang::Get("CampElementQuestUp_Alert_ContUpgrade"));

    _pointProgress = GetComponent<Slider>("Dialog/Progress");
    _pointProgressText = GetComponent<Text>("Dialog/Progress/Text");
    _buttonOkGo = FindChild("Dialog/ButtonOK");
    _buttonUpgradeGo = FindChild("Dialog/ButtonUpgrade");
    _buttonUpgradeEffect = FindChild("Dialog/ButtonUpgrade/Effect");
    if (const Ref<Node> wait = FindChild("Dialog/QuestContent/Wait"))
        _questUpgradeMissionWaitItem = wait->GetOrAdd<QuestUpgradeMissionWaitItem>();
    // Rows are listed in child order, and a row's place in the list is the mission index used for
    // filling, skipping and claiming. Reordering these children in the template therefore changes
    // which row shows which mission. Clearing first keeps another opening from listing the rows
    // twice.
    _questUpgradeMissionItems.clear();
    if (const Ref<Node> content = FindChild(kQuestContent))
        for (const auto& child : content->Children())
            if (child->GetName().starts_with(kRowPrefix))
                _questUpgradeMissionItems.push_back(child->Self()->GetOrAdd<QuestUpgradeMissionItem>());
    _emptyMission = FindChild("Dialog/QuestContent/Empty");
    _missionAnimation = GetComponent<ClipPlayer>(kQuestContent);
    // The coroutines wait by these stored lengths, so they are read before any claim can start
    // one; a tick may claim a finished wait without a tap.
    if (_missionAnimation) {
        _animDurationMissionIn = _missionAnimation->GetLength(ANIM_MISSION_IN);
        _animDurationMissionOut = _missionAnimation->GetLength(ANIM_MISSION_OUT);
        _animDurationWaitIn = _missionAnimation->GetLength(ANIM_WAIT_IN);
        _animDurationWaitOut = _missionAnimation->GetLength(ANIM_WAIT_OUT);
        _animDurationEmptyIn = _missionAnimation->GetLength(ANIM_EMPTY_IN);
    }
    UpdateAll();
    // The effect draws above the dialog's own canvas once that canvas has its order.
    const Ref<WorldElementQuestUpgradeUI> self(this);
    // The dialog is passed as a parameter, not captured: the lambda object is gone at the end of
    // this statement, while a coroutine's parameters are kept in its own frame across the wait.
    core::RoutineController::Get(root)->Go([](Ref<WorldElementQuestUpgradeUI> ui) -> Task<> {
        co_await EndOfFrame{};
        if (!ui || !ui->_buttonUpgradeEffect) co_return;
        const auto canvas = ui->GetUICanvas();
        // A canvas at order 50 puts the effect at 60; without a canvas it counts from 0.
        ui::EngineHelper::AddSortingOrder(ui->_buttonUpgradeEffect, (canvas ? canvas->GetSortingOrder() : 0) + 10);
    }(self));
}

// The gem bar appears only when the base class reports its animation finished, and the caller's
// `done` follows it. `OnClose` is the other half and takes the overlay away again.
void WorldElementQuestUpgradeUI::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done = std::move(done)] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void WorldElementQuestUpgradeUI::OnClose() {
    ui::CurrencyHelper::HideOverlay(true);
}

void WorldElementQuestUpgradeUI::UpdateAll() {
    UpdateMissions();
    UpdatePointProgress(false);
    UpdateButtonStatus();
}

// Shows the one content that fits the status. For ordinary missions it turns on all the rows, even
// those past the group's size, so `UpdateMissions` has to hide the surplus afterwards.
void WorldElementQuestUpgradeUI::SwitchMissionContentActive(int status) {
    UIHelper::SetActive(_questUpgradeMissionWaitItem ? _questUpgradeMissionWaitItem->GetNodeRef() : Ref<Node>(),
                        status == static_cast<int>(Status::WaitMission));
    for (const auto& row : _questUpgradeMissionItems)
        if (row) row->GetNode().SetActive(status == static_cast<int>(Status::NormalMission));
    UIHelper::SetActive(_emptyMission, status == static_cast<int>(Status::Empty));
}

void WorldElementQuestUpgradeUI::UpdateMissions() {
    const auto item = GetItem();
    const Status status = item ? ElementUpDataHandler::GetMissionStatus(*item) : Status::Empty;
    SwitchMissionContentActive(static_cast<int>(status));
    if (!item) return;
    switch (status) {
        case Status::NormalMission: {
            const int n = ElementUpDataHandler::GetMissionCount(*item);
            for (int i = 0; i < static_cast<int>(_questUpgradeMissionItems.size()); ++i) {
                const auto& row = _questUpgradeMissionItems[static_cast<std::size_t>(i)];
                if (!row) continue;
                // With 5 rows and a group of 3, rows 0 to 2 are filled and rows 3 and 4 hidden. No
                // rows are created here, so a group larger than the list would show only its first
                // missions.
                if (i >= n) {
                    row->GetNode().SetActive(false);
                    continue;
                }
                int points = 0;
                // `points` is filled by this call, which is why it stands before `Init` and not
                // among its arguments: the order in which arguments are evaluated is not fixed,
                // and `points` could be read while still 0.
                auto mission = ElementUpDataHandler::GetMissionInfo(*item, i, points);
                const Ref<WorldElementQuestUpgradeUI> self(this);
                row->Init(
                    std::move(mission), points,
                    [self, i] {
                        if (self) self->OnItemSkipClick(i);
                    },
                    [self, i] {
                        if (self) self->OnItemClaimClick(i);
                    });
            }
            break;
        }
        case Status::WaitMission: {
            int points = 0;
            // A wait is shown from mission 0 alone, the same index that `OnTick` claims when it is
            // done.
            auto mission = ElementUpDataHandler::GetMissionInfo(*item, 0, points);
            if (_questUpgradeMissionWaitItem) _questUpgradeMissionWaitItem->Init(std::move(mission), points);
            break;
        }
        case Status::Empty:
            break;
    }
}

// Takes a float because the count-up passes through fractions. The text cuts them off, so a point
// is not shown before it is reached: 12.5 of 40 reads "12 / 40" while the bar stands at 0.3125.
void WorldElementQuestUpgradeUI::ShowPoints(float value, int need) {
    if (_pointProgressText)
        _pointProgressText->SetText(fmt::format("{} / {}", static_cast<int>(std::trunc(value)), need));
    if (_pointProgress) _pointProgress->SetValue(Fraction(value, static_cast<float>(need)), false);
}

// Without `anim` the figure jumps to the current points. With it the count starts from
// `_curProgressAnimValue`, which is kept at the figure last shown, so a claim made during a count
// goes on from where the bar stands. `need` is read once at the start and holds for the whole
// count.
void WorldElementQuestUpgradeUI::UpdatePointProgress(bool anim) {
    const auto item = GetItem();
    int cur = 0, need = 0;
    if (item) ElementUpDataHandler::GetUpgradePointProgress(*item, cur, need);
    if (!anim) {
        _curProgressAnimValue = static_cast<float>(cur);
        ShowPoints(_curProgressAnimValue, need);
        return;
    }
    const Ref<WorldElementQuestUpgradeUI> self(this);
    Tween::Value<float>(GetNode(), _curProgressAnimValue, static_cast<float>(cur), kPointSeconds,
                        [self, need](const float& v) {
                            if (!self) return;
                            self->_curProgressAnimValue = v;
                            self->ShowPoints(v, need);
                        });
}

// Exactly one of the two buttons is wanted at a time, so both are set from the same answer;
// without an item that is OK.
void WorldElementQuestUpgradeUI::UpdateButtonStatus() {
    const auto item = GetItem();
    const bool canUpgrade = item && ElementUpDataHandler::CanUpgrade(*item);
    UIHelper::SetActive(_buttonUpgradeGo, canUpgrade);
    UIHelper::SetActive(_buttonOkGo, !canUpgrade);
}

// `InClipLength` has to choose by the same cases, since `SwapContent` plays the clip from here and
// waits for the length from there. A status that is neither of the two tested takes the empty
// clip.
std::string_view WorldElementQuestUpgradeUI::InClip(int status) const {
    if (status == static_cast<int>(Status::NormalMission)) return ANIM_MISSION_IN;
    if (status == static_cast<int>(Status::WaitMission)) return ANIM_WAIT_IN;
    return ANIM_EMPTY_IN;
}

float WorldElementQuestUpgradeUI::InClipLength(int status) const {
    if (status == static_cast<int>(Status::NormalMission)) return _animDurationMissionIn;
    if (status == static_cast<int>(Status::WaitMission)) return _animDurationWaitIn;
    return _animDurationEmptyIn;
}

void WorldElementQuestUpgradeUI::OnItemSkipClick(int index) {
    const auto item = GetItem();
    if (!item) return;
    int points = 0;
    // The mission is looked up again at the tap, so the price checked is the current one and not
    // the one the row was filled with.
    const auto mission = ElementUpDataHandler::GetMissionInfo(*item, index, points);
    if (!mission) return;
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, mission->Skip)) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        return;
    }
    ElementUpDataHandler::SkipMission(*item, index);
    // A skip plays no clips: the rows are refilled and the points jump to their new value.
    UpdateAll();
}

void WorldElementQuestUpgradeUI::OnItemClaimClick(int index) {
    const auto item = GetItem();
    if (!item) return;
    bool groupRefreshed = false;
    ElementUpDataHandler::ClaimMission(*item, index, groupRefreshed);
    // The buttons follow the data at once, so the upgrade can be offered while the points are
    // still counting up in the coroutine.
    UpdateButtonStatus();
    core::RoutineController::Get(GetUITransform())
        ->Go(QuestUpgradeRoutines::MissionClaim(Ref<WorldElementQuestUpgradeUI>(this), index, groupRefreshed));
}

// A waiting row has no claim button, so the dialog claims the mission itself on the first tick
// that finds it done. That changes the data straight away, and the coroutine then shows the
// result.
void WorldElementQuestUpgradeUI::OnTick(float) {
    const auto item = GetItem();
    if (!item) return;
    std::shared_ptr<world::MissionInfo> first;
    // `IsWaitMission` fills `first`, so it has to stay at the front of this chain. The
    // `IsRewarded` test keeps a mission already claimed from being claimed again on later ticks
    // while its coroutine runs.
    if (!ElementUpDataHandler::IsWaitMission(*item, first) || !first || !first->IsDone() || first->IsRewarded) return;
    bool groupRefreshed = false;
    ElementUpDataHandler::ClaimMission(*item, 0, groupRefreshed);
    UpdateButtonStatus();
    core::RoutineController::Get(GetUITransform())
        ->Go(QuestUpgradeRoutines::WaitDone(Ref<WorldElementQuestUpgradeUI>(this)));
}

// Sends an effect from the row's point text to the progress bar. Both ends are turned into the
// root's local coordinates, because the effect plays on the root and is moved by its local
// position. They are worked out before the effect is asked for, so the callback needs neither the
// row nor the dialog when it comes.
void WorldElementQuestUpgradeUI::PlayPointSfx(int index, float duration) {
    if (index < 0 || index >= static_cast<int>(_questUpgradeMissionItems.size())) return;
    const auto& row = _questUpgradeMissionItems[static_cast<std::size_t>(index)];
    const Ref<Node> root = GetUITransform();
    if (!row || !root || !_pointProgress) return;
    const glm::vec3 from = root->WorldToLocal(glm::vec3(row->PointTextPosition(), 0));
    const glm::vec3 to = root->WorldToLocal(_pointProgress->GetNode().GetWorldPosition());
    core::SfxManager::PlayParticleSfxAsync(
        root, &catalog::ResDefine::SfxHome::EffDailytradeGive.Uri(),
        [from, to, duration](const std::shared_ptr<core::ParticleSfx>& effect) {
            if (!effect || !effect->GetTransform()) return;
            const Ref<Node> node = effect->GetTransform();
            node->SetLocalPosition(from);
            node->SetLocalScale(glm::vec3(kPointSfxScale, kPointSfxScale, 1));
            // The completion handler holds the shared effect, which keeps it alive for the flight,
            // and stops it on arrival.
            Tween::MoveLocal(node, to, duration).OnComplete([effect] { core::SfxManager::StopSfx(effect); });
        },
        true);
}

void WorldElementQuestUpgradeUI::OnButtonCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void WorldElementQuestUpgradeUI::OnButtonUpgradeClick() {
    // The effect and the upgrade are left to the element, so the dialog closes right after the
    // call. With no item the tap only closes it.
    if (const auto item = GetItem()) item->PlayEffectThenUpgrade();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void WorldElementQuestUpgradeUI::OnTipsButtonClick() {
    ui::UIManager::OpenUI("EventFireDragonHelpUI");
}

}  // namespace torv::screens
