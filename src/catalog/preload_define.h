#pragma once
/// The assets that start-up preloading loads before the game is first shown.
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace torv::catalog {

struct PreloadDefine {
    /// Creature model names, in the order the preloader requests them: series 01 to 04 with
    /// models 1 to 8, then series 05 to 10 with models 1 to 7. Each is loaded from the folder
    /// "npc/" + the name lower-cased, under the name itself (see NpcTemplateUri).
    static constexpr std::array<std::string_view, 74> npcTemplate = {
        "Npc_200011", "Npc_200012", "Npc_200013", "Npc_200014", "Npc_200015", "Npc_200016", "Npc_200017", "Npc_200018",
        "Npc_200021", "Npc_200022", "Npc_200023", "Npc_200024", "Npc_200025", "Npc_200026", "Npc_200027", "Npc_200028",
        "Npc_200031", "Npc_200032", "Npc_200033", "Npc_200034", "Npc_200035", "Npc_200036", "Npc_200037", "Npc_200038",
        "Npc_200041", "Npc_200042", "Npc_200043", "Npc_200044", "Npc_200045", "Npc_200046", "Npc_200047", "Npc_200048",
        "Npc_200051", "Npc_200052", "Npc_200053", "Npc_200054", "Npc_200055", "Npc_200056", "Npc_200057", "Npc_200061",
        "Npc_200062", "Npc_200063", "Npc_200064", "Npc_200065", "Npc_200066", "Npc_200067", "Npc_200071", "Npc_200072",
        "Npc_200073", "Npc_200074", "Npc_200075", "Npc_200076", "Npc_200077", "Npc_200081", "Npc_200082", "Npc_200083",
        "Npc_200084", "Npc_200085", "Npc_200086", "Npc_200087", "Npc_200091", "Npc_200092", "Npc_200093", "Npc_200094",
        "Npc_200095", "Npc_200096", "Npc_200097", "Npc_200101", "Npc_200102", "Npc_200103", "Npc_200104", "Npc_200105",
        "Npc_200106", "Npc_200107",
    };
    /// Element templates to preload: none.
    static constexpr std::span<const std::string_view> elementTemplate{};

    /// The models of `npcTemplate` that the content holds, in list order: the ones the preloader
    /// requests. The list reaches all 74 once every model is drawn.
    static std::span<const std::string_view> PackedNpcTemplates();
};

}  // namespace torv::catalog
