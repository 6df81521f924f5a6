#include "core/util/zip_helper.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace torv::core {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLevel = 9;

std::runtime_error Missing(const std::string& path) {
    return std::runtime_error("文件" + path + "不存在");
}

std::runtime_error ZipError(std::string_view what, zip_error_t* error) {
    return std::runtime_error(fmt::format("{}: {}", what, zip_error_strerror(error)));
}

std::runtime_error ZipError(std::string_view what, zip_t* archive) {
    return ZipError(what, zip_get_error(archive));
}

/// The end record of a zip without entries, which the library does not write on its own.
constexpr std::array<char, 22> kEmptyZip = {'P', 'K', 5, 6};

/// Whether an entry name, joined to a folder, stays inside it.
bool StaysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string WithSlash(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

struct ZipOutputStream::Impl {
    std::ostream& out;
    std::string password;
    int level;
    zip_source_t* buffer = nullptr;
    zip_t* archive = nullptr;
    std::deque<std::string> contents;  // held, in place, until the archive is written
    int entries = 0;

    ~Impl() {
        if (archive) zip_discard(archive);
        if (buffer) zip_source_free(buffer);
    }

    void Configure(zip_int64_t index, const std::string& name, std::time_t modified) {
        const bool stored = level == 0;
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : static_cast<zip_uint32_t>(level)) != 0)
            throw ZipError("setting the compression of " + name, archive);
        if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), modified, 0) != 0)
            throw ZipError("setting the time of " + name, archive);
        if (!password.empty() && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                                         password.c_str()) != 0)
            throw ZipError("encrypting " + name, archive);
        ++entries;
    }

    void Add(const std::string& name, zip_source_t* source, std::time_t modified) {
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw ZipError("adding " + name, archive);
        }
        Configure(index, name, modified);
    }
};

ZipOutputStream::ZipOutputStream(std::ostream& out, std::string_view password, int level)
    : _impl(std::make_unique<Impl>(Impl{out, std::string(password), std::clamp(level, 0, kMaxLevel)})) {
    zip_error_t error;
    zip_error_init(&error);
    _impl->buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!_impl->buffer) throw ZipError("starting a zip", &error);
    _impl->archive = zip_open_from_source(_impl->buffer, ZIP_TRUNCATE, &error);
    if (!_impl->archive) throw ZipError("starting a zip", &error);
    zip_source_keep(_impl->buffer);  // read back after the archive is closed
}

ZipOutputStream::~ZipOutputStream() = default;

void ZipOutputStream::AddFile(const std::string& name, const std::string& path, std::time_t modified) {
    zip_source_t* source = zip_source_file(_impl->archive, path.c_str(), 0, -1);
    if (!source) throw ZipError("reading " + path, _impl->archive);
    _impl->Add(name, source, modified);
}

void ZipOutputStream::AddBytes(const std::string& name, std::string bytes, std::time_t modified) {
    const std::string& held = _impl->contents.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(_impl->archive, held.data(), held.size(), 0);
    if (!source) throw ZipError("adding " + name, _impl->archive);
    _impl->Add(name, source, modified);
}

void ZipOutputStream::Finish() {
    Impl& z = *_impl;
    if (!z.archive) return;
    if (zip_close(z.archive) != 0) throw ZipError("writing a zip", z.archive);
    z.archive = nullptr;
    if (z.entries == 0) {
        z.out.write(kEmptyZip.data(), kEmptyZip.size());
        return;
    }
    if (zip_source_open(z.buffer) != 0) throw ZipError("reading back a zip", zip_source_error(z.buffer));
    std::array<char, ZipHelper::_bufferSize> chunk;
    zip_int64_t read = 0;
    while ((read = zip_source_read(z.buffer, chunk.data(), chunk.size())) > 0)
        z.out.write(chunk.data(), static_cast<std::streamsize>(read));
    zip_source_close(z.buffer);
    if (read < 0) throw ZipError("reading back a zip", zip_source_error(z.buffer));
    if (!z.out) throw std::runtime_error("writing a zip to its stream failed");
}

std::time_t ZipHelper::EntryTime(const std::string& path) {
    struct statx info{};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) throw Missing(path);
    std::time_t modified = static_cast<std::time_t>(info.stx_mtime.tv_sec);
    if (info.stx_mask & STATX_BTIME) modified = std::min(modified, static_cast<std::time_t>(info.stx_btime.tv_sec));
    return modified;
}

void ZipHelper::ZipFileToStream(std::ostream& out, const std::string& filePath, std::string_view password, int level) {
    if (!fs::is_regular_file(filePath)) throw Missing(filePath);
    ZipOutputStream zip(out, password, level);
    zip.AddFile(fs::path(filePath).filename().string(), filePath, EntryTime(filePath));
    zip.Finish();
}

namespace {
template <class Write>
void ToFile(const std::string& zipPath, bool overwrite, Write write) {
    if (fs::exists(zipPath) && !overwrite) return;
    std::ofstream out(zipPath, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + zipPath);
    write(out);
}
}  // namespace

void ZipHelper::ZipFile(const std::string& zipPath, const std::string& filePath, std::string_view password, int level,
                        bool overwrite) {
    if (!fs::is_regular_file(filePath)) throw Missing(filePath);
    ToFile(zipPath, overwrite, [&](std::ostream& out) { ZipFileToStream(out, filePath, password, level); });
}

