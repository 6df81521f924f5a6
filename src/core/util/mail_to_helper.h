#pragma once
/// The support mail, handed to the phone's mail composer.
#include <string>
#include <string_view>

namespace torv::core {

class MailToHelper {
public:
    static constexpr std::string_view kMailClass = "com.quillo.pellmark.EmailUtil";
    static constexpr std::string_view kMailMethod = "mailTo";

    /// Calls the native mail composer; its answer is not used.
    static void MailToAndroid(std::string_view recipient, std::string_view title, std::string_view body,
                              std::string_view attachmentPath);
    /// The support mail, with the file attached when a path is given.
    static void ContactUs(std::string_view attachmentPath = {});
    /// Percent-encoded UTF-8 in form style, with every "+" written as "%20".
    static std::string MyEscapeURL(std::string_view text);
};

}  // namespace torv::core
