/*
 * Runs the packer over a small content tree in a temporary folder and opens the result through the
 * engine, so that what is written and what the game reads are checked against each other. The
 * fixture lays down texts, pictures and one template; the tests add, change or remove single
 * files, call Pack, and look at its report, the output files and their times. Bundles are opened
 * after a successful Pack and after Initialize on the same output folder. The last two tests use
 * no content and check the placeholder reader and the thread pool alone.
 */
#include "pack/pack.h"

#include <fmt/format.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <tuple>

#include "engine/anim/skeleton.h"
#include "engine/anim/source_file.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/scene/template.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "pack/text_stage.h"
#include "pack/thread_pool.h"
#include "support/engine_test.h"

namespace torv::pack {
namespace {

namespace fs = std::filesystem;

// Gives the test templates something for the packer to follow: textKey has to name a known text,
// and sprite makes the template's bundle depend on the atlas with that picture.
struct PackLabel : Component {
    std::string textKey;
    std::string sprite;
    // The names given here are the attribute names that the template texts below use, so the two
    // have to change together.
    static void Describe(ComponentFields<PackLabel>& f) {
        f.Field("textKey", &PackLabel::textKey).Field("sprite", &PackLabel::sprite);
    }
};

// Defines the gradient and the class that the two pictures below use without defining them. Both
// stops of the gradient have one colour, so a pixel of the button has the same value wherever it
// is read.
constexpr std::string_view kLibrary = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <style>.coral { fill: #ff7552; }</style>
  <defs><linearGradient id="leaf"><stop offset="0" stop-color="#68c63e"/><stop offset="1" stop-color="#68c63e"/></linearGradient></defs>
</svg>)svg";
// The four slice numbers differ from each other, so a swapped side would show when they come back
// as the frame's border (4, 5, 6, 7).
constexpr std::string_view kButton =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" data-slice="4 5 6 7">
  <rect width="32" height="16" fill="url(#leaf)"/>
</svg>)svg";
// The pivot is in pixels of the picture: 2 of a width of 8 becomes 0.25 in the packed frame, and 0
// stays 0.
constexpr std::string_view kDot = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-pivot="2 0">
  <rect class="coral" width="8" height="8"/>
</svg>)svg";
// Names a text key and a picture. Only the picture puts a bundle into the dependencies that the
// first test expects of "ui".
constexpr std::string_view kShop = R"(<Template>
  <Node name="Shop"><PackLabel textKey="Shop_Title" sprite="ui/button"/></Node>
</Template>)";

// Gives each test a valid content tree to start from, which packs without errors until the test
// changes it.
class PackTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentTypes::Register<PackLabel>("PackLabel");
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        _root = fs::temp_directory_path() / fmt::format("torv-pack-{}", ::getpid());
        // Clears what an earlier test or run left under this name. It also lets a test call SetUp
        // again in its middle and get the plain tree back without any output.
        fs::remove_all(_root);
        _options.content = _root / "content";
        _options.out = _root / "bundles";
        _options.jobs = 3;
        Write("texts/en/shop.txt", "# the shop\nShop_Title=Shop\nShop_Price=Costs {0}\n");
        // The French file ends its lines with CR LF and the English one with LF, so both kinds go
        // through the packer; the packed text is expected with LF alone.
        Write("texts/fr/shop.txt", "Shop_Title=Boutique\r\nShop_Price=Coûte {0}\r\n");
        Write("art/lib/sheet.svg", kLibrary);
        Write("art/ui/button.svg", kButton);
        Write("art/ui/dot.svg", kDot);
        Write("ui/templates/Shop.xml", kShop);
    }
    // Closes the bundles while their files still exist and before the base fixture is taken down.
    // This also runs after tests that never initialized Bundles or have shut them down already.
    void TearDown() override {
        Bundles::Shutdown();
        fs::remove_all(_root);
        EngineTest::TearDown();
    }

    // Takes a path below the content folder and replaces the whole file if there is one. Binary
    // mode keeps the line ends as given, and the unnamed stream closes at the end of its
    // statement, so the file is complete when Pack reads it.
    void Write(const std::string& file, std::string_view text) {
        const fs::path path = _options.content / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    /// Every file of the output with its time of last change.
    std::map<fs::path, fs::file_time_type> Snapshot() const {
        // Comparing two of these maps shows files that were added, removed or written again. Paths
        // with ".cache" in them are left out, so a change there does not count. The output folder
        // has to exist, or the iterator throws; call this after a pack that succeeded.
        std::map<fs::path, fs::file_time_type> files;
        for (const auto& e : fs::recursive_directory_iterator(_options.out))
            if (e.is_regular_file() && e.path().string().find(".cache") == std::string::npos)
                files[e.path()] = e.last_write_time();
        return files;
    }
    // Joins the general failure text and one line per content error, so that a failed assertion
    // shows both.
    static std::string ErrorsOf(const PackReport& r) {
        std::string s = r.failure;
        for (const auto& e : r.errors) s += Describe(e) + "\n";
        return s;
    }

    // Holds the content, the bundles and the game's data folder side by side, so removing it takes
    // away everything a test wrote.
    fs::path _root;
    PackOptions _options;
};

