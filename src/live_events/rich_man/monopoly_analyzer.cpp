/*
 * Sends the board game's statistics. A constant per event ties its name to an ordered list of
 * typed fields, and the methods pass their arguments on in that order.
 */
#include "live_events/rich_man/monopoly_analyzer.h"

#include "sdk/statistics/stat_event.h"

namespace torv::live_events {

namespace {
using sdk::stat::IdText;
using sdk::stat::Int;
using sdk::stat::Text;

// Types, names and arguments match by position alone. Swapping two Int fields would still compile
// but report values under the wrong names.
constexpr sdk::StatEvent<IdText, Int, IdText, Int, Int, Int, Int, Int> kProgress{
    "event_board_progress",
    {"event_id", "cycle_count", "map_id", "roll_dice", "roll_dice_control", "number_dice", "number_dice_control",
     "mission_progress"}};
constexpr sdk::StatEvent<IdText, Text, Int, Int, Int, Int> kUseDice{
    "event_board_dice_cost", {"event_id", "dice_type", "step_count", "cycle_count", "reward_id", "reward_num"}};
constexpr sdk::StatEvent<IdText, Text, Int, Text, Int, Int> kAcquireDice{
    "event_board_dice_get", {"event_id", "dice_type", "dice_num", "reason", "reason_object", "cycle_count"}};
}  // namespace

void MonopolyAnalyzer::EventProgress(int gameId, int laps, int pawnSite, int usedDice, int usedRemoteDice, int dice,
                                     int remoteDice, int missionsRewarded) {
    kProgress(gameId, laps, pawnSite, usedDice, usedRemoteDice, dice, remoteDice, missionsRewarded);
}

// The number is the one rolled or picked, as GoRound passes it, even if the start tile ended the
// round sooner.
void MonopolyAnalyzer::EventUseDice(int gameId, std::string_view diceType, int number, int laps, int rewardId,
                                    int rewardCount) {
    kUseDice(gameId, diceType, number, laps, rewardId, rewardCount);
}

// The meaning of reasonObject depends on the reason: a shop item's id or a charge's id, for
// example.
void MonopolyAnalyzer::EventAcquireDice(int gameId, std::string_view diceType, int count, std::string_view reason,
                                        int reasonObject, int laps) {
    kAcquireDice(gameId, diceType, count, reason, reasonObject, laps);
}

}  // namespace torv::live_events
