#pragma once
/// Where the level map's pictures are packed. Design addresses name picture sheets "atlas/...";
/// the packer files pictures under "art/...".
#include <initializer_list>
#include <string_view>

#include "core/assets/asset_uri.h"

namespace torv {
class Node;
}

namespace torv::screens::level_map {

/// The packed address of a picture named by a design address.
core::AssetUri ArtUri(const core::IAssetUri& design);
/// A level's own icon on its marker, from the level row's `Icon`.
core::AssetUri LevelItemIconUri(std::string_view icon);
/// The packed picture is there (its sheet is opened to tell).
bool PictureExists(const core::AssetUri& art);
/// The first of the pictures that is packed, else the first.
core::AssetUri FirstPacked(std::initializer_list<core::AssetUri> pictures);

/// Segments are painted for the narrow view. In a wider one this carries a segment's ground out
/// to `viewWidth` and sets copies of its own scenery from its sides in the bands beside it, so the
/// map fills the width with the segment's own land. Nothing changes where the view is no wider.
/// Once for each segment object.
void FillViewWidth(Node& segment, float viewWidth);

}  // namespace torv::screens::level_map
