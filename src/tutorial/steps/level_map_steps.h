#pragma once
/// Steps that take the player from the camp to the level map and into a level: the level button
/// of the navigation bar, a level's point on the map, the start button of the entry dialog, and
/// the entry dialog that the map opened by itself.
#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "tutorial/steps/held_step.h"
#include "tutorial/steps/talk_steps.h"

namespace torv {
class Node;
class RectTransform;
}  // namespace torv
namespace torv::core {
class OpenUIEvent;
class OpenUIAnimEndEvent;
class CloseUIEvent;
class HideUIEvent;
class LoadWorldEvent;
class UnloadWorldEvent;
class ClickLevelDetailStartButtonEvent;
class ClickLevelDetailCloseButtonEvent;
}  // namespace torv::core
namespace torv::screens {
class LevelMapNewUI;
}

namespace torv::tutorial {

/// Waits until the map has glided to the level to play, then masks that level's point; the
/// entry dialog's end of opening ends the step. The map cannot be dragged meanwhile.
class ClickLevelItemMasked final : public HeldStep<GuideStep> {
public:
    ClickLevelItemMasked(int guideId, int levelId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> WaitForLevelMapScrollDone();
    /// The mask over the level's point.
    void PointAtLevel();

    int _levelId;
    Ref<screens::LevelMapNewUI> _levelMapUi;
};

/// Points at a level's point with the hand and leaves the map draggable; scrolling away or
/// closing the level map gives up.
class ClickLevelItemWeak final : public HeldStep<WeakStepWithTalk> {
public:
    /// Farther than this (canvas units) from where the hand appeared, the map counts as scrolled.
    static constexpr float kScrollTolerance = 2;

    ClickLevelItemWeak(int guideId, int levelId);

protected:
    void OnWeakStart() override;
    void OnFinish() override;

private:
    Task<> WaitForLevelMapScrollDone();
    Task<> CheckMapScrolled();
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e);
    void OnCloseUI(const core::CloseUIEvent& e);

    int _levelId;
    Ref<screens::LevelMapNewUI> _levelMapUi;
    Ref<RectTransform> _mapContentRect;
    glm::vec2 _mapStartAnchorPos{0};
};

/// Masks the navigation bar's level button until the camp unloads for the level map.
class ClickNavLevel final : public HeldStep<GuideStep> {
public:
    ClickNavLevel(int guideId, bool maskAnim);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnHideUI(const core::HideUIEvent& e);

    bool _maskAnim;
};

/// A bouncing arrow on the level button instead of a mask.
class ClickNavLevelWeak final : public HeldStep<GuideStep> {
public:
    explicit ClickNavLevelWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void DestroyArrow();

    Ref<Node> _arrow;
};

/// Masks the level button and goes on at once, leaving the mask to the next step.
class FocusOnNavLevel final : public HeldStep<GuideStep> {
public:
    explicit FocusOnNavLevel(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
};

/// The level button's unlock animation; ends with it.
class PlayUnlockAnimLevel final : public HeldStep<GuideStep> {
public:
    explicit PlayUnlockAnimLevel(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
};

/// Masks the entry dialog's start button until the dialog closes.
class ClickLevelStartButtonMasked final : public HeldStep<GuideStep> {
public:
    explicit ClickLevelStartButtonMasked(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnCloseUI(const core::CloseUIEvent& e);
};

/// Masks the start button, hands the next level's goal panel to the tutorial, and waits for the
/// level's world to load. The hand-over is taken back when the step ends without a level loaded.
class ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide final : public HeldStep<GuideStep> {
public:
    explicit ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnCloseUI(const core::CloseUIEvent& e);
    void OnLoadWorld(const core::LoadWorldEvent& e);
    void TakeBackGoalHandOver();

    bool _levelLoaded = false;
};

/// Points at the start button with the hand; the dialog's close button gives up.
class ClickLevelStartButtonWeak final : public HeldStep<WeakStepWithTalk> {
public:
    explicit ClickLevelStartButtonWeak(int guideId);

protected:
    void OnWeakStart() override;
    void OnFinish() override;

private:
    void OnStartClicked(const core::ClickLevelDetailStartButtonEvent& e);
    void OnCloseClicked(const core::ClickLevelDetailCloseButtonEvent& e);
};

/// Lets an entry dialog that the map opened by itself stand for a while, closes it, and gives its
/// close animation time, input blocked throughout.
class WaitAndCheckCloseLevelDetailUI final : public HeldStep<GuideStep> {
public:
    static constexpr float kStandSeconds = 2;
    static constexpr float kCloseSeconds = 0.7f;

    explicit WaitAndCheckCloseLevelDetailUI(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> StandThenClose();
};

}  // namespace torv::tutorial
