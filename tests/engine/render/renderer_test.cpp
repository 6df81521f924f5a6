#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <glm/trigonometric.hpp>
#include <iostream>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_styles.h"
#include "engine/window/window.h"
#include "support/engine_test.h"

namespace torv {
namespace {

constexpr int kViewPixels = 100;  // the test view: one world unit, 100 px

/// A headless window shared by the suite, and a camera that shows the unit square around (0, 0).
class RendererTest : public test::EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string error;
        window = Window::Open({{kViewPixels, kViewPixels}, true, false, "test"}, error).release();
        ASSERT_NE(window, nullptr) << error;
    }
    static void TearDownTestSuite() {
        Sprites::Clear();
        pages.clear();
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(window, nullptr);
        camera = AddCamera();
    }

    /// The white-backed camera every test draws through.
    static Ref<Camera> AddCamera(const Ref<Node>& parent = {}) {
        auto added = Node::Create("Main Camera", parent)->Add<Camera>();
        added->SetOrthographicSize(0.5f);
        added->SetBackground({1, 1, 1, 1});
        return added;
    }

    /// An empty scene with a root that holds the camera.
    Ref<Node> FreshScene() {
        Scene::Get().Clear();
        Scene::Get().EndFrame();
        auto root = Node::Create("Root");
        camera = AddCamera(root);
        return root;
    }

    /// A solid frame of `pixels` x `pixels` source pixels, shown `units` wide.
    static void AddSolidFrame(const std::string& name, Color32 colour, int pixels = 4, float units = 0.2f) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < pixels * pixels; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        AddFrame(name, {pixels, pixels}, rgba, units);
    }
    static void AddFrame(const std::string& name, glm::ivec2 size, const std::vector<std::uint8_t>& rgba, float units) {
        pages.push_back(Texture::FromRgba(name, size, rgba));
        Sprites::Add({name, pages.back().get(), {0, 0}, {1, 1}, glm::vec2(units * 100)});
    }

    static Ref<SpriteRenderer> Place(const std::string& frame, glm::vec2 at, int order = 0) {
        auto sprite = Node::Create(frame)->Add<SpriteRenderer>();
        sprite->SetSprite(frame);
        sprite->SetSortingOrder(order);
        sprite->GetNode().SetLocalPosition(at);
        return sprite;
    }

    /// The pixel at view coordinates (0, 0 bottom left) after drawing a frame.
    static Color32 PixelAt(const std::vector<std::uint8_t>& rows, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(kViewPixels - 1 - y) * kViewPixels + x) * 4;
        return {rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
    }
    /// The largest difference of a colour channel between two pictures of the same size.
    static int LargestColourDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int largest = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (i % 4 != 3) largest = std::max(largest, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
        return largest;
    }
    static std::vector<std::uint8_t> Frame() {
        window->Render();
        glm::ivec2 size;
        auto rows = window->ReadPixels(size);
        EXPECT_EQ(size, glm::ivec2(kViewPixels));
        return rows;
    }

    static inline Window* window = nullptr;
    static inline std::vector<std::unique_ptr<Texture>> pages;
    Ref<Camera> camera;
};

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST_F(RendererTest, SortingOrderBeatsTreeOrderAndTreeOrderBreaksTies) {
    AddSolidFrame("red", kRed);
    AddSolidFrame("blue", kBlue);
    Place("red", {-0.1f, 0}, 1);
    Place("blue", {0, 0}, 0);  // later in the tree, lower order: under the red one
    Place("blue", {0.3f, 0.3f}, 0);
    Place("red", {0.35f, 0.3f}, 0);  // same order, later: on top
    const auto rows = Frame();
    EXPECT_EQ(PixelAt(rows, 45, 50), kRed) << "the overlap of the first pair";
    EXPECT_EQ(PixelAt(rows, 58, 50), kBlue);
    EXPECT_EQ(PixelAt(rows, 83, 80), kRed) << "the overlap of the second pair";
    EXPECT_EQ(PixelAt(rows, 5, 95), kWhite) << "the camera's background";
}

/// A picture not yet drawn may let its pixels go when it can take them again: it is drawn from
/// what its source gives at its first draw. One with no source keeps its pixels.
TEST_F(RendererTest, APictureThatLetItsPixelsGoIsDrawnFromItsSource) {
    AddSolidFrame("waiting", kBlue);
    AddSolidFrame("kept", kBlue);
    Texture& waiting = *pages[pages.size() - 2];
    int asked = 0;
    waiting.SetPixelSource([&asked] {
        ++asked;
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {kRed.r, kRed.g, kRed.b, kRed.a});
        return rgba;
    });
    EXPECT_EQ(waiting.LetPixelsGoUntilDrawn(), 64u);
    EXPECT_TRUE(waiting.GetPixels().empty());
    EXPECT_EQ(pages.back()->LetPixelsGoUntilDrawn(), 0u) << "no source to take them from";
    EXPECT_EQ(pages.back()->GetPixels().size(), 64u);

    Place("waiting", {-0.2f, 0});
    Place("kept", {0.2f, 0});
    auto rows = Frame();
    EXPECT_EQ(PixelAt(rows, 30, 50), kRed);
    EXPECT_EQ(PixelAt(rows, 70, 50), kBlue);
    rows = Frame();
    EXPECT_EQ(PixelAt(rows, 30, 50), kRed);
    EXPECT_EQ(asked, 1) << "taken once, at the upload";
    EXPECT_EQ(waiting.LetPixelsGoUntilDrawn(), 0u) << "uploaded: nothing left to let go";
}

/// Grey pictures are drawn in the same call as their coloured neighbours of one page: each keeps
/// its own look, the grey one its lightness tinted by its colour.
TEST_F(RendererTest, GreyAndColouredPicturesOfOnePageShareACall) {
    AddSolidFrame("orange", {255, 128, 0, 255});
    Place("orange", {-0.2f, 0});
    Place("orange", {0.2f, 0})->SetMaterial(Material::Grey);
    auto tinted = Place("orange", {0, 0.3f});
    tinted->SetMaterial(Material::Grey);
    tinted->SetColor({1, 0, 0, 1});
    const auto rows = Frame();
    EXPECT_EQ(PixelAt(rows, 30, 50), (Color32{255, 128, 0, 255}));
    const Color32 grey = PixelAt(rows, 70, 50);
    EXPECT_NEAR(grey.r, 152, 2);  // 0.299 of 255 and 0.587 of 128
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_EQ(PixelAt(rows, 50, 80), (Color32{grey.r, 0, 0, 255}));
    EXPECT_EQ(window->GetRenderer().GetStats().drawCalls, 1);
}

