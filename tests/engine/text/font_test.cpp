#include "engine/text/font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace torv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFace = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The fonts the game reads from the system's folders are read in place; they must answer as the
/// same file read into memory does, down to the hash that packed glyph fields are matched by.
TEST(FontTest, AFontReadInPlaceAnswersAsItsBytesDo) {
    std::string error;
    const auto read = Font::FromBytes("read", ReadAll(kFace), error);
    ASSERT_TRUE(read) << error;
    const auto mapped = Font::FromFile("mapped", kFace, error);
    ASSERT_TRUE(mapped) << error;
    EXPECT_EQ(mapped->GetHash(), read->GetHash());
    EXPECT_EQ(mapped->GetAscender(), read->GetAscender());
    for (const char32_t c : {U'A', U'z', U'7', U'\u00e9'}) EXPECT_EQ(mapped->GlyphIndex(c), read->GlyphIndex(c));
    EXPECT_NE(mapped->GlyphIndex(U'A'), 0u);
}

TEST(FontTest, AFileThatIsNoFontIsRefusedWithItsReason) {
    const fs::path dir = fs::temp_directory_path() / ("torv-font-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "empty.otf").flush();
    std::ofstream(dir / "words.otf") << "not a font at all";
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {{dir / "missing.otf", "no file at"},
                 {dir / "empty.otf", "too small"},
                 {dir, "not a file"},
                 {dir / "words.otf", "not a font"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Font::FromFile("bad", c.path.string(), error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace torv
