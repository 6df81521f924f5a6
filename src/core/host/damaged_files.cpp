/*
 * Shows a full-screen notice that game files are damaged, either over what is running or as an app
 * of its own. `Show` works out which advice fits, then builds a canvas: a dim that takes the
 * touches, a panel picture and its labels. The picture is painted on the CPU from signed distance
 * functions, shape over shape, and kept in the one static state for reuse. That state also holds
 * the shown flag, which makes further calls to `Show` do nothing until `Reset`.
 */
#include "core/host/damaged_files.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "design_data/localisation/lang_config.h"
#include "engine/app/app.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace torv::core {

namespace fs = std::filesystem;

namespace {

// The panel in canvas units: the dialogs' wooden frame round cream paper, a ribbon across its top.
constexpr float kPanelWidth = 620;
constexpr float kPanelHeight = 600;
// The folded ends reach 4 beyond this width on each side: 350 + 338 + 4 = 692, which still fits
// the 700 of the picture.
constexpr float kRibbonWidth = 676;
constexpr float kRibbonHeight = 100;
/// The picture holds the panel, the ribbon's ends and the panel's shadow.
constexpr int kPictureWidth = 700;
// The panel ends at 56 + 600 = 656 and its shadow fades out at 669, so a taller panel or a lower
// shadow needs a taller picture.
constexpr int kPictureHeight = 680;
/// The panel's top edge, from the picture's top; the ribbon is centred on it.
constexpr float kPanelTop = 56;

// `picture` owns the texture that the panel's image holds by raw pointer, so it must outlive the
// nodes that show it.
struct State {
    bool shown = false;
    fs::path file;
    std::unique_ptr<Texture> picture;
};

State& S() {
    static State state;
    return state;
}

// --- The picture ---------------------------------------------------------------------------------

struct Rgba {
    float r, g, b, a;
};

// Takes 0xRRGGBB and gives straight, not premultiplied, colour: 0xff7552 becomes 1.0, 117/255 and
// 82/255.
constexpr Rgba Hex(std::uint32_t rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// The sheet's ramps: light, base and shade, run from the upper left.
struct Ramp {
    Rgba light, base, shade;
    // The base colour sits at 0.45 rather than halfway: 0 gives light, 0.45 base, 1 shade, and
    // 0.725 is midway between base and shade. `t` is expected in 0 to 1; Mix does not clamp.
    Rgba At(float t) const { return t < 0.45f ? Mix(light, base, t / 0.45f) : Mix(base, shade, (t - 0.45f) / 0.55f); }
};

constexpr Ramp kWood{Hex(0xeab26e), Hex(0xbd783e), Hex(0x8c4b2b)};
constexpr Ramp kPaper{Hex(0xfffbe9), Hex(0xfff0cb), Hex(0xf6dcaa)};
constexpr Ramp kCoral{Hex(0xffb487), Hex(0xff7552), Hex(0xe0474a)};
constexpr Ramp kCoralShade{Hex(0xe86456), Hex(0xc94148), Hex(0x9e2f40)};
constexpr Ramp kGold{Hex(0xfff4a3), Hex(0xffcb2e), Hex(0xf5961b)};
constexpr Rgba kWoodOutline = Hex(0x4f2a1e);
constexpr Rgba kPaperLine = Hex(0x8a5634);
constexpr Rgba kCoralOutline = Hex(0x7a2238);
constexpr Rgba kGoldOutline = Hex(0x8a4512);
constexpr Rgba kDim = Hex(0x2c1462, 0.74f);
constexpr Rgba kHeading = Hex(0x5a2f24);
constexpr Rgba kBody = Hex(0x8a5634);
constexpr float kOutline = 3.6f;

/// Signed distance to a rounded box: negative inside.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // `q` measures from the centre of the corner's arc. With half size 10 and radius 4, a point 13
    // to the right of the centre has q = (7, -6) and gives 7 - 4 = 3 outside; the centre itself
    // has q = (-6, -6) and gives -10.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Signed distance to the line through `a` and `b`, negative on its left going from a to b.
float Side(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = glm::normalize(b - a);
    return (p.x - a.x) * d.y - (p.y - a.y) * d.x;
}

class Painter {
public:
    // The pixels start as zeros, so whatever no shape covers stays transparent.
    Painter(int width, int height) : _w(width), _h(height), _pixels(static_cast<std::size_t>(width * height)) {}

    using Shape = std::function<float(glm::vec2)>;
    using Paint = std::function<Rgba(glm::vec2)>;

    /// Lays a shape over what is painted, its edge smoothed over `soft` pixels.
    void Fill(const Shape& shape, const Paint& paint, float soft = 1) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                // Shapes are sampled at pixel centres, hence the half; y grows downwards in the
                // picture.
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The edge is centred on distance 0: with `soft` 1, a pixel on the edge is half
                // covered, one 0.25 inside gets 0.75, and one 0.5 or more outside gets nothing.
                // `soft` is a divisor and must be above 0.
                const float cover = std::clamp(0.5f - shape(p) / soft, 0.0f, 1.0f);
                if (cover <= 0) continue;
                const Rgba c = paint(p);
                const float a = c.a * cover;
                Rgba& d = _pixels[static_cast<std::size_t>(y * _w + x)];
                // Source-over blending. The incoming colour is multiplied by its alpha here, and
                // the stored pixel already is, so `_pixels` stays premultiplied throughout, as
                // `Bytes` expects.
                d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
            }
    }
    void Fill(const Shape& shape, Rgba colour, float soft = 1) {
        Fill(shape, [colour](glm::vec2) { return colour; }, soft);
    }
    /// A shape in its outline colour, and inside it, `outline` in, its ramp from the upper left.
    void Outlined(const Shape& shape, const Ramp& ramp, Rgba outlineColour, glm::vec2 min, glm::vec2 max,
                  float outline = kOutline) {
        Fill(shape, outlineColour);
        // Adding to a signed distance shrinks the shape, so the outline lies within the shape's
        // own bounds instead of growing past them.
        Fill([&](glm::vec2 p) { return shape(p) + outline; },
             [&](glm::vec2 p) {
                 // The ramp leans mostly downwards: the top right corner of the min-max box gets
                 // 0.3, the bottom left 0.7. Points beyond the box are clamped to the end colours.
                 // `min` and `max` must differ on both axes.
                 const glm::vec2 t = (p - min) / (max - min);
                 return ramp.At(std::clamp(0.3f * t.x + 0.7f * t.y, 0.0f, 1.0f));
             });
    }

