// The debugger's pages: the log list's counts, filters and selection, the value texts of the
// information pages, the memory samples and the size texts, and the settings' limits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "debug/udebug/info_pages.h"
#include "debug/udebug/log_page.h"
#include "debug/udebug/profiler_pages.h"
#include "debug/udebug/setting_page.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "pack/atlas_packer.h"
#include "support/engine_test.h"

namespace torv::udebug::debug::debug_item {
namespace {

using Type = LogDebuggerItem::LogType;

/// A log page with one entry of each kind, oldest first.
class LogPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.Dispose();  // only the entries given here
        // The order fixes the indexes used below: 0 log, 1 warning, 2 error, 3 assertion, 4
        // exception. HandleLog still takes entries after Dispose.
        for (const Type type : {Type::Log, Type::Warning, Type::Error, Type::Assert, Type::Exception})
            page.HandleLog(fmt::format("m{}", static_cast<int>(type)), "trace", type);
    }
    /// The shown entries, with the toggle of `pressed` reading on (or the selected one's, kept).
    std::vector<std::size_t> Pass(std::optional<std::size_t> pressed = std::nullopt, bool keepSelection = true) {
        page.GetLogs();
        // The callback stands in for the drawn toggle: it gets an entry's index and whether it is
        // selected, and returns the new state. Pressing inverts that state, so a second press on
        // the same entry deselects it.
        return page.PassList([&](std::size_t index, bool selected) {
            return (pressed && index == *pressed) ? !selected : (keepSelection && selected);
        });
    }
    LogDebuggerItem page;
};

TEST_F(LogPageTest, EveryKindIsCountedAndExceptionsAreNeverHidden) {
    EXPECT_EQ(Pass().size(), 5u);
    EXPECT_EQ(page.GetInfoCount(), 1u);
    EXPECT_EQ(page.GetWarningCount(), 1u);
    // The counts come to 1 + 1 + 2 = 4 for five entries: the exception is in none of them.
    EXPECT_EQ(page.GetErrorCount(), 2u);  // the assertion counts as an error

    page._isShowInfo = page._isShowWarning = page._isShowError = false;
    // With all three filters off only index 4 is left. The counts cover hidden entries too, so
    // they don't change.
    EXPECT_EQ(Pass(), (std::vector<std::size_t>{4}));
    EXPECT_EQ(page.GetErrorCount(), 2u);
}

TEST_F(LogPageTest, MessagesAreColouredByKind) {
    const struct {
        Type type;
        const char* text;
    } cases[] = {{Type::Error, "<color=Red>x</color>"},
                 {Type::Exception, "<color=Red>x</color>"},
                 {Type::Assert, "<color=White>x</color>"},
                 {Type::Log, "<color=White>x</color>"},
                 {Type::Warning, "<color=Yellow>x</color>"}};
    // The assertion is white although the page counts it among the errors; colour and count follow
    // different groupings.
    for (const auto& [type, text] : cases) EXPECT_EQ(LogDebuggerItem::GetLogMsg({"x", "", type}), text);
}

TEST_F(LogPageTest, TheSelectionFollowsTheTogglesAndGoesWithItsEntry) {
    Pass(1);
    EXPECT_EQ(page.GetTraceNode(), 1u);
    Pass();
    EXPECT_EQ(page.GetTraceNode(), 1u);
    Pass(1);  // pressed again
    EXPECT_FALSE(page.GetTraceNode().has_value());

    Pass(1);
    // Index 1 is the warning, so this hides the selected entry. The selection is dropped by the
    // pass that follows, not by the flag.
    page._isShowWarning = false;  // filtered out
    Pass();
    EXPECT_FALSE(page.GetTraceNode().has_value());

    page._isShowWarning = true;
    Pass(1);
    // The pass after clearing matters: the selected index must not outlive the entry it pointed
    // to.
    page.Clear();
    Pass();
    EXPECT_TRUE(page.GetLogs().empty());
    EXPECT_FALSE(page.GetTraceNode().has_value());
}

