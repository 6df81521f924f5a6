/*
 * Declares the announcements of the world and its overlays as final classes derived straight from
 * BaseEvent. Each has its own channel, so a handler registered for one hears no other, even where
 * two carry the same fields. Whoever sends an event fills its fields in the listed order, and
 * handlers read them through a const reference during the send.
 */
#pragma once
/// Events of the worlds and their overlays: loading, the camera, points, fog, stones, floating
/// objects and loot orbs.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

// The name is held as a std::string of the event's own, so it stays valid in a delayed send after
// the sender's string is gone.
TORV_EVENT_1(PreLoadWorldEvent, std::string, WorldName)
TORV_EVENT_1(LoadWorldEvent, std::string, WorldName)
TORV_EVENT_1(PreUnloadWorldEvent, std::string, WorldName)
TORV_EVENT_1(UnloadWorldEvent, std::string, WorldName)
TORV_EVENT_1(WorldStateChangedEvent, std::string, WorldName)
TORV_EVENT_0(EnterHomeEvent)
TORV_EVENT_1(MapScaleChangedEvent, RectF, CameraRect)
/// `TilePos` may be absent.
TORV_EVENT_4(WorldPointChangedEvent, std::string, WorldName, int, Point, int, ChangeValue, OptionalTile, TilePos)

TORV_EVENT_1(FogChunkReadyEvent, int, Id)
TORV_EVENT_1(FogChunkValueReachedEvent, int, Id)
TORV_EVENT_1(UnlockFogChunkBeginEvent, int, Id)
TORV_EVENT_1(UnlockFogChunkEndEvent, int, Id)
TORV_EVENT_1(UnlockFogEvent, Tile, Position)
TORV_EVENT_3(UnlockStoneBlessingChangedEvent, Tile, Position, int, Current, int, Max)
TORV_EVENT_1(UnlockStoneEvent, Tile, Position)
TORV_EVENT_1(ReleaseBlessEvent, int, Value)

TORV_EVENT_1(PushFloatingEvent, FloatingRef, Entity)
TORV_EVENT_1(GetFloatingEvent, WorldEntityRef, Entity)
TORV_EVENT_1(LootOrbFocusEvent, LootOrbRef, Master)
TORV_EVENT_1(PushLootOrbEvent, LootOrbRef, Entity)
TORV_EVENT_1(PreOpenLootOrbEvent, LootOrbRef, Entity)
TORV_EVENT_1(OpenLootOrbEvent, LootOrbRef, Entity)

TORV_EVENT_1(WorldSubMissionInProgressEvent, int, Index)
TORV_EVENT_1(WorldSubMissionCompleteEvent, int, Index)
TORV_EVENT_1(WorldSubMissionMoveNextEvent, int, Index)
TORV_EVENT_0(WorldMainMissionInProgressEvent)
TORV_EVENT_0(WorldMainMissionCompleteEvent)

}  // namespace torv::core