TEST_F(PackTest, PackedBundlesOpenInTheGameWithFramesPixelsTextsAndTemplates) {
    const PackReport report = Pack(_options);
    ASSERT_TRUE(report.Ok()) << ErrorsOf(report);
    // Initialize returns an error text, and an empty one means success. The error member of an
    // opened bundle is read the same way.
    ASSERT_EQ(Bundles::Initialize(_options.out, _root / "data"), "");
    const auto* shop = Bundles::GetManifest().Find("ui");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->dependencies, (std::vector<std::string>{"art/ui"})) << "the template's sprite";

    // Opening "ui" brings in "art/ui" as its dependency, which is why the sprites and the atlas
    // page are found below without that bundle being opened by name.
    auto ui = Bundles::Open("ui");
    ASSERT_EQ(ui.error, "");
    EXPECT_TRUE(Templates::Find("ui/Shop"));
    const SpriteFrame* button = Sprites::Find("ui/button");
    const SpriteFrame* dot = Sprites::Find("ui/dot");
    ASSERT_TRUE(button && dot);
    EXPECT_EQ(button->size, glm::vec2(32, 16));
    EXPECT_EQ(button->border, glm::vec4(4, 5, 6, 7));
    EXPECT_EQ(dot->pivot, glm::vec2(0.25f, 0)) << "the pivot is written in pixels";

    // The page's pixels: the library's gradient and class reached the pictures, and the padding
    // repeats each picture's edge. Those looked at are opaque, so premultiplying left them as drawn.
    const Texture* page = Bundles::Find("art/ui")->GetImage("atlas_0.png");
    ASSERT_TRUE(page);
    const glm::ivec2 size = page->GetSize();
    const auto rgba = page->GetPixels();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size.x) * size.y * 4) << "not uploaded: no window";
    // Reads one pixel of the page, counted from the picture's first pixel; dx and dy may point
    // outside the picture to reach its padding. The page is stored row by row with four bytes a
    // pixel: on a page 64 wide, x 10 and y 2 start at byte (2 * 64 + 10) * 4 = 552.
    auto pixel = [&](const SpriteFrame& f, int dx, int dy) {
        const int x = static_cast<int>(f.uvMin.x * size.x) + dx, y = static_cast<int>(f.uvMin.y * size.y) + dy;
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
        return fmt::format("#{:02x}{:02x}{:02x}{:02x}", p[0], p[1], p[2], p[3]);
    };
    // The middle of each picture is read here, away from its borders.
    EXPECT_EQ(pixel(*button, 16, 8), "#68c63eff");
    EXPECT_EQ(pixel(*dot, 4, 4), "#ff7552ff");
    // Column -1 lies just left of the 8 pixel wide dot and column 8 just right of it. If the
    // padding differed from the edge, linear filtering would mix a foreign colour into the
    // picture's border.
    EXPECT_EQ(pixel(*dot, -1, 0), pixel(*dot, 0, 0));
    EXPECT_EQ(pixel(*dot, 8, 7), pixel(*dot, 7, 7));

    auto texts = Bundles::Open("data/i18n");
    ASSERT_TRUE(texts.handle);
    // The keys come out sorted, Shop_Price before Shop_Title, though the source file has them the
    // other way round.
    EXPECT_EQ(texts.handle->GetText("fr"), "Shop_Price=Coûte {0}\nShop_Title=Boutique\n");
    EXPECT_TRUE(Bundles::Open("fonts").handle->Find("Dosis-ExtraBold.otf"));

    // The game's face comes with fields made ahead, the same as FreeType makes them at run time.
    auto fields = Bundles::Open("fonts/fields");
    ASSERT_EQ(fields.error, "");
    const Font* face = Fonts::Default();
    ASSERT_TRUE(face);
    // Plain letters, one with a descender, a digit and two characters outside ASCII. Fields are
    // looked up by the face's hash and the glyph index, not by the character.
    for (const char32_t c : {U'A', U'g', U'7', U'\u00e9', U'\u2026'}) {
        const std::uint32_t glyph = face->GlyphIndex(c);
        const GlyphField* packed = GlyphFields::Find(face->GetHash(), glyph);
        ASSERT_TRUE(packed) << static_cast<std::uint32_t>(c);
        GlyphField rendered;
        ASSERT_TRUE(RenderGlyphField(*face, glyph, rendered));
        // Position, size and rows all have to match exactly, so that text looks the same whether a
        // field was packed or is rendered when it is first needed.
        EXPECT_EQ(std::tie(packed->left, packed->top, packed->width, packed->height),
                  std::tie(rendered.left, rendered.top, rendered.width, rendered.height));
        EXPECT_EQ(packed->rows, rendered.rows) << static_cast<std::uint32_t>(c);
    }
    EXPECT_FALSE(GlyphFields::Find(face->GetHash(), face->GlyphIndex(U' '))) << "a space draws nothing";
    // The opened handles are still in scope, so it is Shutdown itself that has to take the fields
    // away. The default face is used once more after this and has to outlive the bundles.
    Bundles::Shutdown();
    EXPECT_FALSE(GlyphFields::Find(face->GetHash(), face->GlyphIndex(U'A'))) << "closing the bundles takes them away";
}

