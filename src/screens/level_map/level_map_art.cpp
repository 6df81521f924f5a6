#include "screens/level_map/level_map_art.h"

#include <string>

#include "catalog/res_define.h"
#include "engine/assets/bundles.h"
#include "engine/render/sprite.h"

namespace torv::screens::level_map {

namespace {
constexpr std::string_view kAtlasPrefix = "atlas/", kArtPrefix = "art/";
}

core::AssetUri ArtUri(const core::IAssetUri& design) {
    std::string bundle = design.AssetPackName();
    if (bundle.starts_with(kAtlasPrefix)) bundle = std::string(kArtPrefix) + bundle.substr(kAtlasPrefix.size());
    return core::AssetUri(bundle, design.AssetName());
}

core::AssetUri LevelItemIconUri(std::string_view icon) {
    return ArtUri(core::AssetUri(catalog::ResDefine::AtlasLevelmapnewItem::Bundle, icon));
}

bool PictureExists(const core::AssetUri& art) {
    const std::string& bundle = art.AssetPackName();
    if (art.AssetName().empty() || !Bundles::IsInitialized() || !Bundles::GetManifest().Find(bundle)) return false;
    const BundleResult opened = Bundles::Open(bundle);
    if (!opened.handle) return false;
    // Pictures are known by their sheet's folder and name once the sheet is open.
    const std::string folder = bundle.starts_with(kArtPrefix) ? bundle.substr(kArtPrefix.size()) : bundle;
    return Sprites::Find(folder + "/" + art.AssetName()) != nullptr;
}

core::AssetUri FirstPacked(std::initializer_list<core::AssetUri> pictures) {
    for (const core::AssetUri& picture : pictures)
        if (PictureExists(picture)) return picture;
    return pictures.size() > 0 ? *pictures.begin() : core::AssetUri();
}

}  // namespace torv::screens::level_map
