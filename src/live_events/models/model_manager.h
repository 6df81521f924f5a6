#pragma once

namespace torv::live_events {

enum class DailyCheckinAbleState : int { Enabled = 0, TimeHasNotComing = 1, ServerTimeNotGot = 2 };

/// The daily check-in service.
class IDailyCheckinModel {
public:
    virtual ~IDailyCheckinModel() = default;
    virtual DailyCheckinAbleState GetCheckinAbleState() const = 0;
    /// The main check-in or an additional one can be made now.
    virtual bool IsCheckinAbleIncludeAddition() const = 0;
};

/// The mail service.
class IMailModel {
public:
    virtual ~IMailModel() = default;
    virtual bool HasAnyUnreadMail() const = 0;
    virtual bool HasAnyGetAbleMail() const = 0;
};

/// The board game's service.
class IMonopolyModel {
public:
    virtual ~IMonopolyModel() = default;
    virtual bool IsGameActive() const = 0;
    virtual bool AnyMissionCanReward() const = 0;
    virtual int DiceCount() const = 0;
    virtual int RemoteDiceCount() const = 0;
};

/// The service models (check-in, mail, board game ...): started, reloaded and ticked together.
class ModelManager {
public:
    static ModelManager& Instance() {
        static ModelManager instance;
        return instance;
    }
    // TODO(live_events): the models.
    void Startup() {}
    void Reload() {}
    void Update(float) {}
    void Shutdown() {}
    /// Every running model writes its live state into its record before a save.
    void Archive() {}

    /// The running models; null while a service has none.
    IDailyCheckinModel* GetDailyCheckinModel() const { return nullptr; }
    IMailModel* GetMailModel() const { return nullptr; }
    IMonopolyModel* GetMonopolyModel() const { return nullptr; }
};

}  // namespace torv::live_events
