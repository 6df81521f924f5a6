#include "bot.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace torv::drive {
namespace {

/// Puts a quest table of one mission in place of the loaded one.
void OneQuest(int id, design_data::QuestType type, std::vector<std::int32_t> certain = {}) {
    design_data::ConfQuest::Data.Reset(1);
    design_data::ConfQuest row;
    row.ID = id;
    row.Type = type;
    row.CertainID = std::move(certain);
    design_data::ConfQuest::Data.Add(row);
}

using Json = nlohmann::ordered_json;
using Kind = BotMove::Kind;

/// Two flowers side by side at (2,2) and (3,2), a third at (0,0); land free around them, dead
/// land below the pair.
BotBoard Meadow() {
    BotBoard board;
    for (glm::ivec2 at : {glm::ivec2{2, 2}, {3, 2}, {0, 0}}) board.pieces.push_back({at, 11, true, false});
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (!(x == 2 && y == 2) && !(x == 3 && y == 2) && !(x == 0 && y == 0)) board.free.insert({x, y});
    board.dead.insert({3, 3});
    return board;
}

Json Camp(const char* extra = "{}") {
    Json state = Json::parse(R"({"world": "Map_0000", "screens": ["HomeMainUI"], "guide": {"current": 0},
        "missions": [{"done": false}, {"done": false}, {"done": false}], "missionCard": {"shown": false, "slot": 0},
        "worldScreens": {"fogPanels": {}}})");
    state.merge_patch(Json::parse(extra));
    return state;
}

TEST(Bot, TheTutorialGoesFirstTalkBeforeHandBeforeMask) {
    const struct {
        const char* state;
        Kind kind;
        const char* from;
        const char* to;
    } cases[] = {
        {R"({"screens": ["TalkUI"], "guide": {"current": 100002, "mask": {"hole": {"x": 5, "y": 6}}}})", Kind::Tap,
         "talkui", ""},
        {R"({"screens": ["NewNpcShowUI"], "guide": {"current": 100002, "mask": {"hole": {"x": 5, "y": 6}}}})",
         Kind::Tap, "newnpcshowui/Content/Mask", ""},
        // A task chest opened just before a card still stands over it: it is closed first.
        {R"({"screens": ["WorldQuestBoxUI", "NewNpcShowUI"], "guide": {"current": 0}})", Kind::Tap,
         "worldquestboxui/Dialog/OkButton", ""},
        {R"({"screens": ["WorldQuestBoxUI", "NewResourceChestUI"], "guide": {"current": 0}})", Kind::Tap,
         "worldquestboxui/Dialog/OkButton", ""},
        {R"({"guide": {"current": 100607, "hand": {"kind": "drag", "from": {"x": 1, "y": 2}, "to": {"x": 3, "y": 4}},
             "mask": {"hole": {"x": 5, "y": 6}}}})",
         Kind::Drag, "px:1,2", "px:3,4"},
        {R"({"guide": {"current": 100603, "hand": {"kind": "tap", "at": {"x": 7, "y": 8}}}})", Kind::Tap, "px:7,8", ""},
        {R"({"guide": {"current": 100301, "sceneHands": [{"x": 9, "y": 10, "doubleTap": true}]}})", Kind::DoubleTap,
         "px:9,10", ""},
        {R"({"guide": {"current": 100101, "mask": {"hole": {"x": 5, "y": 6}, "closing": false}}})", Kind::Tap, "px:5,6",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Bot bot(1);
        const BotMove move = bot.Decide(Camp(c.state), Meadow(), {});
        EXPECT_EQ(move.kind, c.kind);
        EXPECT_EQ(move.from, c.from);
        EXPECT_EQ(move.to, c.to);
    }
}

TEST(Bot, ClosesADialogThatLiesOverTheSpotTheHandTapsOnlyOnceTappingThereHasDoneNothing) {
    // The hand points at the shop's close button; a stray touch opened a purchase question over it.
    const Json state = Camp(R"({"guide": {"current": 100606, "hand": {"kind": "tap", "at": {"x": 688, "y": 1073}}}})");
    const std::vector<BotButton> question = {{"CloseButton", {645, 460}}, {"BuyButton", {360, 830}}};
    const std::vector<BotButton> shop = {{"CloseButton", {688, 1073}}, {"Tab1", {200, 900}}};
    Bot bot(1);
    std::vector<std::string> moves;
    for (int round = 0; round < 4; ++round) moves.push_back(bot.Decide(state, Meadow(), question).from);
    EXPECT_EQ(moves, (std::vector<std::string>{"px:688,1073", "px:688,1073", "px:688,1073", "px:645,460"}));
    // With the shop itself on top, the hand's spot is one of its buttons: the hand is followed.
    Bot other(1);
    for (int round = 0; round < 5; ++round) EXPECT_EQ(other.Decide(state, Meadow(), shop).from, "px:688,1073");
}

TEST(Bot, AnswersAnAdvertOverTheTutorialsTalkBeforeTheTalk) {
    // A stray touch started an advert while the guide spoke; its card covers the talk.
    const Json state = Camp(R"({"screens": ["TalkUI"], "guide": {"current": 100703}})");
    std::vector<BotButton> card = {{"Skip", {200, 300}, true}, {"Close", {360, 330}, true}};
    Bot bot(1);
    EXPECT_EQ(bot.Decide(state, Meadow(), card).from, "px:360,330") << "watched to its end, not skipped";
    for (BotButton& button : card) button.overAll = false;
    Bot other(1);
    EXPECT_EQ(other.Decide(state, Meadow(), card).from, "talkui") << "an ordinary dialog waits for the talk";
}

TEST(Bot, AClosingMaskIsNoTargetAndTheBoardIsPlayedOnceTheStepHasSettled) {
    Bot bot(1);
    Json state =
        Camp(R"({"time": 10, "guide": {"current": 100103, "mask": {"hole": {"x": 5, "y": 6}, "closing": true}}})");
    EXPECT_EQ(bot.Decide(state, Meadow(), {}).kind, Kind::Wait) << "a new step may show its hand in a moment";
    state["time"] = 12;
    const BotMove move = bot.Decide(state, Meadow(), {});
    EXPECT_EQ(move.kind, Kind::Drag) << move.why;
}

