/*
 * Runs the board game's main screen: it lays out the tiles, pawn and lap prize, and turns queued
 * round events into timed playback. OnOpen starts separate routines on the root node for the board
 * reveal, the countdown and RoundLoop, and OnClose cancels them together. Rounds flow one way:
 * OnRound queues an event, RoundLoop takes it, GoRound moves the pawn step by step, and
 * ProcessStepCommand plays the commands attached to each step. A lap conclusion opens the prize
 * dialog, then starts a board refresh that hides, rebuilds and shows the tiles again. The buttons
 * send requests to the model and get their counts back through events.
 */
#include "screens/rich_man/rich_man_main_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/host/server_time_manager.h"
#include "core/input/input_manager.h"
#include "core/input/routine_controller.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "screens/rich_man/rich_man_dialogs.h"
#include "screens/rich_man/rich_man_performance.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::screens {

TORV_REGISTER_UI(RichManMainUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManMainUI, 1))

namespace {

using catalog::ResDefine;
using design_data::Lang;
using live_events::CommandType;
using ui::UIHelper;

// Node paths below the screen root, looked up in OnOpen. They must match the names in the layout
// exactly.
constexpr std::string_view kBoard = "Background/MainAreaBg/ChessBoardArea";
constexpr std::string_view kLapPrize = "Background/MainAreaBg/LapRewards/UIActor";
constexpr std::string_view kLapCount = "Background/MainAreaBg/LapRewards/Count";
constexpr std::string_view kLapEffect = "Background/MainAreaBg/LapRewards/EffectNode";
constexpr std::string_view kLapTips = "Background/MainAreaBg/LapRewards/TipsArea";
constexpr std::string_view kDice = "Background/MainAreaBg/Dice";
/// The lap effects stay inside the board's own order, under any dialog above it.
constexpr int kEffectOrderGap = 2;

// Looks the model up on each call, so the buttons and routines read its current counts rather than
// values cached when the screen opened.
live_events::IMonopolyModel& Model() {
    return *live_events::ModelManager::Instance().GetMonopolyModel();
}

// Below one the badge is hidden and its label keeps the old text: going from 1 to 0 leaves "1" in
// the hidden label, and the next positive count overwrites it.
void SetCountText(const Ref<Node>& redDot, const Ref<Node>& label, int count) {
    UIHelper::SetActive(redDot, count >= 1);
    if (count >= 1) UIHelper::SetText(label, fmt::format("{}", count));
}

}  // namespace

// --- The buttons --------------------------------------------------------------------------------

class RichManMainUI::DiceButton {
public:
    DiceButton(RichManMainUI& screen, const Ref<Node>& root, int count) : _screen(&screen) {
        UIHelper::AddClickEvent(
            root, &screen, [this] { GoDice(); }, ui::DefaultClickSound(), ui::EventSystemType::ClickAnim);
        _emptyObj = UIHelper::FindChild(root, "Lack");
        _validObj = UIHelper::FindChild(root, "Go");
        _redDotObj = UIHelper::FindChild(root, "RedDot");
        _countText = UIHelper::FindChild(root, "RedDot/Count");
        // The button stays in its "Go" look even with no dice, because a tap then still does
        // something: GoDice leads to the shop.
        UIHelper::SetActive(_emptyObj, false);
        UIHelper::SetActive(_validObj, true);
        SetCount(count);
    }
    void SetCount(int count) { SetCountText(_redDotObj, _countText, count); }
    void GoDice() {
        // Asks the model at the moment of the tap instead of trusting the badge. With one die left
        // the tap requests a roll; with none it opens the shop. The roll itself is not played
        // here: it comes back as a round event.
        if (Model().DiceCount() > 0)
            Model().RequestNormalDice();
        else
            _screen->OpenShop();
    }

private:
    // Not owned. The screen holds this button through a unique_ptr, so the screen outlives it.
    RichManMainUI* _screen;
    Ref<Node> _redDotObj, _countText, _validObj, _emptyObj;
};

