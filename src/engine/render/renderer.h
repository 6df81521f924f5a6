#pragma once
/// Draws the scene. Each frame the renderer walks the active tree in order, asks every drawable
/// for its quads, sorts them and draws runs that share a texture, material and clip together.

namespace torv {

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int drawables = 0;  // asked for quads
    int culled = 0;     // skipped: outside the view or their clip
    /// Milliseconds of our own share: from the walk to the vertex upload, GPU time excluded.
    float cpuMs = 0;
};

class Renderer {
public:
    /// The renderer of the open window, or null (headless logic tests).
    static Renderer* Get();

    const FrameStats& GetStats() const { return _stats; }

private:
    FrameStats _stats;
};

}  // namespace torv
