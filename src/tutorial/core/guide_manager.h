#pragma once
/// The guide engine: starts each tutorial group once per player, runs it step by step, keeps the
/// running step in the saved tutorial record so that a guide cut off by quitting resumes at the
/// next start, and places the mask, the hand and the tip texts for the steps.
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "tutorial/core/guide_step.h"

namespace torv {
class Node;
class RectTransform;
}  // namespace torv
namespace torv::core {
class GameEntity;
}
namespace torv::world {
class MissionInfo;
}
namespace torv::ui {
class BaseUI;
}

namespace torv::tutorial {

class GuideGroup;

class GuideManager {
public:
    static void Startup();
    static void Shutdown();

    /// Starts a group that the player has never started.
    static void StartGuideGroup(int groupId);
    /// Starts a group again, started before or not.
    static void StartGuideGroupForce(int groupId);
    /// Starts the group of a guide id at that id's position, once no new-creature screen is open.
    static void InternalStartGuideWithGuideID(int guideId);
    static void StartGuideWithGuideIDForHacker(int guideId);
    /// Resumes at its restore id a guide that an earlier run left unfinished.
    static void CheckInterruptedGuide();
    /// Clears the running step without finishing it.
    static void StopCurrentGuide();

    static bool IsOpenGuide();
    static bool IsGuiding();
    static bool IsForceGuiding();
    /// The group has been started at some time, finished or not.
    static bool IsGuideGroupTriggered(int groupId);
    /// The group was triggered and is not the one guiding now.
    static bool IsGuideGroupFinished(int groupId);
    /// A fog chunk that a step of the tutorial is still to present (a row of the guide table
    /// focuses it, and that step has not run), while a lesson is under way or was cut off. Its
    /// panel does not offer to open it: opened before its lesson, the chunk would end that lesson's
    /// chain. A restart would otherwise show it ready, as the power may suffice long before.
    static bool IsFogAwaitingGuide(int fogIndex);

    static void RecordeGuideMission(int guideId, const world::MissionInfo& missionInfo);
    static void RemoveGuideMission(int guideId);
    static world::MissionInfo* GetGuideMission(int guideId);

    /// Closes the screens that stray taps open from the head-up display (the settings and what
    /// they open), waiting ones too, unless `target` lies in one: a mask shown over them would
    /// leave their buttons out of reach while their backdrop took the tap meant for its hole.
    /// Every mask does this before it shows.
    static void ClearWayToMask(const Node* target = nullptr);

    static Ref<GuideMaskUI> ShowMask(std::string_view name, GuideArrowDirection arrowDirection, int guideID,
                                     bool isCenterClickOn, GuideMaskShape maskShape = GuideMaskShape::Rectangle,
                                     bool doAnim = true);
    static Ref<GuideMaskUI> ShowMask(const Ref<RectTransform>& target, GuideArrowDirection arrowDirection, int guideID,
                                     bool isCenterClickOn, GuideMaskShape maskShape = GuideMaskShape::Rectangle,
                                     bool doAnim = true);
    /// A hole over `target` that also takes in `caption`, a label standing beside it (a button's
    /// words under its face), so that the words the player is to read are not left in the dark. A
    /// round hole grows until its circle holds the words' corners; an inactive caption is left out.
    static Ref<GuideMaskUI> ShowMask(const Ref<RectTransform>& target, const Ref<RectTransform>& caption,
                                     GuideArrowDirection arrowDirection, int guideID, bool isCenterClickOn,
                                     GuideMaskShape maskShape = GuideMaskShape::Rectangle, bool doAnim = true);
    static Ref<GuideMaskUI> ShowMask(glm::vec2 pos, glm::vec2 size, GuideArrowDirection arrowDirection, int guideID,
                                     bool isCenterRaycastOn, GuideMaskShape shape = GuideMaskShape::Rectangle,
                                     bool doAnim = true);
    /// Whether a press at a screen point lands on what the tutorial points at now and may reach
    /// it: the hole of an open mask that lets its taps through, or, with no mask, the board
    /// element the running step waits for a tap or a drag on.
    static bool LetsPressThrough(glm::vec2 screen);
    /// Whether a screen point is out of the dark of the mask: no mask is up, or it lies in the hole.
    static bool IsClearOfMask(glm::vec2 screen);
    /// Taps the points for the player, in order, once taps are let in and the lesson points at
    /// them, within `kTapWaitSeconds` and while the running step stays the same: taps made on the
    /// thing Moss spoke of while her words went, kept for the step that follows them (which may
    /// first bring the camera round).
    static void TapWhenPointedAt(int pointerId, std::vector<glm::vec2> points);
    static constexpr double kTapWaitSeconds = 1.5;
    /// Closes the open mask screen, if any, with its closing effect.
    static void HideMask();
    static void HideMask(const Ref<GuideMaskUI>& ui);

    static void ShowHand(std::string_view name, glm::vec2 offset, bool blockEvent, bool right = true);
    static void ShowHand(const Ref<RectTransform>& target, glm::vec2 offset, bool blockEvent, bool right = true);
    static void ShowHand(glm::vec2 pos, glm::vec2 size, bool blockEvent, bool right = true);
    static void HideHand();

    /// A tip text over a world entity, at `offset` under its transform; returns the tip's screen.
    static Ref<ui::BaseUI> ShowElementTipText(const core::GameEntity& entity, glm::vec3 offset,
                                              std::string_view langKey, bool loop, bool doubleClick);
    /// A floating tip 3.8 units above a transform, drawn above the world's screens.
    static Ref<ui::BaseUI> ShowFloatingTipText(const Ref<Node>& transform, std::string_view langKey);

    /// The language key of the guide character's name.
    static std::string_view GetGuideNpcNameID() { return "GuideName_Rodurudad"; }
    /// Marks every guide group as done.
    static void SkipAndSetGuideInfos();
    /// Calls back once no new-creature screen is open, testing once a frame.
    static void WaitForNewNpcShowUIClose(std::function<void()> callback);

    /// Hooks the manager's handlers to a group that it starts, and takes them off again.
    static void HookGroup(GuideGroup& group);
    static void UnhookGroup(GuideGroup& group);

private:
    static void OnStepStart(GuideStep& step);
    static void OnStepFinish(GuideStep& step);
    static void OnStepAbort(GuideStep& step);
    static void OnGroupFinish(GuideGroup& group);
};

}  // namespace torv::tutorial