TEST(Bot, FollowsTheMergeHintAndReachesForOneOutOfView) {
    BotBoard lone;
    lone.pieces.push_back({{0, 0}, 11, true, false});
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (x || y) lone.free.insert({x, y});
    const struct {
        const char* name;
        BotBoard board;
        glm::ivec2 from, to;
        const char* why;
        const char* target;
    } cases[] = {
        {"in view, before the bot's own merge", Meadow(), {0, 0}, {4, 2}, "the merge hint", "tile:4,2"},
        {"the drop holds another piece", Meadow(), {0, 0}, {3, 2}, "the merge hint", "tile:3,2"},
        {"the drop out of view", lone, {0, 0}, {9, 2}, "towards the merge hint", "tile:5,2"},
        {"the piece out of view", lone, {20, 20}, {21, 20}, "look for the merge hint", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json state = Camp();
        // Screen points of the pair: the out-of-view one lies well to the right of a 720 x 1280 view.
        const float off = c.from.x >= 20 ? 1400.f : 300.f;
        state["guide"]["mergeHints"] = {{{"element", 11},
                                         {"from", {c.from.x, c.from.y}},
                                         {"to", {c.to.x, c.to.y}},
                                         {"fromAt", {{"x", off}, {"y", 640}}},
                                         {"toAt", {{"x", off + 60}, {"y", 640}}}}};
        Bot bot(1);
        const BotMove move = bot.Decide(state, c.board, {});
        EXPECT_EQ(move.kind, Kind::Drag);
        EXPECT_EQ(move.why, c.why);
        if (c.target) EXPECT_EQ(move.to, c.target);
    }
}

TEST(Bot, ZoomsOutWhenThePieceAndItsDropCannotShareTheView) {
    // The piece in view at the left, its drop 1,100 px away to the right: more than the board's
    // part of a 720 x 1280 screen holds.
    BotBoard board;
    board.pieces.push_back({{0, 0}, 11, true, false, false, {200, 640}});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x || y) board.free.insert({x, y});
    Json state = Camp(R"({"camera": {"size": 9}})");
    state["guide"]["mergeHints"] = {{{"element", 11},
                                     {"from", {0, 0}},
                                     {"to", {14, 0}},
                                     {"fromAt", {{"x", 200}, {"y", 640}}},
                                     {"toAt", {{"x", 1300}, {"y", 640}}}}};
    Bot bot(1);
    const BotMove pinch = bot.Decide(state, board, {});
    ASSERT_EQ(pinch.kind, Kind::Pinch) << pinch.why;
    EXPECT_LT(pinch.factor, 1.f) << "the fingers come together";
    EXPECT_GE(pinch.factor, 0.5f);
    for (const float sign : {-1.f, 1.f}) {
        const glm::vec2 finger = glm::vec2(360, 640) + pinch.spread * sign;
        EXPECT_GT(glm::length(finger - board.pieces[0].at), 70.f) << "no finger comes down on the piece";
    }
    // The view went no further out: the piece is carried towards its drop instead.
    const BotMove next = bot.Decide(state, board, {});
    EXPECT_EQ(next.kind, Kind::Drag);
    EXPECT_EQ(next.why, "towards the merge hint");
    // It did go out: once the pair fits, the view brings it to the middle before the drag.
    state["camera"]["size"] = 14;
    state["guide"]["mergeHints"][0]["fromAt"]["x"] = 500;
    state["guide"]["mergeHints"][0]["toAt"]["x"] = 1000;
    EXPECT_EQ(bot.Decide(state, board, {}).why, "look for the merge hint");
}

TEST(Bot, BringsAViewLeftFarOutBackInBeforeItMergesAndLooksNoFartherOut) {
    // Three flowers to merge, the camp seen from so far that its pieces are too small to pick up.
    Bot bot(1);
    const BotMove far = bot.Decide(Camp(R"({"camera": {"size": 40}})"), Meadow(), {});
    ASSERT_EQ(far.kind, Kind::Pinch) << far.why;
    EXPECT_GT(far.factor, 1.f) << "the fingers move apart";
    EXPECT_EQ(bot.Decide(Camp(R"({"camera": {"size": 9}})"), Meadow(), {}).why, "merge three 11");
    // A merge hint being reached may take the view that far: it is left be.
    Json hinted = Camp(R"({"camera": {"size": 40}})");
    hinted["guide"]["mergeHints"] = {{{"element", 11}, {"from", {0, 0}}, {"to", {1, 2}}}};
    EXPECT_NE(Bot(1).Decide(hinted, Meadow(), {}).why, "zoom back in to play");
}

TEST(Bot, LooksForTheIslandFromOpenGroundAndNotFromAPiece) {
    // The island lies off to the right; the natural start of the pan holds a piece that cannot move.
    BotBoard board;
    board.pieces.push_back({{3, 3}, 12, false, false, false, {660, 640}});
    board.known = {{3, 3}, {30, 3}};
    board.knownAt = {1400, 640};
    Bot bot(1);
    const BotMove move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_EQ(move.why, "look for the island");
    EXPECT_NE(move.from, "px:660,640");
    EXPECT_TRUE(move.from.starts_with("px:")) << move.from;
    // The island did not come nearer (something took the press): the next pans start elsewhere.
    const BotMove again = bot.Decide(Camp(), board, {});
    EXPECT_EQ(again.why, "look for the island");
    EXPECT_NE(again.from, move.from);
    EXPECT_NE(bot.Decide(Camp(), board, {}).from, again.from);
}

TEST(Bot, BringsAProducerUnderTheButtonsIntoReachWhenIdle) {
    // Open land in view and nothing on it to play; a producer stands under the folded buttons.
    BotBoard board;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board.free.insert({x, y});
    board.known = {{9, 9}};
    board.hiddenProducers = {{680, 900}};
    Bot bot(1);
    BotMove move;
    for (int round = 0; round < 10 && move.kind == Kind::Wait; ++round) move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_EQ(move.why, "bring a producer into reach");
    // The drag moves the view the way that brings the producer towards the middle: to the left and down.
    const auto point = [](const std::string& target) {
        const auto comma = target.find(',');
        return glm::vec2(std::stof(target.substr(3, comma - 3)), std::stof(target.substr(comma + 1)));
    };
    const glm::vec2 way = point(move.to) - point(move.from);
    EXPECT_LT(way.x, 0);
    EXPECT_LT(way.y, 0);
}

