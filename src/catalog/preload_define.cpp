/*
 * Narrows the preload list to the models whose template address appears in the catalog's "Npc"
 * folder as held by the content.
 */
#include "catalog/preload_define.h"

#include <set>
#include <string>

#include "catalog/npc_uri.h"
#include "catalog/res_define.h"

namespace torv::catalog {

std::span<const std::string_view> PreloadDefine::PackedNpcTemplates() {
    static const std::vector<std::string_view> packed = [] {
        std::set<std::pair<std::string, std::string>> held;
        for (const CatalogFolder& folder : CatalogFolders())
            if (folder.name == "Npc")
                for (const CatalogEntry& entry : folder.entries)
                    if (entry.inContent) held.emplace(entry.uri->AssetPackName(), entry.uri->AssetName());
        std::vector<std::string_view> models;
        // Walking the list, not the set, keeps the request order. The stored views point into
        // npcTemplate, so they outlive this lambda.
        for (const std::string_view model : npcTemplate) {
            const core::AssetUri uri = NpcTemplateUri(model);
            if (held.count({uri.AssetPackName(), uri.AssetName()})) models.push_back(model);
        }
        return models;
    }();
    return packed;
}

}  // namespace torv::catalog
