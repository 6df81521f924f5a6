/*
 * Maps a whole regular file for reading and ties the mapping to a shared pointer. The destructor
 * unmaps it, so a reader must hold the pointer while it uses the bytes.
 */
#include "engine/assets/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torv {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string& error,
                                                   std::size_t fewestBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "no file at " + path.string();
        return nullptr;
    }
    struct stat info{};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const auto size = regular ? static_cast<std::size_t>(info.st_size) : 0;
    void* at = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file never reaches it. The mapping does not need
    // the descriptor, which is closed next whether the mapping worked or not.
    if (size > 0 && size >= fewestBytes) at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) {
        error = !regular                          ? path.string() + " is not a file"
                : size == 0 || size < fewestBytes ? path.string() + " is too small to map"
                                                  : path.string() + " could not be mapped";
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(new MappedFile(at, size));
}

MappedFile::~MappedFile() {
    ::munmap(_at, _size);
}

void MappedFile::Forget() const {
    ::madvise(_at, _size, MADV_DONTNEED);
}

}  // namespace torv