class RichManMainUI::TelecontrolDiceButton {
public:
    TelecontrolDiceButton(RichManMainUI& screen, const Ref<Node>& root, int count) : _screen(&screen) {
        UIHelper::AddClickEvent(
            root, &screen, [this] { SelectDice(); }, ui::DefaultClickSound(), ui::EventSystemType::ClickAnim);
        _redDotObj = UIHelper::FindChild(root, "RedDot");
        _countText = UIHelper::FindChild(root, "RedDot/Count");
        SetCount(count);
    }
    void SetCount(int count) { SetCountText(_redDotObj, _countText, count); }
    void SelectDice() {
        if (Model().RemoteDiceCount() <= 0) {
            _screen->OpenShop();
            return;
        }
        // Declared as the dialog's own Callback type, so OpenUI receives that type and not the
        // lambda's closure type. It captures nothing, so it does not depend on this screen still
        // being open when the player chooses.
        RichManPointSelectUI::Callback chosen = [](int index) {
            // The dialog counts from 0 and the request from 1: index 0 asks for a one, index 5 for
            // a six. An index of -1 means the dialog closed without a choice, and no request is
            // sent.
            if (index >= 0) Model().RequestAssignDice(index + 1);
        };
        ui::UIManager::OpenUI<RichManPointSelectUI>(chosen);
    }

private:
    RichManMainUI* _screen;
    Ref<Node> _redDotObj, _countText;
};

class RichManMainUI::MissionButton {
public:
    MissionButton(RichManMainUI& screen, const Ref<Node>& root, bool redDot) {
        _redDotObj = UIHelper::FindChild(root, "RedDot");
        UIHelper::AddClickEvent(
            root, &screen, [] { ui::UIManager::OpenUI<RichManMissionUI>(); }, ui::DefaultClickSound(),
            ui::EventSystemType::ClickAnim);
        SetRedPoint(redDot);
    }
    void SetRedPoint(bool flag) { UIHelper::SetActive(_redDotObj, flag); }

private:
    Ref<Node> _redDotObj;
};

// --- Opening and closing ---------------------------------------------------------------------------

RichManMainUI::RichManMainUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(1);
}
// Defined here, not in the header, because the unique_ptr members need the complete button classes
// to delete them, and those are defined in this file.
RichManMainUI::~RichManMainUI() = default;

void RichManMainUI::OnOpen(const ui::UIParams&) {
    // Subscribing comes before the buttons exist, so the count and mission handlers check their
    // button for null.
    _subscriptions.Add(this, &RichManMainUI::OnRound);
    _subscriptions.Add(this, &RichManMainUI::OnResourceChange);
    _subscriptions.Add(this, &RichManMainUI::OnMissionProgress);
    auto& model = Model();
    // With no running game the screen closes itself before anything is built. The buttons stay
    // null and _pausing stays false, so OnClose will not lift a pause this screen never set.
    if (!model.IsGameActive()) {
        ui::UIManager::CloseUI(Ref<BaseUI>(this));
        return;
    }
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Background/UpBg/Text", Lang::Get("EventBoardMain_UI_Title"));
    _lapTipsObj = FindChild(kLapTips);
    UIHelper::SetText(_lapTipsObj, "Image/Title", Lang::Get("EventBoardMain_UI_Title"));
    UIHelper::SetText(_lapTipsObj, "Image/Description", Lang::Get("EventBoardMain_UI_ContIntro"));

    _chessboardTf = FindChild(kBoard);
    _lapRewardEffectNode = FindChild(kLapEffect);
    _lapRewardActorObj = FindChild(kLapPrize);
    _lapRewardCountObj = FindChild(kLapCount);
    _diceObject = FindChild(kDice);
    _countdownText = FindChild("Background/Time/TimeText");
    AddClickEventToChild(kLapPrize, &RichManMainUI::ShowTip);
    AddEventToChild("Background", &RichManMainUI::HideTip, ui::EventSystemType::Click);
    // The prize, its count and the die start hidden. GoShowMap reveals the prize at the end of the
    // board reveal, and GoRound shows the die only while a round plays.
    SetActive(_lapRewardActorObj, false);
    SetActive(_lapRewardCountObj, false);
    SetActive(_diceObject, false);
    SetActive(_lapTipsObj, false);

    // RefreshMap must run before GoShowMap: it creates the inactive tile items and fills
    // _tileOrder, which the reveal walks.
    RefreshMap();
    core::RoutineController::Get(root)->Go(GoShowMap());

    AddClickEventToChild("Background/UpBg/CloseButton", [this] { ui::UIManager::CloseUI(Ref<BaseUI>(this)); });
    AddClickEventToChild("Background/UpBg/TipsButton", [] { ui::UIManager::OpenUI<RichManHelpUI>(); });
    AddClickEventToChild("Background/EventShop", &RichManMainUI::OpenShop);
    _missionButton = std::make_unique<MissionButton>(*this, FindChild("Background/DownBg/MissionEntry"),
                                                     model.AnyMissionCanReward());
    _remoteDiceButton = std::make_unique<TelecontrolDiceButton>(*this, FindChild("Background/DownBg/TelecontrolDice"),
                                                                model.RemoteDiceCount());
    _diceButton = std::make_unique<DiceButton>(*this, FindChild("Background/DownBg/DoDice"), model.DiceCount());

    _validEndTime = model.GameValidEndTime();
    core::RoutineController::Get(root)->Go(UpdateCountdown());
    if (auto* pause = player::PlayerManager::PauseSys()) {
        pause->PauseWorld(true);
        // Remembers that this screen asked for the pause, so OnClose undoes exactly that one
        // request.
        _pausing = true;
    }
    core::RoutineController::Get(root)->Go(RoundLoop());
}

