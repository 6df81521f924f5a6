/*
 * Implements the motions that change a node's position, scale, rotation, alpha or active state,
 * and the composites that order them. Timed kinds read their start state in Enter, write a blend
 * of start and end in Tick, and mark themselves ended once progress reaches 1; instant kinds do
 * all their work in Enter. Composites hand their own node to a sub-motion just before entering it,
 * then forward Tick until it has ended. A sub-motion's start values are therefore those left by
 * the steps before it.
 */
#include "core/framework/motion/motions.h"

#include <algorithm>
#include <stdexcept>

#include "core/assets/old_asset_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/render/sprite_renderer.h"

namespace torv::core {

namespace {

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

/// Whether entering the motion leaves it running, so a repeating sequence over it can wait.
bool RunsOverTime(const BaseMotion* motion) {
    // An absent entry fails every cast and counts as not running. Composites are searched
    // recursively, so a wait inside a parallel is found.
    if (dynamic_cast<const TimedMotion*>(motion)) return true;
    if (auto* sequence = dynamic_cast<const SequenceMotion*>(motion))
        return std::ranges::any_of(sequence->GetSubMotions(), [](const MotionPtr& m) { return RunsOverTime(m.get()); });
    if (auto* parallel = dynamic_cast<const ParallelMotion*>(motion))
        return std::ranges::any_of(parallel->GetSubMotions(), [](const MotionPtr& m) { return RunsOverTime(m.get()); });
    return false;
}

}  // namespace

MotionAlphaBox::MotionAlphaBox(const Ref<Node>& master) {
    if (!master) return;
    if (auto* renderer = master->TryGet<SpriteRenderer>()) {
        _renderer = RefOf(renderer);
        _originColor = renderer->GetColor();
    } else {
        // A node without a sprite renderer may gain a canvas group merely by being faded.
        _group = master->GetOrAdd<CanvasGroup>();
    }
}

void MotionAlphaBox::SetAlpha(float alpha) {
    if (_renderer) {
        // The colour was captured at construction, so each call also writes back the red, green
        // and blue of that moment.
        _originColor.a = alpha;
        _renderer->SetColor(_originColor);
    } else if (_group) {
        _group->SetAlpha(alpha);
    }
}

void MoveMotion::Enter() {
    TimedMotion::Enter();
    _beginPosition = _useWorldPosition ? _master->GetWorldPosition() : _master->GetLocalPosition();
    // From x = 1 with target 2, a relative move ends at 3 and an absolute one at 2.
    _endPosition = _isRelative ? _beginPosition + _targetPosition : _targetPosition;
}

void MoveMotion::Tick(float deltaTime) {
    const float t = Advance(deltaTime);
    if (t >= 1) {
        _master->SetLocalPosition(_endPosition);
        _isEnd = true;
    }
    // Progress may pass 1 on the last frame, and the clamp prevents overshoot: from 2 to 10 at
    // 1.25 gives 10, not 12.
    const glm::vec3 point = _beginPosition + (_endPosition - _beginPosition) * Clamp01(t);
    if (_useWorldPosition)
        _master->SetWorldPosition(point);
    else
        _master->SetLocalPosition(point);
}

void BezierMoveMotion::Tick(float deltaTime) {
    float t = Advance(deltaTime);
    if (t >= 1) {
        _isEnd = true;
        // The curve does not clamp its parameter, so it is cut here to finish exactly on the last
        // control point.
        t = 1;
    }
    const glm::vec2 point = _bezierCurve ? _bezierCurve->Lerp(t) : glm::vec2(0.0f);
    _master->SetLocalPosition(glm::vec3(point, 0.0f));
}

void ScaleMotion::Enter() {
    TimedMotion::Enter();
    _beginScale = _master->GetLocalScale();
    // Relative scaling adds and does not multiply: a scale of 2 with target 0.5 ends at 2.5.
    _endScale = _isRelative ? _beginScale + _targetScale : _targetScale;
}

void ScaleMotion::Tick(float deltaTime) {
    const float t = Advance(deltaTime);
    if (t >= 1) {
        _master->SetLocalScale(_endScale);
        _isEnd = true;
    }
    _master->SetLocalScale(_beginScale + (_endScale - _beginScale) * Clamp01(t));
}

void RotateMotion::Enter() {
    TimedMotion::Enter();
    _beginRotate = _master->GetLocalRotation();
}

void RotateMotion::Tick(float deltaTime) {
    const float t = Advance(deltaTime);
    if (t >= 1) {
        _master->SetLocalRotation(_endRotate);
        _isEnd = true;
    }
    const float s = Clamp01(t);
    glm::quat end = _endRotate;
    if (glm::dot(_beginRotate, end) < 0) end = -end;  // the short way round
    // A weighted sum of unit quaternions is shorter than one, about 0.707 halfway between no turn
    // and a half turn, so it must be normalized to remain a rotation.
    _master->SetLocalRotation(glm::normalize(_beginRotate * (1 - s) + end * s));
}

void FadeMotion::Enter() {
    TimedMotion::Enter();
    _alphaBox = std::make_unique<MotionAlphaBox>(_master);
    // The start alpha shows at once, without waiting for the first Tick.
    _alphaBox->SetAlpha(_beginAlpha);
}

void FadeMotion::Tick(float deltaTime) {
    const float t = Advance(deltaTime);
    if (t >= 1) {
        _alphaBox->SetAlpha(_endAlpha);
        _isEnd = true;
    } else {
        _alphaBox->SetAlpha(_beginAlpha + (_endAlpha - _beginAlpha) * t);
    }
}

void WaitTimeMotion::Enter() {
    TimedMotion::Enter();
    _currentTime = _totalTime;  // counts down
}

void WaitTimeMotion::Tick(float deltaTime) {
    // A wait of 0.5 with frames of 0.2 goes 0.3, 0.1, -0.1 and ends on the third; the excess is
    // not passed on to the next step.
    _currentTime -= deltaTime;
    if (_currentTime <= 0) _isEnd = true;
}

void SetPositionMotion::Enter() {
    _master->SetLocalPosition(glm::vec3(_position, 0.0f));
}

void SetScaleMotion::Enter() {
    _master->SetLocalScale(glm::vec3(_scale, 0.0f));
}

void SetRotationMotion::Enter() {
    _master->SetLocalRotation(_rotation);
}

void SetAlphaMotion::Enter() {
    _alphaBox = std::make_unique<MotionAlphaBox>(_master);
    _alphaBox->SetAlpha(_alpha);
}

void ActiveMotion::Enter() {
    if (_master) _master->SetActive(_value);
}

void DestroyMotion::Enter() {
    if (_master) OldAssetManager::DeleteAsset(_master);
}

// The base reads the parameter before it is moved from. The count comes from the member, which
// must therefore be declared before it.
SequenceMotion::SequenceMotion(std::vector<MotionPtr> subMotions)
    : BaseMotion(subMotions.empty()),
      _subMotions(std::move(subMotions)),
      _count(static_cast<int>(_subMotions.size())) {}

void SequenceMotion::Enter() {
    _isEnd = _count == 0;
    ActivateNext();
}

// Exits the current step and enters the next, repeating while the entered step is already ended.
// Instant steps thus run together in one call: for set alpha, callback, wait, all three are
// entered and the wait remains current.
void SequenceMotion::ActivateNext() {
    do {
        if (_current) _current->Exit();
        _index = GetNextMotionIndex();
        // The index is now -1, so entering the sequence again, as a repeating parent does, begins
        // at step 0.
        if (_index < 0) {
            _current = nullptr;
            _isEnd = true;
            return;
        }
        _current = _subMotions[static_cast<std::size_t>(_index)];
        if (!_current) return;  // an absent entry: the sequence stops here without ending
        _current->SetMaster(_master);
        _current->Enter();
    } while (_current->IsEnd());
}

void SequenceMotion::Tick(float deltaTime) {
    if (!_current) return;
    // A step's end is noticed on the Tick after it; that Tick enters the next step but does not
    // yet advance it.
    if (_current->IsEnd())
        ActivateNext();
    else
        _current->Tick(deltaTime);
}

int SequenceMotion::GetNextMotionIndex() {
    return _index + 1 < _count ? _index + 1 : -1;
}

RepeatSequenceMotion::RepeatSequenceMotion(std::vector<MotionPtr> subMotions) : SequenceMotion(std::move(subMotions)) {
    // If every step ended on entry, the loop in ActivateNext would wrap round without leaving. An
    // empty list is refused too.
    if (!std::ranges::any_of(_subMotions, [](const MotionPtr& m) { return RunsOverTime(m.get()); }))
        throw std::invalid_argument("a repeating sequence needs a sub-motion that runs over a time");
}

int RepeatSequenceMotion::GetNextMotionIndex() {
    // Wraps, so three steps go 0, 1, 2, 0 and the sequence does not end by itself.
    return _index + 1 < _count ? _index + 1 : 0;
}

ParallelMotion::ParallelMotion(std::vector<MotionPtr> subMotions)
    : BaseMotion(subMotions.empty()),
      _subMotions(std::move(subMotions)),
      _count(static_cast<int>(_subMotions.size())) {}

void ParallelMotion::Enter() {
    _isEnd = _count == 0;
    for (const MotionPtr& m : _subMotions) {
        if (!m) continue;
        m->SetMaster(_master);
        m->Enter();
    }
}

void ParallelMotion::Tick(float deltaTime) {
    int ended = 0;
    for (const MotionPtr& m : _subMotions) {
        if (!m || m->IsEnd())
            ++ended;
        else
            m->Tick(deltaTime);
    }
    // Sub-motions are counted before they are ticked, so the group ends one Tick after its last
    // one does.
    if (ended == _count) _isEnd = true;
}

void ParallelMotion::Exit() {
    // Sub-motions that finished early are exited only here, together with the rest.
    for (const MotionPtr& m : _subMotions)
        if (m) m->Exit();
}

}  // namespace torv::core
