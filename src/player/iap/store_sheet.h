#pragma once
/// The sheet of the desktop's test store, over everything else: what is bought, its price, the
/// notice that no money is charged, and a buy and a cancel. The store asks for it; the answer goes
/// back to the store, which reports the transaction. On a phone the phone's own store shows its
/// sheet and nothing asks for this one.
#include <memory>
#include <string_view>

#include "engine/scene/ref.h"

namespace torv::player {

class StoreSheet {
public:
    static constexpr std::string_view kReceiver = "StoreSheet";
    static constexpr std::string_view kAnswerClass = "com.torv.desktop.StoreSheet";
    static constexpr std::string_view kTemplate = "ui/store/StoreSheet";
    /// Above every screen and the tutorial's hand.
    static constexpr int kSortingOrder = 30000;

    /// Listens for the store's requests while `owner` lives.
    static void Install(const std::shared_ptr<Lifeline>& owner);
    /// Shows one request: {"transaction", "id" (the charge), "price"}.
    static void Show(std::string_view request);
    /// Takes away a sheet that shows; its purchase counts as cancelled.
    static void Dismiss();
};

}  // namespace torv::player
