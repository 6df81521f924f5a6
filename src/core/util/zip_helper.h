#pragma once
/// Zip archives of a file or of folders, optionally protected by a password (the zip format's
/// traditional encryption), and their extraction with progress. They carry the cloud copy of the
/// save and the error reports.
#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace torv::core {

/// A zip being written to a stream. The central directory is written by `Finish`; the stream
/// stays open.
class ZipOutputStream {
public:
    /// The level is clamped to 0..9 (0 stores); an empty password encrypts nothing.
    ZipOutputStream(std::ostream& out, std::string_view password, int level);
    ~ZipOutputStream();
    ZipOutputStream(const ZipOutputStream&) = delete;
    ZipOutputStream& operator=(const ZipOutputStream&) = delete;

    /// An entry with the file's content as it is when the archive is finished.
    void AddFile(const std::string& name, const std::string& path, std::time_t modified);
    void AddBytes(const std::string& name, std::string bytes, std::time_t modified);
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

class ZipHelper {
public:
    /// The copy chunk size of single files and of extraction.
    static constexpr std::size_t _bufferSize = 4096;

    /// Called after every chunk written: entry name, bytes written for it so far, its full size.
    using Progress = std::function<void(std::string_view entry, std::int64_t written, std::int64_t total)>;

    /// One entry named by the file's name alone.
    static void ZipFileToStream(std::ostream& out, const std::string& filePath, std::string_view password, int level);
    /// Nothing is written when the zip exists and `overwrite` is false.
    static void ZipFile(const std::string& zipPath, const std::string& filePath, std::string_view password, int level,
                        bool overwrite);
    /// An entry per file, named by its path relative to the folder; folders get no entries.
    static void ZipDirectoryToStream(std::ostream& out, const std::string& folderPath, std::string_view password,
                                     int level);
    /// Several folders, each file named by its path relative to `parentPath`.
    static void ZipDirectoriesToStream(std::ostream& out, const std::string& parentPath,
                                       std::span<const std::string> folderPaths, std::string_view password, int level);
    /// Adds the folder's files under `prefix`, recursively.
    static void ZipDirectoryToZipStream(ZipOutputStream& zip, std::string folderPath, std::string prefix);
    static void ZipDirectory(const std::string& zipPath, const std::string& folderPath, std::string_view password,
                             int level, bool overwrite);

    /// Extracts every file entry under `targetFolder` (empty: the zip's own folder). Entries whose
    /// names would lead outside the folder are skipped; so are existing files unless `overwrite`.
    static void UnZipFile(const std::string& zipPath, std::string targetFolder, std::string_view password,
                          bool overwrite, const Progress& progress = {});

    /// Extracts the one entry named `entryName` (a file at the zip's top level) to `targetPath`,
    /// and nothing else. False, with `targetPath` removed, when the entry is missing or unreadable
    /// (a wrong password included), or its size passes `mostBytes`.
    static bool ExtractEntry(const std::string& zipPath, std::string_view entryName, std::string_view password,
                             const std::string& targetPath, std::int64_t mostBytes, std::string& error);

    /// The time an entry of this file carries: the earlier of its creation and last write.
    static std::time_t EntryTime(const std::string& path);
};

}  // namespace torv::core
