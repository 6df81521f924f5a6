#pragma once
/// Turns content/ into bundles: incrementally, on all cores, refusing bad content. The output
/// folder changes only when every stage succeeded; until then the last good bundles stay.
///
///   content/texts/<lang>/<area>.txt       -> "data/i18n", one table per language ("en", "fr")
///   content/art/<dir>/<name>.svg          -> "art/<dir>", atlas pages; sprite "<dir>/<name>"
///   content/ui/styles.xml, text_styles.xml -> "ui/styles"
///   content/ui/templates/<dir>/<Name>.xml -> "ui/<dir>", template "ui/<dir>/<Name>"
///   content/clips, content/rigs           -> "anim/clips", "anim/rigs" (skins after rigs)
///   content/effects/presets, effects      -> "sfx/presets", "sfx/<dir>"
///   content/behaviour/<name>.xml          -> "ai"
///   content/sound/<bank>.sounds           -> "bank", bank "<bank>.bank"
///   content/tables/<key>.xml              -> "data/data", asset "config" (all 48 tables)
///   the system's Dosis and fallback fonts -> "fonts"
/// A bundle's dependencies (widgets, styles, the atlases of the sprites it names) are listed in
/// the manifest, which is written last.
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