    /// Premultiplied bytes, top row first.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        out.reserve(_pixels.size() * 4);
        for (const Rgba& p : _pixels)
            for (float v : {p.r, p.g, p.b, p.a}) out.push_back(static_cast<std::uint8_t>(std::lround(v * 255)));
        return out;
    }

private:
    int _w, _h;
    std::vector<Rgba> _pixels;
};

// Paints from back to front, as each fill covers what came before it; moving a step changes what
// hides what. All coordinates are picture pixels with y down, and the panel spans (40, 56) to
// (660, 656).
std::unique_ptr<Texture> PaintPanel() {
    Painter painter(kPictureWidth, kPictureHeight);
    const float cx = kPictureWidth / 2.0f;
    const glm::vec2 panelMin(cx - kPanelWidth / 2, kPanelTop);
    const glm::vec2 panelMax(cx + kPanelWidth / 2, kPanelTop + kPanelHeight);
    const glm::vec2 panelCentre = (panelMin + panelMax) / 2.0f;
    const glm::vec2 panelHalf = (panelMax - panelMin) / 2.0f;

    // A soft shadow under the panel, then the frame and its paper.
    painter.Fill([&](glm::vec2 p) { return RoundedBox(p, panelCentre + glm::vec2(0, 12), panelHalf, 44) + 6; },
                 Hex(0x2c1462, 0.45f), 14);
    // The shadow before this is shifted down by 12 and shrunk by 6, so its lower edge is at 662.
    // Its softness of 14 spreads 7 to either side, ending at 669.
    const auto frame = [&](glm::vec2 p) { return RoundedBox(p, panelCentre, panelHalf, 44); };
    painter.Outlined(frame, kWood, kWoodOutline, panelMin, panelMax);
    const auto paper = [&](glm::vec2 p) { return RoundedBox(p, panelCentre, panelHalf - glm::vec2(14), 30); };
    // The ramp runs over the panel's bounds, not the paper's own smaller ones, so the paper's
    // extreme corners miss the very ends of the ramp.
    painter.Outlined(paper, kPaper, kPaperLine, panelMin, panelMax, 2.5f);

    // The ribbon's ends, folded behind it, each with a notch; then the band with two seams.
    const float ribbonY = kPanelTop + 8;
    for (const float side : {-1.0f, 1.0f}) {
        const float outer = cx + side * (kRibbonWidth / 2 + 4);
        const float inner = cx + side * (kRibbonWidth / 2 - 64);
        const float top = ribbonY - kRibbonHeight / 2 + 22, bottom = ribbonY + kRibbonHeight / 2 + 20;
        // On the left `outer` is 8 and `inner` 76, on the right 692 and 624, so the two are sorted
        // before they serve as the box's corners.
        const glm::vec2 min(std::min(outer, inner), top), max(std::max(outer, inner), bottom);
        const auto tail = [=](glm::vec2 p) {
            const float box = RoundedBox(p, (min + max) / 2.0f, (max - min) / 2.0f, 6);
            // The notch: a wedge cut into the outer end.
            const glm::vec2 tip(outer - side * 26, (top + bottom) / 2);
            const glm::vec2 a(outer + side * 4, top - 4), b(outer + side * 4, bottom + 4);
            const float wedge =
                side > 0 ? std::max(Side(p, a, tip), Side(p, tip, b)) : std::max(Side(p, tip, a), Side(p, b, tip));
            return std::max(box, -wedge);
        };
        painter.Outlined(tail, kCoralShade, kCoralOutline, min, max);
    }
    // The band spans x 40 to 660, so it overlaps the box of each end by 36 pixels. It is painted
    // after them to lie in front.
    const glm::vec2 bandMin(cx - kRibbonWidth / 2 + 28, ribbonY - kRibbonHeight / 2);
    const glm::vec2 bandMax(cx + kRibbonWidth / 2 - 28, ribbonY + kRibbonHeight / 2);
    const auto band = [&](glm::vec2 p) {
        return RoundedBox(p, (bandMin + bandMax) / 2.0f, (bandMax - bandMin) / 2.0f, 16);
    };
    painter.Outlined(band, kCoral, kCoralOutline, bandMin, bandMax);
    for (const float y : {bandMin.y + 13, bandMax.y - 13})
        painter.Fill(
            [&, y](glm::vec2 p) {
                // Half height and radius are both 1.2, which makes each seam a thin line with
                // round ends.
                return RoundedBox(p, glm::vec2(cx, y), glm::vec2((bandMax.x - bandMin.x) / 2 - 22, 1.2f), 1.2f);
            },
            Hex(0xffd2a6, 0.9f));

    // A gold badge with a mark, under the ribbon: something is wrong, gently.
    const glm::vec2 badge(cx, kPanelTop + 136);
    const auto disc = [&](glm::vec2 p) { return glm::length(p - badge) - 46; };
    // Scaling y by 2.8 before taking the length flattens the circle into an ellipse about 40 by 14
    // in half size. The soft edge is squeezed in the same proportion, so it is narrower above and
    // below than at the sides.
    painter.Fill([&](glm::vec2 p) { return glm::length((p - badge - glm::vec2(6, 44)) * glm::vec2(1, 2.8f)) - 40; },
                 Hex(0x8a5634, 0.25f), 6);
    painter.Outlined(disc, kGold, kGoldOutline, badge - glm::vec2(46), badge + glm::vec2(46));
    painter.Fill([&](glm::vec2 p) { return glm::length((p - badge - glm::vec2(-17, -20)) * glm::vec2(1, 1.5f)) - 11; },
                 Hex(0xffffff, 0.75f), 2);
    const auto bar = [&](glm::vec2 p) {
        const glm::vec2 a = badge + glm::vec2(0, -22), b = badge + glm::vec2(0, 6);
        const glm::vec2 d = p - a, e = b - a;
        // Projects the point on the bar's axis and clamps it to the ends, so the distance is to a
        // segment and the bar gets round caps. The ends must differ, or the division is by zero.
        const float t = std::clamp(glm::dot(d, e) / glm::dot(e, e), 0.0f, 1.0f);
        return glm::length(d - e * t) - 7.5f;
    };
    const auto dot = [&](glm::vec2 p) { return glm::length(p - badge - glm::vec2(0, 25)) - 8.5f; };
    // The smaller of two distances is their union. The bar ends at 13.5 below the badge's centre
    // and the dot starts at 16.5, leaving a gap of 3.
    const auto mark = [&](glm::vec2 p) { return std::min(bar(p), dot(p)); };
    // Subtracting grows the shape, the reverse of `Outlined`, so the white mark painted next keeps
    // its full size. At 3.6 on each part, the outline also fills the gap of 3 between bar and dot.
    painter.Fill([&](glm::vec2 p) { return mark(p) - kOutline; }, kGoldOutline);
    painter.Fill(mark, Hex(0xffffff));

    return Texture::FromPremultipliedRgba("damaged files notice", {kPictureWidth, kPictureHeight}, painter.Bytes());
}

