#pragma once
/// The mail box: the server's mails, their rewards and their expiry.
#include "live_events/models/model_manager.h"

namespace torv::live_events {

class IMailModel {
public:
    virtual ~IMailModel() = default;
};

class MailModel final : public IModel, public IMailModel {
public:
    // TODO(live_events): the mails, their requests and expiry.
    void Reload() override {}
    void Archive() override {}
    void Update(float) override {}
    void Startup() override {}
    void Shutdown() override {}
};

}  // namespace torv::live_events
