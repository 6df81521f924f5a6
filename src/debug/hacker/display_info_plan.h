#pragma once
/// Two small helpers that other code calls directly: a panel window that shows one long text with
/// a title, scrollable, with a close button; and the red outlines of the board elements' touch
/// shapes.
#include <glm/vec2.hpp>

#include "debug/hacker/base_panel_window.h"

namespace torv {
class Node;
class Collider2D;
class LineRenderer;
}  // namespace torv

namespace torv::debug::hacker {

class DisplayInfoPlan : public InputBlockingWindow {
public:
    /// The font size that leaves the window's own.
    static constexpr int kDefaultFontSize = -1;

    ~DisplayInfoPlan() override;
    /// Opens the window, or reuses the open one, with this title and text. A font size other
    /// than -1 counts only for a window that this call opens.
    static void Show(const std::string& title, const std::string& text, int fontSize = kDefaultFontSize);

    const std::string& GetInfo() const { return info; }
    const gui::Style& TextAreaStyle() const { return _textAreaStyle; }

protected:
    void InitStyle() override;
    void OnCreate() override;
    void OnDraw() override;

private:
    glm::vec2 _scrollPos{0, 0};
    gui::Style _textAreaStyle;
    bool _textAreaMade = false;
    std::string planTitle = "info";
    std::string info;
};

/// Outlines the touch shapes of the nodes under "GameMap/Element Layer" as red loops, so that a
/// developer sees where each element takes a finger. The board's element views outline their
/// node while `DoDraw` is on.
class DrawColliderOutline {
public:
    static constexpr float kWidth = 0.06f;
    /// Over the element pictures.
    static constexpr int kSortingOrder = 30000;

    static inline bool DoDraw = false;

    static void SetStatus(bool on) { DoDraw = on; }
    /// Outlines every element node that has a touch shape.
    static void Draw();
    /// Empties the outline of every element node.
    static void DontDraw();
    /// Outlines one node when it has a touch shape; a node without one gets no line.
    static void ToDrawLine(Node& node);
    /// Sets the line to the collider's outline (its first path for a polygon, its corners for a box).
    static void ToDrawLine(LineRenderer& line, const Collider2D& collider);

private:
    static LineRenderer& _GetOrCreateLineRender(Node& node);
};

}  // namespace torv::debug::hacker
