#pragma once
/// The land under the board: one stone on every land tile and on every tile still under fog. A
/// stone shows the grass of its style, edges and a cliff face where the land ends, and a tint
/// while its land is dead or covered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "world/core/world_base.h"

namespace torv {
class SpriteRenderer;
}

namespace torv::world {

class StoneLayer;

class StoneEntity final : public WorldBaseEntity {
public:
    /// Bits of the border flags: no land to the left (x - 1), top (y - 1), right (x + 1), bottom
    /// (y + 1), and S for a shown cliff face (left or bottom open).
    static constexpr int L = 0, T = 1, R = 2, B = 3, S = 4;

    StoneEntity(std::string name, Ref<Node> trans, int stoneStyle, core::Tile location, StoneLayer* layer);

    void Tick(float deltaTime) override {}
    /// The depth of its tile, whatever point it stands at.
    float GetZOrder(float, float) const override {
        return WorldBaseLayer::GetZOrder(static_cast<float>(Location.x), static_cast<float>(Location.y));
    }

    void SetUnlockState(bool isUnlock);
    /// Borders, grass and tint again, after a neighbour went.
    void UpdateStoneBoard();
    /// The bounce when fog opens over the tile.
    void Popup(std::function<void()> finished = {});
    void ResetStone();
    void ResetBaseShader();
    void ResetBaseColor();

    bool IsBorderActive(int flag) const { return (_boardFlag >> flag) & 1; }
    bool IsUnlocked() const { return _isUnlocked; }
    /// The sprite family word of the stone's style ("normal", "paid", ...; "fog" while covered).
    std::string GetAssetNameByStyle() const;

    int StoneId;
    core::Tile Location;

private:
    void SetStoneBoardActive();
    void SetStoneGrass();
    void UpdateStoneBoardStyle();
    Ref<SpriteRenderer> Renderer(int flag) const;
    /// The suffix of the cliff picture that covers just the open front sides.
    std::string CliffSides() const;

    StoneLayer* _layer;
    bool _isUnlocked = true;
    int _boardFlag = 0;
    Ref<SpriteRenderer> _base, _stone, _tl, _tt, _tr, _tb, _crack;
};

class StoneLayer : public WorldBaseLayer {
public:
    /// Where the super-dead tips open over a stone.
    static constexpr float XOffset = -0.5f, YOffset = 1.4f;

    explicit StoneLayer(GameWorld* world);

    /// Its tiles do nothing by the frame (a tile's tick is empty), so they are not walked; the
    /// snapshot is still refilled after a change, letting go of tiles that left.
    void Tick(float) override { entityList.GetCurrent(); }
    void Generate() override;
    void Archive() override {}
    void Dispose() override;
    bool OnTileClick(core::Tile tilePos) override;

    bool HasStone(core::Tile tile) const { return HasStone(tile.x, tile.y); }
    /// Land in the map, or a tile still under fog.
    bool HasStone(int x, int y) const;
    int GetData(int x, int y) const;
    bool HasData(int x, int y) const { return GetData(x, y) > 0; }
    bool HasData(core::Tile tile) const { return HasData(tile.x, tile.y); }
    StoneEntity* GetStone(core::Tile tile) const;
    /// The layer's own handle of a tile's stone, for holders that keep it across frames.
    std::shared_ptr<StoneEntity> GetStoneEntity(core::Tile tile) const;
    /// Takes away the stone of a fog tile that had no land; its neighbours close their edges.
    void RemoveEmptyStone(core::Tile position);
    /// Opens the dead-land tips over a locked stone; whether they opened.
    bool ShowDeadTips(core::Tile tilePos, bool isClick);
    /// Every land tile with no element on it, x-major.
    std::vector<core::Tile> GetEmptyPosList() const;

    /// Puts a picture of "atlas/tile_land" into a renderer, hiding it when the picture is not there.
    void ShowSprite(const Ref<SpriteRenderer>& renderer, const std::string& name);

private:
    std::vector<std::vector<std::shared_ptr<StoneEntity>>> _stoneList;
};

}  // namespace torv::world
