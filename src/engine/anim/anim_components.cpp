/*
 * Ties the names that templates use to their component classes, so RegisterAnimComponents has to
 * run before a template naming one of them is read.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/clip.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/scene/component_type.h"

namespace torv {

void RegisterAnimComponents() {
    ComponentTypes::Register<ClipPlayer>("ClipPlayer");
    ComponentTypes::Register<Skeleton>("Skeleton");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<BehaviourTreeRunner>("BehaviourTreeRunner");
}

}  // namespace torv
