// The kit's widgets as the packer leaves them: every template instances cleanly over the real
// sprites, styles and texts, and the things a player relies on hold (touch areas, the backdrop).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "engine/assets/bundles.h"
#include "engine/canvas/canvas_components.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "engine/text/text_styles.h"
#include "engine/window/window.h"
#include "support/canvas_test.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKitBundle = "ui/kit";
constexpr std::string_view kDemo = "ui/demo/KitDemo";
constexpr float kTouchProbe = 39;  // px off the centre on both axes: inside an 80 x 80 touch area

using TextTable = std::map<std::string, std::string, std::less<>>;

std::vector<RaycastHit> Hits(glm::vec2 screen) {
    std::vector<RaycastHit> hits;
    EventSystem::RaycastAll(screen, hits);
    return hits;
}

/// key=value lines, as the language tables are packed.
TextTable ReadTable(std::string_view text) {
    TextTable table;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its line feed. Adding 1 to npos would wrap round to 0 and hand
        // back the same text for ever, so that case empties the view instead.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The split is at the first '=', so "A=b=c" gives key "A" and value "b=c". A line without
        // '=' is skipped, and of two lines with one key the first is kept.
        if (const auto eq = line.find('='); eq != std::string_view::npos)
            table.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    }
    return table;
}

/// The packed bundles of this build, open for the whole suite: the kit, the demo, the texts.
class KitTest : public test::CanvasTest {
protected:
    static void SetUpTestSuite() {
        // The component types have to be known before any test instances a template that uses
        // them.
        RegisterCanvasComponents();
        const fs::path packed = Bundles::PackedFolderBesideProgram();
        // Returning here leaves the list of bundles empty, which is the sign SetUp looks for to
        // skip a test.
        if (!fs::exists(packed)) return;  // each test says why it is skipped
        const fs::path data = fs::path(::testing::TempDir()) / "torv_kit_data";
        fs::create_directories(data);
        ASSERT_EQ(Bundles::Initialize(packed, data), "");
        // Only these two are opened by name. The kit and the styles are looked up later with Find,
        // so they must have come in along with one of the two.
        for (std::string_view name : {"ui/demo", "data/i18n"}) {
            auto result = Bundles::Open(name);
            ASSERT_EQ(result.error, "") << name;
            // The handles are kept for as long as the suite runs; the bundles are found by name
            // from then on.
            bundles.push_back(std::move(result.handle));
        }
        const auto textStyles = Bundles::Find("ui/styles")->GetText("text_styles");
        ASSERT_TRUE(textStyles);
        std::string error;
        ASSERT_TRUE(TextStyles::Load(*textStyles, error)) << error;
        for (std::string_view language : {"en", "fr"})
            tables[std::string(language)] = ReadTable(Bundles::Find("data/i18n")->GetText(language).value_or(""));
    }
    static void TearDownTestSuite() {
        // The lookup refers to this suite's tables and is global to Text, so it is taken away
        // first. The bundle handles are let go before Bundles shuts down.
        Text::SetKeyLookup({});
        bundles.clear();
        Bundles::Shutdown();
    }

    void SetUp() override {
        // GTEST_SKIP returns from here, so neither the canvas setup below nor the test's body runs
        // without bundles.
        if (bundles.empty()) GTEST_SKIP() << "no packed bundles beside the program; `make test` packs them";
        CanvasTest::SetUp();
        // The lookup outlives a test, and one that switched to French would otherwise pass it on
        // to the next.
        Speak("en");
    }

    static void Speak(const std::string& language) {
        // The callback holds a reference into the map. That stays valid when other languages are
        // added, because a std::map does not move its elements. A language that was never loaded
        // gets an empty table here, so no key is found in it.
        Text::SetKeyLookup([&table = tables[language]](std::string_view key) -> std::optional<std::string> {
            // The table's transparent comparator lets a string_view be looked up without building
            // a string.
            if (auto it = table.find(key); it != table.end()) return it->second;
            return std::nullopt;
        });
    }

    /// An instance under the screen canvas, laid out and woken by a frame.
    Ref<Node> Show(std::string_view id) {
        auto node = Templates::Instantiate(id, normal);
        test::RunFrame();
        return node;
    }

    // Reads the ids from the packed bundle rather than from a list, so a template added to the kit
    // is tested without a change here. An id is the bundle name and the entry name, such as
    // "ui/kit/Toggle".
    static std::vector<std::string> KitTemplates() {
        std::vector<std::string> ids;
        for (const auto& entry : Bundles::Find(kKitBundle)->Entries())
            if (entry.kind == AssetKind::Template) ids.push_back(std::string(kKitBundle) + "/" + entry.name);
        return ids;
    }

    // Empty means that there is no packed build to test.
    static inline std::vector<BundleHandle> bundles;
    // One key table per language code, filled once for the suite.
    static inline std::map<std::string, TextTable> tables;
};

