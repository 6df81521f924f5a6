#pragma once
/// The classes of the screens that the board opens over its objects (`world::BoardScreens`).

namespace torv::screens {

/// Registers the class of each board screen; the start-up calls it once, before any world loads.
void RegisterBoardScreens();

}  // namespace torv::screens
