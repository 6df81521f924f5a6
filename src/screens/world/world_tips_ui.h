#pragma once
/// Timed tips over board objects: hit points, dead land and super-dead land. The world's tips
/// system opens them, renews their life on every request and closes them when it runs out.
#include <glm/vec3.hpp>

#include "core/framework/geometry/tile.h"
#include "engine/anim/tween.h"
#include "ui/core/scene_ui.h"

namespace torv::core {
class UnlockStoneBlessingChangedEvent;
}

namespace torv::screens {

class WorldBaseTipsUI : public ui::SceneUI {
public:
    /// Seconds left; counted down every frame by the tip itself.
    float LifeTime = 0;
    void ResetLifeTime(float time) { LifeTime = time; }

protected:
    void OnTick(float deltaTime) override { LifeTime -= deltaTime; }
};

/// The hit points of an attacked element or creature, counting down to the new value.
class WorldHpTipsUI final : public WorldBaseTipsUI {
public:
    /// The bar's run from the old to the new value, in seconds.
    static constexpr float kTweenSeconds = 1.5f;

    void RefreshInfo(int before, int cur, int max);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    void ShowValue(float value, int max);

    Ref<Node> _hpSlider, _tipsText, _text;
    Tween _tween;
};

/// How much blessing a dead tile has gathered and needs: (tile). Over a tile near the screen's
/// side it stays inside the screen and clear of the buttons down its sides.
class WorldDeadTipsUI final : public WorldBaseTipsUI {
public:
    void RefreshInfo(int cur, int max);
    core::Tile GetPosition() const { return _position; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnCanvasPropertyReady() override;
    void OnTick(float deltaTime) override;
    void OnClose() override;

private:
    void OnBlessingChanged(const core::UnlockStoneBlessingChangedEvent& evt);

    core::Tile _position{};
    /// Where the opener put the tip over its tile.
    glm::vec3 _restPosition{0};
};

/// Why nothing grows on super-dead land.
class WorldSuperDeadTipsUI final : public WorldBaseTipsUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
