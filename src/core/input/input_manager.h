#pragma once
/// Blocks the player's input while something must not be disturbed. Every block names a context
/// and needs its own release, so blocks from several places overlap safely.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torv::core {

/// Who holds a block: an object (known by its address only, never dereferenced) or a text, where
/// two equal texts are the same context.
class InputContext {
public:
    InputContext(const void* object) : _key(object) {}
    InputContext(std::string_view text) : _key(std::string(text)) {}
    InputContext(const char* text) : _key(std::string(text)) {}
    friend bool operator==(const InputContext&, const InputContext&) = default;

private:
    std::variant<const void*, std::string> _key;
};

class InputManager {
public:
    /// Switches all pointer input off (screens and the world alike) until every touch block is lifted.
    static void DisableTouch(InputContext context);
    /// Lifts one touch block of this context; pointer input returns when none is left.
    static void EnableTouch(const InputContext& context);
    static void DisableKey(InputContext context);
    static void EnableKey(const InputContext& context);
    static bool KeyEnabled() { return _keyEnabled; }
    static bool TouchEnabled();
    static void DisableAll(const InputContext& context);
    static void EnableAll(const InputContext& context);
    /// Lifts every block; each start-up begins with it.
    static void Reset();

private:
    static inline bool _keyEnabled = true;
    static inline std::vector<InputContext> _disableTouchContexts;
    static inline std::vector<InputContext> _disableKeyContexts;
};

/// A block of touch and keys held for a scope: released on every way out of a routine, also when
/// the routine ends with its screen.
class InputBlock {
public:
    explicit InputBlock(InputContext context) : _context(std::move(context)) { InputManager::DisableAll(_context); }
    // Releasing only erases the context from the block lists, which does not throw.
    ~InputBlock() { InputManager::EnableAll(_context); }  // NOLINT(bugprone-exception-escape)
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

private:
    InputContext _context;
};

}  // namespace torv::core
