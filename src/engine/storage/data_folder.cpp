/*
 * Picks the data folder, checks that it can be written, and holds it for one process at a time.
 * Failures come back as message text, empty on success. Acquire creates the lock file but not its
 * folder, so the folder must exist first, which Prepare ensures.
 */
#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace torv {

namespace fs = std::filesystem;

namespace {
constexpr const char* kAppFolder = "torv";
constexpr const char* kLockFile = ".lock";
constexpr const char* kProbeFile = ".write-test";
}  // namespace

fs::path DataFolder::Resolve(const std::optional<fs::path>& explicitFolder) {
    if (explicitFolder && !explicitFolder->empty()) return *explicitFolder;
    // The XDG rules ignore a relative value.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / kAppFolder;
    // HOME=/home/u gives /home/u/.local/share/torv; an empty HOME is skipped, as it would give a
    // relative path.
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / kAppFolder;
    return fs::current_path() / ".torv-data";
}

std::string DataFolder::Prepare(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fmt::format("The data folder {} cannot be created: {}", folder.string(), ec.message());
    if (!fs::is_directory(folder)) return fmt::format("The data folder {} is not a folder", folder.string());
    const fs::path probe = folder / kProbeFile;
    // Really opening a file also catches read-only mounts, which permission bits alone would not
    // show.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fmt::format("The data folder {} is not writable: {}. Choose another with --data-dir", folder.string(),
                           std::strerror(errno));
    ::close(fd);
    // A failed removal is ignored: the next probe truncates the leftover.
    fs::remove(probe, ec);
    return {};
}

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder) {
    const fs::path file = folder / kLockFile;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return {nullptr, fmt::format("Cannot open the lock file {}: {}", file.string(), std::strerror(errno))};
    // LOCK_NB fails at once instead of waiting for the holder. The kernel drops the lock when its
    // process dies, so a leftover lock file blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return {nullptr, fmt::format("Torv is already running on the data folder {}. Close it first, or start "
                                         "with another --data-dir",
                                         folder.string())};
        return {nullptr, fmt::format("Cannot lock the data folder {}: {}", folder.string(), std::strerror(err))};
    }
    return {std::unique_ptr<DataFolderLock>(new DataFolderLock(fd)), {}};
}

DataFolderLock::~DataFolderLock() {
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
}

}  // namespace torv
