#include "engine/canvas/layout.h"

namespace torv {

void LayoutRebuilder::RebuildDirty() {}  // TODO(canvas)

}  // namespace torv
