/*
 * Builds a board of sprites, a creature, a particle effect, a dialog and a developer window, then
 * replays the effect on a timer. Start opens the bundles and loads the text styles before it
 * builds anything that refers to them by name. Load errors are logged and building goes on, so a
 * missing asset does not stop the scene. Tick and the Sparkle button share _nextBurst: the button
 * only marks the burst as due, and Tick is what restarts it. Quit writes the screenshot if a path
 * was given.
 */
#include "test_scene.h"

#include <fmt/format.h>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/text/text_styles.h"
#include "engine/window/window.h"

namespace torv {

namespace {

/// A developer window in the top corner: the immediate-mode GUI over the scene.
class GuiProbe : public Component {
public:
    // The widgets keep no values here: each call passes in the current member and stores what
    // comes back. Dropping an assignment would lose the user's drag, typing or toggle on the next
    // call.
    void OnGUI() override {
        gui::SetScale(1.5f);
        _rect = gui::Window(
            1, _rect,
            [this](int) {
                // The handle is 1000 wide against a window of 220, so it spans the whole top
                // strip. Its height of 25 matches the Space below, which keeps the first label out
                // of the handle.
                gui::DragWindow({0, 0, 1000, 25});
                gui::Space(25);
                gui::Label(fmt::format("<b>Frames</b> {}  <color=#ffd24a>taps</color> {}", ++_frames, _taps));
                gui::BeginHorizontal();
                // The label above is already formatted by now, so a tap shows in the count from
                // the next call on.
                if (gui::Button("Tap me")) ++_taps;
                _on = gui::Toggle(_on, "开关");
                gui::EndHorizontal();
                _text = gui::TextField(_text);
                _value = gui::HorizontalSlider(_value, 0, 1);
            },
            "<b>GUI</b>");
    }

private:
    gui::Rect _rect{8, 8, 220, 160};
    std::string _text = "text field";
    float _value = 0.4f;
    int _frames = 0, _taps = 0;
    bool _on = true;
};

constexpr float kPlayZoomSize = 6.4f;  // half the view's height in units: 100 px a unit at 1280 px
// From back to front: tiles, the plain props at 0, the creature, the burst and the dialog.
constexpr int kTileOrder = -100, kCreatureOrder = 10, kBurstOrder = 20, kDialogOrder = 1000;
constexpr glm::vec2 kDialogSize{600, 460};
/// A tile's two edges in units, from the corners of the tile art (280 x 148 px).
constexpr glm::vec2 kTileEdgeA{1.84f, 0.48f}, kTileEdgeB{-0.92f, 0.96f};
/// Tiles from the centre outwards along each edge: enough to fill the view.
constexpr glm::ivec2 kTileReach{6, 8};
constexpr glm::vec2 kButtonSize{220, 96};

// A file that cannot be opened gives an empty string and no error of its own, so the loader that
// receives the text is left to report it.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReportErrors(const std::vector<ContentError>& errors) {
    for (const auto& e : errors) Log::Error("{}:{}: {}", e.file, e.line, e.reason);
}

// Returns the transform, not the node; callers go through GetNode() to add the visible component
// and GetNodeRef() to parent children to it.
Ref<RectTransform> Box(const Ref<Node>& parent, std::string name, glm::vec2 size, glm::vec2 at) {
    auto rect = Node::Create(std::move(name), parent)->Add<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

Ref<Text> Label(const Ref<Node>& parent, std::string text, std::string style, glm::vec2 size) {
    auto label = Box(parent, "Label", size, {0, 0})->GetNode().Add<Text>();
    label->SetStyle(std::move(style));
    label->SetText(std::move(text));
    return label;
}

Ref<Node> Sprite(std::string name, const Ref<Node>& parent, const char* sprite, glm::vec2 at, int order) {
    auto node = Node::Create(std::move(name), parent);
    node->SetLocalPosition(at);
    auto renderer = node->Add<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return node;
}

}  // namespace

void TestScene::Start() {
    OpenBundles();
    std::string error;
    if (!TextStyles::LoadFile((_content / "ui" / "text_styles.xml").string(), error)) Log::Error("{}", error);
    auto camera = Node::Create("Main Camera");
    camera->Add<Camera>()->SetOrthographicSize(kPlayZoomSize);
    BuildBoard();
    BuildDialog();
    Node::Create("Developer window")->Add<GuiProbe>();
}

void TestScene::OpenBundles() {
    // Without the packed folder nothing can be opened, so the loop is skipped and _bundles stays
    // empty.
    if (const auto error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), _dataDir); !error.empty()) {
        Log::Error("test scene: {}; every picture is the placeholder (run make pack)", error);
        return;
    }
    for (const char* bundle : kBundles) {
        auto opened = Bundles::Open(bundle);
        if (!opened.error.empty()) Log::Error("test scene: {}", opened.error);
        // The error and the handle are tested separately, so a bundle that reports a problem but
        // still yields a handle is kept. The handles stay in _bundles as long as the scene exists.
        if (opened.handle) _bundles.push_back(std::move(opened.handle));
    }
}

