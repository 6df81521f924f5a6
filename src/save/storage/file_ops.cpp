/*
 * Carries out file operations through POSIX calls and std::filesystem, turning a failed write,
 * rename, removal or copy into an exception that names the path. Callers reach them through one
 * process-wide pointer, which falls back to a built-in instance when it is null.
 */
#include "save/storage/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace torv::save {
namespace fs = std::filesystem;

namespace {

// Not owned: whoever sets it keeps the object alive until it is replaced or set to null.
FileOps* current = nullptr;

// Reads errno, so a caller that cleans up first must put the error of the failed call back before
// coming here.
[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw std::runtime_error(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

/// Syncs the folder's entry list, so that a rename in it survives a power cut.
void SyncFolder(const fs::path& file) {
    // A bare file name has no parent path, so the working folder is synced instead.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the rename has taken place, so trouble with the folder is not reported as a failed
    // rename.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Opening empties an existing file at once, and a failure later on leaves a partial one. Content
// that must survive belongs under another name until a rename.
void FileOps::WriteSynced(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot open", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes: if 4096 of 10000 are written, the next round
        // starts at 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since a write that makes no progress would loop forever.
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            // close may overwrite errno, so the error of the write is restored for the message.
            errno = err;
            Fail("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        Fail("cannot sync", path);
    }
    if (::close(fd) != 0) Fail("cannot close", path);
}

void FileOps::Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot rename to " + to.string() + " from", from);
    SyncFolder(to);
}

void FileOps::Remove(const fs::path& path) {
    std::error_code ec;
    // Gives false without an error code when the file is missing, so that case passes quietly.
    fs::remove(path, ec);
    if (ec) throw std::runtime_error("cannot remove " + path.string() + ": " + ec.message());
}

void FileOps::Copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + from.string() + ": " + ec.message());
}

bool FileOps::Exists(const fs::path& path) const {
    std::error_code ec;
    // A folder at the path, or an error while looking, gives false.
    return fs::is_regular_file(path, ec);
}

FileOps& FileOps::Current() {
    static FileOps real;
    return current ? *current : real;
}

void FileOps::SetCurrent(FileOps* ops) {
    current = ops;
}

}  // namespace torv::save
