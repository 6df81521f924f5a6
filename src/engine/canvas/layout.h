#pragma once
/// Canvas layout: groups and fitters mark themselves dirty and are rebuilt once before drawing.

namespace torv {

class Layout {
public:
    /// Rebuilds every layout marked dirty since the last call.
    static void RebuildDirty();
};

}  // namespace torv
