#pragma once
/// The board game's statistics events: a progress summary, each die spent and each die gained.
#include <string_view>

namespace torv::live_events {

class MonopolyAnalyzer {
public:
    /// Why dice were gained.
    static constexpr std::string_view kReasonFree = "free", kReasonQuest = "quest", kReasonShop = "shop",
                                      kReasonCharge = "charge";

    static void EventProgress(int gameId, int laps, int pawnSite, int usedDice, int usedRemoteDice, int dice,
                              int remoteDice, int missionsRewarded);
    static void EventUseDice(int gameId, std::string_view diceType, int number, int laps, int rewardId,
                             int rewardCount);
    static void EventAcquireDice(int gameId, std::string_view diceType, int count, std::string_view reason,
                                 int reasonObject, int laps);
};

}  // namespace torv::live_events
