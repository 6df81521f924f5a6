/*
 * Runs the mailbox screen and holds the rules its rows share: which mails are shown, in what
 * order, and how their time and date read. RefreshMail copies the live mails from the model, sorts
 * them and brings the MailItemUI rows in line with them. Claiming and deleting only send requests
 * to the model; the screen changes when a MailListRefreshEvent or GotMailAttachmentEvent comes
 * back. OnOpen subscribes to both and starts a one-second timer for the remaining times, and
 * OnClose ends the subscriptions and the timer.
 */
#include "screens/mail/mail_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/user_time_stamp.h"
#include "core/input/routine_controller.h"
#include "core/util/time_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/draw_list.h"
#include "engine/task/task.h"
#include "live_events/models/model_manager.h"
#include "save/storage/version_helper.h"
#include "screens/mail/mail_detail_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "ui/toast/toast_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using live_events::MailItem;
using ui::UIHelper;

TORV_REGISTER_UI(MailUI, ui::UIRow::Top(catalog::ResDefine::UiHomeMail::MailUI, 1))

namespace {

constexpr std::string_view kContent = "Dialog/Content/MailView/ViewPort/MailContent";
constexpr std::string_view kEmpty = "Dialog/Content/Empty";
constexpr std::string_view kDeleteAll = "Dialog/Content/BtnDeleteAll";
constexpr std::string_view kClaimAll = "Dialog/Content/BtnClamAll";
constexpr std::string_view kExpiresRoutine = "UpdateExpires";
/// The grey of a finished mail's row.
constexpr std::string_view kFinishedTint = "#EBEBEB";
constexpr float kRewardStepSeconds = 0.05f;

live_events::IMailModel* Model() {
    return live_events::ModelManager::Instance().GetMailModel();
}

std::int64_t Now() {
    return core::UserTimeStamp::currentTimeSeconds();
}

// Finished means nothing is left to do: read, and with no attachment or a claimed one. It decides
// the grey tint and the state flag, and one such mail is enough to enable delete-all.
bool IsFinished(const MailItem& mail) {
    return mail.ReadFlag && (!mail.HasAttachment() || mail.AttachmentGetFlag);
}

Task<> ExpiresRoutine(Ref<MailUI> screen) {
    while (screen) {
        co_await Seconds(1);
        if (!screen) co_return;
        // Only the texts change here; rows come and go in RefreshMail. Items() gives a const view,
        // but the vector behind it is not const, so the cast is well defined.
        for (auto& item : const_cast<std::vector<MailItemUI>&>(screen->Items())) item.UpdateExpires();
    }
}

// Tray and ids are taken by value because the coroutine runs on after the event handler has
// returned. Rewards go in one by one, 0.05 seconds apart, so 20 of them take about a second; if
// the tray goes away meanwhile, the rest are not shown.
Task<> AddRewardsRoutine(Ref<ui::RewardOrbOverlayUI> tray, std::vector<int> ids) {
    for (const int id : ids) {
        co_await Seconds(kRewardStepSeconds);
        if (!tray) co_return;
        tray->AddReward(id);
    }
}

}  // namespace

// An equal version is new enough; only a smaller number counts as too old.
bool MailNeedsNewerApp(const MailItem& mail) {
    return save::VersionHelper::VersionCodeToNumber(core::UserTimeStamp::getCurVersionName()) < mail.MinVersion;
}

