#pragma once
/// A mistake in authored content: the file, the line (1-based, 0 when unknown) and what to mend.
/// Validators return lists of these; the packer prints them and refuses the content.
#include <string>

namespace torv {

struct ContentError {
    std::string file;
    int line = 0;
    std::string reason;
};

/// "file:line: reason", the form the packer prints.
inline std::string Describe(const ContentError& e) {
    return e.file + (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) + ": " + e.reason;
}

}  // namespace torv