void TestScene::BuildBoard() {
    auto board = Node::Create("Board");
    // Tiles are parallelograms on two edge vectors; far ones are made first, so near ones overlap them.
    struct Cell {
        int x, y;
        glm::vec2 at;
    };
    std::vector<Cell> cells;
    // Both ends are included: 13 columns by 17 rows make 221 tiles. Cell (1, 1) lands at (1.84 -
    // 0.92, 0.48 + 0.96) = (0.92, 1.44).
    for (int y = -kTileReach.y; y <= kTileReach.y; ++y)
        for (int x = -kTileReach.x; x <= kTileReach.x; ++x)
            cells.push_back({x, y, static_cast<float>(x) * kTileEdgeA + static_cast<float>(y) * kTileEdgeB});
    // Different cells can share a height: (2, 0) and (0, 1) both sit at 0.96. The tie goes to the
    // smaller x, which keeps the order fixed although std::sort is not stable.
    std::sort(cells.begin(), cells.end(),
              [](const Cell& p, const Cell& q) { return p.at.y != q.at.y ? p.at.y > q.at.y : p.x < q.x; });
    for (const Cell& cell : cells) {
        // Cell (2, -1) gives 14 - 3 = 11 and is dirt; (1, 0) gives 7 and an odd sum, so grass_a.
        // For negative odd sums the remainder is -1, which still counts as true, so the checker
        // pattern holds across the centre.
        const char* ground = (cell.x * 7 + cell.y * 3) % 11 == 0 ? "test/tile_dirt"
                             : (cell.x + cell.y) % 2             ? "test/tile_grass_a"
                                                                 : "test/tile_grass_b";
        Sprite(fmt::format("tile {},{}", cell.x, cell.y), board, ground, cell.at, kTileOrder);
    }
    Sprite("Sprout", board, "test/sprout", {-2.2f, 4.2f}, 0);
    Sprite("Bud", board, "test/bud", {2.2f, 4.2f}, 0);
    Sprite("Crate", board, "test/crate", {0, 4.6f}, 0);
    BuildCreature(board);
    BuildBurst(board);
}

void TestScene::BuildCreature(const Ref<Node>& board) {
    const auto rig = _content / "rigs" / "test" / "test_creature.xml";
    // The rig has to be loaded before SetRig asks for it by name below.
    ReportErrors(Rigs::Load(ReadText(rig), rig.string()));
    auto creature = Node::Create("Creature", board);
    creature->SetLocalPosition(glm::vec2(-1.6f, -3.6f));
    auto skeleton = creature->Add<Skeleton>();
    skeleton->SetSortingOrder(kCreatureOrder);
    skeleton->SetRig("test_creature");
    skeleton->Play("idle", true);
    skeleton->Play("flap", true, 1);
}

void TestScene::BuildBurst(const Ref<Node>& board) {
    const auto preset = _content / "effects" / "presets" / "sparkle_burst.xml";
    // The preset comes first because the effect on the next line refers to it by name. That effect
    // is written inline, so "test_burst.xml" merely fills the place of a file path.
    ReportErrors(Effects::LoadPreset(ReadText(preset), preset.string()));
    ReportErrors(Effects::Load("test_burst", R"(<effect preset="sparkle_burst"/>)", "test_burst.xml"));
    auto at = Node::Create("Burst", board);
    at->SetLocalPosition(glm::vec2(1.6f, -3.2f));
    _burst = ParticleSystem::Spawn("test_burst", at);
    // Spawn may give an empty reference; Tick then leaves the burst alone.
    if (_burst) _burst->SetSortingOrder(kBurstOrder);
}

void TestScene::BuildDialog() {
    auto canvas = CreateRootCanvas();
    canvas->Get<Canvas>()->SetSortingOrder(kDialogOrder);  // over everything on the board
    auto dialog = Box(canvas->Find("Canvas-Normal"), "Dialog", kDialogSize, {0, 40});
    dialog->GetNode().Add<Image>()->SetSprite("ui/panel");
    // The ribbon is 640 wide, 40 more than the panel, and raised by half the panel's height, 230.
    auto ribbon = Box(dialog->GetNodeRef(), "Ribbon", {kDialogSize.x + 40, 110}, {0, kDialogSize.y / 2});
    ribbon->GetNode().Add<Image>()->SetSprite("ui/ribbon");
    Label(ribbon->GetNodeRef(), "Test scene", "title", {kDialogSize.x, 90});
    Label(dialog->GetNodeRef(), "Tap Sparkle for a burst; drag anywhere.", "body", {kDialogSize.x - 80, 160})
        ->SetWrapping(true);

    // Builds picture, caption and Button on one box and returns the Button, so the caller can
    // connect its click. The two centres are 260 apart and each button is 220 wide, which leaves a
    // gap of 40.
    auto button = [&](const char* name, const char* sprite, const char* text, glm::vec2 at) {
        auto rect = Box(dialog->GetNodeRef(), name, kButtonSize, at);
        rect->GetNode().Add<Image>()->SetSprite(sprite);
        Label(rect->GetNodeRef(), text, "button", kButtonSize);
        return rect->GetNode().Add<Button>();
    };
    auto sparkle = button("Sparkle Button", "ui/button_green_96", "Sparkle", {130, -150});
    // Zero is never later than the clock, so the next Tick fires and the regular interval restarts
    // from there.
    sparkle->onClick.Connect(sparkle.Get(), [this] { _nextBurst = 0; });
    auto close = button("Close Button", "ui/button_coral_96", "Close", {-130, -150});
    // The handler copies the dialog reference, since the local is gone when this function returns.
    // Closing deactivates the node and does not destroy it.
    close->onClick.Connect(close.Get(), [dialog] { dialog->GetNode().SetActive(false); });
}

// Time comes from Clock, not from the frame's delta. The next burst is counted from the tick that
// fired: one at 10.0 s sets 11.5 s, and a long frame delays later bursts instead of making several
// run at once. _nextBurst starts at 0, so the first Tick already plays.
void TestScene::Tick(float) {
    if (!_burst || Clock::Time() < _nextBurst) return;
    _nextBurst = Clock::Time() + kBurstEvery;
    // Particles left from the previous burst are removed first, so each one starts from an empty
    // system.
    _burst->Clear();
    _burst->Play();
}

void TestScene::Quit() {
    if (!_shotPath.empty() && _window) _window->SavePng(_shotPath);  // a failure is logged by the window
}

}  // namespace torv
