#pragma once
/// Registers the animation and behaviour components with their declared fields, so that
/// templates can name them: ClipPlayer, Skeleton, ParticleSystem, BehaviourTreeRunner.

namespace torv {

void RegisterAnimComponents();

}  // namespace torv
