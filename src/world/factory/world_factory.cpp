/*
 * Makes and unmakes stones and fog tiles from pooled scene nodes, and finds the templates and
 * pictures that world objects show. `Startup` builds one pool per stone style and per fog look;
 * the create methods spawn a node, wrap it in an entity, hang it on its map layer and place it,
 * and the delete methods reset it and give the node back. Templates that are not packed are
 * replaced by plain nodes, so the world still runs without them. The pools and the picture cache
 * are static and last until `Shutdown`.
 */
#include "world/factory/world_factory.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/pool/object_pool.h"
#include "design_data/constants/configure.h"
#include "engine/anim/tween.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "world/core/game_world.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_data.h"
#include "world/map/map_entity.h"
#include "world/stone/stone_layer.h"

namespace torv::world {

namespace {

constexpr std::string_view kStoneBundle = "map/stone";
constexpr std::string_view kFogBundle = "map/fog";
// Indexed by fog look, so the order matters: the last entry has to stay at `kSpecialFogLook`.
constexpr const char* kFogAssets[WorldFactory::kFogLookCount] = {"fog1", "fog2", "fog3", "fog4", "fog5", "fog_special"};
/// The children of a stone that show its cliff face, the cracks of dead land and its edges.
constexpr const char* kStoneChildren[] = {"stone", "crack", "tl", "tt", "tr", "tb"};
constexpr std::string_view kLandBundle = "atlas/tile_land";
constexpr std::string_view kAtlasPrefix = "atlas/", kArtPrefix = "art/";
constexpr const char* kPlainFogSprite = "fog_cloud";
/// Draws in 0..99 for a fog tile's look.
constexpr int kLookDraws = 100;

/// The template of stone style `style`: the first two styles have their own, the others share the
/// two of their parity.
std::string StoneAsset(int style) {
    // Styles 0 to 3 give stone_00001 to stone_00004. From 4 on, even styles share stone_00001 and
    // odd ones stone_00002, so style 5 gives 5 % 2 + 1 = 2.
    if (style < 4) return fmt::format("stone_{:05}", style + 1);
    return fmt::format("stone_{:05}", style % 2 + 1);
}

/// The template when it is packed, else a node of the same shape with empty pictures.
Ref<Node> TemplateOrPlain(std::string_view bundle, const std::string& asset, std::string_view name,
                          std::span<const char* const> children) {
    try {
        // As packed: the bundle lists its assets by their own names.
        const core::AssetUri uri(bundle, asset, false);
        // Asking first keeps a template that is simply not packed from logging a warning. A load
        // that returns null falls through to the plain node as well.
        if (WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName()))
            if (Ref<Node> node = core::AssetManager::GetInstance().LoadSceneObjectAsset(uri)) return node;
    } catch (const std::exception& e) {
        Log::Warning("World template {}/{} not loaded: {}", bundle, asset, e.what());
    }
    // Renderers stay off until a picture is put into them.
    Ref<Node> node = Node::Create(std::string(name));
    node->Add<SpriteRenderer>()->SetEnabled(false);
    for (const char* child : children) Node::Create(child, node)->Add<SpriteRenderer>()->SetEnabled(false);
    return node;
}

}  // namespace

Ref<Node> WorldFactory::CreateObject(std::string_view bundle, const std::string& asset, std::string_view name,
                                     const Ref<Node>& parent) {
    Ref<Node> node = TemplateOrPlain(bundle, asset, name, {});
    node->SetName(std::string(name));
    if (parent) node->SetParent(parent, false);
    return node;
}

/// The pictures in use, held open.
struct WorldFactory::SpriteCache {
    std::map<std::string, std::shared_ptr<core::IAssetVisitor>, std::less<>> held;
    std::set<std::string, std::less<>> reported;
};
// Made by the first `ShowSprite` and dropped by `Shutdown`, which also lets go of the pictures it
// holds.
std::shared_ptr<WorldFactory::SpriteCache> WorldFactory::sprites;

