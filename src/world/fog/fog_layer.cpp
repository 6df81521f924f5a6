/*
 * Covers the land with fog tiles grouped into chunks and opens a chunk tile by tile. Generate
 * builds the tiles from the saved fog values and files each under the chunk of that number.
 * FogChunk::Unlock holds its tiles on the element board and starts them in turn; FogEntity::Unlock
 * lifts one and calls FogLayer::UnlockPosition, which removes the fog, clears its saved value and
 * puts out the land's own element. When the last tile reports back, RemoveChunk destroys the chunk
 * and opens the panels next in line. The fog grid, entity list and saved values must change
 * together.
 */
#include "world/fog/fog_layer.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "player/camp/home_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/scene/scene_helper.h"
#include "world/core/board_screens.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/factory/world_factory.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"
#include "world/query/world_helper.h"
#include "world/records/world_info.h"
#include "world/stone/stone_layer.h"

namespace torv::world {

namespace {

/// The fog tile's fade as its land shows: seconds, and how far it rises.
constexpr float kFadeSeconds = 0.1f;
constexpr float kFadeRise = 0.2f;

// Paid chunks are recognised by having an entry in FogPaidInfo, whatever the map's own record
// says.
bool IsPaidChunk(int fogValue) {
    return design_data::Configure::World::FogPaidInfo.contains(fogValue);
}

/// The panels wait for the end of the frame in which the fog was built, when the other layers
/// stand too.
Task<> OpenPanelsAfterFrame(FogLayer* layer) {
    co_await EndOfFrame{};
    layer->ToOpenSfxAndUI();
}

}  // namespace

FogEntity::FogEntity(std::string name, Ref<Node> trans, core::Tile position, FogLayer* layer, int fogTypeID,
                     int fogValue, bool isSpecial)
    : WorldBaseEntity(std::move(name), std::move(trans)),
      Location(position),
      FogTypeID(fogTypeID),
      FogValue(fogValue),
      _layer(layer),
      _isSpecial(isSpecial) {
    if (const Ref<Node> base = core::FindTemplateChild(GetTransform(), "base"))
        if (auto* sprite = base->TryGet<SpriteRenderer>()) sprite->SetColor({1, 1, 1, 1});
}

// Undoes what Unlock did to the look. The tweens on the node and on the sprite are ended first,
// since one still running would write over the restored position and colour.
void FogEntity::ResetLook() {
    const Ref<Node> base = core::FindTemplateChild(GetTransform(), "base");
    if (!base) return;
    Tweens::Kill(*base);
    if (auto* sprite = base->TryGet<SpriteRenderer>()) {
        Tweens::Kill(*sprite);
        sprite->SetColor({1, 1, 1, 1});
    }
    // Set only when Unlock moved the base, and cleared after use so that a stale position is not
    // restored later.
    if (_baseRest) base->SetLocalPosition(*_baseRest);
    _baseRest.reset();
}

bool FogEntity::IsFogPaid() const {
    return IsPaidChunk(FogValue);
}

// Lifts this one tile. With a stone below, the stone's Popup carries the completion while the fog
// rises and fades; without one the tile opens at once. `callback` runs after the layer has removed
// the fog.
void FogEntity::Unlock(std::function<void()> callback) {
    GameWorld* world = _layer ? _layer->GetWorld() : nullptr;
    const core::Tile tile = Location;
    FogLayer* layer = _layer;
    // Captures copies of the layer and tile rather than `this`, because UnlockPosition deletes the
    // entity.
    auto completion = [layer, tile, callback = std::move(callback)] {
        // The fog entity is gone after this: only the layer and the tile are used.
        if (layer) layer->UnlockPosition(tile);
        if (callback) callback();
    };
    StoneEntity* stone = world && world->IsValid ? world->GetStoneLayer()->GetStone(tile) : nullptr;
    if (stone) {
        if (!_isSpecial) WorldHelper::PlayUnlockStoneAnimation(stone->GetPosition());
        stone->Popup(completion);
        if (const Ref<Node> base = core::FindTemplateChild(GetTransform(), "base")) {
            _baseRest = base->GetLocalPosition();
            Tween::MoveLocal(base, base->GetLocalPosition() + glm::vec3(0, kFadeRise, 0), kFadeSeconds);
            if (auto* sprite = base->TryGet<SpriteRenderer>()) Tween::Fade(*sprite, 0, kFadeSeconds);
        }
    } else {
        // The entity may be gone once this returns, so the code after it must not touch a member.
        completion();
    }
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::StoneUnlockUri);
}

