#pragma once
/// One level spot of the level map: where the level's marker stands (its challenge place while the
/// level is an unfinished challenge) and the marker once made. Not the layout table's point record
/// (`catalog::LevelMapDefine::LevelMapPoint`), from which it is built.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/node.h"

namespace torv::screens {

class LevelMapPointController;

class LevelMapPoint : public std::enable_shared_from_this<LevelMapPoint> {
public:
    LevelMapPoint(int levelId, Ref<Node> parent, glm::vec2 localPosition, glm::vec2 localPositionChallenge,
                  bool hasBaseNode, glm::vec2 localPositionBaseNode, std::string mapTemplateName, int pointIndex);
    ~LevelMapPoint();

    /// Raised when the marker is tapped.
    std::function<void(LevelMapPoint&)> OnClick;

    const int LevelId;
    const std::string MapTemplateName;
    const int PointIndex;
    Ref<Node> Template;
    bool IsLoadTemplate = false;

    glm::vec2 GetLocalPosition() const { return _localPosition; }
    glm::vec2 GetLocalPositionChallenge() const { return _localPositionChallenge; }
    bool HasBaseNode() const { return _hasBaseNode; }
    /// The challenge place while the level is an unfinished challenge, else the normal one.
    glm::vec2 RealLocalPosition() const;
    /// Creates the marker once.
    void LoadTemplate();
    LevelMapPointController* GetController() const { return _levelMapPointController.get(); }

private:
    const glm::vec2 _localPosition;
    const glm::vec2 _localPositionChallenge;
    const glm::vec2 _localPositionBaseNode;
    const bool _hasBaseNode;
    const Ref<Node> _parent;
    std::unique_ptr<LevelMapPointController> _levelMapPointController;
};

}  // namespace torv::screens
