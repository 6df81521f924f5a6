#include "bot.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "core/input/game_ui_raycast_filter.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "desktop/advert_stand_in.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "screens/book/book_ui.h"
#include "screens/level_map/level_map_new_ui.h"
#include "screens/level_map/level_map_point.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_merge_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/npc/npc_debug_view.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_situations.h"
#include "world/records/unlock_records.h"

namespace torv::drive {

namespace {

using Json = nlohmann::ordered_json;
using Tile = std::pair<int, int>;

/// Screen bands that the currency bar, the mission strip and the navigation bar cover: a touch
/// there reaches them, not the board.
constexpr float kTopBand = 230, kBottomBand = 230, kSideBand = 24;
/// The mission strip down the left and the folded buttons down the right, from the top of the
/// screen: a drag that starts there opens them instead.
constexpr float kStripWidth = 120, kStripDepth = 480, kFolderWidth = 110, kFolderDepth = 450;
/// A merge tried this often without the board changing is left be, as a dry producer is.
constexpr int kMergesBeforeStuck = 4;
/// The fewest pieces of a kind that merge.
constexpr int kFewestMerged = world::ElementMergeController::kMinMergeCount;
/// A producer tapped this often without the board changing is taken for dry.
constexpr int kTapsBeforeDry = 4;
/// A producer that has given all it had is tried again after about this long.
constexpr double kProducerRestSeconds = 30;
/// Rounds with nothing to do before the view is moved to look for more.
constexpr int kIdleRoundsBeforePan = 6;

/// Screens that stay open while the player plays: they are no dialog to answer.
constexpr std::array<std::string_view, 28> kNoDialog = {
    "RewardOrbOverlayUI",
    "CurrencyUI",
    "NavigationUI",
    "WorldStatusUI",
    "HomeMainUI",
    "MissionUI",
    "FuncDirectorUI",
    "DailyChestUi",
    "DailyTradeEntryUi",
    "WorldFogChunkNormalUI",
    "GuideMaskUI",
    "GuideMaskUIDead",
    "GuideHandUI",
    "GuideHandSceneUI",
    "GuideHeadUpUI",
    "TalkUI",
    "ToastUI",
    "ToastArrowUI",
    "LevelMapUi",
    "LevelMapNewUI",
    "LevelMainUI",
    "LevelClockUI",
    "WorldDeadTipsUI",
    "WorldPointTextUI",
    "GuideElementTipTextUI",
    "ActivityPointProgressUI",
    "ActivityMissionRewardEntryUI",
    "ActivityMainUI",
};
constexpr std::array<std::string_view, 6> kPassive = {"Loading", "Transition", "Change", "Fly", "Tips", "Toast"};
/// Button names a player reaches for first, and those left alone: they cost gems or leave.
constexpr std::array<std::string_view, 12> kPreferred = {"Start", "Confirm", "Claim", "Collect", "Continue", "Ok",
                                                         "Next",  "Get",     "Play",  "Button1", "Reward",   "Open"};
constexpr std::array<std::string_view, 16> kAvoided = {"Ad",   "Gem",    "Buy",    "Skip",  "Shop",  "Exit",
                                                       "Quit", "Tab",    "Plus",   "Help",  "Close", "Item",
                                                       "Back", "Cancel", "Delete", "Attach"};
/// The ways out of a dialog, in the order a player looks for them, once it has nothing else to
/// give: a sheet that only offers a purchase, a mailbox already emptied.
constexpr std::array<std::string_view, 3> kLeaving = {"Close", "Cancel", "Back"};
/// A dialog's button pressed this often in a row without the dialog going away is given up for
/// the way out.
constexpr int kAnswersBeforeLeaving = 3;
/// A tutorial hand tapped this often on the same spot without its step going on is looked at
/// again: something may lie over what it points at.
constexpr int kHandTapsBeforeLooking = 3;
/// A tutorial step that shows nothing yet may be a short pause before its hand: the bot leaves
/// the screen be for this long after the step begins.
constexpr double kGuideSettleSeconds = 1.5;
/// A tutorial step that shows no hand, mask or hint for this long leaves the bot to look around.
constexpr double kQuietStepSeconds = 8;
/// The level map left alone this long, on a level not yet passed, is the bot's cue to play it.
constexpr double kMapSettleSeconds = 3;
/// How often at most the bot opens the shop by itself, with at least this many coins or wood to
/// spend, and how many eggs it buys at a visit.
constexpr double kShopEverySeconds = 300;
/// How often at most the bot looks at the buttons whose red dot says a gift waits behind them.
constexpr double kGiftsEverySeconds = 180;
/// Those buttons, in the order a player tries them: the daily check-in, the mailbox, the pass.
/// Each screen's own buttons then take the gift ("Claim", "Collect", the mailbox's take-all).
struct GiftButton {
    std::string_view button, dot, why;
};
constexpr std::array<GiftButton, 3> kGiftButtons = {{
    {"Content/Folder/Content/DailyReward", "Content/Folder/Content/DailyReward/RedDot", "the daily check-in"},
    {"Content/Folder/Content/Mail", "Content/Folder/Content/Mail/RedDot", "the mailbox"},
    {"Content/BattlePass", "Content/BattlePass/Content/RedDot", "the pass's rewards"},
}};
/// The daily chest's picture on the island, which takes the tap that opens it.
constexpr std::string_view kDailyChestBox = "dailychestui/Content/BoxImage";
/// The check-in's tab of the first week's strip, while it is not the one shown, and its red dot.
constexpr std::string_view kNewbieTab = "dailycheckinui/Dialog/Bookmark/NewbieBookmark/UnActive";
constexpr std::string_view kNewbieTabDot = "dailycheckinui/Dialog/Bookmark/NewbieBookmark/RedDot";
constexpr int kShopReserve = 150, kMostBuysAVisit = 3;
/// The shop's tabs of the trader's daily offers and of the creatures' eggs.
constexpr int kDailyTab = 0, kEggTab = 1;
/// The tutorial's last lesson: after it the bot also goes to the levels and the book by itself.
constexpr int kLastLesson = 2008;
/// How often at most the bot leaves the camp for the level map, and opens the book, by itself.
constexpr double kLevelsEverySeconds = 240, kBookEverySeconds = 120;
/// How long the board is left alone after a merge in the book.
constexpr double kAfterBookMergeSeconds = 6;
/// A level not won after this long is given up, and tried again after this much more play.
constexpr double kLevelGiveUpSeconds = 420, kGivenUpRestSeconds = 2700;
/// Farther out than this camera size the camp's pieces are too small to pick up: the bot zooms
/// out no further to look for the rest of a three, and brings a view left farther out back in
/// before it plays on.
constexpr float kFarthestPlaySize = 24, kLookOutFactor = 0.75f, kBackInFactor = 1.5f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool Has(const Json& list, std::string_view name) {
    return list.is_array() && std::any_of(list.begin(), list.end(),
                                          [&](const Json& v) { return v.is_string() && v.get<std::string>() == name; });
}

std::string Px(const Json& point) {
    return fmt::format("px:{},{}", point.value("x", 0.0), point.value("y", 0.0));
}

std::string TileTarget(glm::ivec2 tile) {
    return fmt::format("tile:{},{}", tile.x, tile.y);
}

BotMove Touch(BotMove::Kind kind, std::string from, std::string why, std::string to = {}) {
    return {kind, std::move(from), std::move(to), std::move(why)};
}

/// How many pieces of a kind a merge takes: five eggs under the camp's "merge of five", else three.
int MergeSize(const BotBoard& board, int id) {
    return board.mergeFive && board.eggs.contains(id) ? world::ElementMergeController::kMergeFiveCount : kFewestMerged;
}

bool Neighbours(glm::ivec2 a, glm::ivec2 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

constexpr glm::ivec2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

/// Whether a finger reaches the board at this point of the screen, clear of the bars and the
/// button columns.
bool InReach(glm::vec2 at) {
    const glm::vec2 screen = Screen::GetSize();
    if (at.x < kSideBand || at.x > screen.x - kSideBand || at.y < kBottomBand || at.y > screen.y - kTopBand)
        return false;
    if (at.x < kStripWidth && at.y > screen.y - kStripDepth) return false;
    return !(at.x > screen.x - kFolderWidth && at.y > screen.y - kFolderDepth);
}

/// Screens over the world that hand a press on to the world object beneath them: a mist panel,
/// the trader's stall, the daily chest.
constexpr std::array<std::string_view, 3> kPassingOn = {"WorldFogChunkNormalUI", "DailyTradeEntryUi", "DailyChestUi"};

/// Whether a press at this point of the screen goes to `target`, a world object: nothing on a
/// canvas lies over it, or what lies in front belongs to a screen that hands the press on to it.
bool PressReaches(glm::vec2 at, const Ref<Node>& target) {
    if (!target) return false;
    if (!EventSystem::IsOverCanvas(at)) return true;
    const Ref<Node> front = EventSystem::Raycast(at).node;
    if (!front) return false;
    const auto screens = ui::UIManager::OpenScreens();
    const bool passesOn = std::any_of(screens.begin(), screens.end(), [&](const Ref<ui::BaseUI>& screen) {
        const Ref<Node> root = screen ? screen->GetUITransform() : Ref<Node>();
        return root && (front.Get() == root.Get() || front->IsDescendantOf(*root)) &&
               std::find(kPassingOn.begin(), kPassingOn.end(), screen->GetName()) != kPassingOn.end();
    });
    if (!passesOn) return false;
    const Ref<Node> beneath = core::GameUIRaycastFilter::HitTest(at);
    return beneath && (beneath.Get() == target.Get() || beneath->IsDescendantOf(*target));
}

/// Whether no dialog stands over the screen `name` among the open screens, which come bottom first.
bool OnTop(const Json& screens, std::string_view name) {
    bool above = false;
    for (const Json& screen : screens) {
        if (!screen.is_string()) continue;
        const std::string_view open = screen.get_ref<const std::string&>();
        if (open == name) {
            above = true;
            continue;
        }
        if (!above || std::find(kNoDialog.begin(), kNoDialog.end(), open) != kNoDialog.end()) continue;
        if (open.starts_with("World") || open.starts_with("Guide")) continue;
        if (std::any_of(kPassive.begin(), kPassive.end(), [&](std::string_view part) { return Contains(open, part); }))
            continue;
        return false;
    }
    return true;
}

}  // namespace

BotMove Bot::Decide(const Json& state, const BotBoard& board, const std::vector<BotButton>& buttons) {
    if (std::any_of(buttons.begin(), buttons.end(), [](const BotButton& b) { return b.overAll; }))
        if (BotMove move = AnswerDialog(buttons); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = FollowTutorial(state); move.kind != BotMove::Kind::Wait) {
        if (_handAt && HandCovered(*_handAt, buttons))
            if (BotMove out = LeaveDialog(buttons); out.kind != BotMove::Kind::Wait) return out;
        return move;
    }
    const double now = state.value("time", 0.0);
    NoteMissions(state);
    _cameraSize = state.value("camera", Json::object()).value("size", 0.f);
    const Json guide = state.value("guide", Json());
    const int step = guide.is_object() ? guide.value("current", 0) : guide.is_number() ? guide.get<int>() : 0;
    if (step != _guideStep) {
        _guideStep = step;
        _guideStepSince = now;
    }
    if (step != 0 && now - _guideStepSince < kGuideSettleSeconds) return {};
    if (BotMove move = FollowMergeHint(state, board, false); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = MergeInBook(state, buttons); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = ShopInShop(state, buttons); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = LeaveLevel(state, buttons); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = ChooseCheckinTab(state); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = AnswerDialog(buttons); move.kind != BotMove::Kind::Wait) return move;
    if (BotMove move = PlayLevel(state); move.kind != BotMove::Kind::Wait) return move;
    // The creatures of a book merge walk together and the new one is presented on a card: the
    // board is left alone till then. A box opened in that moment lies under the card, and the card
    // then takes no tap (seen in the week's play).
    if (now - _bookMergedAt < kAfterBookMergeSeconds) return {};
    // A view left far out is brought back in first: its panels and pieces are too small to reach.
    if (BotMove move = ZoomBackIn(state, board); move.kind != BotMove::Kind::Wait) return move;
    if (board.guideLetsPlay)
        if (BotMove move = TendCamp(state, board); move.kind != BotMove::Kind::Wait) return move;
    if (buttons.empty()) {
        if (BotMove move = CollectGifts(state, board); move.kind != BotMove::Kind::Wait) return move;
        if (BotMove move = GoToLevels(state); move.kind != BotMove::Kind::Wait) return move;
        if (BotMove move = OpenBook(state); move.kind != BotMove::Kind::Wait) return move;
        if (BotMove move = GoShopping(state); move.kind != BotMove::Kind::Wait) return move;
    }
    // Something changed, or time went by: producers may give again.
    if (board.pieces.size() != _lastPieceCount || now - _tapsClearedAt >= kProducerRestSeconds) {
        _taps.clear();
        _merges.clear();
        _keyDrops.clear();
        _orbTaps.clear();
        _enemyTaps.clear();
        _carriedOnto.clear();
        _heldReaches = 0;
        _witheredReaches = 0;
        _tapsClearedAt = now;
    }
    _lastPieceCount = board.pieces.size();
    // While mist lifts a player waits to see what it gives: the piece that would make a merge of
    // five out of four may lie under it.
    if (board.mistLifting) return {};
    BotMove move = UseKey(board);
    if (move.kind == BotMove::Kind::Wait) move = ReachForHeld(board);
    if (move.kind == BotMove::Kind::Wait) move = ReachForWithered(board);
    if (move.kind == BotMove::Kind::Wait) move = Merge(board);
    if (move.kind == BotMove::Kind::Wait) move = TapOrbOrEnemy(board);
    // A hinted merge out of reach: the piece or the view moves towards it, a few times at most.
    if (move.kind == BotMove::Kind::Wait) move = FollowMergeHint(state, board, true);
    if (move.kind == BotMove::Kind::Wait && board.guideLetsPlay) move = TapSomething(board);
    // A step that points at nothing and has waited a while waits for something the player has to
    // find: the bot looks around, as for play.
    const bool stepWaits = step != 0 && now - _guideStepSince >= kQuietStepSeconds;
    if (move.kind == BotMove::Kind::Wait && (board.guideLetsPlay || stepWaits))
        move = LookAround(board, !board.guideLetsPlay);
    if (move.kind != BotMove::Kind::Wait) _idleRounds = 0;
    return move;
}

BotMove Bot::FollowTutorial(const Json& state) {
    // Screen roots are named by their lower-case asset names.
    const Json screens = state.value("screens", Json::array());
    if (Has(screens, "TalkUI")) return Touch(BotMove::Kind::Tap, "talkui", "talk");
    // A task chest's card stands over the new creature's and the starter box's cards even when it
    // opened first (its screen row draws higher): it is closed before those can take a tap.
    if (Has(screens, "WorldQuestBoxUI") && (Has(screens, "NewNpcShowUI") || Has(screens, "NewResourceChestUI")))
        return Touch(BotMove::Kind::Tap, "worldquestboxui/Dialog/OkButton", "close the task chest");
    // The cards that present a new creature or starter box go on at a tap anywhere.
    // A dialog that opened over the card takes the touch first: it is answered as any other. So is
    // a question asked just before the card came (a merge of creatures to confirm): its screen row
    // draws over the card's.
    const bool asked = Has(screens, "MessageBoxUI");
    // A card that came while the shop was open (a starter box bought there) opens under it, as the
    // shop's row draws higher: a player sees it once the shop is closed.
    const bool card = Has(screens, "NewNpcShowUI") || Has(screens, "NewResourceChestUI");
    if (card && !asked && Has(screens, "ShopUI"))
        return Touch(BotMove::Kind::Tap, "shopui/Content/CloseButton", "close the shop over the card");
    // So does one that came while the check-in was open (a starter box claimed there).
    if (card && !asked && Has(screens, "DailyCheckinUI"))
        return Touch(BotMove::Kind::Tap, "dailycheckinui/Dialog/CloseButton", "close the check-in over the card");
    if (Has(screens, "NewNpcShowUI") && OnTop(screens, "NewNpcShowUI") && !asked)
        return Touch(BotMove::Kind::Tap, "newnpcshowui/Content/Mask", "new creature");
    if (Has(screens, "NewResourceChestUI") && OnTop(screens, "NewResourceChestUI") && !asked)
        return Touch(BotMove::Kind::Tap, "newresourcechestui/Content/Mask", "new starter box");
    const Json guide = state.value("guide", Json());
    if (!guide.is_object()) {
        _handAt.reset();
        return {};
    }
    if (const Json hand = guide.value("hand", Json()); hand.is_object()) {
        const std::string kind = hand.value("kind", "");
        if (kind == "drag" && hand.contains("from") && hand.contains("to"))
            return Touch(BotMove::Kind::Drag, Px(hand["from"]), "the hand drags", Px(hand["to"]));
        if (kind == "tap" && hand.value("at", Json()).is_object()) {
            const glm::vec2 at{hand["at"].value("x", 0.f), hand["at"].value("y", 0.f)};
            const int step = guide.value("current", 0);
            // The same spot of the same step tapped again: the hand has not been answered yet.
            if (_handAt && glm::length(*_handAt - at) < 1 && step == _handStep)
                ++_handTaps;
            else
                _handTaps = 1;
            _handAt = at;
            _handStep = step;
            return Touch(BotMove::Kind::Tap, Px(hand["at"]), "the hand taps");
        }
    }
    _handAt.reset();
    if (const Json scene = guide.value("sceneHands", Json()); scene.is_array() && !scene.empty()) {
        const Json& at = scene.front();
        return Touch(at.value("doubleTap", false) ? BotMove::Kind::DoubleTap : BotMove::Kind::Tap, Px(at),
                     "the hand over the board");
    }
    if (const Json mask = guide.value("mask", Json()); mask.is_object() && !mask.value("closing", false)) {
        if (const Json hole = mask.value("hole", Json()); hole.is_object())
            return Touch(BotMove::Kind::Tap, Px(hole), "the mask's hole");
    }
    return {};
}

bool Bot::HandCovered(glm::vec2 at, const std::vector<BotButton>& buttons) const {
    // A dialog over the screen the hand points into (a purchase question a stray touch opened
    // over the shop): none of its buttons lies where the hand is, and tapping there has done
    // nothing. A player closes it first.
    constexpr float kHandReach = 60;
    if (_handTaps <= kHandTapsBeforeLooking || buttons.empty()) return false;
    return std::none_of(buttons.begin(), buttons.end(),
                        [&](const BotButton& button) { return glm::length(button.at - at) < kHandReach; });
}

BotMove Bot::LeaveDialog(const std::vector<BotButton>& buttons) {
    for (std::string_view part : kLeaving)
        for (const BotButton& button : buttons)
            if (Contains(button.name, part)) {
                _handTaps = 0;
                return Touch(BotMove::Kind::Tap, Px({{"x", button.at.x}, {"y", button.at.y}}),
                             "dialog over the hand: " + button.name);
            }
    return {};
}

BotMove Bot::FollowMergeHint(const Json& state, const BotBoard& board, bool reach) {
    const Json hints = state.value("guide", Json::object()).value("mergeHints", Json::array());
    if (!hints.is_array() || hints.empty()) {
        _hintReaches = 0;
        _pinchedAtSize = -1;
    }
    if (!hints.is_array() || hints.empty() || !ReadDialogButtons().empty()) return {};
    const Json& hint = hints.front();
    const glm::ivec2 from{hint["from"][0].get<int>(), hint["from"][1].get<int>()};
    const glm::ivec2 to{hint["to"][0].get<int>(), hint["to"][1].get<int>()};
    const bool fromInView = std::any_of(board.pieces.begin(), board.pieces.end(),
                                        [&](const BotBoard::Piece& piece) { return piece.tile == from; });
    // The hint may drop onto a tile that holds something: the hand shows it there, and the board
    // makes room. What counts is that a finger reaches the tile.
    const bool toInView = board.free.contains({to.x, to.y}) || board.dead.contains({to.x, to.y}) ||
                          std::any_of(board.pieces.begin(), board.pieces.end(),
                                      [&](const BotBoard::Piece& piece) { return piece.tile == to; });
    if (fromInView && toInView) {
        _hintReaches = 0;
        _pinchedAtSize = -1;
        return Touch(BotMove::Kind::Drag, TileTarget(from), "the merge hint", TileTarget(to));
    }
    constexpr int kMostReaches = 16;
    if (!reach || _hintReaches >= kMostReaches) return {};
    ++_hintReaches;
    // Out of reach: a player zooms out until the piece and its drop share the view, brings them
    // to the middle and drags. Only when the view goes no further out is the piece carried over
    // in steps.
    if (hint.contains("fromAt") && hint.contains("toAt")) {
        const glm::vec2 a{hint["fromAt"].value("x", 0.f), hint["fromAt"].value("y", 0.f)};
        const glm::vec2 b{hint["toAt"].value("x", 0.f), hint["toAt"].value("y", 0.f)};
        const glm::vec2 screen = Screen::GetSize();
        // The part of the screen where the board can be touched, with a margin.
        constexpr float kMargin = 80;
        const glm::vec2 room{screen.x - 2 * (kSideBand + kMargin), screen.y - kTopBand - kBottomBand - 2 * kMargin};
        const glm::vec2 span = glm::abs(a - b);
        const float crowding = std::max(span.x / room.x, span.y / room.y);
        const float size = state.value("camera", Json::object()).value("size", 0.f);
        if (crowding > 1 && std::abs(size - _pinchedAtSize) > 0.01f) {
            constexpr float kMostPerPinch = 0.5f;
            if (auto pinch = PinchOut(board, std::max(kMostPerPinch, 0.9f / crowding))) {
                _pinchedAtSize = size;
                return *pinch;
            }
        }
        const glm::vec2 middle = (a + b) * 0.5f;
        constexpr float kCentred = 60;
        const glm::vec2 boardMiddle{screen.x * 0.5f, (kBottomBand + screen.y - kTopBand) * 0.5f};
        // Half the way at a time: a drag that flings the view on would otherwise swing it past.
        if (crowding <= 1 && glm::length(middle - boardMiddle) > kCentred)
            if (auto pan = PanTowards(board, screen * 0.5f + (middle - boardMiddle) * 0.5f)) {
                pan->why = "look for the merge hint";
                return *pan;
            }
    }
    auto distance = [&](glm::ivec2 a) { return std::abs(a.x - to.x) + std::abs(a.y - to.y); };
    if (fromInView) {
        std::optional<glm::ivec2> nearest;
        for (const auto& [x, y] : board.free)
            if (!nearest || distance({x, y}) < distance(*nearest)) nearest = glm::ivec2{x, y};
        if (nearest && distance(*nearest) < distance(from))
            return Touch(BotMove::Kind::Drag, TileTarget(from), "towards the merge hint", TileTarget(*nearest));
    }
    if (hint.contains("fromAt")) {
        const glm::vec2 a{hint["fromAt"].value("x", 0.f), hint["fromAt"].value("y", 0.f)};
        if (auto pan = PanTowards(board, a)) {
            pan->why = "look for the merge hint";
            return *pan;
        }
    }
    return {};
}

BotMove Bot::AnswerDialog(const std::vector<BotButton>& buttons) {
    if (buttons.empty()) {
        _lastAnswer.clear();
        _answers.clear();
        return {};
    }
    std::string seen;
    for (const BotButton& button : buttons) seen += button.name + ";";
    auto named = [&](std::string_view part) {
        return std::find_if(buttons.begin(), buttons.end(), [&](const BotButton& b) {
            return Contains(b.name, part) && !_costly.contains(seen + b.name);
        });
    };
    auto leaving = [&] {
        for (std::string_view part : kLeaving)
            if (auto it = named(part); it != buttons.end()) return it;
        return buttons.end();
    };
    // A sheet that asks for money: the answer that led to it cost money too, and is not given again.
    const bool purchase = named("Buy") != buttons.end() && named("Cancel") != buttons.end();
    if (purchase && !_lastAnswer.empty()) _costly.insert(_lastAnswer);
    auto answer = buttons.end();
    for (std::string_view part : kPreferred)
        if (answer == buttons.end()) answer = named(part);
    if (answer == buttons.end())
        answer = std::find_if(buttons.begin(), buttons.end(), [&](const BotButton& b) {
            return !_costly.contains(seen + b.name) &&
                   std::none_of(kAvoided.begin(), kAvoided.end(),
                                [&](std::string_view part) { return Contains(b.name, part); });
        });
    // The same answer to the same dialog again and again, with dialogs all the while, leaves them
    // where they were (a mailbox whose letter opens and closes): a player looks for the way out.
    if (answer != buttons.end() && _answers[seen + answer->name] >= kAnswersBeforeLeaving)
        if (auto out = leaving(); out != buttons.end()) answer = out;
    if (answer == buttons.end()) answer = leaving();
    if (answer == buttons.end()) return {};
    seen += answer->name;
    ++_answers[seen];
    _lastAnswer = seen;
    return Touch(BotMove::Kind::Tap, Px({{"x", answer->at.x}, {"y", answer->at.y}}), "dialog: " + answer->name);
}

namespace {

/// The energy a level asks to start: its common cost, or a challenge's first tier.
int StartCost(int level) {
    const auto* row = design_data::ConfLevel::Get(level);
    if (!row) return 0;
    if (row->CommonPower > 0) return row->CommonPower;
    return row->ChallengePower.empty() ? 0 : row->ChallengePower.front();
}

bool Passed(const Json& state, int level) {
    const Json passed = state.value("levelsPassed", Json::array());
    return passed.is_array() && std::any_of(passed.begin(), passed.end(),
                                            [&](const Json& id) { return id.is_number() && id.get<int>() == level; });
}

/// The energy the player has; a state that does not say is taken to have enough.
int Energy(const Json& state) {
    return state.contains("energy") && state["energy"].is_number() ? state["energy"].get<int>()
                                                                   : std::numeric_limits<int>::max();
}

/// Whether the tutorial's last lesson is behind the player, with no lesson running now: the
/// player goes where it likes.
bool OnItsOwn(const Json& state) {
    const Json guide = state.value("guide", Json());
    const bool guided = guide.is_object() ? guide.value("current", 0) != 0 : guide.is_number() && guide.get<int>() != 0;
    const Json done = state.value("guidesDone", Json::array());
    return !guided && done.is_array() && std::any_of(done.begin(), done.end(), [](const Json& id) {
        return id.is_number() && id.get<int>() == kLastLesson;
    });
}

bool FeatureOpen(const Json& state, std::string_view name) {
    const Json features = state.value("features", Json::object());
    return features.is_object() && features.value(std::string(name), false);
}

}  // namespace

bool Bot::Playable(const Json& state, int level) const {
    // A level given up is tried again only after a while of play: another run at it may go better.
    // A level won already is played again only while a camp mission asks for a win.
    const auto ready = [&](int id) {
        const auto given = _givenUp.find(id);
        const bool resting = given != _givenUp.end() && state.value("time", 0.0) - given->second < kGivenUpRestSeconds;
        return !resting && Energy(state) >= StartCost(id);
    };
    if (!Passed(state, level)) return ready(level);
    // Only while no new level is there to play: a new one is a win as well, and opens more.
    const Json unlocked = state.value("levelsUnlocked", Json::array());
    const bool newOne = unlocked.is_array() && std::any_of(unlocked.begin(), unlocked.end(), [&](const Json& id) {
                            return id.is_number() && !Passed(state, id.get<int>()) && ready(id.get<int>());
                        });
    return _winWanted && !newOne && ready(level);
}

void Bot::NoteMissions(const Json& state) {
    // The camp's missions show only while the camp is loaded: what they ask is kept for the map,
    // but the pieces they ask to merge are the camp's own.
    if (state.value("world", Json()) != "Map_0000") {
        _mergeWanted.clear();
        _witheredWanted = false;
        return;
    }
    const Json missions = state.value("missions", Json::array());
    const auto asks = [&](design_data::QuestType type) {
        return missions.is_array() && std::any_of(missions.begin(), missions.end(), [&](const Json& mission) {
                   if (!mission.is_object() || mission.value("done", false)) return false;
                   const auto* row = design_data::ConfQuest::Get(mission.value("id", 0));
                   return row && row->Type == type;
               });
    };
    _winWanted = asks(design_data::QuestType::FinishLevel);
    // What a camp mission asks to merge is kept for the merge: a creature sent to gather from it
    // would use it up.
    _mergeWanted.clear();
    if (missions.is_array())
        for (const Json& mission : missions)
            if (mission.is_object() && !mission.value("done", false))
                if (const auto* row = design_data::ConfQuest::Get(mission.value("id", 0));
                    row && (row->Type == design_data::QuestType::MergeElement ||
                            row->Type == design_data::QuestType::MergeElement5))
                    _mergeWanted.insert(row->CertainID.begin(), row->CertainID.end());
    _tradeWanted = asks(design_data::QuestType::PurchaseInTrade);
    _witheredWanted = asks(design_data::QuestType::MergeDeadLand) || asks(design_data::QuestType::MergeDeadLandAny);
}

glm::vec2 MapScroller::Next(int level, glm::vec2 way) {
    if (level != _level) {
        _level = level;
        _length = kLongest;
    } else if (glm::dot(way, _lastWay) < 0) {
        _length = std::max(kShortest, _length * 0.5f);
    }
    _lastWay = way;
    if (const float length = glm::length(way); length > _length) way *= _length / length;
    return way;
}

BotMove Bot::PlayLevel(const Json& state) {
    // On the level map with no lesson leading: the level it waits on (the next one, or one lost)
    // is played once the map has settled on it, while there is energy for it. Otherwise, or when
    // that level is won already, the bot goes back to the camp.
    const Json map = state.value("levelMap", Json::object());
    const Json guide = state.value("guide", Json());
    const bool guided = guide.is_object() ? guide.value("current", 0) != 0 : guide.is_number() && guide.get<int>() != 0;
    const int level = map.value("located", 0);
    const double now = state.value("time", 0.0);
    if (!map.value("open", false) || !map.value("locateDone", false) || guided ||
        !state.value("level", Json()).is_null()) {
        _mapIdleSince = -1;
        return {};
    }
    if (_mapIdleSince < 0) _mapIdleSince = now;
    if (now - _mapIdleSince < kMapSettleSeconds) return {};
    _mapIdleSince = now;
    auto marker = [](int id) {
        return fmt::format("levelmapnewui/View/Viewport/Content/PointContent/LevelMapPoint{}/Content/IconRoot", id);
    };
    if (level > 0 && Playable(state, level)) {
        _mapScrolls = 0;
        _mapScroller.Reset();
        return Touch(BotMove::Kind::Tap, marker(level), fmt::format("play level {}", level));
    }
    if (!OnItsOwn(state)) return {};
    // Another level open to play: a branch beside the path, or the next one after a level given
    // up. A marker beyond the screen's edge is scrolled into view first, a few times at most.
    // The map makes a level's marker only once it has come into view: until then its spot is
    // worked out from where the map places it.
    const auto spot = [&](int id) -> std::optional<glm::vec2> {
        if (const Ref<Node> point = Node::FindAnywhere(marker(id), true)) return CanvasPoints::NodeToScreen(*point);
        const auto ui = ui::UIManager::FindUI<torv::screens::LevelMapNewUI>();
        const Ref<Node> content = Node::FindAnywhere("levelmapnewui/View/Viewport/Content/PointContent", true);
        const torv::screens::LevelMapPoint* point = ui ? ui->GetMapPointByLevelId(id) : nullptr;
        if (!point || !content) return std::nullopt;
        return CanvasPoints::WorldToScreen(content->LocalToWorld(glm::vec3(point->RealLocalPosition(), 0)));
    };
    std::optional<std::pair<int, glm::vec2>> away;
    if (const Json unlocked = state.value("levelsUnlocked", Json::array()); unlocked.is_array())
        for (const Json& id : unlocked)
            if (id.is_number() && id.get<int>() != level && Playable(state, id.get<int>()))
                if (const auto at = spot(id.get<int>())) {
                    if (InReach(*at) && Node::FindAnywhere(marker(id.get<int>()), true)) {
                        _mapScrolls = 0;
                        _mapScroller.Reset();
                        return Touch(BotMove::Kind::Tap, marker(id.get<int>()),
                                     fmt::format("play level {}", id.get<int>()));
                    }
                    if (!away) away = {id.get<int>(), *at};
                }
    // From the top of the map to a branch near the camp is a long way.
    constexpr int kMostMapScrolls = 24;
    if (away && _mapScrolls < kMostMapScrolls) {
        ++_mapScrolls;
        // The map moves with the finger: a drag from the middle by the marker's way back to it.
        const glm::vec2 middle = glm::vec2(Screen::GetSize()) * 0.5f;
        const glm::vec2 way = _mapScroller.Next(away->first, middle - away->second);
        return Touch(BotMove::Kind::Drag, Px({{"x", middle.x}, {"y", middle.y}}),
                     fmt::format("scroll the map to level {}", away->first),
                     Px({{"x", middle.x + way.x}, {"y", middle.y + way.y}}));
    }
    // A marker that so many drags have not brought into reach is left for a while, as a level
    // given up is: meanwhile the levels in reach are played, a won one again where a mission asks.
    if (away) _givenUp[away->first] = now;
    _mapScrolls = 0;
    _mapScroller.Reset();
    return Touch(BotMove::Kind::Tap, "navigationui/Content/NavCamp", "back to the camp");
}

BotMove Bot::LeaveLevel(const Json& state, const std::vector<BotButton>& buttons) {
    // A level played this long without being won has something the bot cannot do: a player gives
    // it up, through the back button and the quit dialog, and goes back to the camp (to the map
    // where the camp is not offered). Such a level is not tried again.
    const Json level = state.value("level", Json());
    const Json open = state.value("screens", Json::array());
    if (Has(open, "ExitCommonLevelUi")) {
        if (!_leavingLevel) return {};
        // The level is reset on the way out, as a player does with a board it cannot win: kept,
        // it would come back as it was on the next try. The question over the quit dialog is
        // answered with its first button, the one that resets.
        constexpr std::array<std::string_view, 3> kOut = {"Button2", "Button1", "Button0"};
        const bool asked = Has(open, "MessageBoxUI") && !OnTop(open, "ExitCommonLevelUi");
        for (const std::string_view name : asked ? std::span(kOut).subspan(1, 1) : std::span(kOut))
            for (const BotButton& button : buttons)
                if (button.name == name)
                    return Touch(BotMove::Kind::Tap, Px({{"x", button.at.x}, {"y", button.at.y}}),
                                 asked ? "reset the level" : "give the level up");
        return {};
    }
    _leavingLevel = false;
    if (!level.is_object() || level.value("over", false) || level.value("challenge", false) || !OnItsOwn(state) ||
        level.value("elapsed", 0.0) < kLevelGiveUpSeconds || !buttons.empty())
        return {};
    _givenUp[level.value("id", 0)] = state.value("time", 0.0);
    _leavingLevel = true;
    return Touch(BotMove::Kind::Tap, "navigationui/Content/NavBack", "leave a level it cannot win");
}

BotMove Bot::GoToLevels(const Json& state) {
    // A player who has energy for a level not yet won goes and plays it, now and then: not at
    // every turn, the camp has its own things to do.
    const double now = state.value("time", 0.0);
    if (!OnItsOwn(state) || !FeatureOpen(state, "Level") || state.value("world", Json()) != "Map_0000" ||
        now - _levelsVisitedAt < kLevelsEverySeconds)
        return {};
    const Json unlocked = state.value("levelsUnlocked", Json::array());
    if (!unlocked.is_array()) return {};
    const bool playable = std::any_of(unlocked.begin(), unlocked.end(),
                                      [&](const Json& id) { return id.is_number() && Playable(state, id.get<int>()); });
    if (!playable) return {};
    _levelsVisitedAt = now;
    return Touch(BotMove::Kind::Tap, "navigationui/Content/NavLevel/Button", "go to the levels");
}

BotMove Bot::OpenBook(const Json& state) {
    // Three creatures of a kind that merges (five under the camp's "merge of five"): a player
    // opens the book, where they merge.
    const double now = state.value("time", 0.0);
    if (!OnItsOwn(state) || !FeatureOpen(state, "Book") || state.value("world", Json()) != "Map_0000" ||
        now - _bookOpenedAt < kBookEverySeconds)
        return {};
    std::map<int, int> kinds;
    if (const Json npcs = state.value("npcs", Json::array()); npcs.is_array())
        for (const Json& npc : npcs)
            if (npc.is_object() && !npc.value("enemy", false)) ++kinds[npc.value("id", 0)];
    const Json settings = state.value("settings", Json::object());
    const int needed = settings.is_object() && settings.value("mergeFive", false)
                           ? world::ElementMergeController::kMergeFiveCount
                           : kFewestMerged;
    const bool enough = std::any_of(kinds.begin(), kinds.end(), [&](const auto& kind) {
        const auto* row = design_data::ConfNpc::Get(kind.first);
        return kind.second >= needed && row && row->isMerge;
    });
    if (!enough) return {};
    _bookOpenedAt = now;
    _bookTouches = 0;
    return Touch(BotMove::Kind::Tap, "Content/Folder/Book", "open the book");
}

BotMove Bot::MergeInBook(const Json& state, const std::vector<BotButton>& buttons) {
    // The book shows the chosen chain's creatures and eggs with a merge button on those with three
    // copies, and a badge on each other chain's tab with something to merge. The bot merges what
    // the tab shows, goes to a badged tab, and closes the book when neither is left.
    const Json open = state.value("screens", Json::array());
    if (!Has(open, "BookUi") || !OnTop(open, "BookUi")) return {};
    const auto book = ui::UIManager::FindUI<torv::screens::BookUi>();
    if (!book || book->IsClosed()) return {};
    constexpr int kMostTouches = 8;
    if (_bookTouches++ < kMostTouches) {
        if (const std::string item = book->GetCurrentChainFirstMergeableShopItemName(); !item.empty())
            if (const Ref<Node> button = Node::FindAnywhere(item + "/MergeButton", true)) {
                // An entry scrolled out of the list's view is not pressed: the list is moved first.
                const glm::vec2 at = CanvasPoints::NodeToScreen(*button);
                const glm::vec2 screen = Screen::GetSize();
                if (at.y > kBottomBand && at.y < screen.y - kTopBand) {
                    _bookMergedAt = state.value("time", 0.0);
                    return Touch(BotMove::Kind::Tap, Px({{"x", at.x}, {"y", at.y}}), "merge in the book");
                }
                const float way = at.y < kBottomBand ? 400.f : -400.f;
                return Touch(BotMove::Kind::Drag, Px({{"x", screen.x * 0.5f}, {"y", screen.y * 0.5f - way * 0.5f}}),
                             "scroll the book", Px({{"x", screen.x * 0.5f}, {"y", screen.y * 0.5f + way * 0.5f}}));
            }
        for (const auto& [chain, tab] : book->Tabs())
            if (chain != book->CurrentBookId() && tab && tab->IsRedDotShown())
                return Touch(BotMove::Kind::Tap, fmt::format("BookTab_{}", chain), "a book tab to merge in");
    }
    for (std::string_view part : kLeaving)
        for (const BotButton& button : buttons)
            if (Contains(button.name, part))
                return Touch(BotMove::Kind::Tap, Px({{"x", button.at.x}, {"y", button.at.y}}), "close the book");
    return {};
}

BotMove Bot::CollectGifts(const Json& state, const BotBoard& board) {
    // A red dot on the check-in, the mailbox or the pass says that something waits there to be
    // taken: a player goes and takes it. The day's check-in, the letters' gifts and the pass's
    // tiers come as reward orbs, which the camp's missions count when they are opened.
    const double now = state.value("time", 0.0);
    if (!OnItsOwn(state) || state.value("world", Json()) != "Map_0000") return {};
    if (now - _giftsLookedAt < kGiftsEverySeconds && _chestReaches == 0) return {};
    _giftsLookedAt = now;
    // The daily chest, ready where it stands on the island, gives a box at a tap: the view goes
    // to it first when it lies out of reach, a few pans at most.
    constexpr int kMostChestReaches = 4;
    const Json chest = state.value("worldScreens", Json::object()).value("dailyChest", Json::object());
    const Ref<Node> box = Node::FindAnywhere(kDailyChestBox);
    if (chest.value("ready", false) && !chest.value("locked", true) && box && box->IsActiveInHierarchy()) {
        const glm::vec2 at = CanvasPoints::WorldToScreen(box->GetWorldPosition());
        // The chest's picture takes the press itself, unless a button or a panel lies over it.
        const Ref<Node> front = InReach(at) ? EventSystem::Raycast(at).node : Ref<Node>();
        if (front && (front.Get() == box.Get() || front->IsDescendantOf(*box))) {
            _chestReaches = 0;
            return Touch(BotMove::Kind::Tap, Px({{"x", at.x}, {"y", at.y}}), "open the daily chest");
        }
        if (_chestReaches < kMostChestReaches)
            if (auto pan = PanTowards(board, at)) {
                ++_chestReaches;
                pan->why = "bring the daily chest into reach";
                return *pan;
            }
    }
    _chestReaches = 0;
    // Each look starts after the button tried last: one whose dot stays on does not keep the
    // others waiting.
    for (std::size_t n = 1; n <= kGiftButtons.size(); ++n) {
        const std::size_t index = (_lastGift + n) % kGiftButtons.size();
        const GiftButton& gift = kGiftButtons[index];
        const Ref<Node> dot = Node::FindAnywhere(gift.dot);
        if (!dot || !dot->IsActiveInHierarchy() || !Node::FindAnywhere(gift.button)) continue;
        _lastGift = index;
        return Touch(BotMove::Kind::Tap, std::string(gift.button), std::string(gift.why));
    }
    return {};
}

BotMove Bot::ChooseCheckinTab(const Json& state) {
    // The check-in opens on the daily strip; the first week's strip beside it shows a red dot on
    // its tab while its day waits to be taken: a player turns to it.
    const Json open = state.value("screens", Json::array());
    if (!Has(open, "DailyCheckinUI") || !OnTop(open, "DailyCheckinUI")) return {};
    const Ref<Node> dot = Node::FindAnywhere(kNewbieTabDot);
    const Ref<Node> tab = Node::FindAnywhere(kNewbieTab);
    if (!dot || !dot->IsActiveInHierarchy() || !tab || !tab->IsActiveInHierarchy()) return {};
    return Touch(BotMove::Kind::Tap, std::string(kNewbieTab), "the first week's check-in");
}

BotMove Bot::GoShopping(const Json& state) {
    // A player who never pays money still spends the coins and wood that pile up: on eggs, whose
    // creatures raise the camp's power.
    const double now = state.value("time", 0.0);
    if (!OnItsOwn(state) || !FeatureOpen(state, "Shop") || state.value("world", Json()) != "Map_0000" ||
        now - _shopOpenedAt < kShopEverySeconds)
        return {};
    const Json currency = state.value("currency", Json::object());
    if (currency.value("coin", 0) < kShopReserve && currency.value("wood", 0) < kShopReserve && !_tradeWanted)
        return {};
    _shopOpenedAt = now;
    _tradedThisVisit = false;
    _shopTouches = 0;
    return Touch(BotMove::Kind::Tap, "NavShop", "open the shop");
}

BotMove Bot::ShopInShop(const Json& state, const std::vector<BotButton>& buttons) {
    const Json open = state.value("screens", Json::array());
    // A daily offer is paid in gems, which the shop asks to confirm: its first button pays.
    if (_confirmTrade && Has(open, "MessageBoxUI") && OnTop(open, "MessageBoxUI")) {
        _confirmTrade = false;
        for (const BotButton& button : buttons)
            if (button.name == "Button1")
                return Touch(BotMove::Kind::Tap, Px({{"x", button.at.x}, {"y", button.at.y}}), "pay for the offer");
    }
    if (!Has(open, "ShopUI") || !OnTop(open, "ShopUI")) return {};
    const Json shop = state.value("shop", Json::object());
    // The shop opened by other touches is left to the dialogs' rules.
    if (state.value("time", 0.0) - _shopOpenedAt > kShopEverySeconds) return {};
    constexpr int kReadyToBuy = 5;
    // A camp mission asks for one of the trader's daily offers: a player pays for one with the
    // gems play has brought, the one it can afford first.
    if (_tradeWanted && !_tradedThisVisit) {
        if (shop.value("tab", -1) != kDailyTab)
            return Touch(BotMove::Kind::Tap, fmt::format("Content/Tabs/Tab{}", kDailyTab), "the trader's offers");
        const Json items = shop.value("items", Json::array());
        _tradedThisVisit = true;
        for (std::size_t slot = 0; slot < items.size(); ++slot)
            if (items[slot].value("status", -1) == kReadyToBuy) {
                _confirmTrade = true;
                return Touch(BotMove::Kind::Tap, fmt::format("Daily{}", slot), "take a daily offer");
            }
    }
    if (_shopTouches++ < kMostBuysAVisit + 1) {
        if (shop.value("tab", 0) != kEggTab)
            return Touch(BotMove::Kind::Tap, fmt::format("Content/Tabs/Tab{}", kEggTab), "the shop's eggs");
        for (const Json& item : shop.value("items", Json::array())) {
            const auto* row = design_data::ConfShop::Get(item.value("id", 0));
            if (row && row->PriceType != design_data::ShopPriceType::Gem && item.value("status", -1) == kReadyToBuy)
                return Touch(BotMove::Kind::Tap, fmt::format("Item{}", row->ID), fmt::format("buy {}", row->ItemGain));
        }
    }
    return Touch(BotMove::Kind::Tap, "Content/CloseButton", "close the shop");
}

namespace {

/// A point of the panel's tap target around `at` with no piece behind it, or none; the target
/// shrinks as the view zooms out from the play zoom.
std::optional<glm::vec2> ClearOfPieces(const BotBoard& board, glm::vec2 at, float cameraSize, int tries) {
    constexpr float kPlaySize = 9, kPieceReach = 36;
    const float scale = cameraSize > 0 ? std::min(1.f, kPlaySize / cameraSize) : 1.f;
    constexpr glm::vec2 kSpots[] = {{0, 0},    {-40, 0}, {40, 0},    {0, 26},  {0, -26},
                                    {-40, 26}, {40, 26}, {-40, -26}, {40, -26}};
    // Each press that left the panel ready starts the search one spot further on: something the
    // bot does not see behind the panel may take the press there.
    constexpr int kCount = static_cast<int>(std::size(kSpots));
    for (int i = 0; i < kCount; ++i) {
        const glm::vec2 point = at + kSpots[(i + tries) % kCount] * scale;
        if (std::none_of(board.pieces.begin(), board.pieces.end(), [&](const BotBoard::Piece& piece) {
                return glm::length(piece.at - point) < kPieceReach * scale;
            }))
            return point;
    }
    return std::nullopt;
}

}  // namespace

BotMove Bot::TendCamp(const Json& state, const BotBoard& board) {
    // A fog panel that turned into a tap target: the chunk is paid for by power already.
    if (const Json panels = state.value("worldScreens", Json::object()).value("fogPanels", Json()); panels.is_object())
        for (const auto& [id, panel] : panels.items())
            if (panel.is_object() && panel.value("ready", false) && !board.paidFog.contains(std::stoi(id))) {
                // A panel beyond the edge or under the buttons is brought into reach first: a tap
                // there would press the button instead.
                // When no pan can start (the view far out and crowded), the panel waits: a tap out
                // of reach lands on the bar or button over it, however often it is made.
                // The buttons down the right (the folder, the offers) reach lower than the folder
                // itself: a panel beside them is brought in from that column as well.
                const auto beside = [](glm::vec2 point) {
                    return point.x < kStripWidth || point.x > Screen::GetSize().x - kFolderWidth;
                };
                if (const auto at = board.fogTapAt.find(std::stoi(id));
                    at != board.fogTapAt.end() && (!InReach(at->second) || beside(at->second))) {
                    if (auto pan = PanTowards(board, at->second)) {
                        pan->why = "bring fog " + id + " into reach";
                        return *pan;
                    }
                    continue;
                }
                // A press on the panel where a piece stands behind it goes to the piece: the panel
                // is pressed beside it instead.
                if (const auto at = board.fogTapAt.find(std::stoi(id)); at != board.fogTapAt.end())
                    if (const auto spot = ClearOfPieces(board, at->second, _cameraSize, _fogPresses[std::stoi(id)]++))
                        return Touch(BotMove::Kind::Tap, Px({{"x", spot->x}, {"y", spot->y}}), "open fog " + id);
                return Touch(BotMove::Kind::Tap, fmt::format("WorldFogChunkNormalUI_{}/Tap", id), "open fog " + id);
            }
    const Json guide = state.value("guide", Json());
    const bool guided = guide.is_object() ? guide.value("current", 0) != 0 : guide.is_number() && guide.get<int>() != 0;
    if (guided || state.value("world", Json()) != "Map_0000") return {};
    // A finished mission waits on its card's Next for the next one of its chain.
    const Json missions = state.value("missions", Json::array());
    const Json card = state.value("missionCard", Json::object());
    if (card.value("shown", false)) {
        const int slot = card.value("slot", -1);
        if (slot >= 0 && slot < static_cast<int>(missions.size()) && missions[slot].value("done", false))
            return Touch(BotMove::Kind::Tap, "Sub/Next", "next mission");
    }
    for (std::size_t slot = 0; slot < missions.size(); ++slot)
        if (missions[slot].value("done", false) && static_cast<int>(slot) != _openedMission) {
            _openedMission = static_cast<int>(slot);
            return Touch(BotMove::Kind::Tap, fmt::format("Mission{}", slot), "finished mission");
        }
    _openedMission = -1;
    return {};
}

BotMove Bot::Merge(const BotBoard& board) {
    std::map<int, std::vector<glm::ivec2>> byId;
    std::set<std::pair<int, int>> held;
    for (const auto& piece : board.pieces)
        if (piece.canMerge) {
            byId[piece.id].push_back(piece.tile);
            if (piece.held) held.insert({piece.tile.x, piece.tile.y});
        }
    const auto movable = [&](glm::ivec2 tile) { return !held.contains({tile.x, tile.y}); };
    const auto dead = [&](glm::ivec2 tile) { return board.dead.contains({tile.x, tile.y}); };
    // A piece held by withered land stands on it, whatever the board says of its tile.
    const auto withered = [&](glm::ivec2 tile) { return dead(tile) || held.contains({tile.x, tile.y}); };
    // Gathering five eggs takes up to four moves before the board changes; each kind has that
    // many tries beyond its merge.
    const auto tries = [&](int id) { return kMergesBeforeStuck + MergeSize(board, id) - kFewestMerged; };
    std::vector<int> ids;
    for (const auto& [id, tiles] : byId)
        if (static_cast<int>(tiles.size()) >= MergeSize(board, id) && _merges[id] < tries(id)) ids.push_back(id);
    std::shuffle(ids.begin(), ids.end(), _random);
    auto dropBeside = [&](const std::vector<glm::ivec2>& group, glm::ivec2 mover) -> std::optional<glm::ivec2> {
        std::optional<glm::ivec2> best;
        for (glm::ivec2 at : group)
            for (glm::ivec2 side : kSides) {
                const glm::ivec2 t = at + side;
                if (t == mover || !board.free.contains({t.x, t.y})) continue;
                if (!best || (dead(t) && !dead(*best))) best = t;
            }
        return best;
    };
    // Withered land heals where a merge touches it, and a player makes its merges there when it
    // can: of the moves found, one whose pieces or drop lie on withered land goes first.
    struct Found {
        BotMove move;
        int id = 0;
        bool onDead = false;
        /// A drop that merges, and the piece it brings.
        bool merges = false;
        glm::ivec2 mover{0};
        /// How many pieces the drop joins, itself included: five or more make two.
        int joined = 0;
    };
    std::optional<Found> chosen;
    for (int id : ids) {
        const auto& tiles = byId[id];
        const int size = MergeSize(board, id);
        // The pieces of this kind that stand together with `mover` dropped at `at` once it has
        // been picked up: `at` and the pieces joined to it.
        const auto gathered = [&](glm::ivec2 mover, glm::ivec2 at) {
            std::set<std::pair<int, int>> rest;
            for (glm::ivec2 t : tiles)
                if (t != mover) rest.insert({t.x, t.y});
            std::vector<glm::ivec2> open{at};
            std::set<std::pair<int, int>> seen{{at.x, at.y}};
            while (!open.empty()) {
                const glm::ivec2 t = open.back();
                open.pop_back();
                for (glm::ivec2 side : kSides) {
                    const glm::ivec2 next = t + side;
                    if (rest.contains({next.x, next.y}) && seen.insert({next.x, next.y}).second) open.push_back(next);
                }
            }
            return seen;
        };
        // How many pieces merge there, the dropped one included: dropped onto one of its kind, it
        // joins that piece's group.
        const auto joined = [&](glm::ivec2 mover, glm::ivec2 at) {
            const bool onto = at != mover && std::find(tiles.begin(), tiles.end(), at) != tiles.end();
            return static_cast<int>(gathered(mover, at).size()) + (onto ? 1 : 0);
        };
        // A piece that stands beside one of its kind held by withered land waits there for a
        // third: carried off to a merge elsewhere, the land would keep its piece.
        const auto besideHeld = [&](glm::ivec2 tile) {
            return std::any_of(std::begin(kSides), std::end(kSides), [&](glm::ivec2 side) {
                const glm::ivec2 next = tile + side;
                return held.contains({next.x, next.y}) && std::find(tiles.begin(), tiles.end(), next) != tiles.end();
            });
        };
        std::optional<Found> best;
        // On withered land first; then the drop that joins the most, so that four standing
        // together wait for a fifth rather than lose one to a merge of three.
        auto consider = [&](Found found, glm::ivec2 drop) {
            if (found.merges) found.joined = joined(found.mover, drop);
            if (!best || (found.onDead && !best->onDead) ||
                (found.onDead == best->onDead && found.joined > best->joined))
                best = std::move(found);
        };
        // The best move of this kind becomes the one chosen if it is the first or heals where the
        // chosen one does not; one that heals ends the search.
        const auto settle = [&] {
            if (best && (!chosen || (best->onDead && !chosen->onDead))) chosen = std::move(best);
            return chosen && chosen->onDead;
        };
        if (size > kFewestMerged) {
            // Eggs that merge by five: the last of five is brought to the other four, and dropped
            // onto them with merging only onto a piece.
            for (glm::ivec2 mover : tiles) {
                if (!movable(mover)) continue;
                std::vector<glm::ivec2> drops;
                for (glm::ivec2 t : tiles) {
                    if (t == mover) continue;
                    if (board.dropOnto) {
                        drops.push_back(t);
                        continue;
                    }
                    for (glm::ivec2 side : kSides)
                        if (const glm::ivec2 n = t + side; n != mover && board.free.contains({n.x, n.y}))
                            drops.push_back(n);
                }
                for (glm::ivec2 drop : drops) {
                    if (joined(mover, drop) < size) continue;
                    const auto group = gathered(mover, drop);
                    const bool onDead = std::any_of(group.begin(), group.end(),
                                                    [&](const auto& t) { return withered({t.first, t.second}); });
                    consider({Touch(BotMove::Kind::Drag, TileTarget(mover), fmt::format("merge five {}", id),
                                    TileTarget(drop)),
                              id, onDead, true, mover},
                             drop);
                }
            }
            // Until then they are gathered one by one beside the group that cannot move (one held
            // by withered land) or else the largest, from the smallest groups first.
            if (!best) {
                std::vector<std::vector<glm::ivec2>> groups;
                std::set<std::pair<int, int>> grouped;
                for (glm::ivec2 t : tiles) {
                    if (grouped.contains({t.x, t.y})) continue;
                    auto& group = groups.emplace_back();
                    for (const auto& [x, y] : gathered(t, t)) {
                        group.push_back({x, y});
                        grouped.insert({x, y});
                    }
                }
                const auto holds = [&](const std::vector<glm::ivec2>& group) {
                    return std::any_of(group.begin(), group.end(), [&](glm::ivec2 t) { return !movable(t); });
                };
                // The largest group first, one that cannot move before all: a group with no room
                // beside it is passed over.
                std::vector<std::vector<glm::ivec2>> targets = groups;
                std::sort(targets.begin(), targets.end(), [&](const auto& a, const auto& b) {
                    return std::tuple(holds(a), a.size(), b.front().x, b.front().y) >
                           std::tuple(holds(b), b.size(), a.front().x, a.front().y);
                });
                std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
                    return std::tuple(a.size(), a.front().x, a.front().y) <
                           std::tuple(b.size(), b.front().x, b.front().y);
                });
                for (const auto& into : targets) {
                    for (const auto& group : groups) {
                        if (group == into) continue;
                        const auto mover = std::find_if(group.begin(), group.end(), movable);
                        if (mover == group.end()) continue;
                        if (auto drop = dropBeside(into, *mover)) {
                            consider({Touch(BotMove::Kind::Drag, TileTarget(*mover), fmt::format("gather {}", id),
                                            TileTarget(*drop)),
                                      id, withered(*drop) || holds(into), false, *mover},
                                     *drop);
                            break;
                        }
                    }
                    if (best) break;
                }
            }
            if (settle()) break;
            continue;
        }
        // Two side by side and a third to bring: the drop joins all three.
        for (std::size_t a = 0; a < tiles.size(); ++a)
            for (std::size_t b = a + 1; b < tiles.size(); ++b) {
                if (!Neighbours(tiles[a], tiles[b])) continue;
                for (std::size_t c = 0; c < tiles.size(); ++c) {
                    if (c == a || c == b || !movable(tiles[c])) continue;
                    if (besideHeld(tiles[c]) && !withered(tiles[a]) && !withered(tiles[b])) continue;
                    // With merging only onto a piece, the third is dropped onto its pair.
                    if (board.dropOnto)
                        consider({Touch(BotMove::Kind::Drag, TileTarget(tiles[c]), fmt::format("merge three {}", id),
                                        TileTarget(tiles[a])),
                                  id, withered(tiles[a]) || withered(tiles[b]), true, tiles[c]},
                                 tiles[a]);
                    else if (auto drop = dropBeside({tiles[a], tiles[b]}, tiles[c]))
                        consider({Touch(BotMove::Kind::Drag, TileTarget(tiles[c]), fmt::format("merge three {}", id),
                                        TileTarget(*drop)),
                                  id, withered(tiles[a]) || withered(tiles[b]) || withered(*drop), true, tiles[c]},
                                 *drop);
                }
            }
        // No two side by side yet: bring one beside another. Beside a piece held by withered land
        // is worth more than a merge elsewhere: the merge that follows heals the land.
        if (!best || !best->onDead)
            for (std::size_t a = 0; a < tiles.size(); ++a)
                for (std::size_t b = 0; b < tiles.size(); ++b)
                    if (a != b && movable(tiles[b]) && !besideHeld(tiles[b]))
                        if (auto drop = dropBeside({tiles[a]}, tiles[b]); drop && (!best || withered(tiles[a])))
                            consider({Touch(BotMove::Kind::Drag, TileTarget(tiles[b]), fmt::format("pair up {}", id),
                                            TileTarget(*drop)),
                                      id, withered(tiles[a]) || withered(*drop), false, tiles[b]},
                                     *drop);
        if (settle()) break;
    }
    // A merge of three that touches no withered land while some lies free in view, with room
    // beside it: while the board is the player's, the third piece is carried there first, and the
    // other two follow it. Each spot is tried once a round, in case the land will not take it.
    // With merging only onto a piece the pair would be dropped onto where it stands, so not then;
    // nor for eggs that merge by five, which would leave their four to follow one by one.
    if (chosen && chosen->merges && !chosen->onDead && board.guideLetsPlay && !board.dropOnto &&
        MergeSize(board, chosen->id) == kFewestMerged) {
        auto distance = [&](glm::ivec2 spot) {
            return std::abs(spot.x - chosen->mover.x) + std::abs(spot.y - chosen->mover.y);
        };
        std::optional<glm::ivec2> spot;
        for (const auto& [x, y] : board.dead) {
            const glm::ivec2 at{x, y};
            if (!board.free.contains({x, y}) || _carriedOnto.contains({x, y})) continue;
            const auto room = std::count_if(std::begin(kSides), std::end(kSides), [&](glm::ivec2 side) {
                return board.free.contains({at.x + side.x, at.y + side.y});
            });
            if (room >= 2 && (!spot || distance(at) < distance(*spot))) spot = at;
        }
        if (spot) {
            _carriedOnto.insert({spot->x, spot->y});
            chosen->move = Touch(BotMove::Kind::Drag, TileTarget(chosen->mover),
                                 fmt::format("carry {} onto withered land", chosen->id), TileTarget(*spot));
        }
    }
    if (!chosen) return {};
    ++_merges[chosen->id];
    return chosen->move;
}

