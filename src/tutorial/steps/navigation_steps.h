#pragma once
/// Steps on the camp's fixed controls: the camp entry of the navigation bar, a sub-mission slot,
/// a message box's confirm button, the unlock animations of the mission strip and the shop entry,
/// and a camera move to the first element of a merge chain.
#include <functional>

#include "engine/scene/ref.h"
#include "tutorial/steps/held_step.h"

namespace torv {
class Node;
}
namespace torv::core {
class CloseUIEvent;
class LoadWorldEvent;
class UnloadWorldEvent;
class ClickBackToCampEvent;
class SubMissionDetailShowEvent;
class LevelVictoryEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// Masks the camp entry until any world loads, then runs its callback before the group goes on.
class ClickNavCamp final : public HeldStep<GuideStep> {
public:
    ClickNavCamp(int guideId, bool maskAnim, std::function<void()> callback = {});

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnLoadWorld(const core::LoadWorldEvent& e);

    bool _maskAnim;
    std::function<void()> _callback;
};

/// A bouncing arrow on the camp entry until the player heads back or a world loads.
class ClickNavCampWeak final : public HeldStep<GuideStep> {
public:
    explicit ClickNavCampWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnLoadWorld(const core::LoadWorldEvent& e);
    void OnClickBackCamp(const core::ClickBackToCampEvent& e);
    void DestroyArrow();

    Ref<Node> _arrow;
};

/// Points at a sub-mission slot until its card shows, the world unloads or the level is won.
class ClickSubMissionWeak final : public HeldStep<GuideStep> {
public:
    ClickSubMissionWeak(int guideId, int index);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnSubMissionDetailShow(const core::SubMissionDetailShowEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnLevelVictory(const core::LevelVictoryEvent& e);

    int _index;
};

/// Points at the open message box's confirm button until the box closes; with no box it goes on.
class ClickMessageConfirmWeak final : public HeldStep<GuideStep> {
public:
    explicit ClickMessageConfirmWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnCloseMessageBox(const core::CloseUIEvent& e);
};

/// The mission strip's unlock animation; ends with it, or at once without the strip.
class PlayUnlockAnimMission final : public HeldStep<GuideStep> {
public:
    explicit PlayUnlockAnimMission(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
};

/// The shop entry's unlock animation; ends with it, or at once without the navigation bar.
class PlayUnlockAnimShop final : public HeldStep<GuideStep> {
public:
    explicit PlayUnlockAnimShop(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
};

/// Moves the camera, input blocked, to just below the first unlocked element of a chain.
class MoveToChain final : public HeldStep<GuideStep> {
public:
    /// The camera's target lies this far below the element, so that the talk leaves it in view.
    static constexpr float kBelowElement = 2;

    MoveToChain(int guideId, int chainId, float camSize, float duration);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    int _chainId;
    float _camSize;
    float _duration;
};

}  // namespace torv::tutorial
