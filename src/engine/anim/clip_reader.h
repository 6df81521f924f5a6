#pragma once
/// The key reader shared by clips and skeleton clips. Includes pugixml: source files only.
#include "engine/anim/clip.h"
#include "engine/anim/xml_source.h"

namespace torv {

/// Reads the <key> children of `node` into `track` (whose property is set). Returns the time of
/// the last key, or a negative number when there was none.
float ReadTrackKeys(XmlSource& xml, const pugi::xml_node& node, ClipTrack& track);

}  // namespace torv
