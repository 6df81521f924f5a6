#pragma once
/// The earlier season pass screen: a free and a paid reward track with points and tasks, on two
/// pages behind two tabs, with the points bar above them. It stands beside the battle pass and is
/// not in the screen registry, so nothing in the game opens it; its pass events are never sent.
/// What it does is its frame: the pages, the tabs and their red dots, the points bar and the
/// reward list's scrolling.
#include <array>
#include <glm/vec2.hpp>
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class ActivatePassTicketEvent;
class PassPointChangeEvent;
class PassRewardClaimEvent;
class PassMissionClaimEvent;
class WorldSubMissionInProgressEvent;
}  // namespace torv::core

namespace torv::screens {

class PassUI;

/// A page of the pass screen, made when the screen opens.
class PassUIPage : public Object {
public:
    PassUIPage(PassUI& passUi, Ref<Node> transform) : PassUi(passUi), Transform(std::move(transform)) {}
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Tick(float dt) = 0;
    virtual int RedDotCount() const = 0;
    virtual void Dispose() = 0;
    const Ref<Node>& GetTransform() const { return Transform; }

protected:
    PassUI& PassUi;
    Ref<Node> Transform;
};

class PassUI final : public ui::BaseUI {
public:
    static constexpr float TimeCheckInterval = 1.0f;
    static constexpr int kRewardPage = 0, kTaskPage = 1;
    static constexpr int kPageCount = 2;
    /// Canvas layers above the screen's own order.
    static constexpr int kBottomLayer = 20;

    PassUI();
    ~PassUI() override;

    void SwitchToPage(int index);
    void UpdateRedDots();
    /// The page the screen opens on next time: the last one switched to.
    static int OpenUpPageIndex() { return _openUpPageIndex; }
    int CurrentPage() const { return _currentPage; }
    PassUIPage* GetPage(int index) const;
    /// Where the points bar stands, for rewards that fly into it.
    glm::vec2 SliderPos() const;
    /// The points the bar counts toward, and their target.
    void SetPoints(int current, int target);
    int MotionPoint() const { return _motionPoint; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void LocalizeStaticTexts() {}
    void UpdateBuyPassLabel() {}
    void UpdatePassEndTime() {}
    void Refresh() {}
    void HandleUIEvents() {}
    void OnBuyPassClick() {}
    void OnActivatePassTicket(const core::ActivatePassTicketEvent&) {}
    void UpdateProgress(bool upGrade) {}
    void CheckPassFinished() {}
    void CustomTick() {}
    void OnPointChange(const core::PassPointChangeEvent&) { UpdateRedDots(); }
    void OnRewardClaim(const core::PassRewardClaimEvent&) { UpdateRedDots(); }
    void OnMissionClaim(const core::PassMissionClaimEvent&) { UpdateRedDots(); }
    void OnSubMission(const core::WorldSubMissionInProgressEvent&) { UpdateRedDots(); }
    void RegisterAll(bool on);

    static inline int _openUpPageIndex = 0;
    std::array<std::unique_ptr<PassUIPage>, kPageCount> _pages;
    int _currentPage = -1;
    float _tickTime = 0;
    int _targetPoint = 0, _currentPoint = 0, _motionPoint = 0;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
