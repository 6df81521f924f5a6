#include "engine/anim/tween.h"

namespace torv {

void Tweens::Update(float, float) {}  // TODO(anim)

}  // namespace torv
