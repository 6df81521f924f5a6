#pragma once
/// Addresses of a creature model, built from its model name ("Npc_200011") in the model's own
/// folders; letter case of the name does not matter.
#include <string_view>

#include "core/assets/asset_uri.h"

namespace torv::catalog {

/// The model template: folder "npc/" + name, asset the name.
core::AssetUri NpcTemplateUri(std::string_view modelName);
/// The actor shown inside screens: folder "npc/" + name + "_ui", asset name + "ui".
core::AssetUri NpcUiUri(std::string_view modelName);
/// The sub actor: folder "npc/" + name + "_sub", asset name + "sub".
core::AssetUri NpcSubUri(std::string_view modelName);

}  // namespace torv::catalog
