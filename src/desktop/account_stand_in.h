#pragma once
/// The desktop's stand-in for the phone's account service: a sign-in offers two test accounts and
/// a cancel in a dialog that says it is a stand-in; the chosen account stays signed in, in the
/// data folder, until the player signs out. Its id token is one the local game server accepts.
#include <filesystem>
#include <string_view>

namespace torv::desktop {

class AccountStandIn {
public:
    /// The receiver that shows the stand-in's choice, and the class its answer comes back to.
    static constexpr std::string_view kPromptReceiver = "StandInPrompt";
    static constexpr std::string_view kAnswerClass = "com.torv.desktop.StandIn";

    static void Install(const std::filesystem::path& dataDir);
};

}  // namespace torv::desktop
