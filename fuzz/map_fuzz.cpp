// Feeds damaged map files to the world's map reader. An input is either a file of its own or a
// cut and byte changes applied to a small sound map.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "world/map/map_data_define.h"

namespace {

/// A sound 7 x 7 map in the file's layout (little-endian 32-bit fields): its size, entry tile and
/// scale; every tile (position, fog chunk, dead value, style, kind), some under chunk 121, some dead;
/// elements of every record kind, one with weighted items; and one floating element.
std::vector<std::uint8_t> MakeSoundMap() {
    std::vector<std::uint8_t> out;
    auto put = [&out](auto value) {
        std::uint8_t bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        out.insert(out.end(), bytes, bytes + sizeof(value));
    };
    auto i32 = [&put](int v) { put(static_cast<std::int32_t>(v)); };
    i32(7), i32(7), i32(3), i32(3), put(14.f);
    i32(49);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            i32(x), i32(y), i32(x > 4 && y < 3 ? 121 : 0), i32(x == 0 && y > 2 ? 5 : 0), i32((x + y) % 3),
                i32(x == 6 && y == 6 ? 0 : 1);
    i32(4);
    for (int kind = 0; kind < 4; ++kind) {
        i32(1910001 + kind), i32(kind), i32(kind == 2 ? 2 : 1);
        for (int p = 0; p < (kind == 2 ? 2 : 1); ++p) i32(kind + p), i32(kind);
        i32(kind == 1 ? 3103 : 0), i32(kind == 3 ? 2 : 0);
        i32(kind == 3 ? 2 : 0);
        if (kind == 3)
            for (int w = 0; w < 2; ++w) i32(19100 + w), i32(2), i32(50), i32(0);
        i32(kind == 0 || kind == 3 ? 121 : 0);
    }
    i32(1);
    i32(1910201), i32(1), i32(3), i32(1), i32(2), put(5.f), put(9.f), put(1.f);
    return out;
}

const std::vector<std::uint8_t>& SoundMap() {
    static const std::vector<std::uint8_t> bytes = MakeSoundMap();
    return bytes;
}

/// The first byte chooses: odd, a cut and changes of three bytes each (a position and a new value)
/// to the sound map; even, the rest of the input as a file.
std::vector<std::uint8_t> MakeFile(const std::uint8_t* data, std::size_t size) {
    if (size >= 3 && (data[0] & 1) && !SoundMap().empty()) {
        std::vector<std::uint8_t> file = SoundMap();
        const std::size_t cut = (std::size_t{data[1]} << 8 | data[2]) % (file.size() + 1);
        file.resize(cut);
        for (std::size_t i = 3; i + 2 < size && cut > 0; i += 3)
            file[(std::size_t{data[i]} << 8 | data[i + 1]) % cut] = data[i + 2];
        return file;
    }
    return size ? std::vector<std::uint8_t>(data + 1, data + size) : std::vector<std::uint8_t>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file = MakeFile(data, size);
    (void)torv::world::MapDataDefine::LoadMapData(std::span<const std::uint8_t>(file), "Map_Fuzz");
    return 0;
}
