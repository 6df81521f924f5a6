#pragma once
/// MD5 digests as 32 lower-case hexadecimal digits: the cloud save's checksum and the version
/// hash of map files.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace torv::core {

class MD5Helpter {
public:
    /// Of the text's UTF-8 bytes.
    static std::string GetMD5Hash(std::string_view text);
    static std::string GetMD5Hash(std::span<const std::byte> bytes);
    /// Each byte as two lower-case hexadecimal digits, in order.
    static std::string HashToMD5(std::span<const unsigned char> digest);
    /// Of the file's whole content; empty when it cannot be read.
    static std::string GetFileMD5(const std::string& path);
};

}  // namespace torv::core
