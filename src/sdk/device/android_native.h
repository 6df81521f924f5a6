#pragma once
/// Small bridges to the phone: the game's own native helper (version code, API level, country,
/// language), sending the game to the background, country and language with defaults, and the
/// tracking-consent request.
#include <cstdint>
#include <string>
#include <string_view>

namespace torv::sdk {

/// The game's own native helper class.
inline constexpr std::string_view kGameHelperClass = "com.torv.plait7.Helper";

struct AndroidNative {
    struct Helper {
        static std::int64_t GetVersionCode();
        /// The system's API level.
        static int GetAndroidCode();
        static std::string GetCountry(std::string_view fallback = {});
        static std::string GetLanguage(std::string_view fallback = {});
        /// The system language as the engine names it ("English", "ChineseTraditional").
        static std::string GetSystemLanguage();
    };
    struct Quit {
        /// Sends the game to the background.
        static void MoveTaskToBack();
    };
};

struct LocalUtil {
    /// The helper's answer, or `fallback` when it gives none.
    static std::string GetCountry(std::string_view fallback);
    static std::string GetLanguage(std::string_view fallback);
};

enum class EATTStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3, IOSVersionUnder14 = 100 };

struct ATTManager {
    static void RequestIDFAForIOS();
    static EATTStatus Status() { return _status; }
    static inline EATTStatus _status = EATTStatus::NotDetermined;
};

}  // namespace torv::sdk
