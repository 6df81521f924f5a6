/*
 * Picks the folder for saves and claims it for one process. DataDir::Open creates the folder, then
 * locks a file in it; the open descriptor is the claim, held until the destructor closes it.
 */
#include "engine/app/data_dir.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace torv {

namespace {
constexpr const char* kLockName = ".lock";
}

std::filesystem::path DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "torv";
    // An empty variable counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "torv";
    return std::filesystem::current_path() / "torv-data";
}

bool DataDir::Open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        error =
            fmt::format("cannot use the data folder {}: {}", path.string(), ec ? ec.message() : "it is not a folder");
        return false;
    }
    const auto lockPath = path / kLockName;
    // O_CLOEXEC keeps the descriptor out of programs this one starts, which could otherwise hold
    // the lock after it is closed here.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot write to the data folder {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // LOCK_NB fails at once instead of waiting for the other holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        error = fmt::format("another Torv is already running on the data folder {}", path.string());
        return false;
    }
    // Stored last, so a failed Open changes no member.
    _lockFd = fd;
    _path = path;
    return true;
}

DataDir::~DataDir() {
    if (_lockFd >= 0) ::close(_lockFd);  // closing releases the lock
}

}  // namespace torv
