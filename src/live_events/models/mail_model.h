#pragma once
/// The mail box: the server's mails, their rewards and their expiry.
#include "live_events/models/model_manager.h"

namespace torv::live_events {

class IMailModel {
public:
    virtual ~IMailModel() = default;
};

class MailModel final : public IdleModel, public IMailModel {
public:
    // TODO(live_events): the mails, their requests and expiry.
};

}  // namespace torv::live_events
