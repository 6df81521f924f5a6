/*
 * Shows one picture as a board of fragments with reward boxes for its rows, its columns and the
 * whole. A click on a fragment selects it, which fills the mission area, and claims it if its
 * mission is finished; a click on a box claims it or tells why it cannot be claimed. Parts and
 * boxes cache their state, so each claim or skip writes to the event's data and then calls the
 * screen's refresh methods. Box claims hold the input, counted in _inputHolds, until their toasts
 * end.
 */
#include "screens/puzzle/puzzle_sub_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/input/input_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/render/draw_list.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/puzzle/puzzle_mission_manager.h"
#include "save/records/record_enums.h"
#include "screens/puzzle/puzzle_main_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/mission_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/records/mission_info.h"

namespace torv::screens {

TORV_REGISTER_UI(PuzzleSubUI, ui::UIRow::Top(catalog::ResDefine::UiPuzzleevent::PuzzleSubUI, 5))

namespace {

using design_data::Lang;
using live_events::PuzzleEventDataHandler;
using live_events::PuzzleFragState;
using live_events::PuzzleMissionManager;
using live_events::PuzzleRewardState;
using ui::UIHelper;

constexpr std::string_view kMissionHint = "Dialog/MissionArea/MissionGround/EmptyMission";
constexpr float kBigToastSeconds = 1.0f, kBigToastFade = 0.5f;
// The skip price is drawn in the first colour when the player can pay it and in the second when
// not.
const Color kAffordable{1, 1, 1, 1};
const Color kTooDear{1, 0.32f, 0.3f, 1};

// Starts or stops a node's looping hint. Refreshes call this repeatedly, so a clip already running
// is left alone and does not jump back to its start.
void PlayDefault(const Ref<Node>& node, bool play) {
    if (!node) return;
    const Ref<ClipPlayer> player(node->TryGet<ClipPlayer>());
    if (!player) return;
    if (play) {
        if (!player->IsPlaying()) player->Play();
        return;
    }
    // Stopping can leave the node in the middle of a movement, so scale and rotation are put back
    // by hand. The quaternion takes w first, which makes 1, 0, 0, 0 no rotation.
    player->Stop();
    node->SetLocalScale(1);
    node->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace

// --- A fragment --------------------------------------------------------------------------------------

PuzzleFragPart::PuzzleFragPart(PuzzleSubUI& screen, std::int32_t picId, std::int32_t fragId, int index, Ref<Node> self)
    : _puzzleSubUi(screen), _picId(picId), _fragId(fragId), _index(index), _self(std::move(self)) {
    _fragImage = UIHelper::GetComponent<Image>(_self, "Image");
    UIHelper::AddClickEvent(
        _self, &screen, [this] { OnClick(); }, ui::DefaultClickSound(), ui::EventSystemType::ClickAnim);
}

// The state is handed in by RefreshPuzzle, which reads the whole list once, while the icons are
// looked up by the part's index. The coloured icon appears only after the claim: a Finished
// fragment is still grey and carries the CanClaim mark.
void PuzzleFragPart::Refresh(PuzzleFragState state) {
    _state = state;
    const auto [colour, grey] = PuzzleEventDataHandler::GetPuzzleFragIconUri(_picId, _index);
    if (_fragImage) UIHelper::ReplaceSprite(_fragImage, false, state == PuzzleFragState::Done ? &colour : &grey);
    UIHelper::SetActive(_self, "CanClaim", state == PuzzleFragState::Finished);
}

void PuzzleFragPart::OnClick() {
    // Selecting comes before the state check, so a click shows the fragment's mission whatever its
    // state is.
    _puzzleSubUi.RefreshMission(_picId, _fragId);
    if (_state != PuzzleFragState::Finished) return;
    // The claim is written before the animation, and the refresh after the animation reads its
    // result.
    PuzzleEventDataHandler::OnPuzzleFragDone(_picId, _fragId);
    PlayPictureAnimation();
}

void PuzzleFragPart::PlayPictureAnimation() {
    // Taken off right away, because the next Refresh comes only after the clip and the mark would
    // stay on during it.
    UIHelper::SetActive(_self, "CanClaim", false);
    // Without a ClipPlayer the wait stays zero and the refresh follows with no pause for a clip.
    float wait = 0;
    if (const Ref<ClipPlayer> player(_self->TryGet<ClipPlayer>()); player) {
        player->Play();
        wait = player->GetLength(PuzzleSubUI::kReceiveClip);
    }
    // A picture may have no effect of its own; the claim then goes on without one.
    if (const core::AssetUri* effect = PuzzleEventDataHandler::GetPuzzleClickEffAssetUri(_picId))
        core::SfxManager::PlayParticleSfx(_self, effect);
    PuzzleSubUI& screen = _puzzleSubUi;
    // Captures the screen and not this part, since the work to be done concerns the whole board.
    // The boxes are refreshed too, because a claimed fragment can complete a row, a column or the
    // picture.
    screen.After(wait, [&screen] {
        screen.RefreshPuzzle();
        screen.RefreshRewards();
    });
}

// --- A reward box ----------------------------------------------------------------------------------

PuzzleRewardBox::PuzzleRewardBox(PuzzleSubUI& screen, std::int32_t picId, int index, Kind kind, Ref<Node> self)
    : _puzzleSubUi(screen), _puzzlePicId(picId), _index(index), _kind(kind), _self(std::move(self)) {
    UIHelper::AddClickEvent(
        _self, &screen, [this] { OnRewardClick(); }, ui::DefaultClickSound(), ui::EventSystemType::ClickAnim);
}

// The whole picture has a single reward, so that kind leaves the switch for the last return and
// makes no use of _index.
PuzzleRewardState PuzzleRewardBox::ReadState() const {
    switch (_kind) {
        case Kind::Row:
            return PuzzleEventDataHandler::GetPuzzleRowRewardState(_puzzlePicId, _index);
        case Kind::Column:
            return PuzzleEventDataHandler::GetPuzzleColRewardState(_puzzlePicId, _index);
        case Kind::Picture:
            break;
    }
    return PuzzleEventDataHandler::GetPuzzleFinalRewardState(_puzzlePicId);
}

void PuzzleRewardBox::Refresh() {
    _state = ReadState();
    UIHelper::SetActive(_self, "Locked", _state == PuzzleRewardState::Progress);
    UIHelper::SetActive(_self, "Claimed", _state == PuzzleRewardState::Done);
    // The icon moves only while the reward waits to be claimed; in the other states it is stopped
    // and set straight.
    PlayDefault(UIHelper::FindChild(_self, "BoxIcon"), _state == PuzzleRewardState::Finished);
}

// Decides by the state cached at the last Refresh. Only Finished changes data; the other two
// states just answer with a toast, and a locked box also plays its lock's clip.
void PuzzleRewardBox::OnRewardClick() {
    switch (_state) {
        case PuzzleRewardState::Progress: {
            if (const Ref<Node> locked = UIHelper::FindChild(_self, "Locked")) {
                if (const Ref<ClipPlayer> player(locked->TryGet<ClipPlayer>()); player) player->Play();
            }
            const std::string_view key = _kind == Kind::Row      ? "CommonEventToast_SmallNotify_RewardRowLocked"
                                         : _kind == Kind::Column ? "CommonEventToast_SmallNotify_RewardColLocked"
                                                                 : "CommonEventToast_SmallNotify_RewardTotalLocked";
            ui::ToastHelper::Show(Lang::Get(key), {}, std::nullopt, true);
            break;
        }
        case PuzzleRewardState::Finished:
            // The picture's reward has its own call. The other two kinds share one, whose last
            // argument is true for a row and false for a column.
            if (_kind == Kind::Picture)
                PuzzleEventDataHandler::OnPuzzleFinalRewardDone(_puzzlePicId);
            else
                PuzzleEventDataHandler::OnPuzzleColAndRowRewardDone(_puzzlePicId, _index, _kind == Kind::Row);
            // The boxes are redrawn before the toast, so the claimed box already shows its new
            // face while input is held.
            _puzzleSubUi.RefreshRewards();
            _puzzleSubUi.CelebrateClaim();
            break;
        case PuzzleRewardState::Done:
            ui::ToastHelper::Show(Lang::Get("CommonEventToast_SmallNotify_RewardCollected"), {}, std::nullopt, true);
            break;
    }
}

// --- The screen -------------------------------------------------------------------------------------

std::vector<const PuzzleRewardBox*> PuzzleSubUI::Boxes() const {
    // The order is columns, rows, then the picture's box, which is the extra one in the reserve.
    // With 3 columns and 2 rows that makes 6 entries. The pointers stay owned by the screen, so
    // they must not be kept past the next OnOpen, which clears the lists.
    std::vector<const PuzzleRewardBox*> boxes;
    boxes.reserve(_colRewardBoxes.size() + _rowRewardBoxes.size() + 1);
    for (const auto& b : _colRewardBoxes) boxes.push_back(b.get());
    for (const auto& b : _rowRewardBoxes) boxes.push_back(b.get());
    if (_finalRewardBox) boxes.push_back(_finalRewardBox.get());
    return boxes;
}

void PuzzleSubUI::OnOpen(const ui::UIParams& paramsList) {
    // The id that PuzzlePicPart::OnClick passed when it queued this screen. All the parts and
    // boxes made below are tied to it.
    _puzzlePicId = ui::params::Number<std::int32_t>(paramsList, 0, 0);
    _puzzleFragParts.clear();
    _colRewardBoxes.clear();
    _rowRewardBoxes.clear();
    // These nodes are looked up first because InitPuzzle and InitRewards hang their templates
    // under them and RefreshMission writes into the mission node.
    _puzzleNode = FindChild("Dialog/PuzzleArea/Border");
    _missionNode = FindChild("Dialog/MissionArea/MissionGround/MissionNode");
    _colNode = FindChild("Dialog/RewardBoxArea/ColBorder");
    _rowNode = FindChild("Dialog/RewardBoxArea/RowBorder");
    _finalRewardTrans = FindChild("Dialog/RewardBoxArea/FinalBorder/PuzzleBoxReward");
    UIHelper::SetText(GetUITransform(), "Dialog/Name/NameText", Lang::Get("CampEventIceDragon_Alert_Title"));
    InitPuzzle();
    InitRewards();
    // Starts with nothing selected, so the area shows the hint to choose a fragment until the
    // first click.
    RefreshMission(0, 0);
    AddClickEventToChild("Dialog/BackGround/CloseButton", &PuzzleSubUI::OnCloseBtnClick);
    AddClickEventToChild("Dialog/BackGround/TipsButton", &PuzzleSubUI::OnTipsBtnClick);
    AddClickEventToChild("Dialog/MissionArea/MissionGround/MissionNode/MissionButton/SkipBtn",
                         &PuzzleSubUI::OnMissionSkipBtnClick);
}

void PuzzleSubUI::InitPuzzle() {
    const core::AssetUri* board = PuzzleEventDataHandler::GetPuzzleTemplateAssetUri(_puzzlePicId);
    // Without a board there are no fragment parts, and the rest of the screen still opens.
    if (!board || !_puzzleNode) return;
    const Ref<Node> puzzle = core::OldAssetManager::CreateTemplateSync(*board);
    if (!puzzle) return;
    puzzle->SetParent(_puzzleNode, false);
    // Position and scale are set after the parent, as both are relative to it.
    puzzle->SetLocalPosition(glm::vec3(0));
    puzzle->SetLocalScale(1);
    puzzle->SetName("Puzzle");
    core::SfxManager::PlayParticleSfx(puzzle, &catalog::ResDefine::SfxActivity::EffectPuzzlereceiveParticle.Uri(),
                                      true);
    const auto frags = PuzzleEventDataHandler::GetPuzzleFragInfos(_puzzlePicId);
    // Here the nodes are numbered from 0, unlike the cards of the main screen: frags[0] belongs to
    // BackGround/Part0. The same number becomes the part's index, by which it finds its icons.
    for (std::size_t i = 0; i < frags.size(); ++i)
        if (const Ref<Node> part = UIHelper::FindChild(puzzle, fmt::format("BackGround/Part{}", i)))
            _puzzleFragParts.push_back(std::make_unique<PuzzleFragPart>(*this, _puzzlePicId, frags[i].PuzzleFragId,
                                                                        static_cast<int>(i), part));
    RefreshPuzzle();
}

void PuzzleSubUI::InitRewards() {
    using Kind = PuzzleRewardBox::Kind;
    // Makes one box from the shared template under the given strip. It returns null when the strip
    // or the template is missing, and the loops below then leave that box out.
    const auto make = [this](const Ref<Node>& parent, int index, Kind kind) -> std::unique_ptr<PuzzleRewardBox> {
        if (!parent) return nullptr;
        const Ref<Node> box =
            core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiPuzzleevent::PuzzleBoxReward);
        if (!box) return nullptr;
        box->SetParent(parent, false);
        box->SetLocalPosition(glm::vec3(0));
        box->SetLocalScale(1);
        box->SetName(fmt::format("Box{}", index));
        return std::make_unique<PuzzleRewardBox>(*this, _puzzlePicId, index, kind, box);
    };
    // The strip named after rows holds one box per column, and the other one per row.
    for (int c = 0; c < PuzzleEventDataHandler::GetPuzzlePicColRewardCount(_puzzlePicId); ++c)
        if (auto box = make(_rowNode, c, Kind::Column)) _colRewardBoxes.push_back(std::move(box));
    // The index goes with the box as its row number and is what the state and claim calls expect,
    // so it must keep counting from 0.
    for (int r = 0; r < PuzzleEventDataHandler::GetPuzzlePicRowRewardCount(_puzzlePicId); ++r)
        if (auto box = make(_colNode, r, Kind::Row)) _rowRewardBoxes.push_back(std::move(box));
    // This box is part of the screen's own layout and not made from the template. Its index of 0
    // is a filler that the Picture kind does not read.
    if (_finalRewardTrans)
        _finalRewardBox = std::make_unique<PuzzleRewardBox>(*this, _puzzlePicId, 0, Kind::Picture, _finalRewardTrans);
    RefreshRewards();
}

void PuzzleSubUI::RefreshPuzzle() {
    const auto frags = PuzzleEventDataHandler::GetPuzzleFragInfos(_puzzlePicId);
    // Stops at the shorter of the two lists, so a screen without a board passes through without
    // touching anything.
    for (std::size_t i = 0; i < _puzzleFragParts.size() && i < frags.size(); ++i)
        _puzzleFragParts[i]->Refresh(frags[i].PuzzleFragState);
}

void PuzzleSubUI::RefreshRewards() {
    for (auto& box : _colRewardBoxes) box->Refresh();
    for (auto& box : _rowRewardBoxes) box->Refresh();
    if (_finalRewardBox) _finalRewardBox->Refresh();
}

void PuzzleSubUI::RefreshMission(std::int32_t puzzlePicId, std::int32_t fragId) {
    // The selection is stored even when no mission is found, as the skip button and the debug view
    // read it later.
    _selectFragId = fragId;
    const world::MissionInfo* mission = PuzzleMissionManager::GetMissionInfo(puzzlePicId, fragId);
    const Ref<Node> root = GetUITransform();
    // The mission node and the hint exclude each other: exactly one of them is meant to show,
    // depending on whether a mission was found.
    UIHelper::SetActive(_missionNode, mission != nullptr);
    SetActive(kMissionHint, mission == nullptr);
    if (!mission) {
        UIHelper::SetText(root, kMissionHint, Lang::Get("CampEventIceDragonMain_Alert_ContSelect"));
        return;
    }
    UIHelper::SetText(_missionNode, "MissionDetail", ui::MissionHelper::GetMissionDescription(*mission));
    UIHelper::SetText(_missionNode, "MissionProgress/ProgressText",
                      fmt::format("{} / {}", mission->Count, mission->MaxCount));
    // A finished mission, or one with no amount to reach, fills the bar without dividing.
    // Otherwise the share is taken: 3 of 12 gives 0.25.
    if (const auto slider = UIHelper::GetComponent<Slider>(_missionNode, "MissionProgress"))
        slider->SetValue(mission->IsDone() || mission->MaxCount <= 0
                             ? 1.0f
                             : static_cast<float>(mission->Count) / static_cast<float>(mission->MaxCount),
                         false);
    ui::MissionHelper::SetUIActor(*mission, UIHelper::FindChild(_missionNode, "MissionTarget/UIActor"));
    // Skip is the price, and a price below 1 means that the mission offers no skip. A finished
    // mission has nothing left to skip.
    UIHelper::SetActive(_missionNode, "MissionButton", mission->Skip >= 1 && !mission->IsDone());
    UIHelper::SetText(_missionNode, "MissionButton/SkipText", Lang::Get("CampEventIceDragonMain_Alert_ContSkip"));
    const Ref<Node> price = UIHelper::FindChild(_missionNode, "MissionButton/SkipBtn/Text");
    UIHelper::SetText(price, fmt::format("{}", mission->Skip));
    // The colour is only a hint; the button can be pressed either way, and the click checks the
    // price again.
    UIHelper::ChangeColor(
        price, PuzzleMissionManager::CheckFragMissionSkipCost(puzzlePicId, fragId) ? kAffordable : kTooDear, false);
}

void PuzzleSubUI::OnMissionSkipBtnClick() {
    // The affordability is tested at the click, since the balance may have changed after the price
    // was coloured.
    if (PuzzleMissionManager::CheckFragMissionSkipCost(_puzzlePicId, _selectFragId))
        PuzzleMissionManager::SkipPuzzleMission(_puzzlePicId, _selectFragId);
    else
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
    // Runs after a failed attempt too. After a successful skip the fragment may be claimable, and
    // the last call redraws the bar and the skip button from the mission's new state.
    RefreshPuzzle();
    RefreshRewards();
    RefreshMission(_puzzlePicId, _selectFragId);
}

void PuzzleSubUI::CelebrateClaim() {
    core::InputManager::DisableAll(this);
    // Holds are counted and not flagged, because each claim brings its own toast. With two toasts
    // pending the count is 2, and each toast's end gives back one.
    ++_inputHolds;
    const Ref<BaseUI> self(this);
    ui::ToastHelper::ShowBig(
        Lang::Get("CommonToast_SmallNotify_ChooseLevelReward"), {0, 0}, kBigToastSeconds,
        [self] {
            // The screen may have closed by the time the toast ends, so it is reached through the
            // Ref and skipped if the cast fails.
            if (auto* screen = dynamic_cast<PuzzleSubUI*>(self.Get())) screen->ReleaseInput();
        },
        kBigToastFade, kBigToastFade);
}

void PuzzleSubUI::ReleaseInput() {
    // A toast that ends after OnClose finds the count at zero. Returning here prevents an
    // EnableAll without a matching DisableAll.
    if (_inputHolds == 0) return;
    --_inputHolds;
    core::InputManager::EnableAll(this);
}

void PuzzleSubUI::After(float seconds, std::function<void()> action) {
    // The delay hangs on the screen's root node, as it does in PuzzleMainUI, and not on the part
    // that asked for it.
    core::DelayController::Get(GetUITransform())->DelayCall(seconds, std::move(action));
}

void PuzzleSubUI::OnCloseBtnClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
    // Queues the main screen, so that closing a picture leads back to the cards, which are built
    // anew with their current states.
    ui::UIQueueHelper::Enqueue<PuzzleMainUI>();
}

void PuzzleSubUI::OnTipsBtnClick() {
    ui::UIManager::OpenUI("PuzzleHelpUI");
}

void PuzzleSubUI::OnPlayOpenAnimation(std::function<void()> done) {
    DialogUI::OnPlayOpenAnimation([done = std::move(done)] {
        // The gem bar, which belongs with the skip price, comes up only once the dialog has
        // finished opening, and before the caller is told so.
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void PuzzleSubUI::OnClose() {
    // Every hold of the screen goes with it, however it closes.
    while (_inputHolds > 0) ReleaseInput();
    // Takes down the bar that OnPlayOpenAnimation put up, so it does not stay over the screen that
    // follows.
    ui::CurrencyHelper::HideOverlay(true);
}

}  // namespace torv::screens
