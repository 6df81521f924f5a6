/*
 * Builds the ring of tiles, moves the pawn and settles a whole round at once, before the screen
 * plays any of it. GoDiceAndRound and GoRemoteRound each spend a die and end in GoRound, which
 * walks the tiles, asks their behaviours, pays the rewards and sends the steps in a
 * MonopolyRoundEvent. Both constructors need the same order: the group row for MapId and lap
 * rewards, then BuildTiles, then RefreshMap. A finished lap goes through RefreshMap again, which
 * draws new rewards. WriteTo fills the record that the second constructor reads.
 */
#include "live_events/rich_man/monopoly_game.h"

#include <algorithm>
#include <array>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/activity_tables.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "live_events/rich_man/monopoly_analyzer.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "save/records/service_records.h"
#include "world/records/item_from.h"
#include "world/records/loot_orb_records.h"

namespace torv::live_events {

namespace {

using design_data::ConfBoardGameGrid;
using design_data::ConfBoardGameGroup;
using design_data::ConfBoardGameMap;
using world::ItemFrom;
using world::LootOrbSfxEnum;

constexpr std::string_view kOrbDetail = "Monopoly";
constexpr std::string_view kLapRewardNameKey = "Element_LootOrb_EventReward";
// Compared with the grid row's GridType; any other text gives a tile without behaviour.
constexpr std::string_view kGridStart = "Start", kGridReward = "Reward";
constexpr std::array<LootOrbSfxEnum, 1> kOrbBeam{LootOrbSfxEnum::EffOrbBeam};

void SendResourceChange() {
    core::EventManager::Send(core::MonopolyResourceChangeEvent());
}

/// Each die spent counts for the missions that ask for rolls.
void SendDiceUsed() {
    core::EventManager::Send(core::RichManUseDiceEvent());
}

}  // namespace

// --- Tile behaviours ----------------------------------------------------------------------------

void StartTileBehavior::ResetTile(MonopolyMapTile& tile) {
    tile.TileType = std::string(MonopolyMapTile::kStart);
}

RewardTileBehavior::RewardTileBehavior(std::vector<design_data::ConfigProbCount> candidates, std::string tileType)
    : _candidates(std::move(candidates)), _tileType(std::move(tileType)) {
    // The sum is the upper end of the draw in ResetTile, so it must cover exactly the candidates
    // that Pick walks through.
    for (const auto& c : _candidates) _allWeight += c.Weight;
}

RewardTileBehavior::RewardTileBehavior(int elementId, int count)
    : RewardTileBehavior({{elementId, count, 1}}, std::string(MonopolyMapTile::kCommon)) {}

// Takes the weights off r until nothing is left. With weights 3 and 2, draws 1 to 3 give the first
// candidate; 4 leaves 1, then -1, and gives the second. A draw above the sum falls to the last
// candidate. The list must not be empty, which ResetTile checks beforehand.
const design_data::ConfigProbCount& RewardTileBehavior::Pick(int r) const {
    for (const auto& c : _candidates) {
        r -= c.Weight;
        if (r <= 0) return c;
    }
    return _candidates.back();
}

void RewardTileBehavior::ResetTile(MonopolyMapTile& tile) {
    tile.TileType = _tileType;
    if (_candidates.empty()) return;
    // The upper bound of Range is exclusive, hence the + 1. A single candidate is taken without
    // using up a random number.
    const auto& picked = _candidates.size() == 1 ? _candidates.front() : Pick(Random::Range(1, _allWeight + 1));
    tile.TileRewardId = picked.Id;
    tile.TileRewardCount = picked.Count;
}

// The orb is pushed while the round is computed; the commands only let the screen show it later.
// The flag lets a tile pay once per lap, and since it is saved, a reload does not make the tile
// pay again.
TileBehaviorResult RewardTileBehavior::OnPawnReached(MonopolyMapTile& tile, StepCommands&, StepCommands& post) {
    if (tile.TileRewardGotFlag) return TileBehaviorResult::ResultNoThing;
    player::HomeManager::PushOrb(tile.TileRewardId, tile.TileRewardCount, "", ItemFrom::EventReward, kOrbDetail, true,
                                 kOrbBeam);
    tile.TileRewardGotFlag = true;
    post.push_back(std::make_shared<RefreshTileCommand>(tile.Id));
    post.push_back(std::make_shared<GetRewardCommand>(tile.TileRewardId, tile.TileRewardCount, tile.Id));
    return TileBehaviorResult::ResultNoThing;
}

// --- The game -----------------------------------------------------------------------------------

std::vector<GameLapReward> GameUtils::ReadLapRewards(const ConfBoardGameGroup& group) {
    // An empty reward becomes id 0 and count 0 instead of being left out, so a lap's place in the
    // list stays the same.
    auto lap = [](const std::optional<design_data::ConfigIdCount>& reward, int paid, float scale) {
        return GameLapReward{reward ? reward->Id : 0, reward ? reward->Count : 0, paid, scale};
    };
    return {lap(group.RewardTurn1, group.RewardPaid1, group.Scale1),
            lap(group.RewardTurn2, group.RewardPaid2, group.Scale2),
            lap(group.RewardTurn3, group.RewardPaid3, group.Scale3),
            lap(group.RewardTurn, group.RewardPaid, group.Scale4)};
}

// Without a group row, MapId stays 0 and there are no lap rewards.
MonopolyGame::MonopolyGame(std::string runtimeId, int gameId, std::int64_t validStartTime, std::int64_t validEndTime)
    : ValidStartTime(validStartTime),
      ValidEndTime(validEndTime),
      GameRuntimeId(std::move(runtimeId)),
      GameId(gameId),
      _baseSeed(static_cast<int>(Clock::RealTime())) {
    const auto* group = ConfBoardGameGroup::Get(gameId);
    if (group) {
        MapId = group->MapId;
        _lapRewards = GameUtils::ReadLapRewards(*group);
    }
    // Reports the one die that DiceCount starts with; nothing is added here.
    MonopolyAnalyzer::EventAcquireDice(GameId, kDiceNormal, 1, MonopolyAnalyzer::kReasonFree, 0, 0);
    BuildTiles();
    RefreshMap(false);
}

MonopolyGame::MonopolyGame(const save::MonopolyGameArchiveInfo& saved)
    : ValidStartTime(saved.ValidTimeStart),
      ValidEndTime(saved.ValidTimeEnd),
      PawnSite(saved.PawnSite),
      DiceCount(saved.DiceCount),
      RemoteDiceCount(saved.RemoteDiceCount),
      GameRuntimeId(saved.RuntimeId),
      GameId(saved.GameId),
      LapCount(saved.LapCount),
      DailyMissionValidTime(saved.DailyMissionValidTime),
      GiftFlags(saved.GiftFlags),
      IsClaimedAdBundle(saved.IsClaimedAdBundle),
      _baseSeed(saved.GameBaseSeed),
      _usedDiceCount(saved.UsedDiceCount),
      _usedRemoteDiceCount(saved.UsedRemoteDiceCount),
      _completeMissionCount(saved.CompleteMissionCount) {
    // The record holds neither the map nor the lap rewards, so both are read from the group row
    // again and follow the current table.
    if (const auto* group = ConfBoardGameGroup::Get(GameId)) {
        MapId = group->MapId;
        _lapRewards = GameUtils::ReadLapRewards(*group);
    }
    BuildTiles();
    // Flags are matched by tile id, and a tile the record does not know counts as not taken. This
    // must come after BuildTiles, which makes fresh tiles.
    for (auto& tile : _mapTiles) {
        const auto it = std::ranges::find_if(saved.Tiles, [&](const auto& t) { return t.Id == tile.Id; });
        tile.TileRewardGotFlag = it != saved.Tiles.end() && it->IsGot;
    }
    // The board may have become shorter since the save: site 20 on a board of 16 tiles goes back
    // to 0. GetTile would throw on such an index.
    if (PawnSite < 0 || PawnSite >= static_cast<int>(_mapTiles.size())) PawnSite = 0;
    for (const auto& m : saved.DailyMissions) DailyMissionInfos.push_back(world::MissionInfo::Copy(m));
    for (const auto& m : saved.SeasonMissions) SeasonMissionInfos.push_back(world::MissionInfo::Copy(m));
    // False keeps the saved LapCount and the flags restored above; true would count a lap and make
    // taken tiles pay again.
    RefreshMap(false);
}

// A tile's id is its index in the list, which GetTile relies on. A grid id without a row still
// gets a plain tile, so the later ones keep their places.
void MonopolyGame::BuildTiles() {
    _mapTiles.clear();
    const auto* map = ConfBoardGameMap::Get(MapId);
    if (!map) return;
    const int n = static_cast<int>(map->MapGirdId.size());
    for (int i = 0; i < n; ++i) {
        MonopolyMapTile tile;
        tile.Id = i;
        // Closes the ring: with 3 tiles the next ids are 1, 2 and 0.
        tile.Next = i + 1 < n ? i + 1 : 0;
        if (const auto* grid = ConfBoardGameGrid::Get(map->MapGirdId[static_cast<std::size_t>(i)])) {
            if (grid->GridType == kGridStart) {
                tile.AddBehavior(std::make_shared<StartTileBehavior>());
            } else if (grid->GridType == kGridReward) {
                std::vector<design_data::ConfigProbCount> candidates;
                // Unused reward slots in the row are skipped, so they take no share of the draw.
                for (const auto& c : grid->Reward)
                    if (c) candidates.push_back(*c);
                tile.AddBehavior(std::make_shared<RewardTileBehavior>(std::move(candidates), grid->RewardType));
            }
        }
        _mapTiles.push_back(std::move(tile));
    }
}

// Draws the tile rewards anew in both cases, but only a new lap raises LapCount and clears the
// taken flags.
void MonopolyGame::RefreshMap(bool newLap) {
    for (auto& tile : _mapTiles)
        for (const auto& behavior : tile.Behaviors()) behavior->ResetTile(tile);
    if (newLap) {
        ++LapCount;
        for (auto& tile : _mapTiles) tile.TileRewardGotFlag = false;
    }
    if (_lapRewards.empty()) return;
    const auto last = static_cast<int>(_lapRewards.size()) - 1;
    // LapCount was raised above, so this is the reward for the lap now starting. With four
    // rewards, laps 0 to 3 take their own and lap 7 takes index 3, the last.
    _curLapReward = _lapRewards[static_cast<std::size_t>(std::min(LapCount, last))];
}

// Appends in the order the behaviours ran, which is the order of playback, and drops null
// commands.
void MonopolyGame::AttachStepCommands(StepCommands& pre, StepCommands& post, const StepCommands& preAdditions,
                                      const StepCommands& postAdditions) {
    for (const auto& c : preAdditions)
        if (c) pre.push_back(c);
    for (const auto& c : postAdditions)
        if (c) post.push_back(c);
}

// Without a die nothing happens, and no event is sent. The die is taken off before the round is
// played, so the change event already goes with the lower count.
void MonopolyGame::GoDiceAndRound() {
    if (DiceCount <= 0) return;
    --DiceCount;
    ++_usedDiceCount;
    SendResourceChange();
    SendDiceUsed();
    GoRound(Random::Range(1, kMaxDiceNumber + 1), kDiceNormal);
}

// Works like GoDiceAndRound but on the remote dice and their own counter. The picked number is
// passed on unchanged, without a range check here.
void MonopolyGame::GoRemoteRound(int number) {
    if (RemoteDiceCount <= 0) return;
    --RemoteDiceCount;
    ++_usedRemoteDiceCount;
    SendResourceChange();
    SendDiceUsed();
    GoRound(number, kDiceControl);
}

void MonopolyGame::PushLapRewardOrb(const GameLapReward& reward) const {
    player::HomeManager::PushOrb(reward.rewardId, reward.rewardCount, kLapRewardNameKey, ItemFrom::EventReward,
                                 kOrbDetail, true, kOrbBeam);
}

// Walks tile by tile and gathers one RoundStep per tile. On a ring of 12 with the start at 0, a
// pawn on 10 with a roll of 4 goes to 11, then 0; the start tile blocks and ends the lap, so the
// last two points are lost and the event carries two steps.
void MonopolyGame::GoRound(int diceNumber, std::string_view diceTypeForAnalyzer) {
    if (_mapTiles.empty()) return;
    using R = TileBehaviorResult;
    MonopolyMapTile* tile = &GetTile(PawnSite);
    std::vector<RoundStep> steps;
    R result = R::ResultNoThing;
    const int lapsBefore = LapCount;
    for (int i = 1; i <= diceNumber; ++i) {
        RoundStep step;
        // Only the first step leaves a resting place, and tile still points to it here. Tiles
        // passed later are crossed, not left.
        if (i == 1)
            for (const auto& b : tile->Behaviors()) {
                StepCommands pre, post;
                b->OnPawnLeaved(*tile, pre, post);
                AttachStepCommands(step.PreCommands, step.PostCommands, pre, post);
            }
        tile = &GetTile(tile->Next);
        auto reach = [&] {
            for (const auto& b : tile->Behaviors()) {
                StepCommands pre, post;
                result = result | b->OnPawnReached(*tile, pre, post);
                AttachStepCommands(step.PreCommands, step.PostCommands, pre, post);
            }
        };
        if (i < diceNumber) {
            for (const auto& b : tile->Behaviors()) {
                StepCommands pre, post;
                result = result | b->OnPawnCross(*tile, pre, post);
                AttachStepCommands(step.PreCommands, step.PostCommands, pre, post);
            }
            // A tile that blocks a crossing pawn becomes its landing tile, so it must also react
            // as reached. That is how the start tile ends a lap in the middle of a roll.
            if (Has(result, R::ResultBlock)) reach();
        } else {
            reach();
            if (Has(result, R::ResultBlock)) reach();
        }
        step.ToId = tile->Id;
        if (Has(result, R::ResultLapConclusion)) {
            PushLapRewardOrb(_curLapReward);
            // Kept apart because RefreshMap replaces _curLapReward below, while the offer of a
            // second copy still concerns the lap just finished.
            _lastLapReward = _curLapReward;
            step.FinalCommands.push_back(std::make_shared<LapConclusionCommand>(
                _curLapReward.rewardId, _curLapReward.rewardCount, _curLapReward.rewardDoublePrice));
        }
        steps.push_back(std::move(step));
        if (Has(result, R::ResultBlock)) break;
    }
    // Taken from the tile actually reached, as a block may have cut the walk short of diceNumber.
    PawnSite = tile->Id;
    // Must run before RefreshMap, which would draw another reward for this tile. The report names
    // the lap in which the round began.
    MonopolyAnalyzer::EventUseDice(GameId, diceTypeForAnalyzer, diceNumber, lapsBefore, tile->TileRewardId,
                                   tile->TileRewardCount);
    // Waits until the walk is over, because it redraws every tile and clears the taken flags. The
    // gathered commands hold their own ids and counts and are not affected.
    if (Has(result, R::ResultLapConclusion)) RefreshMap(true);
    // Sent last, when PawnSite, LapCount and the tiles already stand for the next round. A screen
    // that wants to show the old lap must follow the steps.
    core::EventManager::Send(MonopolyRoundEvent(PawnSite, diceNumber, std::move(steps)));
}

// Sells the second copy of the last finished lap's reward. The offer is removed before the gems
// are charged, so a repeated call finds nothing and a lap can pay its second copy only once.
void MonopolyGame::AwardDoubleLapReward() {
    if (!_lastLapReward) return;
    const GameLapReward reward = *_lastLapReward;
    _lastLapReward.reset();
    if (player::PlayerManager::CostCurrency(core::CurrencyType::Gem, reward.rewardDoublePrice, true))
        PushLapRewardOrb(reward);
}

// Negative numbers count as 0, so this can only add; the Go methods are what spend dice. The
// change event is sent even if nothing was added.
void MonopolyGame::AddDiceCount(int normal, int remote) {
    DiceCount += std::max(0, normal);
    RemoteDiceCount += std::max(0, remote);
    SendResourceChange();
}

// Every list is cleared before it is filled, so the same record can be written again and again. Of
// a tile only the id and the taken flag are kept, not the drawn reward. The offer of a second lap
// reward is not kept either and ends with a reload.
void MonopolyGame::WriteTo(save::MonopolyGameArchiveInfo& saved) const {
    saved.RuntimeId = GameRuntimeId;
    saved.GameId = GameId;
    saved.GameBaseSeed = _baseSeed;
    saved.ValidTimeStart = ValidStartTime;
    saved.ValidTimeEnd = ValidEndTime;
    saved.Tiles.clear();
    for (const auto& tile : _mapTiles) {
        save::MonopolyGameArchiveInfo::TileArchiveInfo t;
        t.Id = tile.Id;
        t.IsGot = tile.TileRewardGotFlag;
        saved.Tiles.push_back(t);
    }
    saved.PawnSite = PawnSite;
    saved.DiceCount = DiceCount;
    saved.RemoteDiceCount = RemoteDiceCount;
    saved.LapCount = LapCount;
    saved.GiftFlags = GiftFlags;
    saved.IsClaimedAdBundle = IsClaimedAdBundle;
    saved.UsedDiceCount = _usedDiceCount;
    saved.UsedRemoteDiceCount = _usedRemoteDiceCount;
    saved.CompleteMissionCount = _completeMissionCount;
    saved.DailyMissionValidTime = DailyMissionValidTime;
    saved.DailyMissions.clear();
    for (const auto& m : DailyMissionInfos) saved.DailyMissions.push_back(world::MissionInfo::Copy(m));
    saved.SeasonMissions.clear();
    for (const auto& m : SeasonMissionInfos) saved.SeasonMissions.push_back(world::MissionInfo::Copy(m));
}

}  // namespace torv::live_events