TEST(LogPage, LinesOfOtherThreadsWaitForTheNextDraw) {
    LogDebuggerItem page;
    Log::Warning("main");
    // Joining before GetLogs makes the result certain: both lines have been logged by then, the
    // main thread's first.
    std::thread([] { Log::Info("helper"); }).join();
    const auto& logs = page.GetLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].Type, Type::Warning);
    EXPECT_TRUE(logs[1].Message.ends_with("helper"));
}

TEST(InfoPages, ValueTexts) {
    // Only exactly 0 is a pause and only exactly 1 is normal; the other values are named by the
    // side of 1 they fall on.
    EXPECT_EQ(OtherInfoItem::TimeScaleText(0), "0 [Pause]");
    EXPECT_EQ(OtherInfoItem::TimeScaleText(0.5f), "0.5 [Slower]");
    EXPECT_EQ(OtherInfoItem::TimeScaleText(1), "1 [Normal]");
    EXPECT_EQ(OtherInfoItem::TimeScaleText(2), "2 [Faster]");
    // -1 and -2 are special values with texts of their own, while 30 is shown as a plain number.
    EXPECT_EQ(ScreenInfoItem::SleepTimeoutText(-1), "Never Sleep");
    EXPECT_EQ(ScreenInfoItem::SleepTimeoutText(-2), "System Setting");
    EXPECT_EQ(ScreenInfoItem::SleepTimeoutText(30), "30");
    // The level is a two-digit number, tens before the point: 45 reads as 4.5.
    EXPECT_EQ(GraphicsInfoItem::ShaderLevelText(45), "Shader Model 4.5");
}

TEST(InfoPages, EveryPageKeepsItsRowsAndShowsNaWhereThereIsNoAnswer) {
    const struct {
        std::unique_ptr<InfoPageItem> page;
        std::size_t sections, rows;
        const char* firstLabel;
    } cases[] = {
        {std::make_unique<SystemInfoItem>(), 1, 17, "Device Unique ID:"},
        {std::make_unique<EnvironmentInfoItem>(), 1, 23, "Product Name:"},
        {std::make_unique<ScreenInfoItem>(), 1, 15, "Current Resolution"},
        {std::make_unique<GraphicsInfoItem>(), 1, 43, "Device ID:"},
        {std::make_unique<OtherInfoItem>(), 8, 9 + 5 + 18 + 1 + 18 + 9 + 8 + 1, "Scene _count:"},
    };
    for (const auto& c : cases) {
        const auto sections = c.page->Collect();
        std::size_t rows = 0;
        for (const auto& s : sections) {
            rows += s.rows.size();
            // A row with no answer must still show some text. Only the persistent data path may be
            // empty.
            for (const auto& row : s.rows)
                if (row.label != "Persistent Data Path:") EXPECT_FALSE(row.value.empty()) << row.label;
        }
        EXPECT_EQ(sections.size(), c.sections) << c.firstLabel;
        EXPECT_EQ(rows, c.rows) << c.firstLabel;
        EXPECT_EQ(sections.front().rows.front().label, c.firstLabel);
    }
    EXPECT_EQ(GraphicsInfoItem().Collect()[0].rows[0].value, "n/a");
}

