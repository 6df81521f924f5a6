#pragma once
/// An early moment of play that a silent mission marks (`SilentMissionId`): the behaviour tracker
/// announces it; nothing counts it yet, so the saved silent missions stay as they were loaded.
#include "core/framework/events/event_shapes.h"

namespace torv::live_events {

TORV_EVENT_1(SilentMissionEvent, int, SilentMissionId)

}  // namespace torv::live_events
