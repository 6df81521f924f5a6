#pragma once
/// The end-of-level screens as a scripted run calls them up outside a level, to look at them.
#include <optional>
#include <string>
#include <string_view>

namespace torv::screens {

class LevelResultDebugView {
public:
    /// "result victory BEST STARBITS", "result reward LEVEL" (an offer of the first rows of the
    /// tables), "result challenge SECONDS NPC PRICE STARS", "result fail"; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
};

}  // namespace torv::screens