std::string MailExpiresText(std::int64_t remainSeconds) {
    // Time that has run out counts as 0 and reads 00:00. From one day on only whole days show, so
    // 200000 seconds read as 2 days. Below that, 7325 seconds give 2 hours, 2 minutes and 5
    // seconds, hence 02:02:05.
    const std::int64_t r = std::max<std::int64_t>(0, remainSeconds);
    const std::int64_t days = r / core::TimeHelper::kSecondsPerDay;
    const std::int64_t hours = r % core::TimeHelper::kSecondsPerDay / 3600;
    const std::int64_t minutes = r % 3600 / 60;
    const std::int64_t seconds = r % 60;
    std::string span;
    // The day words are English as they stand; another language reads its own from the table.
    if (days == 1)
        span = Lang::GetWithDefault("System_Mail_OneDay", "1 day");
    else if (days >= 2) {
        // An empty result means the table gave no text; the English words are then built here, as
        // they need the number in them.
        span = Lang::GetWithDefault("System_Mail_Days", "", {days});
        if (span.empty()) span = fmt::format("{} days", days);
    } else if (hours >= 1)
        span = fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    else
        span = fmt::format("{:02}:{:02}", minutes, seconds);
    return Lang::Get("System_Mail_ExpiryDate", {span});
}

std::string MailDateText(std::int64_t timeStamp) {
    using namespace std::chrono;
    // floor rounds down to the start of the day, also for times before the epoch, where a plain
    // duration cast would round up.
    const year_month_day date{floor<days>(core::TimeHelper::TimeStampToDateTime(timeStamp))};
    return Lang::Get("System_Mail_Date", {static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                          static_cast<int>(date.year())});
}

// Each weight is larger than all lower ones together (111 < 1000, 11 < 100, 1 < 10), so a higher
// criterion is never outvoted. An unread, unclaimed mail with a gift scores 111. A read mail
// without attachment whose AttachmentGetFlag is unset scores 10, ahead of a read and claimed one
// with attachment at 1.
int MailItemComparer::Key(const MailItem& mail) {
    return 1000 * MailNeedsNewerApp(mail) + 100 * !mail.ReadFlag + 10 * !mail.AttachmentGetFlag +
           1 * mail.HasAttachment();
}

bool MailItemComparer::operator()(const MailItem& a, const MailItem& b) const {
    const int ka = Key(a), kb = Key(b);
    if (ka != kb) return ka > kb;
    if (a.TimeStamp != b.TimeStamp) return a.TimeStamp > b.TimeStamp;
    return a.ValidTimeStart > b.ValidTimeStart;
}

void SortMailsForDisplay(std::vector<MailItem>& mails) {
    // Indices are sorted rather than mails, because the index is the arrival order and settles
    // ties: the larger one goes first. std::sort alone promises no order for equal elements. If
    // mails 0 and 2 compare equal and mail 1 ranks above both, order becomes 1, 2, 0.
    std::vector<std::size_t> order(mails.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const MailItemComparer before;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (before(mails[a], mails[b])) return true;
        if (before(mails[b], mails[a])) return false;
        return a > b;
    });
    std::vector<MailItem> sorted;
    sorted.reserve(mails.size());
    // Mails are moved out only now, since the comparisons above read them in place.
    for (const std::size_t i : order) sorted.push_back(std::move(mails[i]));
    mails = std::move(sorted);
}

// --- One row -------------------------------------------------------------------------------------

MailItemUI::MailItemUI(Ref<Node> row, const MailItem& mail, const Object& owner) : _tf(std::move(row)) {
    _title = UIHelper::GetComponent<Text>(_tf, "Title");
    _from = UIHelper::GetComponent<Text>(_tf, "From");
    _expires = UIHelper::GetComponent<Text>(_tf, "Expires");
    _time = UIHelper::GetComponent<Text>(_tf, "Time");
    _upgradeNotice = UIHelper::FindChild(_tf, "UpgradeNotice");
    _iconUnRead = UIHelper::FindChild(_tf, "MailIcon/Icon/UnRead");
    _iconReaded = UIHelper::FindChild(_tf, "MailIcon/Icon/Readed");
    _iconAttachment = UIHelper::FindChild(_tf, "MailIcon/Icon/Attachment");
    _iconError = UIHelper::FindChild(_tf, "MailIcon/Icon/Error");
    _iconBg = UIHelper::GetComponent<Image>(_tf, "MailIcon/Bg");
    _stateFlag = UIHelper::FindChild(_tf, "StateFlag");
    _flagRead = UIHelper::FindChild(_tf, "StateFlag/Read");
    _flagClaimed = UIHelper::FindChild(_tf, "StateFlag/Claimed");
    // The row is looked up again at the tap, so the detail shows the mail as it is by then.
    const core::MongoObjectId id = mail.Id;
    // The handler captures the id and not this row object: MailItemUI objects live in a vector and
    // move when it grows or erases. If the mail is gone from the model by the tap, nothing opens.
    UIHelper::AddClickEvent(
        _tf, &owner,
        [id] {
            auto* model = Model();
            if (!model) return;
            for (const auto& m : model->GetMails())
                if (m.Id == id) ui::UIManager::OpenUI<MailDetailUI>(m);
        },
        &Configure::Audio::ClickUri, ui::EventSystemType::ClickAnim);
    Refresh(mail);
}

