#include "engine/render/sprite.h"

#include <map>

#include "engine/core/fault.h"

namespace torv {

namespace {
std::map<std::string, SpriteFrame, std::less<>>& Frames() {
    static std::map<std::string, SpriteFrame, std::less<>> frames;
    return frames;
}
}  // namespace

const SpriteFrame* Sprites::Find(std::string_view name) {
    auto& frames = Frames();
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : &it->second;
}

const SpriteFrame& Sprites::Get(std::string_view name) {
    if (const SpriteFrame* f = Find(name)) return *f;
    Faults::Report("Sprites", "no open bundle has the sprite '" + std::string(name) + "'");
    static const SpriteFrame kPlaceholder{"missing"};  // TODO(render): a visible placeholder picture
    return kPlaceholder;
}

void Sprites::Add(SpriteFrame frame) {
    auto name = frame.name;
    Frames()[std::move(name)] = std::move(frame);
}

void Sprites::Remove(std::string_view name) {
    auto& frames = Frames();
    if (auto it = frames.find(name); it != frames.end()) frames.erase(it);
}

void Sprites::Clear() {
    Frames().clear();
}

}  // namespace torv
