#pragma once
/// Writes the asset catalog's entries from the content tree: the folders and named entries that
/// the code relies on, joined with every asset that the content puts into a catalog folder.
#include <filesystem>
#include <string>
#include <vector>

namespace torv::catalog_tool {

/// One asset as the bundles will hold it.
struct Asset {
    std::string folder;  ///< lower case, as the packer names its bundles
    std::string name;    ///< as the content writes it
};

/// The assets the packer makes of a content tree, in the catalog's folders.
std::vector<Asset> ContentAssets(const std::filesystem::path& content);

/// An entry that the code names. A built-in one is an asset the code makes itself while the content
/// holds none (a tree composed in code, a material of the renderer), so it is never missing.
struct NamedEntry {
    std::string name;
    bool builtIn = false;
};

/// One folder of the named list and the entries the code names in it.
struct NamedFolder {
    std::string folder;
    std::vector<NamedEntry> names;
};

/// Reads the named list; a line it cannot read is an error naming the line. A name followed by
/// "(built in)" is one the code makes itself.
std::vector<NamedFolder> ReadNamedList(const std::string& text, std::vector<std::string>& errors);

/// What the catalog became: its entry list, the named entries the content does not hold, and the
/// built-in ones it does not hold either (made by the code, so not missing).
struct CatalogText {
    std::string entries;
    std::vector<Asset> missing;
    std::vector<Asset> builtIn;
    int folders = 0;
    int named = 0;
};

/// Joins the named list with the content's assets. A field or class that two assets would share,
/// or a name that no C++ field can carry, is an error naming both.
CatalogText WriteCatalog(const std::vector<NamedFolder>& named, const std::vector<Asset>& content,
                         std::vector<std::string>& errors);

}  // namespace torv::catalog_tool