std::optional<core::MongoObjectId> MailItemUI::MailId() const {
    if (!_mailItemInfo) return std::nullopt;
    return _mailItemInfo->Id;
}

// Kept rows are refreshed in place, so the normal branch has to undo what the upgrade branch hid
// or disabled. A mail for a newer app shows its title, the notice and the unread and error icons,
// while sender, times and state flag hide and the button is off. The copy and _validVersion are
// set first, because UpdateExpires reads both.
void MailItemUI::Refresh(const MailItem& mail) {
    _mailItemInfo = mail;
    _validVersion = !MailNeedsNewerApp(mail);
    auto* button = _tf ? _tf->TryGet<Button>() : nullptr;
    if (_title) _title->SetText(mail.Title.LocalText());
    if (!_validVersion) {
        UIHelper::SetActive(_upgradeNotice, true);
        UIHelper::SetText(_upgradeNotice, Lang::Get("MailBox_UpgradeNotice"));
        for (const auto& label : {_from, _expires, _time})
            if (label) label->GetNode().SetActive(false);
        UIHelper::SetActive(_iconError, true);
        UIHelper::SetActive(_iconUnRead, true);
        UIHelper::SetActive(_iconReaded, false);
        UIHelper::SetActive(_iconAttachment, false);
        UIHelper::SetActive(_stateFlag, false);
        if (button) button->SetInteractable(false);
        return;
    }
    UIHelper::SetActive(_iconError, false);
    UIHelper::SetActive(_upgradeNotice, false);
    for (const auto& label : {_from, _expires, _time})
        if (label) label->GetNode().SetActive(true);
    if (_from) _from->SetText(Lang::Get("System_Mail_Addresser", {mail.From}));
    UpdateExpires();
    if (_time) _time->SetText(MailDateText(mail.TimeStamp));

    const bool finished = IsFinished(mail);
    const Color tint = finished ? ColorFromHex(kFinishedTint) : Color{1, 1, 1, 1};
    if (auto* image = _tf ? _tf->TryGet<Image>() : nullptr) image->SetColor(tint);
    if (_iconBg) _iconBg->SetColor(tint);
    UIHelper::SetActive(_stateFlag, finished);
    UIHelper::SetActive(_flagClaimed, finished && mail.HasAttachment());
    UIHelper::SetActive(_flagRead, finished && !mail.HasAttachment());

    UIHelper::SetActive(_iconUnRead, !mail.ReadFlag);
    UIHelper::SetActive(_iconReaded, mail.ReadFlag);
    UIHelper::SetActive(_iconAttachment, mail.HasAttachment());
    if (button) button->SetInteractable(true);
}

void MailItemUI::UpdateExpires() {
    if (!_validVersion || !_mailItemInfo || !_expires) return;
    _expires->SetText(MailExpiresText(_mailItemInfo->ValidTimeEnd - core::TimeHelper::CurrentTimeStamp()));
}

// MailItemUI has no destructor that removes the node, so RefreshMail calls this before it drops a
// row. Clearing _tf makes a second call do nothing.
void MailItemUI::Dispose() {
    if (_tf) _tf->Destroy();
    _tf = {};
}

