#pragma once
/// Small bars and counters that hang over board objects while the object wants them: how far a
/// site is built, how long a well still needs, a creature's gathering or polluting, a pile's
/// amount and a box's remaining time. None of them takes a tap.
#include <cstdint>
#include <string>

#include "ui/core/scene_ui.h"

namespace torv::screens {

/// A bar over its owner: (current, needed) at opening, then `RefreshInfo` as the owner goes on.
class WorldProgressBarUI : public ui::SceneUI {
public:
    /// The bar at clamp01(curTime / maxTime).
    void RefreshInfo(float curTime, float maxTime);
    float GetValue() const;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    /// The text key of the bar's caption, or empty for none.
    virtual std::string_view CaptionKey() const { return {}; }
    /// Whether opening sets the bar from the parameters; otherwise the template's value stays.
    virtual bool StartsFromParams() const { return true; }

    Ref<Node> _slider;
};

class WorldBuildUI final : public WorldProgressBarUI {
protected:
    std::string_view CaptionKey() const override { return "Interact_ProgressBuild"; }
};

class WorldBlessingWellUI final : public WorldProgressBarUI {};

class WorldNpcWorkUI final : public WorldProgressBarUI {
protected:
    std::string_view CaptionKey() const override { return "Interact_ProgressCollect"; }
    bool StartsFromParams() const override { return false; }
};

class WorldPollutionUi final : public WorldProgressBarUI {};

/// What a coin or wood pile still holds.
class WorldElementPileUI final : public ui::SceneUI {
public:
    void RefreshInfo(int value);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    Ref<Node> _numText;
};

/// The time a box has left before it goes: (end time in UTC seconds, total seconds, name key).
class WorldCountDownUi final : public ui::SceneUI {
public:
    static constexpr float CountdownUpdateDelay = 1.0f;

    void RefreshInfo();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    std::int64_t _endTime = 0;
    int _totalTime = 0;
    std::string _nameText;
    float _time = 0;
};

/// A backdrop for the bottom layer, behind everything.
class WorldBgUI final : public ui::BaseUI {
public:
    static constexpr int kBackgroundOrder = -100;
    static constexpr float kReferenceAspect = 1.625f;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
