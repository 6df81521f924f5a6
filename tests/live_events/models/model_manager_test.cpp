// The service models' registry hands out one model per interface and runs only between start and stop.
#include "live_events/models/model_manager.h"

#include <gtest/gtest.h>

#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/mail_model.h"
#include "live_events/rich_man/monopoly_model.h"

namespace torv::live_events {
namespace {

// An interface that no model is registered for. Asking for it has to throw std::logic_error rather
// than return something unusable.
struct Unregistered {
    virtual ~Unregistered() = default;
};

TEST(ModelManager, EveryInterfaceHasOneModelThatOutlivesARestart) {
    ModelManager& models = ModelManager::GetInstance();
    // The address is kept to show after the restart that the registry still holds the same object.
    IMailModel* mail = &models.GetModel<IMailModel>();
    EXPECT_TRUE(dynamic_cast<MailModel*>(mail));
    EXPECT_TRUE(dynamic_cast<DailyCheckinModel*>(&models.GetModel<IDailyCheckinModel>()));
    EXPECT_TRUE(dynamic_cast<MonopolyModel*>(&models.GetModel<IMonopolyModel>()));
    EXPECT_THROW(models.GetModel<Unregistered>(), std::logic_error);

    // The registry is one instance for the whole process, so its running state is noted here and a
    // registry that was stopped is stopped again at the end.
    const bool wasRunning = models.IsRunning();
    models.Startup();
    EXPECT_TRUE(models.IsRunning());
    models.Shutdown();
    EXPECT_FALSE(models.IsRunning());
    models.Startup();
    models.Reload();
    EXPECT_EQ(&models.GetModel<IMailModel>(), mail) << "a restart keeps the same objects";
    if (!wasRunning) models.Shutdown();
}

}  // namespace
}  // namespace torv::live_events