BotMove Bot::ReachForHeld(const BotBoard& board) {
    // Withered land holds its pieces where it lies, often off screen while the player works
    // elsewhere; a piece of the same kind in hand is brought to it only once both are in view.
    // A few pans at most, until the board changes: the way may be blocked.
    constexpr int kMostHeldReaches = 3;
    if (board.hiddenHeld.empty() || _heldReaches >= kMostHeldReaches || !board.guideLetsPlay) return {};
    std::set<int> heldInView, movable;
    for (const auto& piece : board.pieces)
        if (piece.canMerge) (piece.held ? heldInView : movable).insert(piece.id);
    const glm::vec2 centre = glm::vec2(Screen::GetSize()) * 0.5f;
    std::optional<glm::vec2> nearest;
    for (const auto& [id, at] : board.hiddenHeld)
        if (movable.contains(id) && !heldInView.contains(id) &&
            (!nearest || glm::length(at - centre) < glm::length(*nearest - centre)))
            nearest = at;
    if (!nearest) return {};
    auto pan = PanTowards(board, *nearest);
    if (!pan) return {};
    ++_heldReaches;
    pan->why = "bring withered land's piece into view";
    return *pan;
}

std::optional<BotMove> Bot::PanTowardsNearest(const BotBoard& board, const std::vector<glm::vec2>& points) {
    const glm::vec2 centre = glm::vec2(Screen::GetSize()) * 0.5f;
    const auto nearest = std::min_element(points.begin(), points.end(), [&](glm::vec2 a, glm::vec2 b) {
        return glm::length(a - centre) < glm::length(b - centre);
    });
    if (nearest == points.end()) return {};
    return PanTowards(board, *nearest);
}