// --- The mailbox ---------------------------------------------------------------------------------

MailUI::MailUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(1);
}

MailUI::~MailUI() = default;

void MailUI::OnOpen(const ui::UIParams&) {
    _subscriptions.Add(this, &MailUI::OnMailListRefresh);
    _subscriptions.Add(this, &MailUI::OnGetMailAttachments);

    _mailContentTf = FindChild(kContent);
    _emptyNode = FindChild(kEmpty);
    _emptyNotice = GetComponent<Text>(std::string(kEmpty) + "/Info");
    _btnRemoveAllMail = FindChild(kDeleteAll);
    if (_emptyNotice) _emptyNotice->SetText(Lang::Get("MailBox_EmptyNotice"));

    AddClickEventToChild("Dialog/Content/BtnClose", &MailUI::OnTouchClose, &Configure::Audio::ClickUri);
    AddClickEventToChild(kClaimAll, &MailUI::OnTouchClamAll, &Configure::Audio::ClickUri);
    AddClickEventToChild(kDeleteAll, &MailUI::OnTouchDeleteAll, &Configure::Audio::ClickUri);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, std::string(kClaimAll) + "/Text", Lang::Get("MailBox_BtnClaimAll"));
    UIHelper::SetText(root, std::string(kDeleteAll) + "/InfoNormal/Text", Lang::Get("MailBox_BtnDeleteAll"));
    UIHelper::SetText(root, std::string(kDeleteAll) + "/InfoDisabled/Text", Lang::Get("MailBox_BtnDeleteAll"));

    core::RoutineController::Get(root)->Go(ExpiresRoutine(Ref<MailUI>(this)), std::string(kExpiresRoutine));
    // This comes last because RefreshMail uses the nodes looked up above; true drops rows left
    // from before.
    RefreshMail(true);
}

void MailUI::OnClose() {
    if (auto routines = core::RoutineController::Get(GetUITransform())) routines->Cancel(kExpiresRoutine);
    // The tray opened by OnGetMailAttachments closes with the mailbox, and the cleared reference
    // makes the next claim open a new one.
    if (_rewardOverlayUI) ui::UIManager::CloseUI(Ref<ui::BaseUI>(_rewardOverlayUI.Get()));
    _rewardOverlayUI = {};
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    _subscriptions.End();
}

void MailUI::RefreshMail(bool forceRebuild) {
    auto* model = Model();
    std::vector<MailItem> list;
    // Without a model the list stays empty, so all rows go and the empty notice shows. A mail
    // whose ValidTimeEnd equals now still counts as live.
    if (model) {
        const std::int64_t now = Now();
        for (const auto& mail : model->GetMails())
            if (!mail.Removed && mail.ValidTimeEnd >= now) list.push_back(mail);
    }
    SortMailsForDisplay(list);

    const bool canDelete = std::any_of(list.begin(), list.end(), [](const MailItem& m) { return IsFinished(m); });
    if (auto* button = _btnRemoveAllMail ? _btnRemoveAllMail->TryGet<Button>() : nullptr)
        button->SetInteractable(canDelete);
    UIHelper::SetActive(_btnRemoveAllMail, "BgNormal", canDelete);
    UIHelper::SetActive(_btnRemoveAllMail, "InfoNormal", canDelete);
    UIHelper::SetActive(_btnRemoveAllMail, "BgDisabled", !canDelete);
    UIHelper::SetActive(_btnRemoveAllMail, "InfoDisabled", !canDelete);

    // ids holds the mails that still need a row. take strikes one off when an existing row shows
    // it, so a second row with the same id would be dropped, and whatever is left at the end gets
    // a new row.
    std::vector<core::MongoObjectId> ids;
    ids.reserve(list.size());
    for (const auto& mail : list) ids.push_back(mail.Id);
    auto take = [&ids](const core::MongoObjectId& id) {
        const auto at = std::find(ids.begin(), ids.end(), id);
        if (at == ids.end()) return false;
        ids.erase(at);
        return true;
    };

    if (forceRebuild) {
        for (auto& item : _mailItems) item.Dispose();
        _mailItems.clear();
    } else {
        // The loop runs backwards because erasing shifts only the rows after i, which have been
        // handled already.
        for (int i = static_cast<int>(_mailItems.size()) - 1; i >= 0; --i) {
            auto& item = _mailItems[static_cast<std::size_t>(i)];
            const auto id = item.MailId();
            if (id && take(*id)) {
                for (const auto& mail : list)
                    if (mail.Id == *id) item.Refresh(mail);
                continue;
            }
            item.Dispose();
            _mailItems.erase(_mailItems.begin() + i);
        }
    }
    for (const auto& mail : list) {
        if (std::find(ids.begin(), ids.end(), mail.Id) == ids.end()) continue;
        const Ref<Node> row = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiHomeMail::MailItem);
        if (!row) continue;
        if (_mailContentTf) row->SetParent(_mailContentTf, false);
        _mailItems.emplace_back(row, mail, *this);
    }
    // Rows are named by place, for scripted runs.
    for (std::size_t i = 0; i < _mailItems.size(); ++i)
        if (_mailItems[i].Row()) _mailItems[i].Row()->SetName(fmt::format("Mail{}", i));
    UIHelper::SetActive(_emptyNode, _mailItems.empty());
}