void WorldFactory::ShowSprite(const Ref<SpriteRenderer>& renderer, std::string_view bundle, const std::string& name) {
    if (!renderer) return;
    if (!sprites) sprites = std::make_shared<SpriteCache>();
    // Design addresses name picture sheets "atlas/..."; the packer files pictures under "art/...".
    std::string packed(bundle);
    // For example "atlas/tile_land" becomes "art/tile_land"; other bundle names pass unchanged.
    if (packed.starts_with(kAtlasPrefix)) packed = std::string(kArtPrefix) + packed.substr(kAtlasPrefix.size());
    // From here `bundle` is a view into `packed`, so `packed` must not change again before the
    // method ends.
    bundle = packed;
    std::string key = name;
    // The cast to unsigned char is needed because `tolower` is undefined for negative values,
    // which a plain char can have.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string address = fmt::format("{}/{}", bundle, key);
    if (!sprites->held.contains(address)) {
        // The empty entry goes in before the load is tried. A picture that is not packed or fails
        // to load is therefore not tried again until the cache is dropped.
        sprites->held[address] = nullptr;
        if (Bundles::IsInitialized() && Bundles::GetManifest().Find(bundle)) try {
                // Opening the picture opens its sheet, which makes the picture known by name.
                sprites->held[address] =
                    core::AssetManager::GetInstance().LoadAsset<SpriteFrame>(core::AssetUri(bundle, key), false);
            } catch (const std::exception& e) {
                Log::Warning("Picture {} not shown: {}", address, e.what());
            }
    }
    // Pictures are known by their sheet's folder and name ("tile_land/land_base0").
    std::string id = packed.starts_with(kArtPrefix) ? packed.substr(kArtPrefix.size()) + "/" + key : key;
    // The bare name is the second try, for a picture not known under its folder. If that fails
    // too, the warning is given once per address, while the renderer is switched off on each call.
    if (!Sprites::Find(id)) id = key;
    if (!Sprites::Find(id)) {
        if (sprites->reported.insert(address).second) Log::Warning("No picture {} in {}", key, bundle);
        renderer->SetEnabled(false);
        return;
    }
    // Needed because the renderers of plain nodes start switched off, and an earlier missing
    // picture may have switched this one off.
    renderer->SetEnabled(true);
    renderer->SetSprite(id);
}

std::vector<std::string> WorldFactory::AssetNames(std::string_view bundle) {
    if (!Bundles::IsInitialized() || !Bundles::GetManifest().Find(bundle)) return {};
    return core::AssetManager::GetInstance().ListAssetNames(bundle);
}

