#pragma once
/// The sign-in bridge of the account services.
namespace torv::sdk {

class FirebaseLoginManager {
public:
    static void Create();
};

}  // namespace torv::sdk