TEST(Bot, BringsTheThirdBesideAPairAndMergesOnDeadLandWhenItCan) {
    Bot bot(1);
    const BotMove move = bot.Decide(Camp(), Meadow(), {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_EQ(move.from, "tile:0,0");
    EXPECT_EQ(move.to, "tile:3,3") << "the one free neighbour of the pair on dead land";
}

TEST(Bot, WithMergingOnlyOntoAPieceItDropsTheThirdOntoThePair) {
    // A drop beside the pair merges nothing then, and the missions that ask for merges wait.
    BotBoard board = Meadow();
    board.dropOnto = true;
    Bot bot(1);
    const BotMove move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_EQ(move.from, "tile:0,0");
    EXPECT_EQ(move.to, "tile:2,2");
}

/// Pieces of kind 11 at `at` on open land of 7 x 7.
BotBoard Field(std::initializer_list<glm::ivec2> at) {
    BotBoard board;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) board.free.insert({x, y});
    for (glm::ivec2 tile : at) {
        board.pieces.push_back({tile, 11, true, false});
        board.free.erase({tile.x, tile.y});
    }
    return board;
}

TEST(Bot, EggsUnderTheMergeOfFiveAreGatheredUntilFiveMergeAndOnlyOntoThemWithMergingOnlyOntoAPiece) {
    // A row of four at (1..4,2) and a fifth at (0,5); a pair at (2,2),(3,2) with three more apart.
    const auto row = [] { return Field({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {0, 5}}); };
    const auto pairAndThree = [] { return Field({{2, 2}, {3, 2}, {0, 5}, {6, 6}, {6, 0}}); };
    const auto heldApart = [&] {
        BotBoard board = pairAndThree();
        board.pieces.back().held = true;  // (6,0) cannot move: the others come to it
        return board;
    };
    const auto four = [] { return Field({{2, 2}, {3, 2}, {0, 5}, {6, 6}}); };
    enum class Drop { Free, OntoAPiece, BesideTheHeld };
    const struct {
        const char* name;
        BotBoard board;
        bool egg, five, onto;
        const char* why;  // empty: no move of the pieces at all
        Drop drop;
    } cases[] = {
        {"the fifth egg joins the row", row(), true, true, false, "merge five 11", Drop::Free},
        {"the fifth egg is dropped onto the row", row(), true, true, true, "merge five 11", Drop::OntoAPiece},
        {"a third egg only gathers", pairAndThree(), true, true, false, "gather 11", Drop::Free},
        {"a third egg gathers beside the pair, not onto it", pairAndThree(), true, true, true, "gather 11", Drop::Free},
        {"eggs gather beside the one withered land holds", heldApart(), true, true, false, "gather 11",
         Drop::BesideTheHeld},
        {"without the setting eggs merge by three", pairAndThree(), true, false, false, "merge three 11", Drop::Free},
        {"what is no egg merges by three under it", pairAndThree(), false, true, false, "merge three 11", Drop::Free},
        {"four eggs are left be", four(), true, true, false, "", Drop::Free},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        if (c.egg) c.board.eggs.insert(11);
        c.board.mergeFive = c.five;
        c.board.dropOnto = c.onto;
        Bot bot(1);
        const BotMove move = bot.Decide(Camp(), c.board, {});
        if (!*c.why) {
            EXPECT_TRUE(move.why.find("merge") == std::string::npos && move.why.find("gather") == std::string::npos &&
                        move.why.find("pair up") == std::string::npos)
                << move.why;
            continue;
        }
        ASSERT_EQ(move.kind, Kind::Drag);
        EXPECT_EQ(move.why, c.why);
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(move.to.c_str(), "tile:%d,%d", &x, &y), 2) << move.to;
        EXPECT_EQ(!c.board.free.contains({x, y}), c.drop == Drop::OntoAPiece) << move.to;
        if (c.drop == Drop::BesideTheHeld) EXPECT_EQ(std::abs(x - 6) + std::abs(y - 0), 1) << move.to;
    }
}

TEST(Bot, NeverPicksUpAPieceHeldByWitheredLandButMergesOntoIt) {
    // A press on a held piece moves the view; a piece of its kind dropped beside it merges with it.
    BotBoard heldPair = Meadow();
    heldPair.pieces[0].held = heldPair.pieces[1].held = true;
    Bot bot(1);
    BotMove move = bot.Decide(Camp(), heldPair, {});
    EXPECT_EQ(move.from, "tile:0,0");
    EXPECT_EQ(move.to, "tile:3,3");
    BotBoard heldThird = Meadow();
    heldThird.pieces[2].held = true;
    Bot other(1);
    move = other.Decide(Camp(), heldThird, {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_NE(move.from, "tile:0,0");
}

TEST(Bot, APieceBesideOneHeldByWitheredLandWaitsThereForAThird) {
    // Held (2,2) with its partner at (2,3) beside it, hemmed in; another of the kind at (5,5)
    // with room: pairing the partner off there would leave the land its piece.
    BotBoard board;
    board.pieces.push_back({{2, 2}, 11, true, false, false, {}, true});
    board.pieces.push_back({{2, 3}, 11, true, false});
    board.pieces.push_back({{5, 5}, 11, true, false});
    const std::set<std::pair<int, int>> hemmed = {{1, 2}, {3, 2}, {2, 1}, {1, 3}, {3, 3}, {2, 4}};
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            if (!hemmed.contains({x, y}) && !(x == 2 && (y == 2 || y == 3)) && !(x == 5 && y == 5))
                board.free.insert({x, y});
    Bot bot(1);
    EXPECT_NE(bot.Decide(Camp(), board, {}).from, "tile:2,3");
}

TEST(Bot, FourStandingTogetherWaitForAFifthRatherThanLoseOneToAMergeOfThree) {
    // Four in a row at (1..4,2) and a fifth at (0,5): taking one from the row for a merge of three
    // would leave one piece over, where the fifth brought beside the row makes two.
    BotBoard board;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board.free.insert({x, y});
    for (glm::ivec2 at : {glm::ivec2{1, 2}, {2, 2}, {3, 2}, {4, 2}, {0, 5}}) {
        board.pieces.push_back({at, 11, true, false});
        board.free.erase({at.x, at.y});
    }
    Bot bot(1);
    const BotMove move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.from, "tile:0,5");
    // While mist lifts the board waits: what it holds may be the fifth.
    board.pieces.pop_back();
    board.mistLifting = true;
    Bot waiting(1);
    EXPECT_EQ(waiting.Decide(Camp(), board, {}).kind, Kind::Wait);
}

TEST(Bot, CarriesAKeyToItsSealOnceTheSealIsInReach) {
    BotBoard board;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board.free.insert({x, y});
    board.pieces.push_back({{5, 4}, 77, false, false, false, {500, 500}});
    board.seals.push_back({77, {3, 2}, {360, 640}});
    Bot bot(1);
    BotMove move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_EQ(move.from, "tile:5,4");
    EXPECT_EQ(move.to, "tile:3,2");
    // A key on one seal is breaking it, and is not carried off to the next.
    BotBoard breaking = board;
    breaking.seals.push_back({77, {5, 4}, {500, 500}});
    EXPECT_EQ(Bot(1).Decide(Camp(), breaking, {}).kind, Kind::Wait);
    // A seal beyond the screen's edge is brought in first; a key of another kind breaks nothing.
    board.seals.front().at = {360, 1250};
    EXPECT_EQ(Bot(1).Decide(Camp(), board, {}).why, "bring the seal at 3,2 into reach");
    board.seals.front().key = 78;
    EXPECT_EQ(Bot(1).Decide(Camp(), board, {}).kind, Kind::Wait);
}

TEST(Bot, CollectsARewardOrbAndSendsACreatureAfterAnEnemy) {
    BotBoard board;
    board.orbs.push_back({0, {300, 500}});
    board.enemies.push_back({7, {400, 600}});
    Bot bot(1);
    BotMove move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.kind, Kind::Tap);
    EXPECT_EQ(move.from, "px:300,500");
    board.orbs.clear();
    move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.kind, Kind::DoubleTap);
    EXPECT_EQ(move.from, "npc:7");
}

