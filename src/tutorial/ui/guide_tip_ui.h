#pragma once
/// Small labels in the world that tell the player what to do with the thing they hang over: an
/// element tip that goes once its element is tapped (or after a while), a floating tip that stays
/// with its object, and a bare marker that records which element id a tip belongs to.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/framework/events/subscriptions.h"
#include "ui/core/scene_ui.h"

namespace torv::core {
class GameEntity;
class ClickElementEvent;
class DoubleClickElementEvent;
class DoubleClickNpcEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// Over a lesson's mask the tip of the thing in the hole stands above the dark, readable; a tip of
/// anything the mask keeps dark is put away until the mask goes.
enum class TipOverMask { None, Raised, Hidden };

/// Where a tip in the world shows, checked every frame: with the mask (above it or put away), and
/// inside the screen, below the currency bar and the mission banner (moved down when its node
/// stands too high), and clear of the screen's sides (moved across, its point still over the
/// thing, while the thing is on the screen).
struct TipPlacement {
    /// Canvas units kept free at the screen's top for the currency bar, which would cut the box.
    static constexpr float kScreenTopMargin = 100;
    /// Canvas units kept free at the screen's left and right.
    static constexpr float kScreenSideMargin = 12;
    /// How near the box's ends its point may come as the box moves across (canvas units).
    static constexpr float kPointInset = 40;
    /// The same while the mission banner shows under the currency bar: down to the banner's foot.
    static constexpr float kBannerTopMargin = 210;
    /// How high the box reaches above the node it hangs under, bobbing included (canvas units of
    /// the template).
    static constexpr float kBoxReach = 126;
    /// How high the box's foot stands above that node, and how high its middle (template units).
    static constexpr float kBoxFoot = 22, kBoxRise = 70;
    /// The box's point, as it stands under the box and as it stands over a box turned under.
    static constexpr float kPointRise = 8;

    void Update(ui::BaseUI& tip);

    TipOverMask overMask = TipOverMask::None;
    int ownSortingOrder = 0;
    /// The tip's place under its node as opened, before it is moved down into the screen.
    std::optional<glm::vec3> restingPlace;
    /// Where the box's point stands as opened, before the box moves across.
    std::optional<glm::vec2> restingPoint;
    /// Put away for another tip whose box it would lie on.
    bool yielded = false;
    /// A tip that may stand under its thing, pointing up, where above it the box would have to
    /// come down onto the thing itself (a thing under the currency bar or the banner).
    bool mayTurnUnder = false;
    bool under = false;

private:
    void StandWithTheMask(ui::BaseUI& tip);
    void KeepInsideTheScreen(ui::BaseUI& tip);
    void KeepOffTheSides(ui::BaseUI& tip);
    void TurnUnder(ui::BaseUI& tip, bool turn);
};

class GuideElementTipTextUI : public ui::SceneUI {
public:
    /// Seconds a tip that does not loop stays.
    static constexpr float Duration = 10.0f;
    static constexpr std::string_view kTextPath = "Arrow/Text";

    /// The entity the tip hangs over.
    const std::shared_ptr<core::GameEntity>& GetEntity() const { return _gameEntity; }
    TipOverMask MaskState() const { return _placement.overMask; }
    /// Standing under its thing and pointing up, for want of room above it.
    bool IsUnder() const { return _placement.under; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;

private:
    void OnClickElement(const core::ClickElementEvent& e);
    void OnDoubleClickElement(const core::DoubleClickElementEvent& e);
    void OnDoubleClickNpc(const core::DoubleClickNpcEvent& e);
    bool IsMine(const core::GameEntity* entity) const;

    std::shared_ptr<core::GameEntity> _gameEntity;
    /// The entity's object id: an opener that hands over no shared entity still names one.
    std::uint32_t _entityId = 0;
    bool _loop = false;
    bool _doubleClick = false;
    float _timer = 0;
    core::Subscriptions _subscriptions;
    TipPlacement _placement;
};

/// Records which element id a tip belongs to.
class GuideElementTipUI : public ui::SceneUI {
public:
    int ElementID() const { return _elementId; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    int _elementId = 0;
};

class GuideFloatingTipTextUI : public ui::SceneUI {
public:
    TipOverMask MaskState() const { return _placement.overMask; }
    /// Put away because an earlier tip's box stands where its box would.
    bool IsYielded() const { return _placement.yielded; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    /// Places the tip, then puts it away while its box would lie on an earlier tip's: bubbles
    /// drift in groups, and one tip among them says it for all.
    void OnTick(float deltaTime) override;

private:
    void YieldToEarlierTips();

    TipPlacement _placement;
};

}  // namespace torv::tutorial
