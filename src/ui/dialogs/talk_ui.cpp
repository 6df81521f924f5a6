#include "ui/dialogs/talk_ui.h"

#include <algorithm>
#include <array>

#include "catalog/item_ids.h"
#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/input/event_system.h"
#include "engine/scene/node.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/scene_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"
#include "ui/effects/type_writer_effect.h"

namespace torv::ui {

using design_data::Configure;

using core::EventManager;
using core::InputManager;
using design_data::Lang;

namespace {

constexpr std::string_view kDialog = "Dialog";
constexpr std::string_view kFadeOutBg = "FadeOutBg";
/// What of the dialog is drawn: the bubble, the speaker and the name's ribbon.
constexpr std::array<std::string_view, 5> kDrawnParts{"Dialog/Bubble", "Dialog/LeftAvatar", "Dialog/RightAvatar",
                                                      "Dialog/LeftName", "Dialog/RightName"};
/// The words that say where to tap on standing screens that ask for a tap: a level's goal card.
struct TapHints {
    std::string_view screenClass;
    std::array<std::string_view, 2> paths;
};
constexpr std::array<TapHints, 1> kTapHints{
    TapHints{"LevelMainUI", {"LevelGoal/BackGround/NormalLevel/Hint", "LevelGoal/BackGround/ChallengeLevel/Hint"}}};

/// A banner that has begun its finish, or is already on its way out.
bool BannerIsFinished(const Ref<BaseUI>& banner) {
    if (!banner) return false;
    const auto headUp = banner.As<tutorial::GuideHeadUpUI>();
    return banner->IsClosed() || (headUp && headUp->IsFinish());
}

}  // namespace

float TalkUI::ChooseBottom(std::span<const float> places, std::span<const Rect> parts, const std::optional<Rect>& hole,
                           std::span<const Rect> presses) {
    const auto meet = [](const Rect& a, const Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    };
    const auto covers = [&](float bottom, const Rect& thing) {
        return std::ranges::any_of(
            parts, [&](const Rect& part) { return meet(Rect{part.min + glm::vec2(0, bottom), part.size}, thing); });
    };
    std::optional<float> best;
    float least = 0;
    for (const float bottom : places) {
        if (hole && covers(bottom, *hole)) continue;
        // What it hides weighs by size: a screen's main button is its largest, its close the least.
        float hidden = 0;
        for (const Rect& press : presses)
            if (covers(bottom, press)) hidden += press.size.x * press.size.y;
        if (hidden == 0) return bottom;
        if (!best || hidden < least) {
            best = bottom;
            least = hidden;
        }
    }
    return best.value_or(places.empty() ? kDialogBottom : places.front());
}

Rect TalkUI::BoxOnScreen(const RectTransform& part) const {
    const Ref<Node> root = GetUITransform();
    const auto* own = root ? root->TryGet<RectTransform>() : nullptr;
    if (!own) return part.GetRect();
    const Rect box = UIHelper::RectIn(*root, part);
    return Rect{box.min - own->GetRect().min, box.size};
}

std::vector<Rect> TalkUI::PressTargets() const {
    std::vector<Rect> presses;
    const Ref<Node> self = GetUITransform();
    const Canvas* ownCanvas = self ? Canvas::Of(*self) : nullptr;
    const int ownOrder = ownCanvas ? ownCanvas->GetSortingOrder() : 0;
    for (const Ref<BaseUI>& screen : UIManager::OpenScreens()) {
        if (!screen || screen.Get() == this || screen->IsClosed() || screen.As<SceneUI>()) continue;
        const Ref<Node> root = screen->GetUITransform();
        if (!root || !root->IsActiveInHierarchy()) continue;
        if (const Canvas* canvas = Canvas::Of(*root); canvas && canvas->GetSortingOrder() >= ownOrder) continue;
        // A standing screen (the bars, the goals) is the speaker's ground and not what a lesson
        // asks for, except for the parts that say where to tap.
        if (screen->IsPermanent()) {
            for (const auto& [screenClass, paths] : kTapHints) {
                if (screen->GetName() != screenClass) continue;
                for (const std::string_view path : paths)
                    if (const auto hint = screen->GetComponent<RectTransform>(path);
                        hint && hint->GetNode().IsActiveInHierarchy())
                        presses.push_back(BoxOnScreen(*hint));
            }
            continue;
        }
        std::vector<Button*> buttons;
        root->CollectInChildren(buttons);
        for (const Button* button : buttons)
            if (const auto* rect = button->GetNode().TryGet<RectTransform>()) presses.push_back(BoxOnScreen(*rect));
    }
    return presses;
}

void TalkUI::KeepClear() {
    const auto mask = UIManager::FindUI<tutorial::GuideMaskUI>();
    const bool open = mask && !mask->IsClosed() && !mask->IsClosing();
    // The hole is placed from the canvas root's centre; the dialog stands on the screen's foot.
    const Ref<Node> root = Node::FindAnywhere("Canvas");
    const auto rootRect = root ? Ref<RectTransform>(root->TryGet<RectTransform>()) : Ref<RectTransform>();
    const glm::vec2 screen = rootRect ? rootRect->GetSize() : glm::vec2(Configure::WindowSize);
    std::optional<Rect> hole;
    if (open) hole = Rect{mask->HolePosition() + screen / 2.0f - mask->HoleSize() / 2.0f, mask->HoleSize()};
    const std::vector<Rect> presses = PressTargets();

    // The drawn parts, measured from the dialog's foot; the whole dialog where it has none.
    std::vector<Rect> parts;
    const auto dialog = GetComponent<RectTransform>(kDialog);
    if (!dialog) return;
    const float foot = BoxOnScreen(*dialog).min.y;
    for (const std::string_view path : kDrawnParts)
        if (const auto part = GetComponent<RectTransform>(path); part && part->GetNode().IsActiveInHierarchy()) {
            Rect box = BoxOnScreen(*part);
            box.min.y -= foot;
            parts.push_back(box);
        }
    if (parts.empty()) parts.push_back(Rect{{0, 0}, {screen.x, kDialogHeight}});

    // Its own place first, then the screen's foot, just above the hole, and the top of the screen
    // under the currency bar. It is never lifted to just above a button: it would stand in the
    // middle of the screen under it, over what that screen is showing.
    const float top = screen.y - (TopBarInSight() ? kTopBarHeight : kHoleGap) - kDialogHeight;
    std::vector<float> places{FootBarInSight() ? kOverBarBottom : kDialogBottom, kDialogBottom};
    if (hole && hole->Max().y + kHoleGap <= top) places.push_back(hole->Max().y + kHoleGap);
    places.push_back(top);

    const float bottom = ChooseBottom(places, parts, hole, presses);
    if (bottom == _placedBottom) return;
    _placedBottom = bottom;
    dialog->SetAnchoredPosition({0, bottom});
    // The dusk behind the words rises from the screen's foot; lifted off the foot, the dialog
    // stands over what it leaves in sight, which a dusk ending in a hard edge under it would
    // shade, so it shows none.
    if (const auto fade = GetComponent<RectTransform>(kFadeOutBg)) {
        fade->SetAnchoredPosition({0, bottom - kDialogBottom});
        fade->GetNode().SetActive(bottom <= kOverBarBottom);
    }
}

bool TalkUI::TopBarInSight() {
    const Ref<BaseUI> bar = UIManager::FindUI(kTopBarClass);
    const Ref<Node> root = bar && !bar->IsClosed() ? bar->GetUITransform() : Ref<Node>();
    const auto* rect = root && root->IsActiveInHierarchy() ? root->TryGet<RectTransform>() : nullptr;
    // Slid up out of sight over a dialog, it leaves its room to the speaker.
    return rect && rect->GetAnchoredPosition().y < kTopBarHeight;
}

bool TalkUI::FootBarInSight() {
    const Ref<BaseUI> bar = UIManager::FindUI(kFootBarClass);
    const Ref<Node> root = bar && !bar->IsClosed() ? bar->GetUITransform() : Ref<Node>();
    // A dialog over the camp dims the bar and has its own buttons at the foot, which the speaker
    // standing higher would hide.
    return root && root->IsActiveInHierarchy() && UIManager::MaskStack().empty();
}

TORV_REGISTER_UI(TalkUI, UIRow::Top(catalog::ResDefine::UiCommon::TalkUI, 60).Permanent())

void TalkUI::OnOpen(const UIParams& paramsList) {
    _params = paramsList;
    if (!UIManager::FindUI(kBannerClass)) {
        Initialize();
        return;
    }
    SetActive(kDialog, false);
    SetActive(kFadeOutBg, false);
    Routines::Start(WaitForBanner(Ref<TalkUI>(this)), GetUITransform());
}

Task<> TalkUI::WaitForBanner(Ref<TalkUI> self) {
    co_await EndOfFrame{};
    if (!self) co_return;
    const Ref<BaseUI> banner = UIManager::FindUI(kBannerClass);
    if (!BannerIsFinished(banner)) {
        self->Initialize();
        co_return;
    }
    self->_waiting = true;
    EventManager::Register(self.Get(), &TalkUI::OnCloseUI);
    InputManager::DisableAll(self.Get());
}

void TalkUI::OnCloseUI(const core::CloseUIEvent& e) {
    if (!_waiting || !e.UIType || e.UIType->name != kBannerClass) return;
    StopWaiting();
    Initialize();
}

void TalkUI::StopWaiting() {
    if (!std::exchange(_waiting, false)) return;
    EventManager::UnRegister(this, &TalkUI::OnCloseUI);
    InputManager::EnableAll(this);
}

void TalkUI::Initialize() {
    _clips = HoldScreenClips();
    _isInitialized = true;
    SetActive(kDialog, true);
    SetActive(kFadeOutBg, true);
    _talkTexts = params::Value<std::vector<std::string>>(_params, 0);
    _talkAvatar = params::Text(_params, 1);
    _talkName = params::Text(_params, 2);
    _callback = params::Action(_params, 3);
    _talkIndex = 0;
    _text = GetComponent<Text>("Dialog/Text");
    _typeWriter = GetComponent<TypeWriterEffect>("Dialog/Text");
    AddClickEvent(&TalkUI::OnTap, &Configure::Audio::ClickUri, EventSystemType::Click);
    AddEvent(&TalkUI::OnPress, EventSystemType::Down);
    _dialogAnimation = GetComponent<ClipPlayer>(kDialog);
    KeepClear();
    ShowLine(0);
}

void TalkUI::ShowLine(int index) {
    _lastDisplayTime = Clock::RealTime();
    for (const char* part : {"Dialog/LeftAvatar", "Dialog/LeftDeco", "Dialog/LeftName"}) SetActive(part, true);
    for (const char* part : {"Dialog/RightAvatar", "Dialog/RightDeco", "Dialog/RightName"}) SetActive(part, false);
    UIHelper::SetText(GetUITransform(), "Dialog/LeftName/Text", Lang::Get(_talkName));
    if (!_talkAvatar.empty()) {
        const core::AssetUri avatar = catalog::ItemIds::FormatIconGuideAvatarUri(_talkAvatar);
        ReplaceSprite("Dialog/LeftAvatar", true, &avatar);
    }
    // An empty list is a caller's mistake; it shows an empty bubble that the next tap closes.
    const std::string line =
        index < static_cast<int>(_talkTexts.size()) ? Lang::Get(_talkTexts[static_cast<std::size_t>(index)]) : "";
    if (_typeWriter)
        _typeWriter->SetText(line);
    else if (_text)
        _text->SetText(line);
    if (index == 0) {
        if (_dialogAnimation && _dialogAnimation->HasClip(kInClip)) _dialogAnimation->Play(kInClip);
        core::AudioManager::PlaySound(&Configure::Audio::TalkUIShowUri);
    }
}

bool TalkUI::IsTyping() const {
    return _typeWriter && _typeWriter->IsActive();
}

std::string TalkUI::GetShownText() const {
    return _text ? _text->GetText() : std::string();
}

void TalkUI::OnTap() {
    if (!_isInitialized || _finished) return;
    if (Clock::RealTime() - _lastDisplayTime < DIALOG_SWITCH_DELAY) return;
    ++_talkIndex;
    if (_talkIndex < static_cast<int>(_talkTexts.size())) {
        ShowLine(_talkIndex);
        return;
    }
    core::AudioManager::PlaySound(&Configure::Audio::Home::TalkDialogSwitch);
    Finish();
}

void TalkUI::OnPress(const EventSystemData& e) {
    if (!_isInitialized) return;
    if (_finished) {
        // A double tap on the thing, or a second try, while the talk goes.
        if (!_presses.empty()) _presses.push_back(Press{e.ID, e.Location});
        return;
    }
    if (Clock::RealTime() - _lastDisplayTime < DIALOG_SWITCH_DELAY) return;
    if (_talkIndex + 1 < static_cast<int>(_talkTexts.size())) return;
    // A press on the speaker or her words is one on the talk itself, which ends at the release.
    for (const char* part : {"Dialog/Bubble", "Dialog/LeftName"}) {
        const Ref<Node> node = UIHelper::FindOptionalChild(GetUITransform(), part);
        const RectTransform* rect = node ? node->TryGet<RectTransform>() : nullptr;
        if (rect && rect->GetRect().Contains(CanvasPoints::ScreenToCanvas(*rect, e.Location))) return;
    }
    // A press on the dark of a mask under the talk only goes on from her words. Elsewhere it may
    // be meant for what Moss speaks of: the talk ends now, so that a finger still down when the
    // lesson goes on can carry on there.
    if (!tutorial::GuideManager::IsClearOfMask(e.Location)) return;
    _presses = {Press{e.ID, e.Location}};
    core::AudioManager::PlaySound(&Configure::Audio::Home::TalkDialogSwitch);
    Finish();
}

void TalkUI::PassPressesOn() {
    const std::vector<Press> presses = std::exchange(_presses, {});
    const auto hits = GetUITransform()->TryGet<HitArea>();
    if (presses.empty() || !hits) return;
    // Out of the way first: what the lesson points at is asked for what lies under the talk, as
    // the screens the lesson has just opened stand once laid out.
    hits->SetRaycastTarget(false);
    Canvas::RefreshAll();
    std::vector<glm::vec2> lifted;
    for (const Press& press : presses) {
        if (!EventSystem::IsPointerDown(press.id)) {
            lifted.push_back(press.at);
        } else if (tutorial::GuideManager::LetsPressThrough(press.at)) {
            // A finger still down (a drag under way) carries on there.
            EventSystem::PressAgain(press.id);
        }
    }
    tutorial::GuideManager::TapWhenPointedAt(presses.front().id, std::move(lifted));
}

void TalkUI::Finish() {
    if (std::exchange(_finished, true)) return;
    Routines::Start(FinishRoutine(Ref<TalkUI>(this)), GetUITransform());
}

Task<> TalkUI::FinishRoutine(Ref<TalkUI> self) {
    if (self->_dialogAnimation && self->_dialogAnimation->HasClip(kOutClip)) self->_dialogAnimation->Play(kOutClip);
    co_await Seconds{kOutSeconds};
    if (!self) co_return;
    if (self->_callback) self->_callback();
    if (!self) co_return;
    self->PassPressesOn();
    UIManager::CloseUI(Ref<BaseUI>(self));
}

void TalkUI::OnTick(float deltaTime) {
    if (_waiting && !UIManager::FindUI(kBannerClass)) {
        // The banner went without a close this screen heard: do not stay blocked behind it.
        StopWaiting();
        Initialize();
    }
    if (_isInitialized) KeepClear();
    if (_isInitialized && _typeWriter) _typeWriter->OnTick(deltaTime);
}

void TalkUI::OnClose() {
    StopWaiting();
}

}  // namespace torv::ui
