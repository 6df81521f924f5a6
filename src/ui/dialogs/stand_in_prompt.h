#pragma once
/// Shows the choices that a desktop stand-in for a phone service asks of the player (a test
/// account to sign in with, or a cancel) in the game's message box, and hands the answer back.
/// On a phone nothing sends these prompts.
#include <string_view>

namespace torv::ui {

class StandInPrompt {
public:
    static constexpr std::string_view kReceiver = "StandInPrompt";
    static constexpr std::string_view kAnswerClass = "com.torv.desktop.StandIn";

    /// Listens for prompts for the rest of the run.
    static void Install();
    /// Shows one prompt: {"id", "title", "text", "options": [one or two language keys]}.
    static void Show(std::string_view prompt);
};

}  // namespace torv::ui
