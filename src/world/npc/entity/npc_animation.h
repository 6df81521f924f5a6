#pragma once
/// The clips of a creature's skeleton, and which way it faces.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "world/records/npc_records.h"

namespace torv {
class Node;
class Skeleton;
}  // namespace torv

namespace torv::world {

/// The clip names every creature rig carries.
namespace NpcClip {
inline constexpr std::string_view Idle = "idle";
inline constexpr std::string_view IdleLook = "idle_look";
inline constexpr std::string_view IdleSpecial1 = "idle_special1";
inline constexpr std::string_view IdleSpecial2 = "idle_special2";
inline constexpr std::string_view Magic = "magic";
inline constexpr std::string_view Attack = "attack";
inline constexpr std::string_view Build = "build";
inline constexpr std::string_view Collect = "collect";
inline constexpr std::string_view Die = "die";
}  // namespace NpcClip

class NpcAnimation {
public:
    /// An empty handle plays nothing and ends at once.
    explicit NpcAnimation(Ref<Skeleton> skeleton);
    virtual ~NpcAnimation() = default;

    /// Does nothing when the same clip is already playing with the same loop flag.
    void Play(std::string_view name, bool loop);
    /// False while a looping clip is current.
    bool IsEnd() const;
    bool HasAnimation(std::string_view name) const;
    void SetDirection(NpcDirection direction);
    const std::string& GetCurrentName() const { return _currentAnimName; }
    bool IsCurrentLoop() const { return _currentAnimLoop; }
    virtual void Dispose();
    /// The node the skeleton turns, or null without one.
    const Node* GetNode() const;

private:
    Ref<Skeleton> _skeleton;
    std::string _currentAnimName;
    bool _currentAnimLoop = false;
    glm::vec3 _leftVec{-1, 1, 1};
    glm::vec3 _rightVec{1, 1, 1};
};

}  // namespace torv::world
