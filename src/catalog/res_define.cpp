/*
 * Builds catalog addresses on first read and lists the folders for tools. The entries file is
 * included twice under different macros: first for the row arrays, then for the folder table that
 * points at them.
 */
#include "catalog/res_define.h"

namespace torv::catalog {

const core::AssetUri& CatalogUri::Uri() const {
    if (!_uri) _uri.emplace(_folder, _asset, true);
    return *_uri;
}

namespace {

// Each folder's entries, behind one empty row so that a folder without entries still has an array.
#define TORV_FOLDER(cls, folder)       \
    struct Rows##cls {                 \
        using Folder = ResDefine::cls; \
        static constexpr CatalogEntry rows[] = {{{}, nullptr, false},
#define TORV_ENTRY(field, folder, asset, inContent) {#field, &Folder::field, inContent},
#define TORV_FOLDER_END() \
    }                     \
    ;                     \
    }                     \
    ;
#include "catalog/res_define_entries.inc"
#undef TORV_FOLDER
#undef TORV_ENTRY
#undef TORV_FOLDER_END

// Skips the placeholder row, whose null uri must not reach readers that dereference it; a folder
// without entries yields an empty span.
#define TORV_FOLDER(cls, folder) {#cls, folder, std::span(Rows##cls::rows).subspan(1)},
#define TORV_ENTRY(field, folder, asset, inContent)
#define TORV_FOLDER_END()
const CatalogFolder kFolders[] = {
#include "catalog/res_define_entries.inc"
};
#undef TORV_FOLDER
#undef TORV_ENTRY
#undef TORV_FOLDER_END

}  // namespace

std::span<const CatalogFolder> CatalogFolders() {
    return kFolders;
}

}  // namespace torv::catalog
