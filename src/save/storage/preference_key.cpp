/*
 * Goes through the key list, deletes what the store holds and saves once at the end; a failed save
 * is only logged.
 */
#include "save/storage/preference_key.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace torv::save {

void PreferenceManager::DeleteAllGamePreferences() {
    Preferences& store = Preferences::Main();
    for (std::string_view key : PreferenceKey::PreferenceList)
        if (store.HasKey(key)) store.DeleteKey(key);
    if (const std::string error = store.Save(); !error.empty()) Log::Error("preferences not saved: {}", error);
}

}  // namespace torv::save
