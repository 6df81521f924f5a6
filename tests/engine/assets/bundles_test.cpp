/*
 * Writes bundles with the real writer and atlas packer, then reads them back through the table
 * reader, the manifest and the Bundles registry. The fixture packs a small folder in which ui/kit
 * needs art/ui, and tests that want other files or another manifest write them before
 * Bundles::Initialize reads the folder. Requests opened over frames move on only through
 * Bundles::Update, so tests call it in a loop. The registry is global, so TearDown shuts it down
 * before deleting the files.
 */
#include "engine/assets/bundles.h"

#include <fmt/format.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <glm/common.hpp>
#include <thread>

#include "engine/assets/png_image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "pack/atlas_packer.h"
#include "support/engine_test.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::EngineTest;

// Creates the parent folders first, since bundle names such as art/ui contain a slash. An existing
// file is replaced. The stream is a temporary that closes at the end of its statement, so the
// bytes can be read back as soon as this returns.
void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector and no error.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BundleFormat, RoundTripKeepsNamesKindsAndBytes) {
    BundleWriter writer;
    writer.Add("en", AssetKind::Text, "Shop_Title=Shop\n");
    writer.Add("atlas_0.png", AssetKind::Image, std::vector<std::uint8_t>{0, 255, 7});
    // An entry of no bytes is legal and must still appear in the table with its name and kind.
    writer.Add("empty", AssetKind::Bytes, std::string_view());
    const auto file = writer.Finish();

    std::vector<BundleEntry> entries;
    // The reader returns its error as text, so an empty string means success.
    ASSERT_EQ(ReadBundleTable(file, entries), "");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "atlas_0.png");
    EXPECT_EQ(entries[1].kind, AssetKind::Image);
    // Offsets count from the start of the file, not from the end of the table, so an entry is the
    // slice from offset to offset + size.
    EXPECT_EQ(
        std::vector<std::uint8_t>(file.begin() + entries[1].offset, file.begin() + entries[1].offset + entries[1].size),
        (std::vector<std::uint8_t>{0, 255, 7}));
    EXPECT_EQ(entries[2].size, 0u);
}

TEST(BundleFormat, EveryCutAndEveryFlippedByteIsNoticed) {
    BundleWriter writer;
    writer.Add("a", AssetKind::Text, "first");
    writer.Add("b", AssetKind::Text, "second");
    const auto file = writer.Finish();
    std::vector<BundleEntry> entries;
    // Stops one byte before the full size, because the uncut file is the one that must be
    // accepted.
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_NE(ReadBundleTable(std::span(file).first(size), entries), "") << "cut to " << size << " bytes";
    for (std::size_t i = 0; i < file.size(); ++i) {
        auto damaged = file;
        // Flipping one bit changes the byte whatever its value was, so each round really damages
        // the file.
        damaged[i] ^= 0x10;
        EXPECT_NE(ReadBundleTable(damaged, entries), "") << "byte " << i;
    }
}

TEST(BundleFormat, AnEntryCountPastWhatTheTableHoldsIsAnErrorNotAHugeReservation) {
    BundleWriter writer;
    writer.Add("a", AssetKind::Text, "first");
    auto file = writer.Finish();
    // The count stands in the header, outside the table's checksum.
    const std::uint32_t count = 0xF0000003;
    // Overwrites the four bytes at offset 8. The table's checksum still matches afterwards, so
    // only comparing the count with the table's length can catch it.
    std::memcpy(file.data() + 8, &count, sizeof count);
    std::vector<BundleEntry> entries;
    EXPECT_EQ(ReadBundleTable(file, entries), "the entry table is shorter than its entry count");
    // Room for the claimed billions of entries would show in the capacity, so a small one proves
    // that the count was checked before anything was reserved.
    EXPECT_LT(entries.capacity(), 16u);
}