void MailUI::OnTouchClose() {
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void MailUI::OnTouchClamAll() {
    auto* model = Model();
    if (!model) return;
    const auto& mails = model->GetMails();
    // This looks for a live mail with a refused gift not marked as claimed. It picks the toast if
    // nothing can be claimed, and adds a notice beside the claim if something can.
    const bool refused = std::any_of(mails.begin(), mails.end(), [now = Now()](const MailItem& m) {
        return !m.Removed && m.ValidTimeEnd >= now && !m.AttachmentGetFlag && m.HasRefusedAttachment();
    });
    if (!model->HasAnyGetAbleMail()) {
        ui::ToastHelper::Show(
            Lang::Get(refused ? "CommonToast_SmallNotify_GiftRefused" : "CommonToast_SmallNotify_AllClaimed"));
        return;
    }
    if (refused) ui::ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_GiftRefused"));
    if (std::any_of(mails.begin(), mails.end(),
                    [](const MailItem& m) { return !m.Removed && m.HasAttachment() && MailNeedsNewerApp(m); }))
        ui::ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_UnsupportedVersion"));
    // Neither of the two notices above ends the method, so the claim is still requested.
    model->RequestGetAllAttachments();
}

void MailUI::OnTouchDeleteAll() {
    ui::MessageBoxHelper::ShowMailDeleteBox(Lang::Get("MailBoxReminder_Title"), Lang::Get("MailBoxReminder_Content"),
                                            Lang::Get("MailBoxReminder_BtnConfirm"),
                                            Lang::Get("MailBoxReminder_BtnCancel"), [](ui::MessageBoxButton result) {
                                                // Only the First button deletes. The model is looked
                                                // up when the answer comes, not held while the box
                                                // is open.
                                                if (result != ui::MessageBoxButton::First) return;
                                                if (auto* model = Model()) model->RequestDeleteAll();
                                            });
}

void MailUI::OnMailListRefresh(const core::MailListRefreshEvent&) {
    // false keeps the rows whose mails are still listed and refreshes them in place.
    RefreshMail(false);
}

void MailUI::OnGetMailAttachments(const core::GotMailAttachmentEvent& e) {
    // An open tray is reused, so claims that follow each other add to the same one; a tray closed
    // in the meantime is replaced by a new one.
    if (!_rewardOverlayUI || _rewardOverlayUI->IsClosed())
        _rewardOverlayUI = ui::UIManager::OpenUI<ui::RewardOrbOverlayUI>();
    core::RoutineController::Get(GetUITransform())->Go(AddRewardsRoutine(_rewardOverlayUI, e.rewardIds));
}

}  // namespace torv::screens
