/*
 * Holds the player's mails, both those fetched from the server and those made locally, and pays
 * their attachments. Entering home raises a flag; Update then starts the fetch once there is a
 * login, and the parsed answer is queued as a command that merges it. The player's requests are
 * queued in the same way, so apart from Reload the list changes while Update drains the queue.
 * Changes raise `_needRefreshUI`, which Update turns into one refresh event per frame. Reload and
 * Archive carry the list, and the time marker sent with each fetch, between the model and the
 * save.
 */
#include "live_events/models/mail_model.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/login_process.h"
#include "core/host/user_time_stamp.h"
#include "engine/core/log.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/net/request_helper.h"
#include "save/records/player_info.h"
#include "save/records/service_records.h"
#include "save/storage/archive_system.h"
#include "save/storage/version_helper.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using json = nlohmann::json;
using Event = sdk::AnalyzerTD::Event;

std::int64_t Now() {
    return core::UserTimeStamp::currentTimeSeconds();
}
int AppVersionNumber() {
    return save::VersionHelper::VersionCodeToNumber(core::kAppVersion);
}

// A Mongo object id is 12 bytes, written as 24 hexadecimal digits; both letter cases are accepted.
bool IsHexId(std::string_view id) {
    return id.size() == 24 && std::ranges::all_of(id, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

void RequestSave() {
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}

/// The mailbox's record in the save.
save::MailArchiveInfo* Record() {
    // Null until the player's data is ready. Reload then leaves the mailbox empty and Archive
    // writes nothing.
    return player::PlayerManager::IsInited() ? &player::PlayerManager::GetInfo().MailInfo : nullptr;
}

}  // namespace

// A mail is still valid in the very second it ends. `includeHighVersion` lets through mails that
// need a newer app than the running one.
bool MailItem::IsValid(bool includeHighVersion) const {
    return !Removed && ValidTimeEnd >= Now() && (includeHighVersion || AppVersionNumber() >= MinVersion);
}

// One bad item refuses the whole attachment, so a mail is paid in full or not at all. A mail
// without an attachment is not refused.
bool MailItem::HasRefusedAttachment() const {
    if (!Attachment) return false;
    using world::WorldHelper;
    // The sum is kept in 64 bits, so several counts near the int limit do not overflow it before
    // it is compared.
    std::int64_t pieces = 0;
    for (const auto& item : *Attachment) {
        const bool known = WorldHelper::IsElement(item.Id) || WorldHelper::IsNpc(item.Id) ||
                           WorldHelper::IsBox(item.Id) || (item.Id >= 1 && WorldHelper::IsJar(item.Id));
        // A negative count has to be refused by itself, since it would lower the sum and let a
        // huge count beside it pass the limit.
        if (!known || item.Count < 0) return true;
        pieces += item.Count;
    }
    return pieces > kMaxPieces;
}

MailModel::MailModel() = default;
MailModel::~MailModel() {
    Shutdown();
}

void MailModel::Startup() {
    // The check keeps a second Startup from subscribing twice.
    if (!_subscriptions.Active()) _subscriptions.Add(this, &MailModel::OnEnterHome);
}

void MailModel::Shutdown() {
    _subscriptions.End();
    // A request still running is aborted before its handle is dropped. Commands still queued are
    // discarded, not run.
    if (_netMailRequest && !_netMailRequest->IsDone()) _netMailRequest->Abort();
    _netMailRequest.reset();
    _commands.clear();
}

void MailModel::Reload() {
    // The list is emptied before the record is looked up, so without a record no mails of an
    // earlier player remain.
    _mails.clear();
    const auto* record = Record();
    if (!record) return;
    _lastValidTime = record->LastValidTime;
    for (const auto& saved : record->Mails) {
        MailItem mail;
        mail.Id = core::MongoObjectId::CreateFrom3Int(saved.Id);
        mail.TimeStamp = saved.TimeStamp;
        mail.Type = static_cast<MailType>(saved.Type);
        mail.From = saved.From;
        mail.MinVersion = saved.MinVersion;
        mail.ActiveTime = saved.ActiveTime;
        mail.ValidTimeStart = saved.ValidTimeStart;
        mail.ValidTimeEnd = saved.ValidTimeEnd;
        // An empty saved list becomes no attachment at all, because the claim and delete code
        // takes a present attachment as something to collect.
        if (saved.Attachment && !saved.Attachment->empty()) {
            mail.Attachment.emplace();
            for (const auto& item : *saved.Attachment) mail.Attachment->push_back({item.Id, item.Count});
        }
        try {
            mail.Title = saved.Title.ToLocalizationText();
            mail.Content = saved.Content.ToLocalizationText();
        } catch (const design_data::LocalizationTextError&) {
            // If either text cannot be restored, both are replaced by keyless ones, so the mail
            // stays in the list with its flags and attachment.
            mail.Title = design_data::LocalizationText::CreateStaticText(std::nullopt);
            mail.Content = design_data::LocalizationText::CreateStaticText(std::nullopt);
        }
        mail.ReadFlag = saved.ReadFlag;
        mail.AttachmentGetFlag = saved.AttachmentGetFlag;
        _mails.push_back(std::move(mail));
    }
    _needRefreshUI = true;
}

void MailModel::Archive() {
    auto* record = Record();
    if (!record) return;
    record->LastValidTime = _lastValidTime;
    record->Mails.clear();
    const std::int64_t now = Now();
    for (const auto& mail : _mails) {
        // Removed and expired mails leave the save here, which is why no removed flag needs to be
        // written.
        if (mail.Removed || mail.ValidTimeEnd <= now) continue;
        save::MailItemArchiveInfo saved;
        const auto ints = mail.Id.To3Int();
        saved.Id.assign(ints.begin(), ints.end());
        saved.TimeStamp = mail.TimeStamp;
        saved.Type = static_cast<save::MailItemArchiveInfo::MailType>(mail.Type);
        saved.From = mail.From;
        saved.MinVersion = mail.MinVersion;
        saved.ActiveTime = mail.ActiveTime;
        saved.ValidTimeStart = mail.ValidTimeStart;
        saved.ValidTimeEnd = mail.ValidTimeEnd;
        if (mail.Attachment) {
            auto& list = saved.Attachment.emplace();
            for (const auto& item : *mail.Attachment) {
                auto& a = list.emplace_back();
                a.Id = item.Id;
                a.Count = item.Count;
            }
        }
        saved.Title = mail.Title.ToArchiveInfo();
        saved.Content = mail.Content.ToArchiveInfo();
        saved.ReadFlag = mail.ReadFlag;
        saved.AttachmentGetFlag = mail.AttachmentGetFlag;
        record->Mails.push_back(std::move(saved));
    }
}

void MailModel::Update(float) {
    // Commands run in the order they were queued. Each is taken off the queue before it runs, so
    // it may queue another, which then runs in this same frame.
    while (!_commands.empty()) {
        auto command = std::move(_commands.front());
        _commands.pop_front();
        command();
    }
    const std::int64_t now = Now();
    // `_nearlyExpireTime` is the soonest end among the live mails. With ends at 100 and 250, the
    // refresh comes at 101, the first second in which the first mail is no longer valid, and the
    // value then becomes 250.
    if (now > _nearlyExpireTime) _needRefreshUI = true;
    // The flag is cleared before the event is sent, so a change made by a listener still brings a
    // refresh on the next frame.
    if (std::exchange(_needRefreshUI, false)) {
        core::EventManager::Send(core::MailListRefreshEvent{});
        // The maximum stands for no mail left to expire; it keeps the test above from firing on
        // each frame when the mailbox is empty.
        _nearlyExpireTime = std::numeric_limits<std::int64_t>::max();
        for (const auto& mail : _mails)
            if (!mail.Removed && mail.ValidTimeEnd >= now)
                _nearlyExpireTime = std::min(_nearlyExpireTime, mail.ValidTimeEnd);
    }
    // The flag stays raised until there is a login, so entering home earlier than that only delays
    // the fetch. If one is already running, the flag is dropped and no second request is made.
    if (_needRequestNetMail && core::LoginProcess::CurrentLoginStatus() != core::LoginStatus::None) {
        if (!IsFetching())
            _netMailRequest = save::RequestHelper::GetMails(
                _lastValidTime, [owner = GetLifeline(), this](const save::HttpResponse& response) {
                    // The callback shares the lifeline and looks at its object first, because the
                    // answer may arrive after the model is gone.
                    if (owner->object) OnMailResponse(response);
                });
        _needRequestNetMail = false;
    }
}

void MailModel::OnEnterHome(const core::EnterHomeEvent&) {
    _needRequestNetMail = true;
}

// Returns false when the text is not a JSON object or its `data` is not a list. Missing or null
// `data` is a good answer with no mails. Entries that are not objects or lack a proper id are
// skipped one by one, so they do not spoil the rest.
bool MailModel::ParseMailResponse(std::string_view text, std::vector<NetMail>& mails) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which fails the
    // object test below.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) return false;
    const auto data = root.find("data");
    if (data == root.end() || data->is_null()) return true;
    if (!data->is_array()) return false;
    auto str = [](const json& o, const char* key) {
        const auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // A missing value, or one that is not an integer, reads as 0; that includes 12.0, which JSON
    // parsing yields as a floating-point number.
    auto num = [](const json& o, const char* key) {
        const auto it = o.find(key);
        if (it == o.end() || !it->is_number_integer()) return std::int64_t{0};
        // A number past the signed range would wrap round to a small or negative one.
        if (it->is_number_unsigned())
            return static_cast<std::int64_t>(
                std::min<std::uint64_t>(it->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
        return it->get<std::int64_t>();
    };
    // Values outside the int range are held at its ends, so 3000000000 becomes 2147483647 instead
    // of wrapping to a negative number.
    auto integer = [&num](const json& o, const char* key) {
        return static_cast<int>(
            std::clamp<std::int64_t>(num(o, key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // Gathers one text per language code, leaving out values that are not strings.
    auto texts = [](const json& o, const char* key) {
        std::map<std::string, std::string> out;
        const auto it = o.find(key);
        if (it != o.end() && it->is_object())
            for (const auto& [code, value] : it->items())
                if (value.is_string()) out[code] = value.get<std::string>();
        return out;
    };
    for (const auto& m : *data) {
        if (!m.is_object()) continue;
        NetMail mail;
        mail.Id = str(m, "id");
        // An id of another shape would read as the all-zero id and stand for every such mail.
        if (!IsHexId(mail.Id)) continue;
        mail.From = str(m, "sender");
        mail.Type = str(m, "type");
        mail.MinVersion = str(m, "min_version");
        mail.Title = texts(m, "i18n_title");
        mail.Content = texts(m, "i18n_content");
        mail.ActiveTime = num(m, "active_time");
        mail.StartTime = num(m, "start_time");
        mail.EndTime = num(m, "end_time");
        if (const auto items = m.find("common_items"); items != m.end() && items->is_array())
            for (const auto& item : *items)
                if (item.is_object()) mail.Items.push_back({integer(item, "item_id"), integer(item, "count")});
        mails.push_back(std::move(mail));
    }
    return true;
}

// A failed request or an unreadable answer is reported and dropped; the next attempt comes when
// the player enters home again.
void MailModel::OnMailResponse(const save::HttpResponse& response) {
    if (response.Result != save::HttpResponse::Result::Success) {
        Event::MailRequestFail("overtime");
        return;
    }
    std::vector<NetMail> mails;
    if (!ParseMailResponse(response.Text, mails)) {
        Event::MailRequestFail("deserialize_fail");
        return;
    }
    if (mails.empty()) return;
    std::vector<std::string> ids;
    ids.reserve(mails.size());
    for (const auto& mail : mails) ids.push_back(mail.Id);
    Event::MailRequestSuccess(ids);
    // The merge waits for Update, so the list does not change under code that is reading it when
    // the answer arrives. The ids were copied out above because the mails are moved away here.
    _commands.push_back([this, mails = std::move(mails)] { Merge(mails); });
}

void MailModel::Merge(const std::vector<NetMail>& mails) {
    for (const auto& net : mails) {
        const auto id = core::MongoObjectId::CreateFromStringId(net.Id);
        // A mail already held is left as it is, which keeps its read and claimed flags. Find also
        // sees removed mails that are still in the list, so a deleted one does not come back
        // through a repeated answer.
        if (Find(id)) continue;
        MailItem mail;
        mail.Id = id;
        mail.From = net.From;
        mail.Type = net.Type == "GROUP" ? MailType::TypeServerGroup : MailType::TypeServerPrivate;
        // A negative version number is raised to 0, the lowest requirement stored for a server
        // mail.
        mail.MinVersion = std::max(0, save::VersionHelper::VersionCodeToNumber(net.MinVersion));
        mail.TimeStamp = Now();
        mail.ActiveTime = net.ActiveTime;
        mail.ValidTimeStart = net.StartTime;
        mail.ValidTimeEnd = net.EndTime;
        // An empty item list leaves the attachment unset, so RequestDeleteAll can remove the mail
        // once it is read.
        if (!net.Items.empty()) mail.Attachment = net.Items;
        using Map = design_data::LocalizationText::TextMap;
        mail.Title =
            design_data::LocalizationText::CreateDynamicText(std::make_shared<Map>(net.Title.begin(), net.Title.end()));
        mail.Content = design_data::LocalizationText::CreateDynamicText(
            std::make_shared<Map>(net.Content.begin(), net.Content.end()));
        _mails.push_back(std::move(mail));
    }
    // The marker is the latest start among server mails and does not move back: from 500, starts
    // of 480 and 620 give 620. Local mails are left out because their times do not come from the
    // server and would shift what the next request asks for.
    for (const auto& mail : _mails)
        if (mail.Type != MailType::TypeLocal) _lastValidTime = std::max(_lastValidTime, mail.ValidTimeStart);
    _needRefreshUI = true;
}

// Removed mails are found too. The pointer leads into `_mails`, so it must not be kept across an
// insertion or a reload.
MailItem* MailModel::Find(const core::MongoObjectId& id) {
    const auto it = std::ranges::find(_mails, id, &MailItem::Id);
    return it == _mails.end() ? nullptr : &*it;
}

// The mail is looked up when the command runs, not when it is queued, so an id that has left the
// list by then does nothing.
void MailModel::RequestReadMail(const core::MongoObjectId& mailId) {
    _commands.push_back([this, mailId] {
        if (auto* mail = Find(mailId); mail && !mail->ReadFlag) {
            mail->ReadFlag = true;
            _needRefreshUI = true;
        }
    });
}

// Pushes one orb per item and adds the ids to `ids`. It does not test for a refused attachment or
// an earlier claim; both callers do that first.
void MailModel::PayOrbs(const MailItem& mail, std::vector<int>& ids) const {
    static constexpr world::LootOrbSfxEnum kSfx[] = {world::LootOrbSfxEnum::EffOrbBeam,
                                                     world::LootOrbSfxEnum::EffectEventRewardSpinParticle};
    if (!mail.Attachment) return;
    for (const auto& item : *mail.Attachment) {
        ids.push_back(item.Id);
        player::HomeManager::PushOrb(item.Id, item.Count, "", world::ItemFrom::Mail, "Mail", true, kSfx);
    }
}

void MailModel::RequestGetAttachments(const core::MongoObjectId& mailId) {
    _commands.push_back([this, mailId] {
        auto* mail = Find(mailId);
        // Two claims queued for the same mail pay once: the second finds the flag already set.
        if (!mail || !mail->Attachment || mail->AttachmentGetFlag) return;
        if (mail->HasRefusedAttachment()) {
            Log::Warning("mail {}: its attachment is refused", mail->Id.ToString());
            return;
        }
        std::vector<int> ids;
        for (const auto& item : *mail->Attachment) ids.push_back(item.Id);
        core::EventManager::Send(core::GotMailAttachmentEvent{ids});
        std::vector<int> paid;
        PayOrbs(*mail, paid);
        mail->AttachmentGetFlag = true;
        _needRefreshUI = true;
        // The save is requested right after the claim, so that the paid orbs and the claimed flag
        // are recorded close together.
        RequestSave();
    });
}

void MailModel::RequestGetAllAttachments() {
    _commands.push_back([this] {
        const int version = AppVersionNumber();
        const std::int64_t now = Now();
        for (auto& mail : _mails) {
            // Mails that need a newer app are passed over and stay unclaimed, so they can still be
            // collected after an update, as long as they have not ended.
            if (version < mail.MinVersion || mail.Removed || mail.ValidTimeEnd < now || !mail.Attachment ||
                mail.AttachmentGetFlag || mail.HasRefusedAttachment())
                continue;
            std::vector<int> ids;
            PayOrbs(mail, ids);
            core::EventManager::Send(core::GotMailAttachmentEvent{ids});
            // Claiming everything also marks the mails as read, which a single claim does not do,
            // so RequestDeleteAll can remove them next.
            mail.ReadFlag = true;
            mail.AttachmentGetFlag = true;
            _needRefreshUI = true;
            RequestSave();
        }
    });
}

void MailModel::RequestDeleteAll() {
    _commands.push_back([this] {
        const int version = AppVersionNumber();
        // Unread mails and those with something left to collect are kept. The others are only
        // marked, not erased, and leave for good when Archive skips them and the list is next
        // reloaded.
        for (auto& mail : _mails)
            if (version >= mail.MinVersion && !mail.Removed && mail.ReadFlag &&
                (!mail.Attachment || mail.AttachmentGetFlag))
                mail.Removed = true;
        _needRefreshUI = true;
    });
}

bool MailModel::HasAnyUnreadMail() const {
    const std::int64_t now = Now();
    // Expired mails can remain in the list until a reload, so the end time has to be tested here
    // as well.
    return std::ranges::any_of(_mails,
                               [&](const MailItem& m) { return !m.Removed && m.ValidTimeEnd >= now && !m.ReadFlag; });
}

bool MailModel::HasAnyGetAbleMail() const {
    const std::int64_t now = Now();
    return std::ranges::any_of(_mails, [&](const MailItem& m) {
        // A refused attachment does not count, since neither claim request would pay it.
        return !m.Removed && m.ValidTimeEnd >= now && m.Attachment && !m.AttachmentGetFlag && !m.HasRefusedAttachment();
    });
}

void MailModel::RequestSendLocalMail(std::string titleKey, std::string contentKey,
                                     std::vector<std::pair<int, int>> attachment, std::int64_t customSendTimeStamp,
                                     std::int64_t ttl) {
    // The strings and the attachment are moved into the command, because the mail is built later,
    // when Update runs it.
    _commands.push_back([this, titleKey = std::move(titleKey), contentKey = std::move(contentKey),
                         attachment = std::move(attachment), customSendTimeStamp, ttl] {
        MailItem mail;
        mail.Id = core::MongoObjectId::CreateLocalId();
        mail.Type = MailType::TypeLocal;
        mail.From = std::string(kLocalSender);
        // Taking the running app's own version means that the mail meets its version requirement
        // from the start.
        mail.MinVersion = AppVersionNumber();
        // A negative send time means now, taken from the new id's own time stamp. With a send time
        // of 1000 and a `ttl` of 3600 the mail ends at 4600, so a time in the past shortens the
        // life that is left.
        const std::int64_t sent = customSendTimeStamp < 0 ? mail.Id.GetTimeStamp() : customSendTimeStamp;
        mail.TimeStamp = mail.ActiveTime = mail.ValidTimeStart = sent;
        mail.ValidTimeEnd = sent + ttl;
        if (!attachment.empty()) {
            mail.Attachment.emplace();
            for (const auto& [id, count] : attachment) mail.Attachment->push_back({id, count});
        }
        mail.Title = design_data::LocalizationText::CreateStaticText(titleKey);
        mail.Content = design_data::LocalizationText::CreateStaticText(contentKey);
        _mails.push_back(std::move(mail));
        _needRefreshUI = true;
    });
}

}  // namespace torv::live_events
