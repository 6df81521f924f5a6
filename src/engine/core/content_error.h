#pragma once
/// A mistake in authored content, named where it stands so that an author can mend it.
#include <string>

namespace torv {

struct ContentError {
    std::string file;
    int line = 0;  // 1-based; 0 when the mistake belongs to the whole file
    std::string reason;
};

/// "file:line: reason", the form the packer prints.
inline std::string Describe(const ContentError& e) {
    return e.file + (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) + ": " + e.reason;
}

}  // namespace torv