BotMove Bot::ReachForWithered(const BotBoard& board) {
    // The wishing wells heal withered land on their own, so a mission that asks for merges on it
    // is met soon after mist lifts, where the land is: a player goes there with a merge. Once the
    // land is in view, the merges carry their third piece onto it. A few pans at most, until the
    // board changes.
    constexpr int kMostWitheredReaches = 3;
    if (!_witheredWanted || board.hiddenWithered.empty() || _witheredReaches >= kMostWitheredReaches ||
        !board.guideLetsPlay)
        return {};
    if (std::any_of(board.dead.begin(), board.dead.end(), [&](const auto& tile) { return board.free.contains(tile); }))
        return {};
    auto pan = PanTowardsNearest(board, board.hiddenWithered);
    if (!pan) return {};
    ++_witheredReaches;
    pan->why = "bring withered land into view";
    return *pan;
}

BotMove Bot::UseKey(const BotBoard& board) {
    // A sealed chunk of mist shows the key it wants over its seal: a player carries a key of that
    // kind there, once the seal is in reach. A seal that a few drops have not broken is left be
    // for a while, as a dry producer is.
    // A key that stands on a seal is breaking it: the seal takes a moment, and the key is not
    // carried off to another meanwhile.
    const auto onASeal = [&](glm::ivec2 tile) {
        return std::any_of(board.seals.begin(), board.seals.end(),
                           [&](const BotBoard::Seal& seal) { return seal.tile == tile; });
    };
    for (const BotBoard::Seal& seal : board.seals) {
        const auto key = std::find_if(board.pieces.begin(), board.pieces.end(), [&](const BotBoard::Piece& piece) {
            return piece.id == seal.key && !piece.held && !onASeal(piece.tile);
        });
        int& tries = _keyDrops[{seal.tile.x, seal.tile.y}];
        if (key == board.pieces.end() || tries >= kMergesBeforeStuck) continue;
        ++tries;
        if (!InReach(seal.at)) {
            if (auto pan = PanTowards(board, seal.at)) {
                pan->why = fmt::format("bring the seal at {},{} into reach", seal.tile.x, seal.tile.y);
                return *pan;
            }
            continue;
        }
        return Touch(BotMove::Kind::Drag, TileTarget(key->tile), fmt::format("key {} to its seal", seal.key),
                     TileTarget(seal.tile));
    }
    return {};
}

