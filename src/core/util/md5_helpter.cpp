/*
 * Computes MD5 through OpenSSL's EVP interface, in one call for memory and in chunks for files,
 * and both ways end in `HashToMD5` for the text form. A failure gives an empty string, which no
 * successful digest can be.
 */
#include "core/util/md5_helpter.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace torv::core {

namespace {

std::string Digest(const void* data, std::size_t size) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    // OpenSSL sets the real length, 16 bytes for MD5; the buffer is sized for the largest digest.
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
    return MD5Helpter::HashToMD5(std::span(digest.data(), length));
}

// Lets the context be freed on every early return of `GetFileMD5`.
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

std::string MD5Helpter::GetMD5Hash(std::string_view text) {
    return Digest(text.data(), text.size());
}

std::string MD5Helpter::GetMD5Hash(std::span<const std::byte> bytes) {
    return Digest(bytes.data(), bytes.size());
}

std::string MD5Helpter::HashToMD5(std::span<const unsigned char> digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // High half first: 0xAF becomes "af".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::string MD5Helpter::GetFileMD5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return {};
    std::array<char, 4096> chunk;
    // The last, short read fails yet still delivers bytes, so `gcount` is checked too. A 5000-byte
    // file gives 4096, then 904, then 0, which ends the loop.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
        if (EVP_DigestUpdate(context.get(), chunk.data(), static_cast<std::size_t>(in.gcount())) != 1) return {};
    // A read error also ends the loop; without this check the digest of a partial file would be
    // returned.
    if (in.bad()) return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return {};
    return HashToMD5(std::span(digest.data(), length));
}

}  // namespace torv::core
