#include "core/util/mail_to_helper.h"

#include <fmt/format.h>
#include <cctype>

#include "engine/bridge/native_bridge.h"

namespace torv::core {

void MailToHelper::MailToAndroid(std::string_view recipient, std::string_view title, std::string_view body,
                                 std::string_view attachmentPath) {
    const BridgeValue args[] = {std::string(recipient), std::string(title), std::string(body),
                                std::string(attachmentPath)};
    NativeBridge::CallStatic(kMailClass, kMailMethod, args);
}

std::string MailToHelper::MyEscapeURL(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '*' || c == '!' || c == '(' || c == ')')
            out += c;
        else if (c == ' ')
            out += "%20";  // form style writes "+", which is then spelled out
        else
            out += fmt::format("%{:02x}", byte);
    }
    return out;
}

void MailToHelper::ContactUs(std::string_view attachmentPath) {
    // TODO(core): the mail's recipient, title and body, handed to MailToAndroid.
}

}  // namespace torv::core
