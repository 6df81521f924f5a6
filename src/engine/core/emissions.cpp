#include "engine/core/emissions.h"

namespace torv {

namespace {

Emissions::Watcher& TheWatcher() {
    static Emissions::Watcher watcher;
    return watcher;
}

}  // namespace

void Emissions::Watch(Watcher watcher) {
    TheWatcher() = std::move(watcher);
    _watched = static_cast<bool>(TheWatcher());
}

void Emissions::Tell(EmissionKind kind, std::string_view name) {
    // A copy, so that a watcher may replace itself while it is told.
    const Watcher watcher = TheWatcher();
    if (watcher) watcher(kind, name);
}

}  // namespace torv
