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
};

}  // namespace torv::tutorial