TEST(Bot, PairsUpFirstWhenNoTwoStandSideBySide) {
    BotBoard board = Meadow();
    board.pieces[1].tile = {5, 5};
    board.free.insert({3, 2});
    board.free.erase({5, 5});
    Bot bot(1);
    const BotMove move = bot.Decide(Camp(), board, {});
    ASSERT_EQ(move.kind, Kind::Drag);
    EXPECT_NE(move.why.find("pair up"), std::string::npos) << move.why;
}

TEST(Bot, OpensTheFogItCanAffordButNeverAPaidChunk) {
    BotBoard board;
    board.paidFog = {280};
    Bot bot(1);
    EXPECT_EQ(bot.Decide(Camp(R"({"worldScreens": {"fogPanels": {"280": {"ready": true}}}})"), board, {}).kind,
              Kind::Wait);
    const BotMove move = bot.Decide(
        Camp(R"({"worldScreens": {"fogPanels": {"280": {"ready": true}, "2": {"ready": true}}}})"), board, {});
    EXPECT_EQ(move.from, "WorldFogChunkNormalUI_2/Tap");
}

// A ready panel under the bottom bar is brought into reach before the tap: a tap there would
// press the button over it, again and again.
TEST(Bot, BringsAReadyFogPanelOutFromUnderTheButtonsBeforeTappingIt) {
    BotBoard board;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board.free.insert({x, y});
    const Json ready = Camp(R"({"worldScreens": {"fogPanels": {"13": {"ready": true}}}})");
    Bot bot(1);
    board.fogTapAt[13] = {165, 100};
    const BotMove pan = bot.Decide(ready, board, {});
    EXPECT_EQ(pan.kind, Kind::Drag);
    EXPECT_EQ(pan.why, "bring fog 13 into reach");
    // Beside the buttons down the right, as low as the offers reach.
    board.fogTapAt[13] = {660, 640};
    EXPECT_EQ(bot.Decide(ready, board, {}).why, "bring fog 13 into reach");
    board.fogTapAt[13] = {360, 640};
    EXPECT_EQ(bot.Decide(ready, board, {}).from, "px:360,640");
    // A piece behind the middle of the panel would take the press: the panel is pressed beside it.
    board.pieces.push_back({{2, 2}, 9, false, false, false, {360, 640}});
    EXPECT_EQ(bot.Decide(ready, board, {}).from, "px:320,640");
}

// Far out and crowded, no pan can start: the panel waits for the view to come back in, rather
// than taking a tap that lands on the bar over it.
TEST(Bot, ZoomsBackInBeforeAFogPanelAndNeverTapsOneOutOfReach) {
    const Json ready = Camp(R"({"worldScreens": {"fogPanels": {"21": {"ready": true}}}, "camera": {"size": 40}})");
    BotBoard open;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) open.free.insert({x, y});
    open.fogTapAt[21] = {360, 640};
    Bot bot(1);
    EXPECT_EQ(bot.Decide(ready, open, {}).why, "zoom back in to play");

    BotBoard crowded = open;
    for (float x = 0; x < 720; x += 50)
        for (float y = 0; y < 1280; y += 50) crowded.pieces.push_back({{0, 0}, 9, false, false, false, {x, y}});
    crowded.fogTapAt[21] = {360, 1150};
    Json near = ready;
    near["camera"]["size"] = 9;
    Bot other(1);
    for (int round = 0; round < 5; ++round) EXPECT_NE(other.Decide(near, crowded, {}).why, "open fog 21") << round;
}

TEST(Bot, MovesAFinishedMissionOnOnlyWhileNoGuideRuns) {
    BotBoard board;
    Bot bot(1);
    const char* done = R"({"missions": [{"done": false}, {"done": true}, {"done": false}]})";
    Json guided = Camp(done);
    guided["guide"]["current"] = 100300;
    EXPECT_EQ(bot.Decide(guided, board, {}).kind, Kind::Wait) << "the tutorial leads now";
    EXPECT_EQ(bot.Decide(Camp(done), board, {}).from, "Mission1");
    Json card = Camp(done);
    card["missionCard"] = {{"shown", true}, {"slot", 1}};
    EXPECT_EQ(bot.Decide(card, board, {}).from, "Sub/Next");
}

TEST(Bot, AnswersADialogWithItsPlainestButton) {
    const struct {
        std::vector<std::string> names;
        const char* chosen;
    } cases[] = {
        {{"CloseButton", "AdButton", "StartButton"}, "StartButton"},
        {{"GemButton", "CloseButton", "Reward2"}, "Reward2"},
        {{"GemButton", "CloseButton"}, "CloseButton"},
        {{"GemButton", "AdButton"}, nullptr},
        // The test store's sheet offers only the purchase: it is turned down.
        {{"Buy", "Cancel"}, "Cancel"},
        {{"BtnDeleteAll", "BtnClamAll", "BtnClose"}, "BtnClamAll"},
    };
    for (const auto& c : cases) {
        std::vector<BotButton> buttons;
        for (std::size_t i = 0; i < c.names.size(); ++i) buttons.push_back({c.names[i], {static_cast<float>(i), 0.f}});
        Bot bot(1);
        const BotMove move = bot.Decide(Camp(), BotBoard{}, buttons);
        if (!c.chosen) {
            EXPECT_EQ(move.kind, Kind::Wait) << "no touch that costs";
            continue;
        }
        EXPECT_EQ(move.why, std::string("dialog: ") + c.chosen);
    }
}

// An offer that opens over a card holding the world must be answered first: the card under it
// takes no tap, and tapping it again and again would hold the bot for good.
TEST(Bot, AnswersADialogOverACardBeforeTheCard) {
    const std::vector<BotButton> offer = {{"BuyButton", {1, 0}}, {"CloseButton", {2, 0}}};
    Bot bot(1);
    EXPECT_EQ(bot.Decide(Camp(R"({"screens": ["NewResourceChestUI", "ContinuousBundleUI", "RewardOrbOverlayUI"]})"),
                         Meadow(), offer)
                  .why,
              "dialog: CloseButton");
    // Once the offer has gone, or with only labels over it, the card goes on at a tap.
    EXPECT_EQ(bot.Decide(Camp(R"({"screens": ["NewResourceChestUI", "WorldNpcTalkTextUI", "RewardOrbOverlayUI"]})"),
                         Meadow(), {})
                  .from,
              "newresourcechestui/Content/Mask");
}

