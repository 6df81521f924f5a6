#pragma once
/// The desktop's stand-in for the phone's ad package: a card of a few seconds that says it is a
/// test advert, watched to its end or skipped. It answers the package's bridge calls and sends
/// its answers as the package would; after each show it loads the next advert by itself. Tests
/// and the driver can make it have no fill, or fail to show.
#include <filesystem>
#include <string_view>

namespace torv::desktop {

class AdvertStandIn {
public:
    /// Seconds the card plays before it counts as watched.
    static constexpr float kAdvertSeconds = 5.0f;
    /// The network the stand-in reports.
    static constexpr std::string_view kPlatform = "engineads";
    /// The card's template and the name of its node on the screen.
    static constexpr std::string_view kCardTemplate = "ui/ads/TestAdvertCard";
    static constexpr std::string_view kCardName = "TestAdvertCard";
    /// The stand-in's own class: "setAdvertMode" ("fill", "nofill" or "fail") and "advertState"
    /// (a JSON text: the mode, the loaded placements, the card shown and its seconds left).
    static constexpr std::string_view kControlClass = "com.torv.desktop.StandIn";

    static void Install(const std::filesystem::path& dataDir);
};

}  // namespace torv::desktop
