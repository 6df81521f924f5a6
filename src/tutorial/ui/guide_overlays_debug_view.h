#pragma once
/// The tutorial's overlays as a scripted run opens and reads them: the mask over a control, the
/// hand tapping or dragging, the banner and its finish, a tip over an element, the new-creature
/// and starter-box presentations and the merge hint; and where the open mask's hole and the
/// hand's target lie on the screen, which a run that plays by touch follows.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::tutorial {

class GuideOverlaysDebugView {
public:
    /// Lines that start with "guide" and name an overlay; none for anything else. See the source
    /// for the words each takes.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "guide.mask" and "guide.hand" (each null when not shown) and "guide.sceneHands".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::tutorial
