#pragma once
/// The counting of one currency in the bar: the label counts towards the new amount, the fill bar
/// follows it, and on a fall a trail bar waits a moment and then catches up. A rise of 50 or more
/// takes 2 s, a smaller one runs at a fifth of the bar per second, and a fall takes 0.25 s.
#include <glm/vec2.hpp>
#include <memory>

#include "engine/scene/ref.h"

namespace torv {
class Node;
class RectTransform;
class Text;
}  // namespace torv

namespace torv::core {
class ParticleSfx;
}

namespace torv::ui {

class CurrencyChangeActor {
public:
    /// Seconds the trail bar waits before falling.
    static constexpr float MASK_FOLLOW_DELAY = 0.25f;
    /// Rises below this many units count at a fifth of the bar per second.
    static constexpr float kSmallRise = 50;
    static constexpr float kSmallRiseRate = 0.2f;
    /// Larger rises take 1 / this many seconds, falls 1 / `kFallRate`.
    static constexpr float kLargeRiseRate = 0.5f;
    static constexpr float kFallRate = 4;
    /// The trail bar falls at this share of the count's speed.
    static constexpr float kFollowRate = 0.5f;

    /// `effect` is the node of the counting effect under the fill bar, or empty; its sorting
    /// orders are raised by `order`.
    CurrencyChangeActor(Ref<Text> text, Ref<RectTransform> mask, Ref<RectTransform> maskFollow, glm::vec2 size,
                        float current, float max, int order, Ref<Node> effect = {});

    /// Moves the effect along when the bar's sorting order changes.
    void ChangeSortingOrder(int order);
    void Tick(float deltaTime);
    /// Counts to `target` against the limit `max`; a count still running jumps to its end first.
    void Play(float target, float max);
    /// Ends the count at its target at once.
    void Stop();

    float CurNumber() const { return _curNumber; }
    float TarNumber() const { return _tarNumber; }
    float FollowNumber() const { return _followNumber; }
    float StepNumber() const { return _stepNumber; }
    bool IsPlaying() const { return _isPlay; }

private:
    void TickFollow(float deltaTime);
    void Draw();
    float Fill(float value) const;
    void PlayEffect(bool on);

    Ref<Text> _text;
    Ref<RectTransform> _mask;
    Ref<RectTransform> _maskFollow;
    glm::vec2 _size;
    Ref<Node> _effect;
    float _curNumber = 0;
    float _tarNumber = 0;
    float _maxNumber = 1;
    float _stepNumber = 0;
    float _followNumber = 0;
    bool _isPlay = false;
    float _followTimer = 0;
    int _sortingOrder = 0;
};

}  // namespace torv::ui
