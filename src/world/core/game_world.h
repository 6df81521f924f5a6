#pragma once
/// One loaded world: its record and map data, its layers and systems made in a fixed order, their
/// tick, the tile and screen conversions every layer uses, and their disposal at unload.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/framework/geometry/tile.h"
#include "engine/scene/ref.h"
#include "world/core/world_types.h"

namespace torv {
class Node;
}
namespace torv::core {
enum class CurrencyType : int;
}
namespace torv::player {
enum class CurrencySourceType : std::uint8_t;
}

namespace torv::world {

class WorldInfo;
class MapData;
class MapEntity;
class UnlockSystem;
class FloatingSystem;
class MissionSystem;
class WorldTipsSystem;
class BuildContainerManager;
class StoneLayer;
class FogLayer;
class ElementLayer;
class NpcLayer;
class LootOrbLayer;
class ElementFloatingLayer;
class FogLayerInfo;
class ElementLayerInfo;
class NpcLayerInfo;
class LootOrbLayerInfo;
class ElementFloatingLayerInfo;
class UnlockSystemInfo;
class MissionSystemInfo;

class GameWorld {
public:
    /// Builds the layers and systems over `info` (owned by the player's record tree).
    GameWorld(WorldInfo& info, std::string name);
    virtual ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    /// Fills the layers and systems from the record and the map.
    void Generate(bool isNewWorld);
    virtual void Tick(float deltaTime);
    /// Writes back elements held by an unfinished drag or merge.
    void Archive();
    virtual void Dispose();
    bool IsIdle() const;
    void ApplyOfflineTime(std::int64_t seconds);
    void Pause(bool paused) { isPause = paused; }
    bool IsPause() const { return isPause; }

    bool IsInMapRange(core::Tile tile) const { return IsInMapRange(tile.x, tile.y); }
    bool IsInMapRange(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
    bool IsFogPosition(core::Tile tile) const;
    bool IsFogPosition(int x, int y) const { return IsFogPosition(core::Tile{x, y}); }
    bool IsFogPaidPosition(core::Tile tile) const;
    glm::vec2 GetTileWorldPosWithIndex(core::Tile tile) const;
    core::Tile GetTileIndexWithWorldPos(glm::vec3 world) const;
    core::Tile GetTileIndexWithScreenPos(float x, float y) const;
    /// The world point of the tile under a screen point.
    glm::vec2 GetWorldPositionWithScreenPos(glm::vec2 screen) const;
    core::Tile GetScreenCenterTileIndex() const;
    glm::vec2 GetScreenCenterToWorldPosition() const;

    MapEntity* GetMap() const { return map; }
    Ref<Node> GetMapLayer(WorldLayerType type) const;
    StoneLayer* GetStoneLayer() const { return stoneLayer.get(); }
    FogLayer* GetFogLayer() const { return fogLayer.get(); }
    ElementLayer* GetElementLayer() const { return elementLayer.get(); }
    NpcLayer* GetNpcLayer() const { return npcLayer.get(); }
    LootOrbLayer* GetLootOrbLayer() const { return lootOrbLayer.get(); }
    ElementFloatingLayer* GetElementFloatingLayer() const { return elementFloatingLayer.get(); }
    UnlockSystem* GetUnlockSys() const { return UnlockSys.get(); }
    FloatingSystem* GetFloatingSys() const { return FloatingSys.get(); }
    MissionSystem* GetMissionSys() const { return MissionSys.get(); }
    WorldTipsSystem* GetTipsSys() const { return TipsSys.get(); }
    BuildContainerManager* GetBuildSys() const { return BuildSys.get(); }

    WorldInfo& GetWorldInfo() const { return info; }
    const MapData* GetMapData() const;
    int GetPoint() const;
    FogLayerInfo& GetFogLayerInfo() const;
    ElementLayerInfo& GetElementLayerInfo() const;
    NpcLayerInfo& GetNpcLayerInfo() const;
    LootOrbLayerInfo& GetLootOrbInfo() const;
    ElementFloatingLayerInfo& GetElementFloatingInfo() const;
    UnlockSystemInfo& GetUnlockSystemInfo() const;
    MissionSystemInfo& GetMissionSystemInfo() const;

    /// The bounding rectangle (x, y, width, height) of the world points of every land or fog tile.
    glm::vec4 GetStoneRange() const;
    /// Adds world points (negative too) and announces the change; nothing for 0.
    void AddPoint(int value, std::optional<core::Tile> tilePos = std::nullopt);
    /// Adds currency earned on the board up to its limit; what does not fit goes into a pile element.
    int AddCurrencyFromWorld(core::Tile position, player::CurrencySourceType sourceType, core::CurrencyType curType,
                             int value, int& originValue, int& nowValue, bool playAnim);
    /// Leaves `rest` of the currency on the board: added to the pile already there, else a new pile
    /// beside `position`. Gems make no pile.
    void AddPile(core::CurrencyType curType, int rest, core::Tile position);
    /// A tap on a tile: offered to the fog, the NPCs, the elements, then the land.
    void OnClickTileEvent(core::Tile tilePos);

    bool IsValid = true;
    std::string WorldName;
    int Width = 0, Height = 0;
    core::Tile BeginPos;

private:
    std::unique_ptr<UnlockSystem> UnlockSys;
    std::unique_ptr<FloatingSystem> FloatingSys;
    std::unique_ptr<MissionSystem> MissionSys;
    std::unique_ptr<WorldTipsSystem> TipsSys;
    WorldInfo& info;
    MapEntity* map = nullptr;
    std::unique_ptr<StoneLayer> stoneLayer;
    std::unique_ptr<FogLayer> fogLayer;
    std::unique_ptr<ElementLayer> elementLayer;
    std::unique_ptr<NpcLayer> npcLayer;
    std::unique_ptr<LootOrbLayer> lootOrbLayer;
    std::unique_ptr<ElementFloatingLayer> elementFloatingLayer;
    std::unique_ptr<BuildContainerManager> BuildSys;
    bool isPause = false;
    /// Ends the map's tap connection with the world.
    Object _owner;
};

}  // namespace torv::world
