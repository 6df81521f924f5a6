/*
 * Receives the text messages that the native ad package sends over the bridge and passes them to
 * the game's listeners and callbacks. A registry holds one receiver per placement plus a shared
 * one for initialization and analytics. The Get...NotifyName methods create the receiver if
 * needed, store the listener or callback in it, and return the name it listens under. Messages
 * then enter at OnMessage, which picks the handler by method name. Validity and readiness
 * questions carry a number that their answer has to repeat.
 */
#include "sdk/ads/event_callback.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"

namespace torv::sdk {

namespace {

using Json = nlohmann::json;

// The registry is the lasting owner of the receivers. Its keys are placement ids without the
// prefix that ObjectName adds, so a bridge name does not find an entry here.
std::map<std::string, std::shared_ptr<EventCallback>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<EventCallback>, std::less<>> registry;
    return registry;
}

std::string ObjectName(std::string_view placementId) {
    return std::string(EventCallback::kNamePrefix) + std::string(placementId);
}

// At least one part comes back even for empty text, so callers may read parts[0] unchecked. Two
// separators in a row give an empty part between them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

/// A decimal integer, or a parse error.
std::int32_t ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text fails too, which is how an answer without its number is rejected.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(fmt::format("'{}' is no whole number", text));
    return value;
}

// Any letter case is accepted, so "True" works; "1" and an empty text throw.
bool ParseFlag(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument(fmt::format("'{}' is neither true nor false", text));
}

/// A JSON value as text: strings as they are, anything else as its JSON form.
std::string TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

Json ParseObject(std::string_view text) {
    Json j = Json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("the message holds no JSON object");
    return j;
}

}  // namespace

// An existing receiver is returned as it is, with its listeners and pending questions; shared
// matters only on creation. A placement's receiver listens under the prefixed name, the shared one
// under its plain key.
EventCallback& EventCallback::FindOrCreate(std::string_view key, bool shared) {
    auto& registry = Registry();
    if (const auto it = registry.find(key); it != registry.end()) return *it->second;
    auto callback = std::make_shared<EventCallback>();
    if (!shared) callback->_placementId = std::string(key);
    const std::string name = shared ? std::string(key) : ObjectName(key);
    // Taken before the shared pointer is moved into the registry. The object itself stays where it
    // is, so the pointer remains valid.
    EventCallback* raw = callback.get();
    // Held for the call: a listener may remove this receiver while it answers.
    std::weak_ptr<EventCallback> weak = callback;
    // The handler holds only a weak pointer, so the bridge does not keep a removed receiver alive.
    // Locking it yields an owner for the length of one message.
    NativeBridge::Listen(name, callback->GetLifeline(), [weak](std::string_view method, std::string_view text) {
        if (const auto held = weak.lock()) held->OnMessage(method, text);
    });
    registry.emplace(std::string(key), std::move(callback));
    return *raw;
}

// A second call for the same placement replaces the listener but keeps the receiver and its open
// questions. A null listener is allowed and mutes the ad events.
std::string EventCallback::GetAdListenerNotifyName(std::string_view placementId,
                                                   std::shared_ptr<IADListener> listener) {
    FindOrCreate(placementId, false)._iadListener = std::move(listener);
    return ObjectName(placementId);
}

std::string EventCallback::GetInitListenerNotifyName(std::shared_ptr<IInitListener> listener) {
    FindOrCreate(kListenerKey, true)._initListener = std::move(listener);
    return std::string(kListenerKey);
}

// There is no listener to store, because events go to the one in AdEventHelper. The call only
// makes sure that the shared receiver exists.
std::string EventCallback::GetEventListenerNotifyName() {
    FindOrCreate(kListenerKey, true);
    return std::string(kListenerKey);
}

std::pair<std::string, std::int32_t> EventCallback::GetIsValidListenerNotifyName(std::string_view placementId,
                                                                                 ValidCallback callback) {
    EventCallback& c = FindOrCreate(placementId, false);
    // The number is raised before use and returned to the caller, and the answer must carry it
    // back. Each of the three kinds of question has its own counter and map, so equal numbers of
    // different kinds do not collide.
    c._isValidListenerDict[++c.isValidCallbackIndex] = std::move(callback);
    return {ObjectName(placementId), c.isValidCallbackIndex};
}

