/*
 * Brings any one of the game's screens up by name, with the state it needs put in place first, so
 * that a gallery can step through them. A sample pairs a name with a plain function; the table
 * here and the scene samples are joined into one list, which serves both the list of names and the
 * lookup. Showing a sample waits for the game to boot, prepares the run, loads the language,
 * closes what is open, calls the function and then waits for the screen. The samples share one
 * live game: what one of them changes, such as the energy or the chain's found steps, is not
 * undone before the next.
 */
#include "ui/dialogs/screen_samples.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <utility>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/game_state.h"
#include "core/util/time_helper.h"
#include "design_data/localisation/lang.h"
#include "design_data/localisation/lang_config.h"
#include "design_data/tables/economy_tables.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "feature_screens/charge_bundle/charge3_bundle_ui.h"
#include "feature_screens/continuous_bundle/continuous_bundle_ui.h"
#include "feature_screens/event_intro/event_intro_screens.h"
#include "feature_screens/event_shop/event_shop_ui.h"
#include "feature_screens/floating_offer/floating_offer_ui.h"
#include "feature_screens/gem_shop/iap_shop_ui.h"
#include "feature_screens/shop/shop_ui.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/chains/chain_data_handler.h"
#include "player/iap/store_sheet.h"
#include "player/missions/mission_data_handler.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "screens/activity/activity_chest_ui.h"
#include "screens/activity/activity_debug_view.h"
#include "screens/activity/activity_mission_reward_ui.h"
#include "screens/activity/activity_reward_ui.h"
#include "screens/activity/activity_warm_up_ui.h"
#include "screens/battle_pass/battle_pass_dialogs.h"
#include "screens/battle_pass/battle_pass_help_ui.h"
#include "screens/battle_pass/battle_pass_ui.h"
#include "screens/book/book_ui.h"
#include "screens/chain/chain_ui.h"
#include "screens/checkin/daily_checkin_ui.h"
#include "screens/home/daily_chest_ui.h"
#include "screens/home/daily_trade_ui.h"
#include "screens/level_entry/exit_level_dialogs.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_entry/level_detail_ui.h"
#include "screens/level_entry/user_power_dialogs.h"
#include "screens/login/archive_select_ui.h"
#include "screens/login/login_ui.h"
#include "screens/login/sync_main_ui.h"
#include "screens/mail/mail_detail_ui.h"
#include "screens/mail/mail_ui.h"
#include "screens/mission/mission_ui.h"
#include "screens/mission/task_star_dialog.h"
#include "screens/rich_man/rich_man_debug_view.h"
#include "screens/rich_man/rich_man_dialogs.h"
#include "screens/rich_man/rich_man_main_ui.h"
#include "screens/settings/diagnose_dialog.h"
#include "screens/settings/rate_dialogs.h"
#include "screens/settings/setting_ui.h"
#include "screens/settings/social_page_dialogs.h"
#include "screens/world/world_status_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/announcement_ui.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/count_down_ui.h"
#include "ui/dialogs/save_failed_ui.h"
#include "ui/dialogs/screen_sample_scenes.h"
#include "ui/dialogs/stand_in_prompt.h"
#include "ui/dialogs/talk_ui.h"
#include "ui/loading/loader_ui.h"
#include "ui/loading/loading_screens.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/toast/toast_helper.h"
#include "ui/views/views_demo.h"

