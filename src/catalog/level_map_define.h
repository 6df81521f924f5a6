#pragma once
/// Layout of the level map's artwork segments: each segment's height and where its level nodes
/// stand, relative to the segment's anchor (its vertical centre; x to the right, y upwards).
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torv::catalog {

struct LevelMapDefine {
    /// One level node on a segment.
    struct LevelMapPoint {
        constexpr LevelMapPoint(glm::vec2 localPosition, glm::vec2 localPositionChallenge, bool hasBaseNode,
                                glm::vec2 localPositionBaseNode)
            : localPosition(localPosition),
              localPositionChallenge(localPositionChallenge),
              localPositionBaseNode(localPositionBaseNode),
              hasBaseNode(hasBaseNode) {}

        glm::vec2 localPosition;           // while the level is a normal one
        glm::vec2 localPositionChallenge;  // while it is a challenge level
        glm::vec2 localPositionBaseNode;   // progress bar and name; (0, 0) without a base node
        bool hasBaseNode;
    };

    /// One segment; points ordered from the bottom up, the index is what level rows name.
    struct LevelMapTemplate {
        LevelMapTemplate(float height, std::vector<LevelMapPoint> levelMapPoints)
            : height(height), levelMapPoints(std::move(levelMapPoints)) {}

        float height;
        std::vector<LevelMapPoint> levelMapPoints;
    };

    /// Segment key ("prefab0" to "prefab162", no "prefab35") to its layout; built on first read.
    static const std::unordered_map<std::string, LevelMapTemplate>& LevelMapTemplates();
    /// The segment of a key, or null when the table has none.
    static const LevelMapTemplate* Find(std::string_view key);
};

}  // namespace torv::catalog