/// Red opaque pixels beside transparent black ones: magnified, the blend between them must fade
/// to the background, not darken through black.
TEST_F(RendererTest, EdgesFadeWithoutDarkFringes) {
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 0, 0};
    AddFrame("edge", {2, 1}, rgba, 1.0f);
    auto sprite = Place("edge", {0, 0});
    sprite->GetNode().SetLocalScale(glm::vec3(1, 0.2f, 1));
    const auto rows = Frame();
    for (int x = 30; x <= 70; x += 5) {
        const Color32 c = PixelAt(rows, x, 50);
        EXPECT_GE(c.r, 250) << "x " << x;  // never darker than either side
        EXPECT_EQ(c.g, c.b) << "x " << x;
    }
    // Texel centres sit at x 25 and 75: coverage falls linearly between them.
    EXPECT_NEAR(PixelAt(rows, 40, 50).g, 77, 6);
    EXPECT_NEAR(PixelAt(rows, 60, 50).g, 178, 6);
}

/// A picture is drawn by its traced outline: flipped, the outline is mirrored with it, and no
/// pixel that shows is cut off.
TEST_F(RendererTest, AnOutlinedPictureShowsWhollyFlippedOrNot) {
    constexpr int kPixels = 100;
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < kPixels; ++row)
        for (int x = 0; x < kPixels; ++x) {
            const bool shows = x <= row;  // the lower-left triangle
            rgba.insert(rgba.end(), {255, 0, 0, shows ? std::uint8_t{255} : std::uint8_t{0}});
        }
    AddFrame("corner", {kPixels, kPixels}, rgba, 1.0f);
    ASSERT_GE(Sprites::Get("corner").outline.count, 3);
    auto sprite = Place("corner", {0, 0});
    const struct {
        bool flip;
        glm::ivec2 red, white;
    } cases[] = {{false, {15, 80}, {85, 40}},
                 {false, {60, 35}, {65, 45}},
                 {true, {85, 35}, {15, 80}},
                 {true, {40, 10}, {35, 70}}};
    for (const auto& [flip, red, white] : cases) {
        sprite->SetFlip(flip, false);
        const auto rows = Frame();
        EXPECT_EQ(PixelAt(rows, red.x, red.y), kRed) << "flipped " << flip << " at " << red.x << "," << red.y;
        EXPECT_EQ(PixelAt(rows, white.x, white.y), kWhite) << "flipped " << flip << " at " << white.x << "," << white.y;
    }
}

/// Drawn by its close outline near its own size, a soft-edged picture shows every pixel it
/// shows when drawn by its whole rectangle.
TEST_F(RendererTest, TheCloseOutlineCutsNoFilteredEdge) {
    constexpr int kPixels = 128;
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < kPixels; ++row)
        for (int x = 0; x < kPixels; ++x) {
            // A diamond whose alpha fades over its last few pixels, in a wide transparent margin.
            const int reach = 40 - std::abs(x - 64) / 2 - std::abs(row - 60);
            const int alpha = std::clamp(reach * 50, 0, 255);
            rgba.insert(rgba.end(), {200, static_cast<std::uint8_t>(x * 2), 40, static_cast<std::uint8_t>(alpha)});
        }
    AddFrame("diamond", {kPixels, kPixels}, rgba, 1.28f);
    ASSERT_GE(Sprites::Get("diamond").closeOutline.count, 3);
    // The same pixels, drawn by a four-corner outline that is the whole rectangle.
    SpriteFrame whole = Sprites::Get("diamond");
    whole.name = "diamond whole";
    for (SpriteOutline* outline : {&whole.outline, &whole.closeOutline}) {
        *outline = {};
        outline->points = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
        outline->count = 4;
    }
    Sprites::Add(whole);
    for (const float scale : {1.0f, 0.9f, 0.7111f, 0.6f}) {
        std::vector<std::uint8_t> shots[2];
        for (int i = 0; i < 2; ++i) {
            auto sprite = Place(i == 0 ? "diamond" : "diamond whole", {0.02f, 0.01f});
            sprite->GetNode().SetLocalScale(glm::vec3(scale, scale, 1));
            shots[i] = Frame();
            sprite->GetNode().DestroyImmediate();
        }
        int differing = 0;
        for (std::size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
        EXPECT_EQ(differing, 0) << "scale " << scale;
    }
}

/// A picture small on screen is drawn by the box around what it shows, with the margin that its
/// mip level's filtering needs: at every zoom, turned or flipped, it shows the pixels that its
/// whole rectangle does, and fills fewer.
TEST_F(RendererTest, ASmallPictureDrawnByItsShownBoxLosesNoFilteredEdge) {
    constexpr int kPixels = 128;
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < kPixels; ++row)
        for (int x = 0; x < kPixels; ++x) {
            // A soft disc off the middle, in a wide transparent margin.
            const float reach = 18 - std::hypot(static_cast<float>(x - 44), static_cast<float>(row - 36));
            const auto alpha = static_cast<std::uint8_t>(std::clamp(reach * 60, 0.0f, 255.0f));
            rgba.insert(rgba.end(), {alpha, static_cast<std::uint8_t>(alpha / 2), 0, alpha});
        }
    AddFrame("blob", {kPixels, kPixels}, rgba, 1.28f);
    const SpriteOutline& traced = Sprites::Get("blob").outline;
    EXPECT_NEAR(traced.shownMin.x, 26 / 128.0f, 0.01f);
    EXPECT_NEAR(traced.shownMax.y, (128 - 18) / 128.0f, 0.01f) << "rows run down the page, the box's y up";
    SpriteFrame whole = Sprites::Get("blob");
    whole.name = "blob whole";
    whole.outline.shownMin = whole.closeOutline.shownMin = glm::vec2(0);
    whole.outline.shownMax = whole.closeOutline.shownMax = glm::vec2(1);
    Sprites::Add(whole);
    const struct {
        float scale, degrees;
        bool flip;
    } cases[] = {{0.45f, 0, false}, {0.3f, 0, true},   {0.17f, 0, false}, {0.09f, 0, false},
                 {0.06f, 0, true},  {0.3f, 30, false}, {0.12f, 45, true}};
    for (const auto& [scale, degrees, flip] : cases) {
        std::vector<std::uint8_t> shots[2];
        float coverage[2] = {};
        for (int i = 0; i < 2; ++i) {
            auto sprite = Place(i == 0 ? "blob" : "blob whole", {0.03f, -0.02f});
            sprite->SetFlip(flip, false);
            sprite->GetNode().SetLocalScale(glm::vec3(scale, scale, 1));
            sprite->GetNode().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
            shots[i] = Frame();
            coverage[i] = Renderer::Get()->GetStats().coverage;
            sprite->GetNode().DestroyImmediate();
        }
        int differing = 0;
        for (std::size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
        EXPECT_EQ(differing, 0) << "scale " << scale << ", turned " << degrees;
        EXPECT_LT(coverage[0], coverage[1]) << "scale " << scale << ", turned " << degrees;
    }
}

