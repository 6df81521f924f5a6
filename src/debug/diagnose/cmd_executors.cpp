/*
 * Carries out two console commands: one crashes the process on purpose, the other packs the save
 * archive and opens a support mail. Match turns a parsed command into an executor or returns null,
 * and Execute then runs it. A failed report travels as text to the log, the analytics and the
 * callback, and the mail opens only when that text is empty.
 */
#include "debug/diagnose/cmd_executors.h"

#include <exception>
#include <system_error>

#include "core/util/mail_to_helper.h"
#include "core/util/zip_helper.h"
#include "design_data/constants/configure.h"
#include "engine/core/crash.h"
#include "engine/core/log.h"
#include "sdk/analytics/analytics_manager.h"

namespace torv::debug {

std::unique_ptr<ICmdExecutor> CrashCmd::Match(const Command& cmd) {
    if (!cmd.uri.starts_with(kPrefix)) return nullptr;
    return std::make_unique<CrashCmd>(cmd);
}

std::optional<CrashKind> CrashCmd::KindOf(std::string_view uri) {
    static constexpr std::pair<std::string_view, CrashKind> kKinds[] = {
        {"crash", CrashKind::PureVirtualCall},
        {"crash1", CrashKind::FatalError},
        {"crash2", CrashKind::Abort},
        {"crash3", CrashKind::AccessViolation},
    };
    for (const auto& [name, kind] : kKinds)
        if (uri == name) return kind;
    return std::nullopt;
}

bool CrashCmd::Execute(const CmdResultCallback&) {
    if (const auto kind = KindOf(_cmd.uri)) ForceCrash(*kind);
    return true;
}

ReportCmd::Paths ReportCmd::Paths::FromConfigure() {
    using design_data::Configure;
    return {Configure::ArchiveFilePath(), Configure::ArchiveMailToDir(),
            std::filesystem::path(Configure::ArchiveDir()) / kReportName};
}

std::unique_ptr<ICmdExecutor> ReportCmd::Match(const Command& cmd) {
    if (cmd.uri != kName) return nullptr;
    return std::make_unique<ReportCmd>();
}

bool ReportCmd::Execute(const CmdResultCallback& callback) {
    std::string error;
    MailTheArc(error, _paths ? *_paths : Paths::FromConfigure());
    if (!error.empty() && callback) callback(error);
    return true;
}

void ReportCmd::MailTheArc(std::string& error) {
    MailTheArc(error, Paths::FromConfigure());
}

void ReportCmd::MailTheArc(std::string& error, const Paths& paths) {
    namespace fs = std::filesystem;
    // The text doubles as the failure flag below, so one left over from the caller would stop the
    // mail.
    error.clear();
    std::error_code ec;
    fs::create_directories(paths.mailFolder, ec);
    // The copy comes before the zip because the whole mail folder is packed. Both file steps share
    // one error code, so a folder that cannot be created skips the copy and is reported under the
    // same prefix.
    if (!ec) fs::copy_file(paths.archive, paths.mailFolder / kCopyName, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = std::string(kCopyFailed) + ec.message();
    } else {
        try {
            // Overwriting is needed: with false, an existing report would be left as it was and
            // the old zip mailed.
            core::ZipHelper::ZipDirectory(paths.report.string(), paths.mailFolder.string(),
                                          design_data::Configure::ID::ArchivePassword, kZipLevel, true);
        } catch (const std::exception& e) {
            error = std::string(kZipFailed) + e.what();
        }
    }
    if (!error.empty()) {
        Log::Error("{}", error);
        sdk::AnalyticsManager::LogException(error);
        return;
    }
    core::MailToHelper::ContactUs(paths.report.string());
}

}  // namespace torv::debug
