#include "engine/core/crash.h"

#include <csignal>
#include <cstdlib>

#include "engine/core/log.h"

// The C++ runtime's answer to a call of a pure virtual function: it reports and aborts.
extern "C" [[noreturn]] void __cxa_pure_virtual();  // NOLINT(bugprone-reserved-identifier)

namespace torv {

void ForceCrash(CrashKind kind) {
    Log::Error("a crash was asked for: kind {}", static_cast<int>(kind));
    switch (kind) {
        case CrashKind::PureVirtualCall:
            __cxa_pure_virtual();
        case CrashKind::FatalError:
            __builtin_trap();
        case CrashKind::Abort:
            std::abort();
        case CrashKind::AccessViolation:
            std::raise(SIGSEGV);
            break;
    }
    // A handler that returned from the signal still ends the process.
    std::abort();
}

}  // namespace torv
