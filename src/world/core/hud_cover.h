#pragma once
/// The parts of the screen that the HUD covers over the board: the goals column down the left and
/// the buttons down the right. The world knows none of the HUD's screens: they give it a source at
/// start-up (`screens::RegisterBoardScreens`), and the board asks it where a tile would stand out of
/// the player's sight, to land there what the player is to pick up only where nothing better is free.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/screen_box.h"
#include "core/framework/geometry/tile.h"

namespace torv {
class Camera;
}

namespace torv::world {

class GameWorld;

using core::ScreenBox;

class HudCover {
public:
    /// Adds the boxes that the HUD covers now to the list.
    using Source = std::function<void(std::vector<ScreenBox>&)>;

    /// A later source replaces an earlier one.
    static void SetSource(Source source);
    static void Clear();
    /// The boxes the HUD covers now; none without a source.
    static std::vector<ScreenBox> Boxes();

    /// Turns the loaded world's camera sideways, by no more than the HUD's widest box, to the
    /// nearest view that brings the most elements on open land out from under the HUD (or in from
    /// the screen's sides) and takes none that showed whole out of sight: the view a world opens
    /// with, framed between the columns. False when it stays put (no camera, no HUD, a focus move
    /// under way, or no such view).
    static bool FrameOpenLand(GameWorld& world);
};

/// The screen as the player sees it at one moment: the main camera's view and the HUD's boxes,
/// taken once for the searches of one placement.
class HudSight {
public:
    /// With no main camera, or no box covered, no footprint counts as covered.
    HudSight();

    /// The box round a footprint's tiles and the picture rising from them, as the camera shows it.
    ScreenBox BoxOf(core::Tile tile, core::Tile size) const;
    /// Whether the HUD covers part of the footprint where it shows on the screen.
    bool Covers(core::Tile tile, core::Tile size) const;
    /// Whether the footprint shows whole on the screen, none of it under the HUD.
    bool Clear(core::Tile tile, core::Tile size) const;
    /// The same for a box on the screen.
    bool Clear(const ScreenBox& box) const;
    bool HasCover() const { return _camera && !_covered.empty(); }

private:
    const Camera* _camera = nullptr;
    std::vector<ScreenBox> _covered;
};

}  // namespace torv::world
