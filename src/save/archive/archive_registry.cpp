#include <map>
#include <string>

#include "save/archive/archive_info.h"

namespace torv::save {
namespace {
/// Filled by static initialisers of record sources; a function-local map avoids their order.
std::map<std::string, ArchiveRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ArchiveRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ArchiveRegistry::Add(std::string_view typeName, Factory make) {
    Factories().insert_or_assign(std::string(typeName), std::move(make));
}

std::shared_ptr<IArchiveInfo> ArchiveRegistry::Make(std::string_view typeName) {
    const auto& factories = Factories();
    const auto it = factories.find(typeName);
    return it == factories.end() ? nullptr : it->second();
}

}  // namespace torv::save