std::pair<std::string, std::int32_t> EventCallback::GetIsValidWithValueListenerNotifyName(
    std::string_view placementId, ValidWithValueCallback callback) {
    EventCallback& c = FindOrCreate(placementId, false);
    c._isValidWithValueListenerDict[++c.isValidWithValueCallbackIndex] = std::move(callback);
    return {ObjectName(placementId), c.isValidWithValueCallbackIndex};
}

std::pair<std::string, std::int32_t> EventCallback::GetIsReadyListenerNotifyName(std::string_view placementId,
                                                                                 ValidCallback callback) {
    EventCallback& c = FindOrCreate(placementId, false);
    c._isReadyListenerDict[++c.isReadyCallbackIndex] = std::move(callback);
    return {ObjectName(placementId), c.isReadyCallbackIndex};
}

// Questions still open for the placement are dropped with the receiver and get no answer. A
// placement without a receiver is ignored.
void EventCallback::RemoveAdListener(std::string_view placementId) {
    auto& registry = Registry();
    const auto it = registry.find(placementId);
    if (it == registry.end()) return;
    // Ending the lifeline drops the receiver; messages still on their way find nobody.
    it->second->_iadListener.reset();
    it->second->EndLifeline();
    registry.erase(it);
}

// The pointer does not own the receiver and dangles once that is removed from the registry.
EventCallback* EventCallback::Find(std::string_view key) {
    const auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : it->second.get();
}

void EventCallback::ClearForTests() {
    // Lifelines end first, so no receiver is still registered with the bridge when the registry
    // lets go of it.
    for (auto& [key, callback] : Registry()) callback->EndLifeline();
    Registry().clear();
}

int EventCallback::PendingQuestions() const {
    return static_cast<int>(_isValidListenerDict.size() + _isValidWithValueListenerDict.size() +
                            _isReadyListenerDict.size());
}

// Method names match exactly and an unknown one is ignored. For the ad events other than OnError
// the text is the network's name and is passed on unchanged.
void EventCallback::OnMessage(std::string_view method, std::string_view text) {
    // Held for the call: a listener may replace this receiver's listener or remove it.
    const std::shared_ptr<IADListener> ad = _iadListener;
    if (method == "OnADLoaded") {
        if (ad) ad->OnADLoaded(text);
    } else if (method == "OnError") {
        OnSdkError(text);
    } else if (method == "OnADShow") {
        if (ad) ad->OnADShow(text);
    } else if (method == "OnADClick") {
        if (ad) ad->OnADClick(text);
    } else if (method == "OnADClose") {
        if (ad) ad->OnADClose(text);
    } else if (method == "OnRewardedVideoCompleted") {
        if (ad) ad->OnRewardedVideoCompleted(text);
    } else if (method == "IsValid") {
        Answer(_isValidListenerDict, text);
    } else if (method == "IsReady") {
        Answer(_isReadyListenerDict, text);
    } else if (method == "IsValidWithValue") {
        // The text is flag, number, details: "true 7 0.5" answers question 7 with true and "0.5".
        // Without details the callback gets an empty view.
        const auto parts = Split(text, ' ');
        const bool flag = ParseFlag(parts[0]);
        const std::int32_t id = ParseInt(parts.size() > 1 ? parts[1] : std::string_view());
        const std::string_view details = parts.size() > 2 ? parts[2] : std::string_view();
        const auto it = _isValidWithValueListenerDict.find(id);
        if (it == _isValidWithValueListenerDict.end()) return;
        // Moved out and erased before the call, so the callback may ask again or remove the
        // placement without upsetting the map. A repeated answer finds no entry and does nothing.
        const ValidWithValueCallback callback = std::move(it->second);
        _isValidWithValueListenerDict.erase(it);
        // The details are a view into the message, so a callback that needs them later has to copy
        // them.
        if (callback) callback(flag, details);
    } else if (method == "OnInitSuccess") {
        if (const auto init = _initListener) init->OnSuccess();
    } else if (method == "OnInitError") {
        OnInitError(text);
    } else if (method == "SendEvent") {
        RelayEvent(text);
    } else if (method == "SetEventProperty") {
        RelayProperty(text);
    }
}

