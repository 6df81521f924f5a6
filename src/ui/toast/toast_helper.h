#pragma once
/// Short notices over everything. Small toasts show one after another from a queue, each for
/// 1.6 s; big toasts show at once, at a position the caller gives.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/assets/asset_uri.h"

namespace torv::ui {

/// A small toast waiting its turn.
class ToastInfo {
public:
    ToastInfo(std::string msg, std::function<void()> callback, std::optional<core::AssetUri> bgImage = std::nullopt)
        : _msg(std::move(msg)), _callback(std::move(callback)), _bgImage(std::move(bgImage)) {}

    const std::string& Msg() const { return _msg; }
    /// Called when the toast closes; may be empty.
    const std::function<void()>& Callback() const { return _callback; }
    /// The background sprite; none keeps the template's.
    const std::optional<core::AssetUri>& BgImage() const { return _bgImage; }

private:
    std::string _msg;
    std::function<void()> _callback;
    std::optional<core::AssetUri> _bgImage;
};

class ToastHelper {
public:
    static constexpr float kBigDuration = 0.2f;
    static constexpr float kBigFadeIn = 2.0f;
    static constexpr float kBigFadeOut = 1.0f;

    /// A small toast: at once when none shows, else queued behind it. A text equal to the head of
    /// the queue is dropped. `immediately` clears everything first and shows this one now.
    static void Show(std::string_view msg, std::function<void()> callback = {},
                     std::optional<core::AssetUri> bgImg = std::nullopt, bool immediately = false);
    /// `Show`, then the success or the warning sound.
    static void ShowSuccess(std::string_view msg, std::function<void()> callback = {},
                            std::optional<core::AssetUri> bgImg = std::nullopt, bool immediately = false);
    static void ShowWarning(std::string_view msg, std::function<void()> callback = {},
                            std::optional<core::AssetUri> bgImg = std::nullopt, bool immediately = false);
    /// A big toast at `pos` (anchored position) with an empty line under it.
    static void ShowBig(std::string_view msg, glm::vec2 pos, float duration = kBigDuration,
                        std::function<void()> callback = {}, float fadeInTime = kBigFadeIn,
                        float fadeOutTime = kBigFadeOut);
    static void ShowBigWithSubText(std::string_view msg, std::string_view subMsg, glm::vec2 pos,
                                   float duration = kBigDuration, std::function<void()> callback = {},
                                   float fadeInTime = kBigFadeIn, float fadeOutTime = kBigFadeOut);
    /// Opens the head of the queue, if any; it does not look at toasts already open.
    static void ShowAtOnce();
    /// Empties the queue and closes the small toast (its callback runs) and every big one.
    static void Clear();

    static const std::deque<ToastInfo>& Queue() { return _toastList; }

private:
    static inline std::deque<ToastInfo> _toastList;
};

}  // namespace torv::ui