/// An opaque picture drawn without blending still blends once its tint lets the ground through.
TEST_F(RendererTest, AnOpaquePictureWithATranslucentTintBlends) {
    AddSolidFrame("red", kRed, 4, 0.5f);
    ASSERT_TRUE(Sprites::Get("red").outline.opaque);
    auto sprite = Place("red", {0, 0});
    sprite->SetColor({1, 1, 1, 0.5f});
    const Color32 got = PixelAt(Frame(), 50, 50);
    EXPECT_EQ(got.r, 255);
    EXPECT_NEAR(got.g, 128, 2) << "half the white ground";
    EXPECT_NEAR(got.b, 128, 2);
}

TEST_F(RendererTest, MaterialsChangeHowTheTextureIsShown) {
    AddSolidFrame("red", kRed, 4, 0.3f);
    const struct {
        Material material;
        Color tint;
        Color32 expected;
        int tolerance;
    } cases[] = {
        {Material::Default, {1, 1, 1, 1}, kRed, 0},
        {Material::Grey, {1, 1, 1, 1}, {76, 76, 76, 255}, 2},
        {Material::FlatColor, {0, 1, 0, 1}, {0, 255, 0, 255}, 0},
        {Material::Additive, {1, 1, 1, 1}, kWhite, 0},            // red added to white stays white
        {Material::HsvShift, {1, 1, 1, 1}, {0, 255, 0, 255}, 3},  // turned a third of the way round
    };
    auto sprite = Place("red", {0, 0});
    for (const auto& c : cases) {
        sprite->SetMaterial(c.material);
        sprite->SetColor(c.tint);
        sprite->SetHsvShift(120, 1, 1);
        const Color32 got = PixelAt(Frame(), 50, 50);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance) << EnumName(c.material);
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance) << EnumName(c.material);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance) << EnumName(c.material);
    }
}

/// A square of `units` showing a 256-texel texture whole, turned by `degrees`.
std::array<Vertex, 4> Square(float units, float degrees = 0, glm::vec2 at = {0, 0}) {
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<Vertex, 4> quad{};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = corners[i] * units;
        quad[i].position = at + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
        quad[i].uv = {corners[i].x, 1 - corners[i].y};
    }
    return quad;
}

TEST(SampledMipLevel, IsTheLevelEveryPixelPicksOrNone) {
    constexpr glm::vec2 kTexels(256), kPixelsPerUnit(60);
    // Texels a pixel: 256 / (units * 60).
    const struct {
        float units, degrees;
        int level;
    } cases[] = {
        {4.27f, 0, 0},    // one texel a pixel
        {8, 0, 0},        // magnified
        {2.56f, 0, 1},    // 1.67 texels a pixel, as the bench's scene at play zoom
        {3.034f, 0, 0},   // 1.41: the camp's own zoom, just short of the middle of levels 0 and 1
        {0.68f, 0, 3},    // 6.3, as zoomed out
        {1.51f, 0, -1},   // 2.83: halfway between levels 1 and 2
        {1.31f, 45, -1},  // turned, its longest axis and its largest component pick levels 2 and 1
        {2.56f, 10, 1},   // turned a little: still level 1
    };
    for (const auto& [units, degrees, level] : cases)
        EXPECT_EQ(SampledMipLevel(Square(units, degrees), kTexels, kPixelsPerUnit), level)
            << units << " units turned " << degrees;

    std::array<Vertex, 8> two{};
    const auto first = Square(2.56f), sameLevel = Square(2.3f, 0, {5, 5}), otherLevel = Square(0.68f, 0, {5, 5});
    std::copy(first.begin(), first.end(), two.begin());
    std::copy(sameLevel.begin(), sameLevel.end(), two.begin() + 4);
    EXPECT_EQ(SampledMipLevel(two, kTexels, kPixelsPerUnit), 1) << "both at level 1";
    std::copy(otherLevel.begin(), otherLevel.end(), two.begin() + 4);
    EXPECT_EQ(SampledMipLevel(two, kTexels, kPixelsPerUnit), -1) << "levels 1 and 3 in one batch";

    std::array<Vertex, 4> flat = Square(1);
    flat[2].position = flat[1].position;  // no area: no footprint to measure
    EXPECT_EQ(SampledMipLevel(flat, kTexels, kPixelsPerUnit), -1);
    EXPECT_EQ(SampledMipLevel(Square(1), kTexels, glm::vec2(0)), -1) << "a view of no size";
}

/// A batch whose pixels all pick one mip level samples that level alone: the picture must not
/// change, whether magnified, shrunk to one level, to another, or turned.
TEST_F(RendererTest, SamplingTheOneLevelABatchPicksDrawsTheSamePicture) {
    constexpr int kPixels = 1024, kTarget = 400;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(kPixels) * kPixels * 4);
    for (int row = 0; row < kPixels; ++row)
        for (int x = 0; x < kPixels; ++x) {
            // Stripes of colour over a soft round edge, so that every level differs from the next.
            const int dx = x - kPixels / 2, dy = row - kPixels / 2;
            const int inside = std::clamp(255 - (dx * dx + dy * dy - 380 * 380) / 512, 0, 255);
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>((x * 37) % 256), static_cast<std::uint8_t>(row / 4),
                         static_cast<std::uint8_t>(((x / 3) ^ row) * 4), static_cast<std::uint8_t>(inside)});
        }
    // Shown over 400 pixels a unit, the frame's 1024 texels span 2.56 units: a texel a pixel at scale 1.
    AddFrame("stripes", {kPixels, kPixels}, rgba, 2.56f);
    auto root = Node::Create("Root");
    auto sprite = Place("stripes", {0.03f, -0.02f});
    sprite->GetNode().SetParent(root, false);
    RenderTexture target("levels", {kTarget, kTarget});
    const struct {
        float scale, degrees;
    } cases[] = {{1.4f, 0}, {0.7111f, 0}, {0.6f, 0}, {0.16f, 0}, {0.37f, 10}};  // 0.7111: the camp's zoom
    for (const auto& [scale, degrees] : cases) {
        sprite->GetNode().SetLocalScale(glm::vec3(scale, scale, 1));
        sprite->GetNode().SetLocalAngle(degrees);
        std::vector<std::uint8_t> shots[2];
        for (int pick = 0; pick < 2; ++pick) {
            window->GetRenderer().SetPickMipLevels(pick == 1);
            window->GetRenderer().RenderSubtree(*root, {{-0.5f, -0.5f}, {0.5f, 0.5f}}, target, {1, 1, 1, 1});
            shots[pick] = target.ReadPixels();
        }
        int differing = 0;
        for (std::size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
        EXPECT_EQ(differing, 0) << "scale " << scale << ", turned " << degrees;
    }
}

