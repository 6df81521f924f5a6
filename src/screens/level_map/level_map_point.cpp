/*
 * Places a level's marker on the map and builds it on demand. The constructor only stores
 * positions and names; the first LoadTemplate creates the node, hands it to a controller that
 * fills it, and passes taps on to OnClick.
 */
#include "screens/level_map/level_map_point.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "engine/canvas/rect_transform.h"
#include "player/levels/level_manager.h"
#include "screens/level_map/level_map_point_controller.h"

namespace torv::screens {

LevelMapPoint::LevelMapPoint(int levelId, Ref<Node> parent, glm::vec2 localPosition, glm::vec2 localPositionChallenge,
                             bool hasBaseNode, glm::vec2 localPositionBaseNode, std::string mapTemplateName,
                             int pointIndex)
    : LevelId(levelId),
      MapTemplateName(std::move(mapTemplateName)),
      PointIndex(pointIndex),
      _localPosition(localPosition),
      _localPositionChallenge(localPositionChallenge),
      _localPositionBaseNode(localPositionBaseNode),
      _hasBaseNode(hasBaseNode),
      _parent(std::move(parent)) {}

LevelMapPoint::~LevelMapPoint() = default;

glm::vec2 LevelMapPoint::RealLocalPosition() const {
    return player::LevelManager::IsChallenge(LevelId) ? _localPositionChallenge : _localPosition;
}

void LevelMapPoint::LoadTemplate() {
    if (IsLoadTemplate) return;
    // Set before creation, so a failed attempt is not repeated; Template and the controller then
    // stay empty.
    IsLoadTemplate = true;
    Template = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiLevelLevelmapnew::LevelMapPoint);
    if (!Template) return;
    Template->SetName(fmt::format("LevelMapPoint{}", LevelId));  // a readable path per level
    Template->SetParent(_parent, false);
    Template->SetLocalPosition(glm::vec3(RealLocalPosition(), 0));
    Template->SetAsFirstSibling();
    _levelMapPointController = std::make_unique<LevelMapPointController>(LevelId, Template);
    // The point owns the controller that keeps this handler, so a shared pointer here would form a
    // cycle and keep both alive.
    std::weak_ptr<LevelMapPoint> self = weak_from_this();
    _levelMapPointController->onClick = [self] {
        if (const auto point = self.lock(); point && point->OnClick) point->OnClick(*point);
    };
    // The base node is given in the parent layer's coordinates, hence the conversion to world
    // space before the controller measures it from the marker.
    if (_hasBaseNode) {
        if (const auto* layer = _parent->TryGet<RectTransform>())
            _levelMapPointController->FixProgressAndNamePos(layer->LocalToWorld(_localPositionBaseNode));
    }
}

}  // namespace torv::screens
