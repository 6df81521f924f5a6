#pragma once
/// The accumulator behind the once-a-second event: frame times add up, and a frame that takes the
/// sum past one second takes one second off it. A long frame still gives a single second; the
/// rest waits for the following frames.
namespace torv::player {

class SecondTicker {
public:
    static constexpr float kSecond = 1.0f;

    /// True when this frame completes a second.
    bool Advance(float dt) {
        _timer += dt;
        if (_timer <= kSecond) return false;
        _timer -= kSecond;
        return true;
    }
    float Pending() const { return _timer; }

private:
    float _timer = 0;
};

}  // namespace torv::player