FogChunk::FogChunk(FogLayer* layer, int fogIndex) : _layer(layer), _fogIndex(fogIndex) {
    const GameWorld* world = layer ? layer->GetWorld() : nullptr;
    const MapData* map = world ? world->GetMapData() : nullptr;
    if (!map) return;
    const auto it = map->FogChunkDatas.find(fogIndex);
    if (it == map->FogChunkDatas.end()) return;
    const MapFogChunkData& data = it->second;
    // The mask flag wins when a record is marked both mask and charged. A chunk without a map
    // record leaves the constructor before this and keeps its default type.
    ChunkType = data.IsMaskFog ? FogChunkType::Mask : data.IsChargedFog ? FogChunkType::Paid : FogChunkType::Normal;
    BasePosition = data.ShowPosition;
    if (ChunkType == FogChunkType::Mask) _fogElementId = data.FogElementId;
}

// Duplicates are dropped because Unlock takes the length of this list as the number of tiles to
// wait for.
void FogChunk::AddPosition(core::Tile tile) {
    if (std::find(_positionList.begin(), _positionList.end(), tile) == _positionList.end())
        _positionList.push_back(tile);
}

bool FogChunk::CanUnlock() const {
    return player::HomeManager::GetDragonPower() >= GetUnlockDragon();
}

int FogChunk::GetUnlockDragon() const {
    const auto* row = design_data::ConfFog::Get(_fogIndex);
    // A chunk without a table row needs a power of 0.
    return row ? row->UnlockPower : 0;
}

bool FogChunk::NextLocked() const {
    // True up to one past the next locked index: if that is 12, chunks up to 13 pass and 14 does
    // not.
    return FogLayer::GetNextLockedFogIndex() + 1 >= _fogIndex;
}

int FogChunk::GetFogBgIndex() const {
    if (ChunkType != FogChunkType::Paid) return 0;
    const auto& paid = design_data::Configure::World::FogPaidInfo;
    const auto it = paid.find(_fogIndex);
    return it == paid.end() ? 0 : it->second.backgroundIndex;
}

// Opens the tiles one after another, kTileInterval apart, and finishes when `_remaining` reaches
// 0. `isCallBack` decides when the panel closes: after the last interval if true, at once if
// false. Calls made while the chunk is already opening do nothing.
void FogChunk::Unlock(bool isCallBack) {
    if (_isUnlocking) return;
    core::EventManager::Send(core::UnlockFogChunkBeginEvent(_fogIndex));
    _isUnlocking = true;
    // Counted in full before a tile starts, so an early finisher cannot bring the count to 0 while
    // others are still to come.
    _remaining = static_cast<int>(_positionList.size());
    auto sequence = Sequence::Create(*_owner);
    for (const core::Tile tile : _positionList) {
        // Held from the start, not from the tile's own turn, so the board counts the chunk's whole
        // area as taken during the opening.
        HoldTile(tile);
        FogEntity* fog = _layer->GetFog(tile);
        if (fog) fog->PreUnlock();
        sequence.AppendCallback(*_owner, [this, tile] {
            const auto opened = [this, tile] {
                ReleaseTile(tile);
                OnTileOpened();
            };
            // Looked up again because the fog may have gone since the sequence was built; such a
            // tile counts as opened, or the chunk would wait for it for good.
            if (FogEntity* entity = _layer->GetFog(tile))
                entity->Unlock(opened);
            else
                opened();
        });
        sequence.AppendInterval(kTileInterval);
    }
    if (isCallBack)
        sequence.AppendCallback(*_owner, [this] { CloseChunkUi(); });
    else
        CloseChunkUi();
    if (_positionList.empty()) {
        // A chunk without tiles has no callback to finish it, so one is counted by hand: 1 drops
        // to 0 and the chunk is removed. That destroys this object, so the code below must not use
        // its members.
        _remaining = 1;
        OnTileOpened();
    }
    if (WorldHelper::IsCampWorld()) sdk::AnalyzerTD::SuperAndUserProperty::UpdateUnlockedFogCount();
}

