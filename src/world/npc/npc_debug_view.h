#pragma once
/// The creatures as tools see them: the driver's state and the situations its scripts set up.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace torv::world {

class NpcDebugView {
public:
    /// The loaded world's creatures as a JSON array: unique id, table id, tile, state, command,
    /// carried item, endurance and hit points each.
    static std::string DescribeJson();
    /// The screen point a finger takes creature `uniqueId` by ("npc:ID"); none without it.
    static std::optional<glm::vec2> ScreenPoint(std::string_view target);
    /// "npc ..." situations; the error, or empty:
    ///   add ID X,Y [COUNT]       new creatures of the table id on a tile
    ///   endurance UID|all N      a creature's endurance
    ///   gate NPCPower|AutoCollect  opens a creature gate
    ///   hp UID N                 a creature's hit points
    static std::string Setup(std::string_view what);
};

}  // namespace torv::world
