#pragma once
/// What the world's tutorial steps share: the loaded world and its first live elements, and holds
/// on input, the world pause and the creature pause that are each taken once and released once,
/// so that a finish and a later stop never release twice, nor release what the next step took.
#include <memory>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace torv {
class RectTransform;
}  // namespace torv

namespace torv::world {
class GameWorld;
class ElementMainEntity;
}  // namespace torv::world

namespace torv::tutorial::steps {

/// The loaded world, or null.
world::GameWorld* LoadedWorld();
/// The rectangle of a node found by its name or path anywhere, or null.
Ref<RectTransform> RectNamed(std::string_view name);
/// The rectangle at a path under a node found by its name anywhere, or null. The path may lead to
/// an inactive node, such as a caption that shows only once its panel is ready; the node found must
/// have it (a template that lacks it is at fault).
Ref<RectTransform> RectUnder(std::string_view name, std::string_view path);
/// The first live unlocked element of an id on the loaded board, or null.
std::shared_ptr<world::ElementMainEntity> FirstLiveElement(int elementId);
/// The same over several ids, or over a merge chain.
std::shared_ptr<world::ElementMainEntity> FirstLiveElement(std::span<const int> elementIds);
std::shared_ptr<world::ElementMainEntity> FirstLiveElementOfChain(int chainId);
bool IsLive(const std::shared_ptr<world::ElementMainEntity>& element);
/// Whether the front thing under a screen point is a piece of the live element.
bool ShowsAt(const std::shared_ptr<world::ElementMainEntity>& element, glm::vec2 screen);
/// Whether the front thing under a screen point is a live unlocked element of the id, of one of
/// the ids, or of the merge chain.
bool LiveElementShowsAt(int elementId, glm::vec2 screen);
bool LiveElementShowsAt(std::span<const int> elementIds, glm::vec2 screen);
bool LiveChainElementShowsAt(int chainId, glm::vec2 screen);

/// One block of touch and keys in the name of an owner.
class InputHold {
public:
    explicit InputHold(const void* owner) : _owner(owner) {}
    ~InputHold() { Release(); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    void Take();
    void Release();
    bool Held() const { return _held; }

private:
    const void* _owner;
    bool _held = false;
};

/// The forced world pause, lifted only by the holder that set it.
class WorldPauseHold {
public:
    WorldPauseHold() = default;
    ~WorldPauseHold() { Release(); }
    WorldPauseHold(const WorldPauseHold&) = delete;
    WorldPauseHold& operator=(const WorldPauseHold&) = delete;

    void Take();
    void Release();
    bool Held() const { return _held; }

private:
    bool _held = false;
};

/// The pause of the loaded world's creatures.
class NpcPauseHold {
public:
    NpcPauseHold() = default;
    ~NpcPauseHold() { Release(); }
    NpcPauseHold(const NpcPauseHold&) = delete;
    NpcPauseHold& operator=(const NpcPauseHold&) = delete;

    void Take();
    void Release();
    bool Held() const { return _held; }

private:
    bool _held = false;
};

/// Camera drag of the loaded map, switched off and back on once.
class CameraDragHold {
public:
    CameraDragHold() = default;
    ~CameraDragHold() { Release(); }
    CameraDragHold(const CameraDragHold&) = delete;
    CameraDragHold& operator=(const CameraDragHold&) = delete;

    void Take();
    void Release();
    bool Held() const { return _held; }

private:
    bool _held = false;
};

}  // namespace torv::tutorial::steps
