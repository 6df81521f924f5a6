#pragma once
/// What the player has found of every merge chain: an element or creature is recorded the first
/// time the player gets it anywhere, and reviewed the first time its step is tapped in the chain
/// screen. Both lists live in the camp's saved record and only grow.
namespace torv::player {

class ChainDataHandler {
public:
    /// Switched off by the level controllers while a level's end is shown, so that what the end
    /// places is not recorded.
    static inline bool EnableRecord = true;

    /// Records a known element or creature id once; sends `ChainItemRecordEvent`.
    static void RecordElement(int id);
    static bool IsRecorded(int id);
    /// Marks a recorded id as reviewed once; sends `ChainItemReviewedEvent`.
    static void ReviewElement(int id);
    static bool IsReviewed(int id);
    /// The first recorded, unreviewed id whose row names a chain, with that chain; false with
    /// both 0 when there is none.
    static bool HasUnReviewed(int& chainId, int& itemId);
};

}  // namespace torv::player
