#pragma once
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

/// The guide engine: tutorial groups, their triggers and their restore after an interruption.
class GuideManager {
public:
    // TODO(tutorial): the guides.
    static void Startup() {}
    static void Shutdown() {}
    static void CheckInterruptedGuide() {}
    /// Marks every guide group as done.
    static void SkipAndSetGuideInfos() {}
    /// The group was triggered and is not the one guiding now.
    static bool IsGuideGroupFinished(int /*groupId*/) { return false; }
    /// The tutorial is switched on.
    static bool IsOpenGuide() { return false; }
    /// A hint text over an element, at `offset` from it.
    static void ShowElementTipText(const std::shared_ptr<world::ElementMainEntity>& element, glm::vec3 offset,
                                   std::string_view textKey, bool loop, bool doubleClick) {}
};

}  // namespace torv::tutorial