BotMove Bot::TapOrbOrEnemy(const BotBoard& board) {
    // A reward orb that a chain of merges threw out holds what the merges earned until a tap
    // lets it out; an enemy withers the land until a creature sent after it drives it off.
    for (const auto& [index, at] : board.orbs)
        if (_orbTaps[index]++ < kTapsBeforeDry)
            return Touch(BotMove::Kind::Tap, Px({{"x", at.x}, {"y", at.y}}), "collect a reward orb");
    for (const auto& [uid, at] : board.enemies)
        if (_enemyTaps[uid]++ < kTapsBeforeDry)
            return Touch(BotMove::Kind::DoubleTap, fmt::format("npc:{}", uid), "send a creature after an enemy");
    // An orb that floated off beyond the edge keeps what it holds until the view goes to it. A
    // few pans at most, until an orb comes or goes: one the view cannot reach is left be.
    constexpr int kMostOrbReaches = 3;
    if (board.hiddenOrbs.size() != _hiddenOrbCount) {
        _hiddenOrbCount = board.hiddenOrbs.size();
        _orbReaches = 0;
    }
    if (!board.orbs.empty() || board.hiddenOrbs.empty() || _orbReaches >= kMostOrbReaches) return {};
    auto pan = PanTowardsNearest(board, board.hiddenOrbs);
    if (!pan) return {};
    ++_orbReaches;
    pan->why = "bring a reward orb into reach";
    return *pan;
}

