#pragma once
/// The fog over the map: every covered tile holds a fog tile of its chunk, and a chunk opens as a
/// whole, tile after tile, turning each into the land and the things the map places there.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "core/framework/geometry/world_location.h"
#include "world/core/world_base.h"
#include "world/records/fog_records.h"

namespace torv::core {
class BaseSfx;
}

namespace torv::ui {
class SceneUI;
}

namespace torv::world {

struct MapElementData;
class FogLayer;
class FogLayerInfo;

class FogEntity final : public WorldBaseEntity {
public:
    FogEntity(std::string name, Ref<Node> trans, core::Tile position, FogLayer* layer, int fogTypeID, int fogValue,
              bool isSpecial);

    void Tick(float deltaTime) override {}
    /// The depth of its tile, whatever point it stands at.
    float GetZOrder(float, float) const override {
        return WorldBaseLayer::GetZOrder(static_cast<float>(Location.x), static_cast<float>(Location.y));
    }
    /// Fades the tile away with the stone's bounce, then clears it and calls back.
    void Unlock(std::function<void()> callback);
    void PreUnlock() { IsUnlocking = true; }
    bool IsFogPaid() const;
    bool IsSpecial() const { return _isSpecial; }
    /// Stops the opening and puts its picture back as it was, for the object's next use.
    void ResetLook();

    core::Tile Location;
    int FogTypeID;
    int FogValue;
    /// Set while its chunk opens: the tile already counts as uncovered.
    bool IsUnlocking = false;

private:
    FogLayer* _layer;
    bool _isSpecial;
    /// Where the picture stood before the opening moved it.
    std::optional<glm::vec3> _baseRest;
};

/// All the tiles of one fog value, opened together.
class FogChunk {
public:
    /// Seconds between the opening of one tile and the next.
    static constexpr float kTileInterval = 0.13f;

    FogChunk(FogLayer* layer, int fogIndex);
    virtual ~FogChunk() = default;

    void AddPosition(core::Tile tile);
    const std::vector<core::Tile>& GetPositions() const { return _positionList; }
    /// The camp's dragon power reaches the chunk's unlock power.
    bool CanUnlock() const;
    bool BecomeUnlock() const { return CanUnlock(); }
    int GetUnlockDragon() const;
    bool NextLocked() const;
    /// Opens the chunk tile by tile; a second call while it opens is ignored.
    void Unlock(bool isCallBack);
    bool IsUnlocking() const { return _isUnlocking; }
    /// Hangs the chunk's popup over its base tile, unless one is open or the chunk is opening.
    void OpenChunkUi();
    void CloseChunkUi();
    bool HasChunkUi() const { return static_cast<bool>(_chunkUi); }
    /// What the popup hangs under: the fog tile of a free or paid chunk, the stone of a mask one.
    WorldBaseEntity* GetFogEntity(core::Tile tile) const;
    int GetFogBgIndex() const;
    int GetFogIndex() const { return _fogIndex; }
    int GetFogElementId() const { return _fogElementId; }
    /// Makes the chunk a mask chunk whose seal `elementId` breaks at `keyTile`, with its panel
    /// anew: the maps of the camp have none, and scripted runs arrange one.
    void ArrangeAsMask(int elementId, core::Tile keyTile);
    virtual void Dispose();

    FogChunkType ChunkType = FogChunkType::Normal;
    core::Tile BasePosition;

private:
    void OnTileOpened();
    /// The board keeps the tile free while its fog lifts, so that nothing is dropped where the
    /// land's own element is about to appear.
    void HoldTile(core::Tile tile);
    void ReleaseTile(core::Tile tile);

    FogLayer* _layer;
    /// The held footprints of the tiles still opening; the board holds them by address.
    std::vector<std::unique_ptr<core::WorldLocation>> _heldTiles;
    std::vector<core::Tile> _positionList;
    int _fogIndex;
    bool _isUnlocking = false;
    int _remaining = 0;
    int _fogElementId = 0;
    /// Ends the opening's timers with the chunk.
    std::unique_ptr<Object> _owner = std::make_unique<Object>();
    Ref<ui::SceneUI> _chunkUi;
};

class FogLayer : public WorldBaseLayer {
public:
    explicit FogLayer(GameWorld* world);
    ~FogLayer() override;

    /// Its tiles do nothing by the frame (a tile's tick is empty), so they are not walked; the
    /// snapshot is still refilled after a change, letting go of tiles that left.
    void Tick(float) override { entityList.GetCurrent(); }
    void Generate() override;
    void Archive() override {}
    void Dispose() override;
    bool OnTileClick(core::Tile tilePos) override;

    /// No fog on the tile, or its chunk is opening; false outside the map.
    bool IsUnlockPosition(core::Tile tile) const;
    bool IsUnlockPosition(int x, int y) const { return IsUnlockPosition(core::Tile{x, y}); }
    /// The tile's chunk is opening right now: things dropped there must go elsewhere.
    bool IsOpeningPosition(core::Tile tile) const;
    bool IsFogPaidPosition(core::Tile tile) const;
    FogEntity* GetFog(core::Tile tile) const;
    FogChunk* GetChunk(int fogIndex) const;
    std::vector<FogChunk*> GetChunkList() const;
    int GetChunkCount() const { return static_cast<int>(_chunkList.size()); }
    int GetTotalChunkCount() const { return _totalChunkCount; }
    int GetUnlockChunkCount() const { return _totalChunkCount - GetChunkCount(); }
    /// Chunks opened so far, not counting those the player paid for.
    int GetFreeUnlockChunkCount() const;
    bool HasMaskFogChunk() const;
    /// The first free chunk of the fog table that the dragon power does not reach yet.
    static int GetNextLockedFogIndex();
    static int GetCurrentFogIndex();

    /// Clears one tile: its fog goes, its land shows, and what the map places there appears.
    void UnlockPosition(core::Tile position);
    void RemoveChunk(int fogIndex);
    void OpenChunkUi(int id);
    /// What the map sets on a tile whose fog has just lifted: an element, a box, a loot element
    /// drawn from its weighted items, or the panel of the chunk it reveals.
    void PushLandElement(const MapElementData& element, core::Tile position);
    void OpenChunkListUi(int unlockChunkIndex);
    void OpenPaidFogChunkUi();
    /// The panels of the paid chunks and of those the creature power reaches, once the fog stands.
    void ToOpenSfxAndUI();
    /// The looping mist over every closed paid chunk of the camp.
    void PlayAllPaidFogSfx();
    void PlayPaidFogSfx(int index, glm::vec2 pos);
    void StopPaidFogSfx(int index, bool isImmediately);
    void StopAllPaidFogSfx();
    /// Opens every closed paid chunk the player owns.
    void CheckUnlockPaidFog();
    void UnlockAllChunkDebug();
    FogLayerInfo& Info() const { return *_info; }

private:
    struct Listener;

    FogLayerInfo* _info;
    /// Opens a paid chunk bought while the world is loaded.
    std::unique_ptr<Listener> _listener;
    std::vector<std::vector<std::shared_ptr<FogEntity>>> _fogList;
    std::map<int, std::unique_ptr<FogChunk>> _chunkList;
    int _totalChunkCount = 0;
    /// The mist per paid background index; null when none runs.
    std::array<std::shared_ptr<core::BaseSfx>, 4> _paidFogSfx;
    Object _owner;
};

}  // namespace torv::world
