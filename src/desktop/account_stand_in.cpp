/*
 * Answers the sign-in calls of the native auth class on the desktop with two test accounts.
 * Install registers handlers on the bridge, which share one State that is mirrored in a small text
 * file. A sign-in call only opens a prompt and returns; the result comes later, when the "choose"
 * handler gets the answer and sends onAuthFinish.
 */
#include "desktop/account_stand_in.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"

namespace torv::desktop {

namespace {

using json = nlohmann::json;

constexpr std::string_view kAuthClass = "com.vantrisk.util.firebase.AuthUtil";
constexpr std::string_view kAuthReceiver = "AuthCallback";
constexpr const char* kFileName = "account_stand_in.txt";
/// The test accounts, by the prompt's button order.
constexpr std::string_view kAccounts[] = {"ada", "bo"};

struct State {
    std::filesystem::path file;
    std::string account;  // empty: nobody signed in

    // With no file, account stays empty, which means signed out; a name outside kAccounts is
    // dropped the same way.
    void Load() {
        std::ifstream in(file);
        std::getline(in, account);
        if (account != kAccounts[0] && account != kAccounts[1]) account.clear();
    }
    // The temporary stream closes, and so flushes, at the end of the statement. Signed out is
    // stored as an empty line, which Load reads back as empty.
    void Store() const { std::ofstream(file, std::ios::trunc) << account << '\n'; }
    // The early return also protects name[0]. For "bo" the result has uid "test-bo" and name "Bo";
    // account itself stays lower case, as Load expects.
    json User() const {
        if (account.empty()) return nullptr;
        std::string name = account;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return {{"uid", "test-" + account}, {"name", name}, {"photo", nullptr}};
    }
};

std::string Text(std::span<const BridgeValue> args, std::size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

// A missing argument or another type gives -1, the same value as a cancelled prompt.
int Int(std::span<const BridgeValue> args, std::size_t i) {
    if (i >= args.size()) return -1;
    if (const auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
    if (const auto* v = std::get_if<std::int64_t>(&args[i])) return static_cast<int>(*v);
    return -1;
}

void Register(std::string_view method, std::function<BridgeValue(std::span<const BridgeValue>)> answer) {
    NativeBridge::Register(std::string(kAuthClass), std::string(method), std::move(answer));
}

// The options must stay in the order of kAccounts, since the answer is an index into it. The id
// "account" comes back as the answer's first argument.
void AskForAccount() {
    const json prompt = {{"id", "account"},
                         {"title", "StandIn_Account_Title"},
                         {"text", "StandIn_Account_Desc"},
                         {"options", {"StandIn_Account_Ada", "StandIn_Account_Bo"}}};
    NativeBridge::SendMessage(std::string(AccountStandIn::kPromptReceiver), "choose", prompt.dump());
}

}  // namespace

void AccountStandIn::Install(const std::filesystem::path& dataDir) {
    // The handlers outlive this call, so each one that needs the state holds a shared pointer to
    // it.
    auto state = std::make_shared<State>();
    state->file = dataDir / kFileName;
    state->Load();

    Register("initAuth", [](auto) { return BridgeValue{}; });
    Register("isSignIn", [state](auto) { return BridgeValue{!state->account.empty()}; });
    Register("getCurrentUser",
             [state](auto) { return state->account.empty() ? BridgeValue{} : BridgeValue{state->User().dump()}; });
    Register("getFirebaseToken", [state](auto) {
        // Signed out gives an empty string here, but an empty BridgeValue in getCurrentUser.
        return state->account.empty() ? BridgeValue{std::string()} : BridgeValue{"test-account:" + state->account};
    });
    Register("signOut", [state](auto) {
        state->account.clear();
        state->Store();
        return BridgeValue{};
    });
    for (const char* method : {"googleSignIn", "facebookSignIn", "linkGoogle", "linkFackbook"})
        Register(method, [](auto) {
            AskForAccount();
            return BridgeValue{};
        });
    Register("anonymouslySignIn", [](auto) {
        NativeBridge::SendMessage(std::string(kAuthReceiver), "onAuthFinish",
                                  json{{"user", nullptr}, {"error", "not offered by the stand-in"}}.dump());
        return BridgeValue{};
    });

    // The prompt's answer: a button's index, or -1 for the cancel.
    NativeBridge::Register(std::string(kAnswerClass), "choose", [state](std::span<const BridgeValue> args) {
        // Answers to prompts with another id are ignored.
        if (Text(args, 0) != "account") return BridgeValue{};
        const int index = Int(args, 1);
        if (index < 0 || index >= static_cast<int>(std::size(kAccounts))) {
            NativeBridge::SendMessage(std::string(kAuthReceiver), "onAuthFinish",
                                      json{{"user", nullptr}, {"error", "cancelled"}}.dump());
            return BridgeValue{};
        }
        // The account is set and stored before the message goes out, because User() reads it and a
        // receiver may ask isSignIn at once.
        state->account = std::string(kAccounts[index]);
        state->Store();
        Log::Info("account stand-in: signed in as the test account {}", state->account);
        NativeBridge::SendMessage(std::string(kAuthReceiver), "onAuthFinish",
                                  json{{"user", state->User()}, {"error", ""}}.dump());
        return BridgeValue{};
    });
}

}  // namespace torv::desktop
