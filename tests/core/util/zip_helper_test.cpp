/*
 * Checks packing and unpacking of zips, and MD5 digests, on real files below a temporary folder
 * that the fixture makes before a test and removes after it. A typical test writes sources, packs
 * them to a file or a string stream, unpacks the result into a sibling folder and compares the two
 * as maps of relative path to content. Two tests exchange archives with the command line tools, so
 * zip and unzip have to be on the PATH. Two others use libzip directly, to count entries and to
 * choose entry names freely.
 */
#include "core/util/zip_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/util/md5_helpter.h"

namespace torv::core {
namespace {

namespace fs = std::filesystem;

// The shell commands below spell this password out again, so the two have to change together.
constexpr std::string_view kPassword = "qmzd";
constexpr int kLevel = 5;

class ZipHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("torv-zip-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& relative, const std::string& content) {
        const fs::path path = dir / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Runs a shell command in the test folder; its exit code.
    int Run(const std::string& command) const {
        // std::system returns a wait status, in which exit code 1 reads as 256 on Linux, so
        // callers compare the result with 0 only. A failed cd is non-zero as well.
        return std::system(("cd '" + dir.string() + "' && " + command + " >/dev/null 2>&1").c_str());
    }
    /// Every file under a folder, by relative path, with its content.
    static std::map<std::string, std::string> Files(const fs::path& root) {
        std::map<std::string, std::string> files;
        // Folders are left out, so an empty one makes no difference to a comparison. A root that
        // does not exist makes the iterator throw, which fails the test instead of passing as an
        // empty map.
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = Read(e.path());
        return files;
    }

    fs::path dir;
};

TEST_F(ZipHelperTest, DebiansUnzipOpensOurPasswordZip) {
    const std::string save = Write("save/arc.ld", std::string(10000, 'x') + "the end");
    ZipHelper::ZipFile((dir / "arc.upload.zip").string(), save, kPassword, kLevel, true);
    // The wrong attempt unpacks into a folder of its own, so whatever it leaves cannot mix with
    // the files compared below.
    EXPECT_NE(Run("unzip -o -P wrong arc.upload.zip -d wrong"), 0) << "the entry is encrypted";
    ASSERT_EQ(Run("unzip -o -P qmzd arc.upload.zip -d out"), 0);
    EXPECT_EQ(Files(dir / "out"), (std::map<std::string, std::string>{{"arc.ld", Read(save)}}))
        << "one entry, named by the file's name alone";
}

TEST_F(ZipHelperTest, WeOpenAPasswordZipMadeByDebiansZip) {
    Write("report/log.txt", "a log line\n");
    Write("report/deep/arc.ld", std::string(5000, '\1'));
    // Zipping from inside the folder gives names such as deep/arc.ld, the form that Files returns.
    // With -r the tool also stores entries for folders; the progress map below shows that these
    // are not reported.
    ASSERT_EQ(Run("cd report && zip -q -r -P qmzd ../report.zip ."), 0);
    std::map<std::string, std::int64_t> progress;
    ZipHelper::UnZipFile((dir / "report.zip").string(), (dir / "out").string(), kPassword, true,
                         [&](std::string_view entry, std::int64_t written, std::int64_t total) {
                             EXPECT_LE(written, total);
                             // Later calls overwrite earlier ones, so the map ends with the last
                             // count of each entry, which has to be its full size: 5000 bytes, and
                             // 11 for the log line with its line break.
                             progress[std::string(entry)] = written;
                         });
    EXPECT_EQ(Files(dir / "out"), Files(dir / "report"));
    EXPECT_EQ(progress, (std::map<std::string, std::int64_t>{{"deep/arc.ld", 5000}, {"log.txt", 11}}));
    EXPECT_THROW(ZipHelper::UnZipFile((dir / "report.zip").string(), (dir / "again").string(), "nope", true),
                 std::runtime_error);
}

TEST_F(ZipHelperTest, AFolderZipNamesFilesByTheirRelativePaths) {
    Write("arcToMail/arc.ld", "archive");
    Write("arcToMail/logs/today.txt", "lines");
    fs::create_directories(dir / "arcToMail/empty");
    std::ostringstream zip;
    ZipHelper::ZipDirectoryToStream(zip, (dir / "arcToMail").string(), "", kLevel);
    std::ofstream(dir / "arc.report", std::ios::binary) << zip.str();
    ZipHelper::UnZipFile((dir / "arc.report").string(), (dir / "out").string(), "", true);
    EXPECT_EQ(Files(dir / "out"), Files(dir / "arcToMail"));
    EXPECT_FALSE(fs::exists(dir / "out/empty")) << "folders get no entries";

    fs::create_directories(dir / "hollow/inner");
    std::ostringstream hollow;
    ZipHelper::ZipDirectoryToStream(hollow, (dir / "hollow").string(), kPassword, kLevel);
    std::ofstream(dir / "hollow.zip", std::ios::binary) << hollow.str();
    int error = 0;
    zip_t* archive = zip_open((dir / "hollow.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << "an archive without entries is still a zip";
    EXPECT_EQ(zip_get_num_entries(archive, 0), 0);
    zip_close(archive);
}

TEST_F(ZipHelperTest, SeveralFoldersAreNamedFromTheirParent) {
    Write("root/a/one.txt", "1");
    Write("root/b/two.txt", "2");
    std::ostringstream zip;
    const std::string folders[] = {(dir / "root/a").string(), (dir / "root/b").string()};
    // Names start below the given root, as a/one.txt and b/two.txt, so files of the same name in
    // two folders would stay apart.
    ZipHelper::ZipDirectoriesToStream(zip, (dir / "root").string(), folders, "", kLevel);
    std::ofstream(dir / "both.zip", std::ios::binary) << zip.str();
    ZipHelper::UnZipFile((dir / "both.zip").string(), (dir / "out").string(), "", true);
    EXPECT_EQ(Files(dir / "out"), Files(dir / "root"));
}

TEST_F(ZipHelperTest, AnExistingZipIsReplacedOnlyWhenAskedTo) {
    const std::string big = Write("big.txt", std::string(20000, 'b') + "tail");
    const std::string small = Write("small.txt", "s");
    const std::string zip = (dir / "out.zip").string();
    // Level 0 stores without compressing, so the first archive is over 20004 bytes and the later
    // one, with a single byte of content, must come out shorter.
    ZipHelper::ZipFile(zip, big, "", 0, true);
    const std::string first = Read(zip);
    ZipHelper::ZipFile(zip, small, "", 0, false);
    EXPECT_EQ(Read(zip), first);
    ZipHelper::ZipFile(zip, small, "", 0, true);
    EXPECT_LT(Read(zip).size(), first.size()) << "the shorter archive leaves nothing of the old one";
    ZipHelper::UnZipFile(zip, (dir / "out").string(), "", true);
    EXPECT_EQ(Files(dir / "out"), (std::map<std::string, std::string>{{"small.txt", "s"}}));
}

TEST_F(ZipHelperTest, LevelsAreClampedToTheRangeOfTheFormat) {
    const std::string file = Write("data.txt", std::string(3000, 'q'));
    const auto zipped = [&](int level) {
        std::ostringstream out;
        ZipHelper::ZipFileToStream(out, file, "", level);
        return out.str();
    };
    // Comparing whole archives works only while two packs of an unchanged file are equal byte for
    // byte, so nothing in them may depend on the moment of packing. No password is given, since
    // zip encryption normally adds random bytes.
    EXPECT_EQ(zipped(-3), zipped(0));
    EXPECT_EQ(zipped(12), zipped(9));
    EXPECT_LT(zipped(9).size(), zipped(0).size()) << "0 stores, 9 deflates";
}

TEST_F(ZipHelperTest, EntriesCarryTheEarlierOfCreationAndLastWrite) {
    const std::string file = Write("old.txt", "old");
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(file, past);
    // The file clock has an epoch of its own, so the time is first moved to the system clock and
    // then cut to whole seconds, the unit EntryTime returns.
    const auto expected =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(past).time_since_epoch());
    EXPECT_EQ(ZipHelper::EntryTime(file), expected.count());
}

TEST_F(ZipHelperTest, UnzippingKeepsInsideItsFolderAndKeepsExistingFilesUnlessAsked) {
    // A zip from outside, with names that try to leave the target folder.
    const std::string zipPath = (dir / "in/hostile.zip").string();
    fs::create_directories(dir / "in");
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    const auto add = [&](const char* name, const char* content) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close, so the content has to live until then; the string literals do.
        zip_source_t* source = zip_source_buffer(archive, content, std::strlen(content), 0);
        ASSERT_GE(zip_file_add(archive, name, source, 0), 0) << name;
    };
    add("../escaped.txt", "no");
    add("/tmp/torv-absolute.txt", "no");
    // The target is dir/in, so this name resolves to dir/escaped2.txt, although it starts with a
    // folder that would be inside.
    add("sub/../../escaped2.txt", "no");
    add("sub/kept.txt", "new");
    ASSERT_EQ(zip_close(archive), 0);

    Write("in/sub/kept.txt", "old");
    std::vector<std::string> reported;
    const auto note = [&](std::string_view entry, std::int64_t, std::int64_t) { reported.emplace_back(entry); };
    ZipHelper::UnZipFile(zipPath, "", "", false, note);
    EXPECT_EQ(Read(dir / "in/sub/kept.txt"), "old");
    EXPECT_TRUE(reported.empty()) << "no progress for a file that is kept";
    ZipHelper::UnZipFile(zipPath, "", "", true, note);
    EXPECT_EQ(Read(dir / "in/sub/kept.txt"), "new") << "the empty target is the zip's own folder";
    // The three outside names are skipped without an exception or a progress call, and the entry
    // after them is still unpacked.
    EXPECT_EQ(reported, std::vector<std::string>{"sub/kept.txt"});
    EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir / "escaped2.txt"));
    EXPECT_FALSE(fs::exists("/tmp/torv-absolute.txt"));
}

