/*
 * Keeps each gameplay switch as 1 or 0 under its own preference key. Nothing is cached here, so a
 * getter reads the preferences on every call and sees the last stored choice.
 */
#include "player/systems/setting_system.h"

#include "engine/storage/preferences.h"
#include "save/storage/preference_key.h"
#include "world/core/world_manager.h"

namespace torv::player {
namespace {
using save::PreferenceKey;

// Only a stored 1 means on. The fallback is the default of a switch never set: merge combo starts
// on, the other three off.
bool On(std::string_view key, int fallback) {
    return Preferences::Main().GetInt(key, fallback) == 1;
}
void Store(std::string_view key, bool isOpen) {
    Preferences::Main().SetInt(key, isOpen ? 1 : 0);
}
}  // namespace

bool SettingSystem::IsOverlayMerge() const {
    // Outside the camp this answers false whatever is stored; the choice itself is kept and
    // applies again once the camp is loaded.
    return On(PreferenceKey::KeyOverlay, 0) && world::WorldManager::IsCampLoaded();
}
bool SettingSystem::IsMergeCombo() const {
    return On(PreferenceKey::KeyCombo, 1);
}
bool SettingSystem::IsMergeFive() const {
    return On(PreferenceKey::KeyFive, 0) && world::WorldManager::IsCampLoaded();
}
bool SettingSystem::IsTapConfirm() const {
    return On(PreferenceKey::KeyHigh, 0);
}
void SettingSystem::SetOverlayMerge(bool isOpen) {
    Store(PreferenceKey::KeyOverlay, isOpen);
}
void SettingSystem::SetMergeCombo(bool isOpen) {
    Store(PreferenceKey::KeyCombo, isOpen);
}
void SettingSystem::SetMergeFive(bool isOpen) {
    Store(PreferenceKey::KeyFive, isOpen);
}
void SettingSystem::SetTapConfirm(bool isOpen) {
    Store(PreferenceKey::KeyHigh, isOpen);
}

}  // namespace torv::player
