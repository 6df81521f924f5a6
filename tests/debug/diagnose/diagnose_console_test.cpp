// The diagnose console: how a line is read, which command takes it, the report it packs for the
// support mail, and the page that shows what went wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/util/mail_to_helper.h"
#include "core/util/path_helper.h"
#include "core/util/zip_helper.h"
#include "debug/diagnose/cmd_parser.h"
#include "debug/diagnose/html_generator.h"
#include "design_data/constants/configure.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/crash.h"
#include "engine/net/open_link.h"

namespace torv::debug {
namespace {

namespace fs = std::filesystem;
using Args = std::map<std::string, std::string>;

TEST(DiagnoseCommand, ALineIsANameWithOptionalPairs) {
    // Name and arguments part at the question mark, and pairs at the ampersand. The ends of the
    // line, keys and values are trimmed, but a space before the question mark stays in the name. A
    // later pair replaces an earlier one with the same key. A piece that does not split at = into
    // exactly two parts keeps its key with an empty value, so a=1=2 gives a and nothing.
    const struct {
        const char* line;
        const char* uri;
        Args args;
    } cases[] = {
        {"report", "report", {}},
        {"  crash2 \t", "crash2", {}},
        {"report?id = 7 &mode", "report", {{"id", "7"}, {"mode", ""}}},
        {"report ?id=7", "report ", {{"id", "7"}}},
        {"report?", "report", {{"", ""}}},
        {"x?a=1&a=2", "x", {{"a", "2"}}},
        {"x?a=1=2", "x", {{"a", ""}}},
        {"x?a=1&&b=2", "x", {{"a", "1"}, {"", ""}, {"b", "2"}}},
    };
    for (const auto& c : cases) {
        const auto cmd = Command::From(c.line);
        ASSERT_TRUE(cmd) << c.line;
        EXPECT_EQ(cmd->uri, c.uri) << c.line;
        EXPECT_EQ(cmd->args, c.args) << c.line;
    }
    EXPECT_FALSE(Command::From(""));
    EXPECT_FALSE(Command::From(" \t "));
}

TEST(DiagnoseCommand, NamesAreTakenCaseSensitively) {
    // The lookup takes the text as it is and does not cut off arguments, so "report ?a=1" is
    // refused here. Names such as crash4 and crashlog are accepted although they crash nothing.
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"crash", true},  {"crash4", true},  {"crash5", true},       {"crashlog", true}, {"report", true},
        {"Crash", false}, {"REPORT", false}, {"report ?a=1", false}, {"reports", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CmdParser::_GetCmdExecutor(c.line) != nullptr, c.accepted) << c.line;
}

TEST(DiagnoseCommand, OnlyTheFourCrashNamesCrash) {
    EXPECT_EQ(CrashCmd::KindOf("crash"), CrashKind::PureVirtualCall);
    EXPECT_EQ(CrashCmd::KindOf("crash1"), CrashKind::FatalError);
    EXPECT_EQ(CrashCmd::KindOf("crash2"), CrashKind::Abort);
    EXPECT_EQ(CrashCmd::KindOf("crash3"), CrashKind::AccessViolation);
    EXPECT_FALSE(CrashCmd::KindOf("crash4"));
    // The others are carried out by doing nothing, so the dialog closes.
    EXPECT_TRUE(CmdParser::Execute("crash4"));
    // The four names that map to a kind are not run here, as they would end the test process.
    EXPECT_TRUE(CmdParser::Execute("crashlog?x=1"));
    EXPECT_FALSE(CmdParser::Execute("Crash"));
    EXPECT_FALSE(CmdParser::Execute("   "));
}

TEST(DiagnoseCommandDeathTest, EveryCrashKindEndsTheProcess) {
    // The threadsafe style starts the test program again for a death check instead of only
    // forking, which is more reliable when other threads run. The empty pattern matches any error
    // output, so only the end of the process is checked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (CrashKind kind :
         {CrashKind::PureVirtualCall, CrashKind::FatalError, CrashKind::Abort, CrashKind::AccessViolation})
        EXPECT_DEATH(ForceCrash(kind), "") << static_cast<int>(kind);
}

