/*
 * Turns short text commands into changes of the board game's state, and writes that state, with
 * what the game's open dialogs show, into a JSON object. The commands write straight into the
 * player's records and the running game, so no round has to be played to reach a situation. The
 * report reads the same model back and adds measurements of laid-out nodes, such as whether one
 * picture covers another. The parts about a dialog are written when that dialog is found, so a
 * reader must expect those keys to be absent.
 */
#include "screens/rich_man/rich_man_debug_view.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/host/server_time_manager.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/monopoly_model.h"
#include "live_events/schedule/raw_event_data_handle.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "save/records/player_info.h"
#include "screens/rich_man/rich_man_dialogs.h"
#include "screens/rich_man/rich_man_main_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_samples.h"
#include "ui/rewards/reward_orb_overlay_ui.h"

namespace torv::screens {

namespace {

constexpr std::int64_t kDayMs = 86'400'000, kHourMs = 3'600'000;
// In seconds, unlike the two millisecond constants above, because it is added to TimeStamp(): 3 *
// 86,400 = 259,200.
constexpr std::int64_t kSampleSeconds = std::int64_t{3} * 86'400;
constexpr int kSampleSeason = 5001;
constexpr int kTutorialGroup = 5005;

/// Whether two nodes' rectangles overlap on the screen (both must be laid out).
bool Overlap(const Ref<Node>& a, const Ref<Node>& b) {
    // A null node or one without a RectTransform ends as "no overlap", so callers can pass the
    // result of a lookup unchecked.
    const auto* ra = a ? a->TryGet<RectTransform>() : nullptr;
    const auto* rb = b ? b->TryGet<RectTransform>() : nullptr;
    if (!ra || !rb) return false;
    // The comparisons are strict, so rectangles that merely touch do not count: with one spanning
    // x 0 to 10 and the other 10 to 20, 10 < 10 fails.
    const auto ca = ra->GetWorldCorners(), cb = rb->GetWorldCorners();
    // Bottom left and top right of each.
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

// The cast is to a reference, so a model of another class throws std::bad_cast instead of giving
// null.
live_events::MonopolyModel& Model() {
    return dynamic_cast<live_events::MonopolyModel&>(
        live_events::ModelManager::Instance().GetModel<live_events::IMonopolyModel>());
}

}  // namespace

// Leaves a running game as it is, so a repeated call does not reset its dice or its pawn.
void RichManDebugView::EnsureSampleGame() {
    if (Model().IsGameActive()) return;
    const std::int64_t now = core::ServerTimeManager::TimeStamp();
    // The start lies a minute in the past, so the game has already begun when it is synced, and
    // the end lies three days ahead.
    Model().SyncGame(live_events::HandledEventData("sample", kSampleSeason, now - 60, now + kSampleSeconds, ""));
}

// The result has three forms: nullopt when the command does not start with "dice board", an empty
// string when it was carried out, and otherwise a message saying why it was not.
std::optional<std::string> RichManDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string first, second, verb;
    in >> first >> second;
    if (first != "dice" || second != "board") return std::nullopt;
    in >> verb;
    // Checked ahead of the verbs because some of them write to the player's own records.
    if (!player::PlayerManager::IsInited()) return "no player";
    if (verb == "install-days") {
        // TimeStamp() counts seconds and InstallTime milliseconds, hence the factor of 1000. For N
        // = 2 the install time becomes 48 + 1 = 49 hours ago, which still counts as two whole
        // days.
        int days = 0;
        if (!(in >> days)) return "use: dice board install-days N";
        // An hour past the whole days, so that the count is exactly N.
        player::PlayerManager::GetVersionInfo().InstallTime =
            core::ServerTimeManager::TimeStamp() * 1000 - days * kDayMs - kHourMs;
        return std::string();
    }
    if (verb == "dice") {
        int normal = 0, remote = 0;
        // Both numbers must parse before anything changes, so a half-written command leaves the
        // dice alone.
        if (!(in >> normal >> remote)) return "use: dice board dice NORMAL REMOTE";
        if (!Model().IsGameActive()) return "no game";
        // AddDiceCount takes differences, not totals: to reach 10 from 4 it is given 6, and from
        // 12 it is given -2.
        Model().AddDiceCount(normal - Model().DiceCount(), remote - Model().RemoteDiceCount());
        // The record then gets the wanted totals themselves, whatever the call above left in it.
        if (auto* game = Model().Game()) {
            game->DiceCount = normal;
            game->RemoteDiceCount = remote;
        }
        return std::string();
    }
    if (verb == "pawn") {
        int tile = 0;
        if (!(in >> tile)) return "use: dice board pawn TILE";
        auto* game = Model().Game();
        // Tiles count from 0, so a map of 20 tiles accepts 0 to 19. The null test comes first
        // because the size is read from the game.
        if (!game || tile < 0 || tile >= static_cast<int>(game->MapTiles().size())) return "no such tile";
        game->PawnSite = tile;
        return std::string();
    }
    if (verb == "show") {
        std::string screen;
        // A missing name and a name that Show refuses give the same message.
        if (!(in >> screen) || !ui::ScreenSamples::Show(screen)) return "use: dice board show SAMPLE";
        return std::string();
    }
    if (verb == "tutorial") {
        // Its group as not yet played: the board's next opening starts it.
        auto& guides = player::PlayerManager::GetGuideInfo();
        // Erasing a group that is not in the map does nothing, so the command can be repeated.
        guides.GuideMap.erase(kTutorialGroup);
        guides.SetOpenGuide(true);
        return std::string();
    }
    if (verb == "sample") {
        EnsureSampleGame();
        return std::string();
    }
    // Reached by an unknown verb and also by a bare "dice board", where the verb stays empty.
    return "use: dice board install-days|dice|pawn|tutorial|sample|show";
}

// Starts from a fresh object on each call, so no key of an earlier report lingers under
// "diceBoard".
void RichManDebugView::Describe(nlohmann::json& state) {
    auto& board = state["diceBoard"] = nlohmann::json::object();
    const auto& manager = live_events::EventRichManManager::Instance();
    board["state"] = static_cast<int>(manager.GetRichManEventState());
    if (const auto* info = manager.GetInfo()) {
        board["instance"] = info->UniqueId;
        board["warmUpShown"] = info->IsEventWarmUpAnimPlayed;
        board["openShown"] = info->IsEventOpenAnimPlayed;
    }
    auto& model = Model();
    board["active"] = model.IsGameActive();
    board["dice"] = model.DiceCount();
    board["remote"] = model.RemoteDiceCount();
    board["pawn"] = model.PawnSite();
    board["laps"] = model.LapCount();
    board["claimable"] = model.AnyMissionCanReward();
    if (const auto main = ui::UIManager::FindUI<RichManMainUI>()) {
        board["playing"] = main->IsPlayingRound() || main->QueuedRounds() > 0;
        // The reward tray as the player sees it: shown or not, and whether it lies over the die
        // or its count.
        const auto tray = ui::UIManager::FindUI<ui::RewardOrbOverlayUI>();
        // A tray that is closed but still found is treated like no tray, which makes both tray
        // values false.
        const Ref<Node> content = tray && !tray->IsClosed() ? tray->FindChild("RewardContent") : Ref<Node>();
        const bool shown = content && content->IsActiveInHierarchy();
        board["trayShown"] = shown;
        const Ref<Node> die = main->FindChild("Background/DownBg/DoDice");
        // The sky behind the board at its picture's own proportions (960 by 1280), however wide the
        // window.
        const Ref<Node> sky = main->FindChild("Background/Sky");
        const auto* skyRect = sky ? sky->TryGet<RectTransform>() : nullptr;
        // Multiplying crosswise compares the proportions without a division. A sky of 1920 by 2560
        // gives 2,457,600 on both sides and passes; one of 1921 by 2560 is off by 1280 and fails.
        board["skyInProportion"] = skyRect && std::abs(skyRect->GetSize().x * 1280 - skyRect->GetSize().y * 960) < 1;
        // The pawn's picture against the time left above the board.
        const Ref<Node> chess = main->FindChild("Background/MainAreaBg/ChessBoardArea/RichManChess/Body");
        // The pawn must be active as well, since a hidden one may still have a rectangle over the
        // time.
        board["pawnOverTime"] =
            chess && chess->IsActiveInHierarchy() && Overlap(chess, main->FindChild("Background/Time"));
        board["trayOverDie"] =
            shown && (Overlap(content, die) || Overlap(content, main->FindChild("Background/DownBg/DoDice/RedDot")));
    }
    if (const auto missions = ui::UIManager::FindUI<RichManMissionUI>(); missions && !missions->IsClosed()) {
        // Shown rows whose claim button lies over the die they pay.
        int covered = 0;
        if (const Ref<Node> rows = missions->FindChild("Dialog/MissionArea/View/Viewport/Content"))
            for (int i = 0; i < rows->GetChildCount(); ++i) {
                const Ref<Node> row = rows->GetChild(i);
                const Ref<Node> claim = row->Find("ButtonClaim");
                // Rows of the unselected tab are inactive and claim buttons are hidden unless the
                // reward is due, so both are tested before the rectangles are compared.
                if (row->IsActiveInHierarchy() && claim && claim->IsActiveInHierarchy() &&
                    Overlap(claim, row->Find("RewardIcon")))
                    ++covered;
            }
        board["claimsOverRewards"] = covered;
    }
    if (const auto chooser = ui::UIManager::FindUI<RichManPointSelectUI>(); chooser && !chooser->IsClosed()) {
        // The "pick a number" toast as the player sees it.
        const Ref<Node> toast = chooser->FindChild("Dialog/Toast");
        // The chooser hides its toast by setting the alpha to 0, not by deactivating the node, so
        // the alpha is what tells whether it can be seen.
        board["chooserToast"] = toast && CanvasGroup::AlphaOf(*toast) > 0;
    }
    if (player::PlayerManager::IsInited()) {
        auto& counts = board["shop"] = nlohmann::json::object();
        // Keys of a JSON object are strings, hence the conversion of the item ids.
        for (const auto& [id, count] : player::PlayerManager::GetInfo().ShopEvent.ItemBuyCounts)
            counts[std::to_string(id)] = count;
    }
    int mails = 0;
    const std::string title = design_data::Lang::Get(live_events::MonopolyModel::kMailTitle);
    // Mails are matched by their displayed title, so the count depends on both texts being in the
    // same language.
    for (const auto& mail : live_events::ModelManager::Instance().GetMailModel()->GetMails())
        if (mail.Title.LocalText() == title) ++mails;
    board["mails"] = mails;
}

}  // namespace torv::screens