void RichManMainUI::OnClose() {
    // The routines' input holds are scoped: ending them gives every hold back, however far a
    // playback got.
    core::RoutineController::Get(GetUITransform())->CancelAll();
    // Ends event delivery once the routines are gone, so no further round is queued for a loop
    // that no longer runs.
    _subscriptions.End();
    if (_rewardOverlayUI && !_rewardOverlayUI->IsClosed()) ui::UIManager::CloseUI(Ref<BaseUI>(_rewardOverlayUI.Get()));
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    if (Model().IsGameActive()) Model().RequestSendAnalyzerProgress();
    // The exchange clears the flag as it reads it, so a second pass through here would not unpause
    // the world again.
    if (auto* pause = player::PlayerManager::PauseSys(); pause && std::exchange(_pausing, false))
        pause->PauseWorld(false);
}

void RichManMainUI::OpenShop() {
    ui::UIManager::OpenUI("EventShopUI", ui::UIParams{ui::BoxParam(Model().GameId())});
}

// Shows the lap tip and restarts its timer. The earlier timer is cancelled first; otherwise a
// second tap shortly before the end would let the old timer hide the tip early. The timer runs on
// the tip's own controller, so cancelling it leaves the round and countdown routines alone.
void RichManMainUI::ShowTip() {
    SetActive(_lapTipsObj, true);
    const auto routines = core::RoutineController::Get(_lapTipsObj);
    routines->CancelAll();
    routines->Go(HideTipLater());
}

Task<> RichManMainUI::HideTipLater() {
    co_await Seconds(kTipSeconds);
    SetActive(_lapTipsObj, false);
}

void RichManMainUI::HideTip() {
    if (!_lapTipsObj || !_lapTipsObj->IsActiveSelf()) return;
    core::RoutineController::Get(_lapTipsObj)->CancelAll();
    SetActive(_lapTipsObj, false);
}

// --- Events ---------------------------------------------------------------------------------------

void RichManMainUI::OnRound(const live_events::MonopolyRoundEvent& e) {
    // Only queues. A round that arrives while another is playing waits its turn in RoundLoop.
    _roundEvents.push_back(e);
}

void RichManMainUI::OnResourceChange(const core::MonopolyResourceChangeEvent&) {
    if (_remoteDiceButton) _remoteDiceButton->SetCount(Model().RemoteDiceCount());
    if (_diceButton) _diceButton->SetCount(Model().DiceCount());
}

void RichManMainUI::OnMissionProgress(const core::MonopolyMissionProgressChangeEvent&) {
    if (_missionButton) _missionButton->SetRedPoint(Model().AnyMissionCanReward());
}

// --- The board ------------------------------------------------------------------------------------

Ref<Node> RichManMainUI::TileItem(int id) const {
    // Gives a null node for an id without an item, which happens when the layout has no matching
    // grid or the template could not be created. Callers test for it and skip that tile's effect.
    const auto it = _richManTiles.find(id);
    return it == _richManTiles.end() ? Ref<Node>() : it->second;
}