TEST_F(ZipHelperTest, AMissingSourceIsAnError) {
    const std::string missing = (dir / "nothing.ld").string();
    try {
        ZipHelper::ZipFile((dir / "x.zip").string(), missing, kPassword, kLevel, true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "文件" + missing + "不存在");
    }
    EXPECT_THROW(ZipHelper::UnZipFile(missing, "", "", true), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir / "x.zip"));
}

TEST(MD5Helpter, DigestsAreLowerCaseHex) {
    // The last text is one character but two bytes in UTF-8, so its digest depends on the bytes
    // being hashed as they stand.
    const struct {
        std::string_view text;
        const char* md5;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"é", "66ddcd97cfdeabb2f6fb8a999b4bc76f"}};
    for (const auto& c : cases) EXPECT_EQ(MD5Helpter::GetMD5Hash(c.text), c.md5) << c.text;
    // HashToMD5 formats the bytes it is given and does not hash them: 0x0F becomes 0f with its
    // leading zero, and 0xA0 becomes a0.
    const unsigned char bytes[] = {0x0F, 0xA0};
    EXPECT_EQ(MD5Helpter::HashToMD5(bytes), "0fa0");
}

TEST_F(ZipHelperTest, AFileDigestIsEmptyWhenTheFileCannotBeRead) {
    const std::string file = Write("map00001.ld", std::string(10000, 'm') + "abc");
    const std::string content = Read(file);
    EXPECT_EQ(MD5Helpter::GetFileMD5(file), MD5Helpter::GetMD5Hash(std::string_view(content)));
    EXPECT_EQ(MD5Helpter::GetFileMD5((dir / "missing").string()), "");
}

}  // namespace
}  // namespace torv::core
