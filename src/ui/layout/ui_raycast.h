#pragma once
/// A touch area without a picture: takes pointers over its rectangle and draws nothing. The
/// tutorial's mask switches it on and off to let taps through or not.
#include "engine/canvas/graphic.h"

namespace torv::ui {

class UIRaycast : public HitArea {
public:
    static void Describe(ComponentFields<UIRaycast>& fields);
};

}  // namespace torv::ui
