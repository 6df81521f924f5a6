/*
 * Keeps one process-wide list of screen classes, filled by static registrations and searched by
 * name from front to back.
 */
#include "ui/core/screen_type.h"

#include <vector>

namespace torv::ui {

namespace {
std::vector<const ScreenType*>& Registered() {
    // Built on first call, so it exists whichever source's registration runs first.
    static std::vector<const ScreenType*> types;
    return types;
}
}  // namespace

bool ScreenTypes::Register(const ScreenType& type) {
    if (Find(type.name)) return false;
    Registered().push_back(&type);
    return true;
}

const ScreenType* ScreenTypes::Find(std::string_view name) {
    for (const ScreenType* type : Registered())
        if (type->name == name) return type;
    return nullptr;
}

std::span<const ScreenType* const> ScreenTypes::All() {
    return Registered();
}

}  // namespace torv::ui