TEST(BundleFormat, ManifestListsDependenciesBeforeTheBundlesThatNeedThem) {
    const Manifest manifest({{"ui/shop", "1", {"ui/kit", "art/shop"}},
                             {"ui/kit", "2", {"art/ui", "ui/styles"}},
                             {"art/shop", "3", {"art/ui"}},
                             {"art/ui", "4", {}},
                             {"ui/styles", "5", {"art/ui", "ui/kit"}}});  // a cycle back to ui/kit
    Manifest read;
    ASSERT_EQ(Manifest::Decode(manifest.Encode(), read), "");
    // Dependencies are walked depth first and each is listed after its own. From ui/shop the walk
    // enters ui/kit, which lists art/ui. It then enters ui/styles, where art/ui is already listed
    // and ui/kit is already being visited, so ui/styles is listed, then ui/kit. Last comes
    // art/shop. The bundle asked for is not in its own list.
    EXPECT_EQ(read.AllDependencies("ui/shop"), (std::vector<std::string>{"art/ui", "ui/styles", "ui/kit", "art/shop"}));
    EXPECT_TRUE(read.AllDependencies("art/ui").empty());

    const std::string text = manifest.Encode();
    // Dropping only the final character leaves text that looks complete, so the line end is what
    // tells a whole manifest from a cut one.
    EXPECT_NE(Manifest::Decode(text.substr(0, text.size() - 1), read), "") << "a last line without its end";
    EXPECT_NE(Manifest::Decode("", read), "");
}

// Names no sprite, so the link from ui/kit to art/ui comes from the manifest alone.
constexpr std::string_view kButton = R"(<Template><Node name="Button"/></Template>)";

TEST(PngImage, DecodesTheStraightPixelsItWasGivenAndRefusesACutFile) {
    // Half-transparent and fully transparent pixels keep their colour: nothing is premultiplied yet.
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 10, 200, 30, 128, 90,  80,  70,  0,
                                            0,   0, 255, 1,   1,  2,   3,  4,   250, 251, 252, 253};
    // Six pixels of four bytes, 24 in all, with alpha running from 0 to 255.
    const auto png = pack::EncodePng(3, 2, rgba);
    PixelImage image;
    ASSERT_EQ(DecodePng(png, image), "");
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, rgba);
    // Cut to nothing, to the 8 bytes of the PNG signature alone, and to half the file, where the
    // header is whole but the picture is not.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{8}, png.size() / 2}) {
        PixelImage damaged;
        EXPECT_NE(DecodePng(std::span(png).first(cut), damaged), "") << cut;
    }
}

/// A packed folder: a picture bundle, a template bundle that needs it, and texts.
class BundlesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test runs at the same time apart, and remove_all drops what an
        // earlier run with the same id may have left.
        _root = fs::temp_directory_path() / fmt::format("torv-bundles-{}", ::getpid());
        fs::remove_all(_root);
        _packed = _root / "packed";
        _data = _root / "data";

        // Four bytes per pixel: 2 * 2 * 4 = 16 here and 4 * 3 * 4 = 48 for the blue one. Blue also
        // has a border, which a test reads back from its sprite.
        pack::Picture red{2, 2, std::vector<std::uint8_t>(16, 255), {}, {0.5f, 0.5f}};
        pack::Picture blue{4, 3, std::vector<std::uint8_t>(48, 128), {1, 1, 1, 1}, {0.5f, 0}};
        const pack::AtlasSprite sprites[] = {{"ui/red", &red}, {"ui/blue", &blue}};
        const auto pages = pack::PackAtlas(sprites);
        BundleWriter art;
        art.Add("atlas_0.png", AssetKind::Image, pack::EncodePng(pages[0].width, pages[0].height, pages[0].rgba));
        // The description names the page by its entry name, so the text passed here must match the
        // name the image was added under.
        art.Add("atlas_0", AssetKind::Atlas, pack::DescribeAtlas(pages[0], "atlas_0.png"));
        Write("art/ui", art);

        BundleWriter kit;
        kit.Add("Button", AssetKind::Template, kButton);
        Write("ui/kit", kit);

        BundleWriter texts;
        texts.Add("en", AssetKind::Text, "Shop_Title=Shop\n");
        Write("data/i18n", texts);

        // The entry gone is listed on purpose without a file, to tell a missing file apart from a
        // name the manifest does not know.
        WriteManifest({{"art/ui", "1", {}}, {"ui/kit", "2", {"art/ui"}}, {"data/i18n", "3", {}}, {"gone", "4", {}}});
    }
    void TearDown() override {
        // Comes first, so that no bundle is still open when its file is deleted or when the engine
        // fixture is taken down.
        Bundles::Shutdown();
        fs::remove_all(_root);
        EngineTest::TearDown();
    }

    // Without a folder the bundle goes among the packed ones. Writing a name again replaces its
    // file, which is how tests swap a bundle.
    void Write(const std::string& name, const BundleWriter& writer, const fs::path& folder = {}) {
        WriteFile((folder.empty() ? _packed : folder) / BundleFileName(name), writer.Finish());
    }
    // The manifest is itself a bundle with a single entry. This writes it whole, so the entries
    // given replace the fixture's list and do not add to it.
    void WriteManifest(std::vector<ManifestEntry> entries) {
        BundleWriter w;
        w.Add(std::string(bundle_format::kManifestAsset), AssetKind::Manifest, Manifest(std::move(entries)).Encode());
        Write(std::string(bundle_format::kManifestName), w);
    }
    // Sleeps a little each round to give the reads time. The limit of 1000 rounds means that a
    // stuck request fails the caller's check and does not hang the run.
    static void UpdateUntilDone(const BundleRequest& request) {
        for (int frame = 0; frame < 1000 && !request.IsDone(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Bundles::Update();
        }
    }

    fs::path _root, _packed, _data;
};

