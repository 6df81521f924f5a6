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

}  // namespace torv
