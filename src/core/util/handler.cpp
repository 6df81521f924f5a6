/*
 * Actions wait inside small coroutines, one resuming at the next frame and one after a number of
 * seconds. A delayed action also checks a token, which `Cancel` blanks.
 */
#include "core/util/handler.h"

#include <cmath>

#include "engine/task/task.h"

namespace torv::core {

namespace {
Task<> NextFrameThen(std::function<void()> action) {
    co_await NextFrame{};
    action();
}
Task<> SecondsThen(float seconds, std::function<void()> action) {
    co_await Seconds{seconds};
    action();
}
}  // namespace

void Handler::Post(std::function<void()> action) {
    Routines::Start(NextFrameThen(std::move(action)), GetLifeline());
}

void Handler::PostDelay(std::function<void()> action, float seconds) {
    if (std::abs(seconds) < kImmediate) {
        Post(std::move(action));
        return;
    }
    // Ends with the handler, or when cancelled: the token stands for both.
    _cts = std::make_shared<Lifeline>(Lifeline{this, {}});
    // The action holds its own share of the token. A later `PostDelay` replaces `_cts`, leaving
    // this one pending and out of reach of `Cancel`.
    auto token = _cts;
    auto life = GetLifeline();
    Routines::Start(SecondsThen(seconds,
                                [life, token, action = std::move(action)] {
                                    // Checked when the delay ends, not when posted.
                                    if (life->object && token->object) action();
                                }),
                    _cts);
}

void Handler::Cancel() {
    if (_cts) _cts->object = nullptr;
}

}  // namespace torv::core