TEST_F(BundlesTest, OpeningABundleOpensWhatItNeedsAndClosingTheLastHandleUnloadsBoth) {
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    auto first = Bundles::Open("ui/kit");
    ASSERT_EQ(first.error, "");
    auto second = Bundles::Open("UI/Kit");  // addresses may come in any letter case
    ASSERT_TRUE(first.handle && second.handle);
    // Both opens gave the same bundle, so the count is shared between the two handles.
    EXPECT_EQ(first.handle->GetReferenceCount(), 2);
    ASSERT_TRUE(Bundles::Find("art/ui"));
    // The test never asked for art/ui by name. It is held only because ui/kit needs it.
    EXPECT_EQ(Bundles::Find("art/ui")->GetReferenceCount(), 2);

    const SpriteFrame* blue = Sprites::Find("ui/blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->size, glm::vec2(4, 3));
    EXPECT_EQ(blue->border, glm::vec4(1, 1, 1, 1));
    ASSERT_TRUE(blue->texture);
    // The frame's share of the page's width must be exactly its 4 pixels, so no padding of the
    // atlas may leak into it.
    EXPECT_EQ(blue->uvMax.x - blue->uvMin.x, 4.0f / static_cast<float>(blue->texture->GetSize().x));
    ASSERT_TRUE(Templates::Find("ui/kit/Button"));
    EXPECT_TRUE(first.handle->GetTemplate("button")) << "asset names compare without letter case";

    // One handle is left, so the bundle and its dependency both have to stay.
    first.handle.Reset();
    EXPECT_TRUE(Bundles::Find("art/ui"));
    // The last handle takes down ui/kit, then art/ui, which nothing needs any more, along with the
    // sprites and templates they had registered.
    second.handle.Reset();
    EXPECT_FALSE(Bundles::Find("art/ui"));
    EXPECT_FALSE(Bundles::Find("ui/kit"));
    EXPECT_FALSE(Sprites::Find("ui/blue"));
    EXPECT_FALSE(Templates::Find("ui/kit/Button"));
}

/// An open bundle keeps the bytes of what is read later, not those of its pictures, which are
/// textures by then.
TEST_F(BundlesTest, AnOpenBundleHoldsItsTextsAndNotItsPictures) {
    BundleWriter mixed;
    // Noise, so that the PNG is not a few bytes long.
    std::vector<std::uint8_t> noise(std::size_t{64} * 64 * 4);
    // Takes bits 24 to 31 of the product, so neighbouring bytes differ widely: i = 0, 1, 2 give 0,
    // 158, 60.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    const auto png = pack::EncodePng(64, 64, noise);
    // The picture stands between two entries that are kept, so dropping its bytes must not shift
    // what the entry after it reads.
    mixed.Add("before", AssetKind::Text, "first words");
    mixed.Add("page.png", AssetKind::Image, png);
    const std::uint8_t three[] = {1, 2, 3};
    mixed.Add("after", AssetKind::Bytes, std::span<const std::uint8_t>(three));
    Write("art/mixed", mixed);
    WriteManifest({{"art/mixed", "5", {}}});
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    auto opened = Bundles::Open("art/mixed");
    ASSERT_EQ(opened.error, "");
    const Bundle& bundle = *opened.handle.Get();

    EXPECT_EQ(bundle.GetText("before"), "first words");
    const auto after = bundle.GetBytes("after");
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), (std::vector<std::uint8_t>{1, 2, 3}));
    // A dropped picture reads as no bytes, while GetImage still gives its texture.
    EXPECT_TRUE(bundle.GetBytes("page.png").empty());
    ASSERT_TRUE(bundle.GetImage("page.png"));
    EXPECT_EQ(bundle.GetImage("page.png")->GetSize(), glm::ivec2(64, 64));
    // 11 bytes of text and 3 of the other entry make 14, with nothing counted for the picture.
    EXPECT_EQ(bundle.GetHeldSize(), std::string_view("first words").size() + 3);
    EXPECT_GT(bundle.GetFileSize(), png.size()) << "the file's size is still told";
}

