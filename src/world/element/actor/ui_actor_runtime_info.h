#pragma once
/// Placement data that a screen actor template carries for the slots that stand it on its feet.
#include <glm/vec2.hpp>

#include "engine/scene/node.h"

namespace torv::world {

class UIActorRuntimeInfo : public Component {
public:
    /// From the actor's origin to the point it stands on, in the template's units (a 100 x 100 slot).
    glm::vec2 BottomAnchorOffset{0, 0};

    static void Describe(ComponentFields<UIActorRuntimeInfo>& f);
    /// Makes the component known to templates (once).
    static void Register();
};

}  // namespace torv::world
