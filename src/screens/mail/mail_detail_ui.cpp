/*
 * Shows one mail in a dialog and lets the player claim its gifts. OnOpen copies the mail, fills
 * the texts and attachment cells from that copy, starts a once-a-second refresh of the remaining
 * time and asks the model to mark the mail read. The arrows change _attachmentsViewIndex, and
 * RefreshAttachmentScrollRect turns it into arrow visibility and a scroll tween. The action button
 * claims through the model if something is still due, then closes; OnClose stops the timer and the
 * tween.
 */
#include "screens/mail/mail_detail_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/input/routine_controller.h"
#include "core/util/time_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/task/task.h"
#include "live_events/models/model_manager.h"
#include "screens/mail/mail_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_actor_fit.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/element_detail_ui.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(MailDetailUI, ui::UIRow::Top(catalog::ResDefine::UiHomeMail::MailDetailUI, 5))

namespace {

constexpr std::string_view kAttachments = "Dialog/Content/Attachments";
constexpr std::string_view kExpiresRoutine = "UpdateExpires";

// True only while the gift can still be claimed; a refused one does not count. It picks both the
// button's label in OnOpen and its action in OnButtonCloseClick, from the same copy of the mail,
// so the two agree.
bool HasUnclaimed(const live_events::MailItem& mail) {
    return mail.HasAttachment() && !mail.AttachmentGetFlag && !mail.HasRefusedAttachment();
}

// The first update comes after a full second, so OnOpen calls UpdateExpires itself. The dialog may
// go away during the wait, hence the second check before the update.
Task<> ExpiresRoutine(Ref<MailDetailUI> dialog, std::function<void()> update) {
    while (dialog) {
        co_await Seconds(1);
        if (!dialog) co_return;
        update();
    }
}

}  // namespace

MailDetailUI::MailDetailUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(5);
}

MailDetailUI::~MailDetailUI() = default;

void MailDetailUI::OnOpen(const ui::UIParams& paramsList) {
    const auto* mail = ui::GetParam<live_events::MailItem>(paramsList, 0);
    if (!mail) return;
    // The copy keeps the dialog independent of the model's list, which may change while it is
    // open; m refers to the copy, not to the parameter.
    _mailInfo = *mail;
    const live_events::MailItem& m = *_mailInfo;

    _title = GetComponent<Text>("Dialog/Content/Title");
    _body = GetComponent<Text>("Dialog/Content/Body");
    _from = GetComponent<Text>("Dialog/Content/From");
    _expires = GetComponent<Text>("Dialog/Content/Expires");
    _dateTime = GetComponent<Text>("Dialog/Content/DateTime");
    _attachmentRootTf = FindChild(kAttachments);
    _attachmentContent = UIHelper::FindChild(_attachmentRootTf, "ViewPort/Content");
    _btnAttachmentNext = UIHelper::FindChild(_attachmentRootTf, "BtnNextAttach");
    _btnAttachmentPre = UIHelper::FindChild(_attachmentRootTf, "BtnPreAttach");
    _attachmentScrollRect = UIHelper::GetComponent<ScrollRect>(_attachmentRootTf);
    _clamedFlag = FindChild("Dialog/Content/ClamedFlag");
    AddClickEventToChild(std::string(kAttachments) + "/BtnNextAttach", &MailDetailUI::OnNextClick,
                         &Configure::Audio::ClickUri);
    AddClickEventToChild(std::string(kAttachments) + "/BtnPreAttach", &MailDetailUI::OnPreClick,
                         &Configure::Audio::ClickUri);
    // The strip moves by the arrows only.
    if (_attachmentScrollRect) _attachmentScrollRect->SetAxes(false, false);

    UIHelper::SetActive(_clamedFlag, m.HasAttachment() && m.AttachmentGetFlag);
    AddClickEventToChild("Dialog/BtnAction", &MailDetailUI::OnButtonCloseClick, &Configure::Audio::ClickUri);
    UIHelper::SetText(GetUITransform(), "Dialog/BtnAction/Text",
                      Lang::Get(HasUnclaimed(m) ? "MailContent_BtnClaim" : "MailContent_BtnGotIt"));

    if (_title) _title->SetText(m.Title.LocalText());
    if (_body) _body->SetText(m.Content.LocalText());
    if (_from) _from->SetText(Lang::Get("System_Mail_Addresser", {m.From}));
    UpdateExpires();
    if (_dateTime) _dateTime->SetText(MailDateText(m.TimeStamp));

    // A gift that is never paid is not shown either: in its place a line says so.
    const bool refused = m.HasRefusedAttachment() && !m.AttachmentGetFlag;
    UIHelper::SetActive(FindChild("Dialog/Content/Refused"), refused);
    // Zero covers a mail without attachments and a refused one; either way the strip hides and no
    // cells are made.
    _attachmentsCount = m.Attachment && !refused ? static_cast<int>(m.Attachment->size()) : 0;
    if (_attachmentsCount < 1) {
        UIHelper::SetActive(_attachmentRootTf, false);
    } else {
        UIHelper::SetActive(_attachmentRootTf, true);
        int index = 0;
        for (const auto& attachment : *m.Attachment) {
            const Ref<Node> cell =
                core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiHomeMail::AttachmentItem);
            if (!cell) continue;
            if (_attachmentContent) cell->SetParent(_attachmentContent, false);
            cell->SetName(fmt::format("Attachment{}", index++));
            UIHelper::SetActive(cell, "Count", attachment.Count > 1);
            if (attachment.Count > 1) UIHelper::SetText(cell, "Count", fmt::format("{}", attachment.Count));
            UIHelper::SetActive(cell, "GotFlag", m.AttachmentGetFlag);
            const Ref<Node> actor =
                UIHelper::SetAnyActorUIElement(attachment.Id, UIHelper::FindChild(cell, "Content"), "");
            if (world::WorldHelper::IsNpc(attachment.Id)) ui::FitActorInSlot(actor);
            // The click handler outlives the loop, so it captures the bare id and not a reference
            // to the attachment.
            const int id = attachment.Id;
            UIHelper::AddClickEvent(
                cell, this, [id] { ui::UIManager::OpenUI<ui::ElementDetailUI>(id); }, &Configure::Audio::ClickUri,
                ui::EventSystemType::ClickAnim);
        }
    }
    if (_attachmentsCount <= kVisibleAttachments) {
        UIHelper::SetActive(_btnAttachmentNext, false);
        UIHelper::SetActive(_btnAttachmentPre, false);
    } else {
        // There are more than four attachments here, so the divisor is at least 1. The normalised
        // position runs from 0 to 1 over the cells out of view: with 7 attachments there are 3
        // steps of 1/3, and each click moves the strip by one cell.
        _attachScrollDelta = 1.0f / static_cast<float>(_attachmentsCount - kVisibleAttachments);
        _attachmentsViewIndex = 0;
        RefreshAttachmentScrollRect();
    }

    const Ref<MailDetailUI> self(this);
    core::RoutineController::Get(GetUITransform())
        ->Go(ExpiresRoutine(self,
                            [self] {
                                if (self) self->UpdateExpires();
                            }),
             std::string(kExpiresRoutine));
    if (auto* model = live_events::ModelManager::Instance().GetMailModel()) model->RequestReadMail(m.Id);
}

