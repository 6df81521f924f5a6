#pragma once
/// The folder that holds saves, preferences and downloaded bundles: `--data-dir` when given,
/// else "$XDG_DATA_HOME/torv", else "~/.local/share/torv".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace torv {

class DataFolder {
public:
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder);
    /// Creates the folder when missing and proves it writable. Returns an error text naming the
    /// folder, empty on success.
    static std::string Prepare(const std::filesystem::path& folder);
};

/// Holds the data folder for this process, so that a second start on it stops with a clear
/// message. Released when destroyed or when the process ends.
class DataFolderLock {
public:
    struct Result {
        std::unique_ptr<DataFolderLock> lock;
        std::string error;  // empty when the lock is held
    };
    static Result Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace torv
