#pragma once
/// The commands of the diagnose console. Each executor says whether it accepts a parsed command
/// and then runs it; one with something to show hands the text to the console's callback.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "debug/diagnose/command.h"

namespace torv {
enum class CrashKind;
}

namespace torv::debug {

/// What an executor hands back to be shown: a text, or none.
using CmdResultCallback = std::function<void(const std::optional<std::string>& text)>;

class ICmdExecutor {
public:
    virtual ~ICmdExecutor() = default;
    /// Runs the command; true when it was carried out.
    virtual bool Execute(const CmdResultCallback& callback) = 0;
    /// A short description; no executor has one of its own.
    virtual std::string GetDescribe() const { return "waiting...."; }
};

/// "crash", "crash1", "crash2" and "crash3" end the process in four ways, to try out crash
/// reporting; any other name beginning with "crash" is accepted and does nothing.
class CrashCmd final : public ICmdExecutor {
public:
    static constexpr std::string_view kPrefix = "crash";

    explicit CrashCmd(Command cmd) : _cmd(std::move(cmd)) {}
    static std::unique_ptr<ICmdExecutor> Match(const Command& cmd);
    /// The crash a name asks for; none for the names that do nothing.
    static std::optional<CrashKind> KindOf(std::string_view uri);
    bool Execute(const CmdResultCallback& callback) override;

private:
    Command _cmd;
};

/// "report": copies the save archive into the mail folder, zips the folder with the archive's
/// password and opens the support mail with the zip attached.
class ReportCmd final : public ICmdExecutor {
public:
    static constexpr std::string_view kName = "report";
    static constexpr std::string_view kCopyName = "arc.diagnose.ld";
    static constexpr std::string_view kReportName = "arc.diagnose.report";
    static constexpr int kZipLevel = 5;
    static constexpr std::string_view kCopyFailed = "Report Cmd: Copy File Failed, err:";
    static constexpr std::string_view kZipFailed = "Report Cmd: Zip File Failed, err:";

    /// Where the report reads and writes.
    struct Paths {
        std::filesystem::path archive;     // the save archive
        std::filesystem::path mailFolder;  // shared with the loader's copies of a damaged archive
        std::filesystem::path report;      // the zip
        /// The game's own folders.
        static Paths FromConfigure();
    };

    /// Over the game's own folders, found when the report runs.
    ReportCmd() = default;
    explicit ReportCmd(Paths paths) : _paths(std::move(paths)) {}
    static std::unique_ptr<ICmdExecutor> Match(const Command& cmd);
    bool Execute(const CmdResultCallback& callback) override;
    /// The report's steps; `error` stays empty on success. Never throws.
    static void MailTheArc(std::string& error);
    static void MailTheArc(std::string& error, const Paths& paths);

private:
    std::optional<Paths> _paths;
};

}  // namespace torv::debug
