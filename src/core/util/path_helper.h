#pragma once
/// Path pieces with "/" as the separator, the game's folders, and the rule that picks a
/// downloaded asset file over the shipped one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv::core {

class PathHelper {
public:
    /// The class and method of the native storage helper that names the persistent-data folder.
    static constexpr std::string_view kStorageClass = "com.quillo.pellmark.StorageUtils";
    static constexpr std::string_view kStorageMethod = "getDiskFileDirPath";

    /// The last "." comes after the last "/" (a path without "/" is a file when it holds a ".").
    static bool PathIsFile(std::string_view path);
    /// Backslashes become "/", and a folder path ends with "/".
    static std::string UnifyPath(std::string_view path);
    static std::string GetDirectory(std::string_view path);
    static std::string GetFileNameWithExt(std::string_view path);
    /// With the ".", empty when there is none.
    static std::string GetFileExt(std::string_view path);
    static std::string GetFileNameWithoutExt(std::string_view path);
    /// The unified path; for a file, without its extension.
    static std::string GetDirectoryAndFileName(std::string_view path);

    /// The folders, as the application sets them at start.
    static void SetAssetDataFolder(std::string folder) { _assetDataFolder = std::move(folder); }
    static void SetStreamingAssetsFolder(std::string folder) { _streamingAssetsFolder = std::move(folder); }

    static std::string GetAssetDataPath(std::string_view path);
    /// The native storage helper's answer, asked at every call; an error when nothing answers.
    static std::string GetPersistentDataPath();
    static std::string GetPersistentDataPath(std::string_view path);
    static std::string GetStreamingAssetsPath(std::string_view path);
    /// The persistent-data copy when the file is there, else the shipped one.
    static std::string GetAssetFullPath(std::string_view path);

    /// Every file under the folder, sub-folders after the folder's own files; hidden files and
    /// folders are left out. None for a hidden folder or a path that is not a folder.
    static std::optional<std::vector<std::string>> GetFileList(
        std::string_view folder, const std::function<bool(const std::string&)>& filter = {});
    /// True when the folder exists afterwards.
    static bool CreateDirectory(std::string_view folder);

private:
    static inline std::string _assetDataFolder;
    static inline std::string _streamingAssetsFolder;
};

}  // namespace torv::core
