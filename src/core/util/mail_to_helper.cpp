/*
 * Builds the support mail from localised text, device details and the player's ids, and passes it
 * as plain strings through the native bridge to the phone's composer. `ContactUs` ties it
 * together: it registers the answer handler, gathers the mail and sends it. A composer that
 * answers with a saved or failed message leads to a box or a toast.
 */
#include "core/util/mail_to_helper.h"

#include <fmt/format.h>
#include <cctype>

#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/app/system_info.h"
#include "engine/bridge/native_bridge.h"
#include "player/player_manager.h"
#include "save/records/version_info.h"
#include "sdk/device/android_native.h"
#include "sdk/device/game_buid_manager.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::core {

void MailToHelper::MailToAndroid(std::string_view recipient, std::string_view title, std::string_view body,
                                 std::string_view attachmentPath) {
    // The order is the contract with the native method: recipient, title, body, attachment.
    // Without an attachment the fourth argument is still passed, as an empty string.
    const BridgeValue args[] = {std::string(recipient), std::string(title), std::string(body),
                                std::string(attachmentPath)};
    NativeBridge::CallStatic(kMailClass, kMailMethod, args);
}

std::string MailToHelper::MyEscapeURL(std::string_view text) {
    std::string out;
    for (char c : text) {
        // `std::isalnum` is undefined for negative values, which a plain `char` may hold for bytes
        // above 127. Working byte by byte, a two-byte "é" becomes "%c3%a9", and "+" becomes "%2b".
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

namespace {

constexpr std::string_view kDefaultCountry = "us";
constexpr std::string_view kGap = "  ";

/// The first launch as the local date "yyyyMMdd"; empty before the first launch was recorded.
std::string InstallDate() {
    const std::int64_t millis = UserTimeStamp::getAppFirstOnCreate();
    if (millis <= 0) return {};
    // The first eight characters are the date part, so a time text starting "20240315" gives just
    // that.
    return UserTimeStamp::getDisplayTimeSec(millis).substr(0, 8);
}

/// A composer that keeps the mail as a file (the desktop's) says where; the player is told.
void OnComposerAnswer(std::string_view method, std::string_view text) {
    using design_data::Lang;
    // Any other method name is ignored, so the names here must match what the composer sends.
    if (method == MailToHelper::kMailSaved) {
        ui::MessageBoxHelper::ShowOkBox(Lang::Get("FeedBack_Mail_Saved_Title"),
                                        Lang::Get("FeedBack_Mail_Saved_Desc", {text}),
                                        Lang::Get("FeedBack_Mail_Saved_Button"));
    } else if (method == MailToHelper::kMailFailed) {
        ui::ToastHelper::ShowWarning(Lang::Get("FeedBack_Mail_Failed", {text}));
    }
}

}  // namespace

MailToHelper::MailData MailToHelper::GetMailData() {
    using design_data::Lang;
    MailData mail;
    mail.recipient = design_data::Configure::ID::FeedBackMailUrl;
    mail.title = Lang::Get("FeedBack_Mail_Title", {kPlatformName});
    // Both ids stay empty until the player manager is initialised, so the mail can be written
    // before a save is loaded. The last part then reads "fid:  sid:"; with ids 12 and 34 it reads
    // "fid:12  sid:34".
    std::string fid, sid;
    if (player::PlayerManager::IsInited()) {
        const save::VersionInfo& version = player::PlayerManager::GetVersionInfo();
        fid = version.ArchiveAuthUserId;
        sid = version.ArchiveServerUserId;
    }
    const std::string country = sdk::LocalUtil::GetCountry(kDefaultCountry);
    // The notice and the platform are joined directly; each later part brings its own leading gap,
    // so a new part should do the same.
    mail.body = Lang::Get("FeedBack_Mail_Notify") + Lang::Get("FeedBack_Mail_Platform", {kPlatformName});
    mail.body += std::string(kGap) + Lang::Get("FeedBack_Mail_SysVerion", {OperatingSystemDescription()});
    mail.body += std::string(kGap) + Lang::Get("FeedBack_Mail_AppVersion", {UserTimeStamp::getCurVersionName()});
    mail.body += std::string(kGap) + Lang::Get("FeedBack_Mail_PreVersion", {UserTimeStamp::getFromVersion()});
    mail.body += std::string(kGap) + Lang::Get("FeedBack_Mail_InstallDate", {InstallDate()});
    mail.body += std::string(kGap) + Lang::Get("FeedBack_Mail_UserId", {sdk::GameBuidManager::Buid()});
    mail.body += std::string(kGap) +
                 Lang::Get("FeedBack_Mail_GeoLan", {country, sdk::AndroidNative::Helper::GetSystemLanguage()});
    mail.body += fmt::format("{}fid:{}{}sid:{}", kGap, fid, kGap, sid);
    return mail;
}

void MailToHelper::ContactUs(std::string_view attachmentPath) {
    // Registered before the composer is called, so an answer sent during the call finds its
    // listener. The handler is a free function with no owner, hence the lifeline that does not end
    // with some object.
    NativeBridge::Listen(std::string(kMailReceiver), Object::Forever(), &OnComposerAnswer);
    const MailData mail = GetMailData();
    MailToAndroid(mail.recipient, mail.title, mail.body, attachmentPath);
}

}  // namespace torv::core
