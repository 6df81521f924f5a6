#pragma once
/// The catalog of asset addresses. One class per asset folder of the bundles, holding the folder
/// as `Bundle` and one shared address per asset that code names: code that loads a fixed asset
/// names its entry (`ResDefine::UiWorld::WorldStatusUI`) instead of writing folder and file out.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalog/catalog_names.h"
#include "core/assets/asset_uri.h"

namespace torv::catalog {

/// A catalog entry: folder and asset name fixed at compile time, the lower-cased address built
/// the first time it is read and then shared for the rest of the process. Main thread only.
class CatalogUri final : public core::IAssetUri {
public:
    constexpr CatalogUri(std::string_view folder, std::string_view asset) : _folder(folder), _asset(asset) {}
    CatalogUri(const CatalogUri&) = delete;
    CatalogUri& operator=(const CatalogUri&) = delete;

    const core::AssetUri& Uri() const;
    operator const core::AssetUri&() const { return Uri(); }  // NOLINT: reads as the address

    const std::string& AssetPackName() const override { return Uri().AssetPackName(); }
    const std::string& AssetName() const override { return Uri().AssetName(); }
    /// The folder and asset name as the catalog writes them, before lower-casing.
    std::string_view Folder() const { return _folder; }
    std::string_view Asset() const { return _asset; }

private:
    std::string_view _folder;
    std::string_view _asset;
    mutable std::optional<core::AssetUri> _uri;
};

/// The folder classes. A class holds `Bundle` and its entries; it has no logic and no state.
struct ResDefine {
#define TORV_FOLDER(cls, folder) \
    struct cls {                 \
        static constexpr std::string_view Bundle = folder;
#define TORV_ENTRY(field, folder, asset, inContent) static constinit inline const CatalogUri field{folder, asset};
#define TORV_FOLDER_END() \
    }                     \
    ;
#include "catalog/res_define_entries.inc"  // written from the content at build time
#undef TORV_FOLDER
#undef TORV_ENTRY
#undef TORV_FOLDER_END
};

/// One entry as the listing shows it: its field name, its address, and whether the content holds
/// its asset (an entry that code names stays in the catalog while its asset is still to be made).
struct CatalogEntry {
    std::string_view field;
    const CatalogUri* uri;
    bool inContent;
};

/// One folder class: its name, `Bundle` and the entries it holds.
struct CatalogFolder {
    std::string_view name;
    std::string_view bundle;
    std::span<const CatalogEntry> entries;
};

/// Every folder class, in catalog order; for tools and checks, not for loading.
std::span<const CatalogFolder> CatalogFolders();

}  // namespace torv::catalog
