#pragma once
/// Maps: each content/maps/<Name>.map (a text grid per layer with legends) is compiled into the
/// binary map file "<name>.ld" of the bundle "data/map", which the world reads when it loads.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pack/stage.h"

namespace torv::pack {

struct CompiledMap {
    std::vector<std::uint8_t> bytes;
    std::vector<ContentError> errors;
};

/// Compiles one map source; `fogRows` are the ids of the fog table (every fog chunk needs one).
/// `file` names the source in messages.
CompiledMap CompileMap(std::string_view source, std::string_view file, const std::set<std::int32_t>& fogRows);

class MapStage final : public Stage {
public:
    static constexpr std::string_view kBundle = "data/map";
    std::string_view Name() const override { return "maps"; }
    void Plan(PackContext& context, std::vector<PlannedBundle>& out) override;
};

}  // namespace torv::pack
