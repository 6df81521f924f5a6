#pragma once
/// The small world screens over creatures and what they work on (the work hint, the work and
/// pollution progress), opened by class name: a screen whose class is not built yet is simply not
/// shown.
#include <string_view>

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

namespace NpcScreen {
inline constexpr std::string_view WorkArrow = "WorldWorkArrowUI";
inline constexpr std::string_view NpcWork = "WorldNpcWorkUI";
inline constexpr std::string_view Pollution = "WorldPollutionUi";
}  // namespace NpcScreen

/// The screen under `parent` at a local point; empty when its class is not registered.
Ref<ui::BaseUI> OpenNpcScreen(std::string_view className, const Ref<Node>& parent, glm::vec3 localPosition,
                              const ui::UIParams& params = {});
/// Closes it when it is open, and forgets it.
void CloseNpcScreen(Ref<ui::BaseUI>& screen);

}  // namespace torv::world
