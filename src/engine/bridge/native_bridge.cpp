/*
 * Answers static calls at once from a table of registered methods, and queues text messages that
 * Update hands to listeners in a later frame. One static Bridge holds the tables and the queue.
 * Only the queue is locked, so SendMessage may come from other threads while the calls that touch
 * the tables must not overlap.
 */
#include "engine/bridge/native_bridge.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"

namespace torv {

namespace {

struct Message {
    std::string receiver, method, text;
    std::int64_t postedFrame = 0;
};

struct Listener {
    // Looked at before each delivery: if it is null or its object is gone, the listener is removed
    // and the message dropped.
    std::shared_ptr<Lifeline> owner;
    NativeBridge::Receiver handler;
};

struct Bridge {
    std::map<std::pair<std::string, std::string>, NativeBridge::Method, std::less<>> methods;
    std::set<std::pair<std::string, std::string>> reportedMissing;
    std::map<std::string, Listener, std::less<>> listeners;
    std::mutex messagesLock;  // the native side may post from its own threads
    std::vector<Message> messages;
};

Bridge& Get() {
    static Bridge bridge;
    return bridge;
}

}  // namespace

void NativeBridge::Register(std::string className, std::string method, Method answer) {
    Get().methods[{std::move(className), std::move(method)}] = std::move(answer);
}

BridgeValue NativeBridge::CallStatic(std::string_view className, std::string_view method,
                                     std::span<const BridgeValue> args) {
    auto& bridge = Get();
    std::pair<std::string, std::string> key{className, method};
    const auto it = bridge.methods.find(key);
    if (it == bridge.methods.end()) {
        // insert tells whether the pair is new, so a missing method called every frame is logged
        // once until Clear.
        if (bridge.reportedMissing.insert(key).second)
            Log::Warning("native bridge: nothing answers {}.{}", className, method);
        return {};
    }
    const auto answer = it->second;  // an answer may register others
    return answer(args);
}

void NativeBridge::Listen(std::string receiver, std::shared_ptr<Lifeline> owner, Receiver handler) {
    // A receiver name has one listener; a new one replaces the old.
    Get().listeners[std::move(receiver)] = Listener{std::move(owner), std::move(handler)};
}

void NativeBridge::SendMessage(std::string receiver, std::string method, std::string text) {
    auto& bridge = Get();
    const std::lock_guard lock(bridge.messagesLock);
    // The frame is read under the lock, which keeps the queue in frame order as Update's split
    // needs.
    bridge.messages.push_back(Message{std::move(receiver), std::move(method), std::move(text), Clock::FrameCount()});
}

void NativeBridge::Update() {
    auto& bridge = Get();
    std::vector<Message> due;
    {
        const std::lock_guard lock(bridge.messagesLock);
        const auto frame = Clock::FrameCount();
        // Messages wait in the order they were posted, so the due ones come first.
        const auto split = std::find_if(bridge.messages.begin(), bridge.messages.end(),
                                        [frame](const Message& m) { return m.postedFrame >= frame; });
        // In frame 10, with messages posted in frames 8, 9 and 10, the first two are taken and the
        // third waits for a later frame.
        due.assign(std::make_move_iterator(bridge.messages.begin()), std::make_move_iterator(split));
        bridge.messages.erase(bridge.messages.begin(), split);
    }
    // The lock is released by now, so a handler can post without a deadlock. What it posts goes to
    // the queue and does not lengthen this loop.
    for (const Message& m : due) {
        const auto it = bridge.listeners.find(m.receiver);
        if (it == bridge.listeners.end()) {
            Log::Warning("native bridge: no receiver {} for {}", m.receiver, m.method);
            continue;
        }
        if (!it->second.owner || !it->second.owner->object) {
            bridge.listeners.erase(it);
            continue;
        }
        const Listener listener = it->second;  // the handler may listen anew
        Faults::Guard("native bridge message", [&] { listener.handler(m.method, m.text); });
    }
}

void NativeBridge::Clear() {
    auto& bridge = Get();
    bridge.methods.clear();
    bridge.reportedMissing.clear();
    bridge.listeners.clear();
    const std::lock_guard lock(bridge.messagesLock);
    bridge.messages.clear();
}

}  // namespace torv
