/*
 * Flattens id-count pairs into one integer list and rebuilds them, so a round trip gives the same
 * pairs in the same order.
 */
#include "save/archive/archive_util.h"

namespace torv::save {

std::vector<std::int32_t> ArchiveUtil::IdCountsToIntArray(std::span<const design_data::ConfigIdCount> pairs) {
    std::vector<std::int32_t> out;
    out.reserve(pairs.size() * 2);
    for (const auto& p : pairs) {
        out.push_back(p.Id);
        out.push_back(p.Count);
    }
    return out;
}

std::vector<design_data::ConfigIdCount> ArchiveUtil::IntArrayToIdCounts(std::span<const std::int32_t> flat) {
    std::vector<design_data::ConfigIdCount> out;
    out.reserve(flat.size() / 2);
    // Testing i + 1 rather than size - 1 keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) out.push_back({flat[i], flat[i + 1]});
    return out;
}

}  // namespace torv::save
