#include "sdk/login/firebase_login_manager.h"

namespace torv::sdk {

// TODO(sdk): the account sign-in bridge.
void FirebaseLoginManager::Create() {}

}  // namespace torv::sdk
