#include "feature_screens/event_intro/event_intro_screens.h"

#include "core/input/routine_controller.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/navigation_ui.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(RichManWarmUpUI)
TORV_REGISTER_UI(RichManOpenUI)
TORV_REGISTER_UI(RichManCountdownUI)

namespace {

using design_data::Lang;
using live_events::EventRichManDataHandler;
using live_events::EventRichManManager;
using ui::UIHelper;

void SetLabel(const Ref<Node>& root, std::string_view path, std::string_view key) {
    if (!key.empty()) UIHelper::SetText(root, path, Lang::Get(key));
}

glm::vec3 RichManNode() {
    const auto nav = ui::UIManager::FindUI<ui::NavigationUI>();
    return nav ? nav->GetEventRichManNodePosition() : glm::vec3(0);
}

/// A routine's wait, as a routine of the panel.
Task<> After(float seconds, std::function<void()> then) {
    co_await Seconds(seconds);
    if (then) then();
}

}  // namespace

// --- The panels -----------------------------------------------------------------------------------

void EventIntroPanel::OnOpen(const ui::UIParams&) {
    AddEvent(&EventIntroPanel::OnTap, ui::EventSystemType::Click);
    const Ref<Node> root = GetUITransform();
    const EventPanelTexts texts = Texts();
    SetLabel(root, "Content/ComingSoon", texts.comingSoon);
    SetLabel(root, "Content/DesText", texts.description);
    SetLabel(root, "Content/StartText", texts.start);
    SetLabel(root, "ContinueText", texts.continueText);
    _openTime = Clock::RealTime();
}

void EventIntroPanel::OnTap() {
    if (Clock::RealTime() - _openTime > kTapGuardSeconds) ui::UIManager::CloseUI(Ref<BaseUI>(this));
}

float EventIntroPanel::ClipLength(std::string_view clip) const {
    const Ref<ClipPlayer> player(GetUITransform()->TryGet<ClipPlayer>());
    return player ? player->GetLength(clip) : 0;
}

void EventIntroPanel::PlayClip(std::string_view clip) {
    if (const Ref<ClipPlayer> player(GetUITransform()->TryGet<ClipPlayer>()); player && player->HasClip(clip))
        player->Play(clip, false);
}

glm::vec3 EventIntroPanel::TargetLocal() const {
    const Ref<Node> content = FindChild("Content");
    if (!content || !content->GetParent()) return glm::vec3(0);
    return content->GetParent()->WorldToLocal(NodePosition());
}

void EventIntroPanel::OnPlayOpenAnimation(std::function<void()> done) {
    if (IsWarmUp()) {
        const float length = ClipLength(kWarmUpOpen);
        PlayClip(kWarmUpOpen);
        Routines::Start(After(length, std::move(done)), GetLifeline());
        return;
    }
    const float length = ClipLength(kOpenOpen);
    PlayClip(kOpenOpen);
    const Ref<Node> content = FindChild("Content");
    const glm::vec3 rest = content->GetLocalPosition();
    content->SetLocalPosition(TargetLocal());
    Tween::MoveLocal(content, rest, length / 3);
    Routines::Start(After(length / 3, std::move(done)), GetLifeline());
}

void EventIntroPanel::OnPlayCloseAnimation(std::function<void()> done) {
    // The routines belong to the screen, not to its root, which the closing may switch off.
    const Ref<Node> content = FindChild("Content");
    const Ref<BaseUI> self(this);
    auto finish = [self, done = std::move(done)] {
        if (auto* panel = dynamic_cast<EventIntroPanel*>(self.Get())) panel->OnClosed();
        if (done) done();
    };
    if (IsWarmUp()) {
        const float length = ClipLength(kWarmUpClose);
        const float flight = 0.25f * length;
        PlayClip(kWarmUpClose);
        const glm::vec3 target = TargetLocal();
        Routines::Start(After(length - flight,
                              [self, content, target, flight, finish = std::move(finish)]() mutable {
                                  if (content) Tween::MoveLocal(content, target, flight);
                                  if (self) Routines::Start(After(flight, std::move(finish)), self->GetLifeline());
                              }),
                        GetLifeline());
        return;
    }
    const float length = ClipLength(kOpenClose);
    PlayClip(kOpenClose);
    Tween::MoveLocal(content, TargetLocal(), length);
    Routines::Start(After(length, std::move(finish)), GetLifeline());
}

// --- The board game's members ------------------------------------------------------------------------

EventPanelTexts RichManWarmUpUI::Texts() const {
    return {"EventBoardGame_Alert_ContComing", "EventBoardGame_ContIntroComing", "", "EventBoardGame_ContContinue"};
}
glm::vec3 RichManWarmUpUI::NodePosition() const {
    return RichManNode();
}
void RichManWarmUpUI::OnClosed() {
    if (auto* info = EventRichManManager::Instance().GetInfo()) info->RecordShowWarmUpUi();
}

EventPanelTexts RichManOpenUI::Texts() const {
    return {"", "", "EventBoardGame_UI_ContIntroBegin", "EventBoardGame_ContContinue"};
}
glm::vec3 RichManOpenUI::NodePosition() const {
    return RichManNode();
}
void RichManOpenUI::OnClosed() {
    if (auto* info = EventRichManManager::Instance().GetInfo()) info->RecordShowOpenUi();
}

// --- The countdown --------------------------------------------------------------------------------------

void RichManCountdownUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    SetLabel(root, "Dialog/Name/NameText", "EventBoardGame_Alert_Title");
    SetLabel(root, "Dialog/ComingSoon", "EventBoardGame_Alert_ContComing");
    SetLabel(root, "Dialog/Lock/DesText", "EventBoardGame_Alert_ContIntro");
    AddClickEventToChild("Dialog/BackGround/CloseButton", [this] { ui::UIQueueHelper::Close(Ref<BaseUI>(this)); });
    OnTick(0);
}

void RichManCountdownUI::OnTick(float) {
    if (_closing) return;
    const std::int64_t left = EventRichManDataHandler::GetEventRichManWarmUpRemainTime();
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Time/TimeText", ui::MiscHelper::FormatDate(left < 0 ? 0 : left));
    SetLabel(root, "Dialog/Time/Text", "EventBoardGame_Alert_ContBeginTimer");
    if (left < 1) {
        _closing = true;
        ui::UIQueueHelper::Close(Ref<BaseUI>(this));
        EventRichManManager::Instance().TryOpenRichManOpenUi();
    }
}

}  // namespace torv::feature_screens
