#pragma once
/// Calls into the phone's native classes by class and method name. A call's value returns at once;
/// answers that come later arrive as messages (a method name and one text) to a named receiver on
/// a later frame. On the desktop, `src/desktop/` registers the answers; an unanswered call returns
/// nothing and says so once in the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/ref.h"

namespace torv {

/// A value crossing the bridge. Records cross as JSON texts.
using BridgeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

class NativeBridge {
public:
    using Method = std::function<BridgeValue(std::span<const BridgeValue> args)>;
    using Receiver = std::function<void(std::string_view method, std::string_view text)>;

    /// The native side: answers calls of `method` on `className`, replacing an earlier answer.
    static void Register(std::string className, std::string method, Method answer);

    /// Calls a static method; the value at once (empty when nothing answers).
    static BridgeValue CallStatic(std::string_view className, std::string_view method,
                                  std::span<const BridgeValue> args = {});
    /// The same, read as T; `fallback` when nothing answers or the value is of another kind.
    template <class T>
    static T CallStatic(std::string_view className, std::string_view method, std::span<const BridgeValue> args,
                        T fallback) {
        const BridgeValue v = CallStatic(className, method, args);
        if (const T* t = std::get_if<T>(&v)) return *t;
        return fallback;
    }

    /// Messages to `receiver` go to `handler` while `owner` lives; a later Listen replaces it.
    static void Listen(std::string receiver, std::shared_ptr<Lifeline> owner, Receiver handler);
    /// The native side: posts a message, delivered on a later frame on the main thread. Safe from
    /// any thread.
    static void SendMessage(std::string receiver, std::string method, std::string text);

    /// Delivers the messages posted before this frame. The application calls it once a frame.
    static void Update();
    /// Forgets answers, receivers and waiting messages.
    static void Clear();
};

}  // namespace torv
