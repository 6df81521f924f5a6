#pragma once
/// The camp's edge arrows: for the daily chest, the daily trade figure and the fire dragon, whose
/// spots can be scrolled out of view, an indicator docks at the left or right screen edge with an
/// arrow turned towards the spot. A tap flies the camera there and, for the trade and the dragon,
/// opens their dialog.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/assets/asset_uri.h"
#include "ui/core/base_ui.h"

namespace torv {
class Camera;
}

namespace torv::core {
class ActiveElementEvent;
}

namespace torv::world {
class ElementUpgradeEntity;
}

namespace torv::screens {

class FuncDirectorUI final : public ui::BaseUI {
public:
    /// Arrows point sideways, at most 30 degrees off the horizontal.
    static constexpr float RightMinAngle = -120, RightMaxAngle = -60;
    static constexpr float LeftMinAngle = 60, LeftMaxAngle = 120;
    static constexpr float kCameraMoveSeconds = 0.5f;
    static constexpr float kOpenDelaySeconds = 0.3f;

    FuncDirectorUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(0);
    }

    /// The arrow's angle in degrees for a direction from the area's centre to the spot.
    static float ArrowAngle(glm::vec2 direction);
    /// The anchor the indicator docks at: the right one past the middle of the screen.
    static bool DocksRight(float screenX, float screenWidth) { return screenX > screenWidth * 0.5f; }

    /// How far an indicator reaches from its centre: to the side its arrow points, and back and
    /// up and down.
    static constexpr float kArrowReach = 101, kHalfSize = 60;
    /// The room kept from the screen's edge and from the HUD's buttons, and the heights at the
    /// screen's foot and top that its bars take (canvas units).
    static constexpr float kEdgeMargin = 12, kFootBand = 140, kTopBand = 110;
    /// The height nearest `preferred` at which an indicator `half` high stands within `band`
    /// (lowest, highest) clear of the `taken` heights (each lowest, highest) with the margin
    /// between; none where none fits.
    static std::optional<float> FreeHeight(float preferred, glm::vec2 band, float half,
                                           std::span<const glm::vec2> taken);

    bool IsChestWanted() const;
    bool IsDailyTradeShow() const;
    bool IsFireDragonShow() const;

    void OnClickDailyChest();
    void OnClickDailyTrade();
    void OnClickFireDragon();

    void LateUpdate(float deltaTime) override;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void FindFireDragonEntity();
    void OnElementActive(const core::ActiveElementEvent& e);
    /// Hides the indicator while its spot is on screen; else docks it at the screen's edge on the
    /// spot's side, at the height nearest its anchor's that the HUD's buttons and the indicators
    /// docked before it leave free, or at its anchor, beside the buttons, where none is free.
    void UpdatePosition(const Ref<Node>& indicator, glm::vec2 target, const Ref<Node>& left, const Ref<Node>& right);
    /// The heights that the HUD's buttons take at the edge, in this screen's coordinates.
    std::vector<glm::vec2> TakenAtEdge(bool right) const;
    void UpdateArrow(const Ref<Node>& arrow, glm::vec2 target);
    void RefreshChestPicture();
    void RefreshTradePicture();
    void MoveCameraTo(glm::vec2 target, std::function<void()> then);

    Ref<Node> _areaRectTrans;
    Ref<Node> _dailyChestRectTrans, _dailyTradeRectTrans, _fireDragonRectTrans;
    Ref<Node> _dailyChestArrow, _dailyTradeArrow, _fireDragonArrow;
    Ref<Node> _dailyChestLeftPos, _dailyChestRightPos, _dailyTradeLeftPos, _dailyTradeRightPos, _fireDragonLeftPos,
        _fireDragonRightPos;
    Camera* _camera = nullptr;
    glm::vec4 _screenRect{0};
    int _curDailyChestId = 0;
    std::optional<core::AssetUri> _curIconDailyTrade;
    std::weak_ptr<world::ElementUpgradeEntity> _fireDragonEntity;
    /// The heights taken at each edge by the indicators docked this frame (left, right).
    std::vector<glm::vec2> _docked[2];
};

}  // namespace torv::screens
