/*
 * Shows the event's pictures as cards and lets the player claim them and complete the whole
 * puzzle. Each card caches its state from PuzzleEventDataHandler in Refresh, and both its clicks
 * and its countdown act on that cached value, so a change of data must be followed by a refresh.
 * Claims and the completion write the data first, play their animation, and redraw through After
 * once the clip has ended. The completion also blocks input until its toast is over or the screen
 * closes.
 */
#include "screens/puzzle/puzzle_main_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/input/input_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/image.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "screens/puzzle/puzzle_sub_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(PuzzleMainUI, ui::UIRow::Top(catalog::ResDefine::UiPuzzleevent::PuzzleMainUI, 1))

namespace {

using design_data::Lang;
using live_events::PuzzleEventDataHandler;
using live_events::PuzzlePicState;
using ui::UIHelper;

constexpr float kBigToastSeconds = 1.0f, kBigToastFade = 0.5f;

// A node without an Image is passed over, so a card may lack one of its faces.
void SetPicture(const Ref<Node>& node, const core::AssetUri& sprite) {
    if (const auto image = UIHelper::GetComponent<Image>(node)) UIHelper::ReplaceSprite(image, false, &sprite);
}

void PlayDefault(const Ref<Node>& node) {
    if (!node) return;
    if (const Ref<ClipPlayer> player(node->TryGet<ClipPlayer>()); player) player->Play();
}

// A missing node or player counts as zero length, so a wait built on it shrinks to the fixed pause
// and the refresh that follows still runs.
float ClipLength(const Ref<Node>& node, std::string_view clip) {
    if (!node) return 0;
    const Ref<ClipPlayer> player(node->TryGet<ClipPlayer>());
    return player ? player->GetLength(clip) : 0;
}

}  // namespace

// --- A picture --------------------------------------------------------------------------------------

PuzzlePicPart::PuzzlePicPart(PuzzleMainUI& screen, std::int32_t picId, int picIndex, Ref<Node> self)
    : _puzzleMainUi(screen), _picId(picId), _picIndex(picIndex), _self(std::move(self)) {
    // The four faces must be found before Refresh, which sets their pictures and picks the one to
    // show.
    _finishGo = UIHelper::FindChild(_self, "Finished");
    _progressGo = UIHelper::FindChild(_self, "Progress");
    _lockGo = UIHelper::FindChild(_self, "Lock");
    _doneGo = UIHelper::FindChild(_self, "Done");
    Refresh();
    // The handler captures this part. The screen holds its parts by unique_ptr, so the address
    // stays valid when the vector grows.
    UIHelper::AddClickEvent(
        _self, &screen, [this] { OnClick(); }, ui::DefaultClickSound(), ui::EventSystemType::ClickAnim);
}

// Reads the state anew and shows the one face that fits it. Ready and Locked share the lock face
// and differ inside it: Ready shows the countdown, Locked the lock image. The coloured picture
// goes only on the Done face; the other three get the grey one.
void PuzzlePicPart::Refresh() {
    _state = PuzzleEventDataHandler::GetPuzzlePicState(_picId);
    const auto [colour, grey] = PuzzleEventDataHandler::GetPuzzlePicResource(_picId);
    SetPicture(_lockGo, grey);
    SetPicture(_progressGo, grey);
    SetPicture(_finishGo, grey);
    SetPicture(_doneGo, colour);
    UIHelper::SetActive(_finishGo, _state == PuzzlePicState::Finished);
    UIHelper::SetActive(_progressGo, _state == PuzzlePicState::Progress);
    UIHelper::SetActive(_lockGo, _state == PuzzlePicState::Ready || _state == PuzzlePicState::Locked);
    UIHelper::SetActive(_doneGo, _state == PuzzlePicState::Done);
    const auto [claimed, total] = PuzzleEventDataHandler::GetPuzzlePicProgress(_picId);
    UIHelper::SetText(_progressGo, "ProgressText", fmt::format("{}/{}", claimed, total));
    UIHelper::SetActive(_lockGo, "LockImage", _state == PuzzlePicState::Locked);
    UIHelper::SetActive(_lockGo, "CountdownTime", _state == PuzzlePicState::Ready);
    // Fills in the countdown at once, so a card that has just become Ready does not show an old
    // text until the next tick.
    OnTick();
}

void PuzzlePicPart::OnTick() {
    if (_state != PuzzlePicState::Ready) return;
    const std::int64_t left = PuzzleEventDataHandler::GetPuzzleOpenRemainTime();
    // The time can run out a little before the picture is opened, so a negative rest is shown as
    // zero.
    UIHelper::SetText(_lockGo, "CountdownTime", ui::MiscHelper::FormatDate(std::max<std::int64_t>(left, 0)));
}

