#pragma once
/// Every event class of the bus, by topic. Include the topic header you need; this one is for the
/// places that must know them all.
#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