// Serves IsValid and IsReady, which differ only in their map: "false 3" calls entry 3 with false.
// A malformed text throws before the map is touched, so the question stays open.
void EventCallback::Answer(std::map<std::int32_t, ValidCallback>& pending, std::string_view text) {
    const auto parts = Split(text, ' ');
    const bool flag = ParseFlag(parts[0]);
    const std::int32_t id = ParseInt(parts.size() > 1 ? parts[1] : std::string_view());
    const auto it = pending.find(id);
    if (it == pending.end()) return;
    const ValidCallback callback = std::move(it->second);
    pending.erase(it);
    if (callback) callback(flag);
}

// Unlike OnSdkError, this reports bad input instead of throwing, so the game still hears that
// initialization failed. "1001:adsdk init fail" gives code 1001 and that message; an empty text
// gives code 0 and "null".
void EventCallback::OnInitError(std::string_view text) {
    AdLog::Log(fmt::format("EventCallbackOnInitError {}", text));
    const auto init = _initListener;
    if (!init) return;
    std::int32_t code = 0;
    std::string message = "null";
    if (!text.empty()) {
        const auto parts = Split(text, ':');
        try {
            code = ParseInt(parts[0]);
        } catch (const std::exception& e) {
            // The code stays 0 here, and a message after the colon is still used.
            Log::Warning("ad init error code: {}", e.what());
        }
        if (parts.size() > 1) message = std::string(parts[1]);
    }
    init->OnError(AdError{code, message});
}

void EventCallback::OnSdkError(std::string_view text) {
    // Parsed before the listener is looked up, so a malformed error throws even when nobody
    // listens.
    const Json j = ParseObject(text);
    for (const char* key : {"platform", "code", "msg"})
        if (!j.contains(key)) throw std::invalid_argument(fmt::format("an ad error without \"{}\"", key));
    const std::string platform = TextOf(j["platform"]);
    // Going through text accepts the code as a number or a string: 1200 and "1200" both give 1200.
    const AdError error{ParseInt(TextOf(j["code"])), TextOf(j["msg"])};
    if (const auto ad = _iadListener) ad->OnError(platform, error);
}

void EventCallback::RelayEvent(std::string_view text) {
    // Checked first, so without an installed listener the text is neither parsed nor able to
    // throw.
    if (!AdEventHelper::IsActive()) return;
    if (text.empty()) {
        AdLog::Log("EventCallback SendEvent error: eventJson is null");
        return;
    }
    Json j = ParseObject(text);
    const std::string name = j.contains(EventNameJsonKey) ? TextOf(j[std::string(EventNameJsonKey)]) : std::string();
    // The name travels separately, so it is taken out before the remaining members become
    // parameters. It was copied above and survives the erase.
    j.erase(std::string(EventNameJsonKey));
    AdEventParams params;
    // Values turn into texts: {"n":3,"s":"x"} becomes n with "3" and s with "x", and a nested
    // object becomes its JSON form.
    for (const auto& [key, value] : j.items()) params[key] = TextOf(value);
    AdEventHelper::SendEvent(name, params);
}

void EventCallback::RelayProperty(std::string_view text) {
    if (!AdEventHelper::IsActive()) return;
    if (text.empty()) {
        AdLog::Log("EventCallback SetEventProperty error: propertyJson is null");
        return;
    }
    const Json j = ParseObject(text);
    // A missing key or value is passed on as an empty text; only a text that is no JSON object
    // throws.
    const auto text_of = [&j](std::string_view key) {
        return j.contains(key) ? TextOf(j[std::string(key)]) : std::string();
    };
    AdEventHelper::SetEventProperty(text_of(EventPropertyKey), text_of(EventPropertyValue));
}

}  // namespace torv::sdk