// Rebuilds the tiles from the model, leaving them inactive for GoShowMap to reveal. The pawn is
// kept between laps and created only once; the lap prize and its count are reloaded on the same
// nodes.
void RichManMainUI::RefreshMap() {
    auto& model = Model();
    // A lap's old tile items go with the old board.
    for (const auto& [id, item] : _richManTiles)
        if (item) item->Destroy();
    _richManTiles.clear();
    _tileOrder.clear();
    _pawnSite = model.PawnSite();
    for (const auto& tile : model.GameTiles()) {
        // The tile id picks its place on the board: id 7 goes under the node "Grid7". A tile
        // without such a node is left out of both the map and the order.
        const Ref<Node> grid = UIHelper::FindChild(_chessboardTf, fmt::format("Grid{}", tile.Id));
        if (!grid) continue;
        const Ref<Node> item = core::OldAssetManager::CreateTemplateSync(ResDefine::UiRichman::RichManTileItem);
        if (!item) continue;
        item->SetParent(grid, false);
        item->SetLocalPosition(glm::vec3(0));
        _richManTiles[tile.Id] = item;
        // Keeps the model's order, which an id lookup would not give. GoShowMap and GoHideMap both
        // walk the tiles in this order.
        _tileOrder.push_back(tile.Id);
        if (auto tileView = item->GetOrAdd<TilePerformanceController>()) tileView->SetInfo(tile);
        item->SetActive(false);
    }
    if (!_pawn) {
        _pawn = core::OldAssetManager::CreateTemplateSync(ResDefine::UiRichman::RichManChess);
        if (_pawn) {
            _pawn->SetParent(_chessboardTf, false);
            _chessPerformance = _pawn->GetOrAdd<ChessPerformanceController>();
            if (const Ref<Node> at = TileItem(_pawnSite)) _pawn->SetWorldPosition(at->GetWorldPosition());
            _pawn->SetActive(false);
        }
    }
    UIHelper::SetAnyActorUIElement(model.LapRewardId(), _lapRewardActorObj, "", model.LapRewardCustomScale());
    const int count = model.LapRewardCount();
    // A single prize shows no number; a count of 3 shows "X3".
    UIHelper::SetActive(_lapRewardCountObj, count > 1);
    if (count > 1) UIHelper::SetText(_lapRewardCountObj, fmt::format("X{}", count));
}

// Reveals tiles one at a time, then the pawn, then the lap prize. Input is held until the routine
// ends; the prize's growth is started but not awaited, so input returns while the prize is still
// scaling up.
Task<> RichManMainUI::GoShowMap() {
    const core::InputBlock hold(this);
    for (const int id : _tileOrder) {
        co_await Seconds(kTileStepSeconds);
        if (const Ref<Node> item = TileItem(id)) {
            item->SetActive(true);
            item->Get<TilePerformanceController>()->Show();
        }
    }
    if (const Ref<Node> at = TileItem(Model().PawnSite())) at->Get<TilePerformanceController>()->Reached();
    // The pawn is inactive on the first reveal and again after GoHideMap, so both cases let it
    // grow in from zero. A pawn already on show is left as it is.
    if (_pawn && !_pawn->IsActiveSelf()) {
        _pawn->SetActive(true);
        _pawn->SetLocalScale(0.0f);
        Tween::Scale(_pawn, 1.0f, kPawnScaleSeconds);
        co_await Seconds(kPawnScaleSeconds);
    }
    SetActive(_lapRewardActorObj, true);
    SetActive(_lapRewardCountObj, Model().LapRewardCount() > 1);
    _lapRewardActorObj->SetLocalScale(0.0f);
    Tween::Scale(_lapRewardActorObj, 1.0f, kLapPrizeScaleSeconds);
    // The shine is a picture of the board rather than a particle effect, so that the dialogs
    // over the board cover it.
    UIHelper::SetActive(_lapRewardEffectNode, "Shine", true);
}

// The reverse of GoShowMap: prize, pawn, then tiles. It takes no input hold of its own and relies
// on the one in GoRefreshMap.
Task<> RichManMainUI::GoHideMap() {
    SetActive(_lapRewardActorObj, false);
    SetActive(_lapRewardCountObj, false);
    if (_pawn) {
        _pawn->SetLocalScale(1.0f);
        Tween::Scale(_pawn, 0.0f, kPawnScaleSeconds);
    }
    co_await Seconds(kPawnScaleSeconds);
    if (_pawn) _pawn->SetActive(false);
    for (const int id : _tileOrder) {
        co_await Seconds(kTileStepSeconds);
        if (const Ref<Node> item = TileItem(id)) item->Get<TilePerformanceController>()->Hide();
    }
}

Task<> RichManMainUI::GoRefreshMap(float waitSec) {
    const core::InputBlock hold(this);
    if (waitSec > 0) co_await Seconds(waitSec);
    co_await GoHideMap();
    // Leaves half a second between the last tile's Hide and RefreshMap, which destroys the tile
    // items.
    co_await Seconds(0.5);
    RefreshMap();
    co_await GoShowMap();
}

// --- Rounds ---------------------------------------------------------------------------------------