TEST(Bot, LeavesADialogThatTheSameAnswerDoesNotClose) {
    // A mailbox already emptied: its claim button still answers, and nothing changes.
    const std::vector<BotButton> mailbox = {{"BtnClamAll", {1, 0}}, {"BtnClose", {2, 0}}};
    Bot bot(1);
    std::vector<std::string> answers;
    for (int round = 0; round < 5; ++round) answers.push_back(bot.Decide(Camp(), BotBoard{}, mailbox).why);
    EXPECT_EQ(answers, (std::vector<std::string>{"dialog: BtnClamAll", "dialog: BtnClamAll", "dialog: BtnClamAll",
                                                 "dialog: BtnClose", "dialog: BtnClose"}));
    // A letter opened from the list and closed again counts as the same answer, however the two
    // dialogs take turns.
    Bot mail(1);
    const std::vector<BotButton> list = {{"Mail0", {1, 0}}, {"BtnClose", {2, 0}}};
    const std::vector<BotButton> letter = {{"BtnAction", {1, 0}}};
    std::vector<std::string> turns;
    for (int round = 0; round < 4; ++round) {
        turns.push_back(mail.Decide(Camp(), BotBoard{}, list).why);
        mail.Decide(Camp(), BotBoard{}, letter);
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"dialog: Mail0", "dialog: Mail0", "dialog: Mail0", "dialog: BtnClose"}));
    // A moment with no dialog, as between two levels' results, starts the count again.
    Bot other(1);
    const std::vector<BotButton> card = {{"ContinueButton", {1, 0}}, {"CloseButton", {2, 0}}};
    for (int round = 0; round < 6; ++round) {
        EXPECT_EQ(other.Decide(Camp(), BotBoard{}, card).why, "dialog: ContinueButton") << round;
        other.Decide(Camp(), BotBoard{}, {});
    }
}

TEST(Bot, DoesNotAgainGiveTheAnswerThatLedToAPurchaseSheet) {
    // The paid mist's dialog: its unlock brings up the store's sheet, which is turned down.
    const std::vector<BotButton> paid = {{"UnlockButton", {1, 0}}, {"CloseButton", {2, 0}}};
    const std::vector<BotButton> sheet = {{"Buy", {1, 0}}, {"Cancel", {2, 0}}};
    Bot bot(1);
    EXPECT_EQ(bot.Decide(Camp(), BotBoard{}, paid).why, "dialog: UnlockButton");
    EXPECT_EQ(bot.Decide(Camp(), BotBoard{}, sheet).why, "dialog: Cancel");
    EXPECT_EQ(bot.Decide(Camp(), BotBoard{}, paid).why, "dialog: CloseButton");
}

TEST(Bot, TriesALostLevelAgainFromTheMapOnceItHasSettled) {
    const char* map = R"({"world": null, "level": null, "levelsPassed": [1000, 1001],
        "levelMap": {"open": true, "locateDone": true, "located": 1002}})";
    Bot bot(1);
    Json state = Camp(map);
    state["time"] = 10.0;
    EXPECT_EQ(bot.Decide(state, BotBoard{}, {}).kind, Kind::Wait) << "the map has only just come back";
    state["time"] = 13.5;
    const BotMove move = bot.Decide(state, BotBoard{}, {});
    EXPECT_EQ(move.kind, Kind::Tap);
    EXPECT_EQ(move.from, "levelmapnewui/View/Viewport/Content/PointContent/LevelMapPoint1002/Content/IconRoot");

    // A passed level, a lesson leading, or a map still gliding are left alone.
    for (const char* other : {R"({"levelsPassed": [1000, 1001, 1002]})", R"({"guide": {"current": 200600}})",
                              R"({"levelMap": {"locateDone": false}})"}) {
        Bot fresh(1);
        Json then = Camp(map);
        then.merge_patch(Json::parse(other));
        then["time"] = 10.0;
        fresh.Decide(then, BotBoard{}, {});
        then["time"] = 20.0;
        EXPECT_NE(fresh.Decide(then, BotBoard{}, {}).why, "play level 1002") << other;
    }
}

/// Two levels that cost 10 energy each and two creatures, one that merges and one that does not,
/// in place of the tables for as long as it lives.
struct SmallTables {
    SmallTables() : levels(design_data::ConfLevel::Data), npcs(design_data::ConfNpc::Data) {
        design_data::ConfLevel::Data.Reset(2);
        for (int id : {1000, 1001}) {
            design_data::ConfLevel row;
            row.ID = id;
            row.CommonPower = 10;
            design_data::ConfLevel::Data.Add(row);
        }
        design_data::ConfNpc::Data.Reset(2);
        for (int id : {2001, 2002}) {
            design_data::ConfNpc row;
            row.ID = id;
            row.isMerge = id == 2001;
            design_data::ConfNpc::Data.Add(row);
        }
    }
    ~SmallTables() {
        design_data::ConfLevel::Data = levels;
        design_data::ConfNpc::Data = npcs;
    }
    decltype(design_data::ConfLevel::Data) levels;
    decltype(design_data::ConfNpc::Data) npcs;
};

/// The camp after the tutorial's last lesson, with the levels and the book open.
Json AfterTheTutorial(const char* extra) {
    Json state = Camp(R"({"guidesDone": [2008], "features": {"Level": true, "Book": true}, "time": 100.0,
        "levelsUnlocked": [1000, 1001], "levelsPassed": [1000], "energy": 100})");
    state.merge_patch(Json::parse(extra));
    return state;
}

