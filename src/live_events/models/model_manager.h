#pragma once
/// The service models (check-in, mail, board game): long-lived owners of a feature's state across
/// scenes, held once each under their service interface and driven together.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace torv::live_events {

class IDailyCheckinModel;
class IMailModel;
class IMonopolyModel;

/// What the registry asks of every model, beside the model's own service interface.
class IModel {
public:
    virtual ~IModel() = default;
    /// Rebuilds the state from the save records, which are loaded by then.
    virtual void Reload() = 0;
    /// Writes the state into the save records.
    virtual void Archive() = 0;
    /// Once a frame: carries out the requests queued since the last one.
    virtual void Update(float deltaTime) = 0;
    /// Makes the run-time containers and registers the event handlers.
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};

/// The service models (check-in, mail, board game ...): started, reloaded and ticked together.
class ModelManager {
public:
    /// The one registry; the first call makes it and its models.
    static ModelManager& Instance();
    static ModelManager& GetInstance() { return Instance(); }

    /// The model registered under the interface T. Asking for an interface that is not registered
    /// is a programming error.
    template <class T>
    T& GetModel() {
        for (const auto& [type, model] : _allModels)
            if (type == std::type_index(typeid(T))) return dynamic_cast<T&>(*model);
        throw std::logic_error(std::string("no service model for ") + typeid(T).name());
    }

    /// Each pass visits the models in registration order; a model that fails ends the pass.
    void Startup();
    void Reload();
    /// Only while running.
    void Archive();
    /// Only while running.
    void Update(float deltaTime);
    void Shutdown();
    bool IsRunning() const { return _isRunning; }

    /// The check-in, mail and board-game services.
    IDailyCheckinModel* GetDailyCheckinModel();
    IMailModel* GetMailModel();
    IMonopolyModel* GetMonopolyModel();

private:
    ModelManager();

    std::vector<std::pair<std::type_index, std::unique_ptr<IModel>>> _allModels;
    bool _isRunning = false;
};

}  // namespace torv::live_events
