#pragma once
/// The tutorial as scripted runs and developers see and steer it.
#include <optional>
#include <string>
#include <string_view>

namespace torv::tutorial {

class GuideDebugView {
public:
    /// A JSON object: "guide" with "current" (the running step's guide id, or 0) and "groups" (the
    /// groups ever started), and "guidesDone" (the started groups that no longer run).
    static std::string DescribeJson();
    /// "guide ..." situations; the error, empty when done, nothing for another word:
    ///   guide skip       ends the tutorial for good: every group counts as done, guides are off,
    ///                    and the camp shows the view its map opens with, as if no guide had run
    ///   guide start ID   skips as above, then plays the group of guide id ID from that step
    ///   guide done A B   the groups from A to B count as done and the running one stops; guides
    ///                    stay on, so the others start at their own moments (a save that has
    ///                    been through the first visit is `guide done 1000 2008`)
    static std::optional<std::string> Setup(std::string_view what);
    /// Closes what the running guide shows, stops it, switches guides off and marks every group.
    static void SkipAll();
    /// Stops the running guide and marks the catalogue's groups from `first` to `last` as done.
    static void MarkDone(int first, int last);
    /// Skips, then starts the group of a guide id at that id's step.
    static void PlayGuide(int guideId);
};

}  // namespace torv::tutorial
