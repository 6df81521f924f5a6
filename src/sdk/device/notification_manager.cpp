/*
 * Builds a notification record, turns it into JSON and hands it to the native package, keeping a
 * local count of what was handed over. Startup connects the other direction, passing arriving
 * notifications to the receive callback.
 */
#include "sdk/device/notification_manager.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"

namespace torv::sdk {

LocalNotification::LocalNotification(int id_, std::string title, std::string body, std::int64_t fireDateMillis)
    : id(id_), fireDate(fireDateMillis), alertBody(std::move(body)), alertTitle(std::move(title)) {
    // Negative ids are kept out because -1 is IDAll: cancelling such a notification would cancel
    // all of them.
    if (id_ < 0) throw std::invalid_argument("id should not be negative.");
}

std::string LocalNotification::ToJson() const {
    // The ordered type keeps the keys as inserted; the library's plain json type would sort them
    // by name.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["isExact"] = isExact;
    j["autoCancel"] = autoCancel;
    j["repeatInterval"] = repeatInterval;
    j["fireDate"] = fireDate;
    j["alertBody"] = alertBody;
    j["alertTitle"] = alertTitle;
    j["largeIcon"] = largeIcon;
    j["smallIcon"] = smallIcon;
    j["tinker"] = tinker;
    // Set before the loop so that an empty map is still written as {} and the key is not missing.
    j["userData"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : userData) j["userData"][k] = v;
    j["isCustom"] = isCustom;
    j["customLayout"] = customLayout;
    j["isBigStyle"] = isBigStyle;
    j["bigPicture"] = bigPicture;
    return j.dump();
}

void NotificationManager::Startup() {
    if (_started) return;
    _started = true;
    NativeBridge::Listen("MobileNotification", Object::Forever(), [](std::string_view method, std::string_view text) {
        // The callback is looked up at each message, so it may be set or replaced after Startup.
        if (method == "OnNewNotification" && _onReceive) _onReceive(text);
    });
    NativeBridge::CallStatic(kNotificationsClass, "startListenerNotificationEvent");
}

void NotificationManager::Schedule(int id, std::string_view title, std::string_view body, std::int64_t fireDateMillis,
                                   std::int64_t interval, const std::map<std::string, std::string>* userData,
                                   std::string_view smallIcon, std::string_view largeIcon) {
    // Throws on a negative id before anything is sent or counted.
    LocalNotification n(id, std::string(title), std::string(body), fireDateMillis);
    n.repeatInterval = interval;
    n.largeIcon = largeIcon;
    n.smallIcon = smallIcon;
    if (userData) n.userData = *userData;
    // Scheduling before Startup only warns; the notification is still handed over and counted.
    if (!_started) Log::Warning("a notification was scheduled before the notifications started");
    const BridgeValue args[] = {n.ToJson()};
    NativeBridge::CallStatic(kNotificationsClass, "scheduleNotification", args);
    ++_scheduled;
}

void NotificationManager::Cancel(int id) {
    // Cancelling a single id leaves the count alone: after three schedules, Cancel(5) still leaves
    // 3.
    if (id == IDAll) _scheduled = 0;
    const BridgeValue args[] = {std::int32_t{id}};
    NativeBridge::CallStatic(kNotificationsClass, "cancelNotification", args);
}

}  // namespace torv::sdk