/// A large bundle with nothing to decode (the sound banks) reads its file in place; its bytes
/// outlive the bundle for those that share them, and stay the same when the packer puts a new
/// file in its place. One with pictures keeps a copy of its other entries, as a small one does.
TEST_F(BundlesTest, ALargeBundleWithNothingToDecodeIsReadInPlace) {
    const std::string large(std::size_t{3} << 19, 'a');  // 1.5 MB
    BundleWriter banks;
    banks.Add("music.bank", AssetKind::Bytes, large);
    banks.Add("note", AssetKind::Text, "first words");
    Write("bank", banks);
    BundleWriter mixed;
    // A tiny picture beside a large text: the file is as large as the other one, so it is the
    // picture that rules out reading in place.
    mixed.Add("page.png", AssetKind::Image, pack::EncodePng(2, 2, std::vector<std::uint8_t>(16, 255)));
    mixed.Add("note", AssetKind::Text, large);
    Write("art/mixed", mixed);
    WriteManifest({{"bank", "6", {}}, {"art/mixed", "7", {}}});
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");

    auto opened = Bundles::Open("bank");
    ASSERT_EQ(opened.error, "");
    EXPECT_TRUE(opened.handle->IsReadInPlace());
    EXPECT_EQ(opened.handle->GetText("note"), "first words");
    // Keeps the bytes alive on its own, apart from the bundle's handle. The view taken next points
    // into them and is valid only as long as this is held.
    std::shared_ptr<const void> shared = opened.handle->ShareBytes();
    const std::optional<std::string_view> kept = opened.handle->GetText("music.bank");
    ASSERT_TRUE(kept);

    // The packer writes a new file beside the old one and renames it over it.
    BundleWriter repacked;
    repacked.Add("music.bank", AssetKind::Bytes, std::string(large.size(), 'b'));
    Write("bank.new", repacked);
    // Renaming changes which file the name leads to and leaves the old file's contents alone, so a
    // reader of the old one still sees them. Writing into the old file would have changed the
    // bytes under the view.
    fs::rename(_packed / BundleFileName("bank.new"), _packed / BundleFileName("bank"));
    // Closes the only handle, so the shared pointer is all that keeps the bytes from here on.
    opened.handle.Reset();
    EXPECT_FALSE(Bundles::Find("bank"));
    EXPECT_EQ(*kept, large) << "the bytes outlive the bundle, unchanged";
    // Let go only after the last use of kept, which would dangle from this line on.
    shared.reset();

    auto withPictures = Bundles::Open("art/mixed");
    ASSERT_EQ(withPictures.error, "");
    EXPECT_FALSE(withPictures.handle->IsReadInPlace());
    EXPECT_EQ(withPictures.handle->GetText("note"), large);
    // Only the text is held, as the picture has become a texture.
    EXPECT_EQ(withPictures.handle->GetHeldSize(), large.size());
}

