#pragma once
/// The player that `play` sends in: it looks at the state and the board the way a player looks at
/// the screen, and answers with one touch. The tutorial comes first (its talk, mask and hands),
/// then dialogs, then the board: fog it can afford, finished missions, merges of three, taps.
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace torv::drive {

/// What stands on the board and where a finger can reach, gathered once a round.
struct BotBoard {
    struct Piece {
        glm::ivec2 tile{0};
        int id = 0;
        bool canMerge = false;    // moves and merges with its equals
        bool canTap = false;      // gives something when tapped
        bool canCollect = false;  // a creature sent by a double tap gathers from it or builds on it
        glm::vec2 at{0};          // where it stands on the screen
        bool held = false;        // on withered land: it takes no touch, but merges with a piece
                                  // of its kind dropped beside it
    };
    std::vector<Piece> pieces;
    /// Empty, open land on screen, where a dragged piece may land.
    std::set<std::pair<int, int>> free;
    /// Of that land, what lies under a panel, a label or a button: a press there presses that,
    /// and the view does not move.
    std::set<std::pair<int, int>> covered;
    /// Dead land, where a merge heals.
    std::set<std::pair<int, int>> dead;
    /// Open land with something on it, in view or not: where to look for the island.
    std::vector<glm::ivec2> known;
    /// Where the middle of the known land lies on the screen, in view or not.
    glm::vec2 knownAt{0};
    /// Where producers lie on the screen that a finger cannot reach now: beyond its edge or under
    /// the buttons.
    std::vector<glm::vec2> hiddenProducers;
    /// Pieces that merge, out of reach in the same way: their id and where they lie on the screen.
    std::vector<std::pair<int, glm::vec2>> hiddenPieces;
    /// Those of them held by withered land.
    std::vector<std::pair<int, glm::vec2>> hiddenHeld;
    /// Free withered land out of reach, where a merge would heal it: where it lies on the screen.
    std::vector<glm::vec2> hiddenWithered;
    /// Fog chunks that open for money only: their panel leads to a purchase.
    std::set<int> paidFog;
    /// Where each fog panel's tap target lies on the screen, in view or not.
    std::map<int, glm::vec2> fogTapAt;
    /// A sealed chunk of mist: a piece of the key's kind dropped on the seal's tile opens it.
    struct Seal {
        int key = 0;
        glm::ivec2 tile{0};
        glm::vec2 at{0};  // where the seal lies on the screen, in view or not
    };
    std::vector<Seal> seals;
    /// A chunk of mist is lifting: what it holds is about to join the board.
    bool mistLifting = false;
    /// Reward orbs in reach, by their index among the world's orbs, with where they float.
    std::vector<std::pair<int, glm::vec2>> orbs;
    /// Where reward orbs float beyond reach: off screen or under the buttons.
    std::vector<glm::vec2> hiddenOrbs;
    /// Enemies in reach, by their creature's unique id, while a creature of the player's is
    /// there to send after them.
    std::vector<std::pair<int, glm::vec2>> enemies;
    /// The running guide step leaves the board to the player (a mission); any other step only
    /// waits for a merge, if for anything.
    bool guideLetsPlay = true;
    /// What the tutorial's mission banner asks to merge, or 0: no creature is sent to gather from
    /// it, which would use up the pieces the merge needs.
    int mergeWanted = 0;
    /// The camp's "merge only onto a piece" setting holds (it waits while a lesson runs): a third
    /// piece merges only when dropped onto one of its pair.
    bool dropOnto = false;
    /// The camp's "merge of five" setting holds (it waits while a lesson runs): eggs merge only
    /// five at a time, and the book merges its creatures five at a time too.
    bool mergeFive = false;
    /// The ids of the eggs among the pieces that merge, in reach or not.
    std::set<int> eggs;
};

/// A button of the dialog on top: its name and where it is on the screen.
struct BotButton {
    std::string name;
    glm::vec2 at{0};
    /// A sheet of the phone's own (a purchase, an advert) stands over every screen, the
    /// tutorial's talk and mask included: it is answered before anything else.
    bool overAll = false;
};

struct BotMove {
    enum class Kind { Wait, Tap, DoubleTap, Drag, Pinch };
    Kind kind = Kind::Wait;
    /// Targets in the driver's notation: a node path, "px:X,Y" or "tile:X,Y". A pinch is made
    /// about `from`.
    std::string from, to;
    std::string why;
    /// A pinch: the fingers start at `from` ± `spread` and end at ± `spread` × `factor`, so that
    /// a factor below 1 zooms out.
    glm::vec2 spread{0};
    float factor = 1;
};

/// How far each drag scrolls the level map towards a marker. The map flies on after a quick drag,
/// so a long drag can carry the marker past the middle: each time it lands on the other side, the
/// next drag is half as long, and the marker settles in reach instead of swinging to and fro.
class MapScroller {
public:
    /// The drag for `way`, from the middle of the screen to the marker's way back to it.
    glm::vec2 Next(int level, glm::vec2 way);
    /// Forgets the marker: the next scroll starts at full length.
    void Reset() { _level = 0; }

    static constexpr float kLongest = 400, kShortest = 50;

private:
    int _level = 0;
    glm::vec2 _lastWay{0};
    float _length = kLongest;
};

class Bot {
public:
    explicit Bot(std::uint64_t seed) : _random(seed) {}

    /// The next touch. `buttons` are those of the top dialog, if one is open.
    BotMove Decide(const nlohmann::ordered_json& state, const BotBoard& board, const std::vector<BotButton>& buttons);

    /// Fills the board from the loaded world, leaving out what lies off screen or under the HUD.
    static BotBoard ReadBoard(const nlohmann::ordered_json& state);
    /// The buttons of the dialog on top, or none when only the HUD is open.
    static std::vector<BotButton> ReadDialogButtons();

private:
    BotMove FollowTutorial(const nlohmann::ordered_json& state);
    /// Drags what the merge hint shows; with `reach`, a hint out of view is brought nearer first.
    BotMove FollowMergeHint(const nlohmann::ordered_json& state, const BotBoard& board, bool reach);
    BotMove AnswerDialog(const std::vector<BotButton>& buttons);
    /// Whether a dialog lies over the spot the tutorial's hand taps, which has been tapped
    /// already without effect: none of the dialog's buttons is there.
    bool HandCovered(glm::vec2 at, const std::vector<BotButton>& buttons) const;
    /// The dialog's way out (close, cancel, back), or a wait when it shows none.
    BotMove LeaveDialog(const std::vector<BotButton>& buttons);
    /// Plays the level the map waits on (the next one, or one lost) while there is energy for it,
    /// and goes back to the camp from a map with nothing to play.
    BotMove PlayLevel(const nlohmann::ordered_json& state);
    /// Whether the bot plays this level now: not won yet (or a win is wanted), not given up
    /// lately, and affordable.
    bool Playable(const nlohmann::ordered_json& state, int level) const;
    /// Notes from the camp whether one of its missions waits for a level won.
    void NoteMissions(const nlohmann::ordered_json& state);
    /// Gives up a level played long without a win, through its quit dialog.
    BotMove LeaveLevel(const nlohmann::ordered_json& state, const std::vector<BotButton>& buttons);
    /// From the camp, now and then, the level map while there is energy for a level not yet won.
    BotMove GoToLevels(const nlohmann::ordered_json& state);
    /// In the open collection book: merges what it offers to merge, tab by tab, then closes it.
    BotMove MergeInBook(const nlohmann::ordered_json& state, const std::vector<BotButton>& buttons);
    /// From the camp, now and then, the collection book while three creatures of a kind that
    /// merges stand in the camp (five under the camp's "merge of five").
    BotMove OpenBook(const nlohmann::ordered_json& state);
    /// From the camp, now and then, the check-in, the mailbox or the pass while its button shows
    /// that a gift waits there, and the daily chest once it is ready.
    BotMove CollectGifts(const nlohmann::ordered_json& state, const BotBoard& board);
    /// In the open check-in: turns to the strip whose tab shows a day waiting.
    BotMove ChooseCheckinTab(const nlohmann::ordered_json& state);
    /// From the camp, now and then, the shop while coins or wood have piled up or a mission asks
    /// for a daily offer.
    BotMove GoShopping(const nlohmann::ordered_json& state);
    /// In the open shop: takes a daily offer a mission asks for, buys the creatures' eggs it can
    /// pay for with coins or wood, a few at a visit, then closes it.
    BotMove ShopInShop(const nlohmann::ordered_json& state, const std::vector<BotButton>& buttons);
    BotMove TendCamp(const nlohmann::ordered_json& state, const BotBoard& board);
    BotMove Merge(const BotBoard& board);
    /// Carries a key to its seal, bringing the seal into reach first.
    BotMove UseKey(const BotBoard& board);
    /// Brings a piece held by withered land into view when one of its kind is in reach: a merge
    /// with it heals the land, which the meadow's missions ask for.
    BotMove ReachForHeld(const BotBoard& board);
    /// Brings free withered land into view while a camp mission asks for merges on it and none
    /// lies in reach: it is met where mist has just lifted, away from where the player works.
    BotMove ReachForWithered(const BotBoard& board);
    BotMove TapSomething(const BotBoard& board);
    /// Collects a reward orb, or sends a creature after an enemy.
    BotMove TapOrbOrEnemy(const BotBoard& board);
    /// A pan that brings a point of the screen (on it or off it) towards the middle. When the last
    /// pan left that point where it was, the finger comes down somewhere else this time.
    std::optional<BotMove> PanTowards(const BotBoard& board, glm::vec2 target);
    /// A pan towards the one of `points` nearest the middle of the screen; none when empty.
    std::optional<BotMove> PanTowardsNearest(const BotBoard& board, const std::vector<glm::vec2>& points);
    /// Two fingers coming together on open ground, to see `factor` times more of the board.
    static std::optional<BotMove> PinchOut(const BotBoard& board, float factor);
    /// Pans the view when nothing has been found to do for a while.
    /// With `forStep`, a step of the tutorial waits: producers are not looked for then.
    BotMove LookAround(const BotBoard& board, bool forStep = false);
    /// Zooms the camp back in when its view is too far out for its pieces to be picked up.
    BotMove ZoomBackIn(const nlohmann::ordered_json& state, const BotBoard& board);

    std::mt19937_64 _random;
    /// Presses given to each ready mist panel: each is made at another spot of it.
    std::map<int, int> _fogPresses;
    /// Taps given to each tile without a change on the board, so that a dry producer is left be.
    std::map<std::pair<int, int>, int> _taps;
    /// Merges tried of each element without a change on the board.
    std::map<int, int> _merges;
    /// Keys carried to each seal's tile (by its tile) without the seal breaking.
    std::map<std::pair<int, int>, int> _keyDrops;
    /// Taps given to each reward orb (by index) and double taps to each enemy (by unique id)
    /// without the board changing.
    std::map<int, int> _orbTaps, _enemyTaps;
    /// Pans made since then towards a piece held by withered land; towards a reward orb since the
    /// orbs beyond reach last changed.
    int _heldReaches = 0, _orbReaches = 0;
    /// Pans made since then towards free withered land.
    int _witheredReaches = 0;
    /// Reward orbs beyond reach at the last look.
    std::size_t _hiddenOrbCount = 0;
    /// Withered tiles a piece was carried onto since then.
    std::set<std::pair<int, int>> _carriedOnto;
    std::size_t _lastPieceCount = 0;
    double _tapsClearedAt = 0;
    /// The pans of the current round, each as the tile dragged and how far, to take them back.
    std::vector<std::pair<glm::ivec2, glm::ivec2>> _panTrail;
    /// The dialog button pressed last, with the dialog's buttons, and how often each was pressed
    /// since the last moment without a dialog.
    std::string _lastAnswer;
    std::map<std::string, int> _answers;
    /// Answers (the dialog's buttons and the one pressed) that led to a purchase sheet.
    std::set<std::string> _costly;
    /// The mission slot whose card the last round opened.
    int _openedMission = -1;
    int _idleRounds = 0;
    /// Where the tutorial's hand was last tapped, in which step, and how often in a row.
    std::optional<glm::vec2> _handAt;
    int _handStep = 0;
    int _handTaps = 0;
    /// The tutorial step seen last, and since when.
    int _guideStep = 0;
    /// Moves made towards a merge hint out of view since one was last followed.
    int _hintReaches = 0;
    /// The camera's size when the bot last zoomed out for a merge hint: a size that has not
    /// grown since is as far out as the view goes.
    float _pinchedAtSize = -1;
    /// The camera's size at the last look.
    float _cameraSize = 0;
    double _guideStepSince = 0;
    int _pans = 0;
    /// The point the last pan was to bring nearer, and how many pans in a row left it in place.
    std::optional<glm::vec2> _panTarget;
    int _panMisses = 0;
    /// Pans made towards producers out of reach.
    int _producerLooks = 0;
    /// Looks for the rest of a three while a step waits.
    int _stepLooks = 0;
    /// Since when the level map has waited on a level with nothing else to do; -1 when it does not.
    double _mapIdleSince = -1;
    /// Drags of the level map towards a level to play since one was last tapped.
    int _mapScrolls = 0;
    MapScroller _mapScroller;
    /// When the bot last went to the level map and to the book from the camp, and the touches
    /// given in the book since it opened.
    double _levelsVisitedAt = -1e9, _bookOpenedAt = -1e9, _bookMergedAt = -1e9;
    int _bookTouches = 0;
    /// When the bot last looked for gifts behind the buttons, and the pans made since towards the
    /// daily chest.
    double _giftsLookedAt = -1e9;
    int _chestReaches = 0;
    /// The gift button tried last.
    std::size_t _lastGift = 0;
    /// When the bot last opened the shop, and the touches given in it since.
    double _shopOpenedAt = -1e9;
    int _shopTouches = 0;
    /// Levels given up, with when, and whether the bot is leaving one now.
    std::map<int, double> _givenUp;
    bool _leavingLevel = false;
    /// A camp mission waits for a level won: levels won already are played again for it.
    bool _winWanted = false;
    /// Elements the camp's missions ask to merge, and whether one asks for merges on withered land.
    std::set<int> _mergeWanted;
    bool _witheredWanted = false;
    /// A camp mission waits for one of the trader's daily offers, and whether this visit to the
    /// shop has looked at them.
    bool _tradeWanted = false, _tradedThisVisit = false;
    /// A daily offer was tapped: the question that follows is answered with its payment.
    bool _confirmTrade = false;
};

}  // namespace torv::drive