TEST_F(KitTest, EveryKitTemplateAndTheDemoInstanceWithoutAFault) {
    auto ids = KitTemplates();
    // A floor on the number keeps the loop below from passing just because the bundle is empty.
    ASSERT_GE(ids.size(), 20u) << "the kit bundle lost its templates";
    ids.emplace_back(kDemo);
    for (const auto& id : ids) {
        auto node = Show(id);
        ASSERT_TRUE(node) << id;
        // The count is not reset between templates, so after a first fault the later ids fail as
        // well. The first id reported is the one to look at.
        EXPECT_EQ(Faults::Count(), 0) << id;
        // Destroy takes effect at the end of a frame. Running one here clears the tree before the
        // next template comes.
        node->Destroy();
        test::RunFrame();
    }
}

TEST_F(KitTest, WhatTakesATapTakesItAcrossAtLeast80Pixels) {
    const struct {
        const char* id;
        const char* part;  // the node whose art is smaller than a finger, "." for the root
    } cases[] = {{"ui/kit/CloseButton", "Icon"}, {"ui/kit/Button72", "."}, {"ui/kit/RoundButton", "."},
                 {"ui/kit/Toggle", "On"},        {"ui/kit/Tab", "."},      {"ui/kit/CurrencyCounter", "Plus/Icon"}};
    for (const auto& [id, part] : cases) {
        auto node = Show(id);
        ASSERT_TRUE(node) << id;
        const Node* art = std::string_view(part) == "." ? node.Get() : node->TryFind(part);
        ASSERT_NE(art, nullptr) << id << " has no " << part;
        // The probes go round the centre of the art, not of the root: what matters is the place
        // where the player aims.
        const glm::vec3 centre = art->GetWorldPosition();
        const glm::vec2 screen = Camera::Main()->WorldToScreen(centre);
        for (const glm::vec2 offset : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            const auto hits = Hits(screen + offset * kTouchProbe);
            const bool taken = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
                // A hit on any descendant counts for the widget, so the walk climbs from the hit
                // node until it meets the instance or runs out of parents.
                for (const Node* n = hit.node.Get(); n; n = n->GetParent().Get())
                    if (n == node.Get()) return true;
                return false;
            });
            EXPECT_TRUE(taken) << id << ": no hit " << kTouchProbe << " px off the centre at " << offset.x << ","
                               << offset.y;
        }
        node->Destroy();
        test::RunFrame();
    }
}

TEST_F(KitTest, TheDialogBackdropCoversTheScreenAndSwallowsTaps) {
    auto frame = Show("ui/kit/DialogFrame");
    ASSERT_TRUE(frame);
    const auto corners = frame->Get<RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are opposite ones, lower left and upper right, so these two points are
    // enough to bound the rectangle. Half a pixel of slack on the 720 x 1280 screen allows for
    // rounding.
    const glm::vec2 lowerLeft = Camera::Main()->WorldToScreen(corners[0]);
    const glm::vec2 upperRight = Camera::Main()->WorldToScreen(corners[2]);
    EXPECT_LE(lowerLeft.x, 0.5f);
    EXPECT_LE(lowerLeft.y, 0.5f);
    EXPECT_GE(upperRight.x, 719.5f);
    EXPECT_GE(upperRight.y, 1279.5f);
    const auto& backdrop = *frame->Get<Image>();
    EXPECT_NEAR(backdrop.GetColor().a, 0.74f, 0.01f);
    EXPECT_TRUE(backdrop.IsRaycastTarget());

    // A button of the screen below never hears a tap on the dim.
    auto below = Templates::Instantiate("ui/kit/Button96", normal);
    // The button was created after the frame and would lie over it. Moving it to the first place
    // among its siblings puts it behind the backdrop.
    below->SetSiblingIndex(0);
    int clicks = 0;
    below->Get<Button>()->onClick.Connect(below.Get(), [&clicks] { ++clicks; });
    test::RunFrame();
    Tap(At(0, 0));
    test::RunFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(KitTest, ButtonLabelsUseTheButtonStyleOnEveryColourAndHeight) {
    int buttons = 0;
    for (const auto& id : KitTemplates()) {
        // The slash is part of the match: "ui/kit/CloseButton" and "ui/kit/RoundButton" do not
        // contain "/Button" and are passed over.
        if (id.find("/Button") == std::string::npos) continue;
        auto node = Show(id);
        ASSERT_TRUE(node) << id;
        ++buttons;
        const auto* label = node->TryFind("Label");
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->Get<Text>()->GetStyle(), "button") << id;
        EXPECT_TRUE(node->TryGet<Button>()) << id;
        node->Destroy();
        test::RunFrame();
    }
    // 3 plain buttons and 3 x 5 coloured ones make 18. A new height or colour in the kit has to be
    // counted here too.
    EXPECT_EQ(buttons, 18) << "three heights, and five colours of each";
}