bool WorldFactory::HasAsset(std::string_view bundle, std::string_view asset) {
    // Addresses come lower-cased while bundle entries keep their files' case, and lookups by
    // address ignore it: so does this test, or "EffectElement_AttackBroken" would never play.
    const auto same = [asset](const std::string& name) {
        // The sizes are compared first because `std::equal` is given no end for `asset` and would
        // read past a shorter one.
        return name.size() == asset.size() && std::equal(name.begin(), name.end(), asset.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    const auto names = AssetNames(bundle);
    return std::any_of(names.begin(), names.end(), same);
}

// Each family of pools is built only while its list is empty, so a repeated call does no harm and
// the pool getters can call this on first use.
void WorldFactory::Startup() {
    if (stonePools.empty())
        for (int i = 0; i < kStoneStyleCount; ++i) {
            Ref<Node> templ = TemplateOrPlain(kStoneBundle, StoneAsset(i), "Stone", kStoneChildren);
            stonePools.push_back(core::ObjectPoolManager::CreateSceneObjectPool(fmt::format("Stone{}", i), templ));
        }
    if (fogPools.empty())
        for (int i = 0; i < kFogLookCount; ++i) {
            static constexpr const char* kBase[] = {"base"};
            Ref<Node> templ = TemplateOrPlain(kFogBundle, kFogAssets[i], "Fog", kBase);
            const std::string name = i == kSpecialFogLook ? std::string("FogSpeical") : fmt::format("Fog{}", i);
            fogPools.push_back(core::ObjectPoolManager::CreateSceneObjectPool(name, templ));
        }
}

// The lists are emptied along with the pools, so a later request for a pool would build them anew.
void WorldFactory::Shutdown() {
    for (auto& pool : stonePools)
        if (pool) core::ObjectPoolManager::DeletePool(pool);
    for (auto& pool : fogPools)
        if (pool) core::ObjectPoolManager::DeletePool(pool);
    stonePools.clear();
    fogPools.clear();
    sprites.reset();
}

std::shared_ptr<core::SceneObjectPool> WorldFactory::StonePool(int style) {
    if (stonePools.empty()) Startup();
    // A style out of range uses the nearest pool: -1 gives the first, and too large a number gives
    // the last. Spawning and recycling both come through here, so the same style leads to the same
    // pool both ways.
    return stonePools[static_cast<std::size_t>(std::clamp(style, 0, kStoneStyleCount - 1))];
}

std::shared_ptr<core::SceneObjectPool> WorldFactory::FogPool(int look) {
    if (fogPools.empty()) Startup();
    return fogPools[static_cast<std::size_t>(std::clamp(look, 0, kFogLookCount - 1))];
}

std::shared_ptr<StoneEntity> WorldFactory::CreateStone(StoneLayer& layer, int stoneStyle, core::Tile location) {
    const auto pool = StonePool(stoneStyle);
    Ref<Node> node = pool ? pool->Spawn() : Ref<Node>();
    // Without a node there is no entity, so callers have to expect null.
    if (!node) return nullptr;
    auto stone = std::make_shared<StoneEntity>(fmt::format("Stone<{},{}>", location.x, location.y), node, stoneStyle,
                                               location, &layer);
    if (MapEntity* map = layer.GetMap()) map->AddToLayer(WorldLayerType::Stone, *stone);
    stone->SetPosition(layer.GetWorldPosition(location));
    return stone;
}

void WorldFactory::DeleteStone(StoneEntity& entity) {
    const Ref<Node> node = entity.GetTransform();
    // A bounce still running would call back into the entity that goes now.
    if (node) Tweens::Kill(*node);
    entity.ResetStone();
    // The pool is picked by `StoneId`, which must still be the style the stone was made with, or
    // the node would land among those of another style.
    if (const auto pool = StonePool(entity.StoneId); pool && node) pool->Recycle(node);
}

int WorldFactory::FogLookFor(int fogValue, bool isSpecial, int r) {
    if (isSpecial) return kSpecialFogLook;
    // Of the 100 draws, a paid chunk gives 40 to look 2 (0 to 39), 30 to look 3 (40 to 69) and 30
    // to look 4 (70 to 99).
    if (design_data::Configure::World::FogPaidInfo.contains(fogValue)) return r < 40 ? 2 : r < 70 ? 3 : 4;
    // Draws 0 to 34 give look 0 and 35 to 99 give look 1, so 35 against 65 of the 100.
    return r > 34 ? 1 : 0;
}

std::shared_ptr<FogEntity> WorldFactory::CreateFog(FogLayer& layer, core::Tile position, int fogValue, bool isSpecial) {
    // A special tile passes a fixed 0 and takes no random number, since its look does not depend
    // on the draw.
    const int look = FogLookFor(fogValue, isSpecial, isSpecial ? 0 : Random::Range(0, kLookDraws));
    const auto pool = FogPool(look);
    Ref<Node> node = pool ? pool->Spawn() : Ref<Node>();
    if (!node) return nullptr;
    // A fog tile of no authored template shows the plain cloud.
    if (const Ref<Node> base = core::FindTemplateChild(node, "base"))
        if (auto* sprite = base->TryGet<SpriteRenderer>(); sprite && sprite->GetSprite().empty())
            ShowSprite(Ref<SpriteRenderer>(sprite), kLandBundle, kPlainFogSprite);
    // The look is handed to the entity because `DeleteFog` has to find the pool the node came
    // from.
    auto fog = std::make_shared<FogEntity>(fmt::format("Fog<{},{}>", position.x, position.y), node, position, &layer,
                                           look, fogValue, isSpecial);
    if (MapEntity* map = layer.GetMap()) map->AddToLayer(WorldLayerType::Fog, *fog);
    fog->SetPosition(layer.GetWorldPosition(position));
    return fog;
}

void WorldFactory::DeleteFog(FogEntity& entity) {
    entity.ResetLook();
    const Ref<Node> node = entity.GetTransform();
    if (const auto pool = FogPool(entity.FogTypeID); pool && node) pool->Recycle(node);
}

void WorldFactory::DeleteEntity(const std::shared_ptr<WorldBaseEntity>& entity) {
    if (!entity) return;
    // The kind is found from the object itself, so callers need not know it. Null is ignored.
    if (auto* stone = dynamic_cast<StoneEntity*>(entity.get()))
        DeleteStone(*stone);
    else if (auto* fog = dynamic_cast<FogEntity*>(entity.get()))
        DeleteFog(*fog);
    else
        entity->Dispose();
}

}  // namespace torv::world