TEST_F(PackTest, WorldObjectTemplatesGoIntoMapBundlesByFolder) {
    Write("map/templates/element/flower_1.xml",
          "<Template>\n  <Node name=\"flower_1\"><PackLabel sprite=\"ui/dot\"/></Node>\n</Template>");
    const PackReport report = Pack(_options);
    ASSERT_TRUE(report.Ok()) << ErrorsOf(report);
    ASSERT_EQ(Bundles::Initialize(_options.out, _root / "data"), "");
    const auto* element = Bundles::GetManifest().Find("map/element");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->dependencies, (std::vector<std::string>{"art/ui"}));
    auto map = Bundles::Open("map/element");
    ASSERT_EQ(map.error, "");
    EXPECT_TRUE(Templates::Find("map/element/flower_1"));
}

TEST_F(PackTest, AnUnchangedPackTouchesNothingAndAChangeRebuildsOnlyItsBundle) {
    const PackReport first = Pack(_options);
    ASSERT_TRUE(first.Ok()) << ErrorsOf(first);
    const auto before = Snapshot();

    const auto start = std::chrono::steady_clock::now();
    const PackReport second = Pack(_options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(second.Ok()) << ErrorsOf(second);
    EXPECT_EQ(second.built, 0);
    // Each bundle of the first run has to be counted as kept. The snapshot then shows that kept
    // files were not even rewritten with equal bytes, since that would change their times.
    EXPECT_EQ(second.kept, first.built);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_LT(seconds, 5.0) << "an unchanged pack only reads and hashes";

    // Finds the first match, which is the width in the svg tag, and turns its 8 into a 9. The
    // picture stays valid and the rect keeps its width of 8.
    Write("art/ui/dot.svg", std::string(kDot).replace(std::string(kDot).find("8\" height"), 1, "9"));
    const PackReport third = Pack(_options);
    ASSERT_TRUE(third.Ok()) << ErrorsOf(third);
    // Only the atlas is built again. The "ui" bundle depends on it by name and stays as it is.
    EXPECT_EQ(third.built, 1);
    // This was the only template under ui, so its bundle has nothing left to hold and its file has
    // to go from the output.
    fs::remove(_options.content / "ui/templates/Shop.xml");
    const PackReport fourth = Pack(_options);
    EXPECT_EQ(fourth.removed, 1);
    EXPECT_FALSE(fs::exists(_options.out / "ui.bundle"));
}

TEST_F(PackTest, AMalformedPictureStopsThePackAndLeavesTheLastGoodBundles) {
    ASSERT_TRUE(Pack(_options).Ok());
    const auto before = Snapshot();

    const struct {
        const char* svg;
        int line;
        const char* reason;
    } cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">\n<rect/>\n<g></svg>", 3, "malformed SVG"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect/></svg>", 1, "width and height"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" data-slice=\"1 2\"/>", 1, "four numbers"},
    };
    // The cases overwrite one file, so each leaves exactly one mistake in the tree and exactly one
    // error is expected.
    for (const auto& c : cases) {
        Write("art/ui/broken.svg", c.svg);
        const PackReport report = Pack(_options);
        ASSERT_EQ(report.errors.size(), 1u) << ErrorsOf(report);
        EXPECT_EQ(report.errors[0].file, "content/art/ui/broken.svg");
        EXPECT_EQ(report.errors[0].line, c.line);
        EXPECT_NE(report.errors[0].reason.find(c.reason), std::string::npos) << report.errors[0].reason;
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(fs::exists(_options.out / ".staging"));
    }
}