/// A page not drawn within two seconds of frames of its bundle's opening waits without its pixels,
/// which its PNG gives again, the same, when it is first drawn.
TEST_F(BundlesTest, APageNotDrawnSoonLetsItsPixelsGoUntilItIsDrawn) {
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    auto art = Bundles::Open("art/ui");
    ASSERT_EQ(art.error, "");
    const Texture* page = art.handle->GetImage("atlas_0.png");
    ASSERT_TRUE(page);
    // A copy, because the page drops its own pixels further down and the size is still needed for
    // comparison.
    const std::vector<std::uint8_t> decoded(page->GetPixels().begin(), page->GetPixels().end());
    ASSERT_FALSE(decoded.empty());
    // Two seconds at 60 frames each are 120 updates, the last count at which the pixels must still
    // be there.
    for (int frame = 0; frame < 120; ++frame) Bundles::Update();
    EXPECT_EQ(page->GetPixels().size(), decoded.size()) << "still within the while a screen takes to open";
    // The 121st update passes the limit. Nothing in this test draws the page, so its pixels go.
    Bundles::Update();
    EXPECT_TRUE(page->GetPixels().empty());

    // Opened again after every bundle had settled, it counts its frames afresh.
    art.handle.Reset();
    auto again = Bundles::Open("art/ui");
    ASSERT_EQ(again.error, "");
    // Fetched again, since the earlier pointer belonged to the bundle that was closed.
    const Texture* reopened = again.handle->GetImage("atlas_0.png");
    ASSERT_TRUE(reopened);
    for (int frame = 0; frame < 120; ++frame) Bundles::Update();
    EXPECT_FALSE(reopened->GetPixels().empty());
    Bundles::Update();
    EXPECT_TRUE(reopened->GetPixels().empty());
}

TEST_F(BundlesTest, OpeningOverFramesFinishesOnALaterUpdate) {
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    BundleRequest request = Bundles::OpenAsync("ui/kit");
    // Checked before any Update, so this holds however fast the read itself is.
    EXPECT_FALSE(request.IsDone()) << "nothing is finished before the next update";
    EXPECT_FALSE(Sprites::Find("ui/red"));
    UpdateUntilDone(request);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.GetProgress(), 1.0f);
    BundleResult result = request.TakeResult();
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(Sprites::Find("ui/red"));

    const auto assets = Bundles::ListAssets();
    const auto page =
        std::find_if(assets.begin(), assets.end(), [](const LoadedAsset& a) { return a.name == "atlas_0.png"; });
    ASSERT_NE(page, assets.end());
    // The list must give the size of the decoded texture and not that of the PNG in the file.
    EXPECT_EQ(page->bytes, Bundles::Find("art/ui")->GetImage("atlas_0.png")->GetByteSize()) << "pictures count decoded";

    // The result above still holds ui/kit open, so the request is finished as soon as it is made.
    EXPECT_TRUE(Bundles::OpenAsync("ui/kit").IsDone()) << "an open bundle needs no frame";
}

