#pragma once
/// The on-screen debugger: a floating window over the game that shows the frame rate when small
/// and, opened, a tree of pages (log, information, settings, profiler) chosen by rows of tabs.
/// It lives on the main camera's node; `UDebugger` attaches and removes it.
#include <memory>
#include <string_view>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace torv {
class Node;
}

namespace torv::udebug::debug {

namespace debug_item {
class DebugGroupItem;
class IDebuggerDrawItem;
}  // namespace debug_item

class Debugger final : public Component {
public:
    static constexpr std::string_view WindowTitle = "<b>UDebugger</b>";
    static constexpr float kTitleBarHeight = 25;
    static constexpr float kFpsButtonWidth = 100, kFpsButtonHeight = 40;
    /// The GUI units that the scale maps the screen's shorter side to.
    static constexpr float kReferenceSide = 360;

    /// Shared by every debugger window, and kept when one is destroyed.
    static inline float Scale = 2;
    static inline gui::Rect MiniBounds{5, 5, 100, 60};
    static inline gui::Rect NormalBounds{5, 5, 350, 630};

    /// Both window rectangles and the scale, for the screen's size now.
    static void ResetLayout();
    static void ResetLayout(glm::vec2 screenSize);

    Debugger();
    ~Debugger() override;

    void Start() override;
    void Update(float dt) override;
    void OnGUI() override;
    void OnDestroy() override;

    /// The frame-rate count, fed with each frame's time.
    void CountFrame(float frameTime);
    /// What the frame-rate button does: switches between the small and the opened window.
    void SwitchMode();

    bool IsMiniMode() const { return _isMiniMode; }
    int GetFps() const { return _fpsCount; }
    int GetCurrentFps() const { return _currentFps; }
    float GetFpsTime() const { return _fpsTime; }
    /// The pages exist from the debugger's first frame on.
    bool HasPages() const { return _rootGroup != nullptr; }
    /// The page the tabs show, such as "Info/System"; empty before the first frame.
    std::string GetPagePath() const;
    /// The page the tabs show, or null before the first frame.
    std::shared_ptr<debug_item::IDebuggerDrawItem> GetCurrentPage() const;
    debug_item::DebugGroupItem& GetRootGroup() const { return *_rootGroup; }

private:
    void DrawMini();
    void DrawNormal();
    bool DrawFpsButton();

    bool _isMiniMode = true;
    gui::Rect _titleBarRect;
    int _fpsCount = 60;
    int _currentFps = 0;
    float _fpsTime = 0;
    std::shared_ptr<debug_item::DebugGroupItem> _rootGroup;
};

/// Adds and removes the debugger on a node.
class DebuggerSetting {
public:
    static void Enable(Node& node);
    static void Disable(Node& node);
};

}  // namespace torv::udebug::debug
