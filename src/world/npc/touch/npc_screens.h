#pragma once
/// The small world screens over creatures and what they work on (the work hint, the work and
/// pollution progress), opened under the object they stand over.
#include <glm/vec3.hpp>

#include "ui/core/screen_type.h"

namespace torv {
class Node;
template <class T>
class Ref;
}  // namespace torv
namespace torv::ui {
class BaseUI;
}

namespace torv::world {

/// The screen under `parent` at a local point; empty without a parent.
Ref<ui::BaseUI> OpenNpcScreen(const ui::ScreenType& type, const Ref<Node>& parent, glm::vec3 localPosition,
                              const ui::UIParams& params = {});
/// Closes it when it is open, and forgets it.
void CloseNpcScreen(Ref<ui::BaseUI>& screen);

}  // namespace torv::world