void FogChunk::HoldTile(core::Tile tile) {
    ElementLayer* board = _layer->GetWorld() ? _layer->GetWorld()->GetElementLayer() : nullptr;
    if (!board) return;
    // Each location has its own allocation, so its address stays the same as the list grows and
    // ReleaseTile gives back the very object that was allocated here.
    _heldTiles.push_back(std::make_unique<core::WorldLocation>(tile));
    board->AllocLocation(*_heldTiles.back());
}

void FogChunk::ReleaseTile(core::Tile tile) {
    const auto held = std::ranges::find_if(_heldTiles, [tile](const auto& l) { return l->GetPosition() == tile; });
    // A tile that was not held, as when there was no board, is passed over.
    if (held == _heldTiles.end()) return;
    if (ElementLayer* board = _layer->GetWorld() ? _layer->GetWorld()->GetElementLayer() : nullptr)
        board->ReleaseLocation(**held);
    _heldTiles.erase(held);
}

void FogChunk::OnTileOpened() {
    if (--_remaining > 0) return;
    // Copied first because RemoveChunk destroys this object. The end event follows the removal, so
    // a listener that asks GetChunk for this index gets null.
    const int fogIndex = _fogIndex;
    FogLayer* layer = _layer;
    _isUnlocking = false;
    layer->RemoveChunk(fogIndex);  // disposes this chunk
    core::EventManager::Send(core::UnlockFogChunkEndEvent(fogIndex));
}

// The entity the panel hangs on. A mask chunk uses the stone, since OpenChunkListUi opens its
// panel when the fog over its position has gone.
WorldBaseEntity* FogChunk::GetFogEntity(core::Tile tile) const {
    if (ChunkType != FogChunkType::Mask) return _layer->GetFog(tile);
    const GameWorld* world = _layer->GetWorld();
    return world && world->GetStoneLayer() ? world->GetStoneLayer()->GetStone(tile) : nullptr;
}

void FogChunk::OpenChunkUi() {
    // One panel at a time, and none while opening. A chunk whose base tile has no entity to hang
    // on also gets none.
    if (_chunkUi || _isUnlocking) return;
    WorldBaseEntity* parent = GetFogEntity(BasePosition);
    if (!parent || !parent->GetTransform()) return;
    const ui::UIParams params{ui::BoxParam(this), ui::BoxParam(_fogIndex)};
    if (ChunkType == FogChunkType::Mask)
        _chunkUi = BoardScreens::Open(BoardScreen::FogChunkMask, parent->GetTransform(), glm::vec3(0), params);
    else
        _chunkUi = BoardScreens::Open(BoardScreen::FogChunkNormal, parent->GetTransform(), glm::vec3(0, 1, 0), params);
}

void FogChunk::ArrangeAsMask(int elementId, core::Tile keyTile) {
    // The old panel has to go first, because OpenChunkUi does nothing while one is set; type and
    // position are changed before the new one opens, as both decide where it hangs.
    CloseChunkUi();
    ChunkType = FogChunkType::Mask;
    BasePosition = keyTile;
    _fogElementId = elementId;
    OpenChunkUi();
}

