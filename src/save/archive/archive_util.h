#pragma once
/// Id-count lists as the flat 32-bit arrays the records store them in: id0, count0, id1, count1 ...
#include <cstdint>
#include <span>
#include <vector>

#include "design_data/tables/config_values.h"

namespace torv::save {

class ArchiveUtil {
public:
    static std::vector<std::int32_t> IdCountsToIntArray(std::span<const design_data::ConfigIdCount> pairs);
    /// n / 2 pairs; an odd last element is ignored.
    static std::vector<design_data::ConfigIdCount> IntArrayToIdCounts(std::span<const std::int32_t> flat);
};

}  // namespace torv::save