void PuzzlePicPart::OnClick() {
    switch (_state) {
        case PuzzlePicState::Done:
        case PuzzlePicState::Progress:
            // The picture's screen replaces this one: this screen is closed and the other is
            // queued with the picture's id, which PuzzleSubUI::OnOpen reads as its first
            // parameter.
            ui::UIQueueHelper::Close(Ref<ui::BaseUI>(&_puzzleMainUi));
            ui::UIQueueHelper::Enqueue<PuzzleSubUI>(_picId);
            break;
        case PuzzlePicState::Finished:
            // The claim goes in before the reveal, so the Refresh at the end of the animation
            // reads the new state.
            PuzzleEventDataHandler::OnPuzzlePicTaskDone(_picIndex);
            PlayPictureAnimation();
            break;
        case PuzzlePicState::Ready:
        case PuzzlePicState::Locked:
            PlayLockShakeAnimation();
            ui::ToastHelper::Show(Lang::Get("CommonEventToast_SmallNotify_PicLocked"), {}, std::nullopt, true);
            break;
    }
}

void PuzzlePicPart::PlayPictureAnimation() {
    // All faces are switched on because the clip moves between them; the delayed Refresh brings
    // the card back to a single face.
    for (const Ref<Node>& child : {_finishGo, _progressGo, _lockGo, _doneGo}) UIHelper::SetActive(child, true);
    PlayDefault(_self);
    core::SfxManager::PlayParticleSfx(UIHelper::FindChild(_finishGo, "LightEffect/SpritMaskEffect"),
                                      &catalog::ResDefine::SfxActivity::EffectSaoguang.Uri());
    PuzzleMainUI& screen = _puzzleMainUi;
    // The wait is the length of the named clip plus the pause: 1.2 s gives 1.3 s. PlayDefault
    // starts the player without naming a clip, so the player's default must be this same clip for
    // the wait to fit. All cards are refreshed afterwards, not just this one, as is the completion
    // button.
    screen.After(ClipLength(_self, PuzzleMainUI::kCardAppearClip) + PuzzleMainUI::kAfterClipSeconds, [this, &screen] {
        Refresh();
        screen.RefreshPuzzlePics();
        screen.RefreshMainUi();
    });
}

void PuzzlePicPart::PlayLockShakeAnimation() {
    PlayDefault(UIHelper::FindChild(_lockGo, "LockImage"));
}

void PuzzlePicPart::PreparePlayFinalEffect() {
    UIHelper::SetActive(_doneGo, true);
    // Puts the coloured picture on the Finished face too, which otherwise carries the grey one.
    // The next Refresh sets it back to grey.
    SetPicture(_finishGo, PuzzleEventDataHandler::GetPuzzlePicResource(_picId).first);
}

void PuzzlePicPart::OpenEffect() {
    UIHelper::SetActive(_progressGo, "SpritMaskEffect", true);
    UIHelper::SetActive(_finishGo, "LightEffect/SpritMaskEffect", true);
}

void PuzzlePicPart::CloseEffect() {
    UIHelper::SetActive(_progressGo, "SpritMaskEffect", false);
    UIHelper::SetActive(_finishGo, "LightEffect/SpritMaskEffect", false);
}

// --- The screen -------------------------------------------------------------------------------------

void PuzzleMainUI::OnOpen(const ui::UIParams&) {
    _puzzleEventId = live_events::PuzzleEventManager::GetPuzzleEventId();
    // Without a ClipPlayer the reference stays empty, and the completion then waits only for the
    // pause.
    if (const Ref<Node> puzzle = FindChild("Dialog/Puzzle")) _animation = Ref<ClipPlayer>(puzzle->TryGet<ClipPlayer>());
    RefreshMainUi();
    // Needs _puzzleEventId, set above, to ask for the picture ids.
    InitPuzzlePics();
    AddClickEventToChild("Dialog/CompleteButton", &PuzzleMainUI::OnCompleteBtnClick);
    AddClickEventToChild("Dialog/CloseButton", &PuzzleMainUI::OnCloseBtnClick);
    AddClickEventToChild("Dialog/TipsButton", &PuzzleMainUI::OnTipsBtnClick);
}

void PuzzleMainUI::OnClose() {
    // Covers a close during the completion, when the toast has not yet given the input back.
    ReleaseInput();
}

