#pragma once
/// Small Ogg Vorbis stand-ins for tests that never decode: an identification header with the
/// sample rate and a last page whose granule position gives the length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_bank_format.h"

namespace torv::test {

inline std::vector<std::byte> FakeOgg(double seconds, std::uint32_t rate = 48000) {
    auto page = [](std::vector<std::byte>& out, std::int64_t granule, const std::string& packet) {
        std::string header = "OggS";
        header += std::string(2, '\0');
        header.append(reinterpret_cast<const char*>(&granule), sizeof granule);
        header += std::string(26 - header.size(), '\0');
        header += static_cast<char>(1);  // one segment
        header += static_cast<char>(packet.size());
        for (char c : header + packet) out.push_back(static_cast<std::byte>(c));
    };
    std::string ident = "\x01vorbis";
    ident += std::string(4, '\0');  // version
    ident += static_cast<char>(2);  // channels
    ident.append(reinterpret_cast<const char*>(&rate), sizeof rate);
    ident += std::string(15, '\0');
    std::vector<std::byte> ogg;
    page(ogg, 0, ident);
    page(ogg, static_cast<std::int64_t>(seconds * rate), std::string(8, '\x55'));
    return ogg;
}

inline AudioEventData Event(std::string path, double seconds, bool looping = false,
                            std::string bus = std::string(kSfxBus)) {
    return AudioEventData{
        .path = std::move(path), .bus = std::move(bus), .looping = looping, .ogg = OggBytes::Own(FakeOgg(seconds))};
}

}  // namespace torv::test
