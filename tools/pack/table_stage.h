#pragma once
/// The design tables: content/tables/<key>.xml, one file per table, compiled through the row
/// classes' column lists into the table file, the asset "config" of the bundle "data/data".
///
///   <shop>
///     <group Scene="Camp" PriceType="Coin">        attributes of a group: defaults for its rows
///       <row ID="101" Price="30"/>
///     </group>
///     <row ID="201" Scene="Level" Price="5"/>
///   </shop>
///
/// Omitted columns take the group's value, else the column type's empty value (0, "", no item).
/// Refused: unknown columns, cells that do not parse, repeated ids, ids that name no row of the
/// table a column refers to, cycles of product pools and divisors that are not positive.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "pack/stage.h"

namespace torv::pack {

/// Reads every table under `folder` and returns the table file; errors go to the context.
std::vector<std::uint8_t> CompileTables(PackContext& context, const std::filesystem::path& folder,
                                        std::vector<std::filesystem::path>* inputs = nullptr);

class TableStage final : public Stage {
public:
    static constexpr std::string_view kBundle = "data/data";
    static constexpr std::string_view kAsset = "config";

    std::string_view Name() const override { return "tables"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
