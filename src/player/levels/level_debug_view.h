#pragma once
/// Levels as scripted runs see and arrange them, without the level map screen.
#include <optional>
#include <string>
#include <string_view>

namespace torv::player {

class LevelDebugView {
public:
    /// A JSON object: "levelsPassed" (ids), "level" (the running one's id, challenge, over and elapsed
    /// seconds, or null), "currentLevel" (the last entered) and "energy" (the user power).
    static std::string DescribeJson();
    /// "level ..." situations; the error, empty when done, nothing for another word:
    ///   level enter ID   enters as the entry dialog does: the record, the play count, the entry, the power
    ///   level win        wins the running level on the spot
    static std::optional<std::string> Setup(std::string_view what);
    /// The entry dialog's steps after its checks: makes the record when there is none, counts the play,
    /// leaves the camp or the map, enters the level and spends its power. False when the table has no
    /// such level.
    static bool EnterAsFromTheMap(int levelId);
};

}  // namespace torv::player