TEST(DiagnosePage, TheTextIsEscapedAndItsLineBreaksKept) {
    // A backslash followed by n becomes a line break wherever it stands, so C:\new\path turns into
    // C:, a break and ew\path, while the backslash before path stays. Ampersands are escaped once:
    // the entity made from an angle bracket keeps its own ampersand.
    const struct {
        const char* text;
        const char* page;
    } cases[] = {
        {"err:\\nno file", "err:\nno file"},
        {"</textarea><script>x()</script>", "&lt;/textarea&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {"a & \"b\"", "a &amp; &quot;b&quot;"},
        {"C:\\new\\path", "C:\new\\path"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlGenerator::Escape(c.text), c.page) << c.text;
}

/// A data folder of its own, the storage helper answering with it, the mail composer and the
/// link viewer recorded.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("torv-diagnose-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        const std::string folder = _dir.string();
        NativeBridge::Register(std::string(core::PathHelper::kStorageClass),
                               std::string(core::PathHelper::kStorageMethod),
                               [folder](std::span<const BridgeValue>) { return BridgeValue{folder}; });
        NativeBridge::Register(std::string(core::MailToHelper::kMailClass),
                               std::string(core::MailToHelper::kMailMethod), [this](std::span<const BridgeValue> args) {
                                   // The fourth argument is the path of the report. A call with
                                   // fewer is recorded as a question mark, which fails the
                                   // comparison without reading past the end.
                                   mails.push_back(args.size() > 3 ? std::get<std::string>(args[3]) : "?");
                                   return BridgeValue{true};
                               });
        Links::SetGameFolders({_dir});
        // The launcher only records the last argument, the path of the page, and answers true, so
        // no viewer starts during the tests.
        Links::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // The report lies beside the mail folder and not in it, so packing that folder cannot take
        // in the report itself.
        paths = {_dir / "arc.ld", _dir / "arcToMail", _dir / ReportCmd::kReportName};
        design_data::Configure::ID::ArchivePassword = "wisp";
    }
    void TearDown() override {
        // The launcher and the mail handler point to this fixture, so they are dropped before it
        // goes away.
        Links::SetLauncher({});
        Links::SetGameFolders({});
        NativeBridge::Clear();
        fs::remove_all(_dir);
    }
    void WriteFile(const fs::path& path, std::string_view bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path _dir;
    ReportCmd::Paths paths;
    std::vector<std::string> mails;
    std::vector<std::string> opened;
};

TEST_F(ReportTest, PacksTheArchiveBesideADamagedCopyWithThePasswordAndMailsIt) {
    WriteFile(paths.archive, "the saved island");
    // The mail folder and the report's path are already in use: the older copy and the older
    // report must be replaced, while the damaged archive keeps its own name in the zip beside the
    // new copy.
    WriteFile(paths.mailFolder / "arc.ld", "a damaged archive the loader kept");
    WriteFile(paths.mailFolder / ReportCmd::kCopyName, "an older copy");
    WriteFile(paths.report, "an older report");
    // The text starts non-empty to show that a successful run clears it.
    std::string error = "left over";
    ReportCmd::MailTheArc(error, paths);
    EXPECT_EQ(error, "");
    ASSERT_EQ(mails, std::vector<std::string>{paths.report.string()});

    EXPECT_THROW(core::ZipHelper::UnZipFile(paths.report.string(), (_dir / "guess").string(), "nope", true),
                 std::runtime_error);
    core::ZipHelper::UnZipFile(paths.report.string(), (_dir / "out").string(),
                               design_data::Configure::ID::ArchivePassword, true);
    EXPECT_EQ(ReadFile(_dir / "out" / ReportCmd::kCopyName), "the saved island");
    EXPECT_EQ(ReadFile(_dir / "out" / "arc.ld"), "a damaged archive the loader kept");
}

TEST_F(ReportTest, WithoutAnArchiveTheCopyFailsAndNothingIsMailed) {
    std::string error;
    ReportCmd::MailTheArc(error, paths);
    // Copying comes before packing, so an absent archive ends the run with the copy's message, and
    // neither a report nor a mail follows.
    EXPECT_TRUE(error.starts_with(ReportCmd::kCopyFailed)) << error;
    EXPECT_GT(error.size(), ReportCmd::kCopyFailed.size()) << "the file system's message follows";
    EXPECT_TRUE(mails.empty());
    EXPECT_FALSE(fs::exists(paths.report));
}

TEST_F(ReportTest, AZipThatCannotBeWrittenKeepsTheCopyAndMailsNothing) {
    WriteFile(paths.archive, "the saved island");
    // A folder with something in it takes the report's path, so no file can be written there and a
    // plain remove cannot clear it.
    fs::create_directories(paths.report / "in the way");
    std::string error;
    ReportCmd::MailTheArc(error, paths);
    EXPECT_TRUE(error.starts_with(ReportCmd::kZipFailed)) << error;
    EXPECT_TRUE(fs::exists(paths.mailFolder / ReportCmd::kCopyName));
    EXPECT_TRUE(mails.empty());
}

TEST_F(ReportTest, AFailedReportIsShownAsAnEscapedPage) {
    // No archive was written, so the copy step fails. The result tells that the command was
    // carried out, not that it succeeded.
    EXPECT_TRUE(ReportCmd(paths).Execute(CmdParser::ResultCallback())) << "carried out, though it failed";
    const fs::path page = _dir / HtmlGenerator::kFolder / HtmlGenerator::kFileName;
    ASSERT_EQ(opened, std::vector<std::string>{page.string()});
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("<textarea>" + std::string(ReportCmd::kCopyFailed)), std::string::npos) << html;
    EXPECT_TRUE(html.ends_with("</textarea></body></html>"));
    EXPECT_TRUE(mails.empty());

    // A later text replaces the page.
    CmdParser::ResultCallback()(std::string("<b>second</b>"));
    // The closing tag right after the new text shows that nothing of the first message remains
    // behind it.
    EXPECT_NE(ReadFile(page).find("<textarea>&lt;b&gt;second&lt;/b&gt;</textarea>"), std::string::npos);
    CmdParser::ResultCallback()(std::nullopt);
    EXPECT_EQ(opened.size(), 2u) << "no text, no page";
}

}  // namespace
}  // namespace torv::debug