void ZipHelper::ZipDirectoryToZipStream(ZipOutputStream& zip, std::string folderPath, std::string prefix) {
    if (folderPath.empty()) return;
    folderPath = WithSlash(std::move(folderPath));
    if (!prefix.empty()) prefix = WithSlash(std::move(prefix));
    for (const auto& entry : fs::directory_iterator(folderPath)) {
        const std::string name = entry.path().filename().string();
        const std::string path = entry.path().string();
        if (entry.is_directory()) {
            ZipDirectoryToZipStream(zip, path, prefix + name + "/");
        } else if (entry.is_regular_file()) {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + path);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            zip.AddBytes(prefix + name, std::move(bytes), EntryTime(path));
        }
    }
}

void ZipHelper::ZipDirectoryToStream(std::ostream& out, const std::string& folderPath, std::string_view password,
                                     int level) {
    if (!fs::is_directory(folderPath)) throw Missing(folderPath);
    ZipOutputStream zip(out, password, level);
    ZipDirectoryToZipStream(zip, folderPath, "");
    zip.Finish();
}

void ZipHelper::ZipDirectoriesToStream(std::ostream& out, const std::string& parentPath,
                                       std::span<const std::string> folderPaths, std::string_view password, int level) {
    ZipOutputStream zip(out, password, level);
    const std::string parent = WithSlash(parentPath);
    for (const std::string& folder : folderPaths) {
        std::string unified = folder;
        std::replace(unified.begin(), unified.end(), '\\', '/');
        std::string prefix = unified.starts_with(parent) ? unified.substr(parent.size()) : unified;
        ZipDirectoryToZipStream(zip, unified, prefix);
    }
    zip.Finish();
}

void ZipHelper::ZipDirectory(const std::string& zipPath, const std::string& folderPath, std::string_view password,
                             int level, bool overwrite) {
    if (!fs::is_directory(folderPath)) throw Missing(folderPath);
    ToFile(zipPath, overwrite, [&](std::ostream& out) { ZipDirectoryToStream(out, folderPath, password, level); });
}

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

void ZipHelper::UnZipFile(const std::string& zipPath, std::string targetFolder, std::string_view password,
                          bool overwrite, const Progress& progress) {
    if (!fs::is_regular_file(zipPath)) throw Missing(zipPath);
    if (targetFolder.empty()) {
        const auto slash = zipPath.find_last_of('/');
        targetFolder = slash == std::string::npos ? std::string() : zipPath.substr(0, slash + 1);
        if (targetFolder.empty()) targetFolder = fs::current_path().string();
    }
    targetFolder = WithSlash(std::move(targetFolder));

    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        throw ZipError("opening " + zipPath, &error);
    }
    const std::string pass(password);
    if (!pass.empty()) zip_set_default_password(archive.get(), pass.c_str());

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<char> chunk(_bufferSize);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0) throw ZipError("reading " + zipPath, archive.get());
        const std::string name = stat.name ? stat.name : "";
        if (name.empty() || !StaysInside(name)) continue;
        const std::string target = targetFolder + name;
        fs::create_directories(fs::path(target).parent_path());
        if (name.back() == '/' || name.back() == '\\') continue;
        if (fs::exists(target) && !overwrite) continue;

        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), index, 0));
        if (!entry) throw ZipError(fmt::format("opening {} in {}", name, zipPath), archive.get());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + target);
        const auto total = static_cast<std::int64_t>(stat.size);
        std::int64_t written = 0;
        zip_int64_t read = 0;
        while ((read = zip_fread(entry.get(), chunk.data(), chunk.size())) > 0) {
            out.write(chunk.data(), static_cast<std::streamsize>(read));
            if (!out) throw std::runtime_error("cannot write " + target);
            written += read;
            if (progress) progress(name, written, total);
        }
        if (read < 0)
            throw std::runtime_error(fmt::format("reading {} in {}: {}", name, zipPath,
                                                 zip_error_strerror(zip_file_get_error(entry.get()))));
        out.flush();
    }
}

bool ZipHelper::ExtractEntry(const std::string& zipPath, std::string_view entryName, std::string_view password,
                             const std::string& targetPath, std::int64_t mostBytes, std::string& error) {
    auto fail = [&](std::string why) {
        std::error_code ec;
        fs::remove(targetPath, ec);
        error = std::move(why);
        return false;
    };
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) return fail("the file is no zip");
    const std::string pass(password);
    if (!pass.empty()) zip_set_default_password(archive.get(), pass.c_str());
    const std::string name(entryName);
    const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), ZIP_FL_ENC_GUESS);
    if (index < 0) return fail(fmt::format("the zip holds no {}", name));
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        return fail(fmt::format("the entry {} is unreadable", name));
    if ((stat.valid & ZIP_STAT_SIZE) && static_cast<std::int64_t>(stat.size) > mostBytes)
        return fail(fmt::format("the entry {} is too large", name));
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry) return fail(fmt::format("the entry {} cannot be opened", name));
    std::ofstream out(targetPath, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write " + targetPath);
    std::vector<char> chunk(_bufferSize);
    std::int64_t written = 0;
    zip_int64_t read = 0;
    while ((read = zip_fread(entry.get(), chunk.data(), chunk.size())) > 0) {
        written += read;
        if (written > mostBytes) return fail(fmt::format("the entry {} is too large", name));
        out.write(chunk.data(), static_cast<std::streamsize>(read));
        if (!out) return fail("cannot write " + targetPath);
    }
    if (read < 0) return fail(fmt::format("the entry {} is damaged or its password wrong", name));
    out.close();
    if (!out) return fail("cannot write " + targetPath);
    return true;
}

}  // namespace torv::core
