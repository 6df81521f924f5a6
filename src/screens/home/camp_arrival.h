#pragma once
/// What arriving in the camp brings up above the camp's manager (`player::CampArrival`):
/// the screens that stand on the camp's map, the check-in that comes up by itself, and the events'
/// requests and the screens they bring up on arrival.

namespace torv::screens {

/// Gives the camp's arrival both of its steps; the start-up calls it once, before the camp loads.
void RegisterCampArrival();

}  // namespace torv::screens
