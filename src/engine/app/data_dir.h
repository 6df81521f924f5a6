#pragma once
/// The data folder: saves, settings and logs lie directly in it. It follows XDG unless a flag
/// names another, and one running game holds it at a time.
#include <filesystem>
#include <string>

namespace torv {

/// `$XDG_DATA_HOME/torv`, else `~/.local/share/torv`.
std::filesystem::path DefaultDataDir();

/// Holds the data folder for one process: created when missing, checked writable, and locked so
/// that a second start on the same folder stops. The lock ends with the object (or the process).
class DataDir {
public:
    /// Opens the folder, or returns false with one clear line in `error`.
    bool Open(const std::filesystem::path& path, std::string& error);
    ~DataDir();
    DataDir() = default;
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const std::filesystem::path& GetPath() const { return _path; }

private:
    std::filesystem::path _path;
    int _lockFd = -1;
};

}  // namespace torv