TEST(Bot, AfterTheTutorialGoesNowAndThenToALevelItHasEnergyFor) {
    const SmallTables tables;
    const struct {
        const char* state;
        const char* tap;
    } cases[] = {
        {"{}", "navigationui/Content/NavLevel/Button"}, {R"({"energy": 3})", ""},
        {R"({"levelsPassed": [1000, 1001]})", ""},      {R"({"guidesDone": [1001]})", ""},
        {R"({"features": {"Level": false}})", ""},      {R"({"guide": {"current": 200600}})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Bot bot(1);
        EXPECT_EQ(bot.Decide(AfterTheTutorial(c.state), BotBoard{}, {}).from, c.tap);
    }
    Bot bot(1);
    bot.Decide(AfterTheTutorial("{}"), BotBoard{}, {});
    EXPECT_EQ(bot.Decide(AfterTheTutorial(R"({"time": 200.0})"), BotBoard{}, {}).from, "") << "not at every turn";
    EXPECT_EQ(bot.Decide(AfterTheTutorial(R"({"time": 400.0})"), BotBoard{}, {}).from,
              "navigationui/Content/NavLevel/Button");
}

TEST(Bot, PlaysAWonLevelAgainWhileACampMissionWaitsForAWin) {
    const SmallTables tables;
    const auto quests = design_data::ConfQuest::Data;
    OneQuest(300011, design_data::QuestType::FinishLevel);
    const char* allWon = R"({"levelsPassed": [1000, 1001]})";
    EXPECT_EQ(Bot(1).Decide(AfterTheTutorial(allWon), BotBoard{}, {}).from, "");
    Json waiting = AfterTheTutorial(allWon);
    waiting["missions"][2] = Json::parse(R"({"id": 300011, "done": false})");
    EXPECT_EQ(Bot(1).Decide(waiting, BotBoard{}, {}).from, "navigationui/Content/NavLevel/Button");
    Json newOne = waiting;
    newOne["levelsUnlocked"].push_back(1002);
    newOne["levelMap"] = Json::parse(R"({"open": true, "locateDone": true, "located": 1001})");
    newOne["world"] = nullptr;
    newOne["level"] = nullptr;
    Bot onTheMap(1);
    onTheMap.Decide(waiting, BotBoard{}, {});  // the camp's mission is noted
    onTheMap.Decide(newOne, BotBoard{}, {});
    newOne["time"] = 104.0;
    EXPECT_NE(onTheMap.Decide(newOne, BotBoard{}, {}).why, "play level 1001") << "a new level goes first";
    waiting["missions"][2]["done"] = true;
    EXPECT_NE(Bot(1).Decide(waiting, BotBoard{}, {}).from, "navigationui/Content/NavLevel/Button")
        << "the mission is done";
    design_data::ConfQuest::Data = quests;
}

TEST(Bot, PlaysTheLevelTheMapWaitsOnOrGoesBackToTheCampAndGivesUpALevelItCannotWin) {
    const SmallTables tables;
    const char* map =
        R"({"world": null, "level": null, "levelMap": {"open": true, "locateDone": true, "located": 1001}})";
    auto settled = [&](const char* extra) {
        Bot bot(1);
        Json state = AfterTheTutorial(map);
        state.merge_patch(Json::parse(extra));
        bot.Decide(state, BotBoard{}, {});
        state["time"] = 104.0;
        return bot.Decide(state, BotBoard{}, {}).from;
    };
    const std::string point = "levelmapnewui/View/Viewport/Content/PointContent/LevelMapPoint1001/Content/IconRoot";
    EXPECT_EQ(settled("{}"), point);
    EXPECT_EQ(settled(R"({"energy": 3})"), "navigationui/Content/NavCamp");
    EXPECT_EQ(settled(R"({"levelsPassed": [1000, 1001]})"), "navigationui/Content/NavCamp");

    // Ten minutes into the level without a win: back, then the quit dialog's reset, confirmed:
    // kept, the board it could not win would come back as it was on the next try.
    Bot bot(1);
    Json playing = AfterTheTutorial(R"({"world": "Map_1001", "level": {"id": 1001, "elapsed": 200, "over": false}})");
    EXPECT_NE(bot.Decide(playing, BotBoard{}, {}).from, "navigationui/Content/NavBack");
    playing["level"]["elapsed"] = 601;
    EXPECT_EQ(bot.Decide(playing, BotBoard{}, {}).from, "navigationui/Content/NavBack");
    playing["screens"].push_back("ExitCommonLevelUi");
    const std::vector<BotButton> quit = {
        {"Button0", {200, 600}}, {"Button1", {360, 600}}, {"Button2", {520, 600}}, {"CloseButton", {640, 900}}};
    EXPECT_EQ(bot.Decide(playing, BotBoard{}, quit).from, "px:520,600");
    playing["screens"].push_back("MessageBoxUI");
    const std::vector<BotButton> sure = {{"Button1", {220, 450}}, {"Button2", {500, 450}}};
    EXPECT_EQ(bot.Decide(playing, BotBoard{}, sure).from, "px:220,450");
    // Given up, the level is not played again: the map leads back to the camp.
    Json back = AfterTheTutorial(map);
    bot.Decide(back, BotBoard{}, {});
    back["time"] = 104.0;
    EXPECT_EQ(bot.Decide(back, BotBoard{}, {}).from, "navigationui/Content/NavCamp");
}

TEST(Bot, ScrollsTheLevelMapInShorterDragsEachTimeTheMarkerSwingsPastTheMiddle) {
    // The way from the middle of the screen to the marker, as the map leaves it after each drag:
    // far below, then flung past the middle and back again, then for another level.
    const struct {
        int level;
        glm::vec2 way, drag;
    } steps[] = {
        {2002, {0, 2000}, {0, 400}},   // far off: a full drag
        {2002, {0, 900}, {0, 400}},    // on the same side: still full
        {2002, {0, -500}, {0, -200}},  // flung past it: half as long
        {2002, {0, 300}, {0, 100}},    // and again
        {2002, {0, -80}, {0, -50}},    // never shorter than the shortest
        {2002, {30, 0}, {30, 0}},      // a short way is dragged as it is
        {2003, {0, -900}, {0, -400}},  // another level starts at full length
    };
    MapScroller scroller;
    for (const auto& step : steps) {
        const glm::vec2 drag = scroller.Next(step.level, step.way);
        EXPECT_NEAR(drag.x, step.drag.x, 0.01f) << step.level << " " << step.way.y;
        EXPECT_NEAR(drag.y, step.drag.y, 0.01f) << step.level << " " << step.way.y;
    }
    scroller.Reset();
    EXPECT_NEAR(scroller.Next(2003, {0, 900}).y, 400, 0.01f) << "a reset starts at full length";
}

TEST(Bot, SpendsCoinsThatPiledUpOnEggsInTheShopButNeverGems) {
    const auto saved = design_data::ConfShop::Data;
    design_data::ConfShop::Data.Reset(2);
    for (const auto& [id, price] :
         {std::pair{101, design_data::ShopPriceType::Coin}, std::pair{211, design_data::ShopPriceType::Gem}}) {
        design_data::ConfShop row;
        row.ID = id;
        row.PriceType = price;
        design_data::ConfShop::Data.Add(row);
    }
    Bot bot(1);
    EXPECT_EQ(bot.Decide(AfterTheTutorial(R"({"features": {"Shop": true, "Level": false}, "currency": {"coin": 100}})"),
                         BotBoard{}, {})
                  .why,
              "")
        << "too few coins to be worth the trip";
    EXPECT_EQ(bot.Decide(AfterTheTutorial(R"({"features": {"Shop": true, "Level": false}, "currency": {"coin": 400}})"),
                         BotBoard{}, {})
                  .from,
              "NavShop");
    Json shop = AfterTheTutorial(R"({"screens": ["HomeMainUI", "ShopUI"], "shop": {"tab": 2, "items": []}})");
    EXPECT_EQ(bot.Decide(shop, BotBoard{}, {}).from, "Content/Tabs/Tab1");
    shop["shop"] = Json::parse(R"({"tab": 1, "items": [{"id": 211, "status": 5}, {"id": 101, "status": 5}]})");
    EXPECT_EQ(bot.Decide(shop, BotBoard{}, {}).from, "Item101");
    shop["shop"]["items"][1]["status"] = 0;  // no longer affordable
    EXPECT_EQ(bot.Decide(shop, BotBoard{}, {}).from, "Content/CloseButton");
    design_data::ConfShop::Data = saved;
}

TEST(Bot, TakesADailyOfferForGemsWhileACampMissionAsksForOne) {
    const auto quests = design_data::ConfQuest::Data;
    OneQuest(200019, design_data::QuestType::PurchaseInTrade);
    const char* poor = R"({"features": {"Shop": true, "Level": false}, "currency": {"coin": 20, "wood": 20}})";
    EXPECT_EQ(Bot(1).Decide(AfterTheTutorial(poor), BotBoard{}, {}).from, "") << "nothing to buy";
    Json camp = AfterTheTutorial(poor);
    camp["missions"][1] = Json::parse(R"({"id": 200019, "done": false})");
    Bot bot(1);
    EXPECT_EQ(bot.Decide(camp, BotBoard{}, {}).from, "NavShop");
    Json shop = camp;
    shop["screens"] = Json::parse(R"(["HomeMainUI", "ShopUI"])");
    shop["shop"] = Json::parse(R"({"tab": 1, "items": []})");
    EXPECT_EQ(bot.Decide(shop, BotBoard{}, {}).from, "Content/Tabs/Tab0");
    shop["shop"] = Json::parse(R"({"tab": 0, "items": [{"id": 1, "status": 0}, {"id": 4, "status": 5}]})");
    EXPECT_EQ(bot.Decide(shop, BotBoard{}, {}).from, "Daily1") << "the first it can pay for";
    Json asked = shop;
    asked["screens"].push_back("MessageBoxUI");
    const std::vector<BotButton> question = {{"Button1", {220, 450}}, {"Button2", {500, 450}}};
    EXPECT_EQ(bot.Decide(asked, BotBoard{}, question).from, "px:220,450");
    EXPECT_EQ(bot.Decide(shop, BotBoard{}, {}).from, "Content/Tabs/Tab1") << "one offer a visit, then the eggs";
    design_data::ConfQuest::Data = quests;
}

TEST(Bot, OpensTheBookWhenThreeCreaturesOfAKindThatMergesStandInTheCamp) {
    const SmallTables tables;
    const struct {
        const char* npcs;
        const char* tap;
    } cases[] = {
        {R"({"npcs": [{"id": 2001}, {"id": 2001}, {"id": 2001}]})", "Content/Folder/Book"},
        {R"({"npcs": [{"id": 2001}, {"id": 2001}, {"id": 200011}]})", ""},
        {R"({"npcs": [{"id": 2002}, {"id": 2002}, {"id": 2002}]})", ""},
        {R"({"npcs": [{"id": 2001, "enemy": true}, {"id": 2001}, {"id": 2001}]})", ""},
        // Under the camp's "merge of five" the book merges five at a time.
        {R"({"npcs": [{"id": 2001}, {"id": 2001}, {"id": 2001}], "settings": {"mergeFive": true}})", ""},
        {R"({"npcs": [{"id": 2001}, {"id": 2001}, {"id": 2001}, {"id": 2001}, {"id": 2001}],
             "settings": {"mergeFive": true}})",
         "Content/Folder/Book"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.npcs);
        Bot bot(1);
        Json state = AfterTheTutorial(R"({"levelsPassed": [1000, 1001]})");
        state.merge_patch(Json::parse(c.npcs));
        EXPECT_EQ(bot.Decide(state, BotBoard{}, {}).from, c.tap);
    }
}