// The completion button shows only between the last claim and the completion itself. The
// description goes away with the last claim, and the Finished group takes the place of the cards
// after the completion.
void PuzzleMainUI::RefreshMainUi() {
    const bool finished = PuzzleEventDataHandler::IsPuzzleFinish();
    const bool allDone = PuzzleEventDataHandler::IsAllPuzzleDone();
    SetActive("Dialog/Puzzle/Finished", finished);
    SetActive("Dialog/Puzzle/Progress", !finished);
    SetActive("Dialog/CompleteButton", allDone && !finished);
    SetActive("Dialog/DescText", !allDone);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Name/NameText", Lang::Get("CampEventIceDragon_Alert_Title"));
    UIHelper::SetText(root, "Dialog/DescText", Lang::Get("CampEventIceDragonMain_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/CompleteButton/Text", Lang::Get("CampEventIceDragonMain_Alert_BtnMerge"));
}

void PuzzleMainUI::InitPuzzlePics() {
    _puzzlePics.clear();
    const auto ids = PuzzleEventDataHandler::GetPuzzlePicIds(_puzzleEventId);
    // Nodes are numbered from 1 and ids from 0, so ids[0] belongs to Part1. A missing node drops
    // that card only; the others keep their index in the id list, which the claim call needs.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (const Ref<Node> part = FindChild(fmt::format("Dialog/Puzzle/Progress/Part{}", i + 1)))
            _puzzlePics.push_back(std::make_unique<PuzzlePicPart>(*this, ids[i], static_cast<int>(i), part));
}

void PuzzleMainUI::RefreshPuzzlePics() {
    for (auto& part : _puzzlePics) part->Refresh();
    // Claiming the last picture is what makes the button available, so it is worked out again with
    // the cards.
    SetActive("Dialog/CompleteButton",
              PuzzleEventDataHandler::IsAllPuzzleDone() && !PuzzleEventDataHandler::IsPuzzleFinish());
}

void PuzzleMainUI::OnTick(float) {
    // The flag delays the refresh until the loop is over, so all cards are refreshed once per tick
    // even if several are due.
    bool due = false;
    for (auto& part : _puzzlePics) {
        part->OnTick();
        if (part->State() == PuzzlePicState::Ready && PuzzleEventDataHandler::GetPuzzleOpenRemainTime() < 1) due = true;
    }
    // The picture opens at the manager's next frame; until then the parts keep reading it.
    if (due) RefreshPuzzlePics();
}

void PuzzleMainUI::After(float seconds, std::function<void()> action) {
    core::DelayController::Get(GetUITransform())->DelayCall(seconds, std::move(action));
}

void PuzzleMainUI::OnCompleteBtnClick() {
    // The same condition that shows the button is tested again here, so the completion does not
    // depend on the button's visibility.
    if (!PuzzleEventDataHandler::IsAllPuzzleDone() || PuzzleEventDataHandler::IsPuzzleFinish()) return;
    PuzzleEventDataHandler::OnPuzzleComplete();
    OnFinishPuzzle();
}

void PuzzleMainUI::OnFinishPuzzle() {
    // The reward is sent before the animation starts, so closing the screen halfway does not skip
    // it.
    PuzzleEventDataHandler::SendPuzzleFinalReward(_puzzleEventId);
    for (auto& part : _puzzlePics) part->PreparePlayFinalEffect();
    if (_animation) _animation->Play();
    core::SfxManager::PlayParticleSfx(FindChild("Dialog/Puzzle"),
                                      &catalog::ResDefine::SfxActivity::EffectWhiting.Uri());
    core::InputManager::DisableAll(this);
    // Records that this screen holds the input, so that one DisableAll is matched by one
    // EnableAll.
    _inputHeld = true;
    // A clip of 2 s gives a wait of 2.1 s, and without a player 0.1 s remains.
    const float wait = (_animation ? _animation->GetLength(kCompleteClip) : 0) + kAfterClipSeconds;
    const Ref<BaseUI> self(this);
    After(wait, [this, self] {
        RefreshMainUi();
        ui::ToastHelper::ShowBig(
            Lang::Get("CommonToast_SmallNotify_ChooseLevelReward"), {0, 0}, kBigToastSeconds,
            [self] {
                // The toast may end after the screen has closed, so the screen is reached through
                // the Ref and a failed cast does nothing.
                if (auto* screen = dynamic_cast<PuzzleMainUI*>(self.Get())) screen->ReleaseInput();
            },
            kBigToastFade, kBigToastFade);
    });
}

void PuzzleMainUI::ReleaseInput() {
    // Tests and clears the flag in one step. Both the toast's end and OnClose come here, and
    // whichever is second finds it cleared and leaves the input alone.
    if (!std::exchange(_inputHeld, false)) return;
    core::InputManager::EnableAll(this);
}

void PuzzleMainUI::OnCloseBtnClick() {
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

void PuzzleMainUI::OnTipsBtnClick() {
    ui::UIManager::OpenUI("PuzzleHelpUI");
}

void PuzzleMainUI::ShowEffects(bool shown) {
    for (auto& part : _puzzlePics) shown ? part->OpenEffect() : part->CloseEffect();
    SetActive("Dialog/Puzzle/Finished/SpritMaskEffect", shown);
}

// The mask effects stay off while the dialog is moving and come on when it has arrived. The
// caller's done runs last, whether or not the screen could be reached.
void PuzzleMainUI::OnPlayOpenAnimation(std::function<void()> done) {
    ShowEffects(false);
    const Ref<BaseUI> self(this);
    DialogUI::OnPlayOpenAnimation([self, done = std::move(done)] {
        if (auto* screen = dynamic_cast<PuzzleMainUI*>(self.Get())) screen->ShowEffects(true);
        if (done) done();
    });
}

void PuzzleMainUI::OnPlayCloseAnimation(std::function<void()> done) {
    DialogUI::OnPlayCloseAnimation(std::move(done));
    // Hidden without waiting for the closing animation to report its end.
    ShowEffects(false);
}

}  // namespace torv::screens