/// A mask that shows only the left half of the view.
struct LeftHalfMask : ClipScope {
    bool GetClip(ClipRect& out) const override {
        out = {{-0.5f, -0.5f}, {0, 0.5f}};
        return true;
    }
};

/// A canvas at a fixed order.
struct FixedOrderScope : SortingScope {
    int order = 0;
    bool OverridesOrder() const override { return true; }
    int GetScopeOrder() const override { return order; }
};

/// A run of calls that draws as in the last frame is kept in a picture and shown from it. Frame
/// after frame, with pictures moving below and above the run and, now and then, something in it
/// or the camera changing, the window must show what drawing every call shows: the same pixels
/// when the run opens the frame, within the rounding of one more blend when it lies between.
/// Land that the walk passes by for the picture stays in sight.
TEST_F(RendererTest, AKeptSteadyRunShowsWhatDrawingEveryCallShows) {
    AddSolidFrame("glass", {40, 160, 90, 128}, 4, 0.4f);
    AddSolidFrame("red", {255, 0, 0, 200}, 4, 0.3f);
    AddSolidFrame("blue", kBlue, 4, 0.3f);
    RenderTexture portrait("portrait", {8, 8});
    Sprites::Add({"portrait", &portrait.GetTexture(), {0, 1}, {1, 0}, glm::vec2(40)});
    RenderTexture reference("reference", {kViewPixels, kViewPixels});
    const auto paintPortrait = [&](const Color& colour) {
        window->GetRenderer().RenderSubtree(*Node::Create("Nothing"), {{0, 0}, {1, 1}}, portrait, colour);
    };

    const struct {
        const char* name;
        bool below;  // a moving picture under the run
        int tolerance;
    } cases[] = {{"opening the frame", false, 0}, {"between moving pictures", true, 1}};
    // What happens before each frame is drawn, whether the run is then shown from its picture,
    // and whether the walk passed the unchanged tiles by. A run is kept from the second steady
    // frame, and passed by from the fourth; a change within it ends it.
    enum Change { None, Tint, Repaint, Pan, Hide, Raise, Lift, Lower, Fade, Underlay };
    const struct {
        Change change;
        bool kept, passed;
    } frames[] = {{None, false, false},
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  {Tint, false, false},
                  {None, true, false},
                  // The tiles alone still spare enough: they are kept, the portrait drawn.
                  {Repaint, true, false},
                  {None, true, false},
                  {Pan, false, false},
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  {Hide, false, false},  // a tile goes
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  {Raise, false, false},  // a tile moves above the moving picture
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  {Lift, false, false},  // the land's canvas moves above it, its tiles unchanged
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  {Lower, false, false},
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  {None, true, true},    // the land, unchanged, is passed by as a whole
                  {Fade, false, false},  // and a change within it is seen all the same
                  {None, true, false},
                  {None, true, false},
                  {None, true, true},
                  // Under a run that opens the frame, a new picture ends it; under one that is
                  // blended over what lies below, it is drawn there.
                  {Underlay, true, true}};
    for (const auto& [name, below, tolerance] : cases) {
        auto root = FreshScene();
        paintPortrait({1, 0.8f, 0, 1});
        auto land = Node::Create("Land", root);
        auto canvas = land->Add<FixedOrderScope>();
        std::vector<Ref<SpriteRenderer>> tiles;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                tiles.push_back(Place("glass", {x * 0.2f - 0.5f, y * 0.2f - 0.5f}));
                tiles.back()->GetNode().SetParent(land, false);
            }
        Place("portrait", {0.1f, 0.1f})->GetNode().SetParent(land, false);
        auto above = Place("blue", {0, 0}, 10);
        above->GetNode().SetParent(root, false);
        Ref<SpriteRenderer> under;
        if (below) {
            under = Place("red", {0, 0}, -10);
            under->GetNode().SetParent(root, false);
        }
        bool lifted = false;  // over the moving picture, the land is blended like the other case's
        for (std::size_t f = 0; f < std::size(frames); ++f) {
            const auto& [change, keptAnyway, passedAnyway] = frames[f];
            const bool ends = change == Underlay && !below;
            const bool kept = keptAnyway && !ends, passed = passedAnyway && !ends;
            if (change == Tint) tiles[14]->SetColor({1, 0.5f, 0.5f, 1});
            if (change == Repaint) paintPortrait({0.2f, 0.3f, 1, 1});
            if (change == Pan) camera->GetNode().SetLocalPosition(glm::vec2(0.05f, -0.03f));
            if (change == Hide) tiles[20]->GetNode().SetActive(false);
            if (change == Fade) tiles[3]->SetColor({1, 1, 1, 0.5f});
            if (change == Raise) tiles[8]->SetSortingOrder(20);
            if (change == Lift || change == Lower) {
                lifted = change == Lift;
                canvas->order = lifted ? 20 : 0;
            }
            if (change == Underlay) Place("glass", {0.3f, -0.3f}, -20)->GetNode().SetParent(root, false);
            const float t = static_cast<float>(f % 9);  // the moving pictures stay in view
            above->GetNode().SetLocalPosition(glm::vec2(0.07f * t - 0.3f, 0.1f));
            if (under) under->GetNode().SetLocalPosition(glm::vec2(0.2f - 0.05f * t, -0.1f));

            test::RunFrame();
            const auto shown = Frame();
            EXPECT_EQ(window->GetRenderer().GetStats().keptCoverage > 0, kept) << name << ", frame " << f;
            EXPECT_EQ(window->GetRenderer().GetStats().kept > 0, passed) << name << ", frame " << f;
            EXPECT_FALSE(land->IsOutOfSight()) << name << ", frame " << f;
            window->GetRenderer().RenderSubtree(*root, GetCameraView(*camera), reference, {1, 1, 1, 1});
            const auto drawn = reference.ReadPixels();
            int largest = 0, differing = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (i % 4 == 3) continue;  // the window's alpha is not part of the picture
                const int d = std::abs(static_cast<int>(shown[i]) - static_cast<int>(drawn[i]));
                largest = std::max(largest, d);
                differing += d > 0;
            }
            EXPECT_LE(largest, lifted ? 1 : tolerance)
                << name << ", frame " << f << ": " << differing << " channels differ";
        }
    }
    Sprites::Remove("portrait");  // its target goes with the test
}

