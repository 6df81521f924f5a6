#include "core/assets/asset_kinds.h"

#include "engine/anim/skeleton.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"

namespace torv::core {

std::shared_ptr<const Template> AssetKindTraits<Template>::Read(const Bundle& bundle, std::string_view name) {
    return bundle.GetTemplate(name);
}

std::shared_ptr<const SpriteFrame> AssetKindTraits<SpriteFrame>::Read(const Bundle& bundle, std::string_view name) {
    // Sprites are known by "<bundle without its art/ folder>/<name>" once their atlas is open; the
    // frame belongs to the sprite table, so the pointer is shared without ownership.
    std::string_view folder = bundle.GetName();
    if (folder.starts_with("art/")) folder.remove_prefix(4);
    const std::string id = folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
    const SpriteFrame* frame = Sprites::Find(id);
    if (!frame) frame = Sprites::Find(name);
    if (!frame) return nullptr;
    return std::shared_ptr<const SpriteFrame>(frame, [](const SpriteFrame*) {});
}

std::shared_ptr<const Rig> AssetKindTraits<Rig>::Read(const Bundle&, std::string_view name) {
    return Rigs::Find(name);  // the open bundle has given its rigs to the library
}

std::shared_ptr<const TextAsset> AssetKindTraits<TextAsset>::Read(const Bundle& bundle, std::string_view name) {
    const BundleEntry* entry = bundle.Find(name);
    if (!entry) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{entry->name, bundle.GetBytes(name), bundle.ShareBytes()});
}

std::shared_ptr<const AudioClip> AssetKindTraits<AudioClip>::Read(const Bundle& bundle, std::string_view name) {
    const BundleEntry* entry = bundle.Find(name);
    if (!entry || entry->kind != AssetKind::Sound) return nullptr;
    return AudioClip::FromOgg(entry->name, std::as_bytes(bundle.GetBytes(name)), bundle.ShareBytes());
}

}  // namespace torv::core
