#pragma once
/// Draws the scene. Each frame the renderer walks the active tree in order, asks every drawable
/// for its quads (skipping those outside the view), honours canvases' sorting orders and masks'
/// clips, sorts by (order, depth, tree), and draws runs that share a texture, material and clip
/// with one call each, from one vertex buffer that is reused from frame to frame. A run of draw
/// calls that draws the same as in the last frame and fills much more than the screen (the land
/// seen by a camera at rest) is drawn once into a picture of the view and shown from it while it
/// stays the same; so are up to two such runs above it whose calls cost much more to draw than
/// their pictures cost to show (the HUD over a board whose pieces move, and the pieces between
/// their sparkles zoomed out), each in a picture of its own. Where the first picture is
/// wholly opaque it is shown in place of what lies below, and over the whole view it leaves what
/// lies below undrawn (the sky under the land at play zoom). Where it is not, and the calls that
/// open the frame stay too (the sky zoomed out, showing at the edges of the land's tiles), they
/// are drawn once into a third picture with the first shown over them, and that is shown in place
/// of both wherever nothing else below reaches (the clouds drifting between).
#include <chrono>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>

#include "engine/render/draw_list.h"

namespace torv {

class Camera;
class Node;
class RenderTexture;

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int drawables = 0;  // asked for quads
    int culled = 0;     // skipped: outside the view or their clip
    int kept = 0;       // not asked: shown from the kept picture of a steady run, unchanged
    /// Screens' worth of pixels the quads cover (overlaps counted as drawn, the view's edge not
    /// clipped): what a software rasteriser must fill.
    float coverage = 0;
    /// Of that, screens' worth shown from the kept picture of a steady run instead of drawn.
    float keptCoverage = 0;
    /// And from the pictures of the steady runs above it (the HUD over a moving board).
    float keptAboveCoverage = 0;
    /// Milliseconds of our own share: from the walk to the vertex upload, GPU time excluded.
    float cpuMs = 0;
};

/// A world-space rectangle seen by a camera or a render target.
struct ViewRect {
    glm::vec2 min{0}, max{0};
    glm::vec2 GetSize() const { return max - min; }
};

/// A region of the window's drawable, in real pixels, origin bottom left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The world rectangle a camera shows.
ViewRect GetCameraView(const Camera& camera);

/// Walks the active subtree under `root` (the whole scene when null) and collects the quads of
/// everything that overlaps `view`, unsorted. Needs no GL context.
void CollectDrawables(const Node* root, const ViewRect& view, DrawList& list, FrameStats& stats);

/// The one mip level that every pixel of `quads` samples, drawn over a texture of `textureSize`
/// texels at `pixelsPerUnit`, or -1 when they differ or lie too near the choice between two
/// levels to tell (a rasteriser rounds its level of detail its own way).
int SampledMipLevel(std::span<const Vertex> quads, glm::vec2 textureSize, glm::vec2 pixelsPerUnit);

class Renderer {
public:
    /// Compiles the materials' shaders and makes the buffers. Needs a current GL context.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer of the open window, or null (headless logic tests).
    static Renderer* Get();

    /// Clears the drawable to `bars` and draws the main camera's view into the viewport.
    void RenderScene(glm::ivec2 drawableSize, const Viewport& viewport);
    /// Draws the subtree under `root` into `target`, seen as `view`, over `clear`.
    void RenderSubtree(const Node& root, const ViewRect& view, RenderTexture& target,
                       const Color& clear = {0, 0, 0, 0});
    /// Draws an already collected list (tests, tools): sorts it and draws it into the bound target.
    void Draw(DrawList& list, const ViewRect& view, const Viewport& viewport);

    const FrameStats& GetStats() const { return _stats; }
    /// The colour of the bars beside a letterboxed view.
    void SetBarColor(const Color& color) { _barColor = color; }
    /// Whether a batch whose pixels all pick one mip level samples that level alone (the
    /// default). Off, every batch samples the whole chain: the same picture, for comparing.
    void SetPickMipLevels(bool pick) { _pickMipLevels = pick; }
    /// Whether the scene's steady run is kept in a picture and shown from it (the default). Off,
    /// every call is drawn each frame: the same picture up to a rounding of 1/255, for comparing.
    void SetKeepSteadyRuns(bool keep);
    /// Whether what lies below the kept picture is kept with it where it stays (the default). Off,
    /// it is drawn each frame: the same picture, for comparing.
    void SetKeepWhatLiesBelow(bool keep) { _keepBelow = keep; }

private:
    struct Gpu;
    struct SteadyRun;
    struct RunAbove;
    struct RunsAbove;

    /// Binds the texture and state of each batch in [first, end) and draws it; given `within`
    /// (rectangles of the viewport's pixels apart from one another: x, y, width, height), only
    /// there, with a call for each rectangle that a batch reaches into. Returns the pixels of fill
    /// that leaving the rest undrawn spared, as far as the batches' boxes tell.
    float DrawBatches(const DrawList& list, std::size_t first, std::size_t end, const Viewport& viewport,
                      std::span<const glm::ivec4> within = {});
    /// Works out what each batch draws with, finds the run to keep and shows it; draws the rest.
    /// `placed`: the walk noted where its drawables sort against the kept run's keys; `passed`:
    /// it passed the run by, whose quads are then not in the list.
    void DrawScene(DrawList& list, const ViewRect& view, const Viewport& viewport, const Color& background, bool placed,
                   bool passed);
    /// Draws the `below` batches under the kept run and shows its picture over them, from the
    /// picture of both where it holds and the rest below leaves it be; false, having drawn
    /// nothing, where that cannot be. Takes what it leaves undrawn off `filled`.
    bool DrawUnder(const DrawList& list, std::size_t below, const ViewRect& view, const Viewport& viewport,
                   const Color& background, float& filled);
    /// Draws the batches from `first` on, showing each run above from its picture where it stands
    /// among them unchanged; keeps a new such run among them, while there is room for one, when
    /// one is worth it.
    /// `lookOffset`: where the batch `first` stands among the kept run's record of this frame.
    void DrawAbove(const DrawList& list, std::size_t first, std::size_t lookOffset, const ViewRect& view,
                   const Viewport& viewport);
    /// Sorts, uploads the vertices and sets what every batch shares; false when the view is empty.
    bool Prepare(DrawList& list, const ViewRect& view, const Viewport& viewport);

    std::unique_ptr<Gpu> _gpu;
    std::unique_ptr<SteadyRun> _steady;
    std::unique_ptr<RunsAbove> _above;
    DrawList _list;
    DrawList _subtreeList;  // for render textures, apart from the frame's own list
    FrameStats _stats;
    std::chrono::steady_clock::time_point _uploaded;
    Color _barColor{0.10f, 0.06f, 0.15f, 1};
    bool _pickMipLevels = true;
    bool _keepBelow = true;
};

}  // namespace torv
