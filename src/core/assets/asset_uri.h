#pragma once
/// The address of an asset: the bundle it lives in and its name there. Fixed once made.
#include <string>
#include <string_view>

namespace torv::core {

/// What every address answers, whatever made it.
class IAssetUri {
public:
    virtual ~IAssetUri() = default;
    /// The bundle path, folders separated by "/".
    virtual const std::string& AssetPackName() const = 0;
    virtual const std::string& AssetName() const = 0;
};

class AssetUri final : public IAssetUri {
public:
    AssetUri() = default;
    /// "ui/se_event_produce_auto": the folder part (backslashes read as "/") is the bundle path,
    /// the file-name part the asset name.
    explicit AssetUri(std::string_view path);
    /// Both parts lower-cased unless `lowerCase` is off.
    AssetUri(std::string_view assetPath, std::string_view assetName, bool lowerCase = true);

    const std::string& AssetPath() const { return _assetPath; }
    const std::string& AssetPackName() const override { return _assetPath; }
    const std::string& AssetName() const override { return _assetName; }

    /// Same bundle path and asset name, compared exactly; false for no address.
    bool SameWith(const IAssetUri* other) const;
    /// "ui(se_event_produce_auto)".
    std::string ToString() const;

    friend bool operator==(const AssetUri& a, const AssetUri& b) {
        return a._assetPath == b._assetPath && a._assetName == b._assetName;
    }

private:
    std::string _assetPath;
    std::string _assetName;
};

}  // namespace torv::core
