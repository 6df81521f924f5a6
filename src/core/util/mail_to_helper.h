#pragma once
/// The support mail, handed to the phone's mail composer.
#include <string>
#include <string_view>

namespace torv::core {

class MailToHelper {
public:
    static constexpr std::string_view kMailClass = "com.quillo.pellmark.EmailUtil";
    static constexpr std::string_view kMailMethod = "mailTo";
    /// Where a composer that keeps the mail as a file says where it put it: "OnMailSaved" with the
    /// file's path, or "OnMailFailed" with the reason.
    static constexpr std::string_view kMailReceiver = "MailComposer";
    static constexpr std::string_view kMailSaved = "OnMailSaved";
    static constexpr std::string_view kMailFailed = "OnMailFailed";
    /// The platform the mail names.
    static constexpr std::string_view kPlatformName = "Android";

    struct MailData {
        std::string recipient, title, body;
    };

    /// Calls the native mail composer; its answer is not used.
    static void MailToAndroid(std::string_view recipient, std::string_view title, std::string_view body,
                              std::string_view attachmentPath);
    /// The support mail, with the file attached when a path is given.
    static void ContactUs(std::string_view attachmentPath = {});
    /// The support mail's address, title and body: the device, the versions, the install date and
    /// the player's ids, for whoever answers it.
    static MailData GetMailData();
    /// Percent-encoded UTF-8 in form style, with every "+" written as "%20".
    static std::string MyEscapeURL(std::string_view text);
};

}  // namespace torv::core
