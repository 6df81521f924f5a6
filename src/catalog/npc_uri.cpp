/*
 * Builds creature addresses by joining the model name with the root folder and two suffixes, one
 * for the asset and one for the folder.
 */
#include "catalog/npc_uri.h"

#include <string>

namespace torv::catalog {
namespace {

constexpr std::string_view kNpcRoot = "npc/";

// Both suffixes are plain views, so swapped arguments would compile and name a wrong address.
core::AssetUri ModelUri(std::string_view modelName, std::string_view suffix, std::string_view folderSuffix) {
    std::string folder(kNpcRoot);
    folder += modelName;
    folder += folderSuffix;
    std::string asset(modelName);
    asset += suffix;
    return core::AssetUri(folder, asset, true);
}

}  // namespace

core::AssetUri NpcTemplateUri(std::string_view modelName) {
    return ModelUri(modelName, "", "");
}
core::AssetUri NpcUiUri(std::string_view modelName) {
    return ModelUri(modelName, "ui", "_ui");
}
core::AssetUri NpcSubUri(std::string_view modelName) {
    return ModelUri(modelName, "sub", "_sub");
}

}  // namespace torv::catalog