/// A tile of the kept land with a part of its own that sorts above the land, over a moving picture
/// (a stone's top among the pieces), does not keep the walk from passing the land by: within that
/// unchanged tile only the top is drawn. A change to the top is drawn, one to the tile ends the
/// run, and the window always shows what drawing every call shows.
TEST_F(RendererTest, ATileWithAPartAboveTheKeptLandStillLetsTheWalkPassTheLandBy) {
    AddSolidFrame("glass", {40, 160, 90, 128}, 4, 0.4f);
    AddSolidFrame("red", {255, 0, 0, 200}, 4, 0.3f);
    AddSolidFrame("blue", kBlue, 4, 0.3f);
    RenderTexture reference("reference", {kViewPixels, kViewPixels});
    auto root = FreshScene();
    auto land = Node::Create("Land", root);
    land->Add<FixedOrderScope>();
    std::vector<Ref<SpriteRenderer>> tiles;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            tiles.push_back(Place("glass", {x * 0.2f - 0.5f, y * 0.2f - 0.5f}));
            tiles.back()->GetNode().SetParent(land, false);
        }
    auto top = Place("red", {0.05f, 0.1f}, 10);
    top->GetNode().SetParent(tiles[14]->GetNode().Self(), false);
    auto moving = Place("blue", {0, 0}, 5);
    moving->GetNode().SetParent(root, false);

    enum Change { None, TintTop, TintTile };
    const struct {
        Change change;
        bool kept, passed;
    } frames[] = {{None, false, false}, {None, true, false},    {None, true, false},     {None, true, true},
                  {None, true, true},   {TintTop, true, false}, {None, true, false},     {None, true, true},
                  {None, true, true},   {None, true, true},     {TintTile, false, false}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        const auto& [change, kept, passed] = frames[f];
        if (change == TintTop) top->SetColor({1, 1, 0.5f, 1});
        if (change == TintTile) tiles[14]->SetColor({1, 0.5f, 0.5f, 1});
        moving->GetNode().SetLocalPosition(glm::vec2(0.05f * static_cast<float>(f) - 0.3f, 0.1f));

        test::RunFrame();
        const auto shown = Frame();
        const FrameStats& stats = window->GetRenderer().GetStats();
        EXPECT_EQ(stats.keptCoverage > 0, kept) << "frame " << f;
        EXPECT_EQ(stats.kept > 0, passed) << "frame " << f;
        window->GetRenderer().RenderSubtree(*root, GetCameraView(*camera), reference, {1, 1, 1, 1});
        EXPECT_EQ(LargestColourDifference(shown, reference.ReadPixels()), 0) << "frame " << f;
    }
}

/// A steady run above the kept one (a HUD of bands along the top and bottom, over a board whose
/// pictures move) is kept in a picture of its own: shown in its calls' place while they draw the
/// same, dropped for a frame when one of them or the camera changes, and always within the
/// rounding of one more blend of what drawing every call shows.
TEST_F(RendererTest, ASteadyRunAboveMovingPicturesIsShownFromItsOwnPicture) {
    AddSolidFrame("glass", {40, 160, 90, 128}, 4, 0.2f);
    AddSolidFrame("land", {200, 150, 60, 100}, 4, 1.0f);
    AddSolidFrame("red", {255, 0, 0, 200}, 4, 0.3f);
    AddSolidFrame("blue", kBlue, 4, 0.3f);
    RenderTexture reference("reference", {kViewPixels, kViewPixels});
    enum Change { None, Tint, Pan };
    const struct {
        Change change;
        bool kept;  // the bands shown from their picture
    } frames[] = {{None, false}, {None, true}, {None, true}, {Tint, false}, {None, true},
                  {None, true},  {Pan, false}, {None, true}, {None, true}};
    const struct {
        const char* name;
        bool land;  // three layers of steady land under the bands, kept by the first run
    } cases[] = {{"alone", false}, {"above the kept land", true}};
    for (const auto& [name, withLand] : cases) {
        auto root = FreshScene();
        if (withLand)
            for (int layer = 0; layer < 3; ++layer) Place("land", {0, 0})->GetNode().SetParent(root, false);
        std::vector<Ref<SpriteRenderer>> bands;
        for (const float y : {0.4f, 0.2f, -0.2f, -0.4f})
            for (int x = 0; x < 5; ++x) {
                bands.push_back(Place("glass", {x * 0.2f - 0.4f, y}, 10));
                bands.back()->GetNode().SetParent(root, false);
            }
        auto under = Place("red", {0, 0}, 5);  // between the land and the bands
        under->GetNode().SetParent(root, false);
        auto over = Place("blue", {0, 0}, 20);
        over->GetNode().SetParent(root, false);
        for (std::size_t f = 0; f < std::size(frames); ++f) {
            const auto& [change, kept] = frames[f];
            if (change == Tint) bands[7]->SetColor({1, 0.5f, 0.5f, 1});
            if (change == Pan) camera->GetNode().SetLocalPosition(glm::vec2(0.04f, -0.02f));
            const auto t = static_cast<float>(f);
            under->GetNode().SetLocalPosition(glm::vec2(0.2f - 0.04f * t, -0.1f));
            over->GetNode().SetLocalPosition(glm::vec2(0.04f * t - 0.2f, 0.1f));

            test::RunFrame();
            const auto shown = Frame();
            const FrameStats& stats = window->GetRenderer().GetStats();
            EXPECT_EQ(stats.keptAboveCoverage > 0, kept) << name << ", frame " << f;
            if (withLand && f > 0 && change != Pan) EXPECT_GT(stats.keptCoverage, 0) << name << ", frame " << f;
            window->GetRenderer().RenderSubtree(*root, GetCameraView(*camera), reference, {1, 1, 1, 1});
            const auto drawn = reference.ReadPixels();
            const int largest = LargestColourDifference(shown, drawn);
            EXPECT_LE(largest, 1) << name << ", frame " << f;
        }
    }
}

