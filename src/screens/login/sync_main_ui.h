#pragma once
/// The save-sync dialog: the device's and the server's copies side by side, with upload and
/// download. It keeps the server's summary it last read until the player signs out.
#include <optional>

#include "save/net/server_messages.h"

namespace torv::screens {

class SyncMainUI {
public:
    // TODO(screens): the dialog itself.
    static void ClearServerUserDataCache() { _serverUserDataCache.reset(); }
    static const std::optional<save::UserDataGet>& ServerUserDataCache() { return _serverUserDataCache; }

private:
    static inline std::optional<save::UserDataGet> _serverUserDataCache;
};

}  // namespace torv::screens