BotMove Bot::TapSomething(const BotBoard& board) {
    // Pieces of a kind that withered land holds are kept for a merge with it, which heals the
    // land: a creature sent to gather from one would use it up.
    std::set<int> kept(_mergeWanted);
    kept.insert(board.mergeWanted);
    for (const auto& piece : board.pieces)
        if (piece.held) kept.insert(piece.id);
    for (const auto& [id, at] : board.hiddenHeld) kept.insert(id);
    std::vector<const BotBoard::Piece*> taps;
    for (const auto& piece : board.pieces)
        if ((piece.canTap || (piece.canCollect && !kept.contains(piece.id))) &&
            _taps[{piece.tile.x, piece.tile.y}] < kTapsBeforeDry)
            taps.push_back(&piece);
    if (taps.empty()) return {};
    const auto* piece = taps[std::uniform_int_distribution<std::size_t>(0, taps.size() - 1)(_random)];
    ++_taps[{piece->tile.x, piece->tile.y}];
    if (!piece->canTap)
        return Touch(BotMove::Kind::DoubleTap, TileTarget(piece->tile),
                     fmt::format("send a creature to {}", piece->id));
    return Touch(BotMove::Kind::Tap, TileTarget(piece->tile), fmt::format("tap {}", piece->id));
}

std::optional<BotMove> Bot::PanTowards(const BotBoard& board, glm::vec2 target) {
    // A drag from a point on the way towards the target back to the middle of the screen brings
    // the target nearer by as much. The finger must come down on open land or sky: a press on a
    // piece picks the piece up, and one on a panel or label presses that: the view stays put.
    constexpr float kReach = 300, kClearance = 70;
    const glm::vec2 screen = Screen::GetSize();
    const glm::vec2 centre = screen * 0.5f;
    glm::vec2 way = target - centre;
    const float length = glm::length(way);
    if (length < 1) return std::nullopt;
    if (length > kReach) way *= kReach / length;
    const glm::vec2 side{-way.y / glm::length(way), way.x / glm::length(way)};
    auto clear = [&](glm::vec2 at) {
        if (at.x < kSideBand || at.x > screen.x - kSideBand || at.y < kBottomBand || at.y > screen.y - kTopBand)
            return false;
        if (EventSystem::IsOverCanvas(at)) return false;
        return std::none_of(board.pieces.begin(), board.pieces.end(),
                            [&](const BotBoard::Piece& piece) { return glm::length(piece.at - at) < kClearance; });
    };
    // A press that something on the island takes (a large piece's reach, a panel) pans nothing:
    // the target stays put, and the next pan starts from the next clear spot.
    _panMisses = _panTarget && glm::length(*_panTarget - target) < 1 ? _panMisses + 1 : 0;
    _panTarget = target;
    std::optional<BotMove> first;
    int skip = _panMisses;
    for (const float across : {0.f, 90.f, -90.f, 180.f, -180.f})
        for (const float along : {1.f, 0.6f}) {
            const glm::vec2 from = centre + way * along + side * across;
            if (!clear(from)) continue;
            BotMove move = Touch(BotMove::Kind::Drag, Px({{"x", from.x}, {"y", from.y}}), "look for the island",
                                 Px({{"x", from.x - way.x * along}, {"y", from.y - way.y * along}}));
            if (skip-- == 0) return move;
            if (!first) first = std::move(move);
        }
    if (first) _panMisses = 0;  // every clear spot tried: round again from the first
    return first;
}