TEST(Bot, TakesTheGiftThatARedDotShowsNowAndThen) {
    // The navigation bar's check-in, mailbox and pass, each with its red dot.
    Scene::Get().Clear();
    const Ref<Node> content = Node::Create("Content");
    const Ref<Node> column = Node::Create("Content", Node::Create("Folder", content));
    std::map<std::string, Ref<Node>> dots;
    for (const char* name : {"DailyReward", "Mail"}) dots[name] = Node::Create("RedDot", Node::Create(name, column));
    dots["BattlePass"] = Node::Create("RedDot", Node::Create("Content", Node::Create("BattlePass", content)));
    const auto showing = [&](std::set<std::string> shown) {
        for (auto& [name, dot] : dots) dot->SetActive(shown.contains(name));
    };
    const auto state = [](double time) {
        return AfterTheTutorial(fmt::format(R"({{"levelsPassed": [1000, 1001], "time": {}}})", time).c_str());
    };
    showing({"Mail", "BattlePass"});
    Bot bot(1);
    EXPECT_EQ(bot.Decide(state(100), BotBoard{}, {}).from, "Content/Folder/Content/Mail")
        << "the one after the button tried last";
    showing({"BattlePass"});
    EXPECT_EQ(bot.Decide(state(200), BotBoard{}, {}).from, "") << "not at every turn";
    EXPECT_EQ(bot.Decide(state(300), BotBoard{}, {}).from, "Content/BattlePass");
    showing({});
    EXPECT_EQ(bot.Decide(state(500), BotBoard{}, {}).from, "") << "no dot, no gift";
    showing({"DailyReward"});
    Json level = state(700);
    level["world"] = "Map_1000";
    EXPECT_EQ(bot.Decide(level, BotBoard{}, {}).from, "") << "only from the camp";
    EXPECT_EQ(bot.Decide(state(900), BotBoard{}, {}).from, "Content/Folder/Content/DailyReward");
    Scene::Get().Clear();
}

TEST(Bot, CarriesTheThirdOfAThreeOntoWitheredLandBeforeMerging) {
    // The pair and the third, and withered land free but beside none of them.
    BotBoard board = Meadow();
    board.dead = {{5, 0}};
    Bot bot(1);
    BotMove move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.from, "tile:0,0");
    EXPECT_EQ(move.to, "tile:5,0") << move.why;
    // Each spot is tried once: the land may not take the piece.
    move = bot.Decide(Camp(), board, {});
    EXPECT_EQ(move.why, "merge three 11");
    // A piece of the kind held by withered land: one is brought beside it, where the merge heals.
    BotBoard beside = Meadow();
    beside.dead.clear();
    beside.pieces.push_back({{5, 5}, 11, true, false, false, {}, true});
    beside.free.erase({5, 5});
    Bot third(1);
    move = third.Decide(Camp(), beside, {});
    EXPECT_EQ(move.why, "pair up 11");
    EXPECT_TRUE(move.to == "tile:4,5" || move.to == "tile:5,4") << move.to;
    // While a step holds the board, the merge is made where it stands.
    board.guideLetsPlay = false;
    Bot held(1);
    EXPECT_EQ(held.Decide(Camp(), board, {}).why, "merge three 11");
}

