#pragma once
/// The mail box: the server's mails, their rewards and their expiry.
#include "live_events/models/model_manager.h"

namespace torv::live_events {

class IMailModel {
public:
    virtual ~IMailModel() = default;
    virtual bool HasAnyUnreadMail() const = 0;
    virtual bool HasAnyGetAbleMail() const = 0;
};

class MailModel final : public IdleModel, public IMailModel {
public:
    // TODO(live_events): the mails, their requests and expiry.
    bool HasAnyUnreadMail() const override { return false; }
    bool HasAnyGetAbleMail() const override { return false; }
};

}  // namespace torv::live_events