void FogChunk::CloseChunkUi() {
    // The field is emptied before the close, so a repeated call finds nothing to close.
    if (const Ref<ui::SceneUI> panel = std::exchange(_chunkUi, {})) ui::SceneHelper::CloseUI(panel);
}

// Can run in the middle of an opening: the held tiles go back to the board, and replacing `_owner`
// drops the callbacks still due, which point at this chunk.
void FogChunk::Dispose() {
    CloseChunkUi();
    while (!_heldTiles.empty()) ReleaseTile(_heldTiles.back()->GetPosition());
    _isUnlocking = false;
    _owner = std::make_unique<Object>();  // ends the opening's timers
}

struct FogLayer::Listener : Object {
    explicit Listener(FogLayer* layer) : layer(layer) {}
    void OnPurchaseDelayedEvent(const core::IAPPurchasesDelayedEvent& e) {
        // Failed purchases are ignored; a successful one rechecks all paid chunks rather than a
        // particular one.
        if (e.Success) layer->CheckUnlockPaidFog();
    }
    FogLayer* layer;
};

FogLayer::FogLayer(GameWorld* world)
    : WorldBaseLayer(WorldLayerType::Fog, world),
      _info(&world->GetFogLayerInfo()),
      _listener(std::make_unique<Listener>(this)) {
    // Columns by x, then rows by y; a negative size gives an empty grid.
    _fogList.assign(static_cast<std::size_t>(std::max(0, world->Width)),
                    std::vector<std::shared_ptr<FogEntity>>(static_cast<std::size_t>(std::max(0, world->Height))));
    // One less than the number of records: 10 records give 9. GetFreeUnlockChunkCount likewise
    // leaves out index 0.
    if (const MapData* map = world->GetMapData()) _totalChunkCount = static_cast<int>(map->FogChunkDatas.size()) - 1;
    core::EventManager::Register(_listener.get(), &Listener::OnPurchaseDelayedEvent);
}

FogLayer::~FogLayer() {
    // Repeated from Dispose so that a layer destroyed without it does not leave its listener
    // registered.
    core::EventManager::UnRegister(_listener.get(), &Listener::OnPurchaseDelayedEvent);
}

void FogLayer::Generate() {
    if (const Ref<Node> own = GetTransform(), element = GetMapLayer(WorldLayerType::Element); own && element)
        own->SetLocalPosition(element->GetLocalPosition());
    const MapData* map = world->GetMapData();
    const auto& grid = _info->FogValueList;
    // Bounded by both the world's size and the saved grid, so a shorter saved grid leaves the rest
    // without fog.
    for (int x = 0; x < world->Width && x < static_cast<int>(grid.size()); ++x)
        for (int y = 0; y < world->Height && y < static_cast<int>(grid[x].size()); ++y) {
            // The saved value is 0 for open land and otherwise the index of the chunk the tile
            // belongs to.
            const int v = grid[x][y];
            if (v == 0) continue;
            bool isMask = false;
            if (map)
                if (const auto it = map->FogChunkDatas.find(v); it != map->FogChunkDatas.end())
                    isMask = it->second.IsMaskFog;
            auto fog = WorldFactory::CreateFog(*this, {x, y}, v, isMask);
            // Without an entity the tile is left out of its chunk too, so grid and chunk agree.
            if (!fog) continue;
            entityList.Add(fog);
            _fogList[x][y] = fog;
            auto& chunk = _chunkList[v];
            if (!chunk) chunk = std::make_unique<FogChunk>(this, v);
            chunk->AddPosition({x, y});
        }
    // Has to follow the loops: Unlock counts a chunk's tiles, and a chunk opened half filled would
    // finish too early.
    CheckUnlockPaidFog();
    Routines::Start(OpenPanelsAfterFrame(this), _owner.GetLifeline());
}