TEST(ProfilerPages, SizeTexts) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } sizes[] = {{1023, "1023 Bytes"}, {1024, "1.00 KB"},       {1536, "1.50 KB"},
                 {1048576, "1.00 MB"}, {1073741824, "1.00 GB"}, {1099511627776, "1.00 TB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(GetSizeString(bytes), text) << bytes;

    const struct {
        std::int64_t bytes;
        const char* text;
    } units[] = {{1000, "1000"}, {1536, "1.50K"}, {1048576, "1.00M"}, {5000000, "4.76M"}, {3LL << 30, "3.00G"}};
    for (const auto& [bytes, text] : units) EXPECT_EQ(torv::debug::MemoryInfo::FormatStorageUnit(bytes), text) << bytes;
}

// Sample objects with built-in edge cases: two textures equal in name and size, and two texts of
// 50 and 250 bytes that together weigh as much as the font's 300.
std::vector<LoadedObject> Objects() {
    return {{"font/dosis", "Font", 300},  {"atlas/ui", "Texture", 4096}, {"atlas/ui", "Texture", 4096},
            {"lang/en", "TextAsset", 50}, {"atlas/fx", "Texture", 8192}, {"lang/fr", "TextAsset", 250}};
}

TEST(ProfilerPages, AKindListSortsBySizeAndMarksTheSecondOfEqualOnes) {
    MemoryInfoItem textures("Texture", Objects);
    textures.TakeSample();
    const auto& samples = textures.GetSamples();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].Name, "atlas/fx");
    // Largest first, the order is 8192, 4096, 4096. Of the equal pair the first stays plain and
    // the second is marked, so one duplicate of 4096 bytes is counted.
    EXPECT_FALSE(samples[1].Highlight);
    EXPECT_TRUE(samples[2].Highlight);
    EXPECT_EQ(textures.GetDuplicateCount(), 1);
    EXPECT_EQ(textures.GetDuplicateSize(), 4096);
    // The total includes the duplicate: 8192 + 4096 + 4096 = 16384, the 16.00 KB of the line
    // below.
    EXPECT_EQ(textures.GetSampleSize(), 16384);
    EXPECT_NE(textures.SampleLine().find("3 Textures (16.00 KB) obtained at "), std::string::npos);
    EXPECT_NE(textures.SampleLine().find(", while 1 Textures (4.00 KB) might be duplicated."), std::string::npos);

    MemoryInfoItem meshes("Mesh", Objects);
    meshes.TakeSample();
    EXPECT_TRUE(meshes.GetSamples().empty());
    // A kind without objects still gets its line. The plural is the type name with an "s" added,
    // whatever the word.
    EXPECT_TRUE(meshes.SampleLine().starts_with("<b>0 Meshs (0 Bytes) obtained at "));

    // "Object" matches every type, so all six samples are listed.
    MemoryInfoItem all("Object", Objects);
    all.TakeSample();
    EXPECT_EQ(all.GetSamples().size(), 6u);
}

TEST(ProfilerPages, TheClassSummaryPutsLargerSizesThenSmallerCountsFirst) {
    MemorySummaryItem summary([] {
        auto objects = Objects();
        // The added clip ties with the font in both size and count, which leaves the name to
        // decide between them.
        objects.push_back({"a", "AudioClip", 300});
        return objects;
    });
    summary.TakeSample();
    std::vector<std::string> order;
    for (const auto& record : summary.GetRecords()) order.push_back(record.Name);
    // Font and AudioClip and TextAsset all hold 300 bytes: one object before two, then by name.
    EXPECT_EQ(order, (std::vector<std::string>{"Texture", "AudioClip", "Font", "TextAsset"}));
    // Six objects plus the added clip; the repeated texture counts in full, in number and in
    // bytes.
    EXPECT_EQ(summary.GetSampleCount(), 7);
    EXPECT_EQ(summary.GetSampleSize(), 300 + 4096 * 2 + 50 + 8192 + 250 + 300);
}

/// A clean scene, for a bundle opened from a folder of its own.
class LoadedObjectsTest : public test::EngineTest {};

