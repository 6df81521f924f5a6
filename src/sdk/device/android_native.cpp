/*
 * Answers questions about the phone through static calls on the game's native helper class, with
 * empty text or 0 as the default handed to the bridge. LocalUtil sits on top of the country and
 * language calls and puts the caller's fallback in place of an empty answer.
 */
#include "sdk/device/android_native.h"

#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"

namespace torv::sdk {

namespace {

std::string HelperText(std::string_view method) {
    return NativeBridge::CallStatic<std::string>(kGameHelperClass, method, {}, std::string());
}

// Empty text alone counts as no answer: with the fallback "US", "DE" stays "DE" and "" becomes
// "US".
std::string OrFallback(const std::string& answer, std::string_view fallback) {
    return answer.empty() ? std::string(fallback) : answer;
}

}  // namespace

std::int64_t AndroidNative::Helper::GetVersionCode() {
    return NativeBridge::CallStatic<std::int64_t>(kGameHelperClass, "getVersionCode", {}, 0);
}

int AndroidNative::Helper::GetAndroidCode() {
    return NativeBridge::CallStatic<std::int32_t>(kGameHelperClass, "GetAndroidCode", {}, 0);
}

// The argument is ignored, so the result can be empty; a caller that needs the default goes
// through LocalUtil.
std::string AndroidNative::Helper::GetCountry(std::string_view) {
    return HelperText("getCountry");
}

std::string AndroidNative::Helper::GetLanguage(std::string_view) {
    return HelperText("getLanguage");
}

std::string AndroidNative::Helper::GetSystemLanguage() {
    return HelperText("getSystemLanguage");
}

void AndroidNative::Quit::MoveTaskToBack() {
    NativeBridge::CallStatic(kGameHelperClass, "moveTaskToBack");
}

std::string LocalUtil::GetCountry(std::string_view fallback) {
    return OrFallback(AndroidNative::Helper::GetCountry(fallback), fallback);
}

std::string LocalUtil::GetLanguage(std::string_view fallback) {
    return OrFallback(AndroidNative::Helper::GetLanguage(fallback), fallback);
}

void ATTManager::RequestIDFAForIOS() {
    // The consent dialog exists only on the other phone system; here the request only logs and
    // the status stays undetermined.
    Log::Info("iOSAdTracking.ShowAttDialog");
}

}  // namespace torv::sdk