TEST_F(PackTest, ContentThatDisagreesIsRefusedWithFileLineAndMend) {
    const struct {
        const char* file;
        const char* text;
        const char* where;
        const char* reason;
    } cases[] = {
        {"texts/fr/shop.txt", "Shop_Title=Boutique\n", "content/texts/en/shop.txt:3", "no text in 'fr'"},
        {"texts/fr/shop.txt", "Shop_Title=Boutique\nShop_Price=Coûte {1}\n", "content/texts/fr/shop.txt:2",
         "placeholders {1} here but {0}"},
        {"texts/en/tips.txt", "\nShop_Title=Again\n", "content/texts/en/tips.txt:2",
         "already defined at content/texts/en/shop.txt:2"},
        {"texts/en/shop.txt", "Shop_Title=Shop\nShop_Price\n", "content/texts/en/shop.txt:2", "key=value"},
        {"ui/templates/Shop.xml",
         "<Template>\n<Node name=\"Shop\"><PackLabel textKey=\"Shop_Titel\"/></Node></Template>",
         "content/ui/templates/Shop.xml:2", "no text key 'Shop_Titel'"},
        {"ui/templates/Shop.xml", "<Template>\n\n<Node name=\"Shop\"><Lable/></Node></Template>",
         "content/ui/templates/Shop.xml:3", "unknown component 'Lable'"},
    };
    for (const auto& c : cases) {
        // Restores the plain tree and removes the last case's file, so that mistakes do not add
        // up. It also empties the output, which the check for a missing manifest relies on.
        SetUp();
        Write(c.file, c.text);
        const PackReport report = Pack(_options);
        ASSERT_FALSE(report.errors.empty()) << c.file << ": " << c.text;
        const std::string first = Describe(report.errors[0]);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file and line.
        EXPECT_EQ(first.rfind(c.where, 0), 0u) << first;
        EXPECT_NE(first.find(c.reason), std::string::npos) << first;
        EXPECT_FALSE(fs::exists(_options.out / bundle_format::kManifestName)) << "nothing was written";
    }
}

