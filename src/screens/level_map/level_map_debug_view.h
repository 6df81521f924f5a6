#pragma once
/// The level map as a scripted run arranges and reads it: opened as the level manager opens it,
/// a glide to a newly unlocked level waiting, levels unlocked in the records; and the map's focus,
/// view, markers and clouds as they stand, with the figures that show whether trips leak.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class LevelMapDebugView {
public:
    /// "levelmap open [from-level]", "levelmap close", "levelmap next ID", "levelmap unlock ID...",
    /// "levelmap mark-memory" (the figures growth is told from); none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "levelMap" (open, focus, view, markers, clouds, the last entry asked for) and "memory"
    /// (scene and screen nodes, tweens, routines, resident kilobytes, and the growth of the screen
    /// nodes and of the resident memory since the mark).
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