std::optional<BotMove> Bot::PinchOut(const BotBoard& board, float factor) {
    // Both fingers come down on open land or sky, as for a pan: a finger on a piece would pick
    // it up.
    constexpr float kSpread = 180, kClearance = 70;
    const glm::vec2 screen = Screen::GetSize();
    const glm::vec2 centre = screen * 0.5f;
    auto clear = [&](glm::vec2 at) {
        if (at.x < kSideBand || at.x > screen.x - kSideBand || at.y < kBottomBand || at.y > screen.y - kTopBand)
            return false;
        if (EventSystem::IsOverCanvas(at)) return false;
        return std::none_of(board.pieces.begin(), board.pieces.end(),
                            [&](const BotBoard::Piece& piece) { return glm::length(piece.at - at) < kClearance; });
    };
    constexpr glm::vec2 kAxes[] = {{1, 0}, {0, 1}, {0.7f, 0.7f}, {0.7f, -0.7f}};
    constexpr glm::vec2 kShifts[] = {{0, 0}, {0, 120}, {0, -120}, {120, 0}, {-120, 0}};
    for (const glm::vec2 shift : kShifts)
        for (const glm::vec2 axis : kAxes) {
            const glm::vec2 at = centre + shift, spread = axis * kSpread;
            if (!clear(at - spread) || !clear(at + spread)) continue;
            BotMove move = Touch(BotMove::Kind::Pinch, Px({{"x", at.x}, {"y", at.y}}), "zoom out for the merge hint");
            move.spread = spread;
            move.factor = factor;
            return move;
        }
    return std::nullopt;
}

