/*
 * Splits and joins paths as text, finds the game's folders and lists or creates folders on disk.
 * The text helpers first pass through `UnifyPath`, which tells files from folders by the "." alone
 * and never looks at the disk. Asset lookup builds on the persistent-data folder, so a failure of
 * the native storage helper reaches its callers as an exception.
 */
#include "core/util/path_helper.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/bridge/native_bridge.h"

namespace torv::core {

namespace fs = std::filesystem;

namespace {
std::string_view FileName(std::string_view unified) {
    const auto slash = unified.rfind('/');
    return slash == std::string_view::npos ? unified : unified.substr(slash + 1);
}

// "." and ".." are not hidden names, so a listing may start from either.
bool IsHidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() > 1 && name.front() == '.' && name != "..";
}
}  // namespace

// "maps/one.json" is a file, "v1.2/maps" is not. A file without an extension, such as
// "maps/README", counts as a folder.
bool PathHelper::PathIsFile(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos || dot > slash;
}

std::string PathHelper::UnifyPath(std::string_view path) {
    std::string unified(path);
    // Must come before the file test, which knows only "/": "v1.2\maps" would otherwise pass for a
    // file. An empty path comes out as "/".
    std::replace(unified.begin(), unified.end(), '\\', '/');
    if (!PathIsFile(unified) && !unified.ends_with('/')) unified += '/';
    return unified;
}

std::string PathHelper::GetDirectory(std::string_view path) {
    std::string unified = UnifyPath(path);
    if (!PathIsFile(unified)) return unified;
    const auto slash = unified.rfind('/');
    // A bare "one.json" has no folder and gives an empty string, while "maps/one.json" gives
    // "maps/".
    return slash == std::string::npos ? std::string() : UnifyPath(std::string_view(unified).substr(0, slash));
}

std::string PathHelper::GetFileNameWithExt(std::string_view path) {
    // A folder path ends with "/" once unified, so its file name is empty.
    const std::string unified = UnifyPath(path);
    return std::string(FileName(unified));
}

std::string PathHelper::GetFileExt(std::string_view path) {
    const std::string name = GetFileNameWithExt(path);
    const auto dot = name.rfind('.');
    // Only the last extension counts: "a.tar.gz" gives ".gz", and `GetFileNameWithoutExt` gives
    // "a.tar".
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string PathHelper::GetFileNameWithoutExt(std::string_view path) {
    const std::string name = GetFileNameWithExt(path);
    return name.substr(0, name.rfind('.'));
}

std::string PathHelper::GetDirectoryAndFileName(std::string_view path) {
    std::string unified = UnifyPath(path);
    // The file test guarantees a ".", so `rfind` cannot return `npos` here.
    if (PathIsFile(unified)) unified.resize(unified.rfind('.'));
    return unified;
}

std::string PathHelper::GetAssetDataPath(std::string_view path) {
    return _assetDataFolder + "/" + std::string(path);
}

std::string PathHelper::GetPersistentDataPath() {
    const BridgeValue args[] = {std::string()};
    const BridgeValue answer = NativeBridge::CallStatic(kStorageClass, kStorageMethod, args);
    if (const auto* folder = std::get_if<std::string>(&answer)) return *folder;
    throw std::runtime_error("the native storage helper did not name the persistent-data folder");
}

std::string PathHelper::GetPersistentDataPath(std::string_view path) {
    std::string folder = GetPersistentDataPath();
    // Joining an empty path would add a trailing separator to the folder.
    if (path.empty()) return folder;
    // The path should be relative: joining an absolute one discards the folder.
    return (fs::path(folder) / fs::path(path)).string();
}

std::string PathHelper::GetStreamingAssetsPath(std::string_view path) {
    return _streamingAssetsFolder + "/" + std::string(path);
}

std::string PathHelper::GetAssetFullPath(std::string_view path) {
    std::string downloaded = GetPersistentDataPath(path);
    std::error_code error;
    // The error-code form turns a missing or unreadable file into false instead of an exception.
    // The shipped path is then returned without checking that it exists.
    if (fs::is_regular_file(downloaded, error)) return downloaded;
    return GetStreamingAssetsPath(path);
}

std::optional<std::vector<std::string>> PathHelper::GetFileList(std::string_view folder,
                                                                const std::function<bool(const std::string&)>& filter) {
    const std::string unified = UnifyPath(folder);
    const fs::path root(unified);
    // A missing folder throws, unlike a hidden folder or a plain file, which give no list.
    if (!fs::exists(root)) throw std::runtime_error("no folder " + unified);
    // A path ending in "/" has an empty file name, so the last character is cut before the hidden
    // test: "maps/" is tested as "maps".
    if (!fs::is_directory(root) || IsHidden(fs::path(unified.substr(0, unified.size() - 1)))) return std::nullopt;
    std::vector<std::string> files;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) {
            // Kept for later so that the folder's own files come first. The filter is not asked
            // about folders. Within a folder the order is whatever the directory iterator yields,
            // so callers that need a fixed order must sort.
            folders.push_back(entry.path());
            continue;
        }
        if (IsHidden(entry.path())) continue;
        const std::string path = UnifyPath(entry.path().string());
        // An empty filter accepts every file; otherwise it sees the unified path, not just the
        // name.
        if (filter && !filter(path)) continue;
        files.push_back(path);
    }
    for (const auto& sub : folders)
        if (auto inner = GetFileList(sub.string(), filter)) files.insert(files.end(), inner->begin(), inner->end());
    return files;
}

bool PathHelper::CreateDirectory(std::string_view folder) {
    const fs::path path(UnifyPath(folder));
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    fs::create_directories(path, error);
    // Asks the disk again because `create_directories` returns false when it created nothing, even
    // if the folder is there, for instance made by another process meanwhile.
    return fs::is_directory(path, error);
}

}  // namespace torv::core
