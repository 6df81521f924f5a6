#pragma once
/// The popups over a locked fog chunk. A free or paid chunk shows the camp's creature power
/// against the power it needs, and once there is enough, a tap target that opens it (or offers
/// the paid valley). A mask chunk shows the element that breaks its seal and a magic key: that
/// element dropped on the key tile sends the key flying into the mist.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/framework/events/subscriptions.h"
#include "core/framework/geometry/world_location.h"
#include "engine/anim/tween.h"
#include "ui/core/scene_ui.h"

namespace torv::core {
class AttachElementEvent;
class DragElementEvent;
class DragonPowerChangedEvent;
class DropElementEvent;
class GameUIRaycastFilter;
class GuideShowFogAnimEvent;
class ParticleSfx;
class UnlockStoneEvent;
}  // namespace torv::core
namespace torv::world {
class ElementMainEntity;
class FogChunk;
}  // namespace torv::world

namespace torv::screens {

/// A chunk's popup: the chunk it belongs to and whether it has already opened it.
class WorldFogChunkUI : public ui::SceneUI {
public:
    /// Opens the chunk from the popup; later calls do nothing.
    virtual void Unlock() = 0;
    bool IsUnlocked() const { return _isUnlock; }

protected:
    /// The chunk that owns the popup: it closes the popup before it goes, and closing lets go of
    /// it, so the popup never reaches a chunk that has gone.
    world::FogChunk* _chunk = nullptr;
    bool _isUnlock = false;
};

class WorldFogChunkNormalUI final : public WorldFogChunkUI {
public:
    static constexpr std::string_view kNameFormat = "{0}_{1}";
    static constexpr std::string_view kProgressPath = "Lock/Progress";
    static constexpr std::string_view kProgressTextPath = "Lock/Progress/Text";
    static constexpr std::string_view kLockPath = "Lock";
    static constexpr std::string_view kCaptionPath = "Lock/Des";
    static constexpr std::string_view kTapPath = "Tap";
    /// Chunks up to this index keep their bar still while the tutorial runs, until it asks.
    static constexpr int kGuideFogIndex = 4;
    static constexpr float kPaidTapScale = 2;
    /// What the panel keeps clear of the buttons down the screen's sides and of the other panels:
    /// all it shows, a paid chunk's doubled tap target and the price beneath it included.
    static constexpr std::array<std::string_view, 5> kShownParts{"Lock/Icon", "Lock/Progress", "Lock/Des", "Tap",
                                                                 "Tap/TipsText"};

    WorldFogChunkNormalUI();
    ~WorldFogChunkNormalUI() override;

    void Unlock() override;
    void OnTapClick();
    void OnLockClick();
    float GetBarValue() const;
    bool IsBarMoving() const { return _isPlay; }
    /// Whether the chunk is bought rather than freed by power.
    bool IsPaid() const;
    /// Whether a paid chunk's offer is kept out of sight for now: while a lesson leads, and while
    /// the tutorial has yet to show the shop.
    bool OfferWaits() const;
    /// The "power/needed" text of a chunk.
    static std::string ProgressText(int power, int need);
    /// Where the fog layer put the panel, over its chunk, in the world.
    glm::vec3 RestWorldPosition() const;

protected:
    /// (the chunk, its fog index).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnCanvasPropertyReady() override;
    void OnClose() override;
    /// Keeps the panel clear of the columns down the screen's sides where they stand beside it; a
    /// free one elsewhere stays whole inside the screen's sides, and a paid one crosses them with
    /// its mist but hides while it does, its price never cut. It never lies over another panel.
    void OnTick(float deltaTime) override;

private:
    /// A paid chunk's tap target: its own face and mark, and its price in words.
    void ShowPaidLook();
    void FadeUnderTopBar();
    void KeepClearOfColumns();
    /// Moves a paid panel off the daily chest's bar and words where it lies over them.
    bool KeepClearOfDailyChest(Node& root) const;
    /// Whether the panel, where it stands now, lies over another chunk's panel.
    bool OverAnotherPanel(Node& root) const;
    void OnDragonPowerChanged(const core::DragonPowerChangedEvent& e);
    void OnGuideShowFogAnimEvent(const core::GuideShowFogAnimEvent& e);
    void UpdateUI();
    void InitInfo();
    void UpdateState();
    float GetTargetValue() const;
    void SetBarValue(float value);
    void PlayLoopSfx();
    void StopLoopSfx();

    std::shared_ptr<core::ParticleSfx> _loopSfx;
    bool _loopLoading = false;
    float _target = 0;
    bool _isPlay = false;
    float _lenth = 0;
    int _fogIndex = 0;
    std::unique_ptr<core::GameUIRaycastFilter> _gameUiRayCastFilter;
    core::Subscriptions _subscriptions;
    /// Where the fog layer put the panel, over its chunk.
    glm::vec3 _restPosition{0};
    /// Standing off its place, pushed clear of the buttons down a side.
    bool _pushed = false;
    /// A free one held inside a bare side of the screen: it takes no taps or drags there.
    bool _pinned = false;
    /// Hidden for another panel it would lie over, once one of the two was pushed onto the other:
    /// a free one, or one of its kind that it was pushed onto.
    bool _givingWay = false;
};

class WorldFogChunkMaskUI final : public WorldFogChunkUI {
public:
    static constexpr float kFlightSeconds = 3;
    /// How far the flight's curve bends to each side.
    static constexpr float kBend = 2;
    static constexpr int kRaisedSortOrder = 5;

    void Unlock() override;
    void OnMaskFogClicked();
    bool IsUnlocking() const { return _isUnlocking; }
    int GetElementId() const { return _elementID; }

protected:
    /// (the chunk).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void OnAttachElementEvent(const core::AttachElementEvent& e);
    void OnStoneUnlocked(const core::UnlockStoneEvent& e);
    void OnElementHovered(const core::DragElementEvent& e);
    void OnDropElement(const core::DropElementEvent& e);
    void SetElementSprite(int elementId);
    void RefreshLockState();
    void PlayUnlockAnimation();
    void MoveOut(const std::shared_ptr<world::ElementMainEntity>& element);
    std::shared_ptr<core::ParticleSfx> PlayWand(const core::AssetUri& uri, bool loop, glm::vec2 at);
    static void Stop(std::shared_ptr<core::ParticleSfx>& sfx);

    int _elementID = 0;
    std::unique_ptr<core::WorldLocation> _maskLoc;
    Sequence _sequence;
    Ref<Node> _trans;
    std::weak_ptr<world::ElementMainEntity> _requireElement;
    std::shared_ptr<core::ParticleSfx> _sfxRay, _sfxFly, _sfxGlow, _sfxShake;
    bool _isUnlocking = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
