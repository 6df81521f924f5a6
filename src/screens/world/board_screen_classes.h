#pragma once
/// The classes of the screens that the board opens over its objects (`world::BoardScreens`).

namespace torv::screens {

/// Registers the class of each board screen, and the camp's columns as what the HUD covers of the
/// board (`world::HudCover`); the start-up calls it once, before any world loads.
void RegisterBoardScreens();

}  // namespace torv::screens