void FogLayer::ToOpenSfxAndUI() {
    if (!world || !world->IsValid) return;
    PlayAllPaidFogSfx();
    OpenPaidFogChunkUi();
    OpenChunkListUi(GetNextLockedFogIndex());
}

void FogLayer::PlayAllPaidFogSfx() {
    if (!WorldHelper::IsCampWorld()) return;
    for (const auto& [fogIndex, paid] : design_data::Configure::World::FogPaidInfo)
        if (_chunkList.contains(fogIndex)) PlayPaidFogSfx(paid.backgroundIndex, paid.effectPosition);
}

void FogLayer::PlayPaidFogSfx(int index, glm::vec2 pos) {
    // One effect per background index, so a slot that is already playing is left alone and
    // repeated calls do not stack mist.
    if (index < 0 || index >= int(_paidFogSfx.size()) || _paidFogSfx[size_t(index)]) return;
    const core::AssetUri& uri = design_data::Configure::Effect::World::PaidMistUri[size_t(index)];
    if (!GetTransform() || !WorldHelper::IsEffectPacked(uri)) return;
    _paidFogSfx[size_t(index)] = core::SfxManager::PlayParticleSfx(GetTransform(), &uri, true, pos);
}

void FogLayer::StopPaidFogSfx(int index, bool isImmediately) {
    if (index < 0 || index >= int(_paidFogSfx.size())) return;
    // Emptying the slot lets PlayPaidFogSfx start the effect again later.
    if (auto sfx = std::exchange(_paidFogSfx[size_t(index)], nullptr)) core::SfxManager::StopSfx(sfx, isImmediately);
}

void FogLayer::StopAllPaidFogSfx() {
    for (int i = 0; i < int(_paidFogSfx.size()); ++i) StopPaidFogSfx(i, true);
}

void FogLayer::Dispose() {
    core::EventManager::UnRegister(_listener.get(), &Listener::OnPurchaseDelayedEvent);
    // Chunks go before the layer's entities, because closing panels and releasing held tiles still
    // reach into the world.
    for (auto& [id, chunk] : _chunkList) chunk->Dispose();
    _chunkList.clear();
    StopAllPaidFogSfx();
    WorldBaseLayer::Dispose();
    for (auto& column : _fogList) std::fill(column.begin(), column.end(), nullptr);
}

bool FogLayer::OnTileClick(core::Tile tilePos) {
    // True for a tile under closed fog and also for one off the map, since IsUnlockPosition is
    // false for both.
    return !IsUnlockPosition(tilePos);
}

bool FogLayer::IsUnlockPosition(core::Tile tile) const {
    if (!world || !world->IsInMapRange(tile) || static_cast<std::size_t>(tile.x) >= _fogList.size()) return false;
    const FogEntity* fog = _fogList[tile.x][tile.y].get();
    // Fog that is already lifting counts as open here; IsOpeningPosition tells the two apart.
    return !fog || fog->IsUnlocking;
}

bool FogLayer::IsOpeningPosition(core::Tile tile) const {
    const FogEntity* fog = GetFog(tile);
    return fog && fog->IsUnlocking;
}

// Reads the map's data, not the fog, so the answer stays true after the chunk has been opened.
bool FogLayer::IsFogPaidPosition(core::Tile tile) const {
    const MapData* map = world ? world->GetMapData() : nullptr;
    const MapTileData* data = map ? map->GetTile(tile.x, tile.y) : nullptr;
    return data && IsPaidChunk(data->FogIndex);
}

FogEntity* FogLayer::GetFog(core::Tile tile) const {
    if (!world || !world->IsInMapRange(tile) || static_cast<std::size_t>(tile.x) >= _fogList.size()) return nullptr;
    return _fogList[tile.x][tile.y].get();
}

FogChunk* FogLayer::GetChunk(int fogIndex) const {
    const auto it = _chunkList.find(fogIndex);
    return it == _chunkList.end() ? nullptr : it->second.get();
}