void MailDetailUI::OnClose() {
    if (auto routines = core::RoutineController::Get(GetUITransform())) routines->Cancel(kExpiresRoutine);
    _scrollTweener.Kill();
}

void MailDetailUI::UpdateExpires() {
    if (_mailInfo && _expires)
        _expires->SetText(MailExpiresText(_mailInfo->ValidTimeEnd - core::TimeHelper::CurrentTimeStamp()));
}

// The click handlers step the index without checking it; this clamps it to 0..last and derives the
// arrows and the target from it. With 7 attachments last is 3: index 1 gives 1/3, index 2 gives
// 2/3, and 3 or 4 ends as index 3 with target 1. Both ends are set as exact numbers, not as a
// float product.
void MailDetailUI::RefreshAttachmentScrollRect() {
    const int last = _attachmentsCount - kVisibleAttachments;
    if (_attachmentsViewIndex < 1) {
        _attachmentsViewIndex = 0;
        UIHelper::SetActive(_btnAttachmentNext, true);
        UIHelper::SetActive(_btnAttachmentPre, false);
        _scrollTarget = 0;
    } else if (_attachmentsViewIndex < last) {
        UIHelper::SetActive(_btnAttachmentNext, true);
        UIHelper::SetActive(_btnAttachmentPre, true);
        _scrollTarget = _attachScrollDelta * static_cast<float>(_attachmentsViewIndex);
    } else {
        _attachmentsViewIndex = last;
        UIHelper::SetActive(_btnAttachmentNext, false);
        UIHelper::SetActive(_btnAttachmentPre, true);
        _scrollTarget = 1;
    }
    // A quick second click has to stop the running tween first, or two would write the same
    // position. The new one starts from where the strip is now, so it does not jump. The target is
    // already stored, so AttachmentScrollTarget reports it even without a scroll rect.
    _scrollTweener.Kill();
    if (!_attachmentScrollRect) return;
    const Ref<ScrollRect> scroll = _attachmentScrollRect;
    _scrollTweener = Tween::Value<float>(*scroll, scroll->GetNormalizedPosition(0), _scrollTarget, kScrollSeconds,
                                         [scroll](const float& v) {
                                             if (scroll) scroll->SetNormalizedPosition(v, 0);
                                         });
}

void MailDetailUI::OnNextClick() {
    ++_attachmentsViewIndex;
    RefreshAttachmentScrollRect();
}

void MailDetailUI::OnPreClick() {
    --_attachmentsViewIndex;
    RefreshAttachmentScrollRect();
}

// The claim is only requested here and the dialog closes without waiting for it; an open MailUI
// shows the rewards when a GotMailAttachmentEvent reaches it.
void MailDetailUI::OnButtonCloseClick() {
    if (_mailInfo && HasUnclaimed(*_mailInfo))
        if (auto* model = live_events::ModelManager::Instance().GetMailModel())
            model->RequestGetAttachments(_mailInfo->Id);
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
