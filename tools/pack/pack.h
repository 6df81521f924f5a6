#pragma once
/// Turns content/ into bundles: incrementally, on all cores, refusing bad content. The output
/// folder changes only when every stage succeeded; until then the last good bundles stay.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/content_error.h"

namespace torv::pack {

struct PackOptions {
    std::filesystem::path content = "content";
    std::filesystem::path out = "build/release/bundles";
    int jobs = 0;  // 0: one per core
    bool progress = false;
};

struct PackReport {
    std::vector<ContentError> errors;
    std::string failure;  // a problem that is not the content's: an unwritable output folder
    int built = 0;        // bundles written this run
    int kept = 0;         // bundles whose inputs did not change
    int removed = 0;      // bundles whose content is gone

    bool Ok() const { return errors.empty() && failure.empty(); }
};

PackReport Pack(const PackOptions& options);

/// The file in the output folder that remembers what each bundle was made from.
inline constexpr const char* kStateFile = ".pack-state";

}  // namespace torv::pack
