#pragma once
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"

namespace torv::core {
class GameEntity;
}
namespace torv::ui {
class BaseUI;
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
    /// The group has been started at some time, finished or not.
    static bool IsGuideGroupTriggered(int /*groupId*/) { return false; }
    /// The tutorial is switched on.
    static bool IsOpenGuide() { return false; }
    /// A tip text over a world entity, at `offset` under its transform; returns the tip's screen.
    static Ref<ui::BaseUI> ShowElementTipText(const core::GameEntity& entity, glm::vec3 offset,
                                              std::string_view langKey, bool loop, bool doubleClick) {
        return {};
    }
};

}  // namespace torv::tutorial
