#pragma once
/// The battle pass dialog: the season's title and description, the tier reached and the points
/// toward the next, and two pages, the tier ladder and the missions, behind two tabs.
#include <array>
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class Image;
class Text;
}  // namespace torv
namespace torv::ui {
class RewardOrbOverlayUI;
}

namespace torv::screens {

class RewardPage;
class TaskPage;

/// A page of the dialog, built once when it opens; its root is hidden until it is entered.
class Page : public Object {
public:
    virtual const Ref<Node>& Transform() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Tick(float dt) = 0;
};

/// The floating tip of the ladder: the next key tier's reward, by name.
class ScrollRectTip {
public:
    static constexpr std::string_view ANIM_SHOW = "BattlePass_RewardView_Tip_Show";
    static constexpr std::string_view ANIM_HIDE = "BattlePass_RewardView_Tip_Hide";

    explicit ScrollRectTip(Ref<Node> root);
    void Show(int id, int level, bool isRare);
    void Hide();
    /// The name key of an element, a creature or a box's element; empty for anything else.
    static std::string GetDescription(int id);
    const Ref<Node>& Root() const { return _root; }
    int CurrentId() const { return _currentId; }
    int CurrentLevel() const { return _currentLevel; }

private:
    Ref<Node> _root;
    int _currentId = -1;
    int _currentLevel = -1;
};

class BattlePassUI final : public ui::DialogUI {
public:
    static constexpr int INDEX_REWARD = 0;
    static constexpr int INDEX_TASK = 1;
    static constexpr float kProgressSeconds = 1;

    BattlePassUI();
    ~BattlePassUI() override;

    void SwitchToPage(int index);
    void UpdateLevelProgress(bool anim);
    void SetLevelProgressByPoint(int point, int& levelIndex);
    void UpdateTabRedDots();
    int CurrentPageIndex() const { return _currentPageIndex; }
    RewardPage* GetRewardPage() const;
    TaskPage* GetTaskPage() const;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void OnClickTab(int index);
    void OnCloseClick();
    /// Points changed: the red dots and the header's animation.
    template <class E>
    void OnPointChange(const E&);
    template <class E>
    void OnRedDotEvent(const E&);
    void RegisterAll(bool on);
    /// The tray stands above every dialog: while another one is opened over the pass, it waits hidden.
    void UpdateTrayCover();
    glm::vec3 TrayPosition() const;

    Ref<Text> _levelText;
    Ref<Text> _levelTextAnim;
    Ref<Text> _pointText;
    Ref<Image> _pointProgressFill;
    std::array<std::unique_ptr<Page>, 2> _pages;
    Ref<ui::RewardOrbOverlayUI> _rewardOrbOverlayUI;
    int _currentPageIndex = -1;
    int _currentAnimPoint = 0;
    int _currentAnimLevel = -1;
    Tween _progressTween;
    core::Subscriptions _subscriptions;
    bool _trayCovered = false;
};

}  // namespace torv::screens
