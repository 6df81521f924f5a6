/*
 * Keeps one process-wide list of component types, searched linearly by name or by C++ type. Add
 * keeps names unique, and the list is built on first use, so registration may run during static
 * initialisation.
 */
#include "engine/scene/component_type.h"

#include <typeindex>

namespace torv {

namespace {
std::vector<ComponentType>& Registry() {
    static std::vector<ComponentType> types;
    return types;
}
}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void ComponentTypes::Add(ComponentType type) {
    auto& types = Registry();
    for (auto& existing : types)
        if (existing.name == type.name) {
            existing = std::move(type);  // registering twice (a restart) replaces
            return;
        }
    // Growing the vector can move its elements, so a pointer from an earlier Find must not be kept
    // across this call.
    types.push_back(std::move(type));
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
    for (const auto& t : Registry())
        if (t.name == name) return &t;
    return nullptr;
}

// The match is exact: a class derived from a registered one is not found through its base.
const ComponentType* ComponentTypes::Find(const std::type_info& type) {
    for (const auto& t : Registry())
        if (*t.type == type) return &t;
    return nullptr;
}

const std::vector<ComponentType>& ComponentTypes::All() {
    return Registry();
}

}  // namespace torv
