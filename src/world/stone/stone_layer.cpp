/*
 * Creates the land stones of a world and keeps their look in step with fog, neighbours and land
 * state. StoneLayer::Generate makes one StoneEntity for each tile that HasStone accepts and stores
 * it both in the entity list and in a grid by position. A stone first works out which of its sides
 * are open, then picks sprites by style and fog, then tints them by the state of the land. The
 * later steps read the open sides from _boardFlag, so SetStoneBoardActive has to run again
 * whenever a neighbour appears or goes. Clicks on dead land end in ShowDeadTips, which opens the
 * matching tips window.
 */
#include "world/stone/stone_layer.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <set>

#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "core/framework/entity/template_child.h"
#include "design_data/constants/configure.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "player/levels/level_manager.h"
#include "screens/world/world_tips_ui.h"
#include "world/core/game_world.h"
#include "world/core/world_tips_system.h"
#include "world/factory/world_factory.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_data.h"
#include "world/query/world_helper.h"
#include "world/records/unlock_records.h"
#include "world/records/world_info.h"

namespace torv::world {

namespace {

/// Where the dead-land tips hang over their stone.
constexpr glm::vec2 kDeadTipsOffset{0, 1};
constexpr glm::vec2 kSuperDeadTipsOffset{-0.5f, 1.4f};

constexpr std::string_view kLandBundle = "atlas/tile_land";
/// Land that is not healthy is drawn in the lightness of its grass, tinted grey-violet: dead, and
/// darker for super-dead.
constexpr Color kDeadTint{0.87f, 0.8f, 0.98f, 1};
constexpr Color kSuperDeadTint{0.66f, 0.58f, 0.8f, 1};
constexpr Color kWhite{1, 1, 1, 1};
/// The bounce when fog opens: relative moves along y and their seconds.
constexpr float kPopupMoves[][2] = {{0.2f, 0.07f}, {-0.46f, 0.13f}, {0.32f, 0.13f}, {-0.1f, 0.17f}, {0.04f, 0.17f}};

}  // namespace

// The child renderers are optional: a template without one of the paths leaves a null Ref, which
// is why later code tests them. Borders are worked out last because that step switches these
// children on and off. Sprites are not chosen here; SetUnlockState or UpdateStoneBoard does that.
StoneEntity::StoneEntity(std::string name, Ref<Node> trans, int stoneStyle, core::Tile location, StoneLayer* layer)
    : WorldBaseEntity(std::move(name), std::move(trans)), StoneId(stoneStyle), Location(location), _layer(layer) {
    const Ref<Node>& node = GetTransform();
    _base = node->GetOrAdd<SpriteRenderer>();
    const auto child = [&node](const char* path) -> Ref<SpriteRenderer> {
        const Ref<Node> c = core::FindTemplateChild(node, path);
        return c ? c->GetOrAdd<SpriteRenderer>() : Ref<SpriteRenderer>();
    };
    _stone = child("stone");
    _tl = child("tl");
    _tt = child("tt");
    _tr = child("tr");
    _tb = child("tb");
    _crack = child("crack");
    _isUnlocked = true;
    IsAttachLayer = true;
    SetStoneBoardActive();
}

Ref<SpriteRenderer> StoneEntity::Renderer(int flag) const {
    switch (flag) {
        case L:
            return _tl;
        case T:
            return _tt;
        case R:
            return _tr;
        case B:
            return _tb;
        // Any flag other than the four sides, S among them, means the cliff face.
        default:
            return _stone;
    }
}

std::string StoneEntity::GetAssetNameByStyle() const {
    const GameWorld* world = _layer ? _layer->GetWorld() : nullptr;
    // Fog hides the style, so a fogged tile looks the same whatever its StoneId.
    if (world && world->IsFogPosition(Location)) return "fog";
    switch (StoneId) {
        case 2:
        case 3:
            return "paid";
        case 4:
        case 5:
            return "dark";
        case 6:
        case 7:
            return "earth";
        case 8:
        case 9:
            return "fire";
        case 10:
        case 11:
            return "water";
        case 12:
        case 13:
            return "light";
        default:
            return "normal";
    }
}

// Leaves the open sides as last computed; after a change among the neighbours UpdateStoneBoard is
// the call to use.
void StoneEntity::SetUnlockState(bool isUnlock) {
    _isUnlocked = isUnlock;
    SetStoneGrass();
    UpdateStoneBoardStyle();
}

void StoneEntity::UpdateStoneBoard() {
    SetStoneBoardActive();
    SetStoneGrass();
    UpdateStoneBoardStyle();
}

void StoneEntity::SetStoneBoardActive() {
    _boardFlag = 0;
    // The loop below indexes this array with the flags L to B, so its order must follow theirs.
    const core::Tile n[] = {{Location.x - 1, Location.y},
                            {Location.x, Location.y - 1},
                            {Location.x + 1, Location.y},
                            {Location.x, Location.y + 1}};
    // HasStone answers from the map and the fog, not from the created entities, so the sides come
    // out right while Generate has yet to make the neighbours. Without a layer every side counts
    // as open.
    for (int bit = L; bit <= B; ++bit)
        if (!_layer || !_layer->HasStone(n[bit])) _boardFlag |= 1 << bit;
    // The cliff face shows when either front side is open. This waits for the loop because it
    // needs the fresh bits of L and B.
    if (IsBorderActive(L) || IsBorderActive(B)) _boardFlag |= 1 << S;
    for (int bit = L; bit <= S; ++bit)
        if (const auto r = Renderer(bit)) r->GetNode().SetActive(IsBorderActive(bit));
}

void StoneEntity::SetStoneGrass() {
    if (!_layer) return;
    const std::string family = GetAssetNameByStyle();
    // Two ids share a family and their parity picks the variant: StoneId 5 gives dark_land_grass1,
    // with side sprites such as dark_land_grass1_l.
    const int n = StoneId % 2;
    _layer->ShowSprite(_base, fmt::format("{}_land_grass{}", family, n));
    constexpr const char* kSides[] = {"l", "t", "r", "b"};
    for (int bit = L; bit <= B; ++bit)
        if (IsBorderActive(bit))
            _layer->ShowSprite(Renderer(bit), fmt::format("{}_land_grass{}_{}", family, n, kSides[bit]));
}

// Tints the grass only once the fog is gone; under fog the tint is left alone and the crack
// hidden. The cliff sprite is drawn at random again on each call that finds the face open, so
// calling this twice can change the rock.
void StoneEntity::UpdateStoneBoardStyle() {
    const GameWorld* world = _layer ? _layer->GetWorld() : nullptr;
    if (world && !world->IsFogPosition(Location)) {
        Color tint = kWhite;
        if (!_isUnlocked) {
            // A locked stone can stand on healthy land, for instance one that was under fog when
            // it was made; it then stays white and shows no crack.
            const UnlockState state = world->GetUnlockSystemInfo().GetState({Location.x, Location.y});
            tint = state == UnlockState::SuperDead ? kSuperDeadTint : state == UnlockState::Dead ? kDeadTint : kWhite;
        }
        const bool withered = tint != kWhite;
        // The grass withers; the earth of the cliff stays as it is.
        const auto paint = [&](const Ref<SpriteRenderer>& r) {
            r->SetMaterial(withered ? Material::Grey : Material::Default);
            r->SetColor(tint);
        };
        if (_base) paint(_base);
        // Closed sides are skipped. When one opens later, UpdateStoneBoard refreshes the flags
        // first and so paints it too.
        for (int bit = L; bit <= B; ++bit)
            if (const auto r = Renderer(bit); r && IsBorderActive(bit)) paint(r);
        if (_crack) _crack->GetNode().SetActive(withered);
    } else if (_crack) {
        _crack->GetNode().SetActive(false);
    }
    if (IsBorderActive(S) && _stone && _layer) {
        const bool paid = world && world->IsFogPaidPosition(Location);
        const auto& list =
            paid ? design_data::Configure::World::StonePaidListUri : design_data::Configure::World::StoneListUri;
        // With an empty list the face keeps the sprite it has, and the index below is never drawn
        // from an empty range.
        if (!list.empty()) {
            const auto& uri = list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
            _layer->ShowSprite(_stone, uri.AssetName() + CliffSides());
        }
    }
}

std::string StoneEntity::CliffSides() const {
    // Both front sides open use the plain sprite name; a single open side adds its suffix, so only
    // L open turns a name into name_l.
    if (IsBorderActive(L) && IsBorderActive(B)) return {};
    if (IsBorderActive(L)) return "_l";
    if (IsBorderActive(B)) return "_b";
    // A face shown with no open front side (the bounce of an opening fog) shows both.
    return {};
}

void StoneEntity::Popup(std::function<void()> finished) {
    if (!IsBorderActive(S) && _stone) _stone->GetNode().SetActive(true);
    const Ref<Node>& node = GetTransform();
    auto sequence = Sequence::Create(*node);
    // Each tween gets an absolute target built from this running value. The moves add up to 0, so
    // the stone lands where it began: from y = 2 it passes 2.2, 1.74, 2.06 and 1.96 and ends at 2,
    // after 0.67 seconds.
    float y = node->GetLocalPosition().y;
    for (const auto& [dy, seconds] : kPopupMoves) {
        y += dy;
        sequence.Append(Tween::MoveLocalY(node, y, seconds));
    }
    // The style is refreshed before `finished` runs, so the caller's code sees the stone in its
    // final look. The lambda captures `this` without owning it, so the entity has to outlive the
    // sequence.
    sequence.AppendCallback(*node, [this, finished = std::move(finished)] {
        UpdateStoneBoardStyle();
        if (finished) finished();
    });
}

// Clears only material, colour and crack. Sprites, open sides and _isUnlocked stay, so the next
// UpdateStoneBoardStyle puts a dead tile's tint back.
void StoneEntity::ResetStone() {
    ResetBaseShader();
    ResetBaseColor();
}

void StoneEntity::ResetBaseShader() {
    for (const auto& r : {_base, _tl, _tt, _tr, _tb, _stone, _crack})
        if (r) r->SetMaterial(Material::Default);
}

void StoneEntity::ResetBaseColor() {
    for (const auto& r : {_base, _tl, _tt, _tr, _tb, _stone, _crack})
        if (r) r->SetColor(kWhite);
    if (_crack) _crack->GetNode().SetActive(false);
}

StoneLayer::StoneLayer(GameWorld* world) : WorldBaseLayer(WorldLayerType::Stone, world) {
    // The max guards the cast: a width of -1 would otherwise turn into a huge size_t.
    _stoneList.assign(static_cast<std::size_t>(std::max(0, world->Width)),
                      std::vector<std::shared_ptr<StoneEntity>>(static_cast<std::size_t>(std::max(0, world->Height))));
}

void StoneLayer::ShowSprite(const Ref<SpriteRenderer>& renderer, const std::string& name) {
    WorldFactory::ShowSprite(renderer, kLandBundle, name);
}

bool StoneLayer::HasStone(int x, int y) const {
    if (!world || !world->IsInMapRange(x, y)) return false;
    const MapData* map = world->GetMapData();
    if (!map) return false;
    const MapTileData& tile = map->TileDatas[x][y];
    // A tile with no stone of its own still counts as land while its fog is closed and stops
    // counting when the fog opens, which is what gives its neighbours new open sides.
    return tile.StoneData > 0 || (tile.FogIndex != 0 && world->IsFogPosition(core::Tile{x, y}));
}

// Gives the map's own value whatever the fog does, so it can be 0 where HasStone is true.
int StoneLayer::GetData(int x, int y) const {
    const MapData* map = world ? world->GetMapData() : nullptr;
    const MapTileData* tile = map ? map->GetTile(x, y) : nullptr;
    return tile ? tile->StoneData : 0;
}

StoneEntity* StoneLayer::GetStone(core::Tile tile) const {
    if (!world || !world->IsInMapRange(tile)) return nullptr;
    // The grid keeps the size the world had when the layer was built, so x is checked against it
    // as well as against the map.
    if (static_cast<std::size_t>(tile.x) >= _stoneList.size()) return nullptr;
    return _stoneList[tile.x][tile.y].get();
}

// Unlike GetStone, the result shares ownership and keeps the stone alive after it leaves the
// layer.
std::shared_ptr<StoneEntity> StoneLayer::GetStoneEntity(core::Tile tile) const {
    if (!world || !world->IsInMapRange(tile)) return nullptr;
    if (static_cast<std::size_t>(tile.x) >= _stoneList.size()) return nullptr;
    return _stoneList[tile.x][tile.y];
}

void StoneLayer::Generate() {
    const MapData* map = world ? world->GetMapData() : nullptr;
    if (!map) return;
    const UnlockSystemInfo& land = world->GetUnlockSystemInfo();
    for (int x = 0; x < world->Width; ++x)
        for (int y = 0; y < world->Height; ++y) {
            if (!HasStone(x, y)) continue;
            auto stone = WorldFactory::CreateStone(*this, static_cast<int>(map->TileDatas[x][y].Style), {x, y});
            // A stone that could not be made leaves its cell null, and GetStone then reports no
            // stone there.
            if (!stone) continue;
            entityList.Add(stone);
            _stoneList[x][y] = stone;
            // The unlocked-tile rule: the fog is gone and the land healthy.
            const bool unlocked =
                !world->IsFogPosition(core::Tile{x, y}) && land.GetState({x, y}) == UnlockState::Normal;
            // Gives the new stone its first grass, cliff and tint, which the constructor leaves
            // unset.
            stone->SetUnlockState(unlocked);
        }
}

void StoneLayer::Dispose() {
    WorldBaseLayer::Dispose();
    // Only the cells are cleared. The columns keep their length, so lookups after this return null
    // instead of reading past the end.
    for (auto& column : _stoneList) std::fill(column.begin(), column.end(), nullptr);
}

void StoneLayer::RemoveEmptyStone(core::Tile position) {
    StoneEntity* stone = GetStone(position);
    if (!stone) return;
    // Holds the entity while the grid and the entity list let go of it, so that DeleteEntity still
    // gets a live object.
    std::shared_ptr<StoneEntity> keep = _stoneList[position.x][position.y];
    _stoneList[position.x][position.y] = nullptr;
    // The neighbours see no land here from now on.
    for (const core::Tile n : {core::Tile{position.x, position.y - 1}, core::Tile{position.x, position.y + 1},
                               core::Tile{position.x - 1, position.y}, core::Tile{position.x + 1, position.y}})
        if (StoneEntity* other = GetStone(n)) other->UpdateStoneBoard();
    // The neighbours were updated through HasStone, which does not look at the emptied cell. A
    // side opens towards this tile only if the map has no stone there and its fog is already gone.
    entityList.Remove(keep);
    WorldFactory::DeleteEntity(keep);
}

bool StoneLayer::OnTileClick(core::Tile tilePos) {
    return ShowDeadTips(tilePos, true);
}

// The result says whether the tile is locked dead land that this call deals with, not whether a
// window opened: without a tips system it is still true.
bool StoneLayer::ShowDeadTips(core::Tile tilePos, bool isClick) {
    const StoneEntity* stone = GetStone(tilePos);
    if (!stone || stone->IsUnlocked()) return false;
    const UnlockState state = world->GetUnlockSystemInfo().GetState({tilePos.x, tilePos.y});
    if (state == UnlockState::Normal) return false;
    const bool commonLevel =
        WorldHelper::IsLevelWorld() && player::LevelManager::IsCommon(player::LevelManager::GetCurrentPlayingLevelId());
    // In a common level a click on dead land is left unhandled, while super-dead land still
    // answers, and so does a call with isClick false.
    if (state == UnlockState::Dead && isClick && commonLevel) return false;
    WorldTipsSystem* tips = world->GetTipsSys();
    if (!tips) return true;
    const std::shared_ptr<StoneEntity> master = _stoneList[tilePos.x][tilePos.y];
    if (state == UnlockState::SuperDead)
        tips->OpenTips<screens::WorldSuperDeadTipsUI>(master, kSuperDeadTipsOffset);
    else
        tips->OpenTips<screens::WorldDeadTipsUI>(master, kDeadTipsOffset, {ui::BoxParam(tilePos)});
    return true;
}

// Goes by HasStone, so tiles still under fog are listed too as long as no element is recorded on
// them.
std::vector<core::Tile> StoneLayer::GetEmptyPosList() const {
    std::vector<core::Tile> out;
    if (!world) return out;
    const ElementLayerInfo& board = world->GetElementLayerInfo();
    for (int x = 0; x < world->Width; ++x)
        for (int y = 0; y < world->Height; ++y)
            if (HasStone(x, y) && !board.GetElementInfo(x, y)) out.push_back({x, y});
    return out;
}

}  // namespace torv::world
