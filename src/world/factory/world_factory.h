#pragma once
/// The one place where world entities are made and unmade: which object template each becomes,
/// what its object is called and on which map layer it hangs. Stones and fog tiles come and go in
/// numbers, so they are spawned from and recycled into pools made at start-up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
class SpriteRenderer;
}  // namespace torv
namespace torv::core {
class SceneObjectPool;
class WorldLocation;
}  // namespace torv::core

namespace torv::world {

class StoneLayer;
class StoneEntity;
class FogLayer;
class FogEntity;
class WorldBaseEntity;
class ElementLayer;
class ElementInfo;
class ElementMainEntity;
class ElementFloatingLayer;
class ElementFloatingEntity;
class NpcLayer;
class BaseNpc;
class BaseNpcInfo;
class INpcHandler;

class WorldFactory {
public:
    /// Fog looks: 0 to 4 ordinary, 5 for mask chunks.
    static constexpr int kFogLookCount = 6;
    static constexpr int kSpecialFogLook = 5;

    /// Makes the stone pools (one per style) and the fog pools (one per look).
    static void Startup();
    /// Deletes every pool; every stone and fog tile must be back in its pool.
    static void Shutdown();

    static std::shared_ptr<StoneEntity> CreateStone(StoneLayer& layer, int stoneStyle, core::Tile location);
    /// Returns the stone's object to its style's pool with its look reset.
    static void DeleteStone(StoneEntity& entity);
    /// A fog tile of chunk `fogValue`; its look is drawn at random (paid chunks have their own).
    static std::shared_ptr<FogEntity> CreateFog(FogLayer& layer, core::Tile position, int fogValue, bool isSpecial);
    static void DeleteFog(FogEntity& entity);
    /// The element of the record on the layer; none for a kind that never becomes an entity.
    static std::shared_ptr<ElementMainEntity> CreateElementMain(ElementLayer& layer, std::shared_ptr<ElementInfo> info,
                                                                const core::WorldLocation& location, bool isNew);
    /// A hovering element of the record on the floating layer, where its record says it floats.
    static std::shared_ptr<ElementFloatingEntity> CreateElementFloating(std::shared_ptr<ElementInfo> info,
                                                                        ElementFloatingLayer& layer);
    /// The creature of the record on the layer: its model, its attributes, its place and what it
    /// carries; none when the model cannot be made.
    static std::shared_ptr<BaseNpc> CreateNpc(NpcLayer& layer, const std::shared_ptr<BaseNpcInfo>& info);
    /// The tap behaviour of a creature: enemies have one, others none.
    static std::shared_ptr<INpcHandler> CreateNpcHandler(const std::shared_ptr<BaseNpc>& npc);
    /// Stones and fog go back to their pools; anything else is disposed.
    static void DeleteEntity(const std::shared_ptr<WorldBaseEntity>& entity);
    /// The asset names of a bundle; none when the bundle is not packed (which is no fault: the
    /// world shows plain objects then).
    static std::vector<std::string> AssetNames(std::string_view bundle);
    static bool HasAsset(std::string_view bundle, std::string_view asset);
    /// Puts a picture of a bundle into a renderer and keeps the picture loaded until shutdown; the
    /// renderer is switched off when the picture is not packed.
    static void ShowSprite(const Ref<SpriteRenderer>& renderer, std::string_view bundle, const std::string& name);
    /// An instance of a world object template under `parent`; a plain node of that name when the
    /// template is not packed.
    static Ref<Node> CreateObject(std::string_view bundle, const std::string& asset, std::string_view name,
                                  const Ref<Node>& parent);
    /// The look a fog tile gets for a draw `r` in 0..99.
    static int FogLookFor(int fogValue, bool isSpecial, int r);

private:
    static std::shared_ptr<core::SceneObjectPool> StonePool(int style);
    static std::shared_ptr<core::SceneObjectPool> FogPool(int look);

    static inline std::vector<std::shared_ptr<core::SceneObjectPool>> stonePools;
    static inline std::vector<std::shared_ptr<core::SceneObjectPool>> fogPools;
    struct SpriteCache;
    static std::shared_ptr<SpriteCache> sprites;
};

}  // namespace torv::world