TEST_F(KitTest, TheDemoSpeaksFrenchAndItsWidgetsHoldTheirState) {
    // The language is set before the demo is instanced, so its keys are resolved against the
    // French table from the start.
    Speak("fr");
    auto demo = Show(kDemo);
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->Find("Dialog/Title/Title")->Get<Text>()->GetText(), "Bravo\u00a0!")
        << "a space that never breaks before the mark";
    EXPECT_EQ(demo->Find("Dialog/Buttons/Collect/Label")->Get<Text>()->GetText(), "Récupérer");
    EXPECT_EQ(Faults::Count(), 0);

    auto fill = demo->Find("Dialog/Content/Progress/Area/Fill")->Get<RectTransform>();
    // The fill is sized by its anchor: its right edge at 0.65 of the area stands for a bar that is
    // 65% full.
    EXPECT_NEAR(fill->GetAnchorMax().x, 0.65f, 1e-4f) << "the bar's fill follows its value";
    auto sound = demo->Find("Dialog/Content/Sound/Switch");
    EXPECT_TRUE(sound->Find("On")->Get<Image>()->IsEnabled());
    sound->Get<Toggle>()->SetIsOn(false);
    EXPECT_FALSE(sound->Find("On")->Get<Image>()->IsEnabled()) << "off shows the off art";
}

TEST_F(KitTest, AnUnknownTextKeyIsAFaultAndShowsTheKey) {
    auto label = Node::Create("Label", normal);
    label->Add<RectTransform>();
    auto text = label->Add<Text>();
    text->SetTextKey("KitDemo_Title");
    EXPECT_EQ(text->GetText(), "Well Done!");
    EXPECT_EQ(Faults::Count(), 0);
    // With no entry in the table the text falls back to the key itself, and the miss is counted as
    // one fault.
    text->SetTextKey("KitDemo_Missing");
    EXPECT_EQ(text->GetText(), "KitDemo_Missing");
    EXPECT_EQ(Faults::Count(), 1);
    // The fault was provoked on purpose, so the count goes back to zero before the test ends.
    Faults::Reset();
}

/// The demo in both languages, then every kit widget side by side, on a 720 x 1280 screen: pictures written to the
/// test folder to set beside the art.
TEST_F(KitTest, Screenshots) {
    std::string error;
    auto window = Window::Open({{720, 1280}, true, false, "kit"}, error);
    ASSERT_TRUE(window) << error;
    Camera::Main()->SetBackground({0.55f, 0.78f, 0.42f, 1});
    // The frame lays out what was just instanced, then the picture is rendered and read back. In
    // another order the file would show an earlier state.
    const auto shoot = [&](const char* name) {
        test::RunFrame();
        window->Render();
        glm::ivec2 size;
        const auto rows = window->ReadPixels(size);
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(WritePng(path, size, rows));
        std::cout << "screenshot: " << path << "\n";
    };
    for (const std::string language : {"en", "fr"}) {
        Speak(language);
        auto demo = Show(kDemo);
        ASSERT_TRUE(demo);
        shoot(("torv_kit_demo_" + language + ".png").c_str());
        // The demo goes with the next frame, which the next Show runs, so the pictures do not show
        // two demos on top of each other.
        demo->Destroy();
    }
    Speak("en");

    // Rows from the top left, each as tall as its tallest widget.
    constexpr float kGap = 16;
    // Canvas coordinates have their origin in the middle, so the top left corner of the screen is
    // (-360, 640) and the first widget starts at (-344, 624).
    glm::vec2 at{-360 + kGap, 640 - kGap};
    float rowHeight = 0;
    for (const auto& id : KitTemplates()) {
        // The frame and panel are the demo's; buttons show each colour once, at 72 px.
        const bool tallButton = id.find("/Button") != std::string::npos && !id.ends_with("72");
        if (id.ends_with("DialogFrame") || id.ends_with("Panel") || tallButton) continue;
        auto rect = Show(id)->Get<RectTransform>();
        const glm::vec2 size = rect->GetSize();
        // A widget that would pass the right edge at 360 starts a new row: 200 wide at x 200 would
        // end at 400. The old row height is used for the step down before it is set to zero.
        if (at.x + size.x > 360) at = {-360 + kGap, at.y - rowHeight - kGap}, rowHeight = 0;
        // The cursor is a top left corner while the position given is the widget's centre, hence
        // half the size right and down. A first widget of 100 x 72 lands at (-294, 588).
        rect->SetAnchoredPosition(at + glm::vec2(size.x, -size.y) * 0.5f);
        at.x += size.x + kGap;
        rowHeight = std::max(rowHeight, size.y);
    }
    shoot("torv_kit_sheet.png");
    EXPECT_EQ(Faults::Count(), 0);
}

}  // namespace
}  // namespace torv
