#pragma once
/// Puts up, for a scripted run or a look by hand, what no flow of the game opens: the showcase of
/// the lists and pagers, and the earlier pass screen over sample rows.
#include <optional>
#include <string>
#include <string_view>

namespace torv::screens {

class PassDebugView {
public:
    static constexpr int kSampleRows = 24;
    static constexpr int kSamplePoints = 120, kSampleTarget = 300;

    /// "showcase lists", "showcase pass [tasks]", "showcase close"; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
};

}  // namespace torv::screens
