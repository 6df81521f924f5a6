#pragma once
/// The scrolling level map: a column of painted segments loaded as the view nears them, a marker
/// on every unlocked level in view, a pin on the level in focus, the camp marker near the bottom,
/// and drifting clouds. Opened and closed by the level map overlay (`LevelMapUi`), beneath it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/assets/asset_uri.h"
#include "engine/canvas/rect_transform.h"
#include "ui/core/base_ui.h"

namespace torv {
class ScrollRect;
}

namespace torv::screens {

class LevelMapItem;
class LevelMapPoint;
class LevelMapPointCamp;

class LevelMapNewUI final : public ui::BaseUI {
public:
    /// The camp marker and its pin spot, in content coordinates.
    static constexpr glm::vec2 CampLocalPosition{0, 521};
    /// Segment anchors are written from the content's bottom, 640 below the table's origin.
    static constexpr float kSegmentBaseY = 640;
    static constexpr float kLocateSeconds = 0.5f;
    static constexpr float kAutoTapDelay = 1.0f;
    /// The tutorial group after which the first opening taps no level by itself.
    static constexpr int kGuideGroupLevelMapTour = 2008;
    static constexpr int kFirstLevelId = 1000;

    /// Lets the map glide to a newly unlocked level at opening.
    static inline bool AutoLocateLevelOnOpen = true;
    /// The level the map is focused on, for the rest of the run.
    static inline int _currentLocatedLevelId = 0;

    LevelMapNewUI();
    ~LevelMapNewUI() override;

    /// The level whose entry dialog the map asked for last; for the developer's dump.
    static inline int LastEntryRequestLevelId = 0;

    /// False only while the map glides to a newly unlocked level at opening.
    bool IsLocateViewDone = true;

    void EnableDrag(bool value);
    /// The level's marker, or empty while it has none.
    Ref<Node> GetPointTransformByLevelId(int levelId) const;
    LevelMapPoint* GetMapPointByLevelId(int levelId) const;
    LevelMapPoint* GetCurrentPlayingOrMaxUnlockedPoint() const;

    void LocateOnLevelMapPoint(LevelMapPoint& point, std::function<void()> callback);
    void OnLevelMapPointClick(LevelMapPoint& point);
    void LocateOnCampPoint(std::function<void()> callback);
    void LocateOnCampPoint();
    void OnLevelDirectionClick();

    glm::vec2 GetFixedContentAnchoredPosFromLocalPos(glm::vec2 localPos) const;
    void MoveViewToAnchoredPosition(glm::vec2 target, float duration, std::function<void()> callback);
    void SetViewToAnchoredPosition(glm::vec2 target);
    Rect GetCurrentViewRectInContent() const;
    void SetPinToLocalPosition(glm::vec2 p);
    void MovePinToLocalPosition(glm::vec2 p, float duration, std::function<void()> callback);
    bool IsLevelMapPointInView(const LevelMapPoint& point) const;
    bool IsNeedShowDirection() const;
    void RefreshLevelDirection();
    void CheckLoadTemplate();
    /// Input blocks held by the screen's locate motions; whatever is held at destruction is released.
    void BlockInput();
    void UnblockInput();

    /// The segment names of the level-map table, in order.
    static std::vector<std::string> GetMapTemplateNamesInOrder();
    /// A segment's centre in content coordinates; throws when the level-map table lacks it.
    static glm::vec2 GetTemplateLocalPosition(std::string_view name);

    const std::vector<std::shared_ptr<LevelMapItem>>& GetMapItems() const { return _levelMapItems; }
    const std::vector<std::shared_ptr<LevelMapPoint>>& GetMapPoints() const { return _levelMapPoints; }
    float GetContentHeight() const { return _contentHeight; }
    Ref<RectTransform> GetContent() const { return _content; }
    Ref<RectTransform> GetPin() const { return _pin; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    void InitMapItems();
    void InitMapPoints();
    void LocateLevelOnOpen();
    float ViewHeight() const;
    /// Locates the spot and then treats it as tapped, input blocked meanwhile.
    void LocateThenTap(int levelId);

    Ref<ScrollRect> _scrollRect;
    Ref<RectTransform> _viewport;
    Ref<RectTransform> _content;
    Ref<RectTransform> _templateContent;
    Ref<RectTransform> _pointContent;
    Ref<RectTransform> _cloudContent;
    Ref<RectTransform> _pin;
    float _contentHeight = 0;
    std::vector<std::shared_ptr<LevelMapItem>> _levelMapItems;
    std::vector<std::shared_ptr<LevelMapPoint>> _levelMapPoints;
    std::unique_ptr<LevelMapPointCamp> _levelMapPointCamp;
    glm::vec2 _checkItemPos{0};
    core::AssetUri _directionIcon;
    int _directionIconLevelId = 0;
    int _inputBlocks = 0;
};

}  // namespace torv::screens
