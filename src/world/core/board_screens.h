#pragma once
/// The screens that the board opens over its objects, named by what they are for. The board knows
/// none of their classes: the screens register the class of each at start-up
/// (`screens::RegisterBoardScreens`), and the board opens them through here. A screen that no class
/// is registered for is a programming error, logged once, as an unregistered screen class is.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/enum.h"
#include "engine/scene/ref.h"
#include "ui/core/screen_type.h"

namespace torv::ui {
class SceneUI;
}

namespace torv::world {

TORV_ENUM(BoardScreen, std::uint8_t, House, JarEntry, UpgradeEntry, QuestBox, FogChunkMask, FogChunkNormal)

class BoardScreens {
public:
    /// The class that opens for `screen`; a later registration replaces an earlier one.
    static void Register(BoardScreen screen, const ui::ScreenType& type);
    /// Forgets every registration.
    static void Clear();
    /// The class registered for `screen`, or null.
    static const ui::ScreenType* Find(BoardScreen screen);

    /// Opens the screen under `parent` at `localPosition`, as a world-space popup. Empty when no
    /// class is registered for it or the class cannot be opened.
    static Ref<ui::SceneUI> Open(BoardScreen screen, const Ref<Node>& parent, glm::vec3 localPosition,
                                 const ui::UIParams& params = {});
    /// Hands the screen to the popup queue. False when no class is registered for it.
    static bool Enqueue(BoardScreen screen, ui::UIParams params);
};

}  // namespace torv::world
