#include "engine/canvas/layout.h"

namespace torv {

void Layout::RebuildDirty() {}  // TODO(canvas)

}  // namespace torv
