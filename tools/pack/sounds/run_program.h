#pragma once
/// Runs a packing tool without a shell: the arguments reach the program as they are.
#include <span>
#include <string>

namespace torv::pack {

struct ProgramResult {
    int exitCode = -1;   ///< -1 when the program could not be started or did not exit normally
    std::string output;  ///< standard output and standard error, interleaved
};

/// Runs argv[0] (looked up on PATH) with the rest as its arguments and waits for it.
ProgramResult RunProgram(std::span<const std::string> argv);

}  // namespace torv::pack