BotMove Bot::ZoomBackIn(const Json& state, const BotBoard& board) {
    // A camp left far out, by looking around or by stray touches: its pieces are too small to
    // drag, and a merge tried there does nothing. A merge hint that is being reached is left be.
    const Json hints = state.value("guide", Json::object()).value("mergeHints", Json::array());
    if (!board.guideLetsPlay || state.value("world", Json()) != "Map_0000" || _cameraSize <= kFarthestPlaySize ||
        (hints.is_array() && !hints.empty()))
        return {};
    if (auto pinch = PinchOut(board, kBackInFactor)) {
        pinch->why = "zoom back in to play";
        return *pinch;
    }
    return {};
}

BotMove Bot::LookAround(const BotBoard& board, bool forStep) {
    // Nothing of the island in view: the last pans went too far, so they are taken back one by
    // one. Dragging the tile that was moved towards where it came from undoes a pan exactly.
    // So little of the island shows that it has nearly gone from view.
    constexpr std::size_t kFewestInView = 6;
    if (board.free.size() + board.pieces.size() < kFewestInView && !board.known.empty()) {
        _panTrail.clear();
        if (auto pan = PanTowards(board, board.knownAt)) return *pan;
    }
    if (board.free.empty() && board.pieces.empty()) {
        if (!_panTrail.empty()) {
            const auto [from, way] = _panTrail.back();
            _panTrail.pop_back();
            return Touch(BotMove::Kind::Drag, TileTarget(from), "look back", TileTarget(from - way));
        }
        // The camera went elsewhere by itself: the way back is towards what the player has.
        if (board.known.empty()) return {};
        if (auto pan = PanTowards(board, board.knownAt)) return *pan;
        return {};
    }
    if (++_idleRounds < kIdleRoundsBeforePan || board.free.empty()) return {};
    _idleRounds = 0;
    // A producer lies beyond the edge or under the buttons: a player brings it to the middle. They
    // are taken in turn, the nearest first in each turn, so that the view does not swing between two.
    // Three of a kind (five eggs that merge by five) of which some lie out of reach are brought
    // into view, the nearest of them first: what a waiting step likely waits for, and in play a
    // merge to make.
    {
        std::map<int, int> inView;
        for (const auto& piece : board.pieces)
            if (piece.canMerge) ++inView[piece.id];
        std::map<int, int> hidden;
        for (const auto& [id, at] : board.hiddenPieces) ++hidden[id];
        const glm::vec2 centre = glm::vec2(Screen::GetSize()) * 0.5f;
        std::optional<glm::vec2> nearest;
        for (const auto& [id, at] : board.hiddenPieces)
            if (inView[id] + hidden[id] >= MergeSize(board, id) &&
                (!nearest || glm::length(at - centre) < glm::length(*nearest - centre)))
                nearest = at;
        // Every other look zooms out instead: three that lie on both sides come into one view, as
        // long as they can still be picked up there.
        if (nearest && _stepLooks++ % 2 == 1 && _cameraSize / kLookOutFactor <= kFarthestPlaySize)
            if (auto pinch = PinchOut(board, kLookOutFactor)) {
                pinch->why = "zoom out for the rest of a three";
                return *pinch;
            }
        if (nearest)
            if (auto pan = PanTowards(board, *nearest)) {
                pan->why = "bring the rest of a three into view";
                return *pan;
            }
    }
    if (!forStep && !board.hiddenProducers.empty()) {
        std::vector<glm::vec2> hidden = board.hiddenProducers;
        const glm::vec2 centre = glm::vec2(Screen::GetSize()) * 0.5f;
        std::sort(hidden.begin(), hidden.end(),
                  [&](glm::vec2 a, glm::vec2 b) { return glm::length(a - centre) < glm::length(b - centre); });
        const glm::vec2 target = hidden[static_cast<std::size_t>(_producerLooks++) % hidden.size()];
        if (auto pan = PanTowards(board, target)) {
            pan->why = "bring a producer into reach";
            return *pan;
        }
    }
    // Round and round, a little wider each time, starting from open land so that the view moves
    // and nothing is picked up. Each round of four comes back to where it began.
    constexpr glm::ivec2 kWays[] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}};
    // A press on land under a panel or a button presses that and moves nothing.
    std::vector<std::pair<int, int>> open;
    std::copy_if(board.free.begin(), board.free.end(), std::back_inserter(open),
                 [&](const std::pair<int, int>& tile) { return !board.covered.contains(tile); });
    if (open.empty()) return {};
    if (_pans % 4 == 0) _panTrail.clear();
    const glm::ivec2 way = kWays[_pans % 4] * (1 + _pans / 4 % 3);
    ++_pans;
    const auto& [x, y] = open[open.size() / 2];
    _panTrail.emplace_back(glm::ivec2{x, y}, way);
    return Touch(BotMove::Kind::Drag, TileTarget({x, y}), "look around", TileTarget(glm::ivec2{x, y} + way));
}