TEST_F(PackTest, SoundListsBecomeBanksThatOpenWithTheirBundle) {
    Write("sound/ui/pop.sox", "synth 0.1 sine 440 fade q 0.004 0.1 0.05\n");
    // The list's file name gives the bank, so ui.sounds becomes "ui.bank", and the recipe's path
    // is taken from the folder that holds the list.
    Write("sound/ui.sounds", "# the interface\nevent:/ui/pop  ui/pop.sox  volume 0.5\n");
    const PackReport report = Pack(_options);
    ASSERT_TRUE(report.Ok()) << ErrorsOf(report);
    ASSERT_EQ(Bundles::Initialize(_options.out, _root / "data"), "");
    auto sound = Bundles::Open("bank");
    ASSERT_TRUE(sound.handle) << sound.error;
    EXPECT_TRUE(AudioBanks::IsLoaded("ui.bank"));
    EXPECT_TRUE(AudioBanks::FindEvent("event:/ui/pop"));
    // Gives up the one handle to the bundle, after which the bank has to be unloaded.
    sound.handle.Reset();
    EXPECT_FALSE(AudioBanks::IsLoaded("ui.bank")) << "the bank goes with its bundle";

    Write("sound/ui.sounds", "event:/ui/pop  ui/missing.sox\n");
    const PackReport bad = Pack(_options);
    ASSERT_FALSE(bad.errors.empty());
    EXPECT_EQ(bad.errors[0].file, "content/sound/ui.sounds");
    EXPECT_EQ(bad.errors[0].line, 1);
}

TEST_F(PackTest, SkinsArePackedAfterTheRigsTheyDressAndNameOnlyKnownRigs) {
    // The skin's file sorts before its rig's. Dots stand in for the pieces' pictures.
    constexpr const char* kPieces[] = {"body", "head", "arm", "leg", "tail", "eyes_open", "eyes_closed"};
    // The rig files below are the checkout's own, so a picture has to exist for each piece they
    // name.
    for (const char* creature : {"sprout", "ember"})
        for (const char* piece : kPieces) Write(std::string("art/creatures/") + creature + "/" + piece + ".svg", kDot);
    Write("rigs/a_ember.xml", test::ReadSourceFile("content/rigs/biped_ember.xml"));
    Write("rigs/biped.xml", test::ReadSourceFile("content/rigs/biped.xml"));
    // A lost picture is caught in the skin though it is checked before its rig is loaded.
    fs::remove(_options.content / "art/creatures/ember/tail.svg");
    const PackReport missing = Pack(_options);
    ASSERT_EQ(missing.errors.size(), 1u) << ErrorsOf(missing);
    EXPECT_EQ(missing.errors[0].file, "content/rigs/a_ember.xml");
    // The number comes from the checkout's biped_ember.xml; moving lines there changes what is
    // expected here.
    ASSERT_EQ(missing.errors[0].line, 3);
    Write("art/creatures/ember/tail.svg", kDot);
    const PackReport report = Pack(_options);
    ASSERT_TRUE(report.Ok()) << ErrorsOf(report);
    ASSERT_EQ(Bundles::Initialize(_options.out, _root / "data"), "");
    auto rigs = Bundles::Open("anim/rigs");
    ASSERT_TRUE(rigs.handle) << rigs.error;
    ASSERT_EQ(rigs.handle->Entries().size(), 2u);
    // The rig comes first in the bundle though a_ember sorts before biped, because a skin can be
    // loaded only once its rig is there.
    EXPECT_EQ(rigs.handle->Entries()[0].name, "biped");
    EXPECT_TRUE(Rigs::Find("biped"));
    EXPECT_EQ(Faults::Count(), 0) << "the skin found its rig";

    // No file in this tree defines a rig called "quadruped".
    Write("rigs/a_ember.xml", "<skin rig=\"quadruped\" name=\"ember\"/>");
    EXPECT_FALSE(Pack(_options).Ok()) << "a skin of an unknown rig";
}

