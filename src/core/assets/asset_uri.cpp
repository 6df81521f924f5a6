/*
 * Builds asset addresses, from one path split at its last slash or from two given parts, and
 * compares and prints them.
 */
#include "core/assets/asset_uri.h"

#include <algorithm>
#include <cctype>

namespace torv::core {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

AssetUri::AssetUri(std::string_view path) {
    std::string normal(path);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    const auto slash = normal.rfind('/');
    // With no slash the whole text becomes the asset name and the bundle path stays empty.
    if (slash == std::string::npos) {
        _assetName = normal;
        return;
    }
    _assetPath = normal.substr(0, slash);
    _assetName = normal.substr(slash + 1);
}

// Case matters to `SameWith`: "UI/Icon" read as one path keeps its capitals, while the parts "UI"
// and "Icon" become "ui" and "icon" here by default.
AssetUri::AssetUri(std::string_view assetPath, std::string_view assetName, bool lowerCase)
    : _assetPath(lowerCase ? Lower(assetPath) : std::string(assetPath)),
      _assetName(lowerCase ? Lower(assetName) : std::string(assetName)) {}

bool AssetUri::SameWith(const IAssetUri* other) const {
    return other && other->AssetName() == _assetName && other->AssetPackName() == _assetPath;
}

std::string AssetUri::ToString() const {
    return _assetPath + "(" + _assetName + ")";
}

}  // namespace torv::core