TEST(Bot, GoesToWitheredLandOutOfViewWhileACampMissionAsksForMergesOnIt) {
    const auto quests = design_data::ConfQuest::Data;
    // A merge of three in view, no withered land in view, and some free beyond the right edge.
    BotBoard board = Meadow();
    board.dead.clear();
    board.hiddenWithered = {{900, 640}};
    Json asking = Camp();
    asking["missions"][0] = Json::parse(R"({"id": 100007, "done": false})");
    OneQuest(100007, design_data::QuestType::MergeDeadLandAny);
    Bot bot(1);
    const BotMove move = bot.Decide(asking, board, {});
    EXPECT_EQ(move.kind, Kind::Drag);
    EXPECT_EQ(move.why, "bring withered land into view");
    // Three pans at most until the board changes; then the merge in view is made.
    for (int pan = 1; pan < 3; ++pan) EXPECT_EQ(bot.Decide(asking, board, {}).why, "bring withered land into view");
    EXPECT_EQ(bot.Decide(asking, board, {}).why, "merge three 11");
    // With withered land in reach, or no such mission, the merge comes first.
    BotBoard inView = board;
    inView.dead = {{5, 0}};
    EXPECT_EQ(Bot(1).Decide(asking, inView, {}).why, "carry 11 onto withered land");
    OneQuest(100007, design_data::QuestType::UnlockFog);
    EXPECT_EQ(Bot(1).Decide(asking, board, {}).why, "merge three 11");
    design_data::ConfQuest::Data = quests;
}

TEST(Bot, WhileAStepWaitsOnItsOwnItOnlyMerges) {
    BotBoard board = Meadow();
    board.pieces.push_back({{5, 5}, 7, false, true});
    board.guideLetsPlay = false;
    Bot bot(1);
    EXPECT_EQ(bot.Decide(Camp(R"({"worldScreens": {"fogPanels": {"2": {"ready": true}}}})"), board, {}).kind,
              Kind::Drag)
        << "a merge the step may wait for";
    board.pieces.erase(board.pieces.begin());
    for (int round = 0; round < 10; ++round) EXPECT_EQ(bot.Decide(Camp(), board, {}).kind, Kind::Wait);
}

TEST(Bot, LooksAroundWhenAStepHasPointedAtNothingForAWhile) {
    // A step that waits for a merge of pieces partly out of view, with no hint to show.
    BotBoard board;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board.free.insert({x, y});
    board.known = {{2, 2}};
    board.guideLetsPlay = false;
    // The right half lies under a panel: a press there would move nothing.
    for (int x = 3; x < 6; ++x)
        for (int y = 0; y < 6; ++y) board.covered.insert({x, y});
    Bot bot(1);
    Json state = Camp(R"({"guide": {"current": 100607}})");
    state["time"] = 1.0;
    bot.Decide(state, board, {});
    state["time"] = 5.0;
    for (int round = 0; round < 10; ++round) EXPECT_EQ(bot.Decide(state, board, {}).kind, Kind::Wait) << round;
    state["time"] = 10.0;
    BotMove move;
    for (int round = 0; round < 10 && move.kind == Kind::Wait; ++round) move = bot.Decide(state, board, {});
    EXPECT_EQ(move.why, "look around");
    EXPECT_TRUE(move.from.starts_with("tile:0,") || move.from.starts_with("tile:1,") ||
                move.from.starts_with("tile:2,"))
        << move.from;

    // Two eggs in view and the third beyond the edge: the view goes to the third.
    board.pieces.push_back({{1, 1}, 21, true, false, false, {300, 600}});
    board.pieces.push_back({{1, 2}, 21, true, false, false, {330, 620}});
    board.free.erase({1, 1});
    board.free.erase({1, 2});
    board.hiddenPieces = {{21, {1300, 640}}};
    board.hiddenProducers = {{-400, 640}};
    move = {};
    for (int round = 0; round < 10 && move.kind == Kind::Wait; ++round) move = bot.Decide(state, board, {});
    EXPECT_EQ(move.why, "bring the rest of a three into view");
}

TEST(Bot, SendsNoCreatureToThePiecesTheMissionBannerOrACampMissionAsksToMerge) {
    const auto quests = design_data::ConfQuest::Data;
    OneQuest(100002, design_data::QuestType::MergeElement, {11});
    // One lifeseed short of a three, and a flower that gives more of them.
    const auto gathersFromTheSeed = [](int wanted, const char* missions) {
        BotBoard board;
        board.pieces.push_back({{1, 1}, 11, true, false, true});
        board.pieces.push_back({{3, 3}, 13, true, true, false});
        board.mergeWanted = wanted;
        Bot bot(1);
        for (int round = 0; round < 12; ++round)
            if (bot.Decide(Camp(missions), board, {}).kind == Kind::DoubleTap) return true;
        return false;
    };
    const char* none = "{}";
    const char* asking = R"({"missions": [{"id": 100002, "done": false}, {"done": false}, {"done": false}]})";
    EXPECT_TRUE(gathersFromTheSeed(0, none)) << "with no banner the seed is as good as any";
    EXPECT_FALSE(gathersFromTheSeed(11, none)) << "the banner's merge would lose a piece";
    EXPECT_FALSE(gathersFromTheSeed(0, asking)) << "so would the camp mission's";
    design_data::ConfQuest::Data = quests;
    // A seed held by withered land out of view: the seeds in hand are kept for a merge with it.
    BotBoard board;
    board.pieces.push_back({{1, 1}, 11, true, false, true});
    board.hiddenHeld.push_back({11, {900, 640}});
    Bot bot(1);
    for (int round = 0; round < 12; ++round) EXPECT_NE(bot.Decide(Camp(), board, {}).kind, Kind::DoubleTap);
}

TEST(Bot, LeavesADryProducerBe) {
    BotBoard board;
    board.pieces.push_back({{1, 1}, 7, false, true});
    Bot bot(1);
    int taps = 0;
    for (int round = 0; round < 10; ++round) taps += bot.Decide(Camp(), board, {}).kind == Kind::Tap;
    EXPECT_EQ(taps, 4);
}

}  // namespace
}  // namespace torv::drive
