#pragma once
/// The Setting tab: the opened window's size, the debugger's scale, the game's time scale, and a
/// reset of the layout.
#include <glm/vec2.hpp>

#include "debug/udebug/debugger_draw_item.h"

namespace torv::udebug::debug::debug_item {

class SettingDebuggerItem final : public ScrollableDebuggerDrawItem {
public:
    static constexpr float kMinSize = 100;
    static constexpr float kMinScale = 0.5f, kMaxScale = 4;
    static constexpr float kScaleStep = 0.01f;

    /// The largest width and height of the opened window on a screen of this size.
    static float WidthLimit(glm::vec2 screen);
    static float HeightLimit(glm::vec2 screen);

protected:
    void OnDrawScrollable() override;
};

}  // namespace torv::udebug::debug::debug_item
