#pragma once
/// Registers the canvas's and the pointer input's component types, so that templates can name them.

namespace torv {

void RegisterCanvasComponents();

}  // namespace torv
