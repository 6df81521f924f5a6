#pragma once
/// The small screens that announce a timed event: a warm-up panel (it is coming), an opening panel
/// (it has begun), a countdown dialog and a help dialog. The panels take a tap anywhere after their
/// first second and play clips whose names all events share; on closing, a panel's card flies into
/// the event's button on the navigation bar. Each event's members say what differs: texts, the
/// button the card flies to, and what closing records.
#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/core/base_ui.h"
#include "ui/core/dialog_ui.h"

namespace torv::feature_screens {

/// The labels a panel sets, and where its card flies.
struct EventPanelTexts {
    std::string_view comingSoon, description, start, continueText;
};

/// Base of the warm-up and opening panels.
class EventIntroPanel : public ui::BaseUI {
public:
    static constexpr std::string_view kWarmUpOpen = "EventFireDragonWarmUpUI_Open",
                                      kWarmUpClose = "EventFireDragonWarmUpUI_Close",
                                      kOpenOpen = "EventFireDragonOpenUI_Open",
                                      kOpenClose = "EventFireDragonOpenUI_Close";
    /// Taps in the panel's first second are ignored.
    static constexpr double kTapGuardSeconds = 1.0;

protected:
    EventIntroPanel() { SetDepthMode(ui::UIDepthMode::Top); }

    virtual bool IsWarmUp() const = 0;
    virtual EventPanelTexts Texts() const = 0;
    /// The world point of the event's button on the navigation bar.
    virtual glm::vec3 NodePosition() const = 0;
    /// What the end of the closing animation records.
    virtual void OnCloseAnimationEnded() {}

    void OnOpen(const ui::UIParams& paramsList) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

    float ClipLength(std::string_view clip) const;
    void PlayClip(std::string_view clip);

private:
    void OnTap();
    /// The navigation point in the local space of the card's parent.
    glm::vec3 TargetLocal() const;

    double _openTime = 0;
};

class RichManWarmUpUI final : public EventIntroPanel {
protected:
    bool IsWarmUp() const override { return true; }
    EventPanelTexts Texts() const override;
    glm::vec3 NodePosition() const override;
    void OnCloseAnimationEnded() override;
};

class RichManOpenUI final : public EventIntroPanel {
protected:
    bool IsWarmUp() const override { return false; }
    EventPanelTexts Texts() const override;
    glm::vec3 NodePosition() const override;
    void OnCloseAnimationEnded() override;
};

/// Base of the countdowns that hand over to the opening panel when their time is up.
class EventCountdownDialog : public ui::DialogUI {
public:
    struct Keys {
        std::string_view name, comingSoon, description, timer;
    };

protected:
    EventCountdownDialog() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(10);
    }
    virtual Keys CountdownKeys() const = 0;
    /// Seconds until the event begins.
    virtual std::int64_t RemainTime() const = 0;
    /// Asks the event for its opening panel.
    virtual void OnCountdownEnd() = 0;

    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    bool _closing = false;
};

/// How long until the board game begins.
class RichManCountdownUI final : public EventCountdownDialog {
protected:
    Keys CountdownKeys() const override;
    std::int64_t RemainTime() const override;
    void OnCountdownEnd() override;
};

// --- The puzzle -------------------------------------------------------------------------------------

class PuzzleWarmUpUI final : public EventIntroPanel {
protected:
    bool IsWarmUp() const override { return true; }
    EventPanelTexts Texts() const override;
    glm::vec3 NodePosition() const override;
    void OnCloseAnimationEnded() override;
};

class PuzzleOpenUI final : public EventIntroPanel {
protected:
    bool IsWarmUp() const override { return false; }
    EventPanelTexts Texts() const override;
    glm::vec3 NodePosition() const override;
    void OnCloseAnimationEnded() override;
};

/// How long until the puzzle opens.
class PuzzleCountdownUI final : public EventCountdownDialog {
protected:
    Keys CountdownKeys() const override;
    std::int64_t RemainTime() const override;
    void OnCountdownEnd() override;
};

// --- The fire dragon --------------------------------------------------------------------------------

/// Hides the dragon's button on the navigation bar from its opening to the end of its closing.
class EventFireDragonWarmUpUI final : public EventIntroPanel {
protected:
    bool IsWarmUp() const override { return true; }
    EventPanelTexts Texts() const override;
    glm::vec3 NodePosition() const override;
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnCloseAnimationEnded() override;
};

/// Its card flies to the dragon's nest on the map, the camera going there first.
class EventFireDragonOpenUI final : public EventIntroPanel {
protected:
    bool IsWarmUp() const override { return false; }
    EventPanelTexts Texts() const override;
    glm::vec3 NodePosition() const override;
    void OnPlayCloseAnimation(std::function<void()> done) override;
};

/// How long until the fire dragon opens; it closes itself once the wait is over.
class EventFireDragonCountDownUI final : public ui::DialogUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    bool _closing = false;
};

// --- Help dialogs -------------------------------------------------------------------------------------

/// Three steps that explain an event; the OK button closes it.
class EventHelpDialog : public ui::BaseUI {
public:
    struct Keys {
        std::string_view name, description, step1, step2, step3;
    };

protected:
    EventHelpDialog() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(5);
    }
    virtual Keys HelpKeys() const = 0;
    void OnOpen(const ui::UIParams& paramsList) override;
};

class PuzzleHelpUI final : public EventHelpDialog {
protected:
    Keys HelpKeys() const override;
};

class EventFireDragonHelpUI final : public EventHelpDialog {
protected:
    Keys HelpKeys() const override;
};

}  // namespace torv::feature_screens