/// Two steady runs above the kept land with a moving picture between them (the board's pieces and
/// the HUD, with creatures walking between) are each kept in a picture of its own. A change in one
/// drops that one for a frame and leaves the other shown; the window always shows, within the
/// rounding of one more blend, what drawing every call shows.
TEST_F(RendererTest, TwoSteadyRunsAboveAMovingPictureAreEachShownFromTheirOwnPicture) {
    AddSolidFrame("glass", {40, 160, 90, 128}, 4, 0.2f);
    AddSolidFrame("pane", {90, 40, 160, 128}, 4, 0.2f);
    AddSolidFrame("land", {200, 150, 60, 100}, 4, 1.0f);
    AddSolidFrame("red", {255, 0, 0, 200}, 4, 0.3f);
    RenderTexture reference("reference", {kViewPixels, kViewPixels});
    auto root = FreshScene();
    for (int layer = 0; layer < 3; ++layer) Place("land", {0, 0})->GetNode().SetParent(root, false);
    // The lower run: two rows of pieces along the bottom; the upper: two bands along the top.
    std::vector<Ref<SpriteRenderer>> pieces, bands;
    for (int x = 0; x < 5; ++x)
        for (const float y : {0.2f, 0.4f}) {
            pieces.push_back(Place("glass", {x * 0.2f - 0.4f, -y}, 10));
            pieces.back()->GetNode().SetParent(root, false);
            bands.push_back(Place("pane", {x * 0.2f - 0.4f, y}, 30));
            bands.back()->GetNode().SetParent(root, false);
        }
    auto mover = Place("red", {0, 0}, 5);  // keeps the pieces apart from the land
    mover->GetNode().SetParent(root, false);
    auto walker = Place("red", {0, 0}, 20);
    walker->GetNode().SetParent(root, false);
    enum Change { None, TintBand, TintPiece };
    const struct {
        Change change;
        float kept;  // screens' worth shown from the pictures above the land: of one run, or both
    } frames[] = {{None, 0},    {None, 0.4f},      {None, 0.8f}, {None, 0.8f}, {TintBand, 0.4f},
                  {None, 0.8f}, {TintPiece, 0.4f}, {None, 0.8f}, {None, 0.8f}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        const auto& [change, kept] = frames[f];
        if (change == TintBand) bands[3]->SetColor({1, 0.5f, 0.5f, 1});
        if (change == TintPiece) pieces[6]->SetColor({1, 0.5f, 0.5f, 1});
        const auto t = static_cast<float>(f);
        mover->GetNode().SetLocalPosition(glm::vec2(0.2f - 0.04f * t, -0.1f));
        walker->GetNode().SetLocalPosition(glm::vec2(0.05f * t - 0.2f, 0.05f));

        test::RunFrame();
        const auto shown = Frame();
        EXPECT_NEAR(window->GetRenderer().GetStats().keptAboveCoverage, kept, 0.01f) << "frame " << f;
        window->GetRenderer().RenderSubtree(*root, GetCameraView(*camera), reference, {1, 1, 1, 1});
        EXPECT_LE(LargestColourDifference(shown, reference.ReadPixels()), 1) << "frame " << f;
    }
}

/// A kept picture that turns out opaque over the whole view (the land at play zoom, over the sky
/// and its drifting clouds) hides what lies below it: from the frame after it was drawn, the
/// moving picture under it is no longer drawn, and the window shows exactly what drawing every
/// call shows. Where the land leaves a gap, what lies below is drawn as before, and the picture
/// is shown blended there and in its place elsewhere: the window still shows what drawing every
/// call shows.
TEST_F(RendererTest, AnOpaqueKeptPictureLeavesWhatItHidesUndrawn) {
    AddSolidFrame("turf", {40, 160, 90, 255}, 4, 0.4f);
    AddSolidFrame("red", {255, 0, 0, 200}, 4, 0.3f);
    AddSolidFrame("blue", kBlue, 4, 0.2f);
    RenderTexture reference("reference", {kViewPixels, kViewPixels});
    enum Change { None, Pan };
    const struct {
        Change change;
        bool kept, hides;  // hides: when the land covers the view
    } frames[] = {{None, false, false}, {None, true, false}, {None, true, true}, {None, true, true},
                  {Pan, false, false},  {None, true, false}, {None, true, true}};
    const struct {
        const char* name;
        bool gap;  // the four tiles nearest the top right corner left out
    } cases[] = {{"covering the view", false}, {"with a gap in a corner", true}};
    for (const auto& [name, gap] : cases) {
        auto root = FreshScene();
        auto under = Place("red", {0.35f, 0.35f}, -10);
        under->GetNode().SetParent(root, false);
        // Tiles overlapping four times over: what they fill is worth keeping.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                if (!gap || x < 4 || y < 4)
                    Place("turf", {x * 0.2f - 0.5f, y * 0.2f - 0.5f})->GetNode().SetParent(root, false);
        auto over = Place("blue", {0, 0}, 10);
        over->GetNode().SetParent(root, false);
        for (std::size_t f = 0; f < std::size(frames); ++f) {
            const auto& [change, kept, hidesInFull] = frames[f];
            const bool hides = hidesInFull && !gap;
            if (change == Pan) camera->GetNode().SetLocalPosition(glm::vec2(0.05f, -0.03f));
            const auto t = static_cast<float>(f);
            under->GetNode().SetLocalPosition(glm::vec2(0.35f - 0.01f * t, 0.35f));
            over->GetNode().SetLocalPosition(glm::vec2(0.04f * t - 0.2f, 0.1f));

            test::RunFrame();
            const auto shown = Frame();
            const FrameStats& stats = window->GetRenderer().GetStats();
            EXPECT_EQ(stats.keptCoverage > 0, kept) << name << ", frame " << f;
            // Shown from a picture drawn in an earlier frame: it and the blue one alone, or the red
            // one under them too.
            if (hidesInFull) EXPECT_EQ(stats.drawCalls, hides ? 2 : 3) << name << ", frame " << f;
            window->GetRenderer().RenderSubtree(*root, GetCameraView(*camera), reference, {1, 1, 1, 1});
            const auto drawn = reference.ReadPixels();
            const int largest = LargestColourDifference(shown, drawn);
            EXPECT_LE(largest, gap ? 1 : 0) << name << ", frame " << f;
        }
    }
}