Task<> RichManMainUI::RoundLoop() {
    for (;;) {
        if (_roundEvents.empty()) {
            // Without this wait an empty queue would spin forever inside a single frame.
            co_await NextFrame{};
            continue;
        }
        // Copied out before the pop, since a reference to the front would dangle once the element
        // is removed.
        live_events::MonopolyRoundEvent e = _roundEvents.front();
        _roundEvents.pop_front();
        _playing = true;
        co_await GoRound(e);
        _playing = false;
    }
}

// Plays one round: the die, the target marker, then each step of the pawn. The event is taken by
// value so that the coroutine owns its steps across every suspension.
Task<> RichManMainUI::GoRound(live_events::MonopolyRoundEvent e) {
    // Held through a pointer so the hold can be dropped while the lap dialog is up and taken again
    // afterwards, within the same routine.
    auto hold = std::make_unique<core::InputBlock>(this);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::Monopoly::Dice, false, 1.0f);
    SetActive(_diceObject, true);
    _diceObject->SetLocalScale(1.0f);
    if (const Ref<ClipPlayer> die(_diceObject->TryGet<ClipPlayer>()); die) {
        // The rolled number selects the clip: a four plays "idle04". The routine waits for it to
        // finish, or goes straight on when the player has no such clip.
        const std::string clip = fmt::format("idle0{}", e.DiceNumber);
        if (die->HasClip(clip)) co_await die->Play(clip, false);
    }
    // The marker is created at the first round and reused by later ones.
    if (!_targetAimEffectObj) {
        _targetAimEffectObj = core::OldAssetManager::CreateTemplateSync(ResDefine::UiRichman::RichManTileSelected);
        if (_targetAimEffectObj) _targetAimEffectObj->SetParent(GetUITransform(), false);
    }
    if (_targetAimEffectObj)
        if (const Ref<Node> target = TileItem(e.TargetId)) {
            _targetAimEffectObj->SetActive(true);
            _targetAimEffectObj->SetParent(UIHelper::FindChild(target, "AimNode"), false);
            _targetAimEffectObj->SetLocalScale(1.0f);
            _targetAimEffectObj->SetLocalPosition(glm::vec3(0));
        }
    // Commands are timed against the pawn's jump. PreCommands run once the leave time has passed,
    // PostCommands after the reach time, and FinalCommands only when the pawn has stopped moving.
    for (const auto& step : e.Steps) {
        const Ref<Node> to = TileItem(step.ToId);
        if (_chessPerformance && to) _chessPerformance->MoveTo(to->GetWorldPosition());
        if (_chessPerformance) co_await Seconds(_chessPerformance->moveLeaveTime);
        co_await ProcessStepCommand(step.PreCommands);
        // _pawnSite still names the tile being left. With the pawn on 3 and steps to 4 and 5, the
        // first step calls Leaved on 3 and Reached on 4, and the second leaves 4.
        if (const Ref<Node> from = TileItem(_pawnSite)) from->Get<TilePerformanceController>()->Leaved();
        if (_chessPerformance) co_await Seconds(_chessPerformance->moveReachTime);
        co_await ProcessStepCommand(step.PostCommands);
        if (to) to->Get<TilePerformanceController>()->Reached();
        while (_chessPerformance && _chessPerformance->IsMoveing) co_await NextFrame{};
        // The lap dialog lets the player act: the hold waits while it is up.
        if (!step.FinalCommands.empty()) hold.reset();
        co_await ProcessStepCommand(step.FinalCommands);
        if (!hold) hold = std::make_unique<core::InputBlock>(this);
        // Moved on only at the end of the step, since the next step reads it to find the tile it
        // leaves.
        _pawnSite = step.ToId;
    }
    if (const Ref<ClipPlayer> die(_diceObject->TryGet<ClipPlayer>()); die) die->Stop();
    SetActive(_diceObject, false);
    if (_targetAimEffectObj) {
        // Takes the marker off the tile and back under the screen root, because RefreshMap
        // destroys tile items and the marker is needed again next round.
        _targetAimEffectObj->SetParent(GetUITransform(), false);
        _targetAimEffectObj->SetActive(false);
    }
    // Released before the event goes out, so listeners to the end of the round run without this
    // hold.
    hold.reset();
    core::EventManager::Send(core::MonopolyUIGoRoundEndEvent());
}

