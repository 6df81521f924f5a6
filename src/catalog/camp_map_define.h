#pragma once
/// Constants of the camp map the game ships: how its fog chunks are numbered, and the tag that
/// tells a saved camp built on an older map that it needs migrating.
#include <array>
#include <cstdint>
#include <string_view>

namespace torv::catalog {

struct CampMapDefine {
    /// The fog values of the paid chunks, in the order the migration checks them.
    static constexpr std::array<int32_t, 3> PaidFogChunkFogValue = {280, 281, 282};
    static constexpr int32_t TotalFogChunkCount = 75;
    /// The free chunks carry the fog values 1 to this number.
    static constexpr int32_t FreeFogChunkCount = 71;
    static constexpr int32_t PaidFogChunkCount = 3;
    static constexpr int32_t UnlockFreeFogChunkCount = 1;
    /// Changes whenever the shipped camp map does; a saved camp with another tag is migrated.
    static constexpr std::string_view HashID = "e9ae61964523adf9cf6c47deaacf6dd3";
};

}  // namespace torv::catalog
