#pragma once

namespace torv {

/// Registers every component type of the engine with its template fields: drawing, canvas and
/// input, animation. Safe to call again (a restart replaces the entries).
void RegisterEngineComponents();

}  // namespace torv
