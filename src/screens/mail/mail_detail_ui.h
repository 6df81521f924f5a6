#pragma once
/// One mail opened: its title, text, sender, the time it stays, the day it came, and its
/// attachments in a strip of four that the arrows move; the button claims them or just closes.
#include <optional>

#include "engine/anim/tween.h"
#include "live_events/models/mail_model.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class ScrollRect;
class Text;
}  // namespace torv

namespace torv::screens {

class MailDetailUI final : public ui::DialogUI {
public:
    /// Attachments in view at a time.
    static constexpr int kVisibleAttachments = 4;
    static constexpr float kScrollSeconds = 0.3f;

    MailDetailUI();
    ~MailDetailUI() override;

    int AttachmentsViewIndex() const { return _attachmentsViewIndex; }
    /// The horizontal place the strip is heading for, 0 to 1.
    float AttachmentScrollTarget() const { return _scrollTarget; }
    void OnNextClick();
    void OnPreClick();

protected:
    /// (the mail).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void UpdateExpires();
    void RefreshAttachmentScrollRect();
    void OnButtonCloseClick();

    Ref<Text> _title, _body, _from, _expires, _dateTime;
    Ref<Node> _attachmentContent;
    Ref<Node> _attachmentRootTf;
    Ref<Node> _btnAttachmentNext, _btnAttachmentPre;
    Ref<ScrollRect> _attachmentScrollRect;
    int _attachmentsCount = 0;
    float _attachScrollDelta = 0;
    int _attachmentsViewIndex = 0;
    float _scrollTarget = 0;
    Ref<Node> _clamedFlag;
    std::optional<live_events::MailItem> _mailInfo;
    Tween _scrollTweener;
};

}  // namespace torv::screens