// Sends a reward orb to a tray that is opened on first need and shared by later rewards until it
// closes. A null source adds the reward without a starting position.
void RichManMainUI::FlyToTray(int rewardId, const Ref<Node>& from) {
    if (!_rewardOverlayUI || _rewardOverlayUI->IsClosed()) {
        // Below the board, clear of its tiles.
        const Ref<Node> at = FindChild("Background/TrayPoint");
        _rewardOverlayUI = at ? ui::RewardOrbOverlayUI::OpenAtSpecificWorldPos(at->GetWorldPosition())
                              : ui::UIManager::OpenUI<ui::RewardOrbOverlayUI>();
    }
    if (!_rewardOverlayUI) return;
    if (from)
        _rewardOverlayUI->AddReward(rewardId, glm::vec2(from->GetWorldPosition()));
    else
        _rewardOverlayUI->AddReward(rewardId);
}

// Runs the commands in their order, skipping null entries. Tile refreshes and rewards only start
// their effects and go on at once; a lap conclusion suspends the whole step until its dialog is
// done. The list is taken by value so it stays alive across that wait. Each cast relies on CmdType
// matching the command's real class.
Task<> RichManMainUI::ProcessStepCommand(live_events::StepCommands commands) {
    for (const auto& command : commands) {
        if (!command) continue;
        switch (command->CmdType()) {
            case CommandType::TypeRefreshTile: {
                const auto& c = static_cast<const live_events::RefreshTileCommand&>(*command);
                if (const Ref<Node> item = TileItem(c.TileId)) item->Get<TilePerformanceController>()->GotReward();
                break;
            }
            case CommandType::TypeGetReward: {
                const auto& c = static_cast<const live_events::GetRewardCommand&>(*command);
                FlyToTray(c.RewardId, TileItem(c.FromTileId));
                break;
            }
            case CommandType::TypeLapConclusion: {
                const auto& c = static_cast<const live_events::LapConclusionCommand&>(*command);
                co_await LapConclusion(c.RewardId, c.RewardCount, c.RewardDoublePrice);
                break;
            }
        }
    }
}

// Plays the end of a lap: effect, prize dialog, orbs, then a new board. The two shared flags carry
// the dialog's answers back into this routine.
Task<> RichManMainUI::LapConclusion(int rewardId, int rewardCount, int price) {
    UIHelper::SetActive(_lapRewardEffectNode, "Shine", false);
    ui::MiscHelper::PlayParticleSfxBack(_lapRewardEffectNode, ResDefine::SfxActivity::EffectEventMonopolyUITurnReward,
                                        false, kEffectOrderGap);
    co_await Seconds(1.0);
    _buyDouble = std::make_shared<bool>(false);
    _onSure = std::make_shared<bool>(false);
    // The callbacks hold the flags weakly, so one that fires after the screen has let go of them
    // does nothing.
    const std::weak_ptr<bool> buyDouble = _buyDouble, onSure = _onSure;
    RichManRoundRewardUI::Open(
        rewardId, rewardCount, price,
        [buyDouble] {
            if (const auto flag = buyDouble.lock()) *flag = true;
        },
        [onSure] {
            if (const auto flag = onSure.lock()) *flag = true;
        });
    // Waits for the dialog to go, however that happens, so *_buyDouble is read only after the
    // player can no longer change it.
    co_await Until([flag = _onSure] { return *flag; });
    const core::InputBlock hold(this);
    co_await Seconds(0.3);
    // A bought double sends one request and flies two orbs, 0.2 seconds apart; without it there is
    // one orb and no request.
    if (*_buyDouble) Model().RequestGetDoubleLapReward();
    FlyToTray(rewardId, _lapRewardActorObj);
    if (*_buyDouble) {
        co_await Seconds(0.2);
        FlyToTray(rewardId, _lapRewardActorObj);
    }
    SetActive(_lapRewardActorObj, false);
    SetActive(_lapRewardCountObj, false);
    // Started as a routine of its own and not awaited, so GoRound can carry on to its end while
    // the refresh waits out its 0.3 seconds. It sits on the root's controller, so OnClose cancels
    // it too.
    core::RoutineController::Get(GetUITransform())->Go(GoRefreshMap(0.3f));
}

// Rewrites the remaining time once a second and closes the screen when the end has passed. A
// remainder of 0 is still shown; -1 closes.
Task<> RichManMainUI::UpdateCountdown() {
    for (;;) {
        const std::int64_t left = _validEndTime - core::ServerTimeManager::TimeStamp();
        if (left < 0) {
            ui::UIManager::CloseUI(Ref<BaseUI>(this));
            co_return;
        }
        UIHelper::SetText(_countdownText, ui::MiscHelper::FormatDate(left));
        co_await Seconds(1.0);
    }
}

}  // namespace torv::screens
