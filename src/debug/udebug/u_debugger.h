#pragma once
/// The game's switch for the on-screen debugger: on and off on the main camera's node, and only
/// in a development run.
namespace torv::debug {

class UDebugger {
public:
    static void Create();
    static void Destroy();
    /// The debugger is on the main camera now.
    static bool IsShown();
};

}  // namespace torv::debug
