#pragma once
/// The native classes and receivers of the services that stand beside the analytics package: the
/// crash reporter and its analytics, and the social network's package.
#include <string_view>

namespace torv::sdk {

inline constexpr std::string_view kCrashReporterClass = "com.torv.services.CrashReporter";
/// Receives "OnDependencies" with the status code (0: available) and the app name after a blank.
inline constexpr std::string_view kCrashReporterReceiver = "CrashReporter";
inline constexpr std::string_view kSocialSdkClass = "com.torv.services.SocialSdk";
/// Receives "OnInitComplete" with "1" when the package started.
inline constexpr std::string_view kSocialSdkReceiver = "SocialSdk";

}  // namespace torv::sdk
