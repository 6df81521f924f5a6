#pragma once
/// The desktop's stand-in for the phone's store. It prices every offer from its table row in US
/// dollars, and a purchase shows a sheet that says it is a test store and that no money is
/// charged, with a buy and a cancel; the answer comes back on a later frame, once per
/// transaction. Purchases are written as JSON lines to "store.jsonl" in the data folder.
#include <filesystem>
#include <string_view>

namespace torv::desktop {

class StoreStandIn {
public:
    /// The receiver that shows the sheet, and the class its answer comes back to.
    static constexpr std::string_view kSheetReceiver = "StoreSheet";
    static constexpr std::string_view kAnswerClass = "com.torv.desktop.StoreSheet";

    static void Install(const std::filesystem::path& dataDir);
};

}  // namespace torv::desktop