/// Under a kept picture that is not opaque everywhere (the land seen zoomed out, over a sky that
/// shows at its tiles' edges), a steady picture that opens the frame is kept with the kept
/// picture over it, and shown in place of both where nothing else below reaches; where a moving
/// picture under them reaches, all of it is drawn as before. The window shows the very pixels
/// that drawing it all gives: a frame equals, byte for byte, the last frame that drew everything
/// below with the same pictures in the same places, and every frame lies within the rounding of
/// one more blend of what drawing every call shows, also while the steady picture changes.
TEST_F(RendererTest, ASteadySkyIsShownWithTheKeptPictureOverItWhereNothingMovesBelow) {
    std::vector<std::uint8_t> skyPixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            skyPixels.insert(skyPixels.end(), {static_cast<std::uint8_t>(60 + 40 * x),
                                               static_cast<std::uint8_t>(120 + 30 * y), 230, 255});
    AddFrame("sky", {4, 4}, skyPixels, 1.2f);
    AddSolidFrame("turf", {40, 160, 90, 255}, 4, 0.4f);
    AddSolidFrame("glass", {40, 160, 90, 128}, 4, 0.4f);
    AddSolidFrame("red", {255, 0, 0, 200}, 4, 0.15f);
    AddSolidFrame("blue", kBlue, 4, 0.2f);
    RenderTexture reference("reference", {kViewPixels, kViewPixels});
    auto root = FreshScene();
    auto sky = Place("sky", {0, 0}, -20);
    sky->GetNode().SetParent(root, false);
    auto cloud = Place("red", {0, 0}, -10);
    cloud->GetNode().SetParent(root, false);
    // Opaque tiles on the left, see-through ones on the right, none in the top right corner.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (x < 4 || y < 4)
                Place(x < 3 ? "turf" : "glass", {x * 0.2f - 0.5f, y * 0.2f - 0.5f})->GetNode().SetParent(root, false);
    auto over = Place("blue", {0, 0}, 10);
    over->GetNode().SetParent(root, false);

    enum Change { None, Tint, Pan };
    const struct {
        Change change;
        bool kept, under;  // under: the sky shown from the picture of it and the land
    } frames[] = {{None, false, false}, {None, true, false}, {None, true, true}, {None, true, true},
                  {Tint, true, false},  {None, true, true},  {None, true, true}, {Pan, false, false},
                  {None, true, false},  {None, true, true},  {None, true, true}};
    std::vector<std::vector<std::uint8_t>> shots;
    float drawnBelow = 0;  // what the last frame that drew all below filled
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        const auto& [change, kept, under] = frames[f];
        if (change == Tint) sky->SetColor({0.8f, 1, 0.9f, 1});
        if (change == Pan) camera->GetNode().SetLocalPosition(glm::vec2(0.05f, -0.03f));
        // The cloud crosses opaque and see-through land and the open corner by turns.
        const bool odd = f % 2 == 1;
        cloud->GetNode().SetLocalPosition(odd ? glm::vec2(-0.3f, 0.1f) : glm::vec2(0.35f, 0.35f));
        over->GetNode().SetLocalPosition(odd ? glm::vec2(0.1f, -0.2f) : glm::vec2(-0.2f, 0.2f));

        test::RunFrame();
        shots.push_back(Frame());
        const FrameStats& stats = window->GetRenderer().GetStats();
        EXPECT_EQ(stats.keptCoverage > 0, kept) << "frame " << f;
        if (kept && !under) drawnBelow = stats.coverage;
        // The sky, more than a screen, is no longer drawn over the whole view.
        if (under) EXPECT_LT(stats.coverage, drawnBelow - 0.5f) << "frame " << f;
        // The same pictures in the same places as two frames before, which drew all below.
        if (under && !frames[f - 2].under && frames[f - 2].kept && change == None && frames[f - 1].change == None)
            EXPECT_EQ(shots[f], shots[f - 2]) << "frame " << f;
        window->GetRenderer().RenderSubtree(*root, GetCameraView(*camera), reference, {1, 1, 1, 1});
        EXPECT_LE(LargestColourDifference(shots[f], reference.ReadPixels()), 1) << "frame " << f;
    }
}

TEST_F(RendererTest, ScopesClipAndReorderTheirSubtrees) {
    AddSolidFrame("red", kRed, 4, 0.8f);
    AddSolidFrame("blue", kBlue, 4, 0.8f);
    auto canvas = Node::Create("Canvas");
    canvas->Add<FixedOrderScope>()->order = 10;
    canvas->Add<LeftHalfMask>();
    Place("red", {0, 0})->GetNode().SetParent(canvas, false);
    Place("blue", {0, 0}, 5);  // later in the tree, but under the canvas's order
    const auto rows = Frame();
    EXPECT_EQ(PixelAt(rows, 30, 50), kRed);
    EXPECT_EQ(PixelAt(rows, 70, 50), kBlue) << "clipped away on the right";
}

TEST_F(RendererTest, BatchesSharedPagesAndCullsWhatIsOutOfView) {
    AddSolidFrame("red", kRed);
    AddSolidFrame("blue", kBlue);
    for (int i = 0; i < 200; ++i) Place("red", {(i % 10) * 0.05f - 0.25f, (i / 10) * 0.02f - 0.2f});
    Place("blue", {0, 0}, 1);
    for (int i = 0; i < 30; ++i) Place("blue", {5.0f + i, 0});  // off to the right
    Frame();
    const FrameStats& stats = window->GetRenderer().GetStats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.quads, 201);
    EXPECT_EQ(stats.culled, 30);
}

TEST_F(RendererTest, DrawsASubtreeIntoARenderTexture) {
    AddSolidFrame("blue", kBlue, 4, 0.5f);
    auto root = Node::Create("Portrait");
    Place("blue", {0.25f, 0})->GetNode().SetParent(root, false);
    RenderTexture target("portrait", {20, 10});
    window->GetRenderer().RenderSubtree(*root, {{-0.5f, -0.25f}, {0.5f, 0.25f}}, target);
    const auto rows = target.ReadPixels();
    const auto at = [&](int x, int y) { return rows[(static_cast<std::size_t>(9 - y) * 20 + x) * 4 + 2]; };
    EXPECT_EQ(at(15, 5), 255) << "blue on the right";
    EXPECT_EQ(at(3, 5), 0) << "clear on the left";
    EXPECT_EQ(target.GetFrame().size, glm::vec2(20, 10));
}

/// A drawable whose content lost something it needs.
struct Broken : Drawable {
    void Emit(DrawList&, const DrawKey&) override { throw MissingError("the frame of a deleted item"); }
};

TEST_F(RendererTest, ABrokenDrawableIsAFaultAndTheRestStillDraws) {
    AddSolidFrame("blue", kBlue);
    Node::Create("Broken")->Add<Broken>();
    Place("blue", {0, 0});
    EXPECT_EQ(PixelAt(Frame(), 50, 50), kBlue);
    EXPECT_EQ(Faults::Count(), 1);
    Faults::Reset();
}

TEST_F(RendererTest, AMissingPictureShowsAPlaceholderAndIsAFault) {
    Place("no/such/picture", {0, 0});
    const Color32 c = PixelAt(Frame(), 50, 50);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.b, 255);  // magenta or white checks, never the background alone
    EXPECT_EQ(Faults::Count(), 1);
    Frame();
    EXPECT_EQ(Faults::Count(), 1) << "reported once, not every frame";
    Faults::Reset();
}

