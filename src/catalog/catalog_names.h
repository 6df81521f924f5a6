#pragma once
/// The naming rules of the catalog: how an asset name becomes a field and a folder a class. Shared
/// by the catalog itself and by the tool that writes its entries from the content.
#include <string>
#include <string_view>

namespace torv::catalog {

/// The field name an asset name gets: spaces removed, split at "_", "-" and ".", each part
/// capitalised, or given a "U" in front when it begins with a digit.
std::string FieldNameFor(std::string_view assetName);
/// The class name a folder gets: its segments (a last one equal to the one before it dropped)
/// split at "_" and joined as field names are. Skeleton folders ("spine/...") give "Skel...".
std::string ClassNameFor(std::string_view folder);

}  // namespace torv::catalog
