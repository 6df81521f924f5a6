#pragma once
/// The component types that templates may name, registered before templates are checked.

namespace torv::pack {

void RegisterComponentTypes();

}  // namespace torv::pack
