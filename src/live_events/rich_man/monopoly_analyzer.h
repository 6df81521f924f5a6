#pragma once
/// The board game's statistics events.
#include <string_view>

namespace torv::live_events {

class MonopolyAnalyzer {
public:
    /// "event_board_dice_get": dice the player received, of type "normal" or "control".
    static void EventAcquireDice(std::string_view eventId, std::string_view diceType, int count,
                                 std::string_view reason, int reasonDetailId, int lapCount) {
        // TODO(live_events): the board game's statistics events.
    }
};

}  // namespace torv::live_events