TEST_F(LoadedObjectsTest, ADecodedPictureIsOneObjectAndNotAlsoItsBundleEntry) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test programs running side by side out of each other's
    // folder; clearing it first removes leftovers of an earlier process with the same id.
    const fs::path packed = fs::temp_directory_path() / fmt::format("torv-loaded-{}", ::getpid());
    fs::remove_all(packed);
    fs::create_directories(packed);
    const auto write = [&](std::string_view name, const BundleWriter& writer) {
        const auto bytes = writer.Finish();
        const fs::path file = packed / BundleFileName(name);
        // A bundle name such as "art/ui" can hold a slash, so the file's own parent folder may
        // have to be created. The temporary stream below closes at the end of its statement, so
        // the file is complete when write returns.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // 2 x 2 pixels of four bytes each make the 16 bytes. The sprite below keeps a pointer to this
    // picture, so it must stay alive until the atlas is packed.
    pack::Picture red{2, 2, std::vector<std::uint8_t>(16, 255), {}, {0.5f, 0.5f}};
    const pack::AtlasSprite sprites[] = {{"ui/red", &red}};
    const auto pages = pack::PackAtlas(sprites);
    BundleWriter art;
    art.Add("atlas_0.png", AssetKind::Image, pack::EncodePng(pages[0].width, pages[0].height, pages[0].rgba));
    // The description refers to its picture by name, so the text must match the name of the entry
    // added above.
    art.Add("atlas_0", AssetKind::Atlas, pack::DescribeAtlas(pages[0], "atlas_0.png"));
    art.Add("en", AssetKind::Text, "Shop_Title=Shop\n");
    write("art/ui", art);
    BundleWriter manifest;
    manifest.Add(std::string(bundle_format::kManifestAsset), AssetKind::Manifest,
                 Manifest({{"art/ui", "1", {}}}).Encode());
    write(bundle_format::kManifestName, manifest);
    // Both files must be on disk before this call. Initialize and Open report success as an empty
    // error text.
    ASSERT_EQ(Bundles::Initialize(packed, packed / "data"), "");
    const auto opened = Bundles::Open("art/ui");
    ASSERT_EQ(opened.error, "");

    std::vector<LoadedObject> named;
    // Objects from elsewhere may be loaded as well, so only this bundle's are kept.
    for (const auto& object : ListLoadedObjects())
        if (object.name.starts_with("art/ui/")) named.push_back(object);
    // Besides ruling out a second listing, this stops the test when the picture is absent, before
    // the find result below is dereferenced.
    ASSERT_EQ(std::count_if(named.begin(), named.end(), [](const auto& o) { return o.name == "art/ui/atlas_0.png"; }),
              1);
    std::int64_t textureBytes = 0;
    for (const auto& texture : Textures::List())
        if (texture.name == "art/ui/atlas_0.png") textureBytes = static_cast<std::int64_t>(texture.bytes);
    const auto picture = std::ranges::find(named, "art/ui/atlas_0.png", &LoadedObject::name);
    EXPECT_EQ(picture->type, "Texture");
    // The size must be what the loaded texture takes up, not the length of the encoded PNG in the
    // bundle.
    EXPECT_EQ(picture->size, textureBytes);
    EXPECT_EQ(named.size(), 3u) << "the picture, its atlas and the text";

    // The bundles are shut down before their folder is deleted from under them.
    Bundles::Shutdown();
    fs::remove_all(packed);
}

TEST(ProfilerPages, OnlyLargeTexturesOfKnownFormatsAreListed) {
    using F = torv::debug::MemoryInfo::TextureFormat;
    // At four bytes a pixel "big" takes 4 MB. ASTC 4x4 takes one byte a pixel, so "edge" lands on
    // exactly 1 MB and is still listed, while ETC2 RGB takes half a byte and its 0.5 MB is left
    // out. "odd" has the most pixels but no known format, so it is left out too.
    const auto lines = torv::debug::MemoryInfo::DumpTextureInfo({{"big", 1024, 1024, F::RGBA32},
                                                                 {"etc", 1024, 1024, F::ETC2_RGB},
                                                                 {"odd", 4096, 4096, F::Other},
                                                                 {"edge", 1024, 1024, F::ASTC_4x4}});
    EXPECT_EQ(lines, (std::vector<std::string>{"big 1024X1024 Format:RGBA32 Mem: 4.00M",
                                               "edge 1024X1024 Format:ASTC_4x4 Mem: 1.00M"}));
}

TEST(SettingPage, TheWindowLimitsFollowTheScreenShape) {
    // The limit is 630 along the longer side of the screen and 350 along the shorter one. A square
    // screen gets 630 both ways, so equal sides count as long.
    EXPECT_EQ(SettingDebuggerItem::WidthLimit({1920, 1080}), 630);
    EXPECT_EQ(SettingDebuggerItem::HeightLimit({1920, 1080}), 350);
    EXPECT_EQ(SettingDebuggerItem::WidthLimit({720, 1280}), 350);
    EXPECT_EQ(SettingDebuggerItem::HeightLimit({720, 1280}), 630);
    EXPECT_EQ(SettingDebuggerItem::WidthLimit({800, 800}), 630);
    EXPECT_EQ(SettingDebuggerItem::HeightLimit({800, 800}), 630);
}

}  // namespace
}  // namespace torv::udebug::debug::debug_item
