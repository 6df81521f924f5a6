/*
 * Decides whether a link may be opened and hands it to the desktop's viewer. `Check` sorts a link
 * into web address, mail address or file path and returns the text to pass on, or an empty string
 * with a reason; `Open` launches just what `Check` returned. Files pass only inside the folders
 * given to `SetGameFolders`, so until that is called every file is refused. Folders and launcher
 * are process-wide and unlocked: set them before links are opened.
 */
#include "engine/net/open_link.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include "engine/core/log.h"

namespace torv {

namespace {

constexpr const char* kViewer = "xdg-open";

std::vector<std::filesystem::path>& GameFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

Links::Launcher& CurrentLauncher() {
    static Links::Launcher launcher;
    return launcher;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

/// Forks twice so that the viewer is nobody's zombie, then execs it without a shell.
bool ForkAndExec(const std::vector<std::string>& argv) {
    // Points into the strings of `argv`, which outlive the call. The array is built before the
    // fork, so the child allocates nothing, and ends in null as `execvp` requires.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The first child exits at once, so the wait below is short, and the viewer is handed to a
        // system process that reaps it.
        if (::fork() == 0) {
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compares whole path components, so with the folder /g/data, /g/data/a.txt is inside and
// /g/database/a.txt is not. `file` must already be canonical; only the folder is resolved here.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r) return false;
    return true;
}

}  // namespace

void Links::SetGameFolders(std::vector<std::filesystem::path> folders) {
    GameFolders() = std::move(folders);
}

void Links::SetLauncher(Launcher launcher) {
    CurrentLauncher() = std::move(launcher);
}

// `error` is written only on refusal. The order counts: what is neither a web nor a mail address
// is treated as a path.
std::string Links::Check(std::string_view link, std::string& error) {
    if (link.empty()) {
        error = "an empty link";
        return {};
    }
    if (std::any_of(link.begin(), link.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        error = "a link with control characters";
        return {};
    }
    if (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://")) {
        const auto rest = link.substr(link.find("//") + 2);
        if (rest.empty() || rest.front() == '/' || link.find(' ') != std::string_view::npos) {
            error = fmt::format("\"{}\" is not a web address", link);
            return {};
        }
        return std::string(link);
    }
    if (StartsWithNoCase(link, "mailto:")) {
        // 7 is the length of "mailto:", so this is an address with nothing after it.
        if (link.size() == 7 || link.find(' ') != std::string_view::npos) {
            error = fmt::format("\"{}\" is not a mail address", link);
            return {};
        }
        return std::string(link);
    }
    std::string_view path = link;
    if (StartsWithNoCase(link, "file://")) path.remove_prefix(7);
    if (path.find(':') != std::string_view::npos && path.find(':') < path.find('/')) {
        error = fmt::format("links of the kind \"{}\" are not opened", link.substr(0, link.find(':')));
        return {};
    }
    std::error_code ec;
    // Resolves links and ".." first, so a path is judged by where it leads. Missing files pass
    // this step, hence the separate test for existence.
    const auto file = std::filesystem::weakly_canonical(std::filesystem::absolute(std::filesystem::path(path)), ec);
    const bool allowed = !ec && std::any_of(GameFolders().begin(), GameFolders().end(),
                                            [&](const auto& folder) { return IsInside(file, folder); });
    if (!allowed) {
        error = fmt::format("{} is not one of the game's files", std::string(path));
        return {};
    }
    if (!std::filesystem::exists(file, ec)) {
        error = fmt::format("{} does not exist", file.string());
        return {};
    }
    return file.string();  // absolute, so the viewer never reads it as an option
}

bool Links::Open(std::string_view link, std::string& error) {
    const std::string checked = Check(link, error);
    if (checked.empty()) {
        Log::Warning("not opening {}: {}", link, error);
        return false;
    }
    const std::vector<std::string> argv{kViewer, checked};
    const bool started = CurrentLauncher() ? CurrentLauncher()(argv) : ForkAndExec(argv);
    if (!started) error = fmt::format("{} could not be started", kViewer);
    return started;
}

}  // namespace torv
