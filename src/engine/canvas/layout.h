#pragma once
/// Canvas layout: groups and fitters mark themselves dirty and are rebuilt once before drawing.

namespace torv {

class LayoutRebuilder {
public:
    /// Rebuilds every dirty layout root.
    static void RebuildDirty();
};

}  // namespace torv
