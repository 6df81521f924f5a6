#pragma once
/// Reads a file of the checkout (content samples that tests load).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace torv::test {

inline std::string ReadSourceFile(const std::string& relative) {
    // This file's name is absolute or relative to the build folder, two levels above the binary.
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    for (const auto& root : {here / "../../..", build / here / "../../.."}) {
        std::ifstream in(root / relative);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ADD_FAILURE() << "cannot read " << relative;
    return {};
}

}  // namespace torv::test
