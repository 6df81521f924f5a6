#include "engine/render/sprite.h"

#include <map>

#include "engine/core/fault.h"

// TODO(render): the asset layer's atlas frames replace this plain registry.
namespace torv {

namespace {
std::map<std::string, SpriteFrame, std::less<>>& Frames() {
    static std::map<std::string, SpriteFrame, std::less<>> frames;
    return frames;
}
}  // namespace

const SpriteFrame* Sprites::Find(std::string_view name) {
    auto it = Frames().find(name);
    return it == Frames().end() ? nullptr : &it->second;
}

const SpriteFrame& Sprites::Get(std::string_view name) {
    if (const SpriteFrame* frame = Find(name)) return *frame;
    Faults::Report("Sprites", "no sprite named " + std::string(name));
    static const SpriteFrame placeholder{"placeholder", nullptr, {0, 0}, {1, 1}, {100, 100}};
    return placeholder;
}

void Sprites::Add(SpriteFrame frame) {
    std::string name = frame.name;
    Frames()[name] = std::move(frame);
}

void Sprites::Remove(std::string_view name) {
    if (auto it = Frames().find(name); it != Frames().end()) Frames().erase(it);
}

void Sprites::Clear() {
    Frames().clear();
}

}  // namespace torv