// A snapshot of plain pointers: the list may change during a loop over it, but a pointer ends with
// its chunk.
std::vector<FogChunk*> FogLayer::GetChunkList() const {
    std::vector<FogChunk*> out;
    out.reserve(_chunkList.size());
    for (const auto& [id, chunk] : _chunkList) out.push_back(chunk.get());
    return out;
}

bool FogLayer::HasMaskFogChunk() const {
    return std::any_of(_chunkList.begin(), _chunkList.end(),
                       [](const auto& c) { return c.second->ChunkType == FogChunkType::Mask; });
}

// The first row in table order that is not charged and needs more power than the player has. With
// power 50 and rows 1 (10), 2 (40), 3 (charged) and 4 (60) the result is 4. Once none is left it
// is the last row's ID, charged or not, and 0 for an empty table.
int FogLayer::GetNextLockedFogIndex() {
    const int power = player::HomeManager::GetDragonPower();
    int last = 0;
    for (const auto& row : design_data::ConfFog::Data) {
        last = row.ID;
        if (row.Charge) continue;
        if (row.UnlockPower > power) return row.ID;
    }
    return last;
}

int FogLayer::GetCurrentFogIndex() {
    // The index minus one, not the previous row of the table, so it can name a charged chunk.
    return std::max(0, GetNextLockedFogIndex() - 1);
}

void FogLayer::UnlockPosition(core::Tile position) {
    if (!world || !world->IsValid) return;
    FogEntity* fog = GetFog(position);
    if (!fog) return;
    // Keeps the entity alive after the list and grid let go of it, until the factory has taken it
    // back.
    std::shared_ptr<FogEntity> keep = _fogList[position.x][position.y];
    entityList.Remove(keep);
    _fogList[position.x][position.y] = nullptr;
    WorldFactory::DeleteEntity(keep);
    // The saved value is cleared so that Generate does not build this fog again.
    _info->ClearFogValue({position.x, position.y});
    StoneLayer* stones = world->GetStoneLayer();
    // No land lies under this fog: the empty stone goes too, and neither an element nor the unlock
    // event follows.
    if (stones && stones->GetData(position.x, position.y) < 1) {
        stones->RemoveEmptyStone(position);
        return;
    }
    if (StoneEntity* stone = stones ? stones->GetStone(position) : nullptr)
        stone->SetUnlockState(world->GetUnlockSystemInfo().GetState({position.x, position.y}) == UnlockState::Normal);
    if (const MapData* map = world->GetMapData())
        if (const MapElementData* element = map->Find(position.x, position.y)) PushLandElement(*element, position);
    // Sent last, so listeners find the stone's state set and the land's element already pushed.
    core::EventManager::Send(core::UnlockFogEvent(position));
}

void FogLayer::PushLandElement(const MapElementData& element, core::Tile position) {
    // The board stands from before the fog is made until after it goes.
    ElementLayer& board = *world->GetElementLayer();
    const std::string detail = WorldHelper::GetCurrentMapName();
    std::unique_ptr<ElementPushBase> builder;
    switch (element.Type) {
        case MapElementType::Normal:
            builder = ElementPush::Builder(board, element.ElementId, ItemFrom::LandGain, detail);
            break;
        case MapElementType::Box:
            builder = BoxPush::Builder(board, element.BoxId, ItemFrom::LandGain, detail);
            break;
        case MapElementType::Orb:
            builder = ElementLootPush::Builder(
                board,
                design_data::ConfigUtil::GetIdCountArrayNoRepeat(
                    MapDataDefine::MapWeightItemListToProbCountArray(element.ItemListMsg), element.OrbItemCount));
            break;
        case MapElementType::Mask:
            // A mask tile puts nothing on the board; it opens the panel of the chunk it names.
            OpenChunkUi(element.FogIndex);
            return;
    }
    if (!builder) return;
    // An element the player dropped here while the fog lifted steps aside for the land's own.
    if (const ElementPtr standing = board.GetMainElement(position))
        board.MoveElementToRandomPosition(standing, position, {}, false);
    // The emptiness check is off because FogChunk still holds the tile at this point: it releases
    // it in the callback that runs after UnlockPosition.
    builder->TargetPosition(position, false, true).Push(ItemFrom::LandGain, detail, true);
}

