#pragma once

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
};

}  // namespace torv::tutorial