TEST_F(BundlesTest, OutlinesTracedWhileTheBundleReadsMatchWhatThePageGives) {
    // A diamond (its corners cut away) beside an opaque square, on one page.
    constexpr int kSide = 200;
    pack::Picture diamond{kSide, kSide, std::vector<std::uint8_t>(std::size_t{kSide} * kSide * 4, 0), {}, {0.5f, 0.5f}};
    // Fills the pixels whose centre lies in the diamond, with all distances doubled to stay in
    // whole numbers. At x = 0, y = 99 the sum is 199 + 1 = 200, just inside. At the corner x = 0,
    // y = 0 it is 199 + 199 = 398, so the pixel stays transparent.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (std::abs(2 * x + 1 - kSide) + std::abs(2 * y + 1 - kSide) <= kSide)
                std::fill_n(&diamond.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4], 4, std::uint8_t{255});
    pack::Picture square{
        kSide, kSide, std::vector<std::uint8_t>(std::size_t{kSide} * kSide * 4, 255), {}, {0.5f, 0.5f}};
    const pack::AtlasSprite sprites[] = {{"shapes/diamond", &diamond}, {"shapes/square", &square}};
    const auto pages = pack::PackAtlas(sprites);
    BundleWriter shapes;
    shapes.Add("atlas_0.png", AssetKind::Image, pack::EncodePng(pages[0].width, pages[0].height, pages[0].rgba));
    shapes.Add("atlas_0", AssetKind::Atlas, pack::DescribeAtlas(pages[0], "atlas_0.png"));
    Write("art/shapes", shapes);
    WriteManifest({{"art/shapes", "1", {}}});
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    auto opened = Bundles::Open("art/shapes");
    ASSERT_EQ(opened.error, "");

    const SpriteFrame* drawnDiamond = Sprites::Find("shapes/diamond");
    const SpriteFrame* drawnSquare = Sprites::Find("shapes/square");
    ASSERT_TRUE(drawnDiamond && drawnSquare);
    EXPECT_GE(drawnDiamond->outline.count, 3) << "the cut corners are left out";
    // A fully opaque picture is marked as such at both margins.
    EXPECT_TRUE(drawnSquare->outline.opaque && drawnSquare->closeOutline.opaque);
    // The page is not drawn yet, so its pixels are still there to trace from as adding a frame does.
    for (const SpriteFrame* frame : {drawnDiamond, drawnSquare}) {
        const auto pixels = frame->texture->GetPixels();
        ASSERT_FALSE(pixels.empty());
        const glm::vec2 pageSize(frame->texture->GetSize());
        // Turns the frame's uv corners back into whole pixels. Rounding matters, because a product
        // such as 199.9999 cut down to an integer would move the edge by a pixel.
        const glm::ivec2 at(glm::round(frame->uvMin * pageSize)), end(glm::round(frame->uvMax * pageSize));
        const int width = frame->texture->GetSize().x;
        // Each frame has two outlines, one for each margin. Both must equal what TraceOutline
        // gives from the finished page, so tracing during the read may not change the result.
        for (const auto& [got, want] :
             {std::pair(frame->outline, TraceOutline(pixels, width, at, end - at, kOutlineMargin)),
              std::pair(frame->closeOutline, TraceOutline(pixels, width, at, end - at, kCloseOutlineMargin))}) {
            EXPECT_EQ(got.count, want.count) << frame->name;
            EXPECT_EQ(got.opaque, want.opaque) << frame->name;
            EXPECT_EQ(got.points, want.points) << frame->name;
        }
    }
}

TEST_F(BundlesTest, UnderTheVirtualClockOneUpdateFinishesWhatItPolls) {
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    // With this on, an update waits for its reads, so no sleeping loop is needed here.
    Bundles::SetWaitForReads(true);
    BundleRequest request = Bundles::OpenAsync("ui/kit");
    EXPECT_FALSE(request.IsDone()) << "still a request of the next update";
    Bundles::Update();
    // The setting belongs to the registry and not to the request, so it is put back for whatever
    // runs next.
    Bundles::SetWaitForReads(false);
    EXPECT_TRUE(request.IsDone()) << "a scripted run must not depend on how fast the reads are";
}

