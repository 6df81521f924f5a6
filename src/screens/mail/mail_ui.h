#pragma once
/// The mailbox: the player's mails, those that need attention first, with their sender, the time
/// they stay and the day they came; claim-all and delete-all. Every change goes through the mail
/// model, which tells the screen when its list moved on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "live_events/models/mail_model.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class Image;
class Text;
}  // namespace torv
namespace torv::core {
class GotMailAttachmentEvent;
class MailListRefreshEvent;
}  // namespace torv::core
namespace torv::ui {
class RewardOrbOverlayUI;
}

namespace torv::screens {

/// The running game is older than the one the mail was written for.
bool MailNeedsNewerApp(const live_events::MailItem& mail);
/// The time a mail still stays: "1 day", "N days", or hh:mm:ss (mm:ss under an hour), inside the
/// localised sentence.
std::string MailExpiresText(std::int64_t remainSeconds);
/// The day a mail was sent, in the short form of the player's language.
std::string MailDateText(std::int64_t timeStamp);

/// What needs attention comes first: a mail for a newer game, then unread, then unclaimed, then
/// with attachments, then the newest.
struct MailItemComparer {
    static int Key(const live_events::MailItem& mail);
    bool operator()(const live_events::MailItem& a, const live_events::MailItem& b) const;
};

/// Puts mails, given in the order they arrived, into the mailbox's order. Letters that the comparer
/// cannot tell apart (sent in the same second) show the one that arrived last first, every time.
void SortMailsForDisplay(std::vector<live_events::MailItem>& mails);

/// One row of the mailbox over its instance.
class MailItemUI {
public:
    MailItemUI(Ref<Node> row, const live_events::MailItem& mail, const Object& owner);
    void Refresh(const live_events::MailItem& mail);
    void UpdateExpires();
    void Dispose();
    std::optional<core::MongoObjectId> MailId() const;
    const Ref<Node>& Row() const { return _tf; }

private:
    void OnOpenDetail();

    Ref<Node> _tf;
    Ref<Text> _title, _from, _expires, _time;
    Ref<Node> _upgradeNotice;
    Ref<Node> _iconUnRead, _iconReaded, _iconAttachment, _iconError;
    Ref<Image> _iconBg;
    Ref<Node> _stateFlag, _flagRead, _flagClaimed;
    std::optional<live_events::MailItem> _mailItemInfo;
    bool _validVersion = true;
};

class MailUI final : public ui::DialogUI {
public:
    MailUI();
    ~MailUI() override;

    static inline const MailItemComparer MailItemSortComparer{};

    /// The rows on display, in display order.
    const std::vector<MailItemUI>& Items() const { return _mailItems; }
    void RefreshMail(bool forceRebuild);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void OnTouchClose();
    void OnTouchClamAll();
    void OnTouchDeleteAll();
    void OnMailListRefresh(const core::MailListRefreshEvent& e);
    void OnGetMailAttachments(const core::GotMailAttachmentEvent& e);

    std::vector<MailItemUI> _mailItems;
    Ref<Node> _mailContentTf;
    Ref<Node> _emptyNode;
    Ref<Text> _emptyNotice;
    Ref<Node> _btnRemoveAllMail;
    Ref<ui::RewardOrbOverlayUI> _rewardOverlayUI;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
