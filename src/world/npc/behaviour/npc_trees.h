#pragma once
/// The two creature trees: the player's creatures and the enemies, written in
/// content/behaviour/NormalNpc.xml and EnemyNpc.xml. A tree of the same name in the open bundles
/// is taken first; otherwise the copy of the same files that the build compiles in.
#include <memory>
#include <string_view>

namespace torv {
struct BehaviourTreeDesc;
}

namespace torv::world {

class NpcTrees {
public:
    static constexpr std::string_view kNormalNpc = "NormalNpc";
    static constexpr std::string_view kEnemyNpc = "EnemyNpc";

    /// The tree of that name; the creature tasks are registered first.
    static std::shared_ptr<const BehaviourTreeDesc> Get(std::string_view name);
    /// The compiled-in text of a tree, empty for an unknown name.
    static std::string_view BuiltInText(std::string_view name);
};

}  // namespace torv::world