// Follows a chain of bundles: npc/npc_7 needs anim/rigs for its Skeleton, and anim/rigs needs
// art/creatures/sprout for the pieces. The manifest lists just the direct step for each, yet
// opening the model has to bring in the whole chain.
TEST_F(PackTest, CreatureModelsHaveBundlesOfTheirOwnThatOpenTheRigAndItsPieces) {
    constexpr const char* kPieces[] = {"body", "head", "arm", "leg", "tail", "eyes_open", "eyes_closed"};
    for (const char* piece : kPieces) Write(std::string("art/creatures/sprout/") + piece + ".svg", kDot);
    Write("rigs/biped.xml", test::ReadSourceFile("content/rigs/biped.xml"));
    Write(
        "npc/npc_7/npc_7.xml",
        "<Template>\n  <Node name=\"Npc_7\"><Node name=\"base\"><Skeleton rig=\"biped\"/></Node></Node>\n</Template>");
    const PackReport report = Pack(_options);
    ASSERT_TRUE(report.Ok()) << ErrorsOf(report);
    ASSERT_EQ(Bundles::Initialize(_options.out, _root / "data"), "");
    const auto* model = Bundles::GetManifest().Find("npc/npc_7");
    ASSERT_TRUE(model) << "a model lies where its name puts it";
    EXPECT_EQ(model->dependencies, (std::vector<std::string>{"anim/rigs"}));
    const auto* rigs = Bundles::GetManifest().Find("anim/rigs");
    ASSERT_TRUE(rigs);
    EXPECT_EQ(rigs->dependencies, (std::vector<std::string>{"art/creatures/sprout"})) << "the pieces' atlas";
    auto opened = Bundles::Open("npc/npc_7");
    ASSERT_EQ(opened.error, "");
    EXPECT_TRUE(Templates::Find("npc/npc_7/npc_7"));
    EXPECT_TRUE(Rigs::Find("biped"));
    EXPECT_TRUE(Sprites::Find("creatures/sprout/head"));
}

TEST(TextStage, PlaceholdersAreNumberedBracesButNotDoubledOnes) {
    // A format after the colon is ignored and a repeated number counts once, so "{1:d4} coins,
    // {1}" gives {1}. A name in braces and a brace that is never closed give nothing.
    const struct {
        const char* text;
        std::set<int> placeholders;
    } cases[] = {
        {"{0} of {1}", {0, 1}}, {"{1:d4} coins, {1}", {1}}, {"{{0}} is literal", {}}, {"{x} {", {}}, {"{12}", {12}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceholdersOf(c.text), c.placeholders) << c.text;
}

TEST(ThreadPool, NestedLoopsFinishAndErrorsReachTheCaller) {
    // The eight outer bodies outnumber the two threads, and each waits for an inner loop on the
    // same pool. If waiting merely blocked a thread, the inner loops could find none free and the
    // test would hang.
    ThreadPool pool(2);
    std::atomic<int> sum{0};
    ParallelFor(pool, 8, [&](std::size_t i) {
        ParallelFor(pool, 8, [&](std::size_t j) { sum += static_cast<int>(i * 8 + j); });
    });
    // i * 8 + j takes each value from 0 to 63 once, which sums to 2016. An index that was skipped
    // or run twice would change the sum.
    EXPECT_EQ(sum, 63 * 64 / 2);
    // The exception has to come out of ParallelFor itself; one that left a thread's own function
    // would end the program.
    EXPECT_THROW(ParallelFor(pool, 4,
                             [](std::size_t i) {
                                 if (i == 2) throw std::runtime_error("bad");
                             }),
                 std::runtime_error);
}

}  // namespace
}  // namespace torv::pack
