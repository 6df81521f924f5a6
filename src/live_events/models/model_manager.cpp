/*
 * Builds the check-in, mail and board-game models once and drives them as a group. Each is keyed
 * by its service interface, and the getters at the end look it up through `GetModel`. A save
 * reaches the models through the fold registered here; `Archive` and `Update` do nothing before
 * `Startup` has finished or after `Shutdown`.
 */
#include "live_events/models/model_manager.h"

#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/mail_model.h"
#include "live_events/rich_man/monopoly_model.h"
#include "save/storage/archive_system.h"

namespace torv::live_events {
namespace {

// The key is the interface's type, not the model's, because `GetModel` compares it with the typeid
// of the interface the caller names.
template <class Interface, class Model, class... A>
std::pair<std::type_index, std::unique_ptr<IModel>> Entry(A&&... args) {
    return {std::type_index(typeid(Interface)), std::make_unique<Model>(std::forward<A>(args)...)};
}

/// Every save first brings the running models into their records.
[[maybe_unused]] const bool kRegisteredWithSave = [] {
    // The fold looks the registry up when a save runs, so registering it during static
    // initialisation does not build the models yet.
    save::ArchiveSystem::AddFold(save::ArchiveSystem::Fold::EventModels, [] { ModelManager::Instance().Archive(); });
    return true;
}();

}  // namespace

ModelManager& ModelManager::Instance() {
    static ModelManager instance;
    return instance;
}

ModelManager::ModelManager() {
    // The check-in's main track is on from the start.
    _allModels.push_back(Entry<IDailyCheckinModel, DailyCheckinModel>(true));
    _allModels.push_back(Entry<IMailModel, MailModel>());
    _allModels.push_back(Entry<IMonopolyModel, MonopolyModel>());
}

void ModelManager::Startup() {
    for (const auto& [type, model] : _allModels) model->Startup();
    // Set after the whole pass: if a model throws while starting, `Update` and `Archive` stay
    // switched off.
    _isRunning = true;
}

void ModelManager::Reload() {
    for (const auto& [type, model] : _allModels) model->Reload();
}

void ModelManager::Archive() {
    if (!_isRunning) return;
    for (const auto& [type, model] : _allModels) model->Archive();
}

void ModelManager::Update(float deltaTime) {
    if (!_isRunning) return;
    for (const auto& [type, model] : _allModels) model->Update(deltaTime);
}

void ModelManager::Shutdown() {
    for (const auto& [type, model] : _allModels) model->Shutdown();
    _isRunning = false;
}

}  // namespace torv::live_events

namespace torv::live_events {

IDailyCheckinModel* ModelManager::GetDailyCheckinModel() {
    return &GetModel<IDailyCheckinModel>();
}
IMailModel* ModelManager::GetMailModel() {
    return &GetModel<IMailModel>();
}
IMonopolyModel* ModelManager::GetMonopolyModel() {
    return &GetModel<IMonopolyModel>();
}

}  // namespace torv::live_events