BotBoard Bot::ReadBoard(const Json& state) {
    BotBoard board;
    const Json guide = state.value("guide", Json());
    const int step = guide.is_object() ? guide.value("current", 0) : guide.is_number() ? guide.get<int>() : 0;
    if (step > 0) {
        const auto* row = design_data::ConfGuide::Get(step);
        board.guideLetsPlay = row && row->Quest != 0;
    }
    if (guide.is_object())
        if (const Json wanted = guide.value("mergeWanted", Json()); wanted.is_number()) board.mergeWanted = wanted;
    if (const Json settings = state.value("settings", Json()); settings.is_object()) {
        board.dropOnto = step <= 0 && settings.value("overlayMerge", false);
        board.mergeFive = step <= 0 && settings.value("mergeFive", false);
    }
    const world::GameWorld* current = world::WorldManager::GetWorld();
    const world::MapEntity* map = world::WorldManager::GetMap();
    const world::ElementLayer* layer = current ? current->GetElementLayer() : nullptr;
    if (!current || !map || !layer) return board;
    const glm::vec2 screen = Screen::GetSize();
    const bool inCamp = state.value("world", Json()) == "Map_0000";
    std::set<const world::ElementMainEntity*> seen;
    for (int x = 0; x < current->Width; ++x)
        for (int y = 0; y < current->Height; ++y) {
            const glm::vec2 at = map->GetScreenPosOfTile({x, y});
            const world::ElementPtr held = current->IsFogPosition(x, y) ? nullptr : layer->GetMainElement(x, y);
            if (held) {
                board.known.push_back({x, y});
                board.knownAt += at;
            }
            const bool offScreen =
                at.x < kSideBand || at.x > screen.x - kSideBand || at.y < kBottomBand || at.y > screen.y - kTopBand;
            const bool underStrip = at.x < kStripWidth && at.y > screen.y - kStripDepth;
            const bool underFolder = at.x > screen.x - kFolderWidth && at.y > screen.y - kFolderDepth;
            if (offScreen || underStrip || underFolder) {
                // A producer out of reach, at its anchor, for the bot to bring into view (one held
                // by withered land takes no tap until the land heals).
                if (held && held->GetLocation().GetPosition() == core::Tile{x, y})
                    if (const auto* row = design_data::ConfElement::Get(held->ElementID)) {
                        if (row->isClick && held->IsUnlocked) board.hiddenProducers.push_back(at);
                        if (row->isMerge && row->isMove) {
                            if (row->Type == design_data::ElementType::Egg) board.eggs.insert(held->ElementID);
                            board.hiddenPieces.push_back({held->ElementID, at});
                            if (!held->IsUnlocked) board.hiddenHeld.push_back({held->ElementID, at});
                        }
                    }
                if (!held && !current->IsFogPosition(x, y) &&
                    current->GetUnlockSystemInfo().GetState({x, y}) != world::UnlockState::Normal &&
                    layer->IsValidLocation(x, y, false) && layer->IsEmptyPosition(x, y))
                    board.hiddenWithered.push_back(at);
                continue;
            }
            if (current->IsFogPosition(x, y)) continue;
            if (current->GetUnlockSystemInfo().GetState({x, y}) != world::UnlockState::Normal)
                board.dead.insert({x, y});
            const world::ElementPtr element = layer->GetMainElement(x, y);
            if (!element) {
                if (layer->IsValidLocation(x, y, false) && layer->IsEmptyPosition(x, y)) {
                    board.free.insert({x, y});
                    if (EventSystem::IsOverCanvas(at)) board.covered.insert({x, y});
                }
                continue;
            }
            if (!seen.insert(element.get()).second) continue;
            const auto* row = design_data::ConfElement::Get(element->ElementID);
            if (!row) continue;
            // Under a button or a label a finger presses that, not the piece. (A label on the
            // island moves with it, so bringing such a piece to the middle would not uncover it.)
            // A mist panel hands the press on to the piece behind it.
            if (!PressReaches(at, element->GetTransform())) continue;
            using design_data::ElementType;
            // In a level the wood and coins that merge are the goal's material: a player merges
            // them rather than cashing them in.
            const bool material = !inCamp && row->isMerge && row->isMove;
            // A sealed orb standing on the board opens at a tap, as a box does, and so does a
            // blessing pouch, which heals the land around it.
            const bool collects =
                (row->Type == ElementType::Coin || row->Type == ElementType::Wood || row->Type == ElementType::Gem ||
                 row->Type == ElementType::Box || row->Type == ElementType::ElementPackage ||
                 row->Type == ElementType::ElementLoot || row->Type == ElementType::BlessingStuff) &&
                !material;
            const core::Tile anchor = element->GetLocation().GetPosition();
            // Withered land holds what stands on it: a press there moves the view, not the piece,
            // until a merge with it (a piece of its kind dropped beside it) heals the land.
            const bool withered = !element->IsUnlocked;
            // A plot is built by creatures sent to it, as a producer is gathered from.
            const bool worked = (row->isCollect && row->CollectProduct != 0) || row->Type == ElementType::BuildSite;
            if (row->Type == ElementType::Egg && row->isMerge && row->isMove) board.eggs.insert(element->ElementID);
            board.pieces.push_back({{anchor.x, anchor.y},
                                    element->ElementID,
                                    row->isMerge && row->isMove,
                                    (row->isClick || collects) && !withered,
                                    worked && !withered,
                                    at,
                                    withered});
        }
    if (!board.known.empty()) board.knownAt /= static_cast<float>(board.known.size());
    if (const world::LootOrbLayer* orbs = current->GetLootOrbLayer()) {
        const auto list = orbs->GetLootOrbList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (const auto at = world::WorldSituations::OrbOnScreen(std::to_string(i))) {
                // An orb behind a mist panel is reached through it: the panel hands the press on.
                if (!InReach(*at))
                    board.hiddenOrbs.push_back(*at);
                else if (PressReaches(*at, list[i] ? list[i]->GetBall() : Ref<Node>()))
                    board.orbs.emplace_back(static_cast<int>(i), *at);
            }
    }
    if (const Json npcs = state.value("npcs", Json::array()); npcs.is_array()) {
        const bool helper = std::any_of(npcs.begin(), npcs.end(), [](const Json& npc) {
            return npc.is_object() && !npc.value("enemy", false) && npc.value("available", false);
        });
        for (const Json& npc : npcs)
            if (helper && npc.is_object() && npc.value("enemy", false))
                if (const int uid = npc.value("uid", 0);
                    const auto at = world::NpcDebugView::ScreenPoint(fmt::format("npc:{}", uid)))
                    if (InReach(*at) && !EventSystem::IsOverCanvas(*at)) board.enemies.emplace_back(uid, *at);
    }
    // A seal shows over open, living land; a key dropped anywhere else breaks nothing.
    if (const world::FogLayer* fog = current->GetFogLayer())
        for (const world::FogChunk* chunk : fog->GetChunkList()) {
            board.mistLifting = board.mistLifting || (chunk && chunk->IsUnlocking());
            if (chunk && chunk->ChunkType == world::FogChunkType::Mask && !chunk->IsUnlocking() &&
                chunk->GetFogElementId() != 0 && current->IsInMapRange(chunk->BasePosition) &&
                !current->IsFogPosition(chunk->BasePosition) &&
                current->GetUnlockSystemInfo().GetState({chunk->BasePosition.x, chunk->BasePosition.y}) ==
                    world::UnlockState::Normal)
                board.seals.push_back({chunk->GetFogElementId(),
                                       {chunk->BasePosition.x, chunk->BasePosition.y},
                                       map->GetScreenPosOfTile(chunk->BasePosition)});
        }
    for (const auto& row : design_data::ConfFog::Data)
        if (row.Charge) board.paidFog.insert(row.ID);
    if (const Json panels = state.value("worldScreens", Json::object()).value("fogPanels", Json()); panels.is_object())
        for (const auto& [id, panel] : panels.items())
            if (const Ref<Node> tap = Node::FindAnywhere(fmt::format("WorldFogChunkNormalUI_{}/Tap", id), true))
                board.fogTapAt[std::stoi(id)] = CanvasPoints::NodeToScreen(*tap);
    return board;
}

std::vector<BotButton> Bot::ReadDialogButtons() {
    // Screens that come and go by themselves: a touch does nothing to them.
    auto passive = [](std::string_view name) {
        return std::any_of(kPassive.begin(), kPassive.end(),
                           [&](std::string_view part) { return Contains(name, part); });
    };
    auto buttonsOf = [](const Ref<Node>& root) {
        std::vector<BotButton> buttons;
        std::vector<Ref<Node>> open{root};
        while (!open.empty()) {
            const Ref<Node> node = open.back();
            open.pop_back();
            if (!node || !node->IsActiveInHierarchy()) continue;
            if (auto* button = node->TryGet<Button>(); button && button->IsInteractable())
                buttons.push_back({node->GetName(), CanvasPoints::NodeToScreen(*node)});
            for (int i = node->GetChildCount() - 1; i >= 0; --i) open.push_back(node->GetChild(i));
        }
        return buttons;
    };
    // The test store's sheet and the test advert stand over every screen without being one of them.
    if (const Ref<Node> top = Node::FindAnywhere("Canvas-Top"))
        for (int i = top->GetChildCount() - 1; i >= 0; --i)
            if (const Ref<Node> sheet = top->GetChild(i);
                sheet && (sheet->GetName() == "StoreSheet" || sheet->GetName() == desktop::AdvertStandIn::kCardName))
                if (auto buttons = buttonsOf(sheet); !buttons.empty()) {
                    for (BotButton& button : buttons) button.overAll = true;
                    return buttons;
                }
    const auto screens = ui::UIManager::OpenScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        const Ref<ui::BaseUI>& screen = *it;
        if (!screen) continue;
        const std::string_view name = screen->GetName();
        if (std::find(kNoDialog.begin(), kNoDialog.end(), name) != kNoDialog.end()) continue;
        // Labels and tips over the board; a dialog among them (the quest box) is answered.
        if ((name.starts_with("World") || name.starts_with("Guide")) && !screen->GetScreenType().isDialog) continue;
        const Ref<Node> root = screen->GetUITransform();
        if (!root || !root->IsActiveInHierarchy()) continue;
        if (auto buttons = buttonsOf(root); !buttons.empty()) return buttons;
        if (passive(name)) continue;
        // A card with no button closes at a tap anywhere on it, unless a dialog that opened before
        // it draws over it (a check-in over a puzzle's announcement): that one is answered first.
        const glm::vec2 at = CanvasPoints::NodeToScreen(*root);
        const Ref<Node> hit = EventSystem::Raycast(at).node;
        const bool overIt = hit && hit.Get() != root.Get() && !hit->IsDescendantOf(*root) &&
                            std::any_of(screens.begin(), screens.end(), [&](const Ref<ui::BaseUI>& other) {
                                const Ref<Node> otherRoot = other ? other->GetUITransform() : Ref<Node>();
                                return otherRoot && otherRoot.Get() != root.Get() && other->GetScreenType().isDialog &&
                                       (hit.Get() == otherRoot.Get() || hit->IsDescendantOf(*otherRoot));
                            });
        if (overIt) continue;
        return {{"anywhere on " + std::string(name), at}};
    }
    return {};
}

}  // namespace torv::drive