namespace torv::ui {

using design_data::Lang;

namespace {

constexpr int kSampleElement = 101;
constexpr int kSampleChain = 10000, kSampleChainElement = 1000001;  // the healing flowers
// Consecutive ids in the chain's order: the ChainUi sample takes back() + 1, here 1000003, as the
// step that is found but not yet looked at. Appending a step moves that one along, so an id must
// still follow the last entry.
constexpr std::array<int, 2> kSampleChainFound = {1000001, 1000002};
constexpr int kSamplePrice = 12;
/// A creature of the first family, and its price in gems.
constexpr int kSampleCreature = 200011;
// Starts with kSampleCreature itself; the BookUi sample makes sure the camp has all four before
// the book opens.
constexpr std::array<int, 4> kSampleFamily = {200011, 200012, 200013, 200014};
// Shared by three samples: the creature's purchase box, the board game's lap reward and the pass's
// level skip. A change here shows in all of them.
constexpr int kSampleGemPrice = 10;
// The second and third parts take three digits each: 1 * 1000000 + 10 * 1000 + 0 = 1010000.
constexpr int kSampleLatestVersion = 1010000;  // 1.10.0
constexpr int kSampleNeededPower = 120;
constexpr int kSampleLowEnergy = 4;
constexpr int kSampleSeason = 5001, kSampleLapPrize = 1910103;
// Three days and five hours, 259200 + 18000 = 277200 seconds. Both mail samples use it: the single
// letter adds it to its own time stamp, the mailbox hands it over with its request.
constexpr std::int64_t kSampleMailSeconds = 3 * 86400 + 5 * 3600;
constexpr int kSampleLevel = 1000, kSampleChallenge = 1002, kSampleSecondsLeft = 95;
constexpr int kSampleFloatingCharge = 50, kSampleFloatingAd = 1;
constexpr int kSampleActivity = 1;
/// The heads of the camp's three mission chains, and the first trade of the daily table.
constexpr int kSampleMissions[] = {100000, 200000, 300000};
constexpr int kSampleTrade = 1;

// The screen is opened before the two events are sent, so that it is there to receive them. Sent
// the other way round, they would go out before this sample's loader exists.
void ShowLoader() {
    UIManager::OpenUI<LoaderUI>();
    core::EventManager::Send(core::LoaderEvent(7, 10));
    core::EventManager::Send(core::LoadConfigFinishedEvent());
}

// The texts are looked up when the sample runs, not when the table is built, so they come in the
// language that Show has just loaded. A text stored in the static table would stay in the language
// of the first showing.
void ShowToasts() {
    ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_GemLacked"));
    ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_CoinLacked"));
    ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_CapacityFull"));
}

void ShowBigToast() {
    ToastHelper::ShowBigWithSubText(Lang::Get("ToastBig_NewLand"), Lang::Get("ToastBig_NewLand_Sub"), {0, 260}, 4.0f,
                                    {}, 0.3f, 0.5f);
}

void ShowAnnouncement() {
    save::AnnouncementInfo info;
    // A store button and a close button: an update the player may put off.
    info.UpdateAnnouncement("sample", design_data::LocalizationText::CreateStaticText("Announcement_Sample_Title"),
                            design_data::LocalizationText::CreateStaticText("Announcement_Sample_Content"),
                            /*showJumpButton=*/true, /*showCloseButton=*/true, kSampleLatestVersion);
    UIManager::OpenUI<AnnouncementUI>(info);
}

/// A screen of the board game, over a sample game when none runs.
template <class T>
void ShowBoard(const UIParams& params = {}) {
    // The order matters: an earlier sample may have left the season merely announced, so it is set
    // running again first, then a game is ensured, and the screen opens last over both.
    samples::BoardRunning();
    screens::RichManDebugView::EnsureSampleGame();
    UIManager::OpenUI<T>(params);
}

void ShowTalk() {
    UIManager::OpenUI<TalkUI>(std::vector<std::string>{"Keeper_Hello_1", "Keeper_Hello_2", "Keeper_Hello_3"},
                              std::string("guide_keeper"), std::string("Keeper_Name"), std::function<void()>());
}

/// A letter with more gifts than the strip shows at once.
live_events::MailItem SampleMail() {
    live_events::MailItem mail;
    // A new id on each call, so a letter shown again does not share its identity with the one
    // before.
    mail.Id = core::MongoObjectId::CreateLocalId();
    mail.TimeStamp = core::TimeHelper::CurrentTimeStamp();
    mail.From = "WispMor";
    // The letter is valid from its own time stamp, so it is already open to the player when the
    // dialog shows it, with the whole of kSampleMailSeconds still to run.
    mail.ValidTimeStart = mail.TimeStamp;
    mail.ValidTimeEnd = mail.TimeStamp + kSampleMailSeconds;
    mail.Attachment = std::vector<live_events::MailAttachment>{{101, 3}, {102, 1}, {kSampleCreature, 1},
                                                               {103, 2}, {104, 1}, {105, 5}};
    mail.Title = design_data::LocalizationText::CreateStaticText("MailGift_Title");
    mail.Content = design_data::LocalizationText::CreateStaticText("MailGift_Content");
    return mail;
}

// The letter is requested before the box opens, so that the list has something to show. The
// request is made on every showing, the French one included.
void ShowMailBox() {
    live_events::ModelManager::Instance().GetMailModel()->RequestSendLocalMail(
        "MailGift_Title", "MailGift_Content", {{101, 3}, {102, 1}}, -1, kSampleMailSeconds);
    UIManager::OpenUI<screens::MailUI>();
}

// One set of figures for both screens that offer the server's save: SyncMainUI finds it in its
// cache, ArchiveSelectUI gets it as a parameter. The game time is 7 hours and 12 minutes, 25200 +
// 720 = 25920 seconds. Fields not set here keep what a new UserDataGet has.
save::UserDataGet SampleServerCopy() {
    save::UserDataGet server;
    server.GameTime = 7 * 3600 + 12 * 60;
    server.DragonPower = 340;
    server.StarCount = 12;
    server.GemCount = 85;
    server.CoinCount = 2400;
    server.WoodCount = 310;
    server.GameDataPath = "sample";
    return server;
}

/// A screen of the points activity, over a sample festival when the save has none.
template <class T>
void ShowActivity(const UIParams& params = {}) {
    screens::ActivityDebugView::EnsureSampleActivity();
    UIManager::OpenUI<T>(params);
}

/// The camp's mission strip as it stands once its gate is open, with a mission in each empty slot.
void ShowMissions() {
    // A slot that already has a mission keeps it; the others take the chain head of the same
    // index. kSampleMissions has three entries, so kSlots may not grow past three without another
    // one there.
    for (int slot = 0; slot < screens::MissionUI::kSlots; ++slot)
        if (!player::MissionDataHandler::GetSubMissionCopied(slot))
            player::MissionDataHandler::SetSubMissionForHacker(slot, kSampleMissions[slot]);
    // The strip is set active by hand, so it shows whatever state opening left it in. When no
    // strip comes back nothing is touched here, and the wait at the end of Show reports the
    // missing screen.
    if (const Ref<screens::MissionUI> strip = UIManager::OpenUI<screens::MissionUI>())
        strip->GetUITransform()->SetActive(true);
}

/// The daily trade's dialog over a trade of its table: alone, the dialog closes when no trade runs.
void ShowDailyTrade() {
    // A trade that is already running is kept and shown as it is; the table's trade is set just
    // when the handler reports none. It has to be set before the dialog opens, or the dialog would
    // close itself.
    if (player::DailyTradeDataHandler::TradeIsHide()) player::DailyTradeDataHandler::SetDebugTradeId(kSampleTrade);
    UIManager::OpenUI<screens::DailyTradeUi>();
}

const std::vector<samples::Sample>& DialogSamples() {
    // The part of a name before its first dot is the screen Show waits for; what follows tells
    // several samples of one screen apart, as in MessageBoxUI, MessageBoxUI.Delete and
    // MessageBoxUI.Buy. The entries are plain function pointers, so a lambda here cannot capture
    // anything, and a name is a view that needs text living as long as the table, such as a
    // literal.
    static const std::vector<samples::Sample> samples{
        {"LoaderUI", ShowLoader},
        {"ToastUI", ShowToasts},
        {"ToastBigUI", ShowBigToast},
        {"MessageBoxUI", [] { MessageBoxHelper::ShowWorldStatus(kSamplePrice, kSampleElement, {}); }},
        {"MessageBoxUI.Delete",
         [] {
             // Without the sale feature every element is offered for sale, even one worth nothing.
             player::PlayerManager::GetFeatureOpenInfo().IsSaleButtonOpen = true;
             // The price is what sets this apart from the plain MessageBoxUI sample, which passes
             // 12 for the same element. The sale flag is not put back afterwards, so samples shown
             // later meet it switched on too.
             MessageBoxHelper::ShowWorldStatus(0, kSampleElement, {});
         }},
        {"MessageBoxUI.Buy", [] { MessageBoxHelper::ShowPurchaseConfirmBoxGem(kSampleCreature, kSampleGemPrice, {}); }},
        {"QuitUI", [] { UIManager::OpenUI<QuitUI>(); }},
        {"ErrorContactUsUI", [] { UIManager::OpenUI<ErrorContactUsUI>(); }},
        {"SaveFailedUI", [] { UIManager::OpenUI<SaveFailedUI>(); }},
        {"AnnouncementUI", ShowAnnouncement},
        {"LoginUI", [] { UIManager::OpenUI<screens::LoginUI>(); }},
        {"MessageBoxUI.StandIn",
         [] {
             // The two raw literals are joined into a single JSON object. The comma at the end of
             // the first one separates the text from the options, so it has to stay when either
             // half is edited.
             StandInPrompt::Show(R"({"id":"sample","title":"StandIn_Account_Title","text":"StandIn_Account_Desc",)"
                                 R"("options":["StandIn_Account_Ada","StandIn_Account_Bo"]})");
         }},
        {"CountDownUI",
         [] { UIManager::OpenUI<CountDownUI>(3, Lang::Get("CountDown_Start"), std::function<void()>()); }},
        {"TalkUI", ShowTalk},
        {"LoadingUI", [] { LoadingUI::Show(); }},
        {"ReadyUI", [] { UIManager::OpenUI<ReadyUI>(); }},
        {"SupperFairyUI", [] { UIManager::OpenUI<SupperFairyUI>(); }},
        {"DragonPowerNotEnoughUi",
         [] {
             UIHelper::OpenDragonPowerNotEnoughUiDialog(
                 kSampleNeededPower, "CampDailyBoxLock_Alert_Title", "CampDailyBoxLock_Alert_ContRequire",
                 "CampDailyBoxLock_Alert_ContIntro", "CampDailyBoxLock_Alert_Progress",
                 "CampDailyBoxLock_Alert_BtnShopEgg");
         }},
        // The level dialogs, over the first levels that ship.
        {"LevelDetailUI", [] { UIManager::OpenUI<screens::LevelDetailUI>(UIParams{BoxParam(kSampleLevel)}); }},
        {"ChallengeDetailUI",
         [] { UIManager::OpenUI<screens::ChallengeDetailUI>(UIParams{BoxParam(kSampleChallenge)}); }},
        {"GetUserPowerUi",
         [] {
             // Nearly out: the next point is on its way and the refill has its price.
             samples::Arrange(fmt::format("energy {}", kSampleLowEnergy));
             // Opened after the energy is lowered, so the dialog meets the low value. The result
             // of Arrange is not looked at: if it fails, the dialog still opens, over the energy
             // the player happens to have.
             UIManager::OpenUI<screens::GetUserPowerUi>(UIParams{BoxParam(std::string("button")), BoxParam(true)});
         }},
        {"UserPowerFullUi",
         [] { UIManager::OpenUI<screens::UserPowerFullUi>(UIParams{BoxParam(std::string("button"))}); }},
        {"LevelChestUI", [] { UIManager::OpenUI<screens::LevelChestUI>(); }},
        {"ExitCommonLevelUi", [] { UIManager::OpenUI<screens::ExitCommonLevelUi>(); }},
        {"ExitChallengeLevelUi",
         [] { UIManager::OpenUI<screens::ExitChallengeLevelUi>(UIParams{BoxParam(kSampleSecondsLeft)}); }},
        {"ReturnCampUi", [] { UIManager::OpenUI<screens::ReturnCampUi>(); }},
        {"ReturnCampConfirmUi", [] { UIManager::OpenUI<screens::ReturnCampConfirmUi>(); }},
        {"SettingUi", [] { UIManager::OpenUI<screens::SettingUi>(); }},
        {"RatePreUI", [] { UIManager::OpenUI<screens::RatePreUI>(UIParams{BoxParam(0)}); }},
        {"RateCheckUI", [] { UIManager::OpenUI<screens::RateCheckUI>(UIParams{BoxParam(0)}); }},
        {"DiagnoseDialog", [] { UIManager::OpenUI<screens::DiagnoseDialog>(); }},
        {"FaceBookUI", [] { UIManager::OpenUI<screens::FaceBookUI>(); }},
        {"FaceBookOKUI", [] { UIManager::OpenUI<screens::FaceBookOKUI>(); }},
        {"FaceBookErrUI", [] { UIManager::OpenUI<screens::FaceBookErrUI>(); }},
        // The dice board game, over a sample game of its first season.
        {"RichManMainUI", [] { ShowBoard<screens::RichManMainUI>(); }},
        {"RichManMissionUI", [] { ShowBoard<screens::RichManMissionUI>(); }},
        {"RichManPointSelectUI",
         [] { ShowBoard<screens::RichManPointSelectUI>(UIParams{BoxParam(std::function<void(int)>())}); }},
        {"RichManRoundRewardUI",
         [] {
             ShowBoard<screens::RichManRoundRewardUI>(
                 UIParams{BoxParam(kSampleLapPrize), BoxParam(2), BoxParam(kSampleGemPrice),
                          BoxParam(std::function<void()>()), BoxParam(std::function<void()>())});
         }},
        {"RichManHelpUI", [] { ShowBoard<screens::RichManHelpUI>(); }},
        {"RichManWarmUpUI", [] { ShowBoard<feature_screens::RichManWarmUpUI>(); }},
        {"RichManOpenUI", [] { ShowBoard<feature_screens::RichManOpenUI>(); }},
        {"EventShopUI", [] { ShowBoard<feature_screens::EventShopUI>(UIParams{BoxParam(kSampleSeason)}); }},
        {"Charge3BundleUIImplMonopoly", [] { ShowBoard<feature_screens::Charge3BundleUIImplMonopoly>(); }},
        // The points activity: its prizes as settled, its chests and its task reward. (Its warm-up
        // needs the server's coming event; the playthroughs show it.)
        {"ActivityRewardUI", [] { ShowActivity<screens::ActivityRewardUI>(); }},
        {"ActivityChestUI", [] { ShowActivity<screens::ActivityChestUI>(); }},
        {"ActivityMissionRewardUI",
         [] { ShowActivity<screens::ActivityMissionRewardUI>(UIParams{BoxParam(kSampleActivity)}); }},
        // The pass over the season the local server runs, and the check-in as it stands.
        {"BattlePassUI", [] { UIManager::OpenUI<screens::BattlePassUI>(); }},
        {"BattlePassPurchaseUI", [] { UIManager::OpenUI<screens::BattlePassPurchaseUI>(); }},
        {"BattlePassSkipLevelUI",
         [] {
             UIManager::OpenUI<screens::BattlePassSkipLevelUI>(
                 UIParams{BoxParam(0), BoxParam(1), BoxParam(kSampleGemPrice), BoxParam(std::function<void()>())});
         }},
        {"DailyCheckinUI", [] { UIManager::OpenUI<screens::DailyCheckinUI>(); }},
        // The store's screens over the shipped offers.
        {"IapShopUi", [] { UIManager::OpenUI<feature_screens::IapShopUi>(UIParams{BoxParam(0)}); }},
        {"ContinuousBundleUI", [] { UIManager::OpenUI<feature_screens::ContinuousBundleUI>(); }},
        {"FloatingBundleUI",
         [] { UIManager::OpenUI<feature_screens::FloatingBundleUI>(UIParams{BoxParam(kSampleFloatingCharge)}); }},
        {"FloatingAdUI",
         [] {
             UIManager::OpenUI<feature_screens::FloatingAdUI>(
                 UIParams{BoxParam(kSampleFloatingAd), BoxParam(glm::vec2(0))});
         }},
        {"StoreSheet", [] { player::StoreSheet::Show(R"({"transaction":"sample","id":20,"price":"$1.99"})"); }},
        {"MailUI", ShowMailBox},
        {"MailDetailUI", [] { UIManager::OpenUI<screens::MailDetailUI>(UIParams{SampleMail()}); }},
        {"SyncMainUI",
         [] {
             // The screen gets no parameters here, so the server's copy has to be in its cache
             // before it opens.
             screens::SyncMainUI::SetServerUserDataCache(SampleServerCopy());
             UIManager::OpenUI<screens::SyncMainUI>();
         }},
        {"ArchiveSelectUI",
         [] {
             // One empty function is passed for all three callbacks, so no choice made in the
             // sample leads to a load or an upload from here.
             const std::function<void()> none;
             UIManager::OpenUI<screens::ArchiveSelectUI>(
                 UIParams{std::optional<save::UserDataGet>(SampleServerCopy()), none, none, none});
         }},
        {"NeedUpgradeUI", [] { UIManager::OpenUI<screens::NeedUpgradeUI>(); }},
        // The camp's own screens over the sample camp.
        {"ShopUI", [] { UIManager::OpenUI<feature_screens::ShopUI>(); }},
        {"TaskStarDialog", [] { UIManager::OpenUI<screens::TaskStarDialog>(); }},
        {"BookUi",
         [] {
             // The first family's creatures from the youngest up, as a player keeps them by then.
             samples::CampCreatures(kSampleFamily);
             // The book opens after the creatures are brought in, so that it meets them already in
             // the camp. Creatures the camp has are not doubled when the sample is shown again.
             UIManager::OpenUI<screens::BookUi>();
         }},
        {"ChainUi",
         [] {
             // The first steps found and looked at, the next one found and waiting to be revealed.
             for (const int step : kSampleChainFound) {
                 player::ChainDataHandler::RecordElement(step);
                 // Each step is recorded as found before it is marked as looked at. The step after
                 // the loop gets the first call without the second, and that difference is what
                 // leaves it waiting to be revealed.
                 player::ChainDataHandler::ReviewElement(step);
             }
             player::ChainDataHandler::RecordElement(kSampleChainFound.back() + 1);
             UIManager::OpenUI<screens::ChainUi>(UIParams{BoxParam(kSampleChain), BoxParam(kSampleChainElement),
                                                          BoxParam(std::string("Chain_Name_10000"))});
         }},
        {"DailyChestUi", [] { UIManager::OpenUI<screens::DailyChestUi>(); }},
        {"DailyTradeUi", ShowDailyTrade},
        {"MissionUI", ShowMissions},
        {"WorldStatusUI", [] { UIManager::OpenUI<screens::WorldStatusUI>(); }},
        {"BattlePassHelpUI", [] { UIManager::OpenUI<screens::BattlePassHelpUI>(); }},
        // Not a screen of the game: the lists and pagers at work.
        {"ViewsDemo", [] { ViewsDemo::Show(); }},
    };
    return samples;
}

/// The dialogs over the camp as it stands, then the screens that need a place of their own.
const std::vector<samples::Sample>& Samples() {
    // Built once, on the first call, and kept for the rest of the run, so iterators into it stay
    // valid. Names must be unique across both lists: the lookup takes the first match, so a scene
    // named like a dialog could not be reached.
    static const std::vector<samples::Sample> all = [] {
        std::vector<samples::Sample> list = DialogSamples();
        const auto& scenes = samples::SceneSamples();
        list.insert(list.end(), scenes.begin(), scenes.end());
        return list;
    }();
    return all;
}

/// Once a run: the tutorial done and every feature open, as a player who has been through them
/// meets the screens. The offers that open by themselves stay away.
void PrepareRun() {
    static bool prepared = false;
    if (prepared) return;
    // Marked as done only when both steps succeed. If the tutorial cannot be skipped, the features
    // are not tried, and the next showing starts again from the first step; the current sample
    // goes on either way.
    prepared = samples::Arrange("guide skip") && samples::Arrange("features open");
}

/// The sample's screen, for a sample of a registered screen, is up and not closing.
bool ScreenIsUp(std::string_view screen) {
    // A name the registry does not know cannot be waited for, so it counts as up at once. For such
    // a sample, success means that its function ran, not that anything was seen on the screen.
    if (!UIRegistry::Find(screen)) return true;
    const auto up = [screen] {
        const Ref<BaseUI> open = UIManager::FindUI(screen);
        // A screen on its way out does not count, so one that opens and closes itself again is not
        // taken for a success merely because it can still be found.
        return open && !open->IsClosed();
    };
    return samples::RunUntil(up, ScreenSamples::kScreenWait);
}

// Ready means past the loader and with the loading tips' table in memory; neither is enough alone.
// Before the first state exists the pointer is null, which counts as not ready.
bool GameIsReady() {
    const auto* state = core::GameStateManager::GetCurrentState();
    return state && state->StateType() != core::GameStateType::Loader &&
           design_data::ConfRuleLoadingTips::Data.IsLoaded();
}

bool WaitForBoot() {
    App* app = App::Current();
    // Without an app there is nothing to drive the frames, so the answer is simply how things
    // stand now.
    if (!app) return GameIsReady();
    // The wait is counted in game time, one frame step per turn, not by the wall clock. A game
    // that is ready already runs no frame at all.
    for (double waited = 0; !GameIsReady() && waited < ScreenSamples::kBootWait; waited += Clock::kFrameStep)
        app->RunFor(Clock::kFrameStep);
    // Asked again because the loop ends both when the game is ready and when the time is up.
    return GameIsReady();
}

}  // namespace

std::vector<std::string> ScreenSamples::Names() {
    std::vector<std::string> names;
    for (const auto& [name, show] : Samples()) names.emplace_back(name);
    // A second pass rather than a pair per sample: all English names come first, then the same
    // names in the same order with the French suffix, two for every sample.
    for (const auto& [name, show] : Samples()) names.push_back(std::string(name) + std::string(kFrenchSuffix));
    return names;
}

void ScreenSamples::SetArranger(Arranger arranger) {
    samples::SetArranger(std::move(arranger));
}

std::string_view ScreenSamples::ScreenOf(std::string_view name) {
    if (name.ends_with(kFrenchSuffix)) name.remove_suffix(kFrenchSuffix.size());
    return name.substr(0, name.find('.'));
}

bool ScreenSamples::Show(std::string_view name) {
    const bool french = name.ends_with(kFrenchSuffix);
    if (french) name.remove_suffix(kFrenchSuffix.size());
    const auto& samples = Samples();
    const auto it = std::find_if(samples.begin(), samples.end(), [&](const auto& s) { return s.first == name; });
    // An unknown name is turned down before any waiting and before anything on the screen changes.
    // An empty name is let through on purpose, also when it was just the French suffix: it clears
    // the screen and opens nothing.
    if ((!name.empty() && it == samples.end()) || !WaitForBoot()) return false;
    PrepareRun();
    // Reloaded on every showing, so an English sample after a French one is English again. It has
    // to come before the sample's function, which looks its texts up as it runs.
    Lang::ReloadLanguage(french ? design_data::SystemLanguage::French : design_data::SystemLanguage::English);
    ToastHelper::Clear();
    UIManager::CloseAllUI();
    ViewsDemo::CloseAll();
    player::StoreSheet::Dismiss();
    // Let closing screens finish their way out before the sample opens.
    if (App* app = App::Current()) app->RunFor(DialogUI::kCloseSeconds + Clock::kFrameStep);
    // Only an empty name gets this far without a sample: everything has been closed, and that was
    // the whole request.
    if (it == samples.end()) return true;
    it->second();
    // The call of the sample returns nothing, so its success is judged by the screen. On failure
    // whatever did open stays up, and the changes made to the game remain.
    if (ScreenIsUp(ScreenOf(name))) return true;
    Log::Warning("gallery: the sample {} did not bring its screen up", name);
    return false;
}

}  // namespace torv::ui