TEST_F(RendererTest, LinesFollowTheirNodeWithAnEvenWidth) {
    auto line = Node::Create("Path")->Add<LineRenderer>();
    const glm::vec2 points[] = {{-0.4f, 0}, {0.4f, 0}, {0.4f, 0.3f}};
    line->SetPoints(points);
    line->SetWidth(0.1f);
    line->SetColor({0, 0, 1, 1});
    line->GetNode().SetLocalPosition(glm::vec2(0, -0.2f));
    const auto rows = Frame();
    EXPECT_EQ(PixelAt(rows, 30, 30), kBlue) << "the first segment, moved down with its node";
    EXPECT_EQ(PixelAt(rows, 30, 36), kWhite) << "five pixels either side of it";
    EXPECT_EQ(PixelAt(rows, 90, 55), kBlue) << "the second segment";
    EXPECT_EQ(PixelAt(rows, 90, 30), kBlue) << "the joint has no notch";
}

TEST_F(RendererTest, LoadedTexturesAreListedWithTheirSizes) {
    AddSolidFrame("listed", kRed, 8);
    const auto list = Textures::List();
    const auto it = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.name == "listed"; });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->size, glm::ivec2(8));
    EXPECT_EQ(it->bytes, 8u * 8 * 4 * 4 / 3) << "with the mip chain";
}

/// A line of text centred on its node, in canvas pixels scaled to world units.
struct TextLine : Drawable {
    TextSettings settings;
    std::string text;
    glm::vec2 box{0};
    void Emit(DrawList& list, const DrawKey& key) override {
        TextLayoutResult layout;
        TextLayout::Layout(settings, text, box, layout);
        const glm::vec2 size = glm::max(box, layout.size);
        const glm::mat4 toWorld =
            GetNode().GetWorldMatrix() *
            glm::mat4{{0.01f, 0, 0, 0}, {0, 0.01f, 0, 0}, {0, 0, 1, 0}, {-size.x * 0.005f, -size.y * 0.005f, 0, 1}};
        std::vector<Vertex> scratch;
        EmitText(layout, settings, toWorld, list, key, scratch);
    }
};

TEST_F(RendererTest, TextShowsItsFaceOutlineAndShadowInPlace) {
    AddSolidFrame("red", kRed, 4, 1.0f);
    Place("red", {0, 0});
    auto label = Node::Create("Label")->Add<TextLine>();
    label->SetSortingOrder(1);
    label->text = "I";
    label->settings.size = 80;
    label->settings.color = {1, 1, 1, 1};
    label->settings.outlineWidth = 0.2f;
    label->settings.outlineColor = {0, 0, 1, 1};
    label->settings.shadowOffset = {0, -0.07f};
    label->settings.shadowColor = {0, 0, 1, 1};
    label->text = "=";
    Frame();  // the glyph page goes up; the stem below is added to it afterwards
    label->text = "I";
    const auto rows = Frame();
    // Find the stem: the white run across the middle row.
    int first = -1, last = -1;
    for (int x = 0; x < kViewPixels; ++x)
        if (PixelAt(rows, x, 55) == kWhite) (first < 0 ? first : last) = x, last = x;
    ASSERT_GE(first, 0) << "no white face";
    EXPECT_NEAR((first + last) / 2.0f, 50, 4) << "centred";
    EXPECT_GE(last - first, 8) << "an extra-bold stem at 80 px";
    EXPECT_EQ(PixelAt(rows, last + 5, 55), kBlue) << "outline beside the stem";
    EXPECT_EQ(PixelAt(rows, last + 20, 55), kRed) << "nothing far from it";
    const Color32 edge = PixelAt(rows, last + 1, 55);
    EXPECT_GT(edge.b, 100) << "antialiased into the outline, not into the background";
}

/// A picture of sprites and styled text at the game's size, written to the test folder to look at.
TEST_F(RendererTest, ShowcaseScreenshot) {
    std::string error;
    std::string styles = "content/ui/text_styles.xml";
    for (auto dir = std::filesystem::current_path(); !std::filesystem::exists(dir / styles) && dir != dir.root_path();)
        if (std::filesystem::exists((dir = dir.parent_path()) / styles)) styles = (dir / styles).string();
    ASSERT_TRUE(TextStyles::LoadFile(styles, error)) << error;
    std::vector<std::uint8_t> disc(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(x - 15.5f, y - 15.5f);
            std::uint8_t* p = &disc[(y * 32 + x) * 4];
            p[0] = 0x68, p[1] = 0xc6, p[2] = 0x3e;
            p[3] = static_cast<std::uint8_t>(std::clamp(15.5f - d, 0.0f, 1.0f) * 255);
        }
    AddFrame("disc", {32, 32}, disc, 0.32f);
    AddSolidFrame("paper", {0xff, 0xf0, 0xcb, 255}, 4, 1.0f);
    RenderTexture target("showcase", {720, 400});
    auto root = Node::Create("Showcase");
    const auto add = [&](Ref<Node> node) { node->SetParent(root, false); };
    auto paper = Place("paper", {0, -1.0f});
    paper->GetNode().SetLocalScale(glm::vec3(7.2f, 2.0f, 1));
    add(paper->GetNodeRef());
    for (int i = 0; i < 4; ++i) {
        auto d = Place("disc", {-3.0f + i * 0.9f, 1.2f}, 2);
        d->GetNode().SetLocalScale(0.5f + i * 0.6f);
        add(d->GetNodeRef());
    }
    const struct {
        const char* style;
        const char* text;
        glm::vec2 at;
    } lines[] = {{"title", "Level Complete!", {0, 0.3f}},
                 {"heading", "Clover Hollow", {0, -0.4f}},
                 {"body", "All the land is <color=#2f9446>green</color> again! 合成三个", {0, -0.8f}},
                 {"button", "Collect", {-2.0f, -1.4f}},
                 {"caption", "x250", {2.0f, -1.4f}},
                 {"caption", "g", {2.9f, 1.0f}}};  // drawn 8 times its size below: sharp when zoomed
    for (const auto& line : lines) {
        auto label = Node::Create(line.style)->Add<TextLine>();
        TextStyles::Get(line.style).ApplyTo(label->settings);
        label->text = line.text;
        label->SetSortingOrder(5);
        label->GetNode().SetLocalPosition(line.at);
        if (std::string_view(line.text) == "g") label->GetNode().SetLocalScale(8.0f);
        add(label->GetNodeRef());
    }
    window->GetRenderer().RenderSubtree(*root, {{-3.6f, -2.0f}, {3.6f, 2.0f}}, target, {0.3f, 0.2f, 0.5f, 1});
    const std::string path = ::testing::TempDir() + "torv_showcase.png";
    EXPECT_TRUE(WritePng(path, target.GetSize(), target.ReadPixels()));
    std::cout << "screenshot: " << path << "\n";
}

}  // namespace
}  // namespace torv
