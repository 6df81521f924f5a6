#pragma once
/// The shop as scripted runs see and arrange it.
#include <optional>
#include <string>
#include <string_view>

namespace torv::feature_screens {

class ShopDebugView {
public:
    /// The open shop's current tab and its entries (shop id and status each), the buy counts of
    /// the camp shop and the daily slots, as a JSON object.
    static std::string DescribeJson();
    /// "shop ..." situations; the error, empty when done, nothing for another word:
    ///   shop open [TAB]           the shop as its navigation button opens it, on a tab
    ///   shop daily ID ID ID ID    today's four trades
    static std::optional<std::string> Setup(std::string_view what);
};

}  // namespace torv::feature_screens
