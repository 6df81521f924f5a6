/*
 * Builds the events that derive fields from live elements, which needs the full element class that
 * the event headers only declare.
 */
#include "core/framework/events/event_catalogue.h"

#include <stdexcept>

#include "world/element/entities/element_main_entity.h"

namespace torv::core {

namespace {

// An event without an element gets type value 0.
design_data::ElementType TypeOf(const ElementRef& element) {
    return element ? world::GetElementType(*element) : design_data::ElementType{0};
}

int FirstElementId(const ElementList& list) {
    if (list.empty() || !list.front()) throw std::invalid_argument("MergeElementEvent needs a first element");
    return world::GetElementId(*list.front());
}

}  // namespace

// `Type` reads the member `Master`, since the parameter has been moved from.
ElementBaseEvent::ElementBaseEvent(std::string_view name, ElementRef master)
    : BaseEvent(name), Master(std::move(master)), Type(TypeOf(Master)) {}

MergeElementEvent::MergeElementEvent(ElementList mergeList, IntList mergeResultList, Tile basePosition, int depthIndex)
    : BaseEvent(kEventName),
      ElementId(FirstElementId(mergeList)),
      MergeList(std::move(mergeList)),
      MergeResultList(std::move(mergeResultList)),
      BasePosition(basePosition),
      DepthIndex(depthIndex) {}

}  // namespace torv::core
