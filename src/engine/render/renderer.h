#pragma once
/// Draws the scene through the main camera: walks the tree, sorts, batches and uploads quads.

namespace torv {

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    /// Our own share of the frame: walk to vertex upload, in milliseconds.
    double ownMs = 0;
};

class Renderer {
public:
    static Renderer& Get();
    /// Draws one frame into the current GL context.
    void Render();
    const RenderStats& GetStats() const { return _stats; }

private:
    RenderStats _stats;
};

}  // namespace torv