TEST_F(BundlesTest, TheCoroutineFormWaitsForTheBundle) {
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    std::optional<BundleResult> got;
    struct Run {
        // A static function with a pointer parameter, so the coroutine's frame has its own copy of
        // all it needs. The optional it points to must outlive the routine.
        static Task<> Load(std::optional<BundleResult>* out) { *out = co_await Bundles::Load("data/i18n"); }
    };
    Routines::Start(Run::Load(&got));
    for (int frame = 0; frame < 1000 && !got; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The update finishes the bundle and the frame after it lets the waiting routine go on, so
        // the loop needs both.
        Bundles::Update();
        test::RunFrame();
    }
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->handle);
    EXPECT_EQ(got->handle->GetText("en"), "Shop_Title=Shop\n");
}

TEST_F(BundlesTest, ACopyInTheDataFolderWins) {
    BundleWriter texts;
    texts.Add("en", AssetKind::Text, "Shop_Title=Market\n");
    // The packed copy stays as it was, with Shop where this one says Market, so the text read back
    // tells which file was used.
    Write("data/i18n", texts, _data / "bundles");
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    auto result = Bundles::Open("data/i18n");
    ASSERT_TRUE(result.handle);
    EXPECT_EQ(result.handle->GetText("en"), "Shop_Title=Market\n");
}

TEST_F(BundlesTest, AMissingOrDamagedManifestIsOneClearError) {
    const fs::path manifest = _packed / bundle_format::kManifestName;
    const auto good = ReadFile(manifest);
    WriteFile(manifest, std::span(good).first(good.size() / 2));
    EXPECT_NE(Bundles::Initialize(_packed, _data).find("damaged"), std::string::npos);
    // A failed start must leave the registry closed and not half filled.
    EXPECT_FALSE(Bundles::IsInitialized());
    fs::remove(manifest);
    EXPECT_NE(Bundles::Initialize(_packed, _data).find("missing"), std::string::npos);
    // Opening without a manifest gives an error as the result, so callers need not ask
    // IsInitialized first.
    EXPECT_NE(Bundles::Open("ui/kit").error, "");
}

TEST_F(BundlesTest, ABadBundleIsAnErrorAtOnceAndAFaultOverFrames) {
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    const auto art = ReadFile(_packed / "art/ui.bundle");
    // Damages only the dependency. The file of ui/kit is whole, so the failure has to travel from
    // art/ui up to the bundle that was asked for.
    WriteFile(_packed / "art/ui.bundle", std::span(art).first(art.size() - 3));

    auto now = Bundles::Open("ui/kit");
    EXPECT_FALSE(now.handle);
    // The error names the file that is broken, not the one that was asked for.
    EXPECT_NE(now.error.find("art/ui"), std::string::npos) << now.error;
    EXPECT_NE(now.error.find("truncated"), std::string::npos) << now.error;
    EXPECT_FALSE(Bundles::Find("ui/kit")) << "the bundle that did open was given back";
    // Opening at once hands the error to the caller and counts no fault. The request over frames,
    // tried next, gives its error and counts one fault as well.
    EXPECT_EQ(Faults::Count(), 0);

    BundleRequest later = Bundles::OpenAsync("ui/kit");
    UpdateUntilDone(later);
    ASSERT_TRUE(later.IsDone());
    EXPECT_NE(later.GetError(), "");
    EXPECT_EQ(Faults::Count(), 1);
    EXPECT_FALSE(later.TakeResult().handle);

    EXPECT_NE(Bundles::Open("gone").error.find("missing"), std::string::npos) << "listed, but no file";
    // This name is not in the manifest, so the error speaks of the manifest and not of a missing
    // file.
    EXPECT_NE(Bundles::Open("never").error.find("manifest"), std::string::npos);

    // What the player is told names each file that failed, once, however often it was asked for.
    const std::vector<fs::path> failed{_packed / "art/ui.bundle", _packed / "gone.bundle"};
    // The art bundle failed twice above, at once and over frames, but stands here once. The
    // unknown name is absent, since it never had a file to blame.
    EXPECT_EQ(Bundles::FailedFiles(), failed);
    ASSERT_EQ(Bundles::Initialize(_packed, _data), "");
    EXPECT_TRUE(Bundles::FailedFiles().empty()) << "a new start forgets them";
}

}  // namespace
}  // namespace torv
