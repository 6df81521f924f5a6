#pragma once
/// The device user id: made once by the native package, kept in the preferences so that later
/// starts know it at once, and handed to everyone who waits for the first answer of the run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torv::sdk {

inline constexpr std::string_view kBuidHelperClass = "com.brackwell.engine.buid.BuidHelper";
/// The receiver of the package's "OnGenerate" answer.
inline constexpr std::string_view kBuidCallbackListener = "BuidCallbackListener";

class GameBuidManager {
public:
    using Callback = std::function<void(const std::string& buid)>;
    static constexpr std::string_view KEY_BUID = "game_buid";
    static constexpr std::string_view DEFAULT_BUID = "";

    static void Startup(bool debug, Callback onGenerated);
    static void Shutdown() {}
    /// Calls back at once when the id arrived in this run, else once it does.
    static void OnBuidGenerated(Callback callback);
    static const std::string& Buid() { return _buid; }
    static bool IsGenerated() { return _isGenerated; }

    /// The native side's answer.
    static void OnGenerate(std::string_view buid);
    /// Back to the state of a new process: for tests.
    static void ResetForTests();

private:
    static inline std::string _buid;
    static inline bool _isGenerated = false;
    static inline Callback _onStartup;
    static inline std::vector<Callback> _onGeneratedCallback;
};

}  // namespace torv::sdk
