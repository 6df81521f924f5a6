#pragma once
/// A file mapped read-only: its bytes are read in place, and only the parts that are read come
/// into memory. Files are replaced by renaming (the packer does), so a mapped file never changes
/// under its readers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace torv {

class MappedFile {
public:
    /// The file mapped; null, with the reason in `error`, when it cannot be opened, is not a
    /// regular file, or holds fewer than `fewestBytes` (and at least one).
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path, std::string& error,
                                                  std::size_t fewestBytes = 1);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> Bytes() const { return {static_cast<const std::uint8_t*>(_at), _size}; }
    /// Gives back the pages read so far; they come back from the file when they are read again.
    void Forget() const;

private:
    MappedFile(void* at, std::size_t size) : _at(at), _size(size) {}
    void* _at;
    std::size_t _size;
};

}  // namespace torv