void FogLayer::RemoveChunk(int fogIndex) {
    if (const auto it = _chunkList.find(fogIndex); it != _chunkList.end()) {
        it->second->Dispose();
        _chunkList.erase(it);
    }
    // Paid chunks follow the fixed rule of OpenPaidFogChunkUi; for others the map's links decide
    // which panels come next.
    if (IsPaidChunk(fogIndex)) {
        // The mist over it fades out with the chunk's end.
        if (const auto paid = design_data::Configure::World::FogPaidInfo.find(fogIndex);
            paid != design_data::Configure::World::FogPaidInfo.end())
            StopPaidFogSfx(paid->second.backgroundIndex, false);
        OpenPaidFogChunkUi();
    } else
        OpenChunkListUi(fogIndex);
}

// Counts map records that have no chunk left. It relies on Generate having run: before that the
// chunk list is empty and every unpaid record would count as opened.
int FogLayer::GetFreeUnlockChunkCount() const {
    const MapData* map = world ? world->GetMapData() : nullptr;
    if (!map) return 0;
    int count = 0;
    for (const auto& [fogIndex, record] : map->FogChunkDatas)
        if (fogIndex != 0 && !_chunkList.contains(fogIndex) && !IsPaidChunk(fogIndex)) ++count;
    return count;
}

void FogLayer::OpenChunkUi(int id) {
    if (FogChunk* chunk = GetChunk(id)) chunk->OpenChunkUi();
}

void FogLayer::OpenChunkListUi(int unlockChunkIndex) {
    const MapData* map = world ? world->GetMapData() : nullptr;
    if (!map) return;
    for (const auto& [key, record] : map->FogChunkDatas) {
        // A mask chunk ignores the unlock index and shows its panel once the fog over its position
        // is gone.
        if (record.IsMaskFog) {
            if (world->IsInMapRange(record.ShowPosition) && !GetFog(record.ShowPosition)) OpenChunkUi(key);
        } else if (key <= unlockChunkIndex) {
            // With index 3 and record 3 leading to 4 and 5, where 5 is a mask, a panel opens on 4
            // while 5 waits for the rule above. Chunks already opened are no longer found, and a
            // panel already up stays as it is.
            for (int next : record.ShowNext) {
                const auto it = map->FogChunkDatas.find(next);
                if (it == map->FogChunkDatas.end() || !it->second.IsMaskFog) OpenChunkUi(next);
            }
        }
    }
}

void FogLayer::OpenPaidFogChunkUi() {
    if (!world || world->WorldName != design_data::Configure::Map::CampMapName) return;
    // Chunk 282 gets its panel only after 281 has gone; RemoveChunk calls this again at that
    // moment. The other two do not depend on each other.
    if (GetChunk(282) && !GetChunk(281)) OpenChunkUi(282);
    if (GetChunk(280)) OpenChunkUi(280);
    if (GetChunk(281)) OpenChunkUi(281);
}

void FogLayer::CheckUnlockPaidFog() {
    // Loops over a snapshot because Unlock can remove a chunk from the list at once. Chunks
    // already opening ignore the call, so repeated checks do no harm.
    for (FogChunk* chunk : GetChunkList())
        if (player::HomeManager::IsPaidFogChunk(chunk->GetFogIndex())) chunk->Unlock(false);
}

void FogLayer::UnlockAllChunkDebug() {
    // Opens every chunk without asking for power or payment.
    for (FogChunk* chunk : GetChunkList()) chunk->Unlock(false);
}

}  // namespace torv::world
