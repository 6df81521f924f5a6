/*
 * Counts one currency's label and fill bar towards a new amount: Play sets the target and rate,
 * and Tick moves the number and redraws. The trail bar keeps its own value, which goes on moving
 * after the count is over. Label, fill, trail and effect may each be empty; the steps that need
 * them are then skipped.
 */
#include "ui/currency/currency_change_actor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/particles.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/misc_helper.h"

namespace torv::ui {

CurrencyChangeActor::CurrencyChangeActor(Ref<Text> text, Ref<RectTransform> mask, Ref<RectTransform> maskFollow,
                                         glm::vec2 size, float current, float max, int order, Ref<Node> effect)
    : _text(std::move(text)),
      _mask(std::move(mask)),
      _maskFollow(std::move(maskFollow)),
      _size(size),
      _effect(std::move(effect)),
      _curNumber(current),
      _tarNumber(current),
      _maxNumber(max),
      _followNumber(current) {
    if (_effect) {
        EngineHelper::AddSortingOrder(_effect, order);
        _sortingOrder = order;
        PlayEffect(false);
    }
    Draw();
    if (_maskFollow) _maskFollow->SetSizeDelta({Fill(_followNumber), _size.y});
}

// Bar width for an amount. The share is clamped, so 1200 of 1000 draws a full bar, and a limit of
// 0 gives an empty one instead of a division by zero.
float CurrencyChangeActor::Fill(float value) const {
    const float share = _maxNumber > 0 ? value / _maxNumber : 0;
    return _size.x * std::clamp(share, 0.0f, 1.0f);
}

void CurrencyChangeActor::Draw() {
    if (_text) _text->SetText(MiscHelper::FormatNumber(static_cast<int>(_curNumber)));
    if (_mask) _mask->SetSizeDelta({Fill(_curNumber), _size.y});
}

void CurrencyChangeActor::PlayEffect(bool on) {
    if (!_effect) return;
    std::vector<ParticleSystem*> systems;
    _effect->CollectInChildren(systems, true);
    for (auto* system : systems) {
        if (on)
            system->Play(false);
        else
            system->Stop(false);
    }
}

void CurrencyChangeActor::ChangeSortingOrder(int order) {
    // The orders were already raised by the old value, so only the difference is added: from 100
    // to 300 adds 200.
    if (_effect) EngineHelper::AddSortingOrder(_effect, order - _sortingOrder);
    _sortingOrder = order;
}

void CurrencyChangeActor::Play(float target, float max) {
    _maxNumber = max;
    // Must run while _tarNumber still holds the old target, so that the new count starts where the
    // old one was to end.
    Stop();
    _tarNumber = target;
    const float diff = target - _curNumber;
    if (target > _curNumber) {
        // With a limit of 1000, 100 to 130 runs at 200 per second and takes 0.15 s. With a limit
        // of 0 the step is 0, and the next tick lands on the target.
        _stepNumber = diff < kSmallRise ? max * kSmallRiseRate : diff * kLargeRiseRate;
        PlayEffect(true);
    } else {
        _stepNumber = diff * kFallRate;
    }
    _isPlay = true;
}

void CurrencyChangeActor::Stop() {
    _isPlay = false;
    _followTimer = 0;
    _curNumber = _followNumber = _tarNumber;
    Draw();
    if (_maskFollow && _mask) _maskFollow->SetSizeDelta(_mask->GetSizeDelta());
    PlayEffect(false);
}

void CurrencyChangeActor::TickFollow(float deltaTime) {
    if (!_maskFollow) return;
    if (_followNumber > _tarNumber) {
        if (_followTimer < MASK_FOLLOW_DELAY) {
            _followTimer += deltaTime;
            return;
        }
        // From 1000 to 600 the count falls at 1600 per second; the trail then follows at 800 per
        // second for 0.5 s.
        _followNumber = std::max(_tarNumber, _followNumber - std::abs(_stepNumber) * kFollowRate * deltaTime);
        _maskFollow->SetSizeDelta({Fill(_followNumber), _size.y});
        return;
    }
    _followTimer = 0;
    _followNumber = _curNumber;
    _maskFollow->SetSizeDelta({Fill(_followNumber), _size.y});
}

void CurrencyChangeActor::Tick(float deltaTime) {
    // Runs even when no count is playing, because a fall's count is over before its trail starts
    // to move.
    TickFollow(deltaTime);
    if (!_isPlay) return;
    _curNumber += _stepNumber * deltaTime;
    if ((_stepNumber > 0 && _curNumber >= _tarNumber) || (_stepNumber <= 0 && _curNumber <= _tarNumber)) {
        _curNumber = _tarNumber;
        _isPlay = false;
        PlayEffect(false);
    }
    Draw();
}

}  // namespace torv::ui
