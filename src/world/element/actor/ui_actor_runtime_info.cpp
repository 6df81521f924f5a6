/*
 * Registers the component under its name with its one described field; looking the type up first
 * keeps a repeated call from registering it twice.
 */
#include "world/element/actor/ui_actor_runtime_info.h"

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::world {

void UIActorRuntimeInfo::Describe(ComponentFields<UIActorRuntimeInfo>& f) {
    f.Field("BottomAnchorOffset", &UIActorRuntimeInfo::BottomAnchorOffset);
}

void UIActorRuntimeInfo::Register() {
    if (!ComponentTypes::Find(typeid(UIActorRuntimeInfo)))
        ComponentTypes::Register<UIActorRuntimeInfo>("UIActorRuntimeInfo");
}

}  // namespace torv::world
