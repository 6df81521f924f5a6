#pragma once
/// Where the level map's pictures are packed. Design addresses name picture sheets "atlas/...";
/// the packer files pictures under "art/...".
#include <initializer_list>
#include <string_view>

#include "core/assets/asset_uri.h"

namespace torv::screens::level_map {

/// The packed address of a picture named by a design address.
core::AssetUri ArtUri(const core::IAssetUri& design);
/// A level's own icon on its marker, from the level row's `Icon`.
core::AssetUri LevelItemIconUri(std::string_view icon);
/// The packed picture is there (its sheet is opened to tell).
bool PictureExists(const core::AssetUri& art);
/// The first of the pictures that is packed, else the first.
core::AssetUri FirstPacked(std::initializer_list<core::AssetUri> pictures);

}  // namespace torv::screens::level_map
