#pragma once
/// The mailbox as a scripted run arranges and reads it: a local mail sent with attachments and a
/// lifetime; the model's mails and the rows on display.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class MailDebugView {
public:
    /// "mail send TITLEKEY CONTENTKEY TTL [ID:COUNT ...]"; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "mails" (each mail's title, flags and attachment count), "mailRows" (the open
    /// mailbox's rows by title, in display order) and "mailTray" (the rewards in the open tray).
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
