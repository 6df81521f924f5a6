#pragma once
/// The file operations a save is made of. The game uses the real file system; tests put a seam in
/// front of it that fails a chosen operation (a full disk, a refused rename) to show that a save
/// broken off at any step leaves the old files or the new ones, never a mix.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace torv::save {

class FileOps {
public:
    virtual ~FileOps() = default;

    /// Writes the bytes to a new or replaced file and syncs it to the disk. Throws on failure.
    virtual void WriteSynced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Replaces `to` with `from` in one step. Throws on failure.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Removes a file; a missing one is no error. Throws on failure.
    virtual void Remove(const std::filesystem::path& path);
    /// Copies a file, replacing `to`. Throws on failure.
    virtual void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool Exists(const std::filesystem::path& path) const;

    /// The operations in use: the real file system unless a test set another.
    static FileOps& Current();
    /// Sets the operations in use; null restores the real ones.
    static void SetCurrent(FileOps* ops);
};

}  // namespace torv::save
