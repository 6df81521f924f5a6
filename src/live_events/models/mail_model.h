#pragma once
/// The mailbox: server mails fetched on every camp entry while signed in, local mails that other
/// features send, expiry by the device clock, attachments paid as loot orbs on the camp board.
/// Callers only queue requests; the list changes inside `Update`, which then tells the screens.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "core/framework/id/mongo_object_id.h"
#include "design_data/localisation/localization_text.h"
#include "engine/scene/ref.h"
#include "live_events/models/model_manager.h"
#include "save/net/http_request_manager.h"

namespace torv::core {
class EnterHomeEvent;
}

namespace torv::live_events {

enum class MailType : int { TypeServerGroup = 0, TypeServerPrivate = 1, TypeLocal = 2 };

struct MailAttachment {
    int Id = 0;
    int Count = 0;
};

struct MailItem {
    core::MongoObjectId Id;
    std::int64_t TimeStamp = 0;
    MailType Type = MailType::TypeServerGroup;
    std::string From;
    int MinVersion = 0;
    std::int64_t ValidTimeStart = 0;
    std::int64_t ValidTimeEnd = 0;
    std::int64_t ActiveTime = 0;
    /// None for a mail without attachment, never an empty list.
    std::optional<std::vector<MailAttachment>> Attachment;
    design_data::LocalizationText Title;
    design_data::LocalizationText Content;
    bool Removed = false;
    bool ReadFlag = false;
    bool AttachmentGetFlag = false;

    /// The most pieces one mail pays. Each is an item of the orb and, once the orb is opened, a
    /// piece on the board; the game's own gifts hold a few hundred at most.
    static constexpr int kMaxPieces = 9999;

    bool HasAttachment() const { return Attachment.has_value(); }
    /// Not removed, not expired and, unless `includeHighVersion`, not for a later game.
    bool IsValid(bool includeHighVersion) const;
    /// An attachment names nothing the game knows, counts below zero, or all of them together
    /// count more than `kMaxPieces`: the mail is kept, but nothing of it is ever paid.
    bool HasRefusedAttachment() const;
};

class IMailModel {
public:
    virtual ~IMailModel() = default;
    virtual const std::vector<MailItem>& GetMails() const = 0;
    virtual void RequestReadMail(const core::MongoObjectId& mailId) = 0;
    virtual void RequestGetAttachments(const core::MongoObjectId& mailId) = 0;
    virtual void RequestGetAllAttachments() = 0;
    virtual void RequestDeleteAll() = 0;
    virtual bool HasAnyUnreadMail() const = 0;
    virtual bool HasAnyGetAbleMail() const = 0;
    /// `attachment` as (element id, count) pairs; a negative send time is now.
    virtual void RequestSendLocalMail(std::string titleKey, std::string contentKey,
                                      std::vector<std::pair<int, int>> attachment, std::int64_t customSendTimeStamp,
                                      std::int64_t ttl) = 0;
};

class MailModel final : public IModel, public IMailModel, public Object {
public:
    static constexpr std::string_view kLocalSender = "WispMor";

    MailModel();
    ~MailModel() override;

    void Reload() override;
    void Archive() override;
    void Update(float deltaTime) override;
    void Startup() override;
    void Shutdown() override;

    const std::vector<MailItem>& GetMails() const override { return _mails; }
    void RequestReadMail(const core::MongoObjectId& mailId) override;
    void RequestGetAttachments(const core::MongoObjectId& mailId) override;
    void RequestGetAllAttachments() override;
    void RequestDeleteAll() override;
    bool HasAnyUnreadMail() const override;
    bool HasAnyGetAbleMail() const override;
    void RequestSendLocalMail(std::string titleKey, std::string contentKey, std::vector<std::pair<int, int>> attachment,
                              std::int64_t customSendTimeStamp, std::int64_t ttl) override;

    std::int64_t LastValidTime() const { return _lastValidTime; }
    bool IsFetching() const { return static_cast<bool>(_netMailRequest) && !_netMailRequest->IsDone(); }

    /// One server mail as the fetch reads it.
    struct NetMail {
        std::string Id, From, Type, MinVersion;
        std::map<std::string, std::string> Title, Content;
        std::int64_t ActiveTime = 0, StartTime = 0, EndTime = 0;
        std::vector<MailAttachment> Items;
    };
    /// The fetch's answer: false when it does not read; mails whose id is not 24 hex digits are left
    /// out. An id or count past the range of an int reads as the nearest end of it.
    static bool ParseMailResponse(std::string_view text, std::vector<NetMail>& mails);

private:
    void OnEnterHome(const core::EnterHomeEvent& e);
    void OnMailResponse(const save::HttpResponse& response);
    void Merge(const std::vector<NetMail>& mails);
    MailItem* Find(const core::MongoObjectId& id);
    void PayOrbs(const MailItem& mail, std::vector<int>& ids) const;

    std::int64_t _lastValidTime = 0;
    std::vector<MailItem> _mails;
    std::int64_t _nearlyExpireTime = std::numeric_limits<std::int64_t>::max();
    std::deque<std::function<void()>> _commands;
    bool _needRefreshUI = false;
    bool _needRequestNetMail = false;
    save::HttpRequestPtr _netMailRequest;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::live_events