// --- The nodes -----------------------------------------------------------------------------------

Color ToCanvasColour(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

Ref<RectTransform> Box(const Ref<Node>& parent, std::string name, glm::vec2 size, glm::vec2 at) {
    auto node = Node::Create(std::move(name), parent);
    auto rect = node->Add<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

Ref<Text> Label(const Ref<Node>& parent, std::string name, std::string words, float size, Rgba colour, glm::vec2 box,
                glm::vec2 at) {
    auto rect = Box(parent, std::move(name), box, at);
    auto text = rect->GetNode().Add<Text>();
    text->SetText(std::move(words));
    text->SetFontSize(size);
    text->SetColor(ToCanvasColour(colour));
    text->SetAlignment(Alignment::MiddleCenter);
    text->SetWrapping(true);
    // Touches are left to the dim behind the words.
    text->SetRaycastTarget(false);
    return text;
}

/// How the file is named: from the folder that holds the bundles, which the player can find.
std::string Shown(const fs::path& file) {
    const fs::path folder = file.parent_path();
    // Walks up to the nearest folder named "bundles" and names the file from that folder's parent:
    // /game/bundles/ui/a gives bundles/ui/a. The root check ends the walk for absolute paths, as
    // the root is its own parent; relative paths run out to empty. With no such folder only the
    // file name is shown.
    for (fs::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path())
        if (at.filename() == "bundles") return fs::relative(file, at.parent_path()).generic_string();
    return file.filename().generic_string();
}

void Build(const fs::path& file, bool inDataFolder) {
    const DamagedFilesNotice::Words words =
        DamagedFilesNotice::WordsFor(design_data::LangConfig::GetCurrentLanguageCode(), inDataFolder);

    auto root = Node::Create("DamagedFilesNotice");
    auto scaler = root->Add<CanvasScaler>();
    scaler->SetReferenceSize({720, 1280});
    // Tall screens fit the width, wide ones the height, so the panel is whole on both.
    const glm::vec2 screen = Screen::GetSize();
    // The reference ratio is 1280 / 720, about 1.78. A 1080 by 2400 screen has 2.22 and matches
    // the width (0); a 1024 by 768 one has 0.75 and matches the height (1). The floor of 1 keeps a
    // zero width from dividing.
    scaler->SetMatch(screen.y / std::max(screen.x, 1.0f) < 1280.0f / 720.0f ? 1.0f : 0.0f);
    auto canvas = root->Add<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(DamagedFilesNotice::kSortingOrder);
    root->Add<GraphicRaycaster>();

    // The dim takes every touch: nothing below it can be played.
    auto dim = Node::Create("Dim", root);
    dim->Add<RectTransform>()->Stretch(glm::vec4(-200));
    dim->Add<Image>()->SetColor(ToCanvasColour(kDim));

    // Painted once and then reused: `Reset` leaves the picture in place.
    if (!S().picture) S().picture = PaintPanel();
    auto panel = Box(root, "Panel", {kPictureWidth, kPictureHeight}, {0, 20});
    auto picture = panel->GetNode().Add<RawImage>();
    picture->SetTexture(S().picture.get());
    picture->SetRaycastTarget(false);

    // Places in canvas units from the picture's centre, y up.
    const auto fromTop = [](float y) { return kPictureHeight / 2.0f - y; };
    const Ref<Node> at = panel->GetNodeRef();
    const glm::vec2 titleBox(kRibbonWidth - 150, 80);
    const float titleY = fromTop(kPanelTop + 8);
    // The title in white over its ink, as the ribbons' titles are drawn.
    for (const glm::vec2 offset :
         {glm::vec2(-3, 0), glm::vec2(3, 0), glm::vec2(0, 3), glm::vec2(0, -3), glm::vec2(-2, -2), glm::vec2(2, -2),
          glm::vec2(-2, 2), glm::vec2(2, 2), glm::vec2(0, -6), glm::vec2(-2, -6), glm::vec2(2, -6)})
        Label(at, "TitleInk", words.title, 52, kCoralOutline, titleBox, glm::vec2(0, titleY) + offset);
    Label(at, "Title", words.title, 52, Hex(0xfff8dc), titleBox, {0, titleY});

    const float inner = kPanelWidth - 96;
    Label(at, "Body", words.body, 32, kHeading, {inner, 110}, {0, fromTop(kPanelTop + 262)});
    // Without a file the advice moves up into the place of the file lines. With one, its box runs
    // from 501 to 651 from the picture's top, just short of the panel's end at 656, so there is
    // little room for longer advice.
    float adviceTop = kPanelTop + 350;
    if (!file.empty()) {
        Label(at, "FileLabel", words.fileLabel, 26, kBody, {inner, 36}, {0, fromTop(kPanelTop + 346)});
        auto name = Label(at, "File", Shown(file), 26, kHeading, {inner, 64}, {0, fromTop(kPanelTop + 394)});
        name->SetShrinkToFit(true, 22, 26);
        adviceTop = kPanelTop + 440;
    }
    Label(at, "Advice", words.advice, 26, kBody, {inner, 150}, {0, fromTop(adviceTop + 80)});
}

/// The notice as the whole of what runs.
class DamagedFilesApp final : public AppDelegate {
public:
    DamagedFilesApp(fs::path file, fs::path dataFolder) : _file(std::move(file)), _data(std::move(dataFolder)) {}

    void Start() override {
        // The app makes its own camera, as the notice adds only canvas nodes.
        Node::Create("Main Camera")->Add<Camera>();
        DamagedFilesNotice::Show(_file, _data);
    }

    std::string DescribeState() const override {
        return nlohmann::json{{"state", "DamagedFiles"},
                              {"damagedFile", DamagedFilesNotice::GetFile().generic_string()}}
            .dump();
    }

private:
    fs::path _file, _data;
};

}  // namespace

// Only the exact code "fr" gets French; every other code, an empty one included, falls back to
// English. `inDataFolder` changes the advice alone.
DamagedFilesNotice::Words DamagedFilesNotice::WordsFor(std::string_view language, bool inDataFolder) {
    if (language == "fr")
        return {"Fichiers abîmés", "Des fichiers du jeu sont abîmés ou manquants : l'île ne peut pas s'ouvrir.",
                "Fichier en cause :",
                inDataFolder
                    ? "Cette copie est dans le dossier de données du jeu. Supprimez-la, puis relancez le jeu."
                    : "Réinstallez le jeu, ou supprimez ce fichier et lancez make pack, puis relancez le jeu."};
    return {"Files damaged", "Some of the game's files are damaged or missing, so the island cannot open.",
            "The file at fault:",
            inDataFolder ? "This copy is in the game's data folder. Remove it, then start the game again."
                         : "Reinstall the game, or remove this file and run make pack, then start the game again."};
}

void DamagedFilesNotice::Show(const fs::path& file, const fs::path& dataFolder) {
    State& s = S();
    if (s.shown) return;
    // Set before the nodes are built, so a call to `Show` from within `Build` returns at once. The
    // first file reported stays the one shown.
    s.shown = true;
    s.file = file;
    bool inDataFolder = false;
    if (!file.empty() && !dataFolder.empty()) {
        // Compares the paths as text, so the file need not exist. With the data folder /d/game,
        // /d/game/bundles/a gives bundles/a and counts as inside, while /opt/x gives ../../opt/x
        // and does not. An empty result means no relative path exists, and it must be ruled out
        // before the first part is read.
        const fs::path inside = file.lexically_normal().lexically_relative(dataFolder.lexically_normal());
        inDataFolder = !inside.empty() && *inside.begin() != "..";
    }
    Build(file, inDataFolder);
}

bool DamagedFilesNotice::IsShown() {
    return S().shown;
}

// Refers to the shared state, so what it reads changes with `Show` and `Reset`; it is empty when
// no file was named.
const fs::path& DamagedFilesNotice::GetFile() {
    return S().file;
}

// Lets the next `Show` build again. Nodes already built are not touched here.
void DamagedFilesNotice::Reset() {
    S().shown = false;
    S().file.clear();
}

std::unique_ptr<AppDelegate> CreateDamagedFilesApp(fs::path file, fs::path dataFolder) {
    return std::make_unique<DamagedFilesApp>(std::move(file), std::move(dataFolder));
}

}  // namespace torv::core
