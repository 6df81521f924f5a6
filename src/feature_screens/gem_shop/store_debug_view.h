#pragma once
/// The real-money offers as scripted runs see and arrange them.
#include <optional>
#include <string>
#include <string_view>

namespace torv::feature_screens {

class StoreDebugView {
public:
    /// The store's prices, each charge's deliveries ("c<id>": bought and left), the month cards,
    /// the shop advert, the continuous bundle's days and the offer bubbles, as a JSON object.
    static std::string DescribeJson();
    /// "store ..." situations; the error, empty when done, nothing for another word:
    ///   store cashbox X Y BOXID   a cash box on that tile of the board
    ///   store bubble bundle       a bundle bubble now, drifting in from the left
    ///   store played SECONDS      the seconds played today, which the offer bubbles wait for
    static std::optional<std::string> Setup(std::string_view what);
};

}  // namespace torv::feature_screens
