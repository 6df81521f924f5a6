#pragma once
/// The screens' own component types that templates may name: layout helpers and text effects.

namespace torv::ui {

/// Safe to call again (a restart replaces the entries).
void RegisterUIComponents();

}  // namespace torv::ui
