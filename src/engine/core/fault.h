#pragma once
/// Faults: errors that reached a guard, or content that was asked for and is missing.
/// A player never sees a crash for them; a test fails on any of them.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torv {

/// Raised when something that must exist does not: an empty handle, a missing child, row or asset.
class MissingError : public std::runtime_error {
public:
    explicit MissingError(const std::string& what) : std::runtime_error(what) {}
};

class Faults {
public:
    /// Logs the fault as an error and counts it.
    static void Report(std::string_view where, std::string_view what);
    static int Count();
    static void Reset();

    /// Runs `work`, turning any exception into a counted fault. Returns false when it threw.
    static bool Guard(std::string_view where, const std::function<void()>& work);
};

}  // namespace torv
