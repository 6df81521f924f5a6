#pragma once
/// Ends the process on purpose, in one of the ways a real defect would, so that crash reporting
/// can be tried out. Nothing is saved first.

namespace torv {

enum class CrashKind {
    PureVirtualCall,  // the runtime's handler for a call of a pure virtual function
    FatalError,       // a trap instruction
    Abort,            // the abort signal
    AccessViolation,  // the segmentation-fault signal
};

[[noreturn]] void ForceCrash(CrashKind kind);

}  // namespace torv
