/*
 * Builds the navigation bar, decides which buttons show in which world, and slides them in and
 * out. `OnOpen` looks up the nodes, creates one entry per button in `_nodeList` and runs a first
 * check; after that, bus events re-run the bound checks one by one. `OnTick` drives the nodes and
 * derives the folder's badge and the energy tag from their present state. Taps open screens or act
 * on the current world. A separate delayed routine shows an arrow at the level button once the
 * creatures sleep, and `OnClose` takes all of this down again.
 */
#include "ui/navigation/navigation_ui.h"

#include <glm/common.hpp>

#include <cmath>
#include <optional>
#include <string>

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/task/task.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/charge/continuous_charge_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/behavior/instruction_data_manager.h"
#include "player/camp/book_system.h"
#include "player/camp/home_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/quest/quest_system.h"
#include "player/shop/shop_system.h"
#include "screens/chain/chain_ui.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/navigation/feature_nodes.h"
#include "ui/scene/ui_anim_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/talent/talent_helper.h"

namespace torv::ui {

TORV_REGISTER_UI(NavigationUI, UIRow::Normal(catalog::ResDefine::UiCommon::NavigationUI, 5).Permanent())

using design_data::Configure;
using design_data::Lang;
using live_events::FeatureOpenManager;
using world::WorldHelper;

namespace {

/// An anchored position of the slides; `xOnly` leaves the vertical one alone.
struct SlidePoint {
    // With `xOnly` set, `y` is a filler of 0 that `Resolve` does not read.
    float x, y;
    bool xOnly;
};
constexpr SlidePoint X(float x) {
    return {x, 0, true};
}
constexpr SlidePoint XY(float x, float y) {
    return {x, y, false};
}

/// Each element's start (used with the reset flag) and goal, for showing and for hiding.
struct SlideRow {
    // The start is applied only on a reset. Without one, the element leaves from wherever it
    // stands.
    std::string_view path;
    SlidePoint showStart, showTarget, hideStart, hideTarget;
};

// `IsInPlace` reads the folder's row by its index 1, so that row must stay second. Hiding mirrors
// showing, except that the starts of NavLevel set only x: a reset leaves its height alone, and the
// slide then carries it to -125 when showing or 55 when hiding.
constexpr SlideRow kSlides[] = {
    {"Content/Chain", X(70), X(-55), X(-55), X(70)},
    {"Content/Folder", X(0), X(-99), X(-99), X(0)},
    {"Content/NavLevel", X(-192), XY(75, -125), X(75), XY(-192, 55)},
    {"Content/LevelChest", XY(-77, 55), XY(205, -125), XY(205, -125), XY(-77, 55)},
    {"Content/BattlePass", XY(67, 55), XY(335, -125), XY(335, -125), XY(67, 55)},
    {"Content/NavShop", XY(77, -77), XY(-75, 81), XY(-75, 81), XY(77, -77)},
    {"Content/NavCamp", XY(77, -77), XY(-75, 81), XY(-75, 81), XY(77, -77)},
    {"Content/NavBack", XY(-192, -55), XY(55, -125), XY(55, -125), XY(-192, -55)},
    {"Content/EventBundles", X(50), X(-74), X(-74), X(50)},
    {"Content/Events", X(-192), X(74), X(74), X(-192)},
    {"Content/FirstPurchase", X(70), X(-55), X(-55), X(70)},
};

glm::vec2 Resolve(const SlidePoint& p, glm::vec2 current) {
    // For example, X(-55) applied at (70, 12) gives (-55, 12), while XY(-75, 81) gives (-75, 81)
    // from any position.
    return p.xOnly ? glm::vec2(p.x, current.y) : glm::vec2(p.x, p.y);
}

/// Waits out the level arrow's delay, then shows the arrow when the camp still sleeps.
Task<> GuideWaitRoutine(Ref<NavigationUI> bar) {
    co_await Seconds{NavigationUI::kGuideWaitSeconds};
    // The bar may have gone during the delay, so its handle is tested before use.
    if (bar) bar->FinishGuideWait();
}

constexpr std::string_view kUserPowerPath = "Content/NavLevel/Button/UserPower";

const core::IAssetUri* Click() {
    return &Configure::Audio::ClickUri;
}

}  // namespace

template <class N, class... A>
N* NavigationUI::AddNode(NavigationIndex index, A&&... args) {
    auto node = std::make_unique<N>(std::forward<A>(args)...);
    // The list owns the node. The returned pointer stays good while the list grows, because only
    // the owning pointer is moved, and it ends when `OnClose` clears the list.
    N* raw = node.get();
    _nodeList.emplace_back(index, std::move(node));
    return raw;
}

NavigationBaseNode* NavigationUI::GetNode(NavigationIndex index) const {
    // Returns the first entry with the key, or null when the bar has none.
    for (const auto& [key, node] : _nodeList)
        if (key == index) return node.get();
    return nullptr;
}

void NavigationUI::OnOpen(const UIParams&) {
    _clips = HoldScreenClips();
    _shopTrans = FindChild("Content/NavShop");
    _levelTrans = FindChild("Content/NavLevel");
    _dailyCheckinTrans = FindChild("Content/Folder/Content/DailyReward");
    _eventFireDragonTrans = FindChild("Content/Events/EventFireDragon");
    _shopAnim = UIHelper::GetComponent<ClipPlayer>(_shopTrans);
    _levelAnim = UIHelper::GetComponent<ClipPlayer>(_levelTrans);
    _dailyCheckinAnim = UIHelper::GetComponent<ClipPlayer>(_dailyCheckinTrans);
    UIHelper::SetText(_levelTrans, "UnlockGraphic/Label/Text", Lang::Get("GuideText_UnlockLevel"));
    UIHelper::SetText(_shopTrans, "UnlockGraphic/Label/Text", Lang::Get("GuideText_UnlockShop"));
    UIHelper::SetText(_dailyCheckinTrans, "UnlockGraphic/Label/Text", Lang::Get("CampDailyBonus_Alert_Title"));
    // Has to follow the lookups above, since several nodes are built from `_levelTrans`,
    // `_dailyCheckinTrans` and `_eventFireDragonTrans`.
    CreateNodes();
    // Runs once the whole list exists. The folder has no check of its own: it reacts to the
    // visibility events that the other nodes' checks send here.
    for (auto& [key, node] : _nodeList) node->Check();
    // Each handler registered here has its `UnRegister` in `OnClose`; a new one needs both.
    core::EventManager::Register(this, &NavigationUI::OnUserPowerChanged);
    core::EventManager::Register(this, &NavigationUI::OnAttachNpc);
    core::EventManager::Register(this, &NavigationUI::OnNpcSleep);
    core::EventManager::Register(this, &NavigationUI::OnChainItemRecord);
}

void NavigationUI::CreateNodes() {
    using namespace core;
    // Turns a member function into a callback holding a raw `this`, so the nodes must not outlive
    // the bar. `OnClose` clears them.
    const auto bind = [this](void (NavigationUI::*fn)()) { return [this, fn] { (this->*fn)(); }; };
    // The final false keeps these buttons out of the count for the folder's badge.
    const auto normal = [&](NavigationIndex index, std::string_view path, void (NavigationUI::*fn)()) {
        return AddNode<NavigationNormalNode>(index, FindChild(path), bind(fn), Click(), false);
    };

    // Its constructor registers for visibility changes, so it is listening before the first check
    // in `OnOpen` can send one.
    AddNode<NavigationFolderNode>(NavigationIndex::Folder, FindChild("Content/Folder"));

    // Taps land on the inner content, while the checker hides the whole outer node. The level
    // button below is split in the same way.
    auto* chest = normal(NavigationIndex::LevelChest, "Content/LevelChest/Content", &NavigationUI::OnLevelChestClick);
    // The event classes must cover whatever the predicate reads. A change without a listed event
    // leaves the button as it was until another listed event arrives.
    chest->VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent, FeatureOpenEvent>>(
        FindChild("Content/LevelChest"), &NavigationUI::IsLevelChestShow);

    auto* chain = normal(NavigationIndex::Chain, "Content/Chain", &NavigationUI::OnBtnChainClick);
    chain->VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent, ChainItemRecordEvent,
                                                                        ChainItemReviewedEvent, FeatureOpenEvent>>(
        chain->Master, &NavigationUI::IsChainShow);

    // Book stands beside the folder's collapsible content, not in it, so closing the folder leaves
    // it in view and its dot is not added to the folder's badge.
    auto* book = normal(NavigationIndex::Book, "Content/Folder/Book", &NavigationUI::OnBtnBookClick);
    book->VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent, FeatureOpenEvent>>(
        book->Master, &NavigationUI::IsBookShow);
    // The number is not shown, so only whether the result is above 0 matters. A missing book
    // system counts as 0 and hides the dot.
    book->RedDotChecker =
        std::make_unique<NavigationRedDotCheckerOn<BookStateChangedEvent, FeatureOpenEvent, SettingEggFiveEvent>>(
            FindChild("Content/Folder/Book/RedDot"),
            [] {
                const player::BookSystem* books = player::HomeManager::BookSys();
                return books ? books->AnyStateIsReady() : 0;
            },
            false);

    auto* quest = normal(NavigationIndex::Quest, "Content/Folder/Content/Quest", &NavigationUI::OnBtnQuestClick);
    quest->VisibleChecker = std::make_unique<
        NavigationVisibleCheckerOn<WorldStateChangedEvent, QuestStateChangeEvent, UnlockFogChunkEndEvent>>(
        quest->Master, [] {
            const player::QuestSystem* quests = player::PlayerManager::QuestSys();
            return quests && quests->IsCanShow();
        });

    auto* shop = normal(NavigationIndex::Shop, "Content/NavShop", &NavigationUI::OnBtnShopClick);
    shop->VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent, FeatureOpenEvent>>(
        shop->Master, &NavigationUI::IsShopShow);
    // Here the count is also written into the label. Currency and unlock events are listed because
    // they can change what is available to the player.
    shop->RedDotChecker =
        std::make_unique<NavigationRedDotCheckerOn<PlayerCurrencyChangedEvent, ShopItemUnlockEvent,
                                                   WorldStateChangedEvent, DragonPowerChangedEvent, FeatureOpenEvent>>(
            FindChild("Content/NavShop/RedDot"), [] {
                const player::ShopSystem* shops = player::PlayerManager::ShopSys();
                return shops ? shops->GetAllAvailableCount() : 0;
            });

    auto* level = normal(NavigationIndex::Level, "Content/NavLevel/Button", &NavigationUI::OnBtnLevelClick);
    // A capturing lambda rather than a plain function, because `IsLevelShow` also refreshes the
    // energy label on this bar.
    level->VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent, FeatureOpenEvent>>(
        _levelTrans, [this] { return IsLevelShow(); });

    auto* camp = normal(NavigationIndex::Camp, "Content/NavCamp", &NavigationUI::OnBtnCampClick);
    camp->VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent, FeatureOpenEvent>>(
        camp->Master, &NavigationUI::IsCampShow);
    // Without a count function the dot is hidden on construction and no check lights it. The back
    // button does the same.
    camp->RedDotChecker = std::make_unique<NavigationRedDotChecker>(FindChild("Content/NavCamp/RedDot"), nullptr);

    auto* back = normal(NavigationIndex::Back, "Content/NavBack", &NavigationUI::OnBtnBackClick);
    back->VisibleChecker =
        std::make_unique<NavigationVisibleCheckerOn<WorldStateChangedEvent>>(back->Master, &NavigationUI::IsBackShow);
    back->RedDotChecker = std::make_unique<NavigationRedDotChecker>(FindChild("Content/NavBack/RedDot"), nullptr);

    // Shares its master with the shop button, which already handles the taps, so no callback is
    // passed.
    AddNode<NavigationTipNode>(NavigationIndex::Tips, FindChild("Content/NavShop"), nullptr, Click());
    // This node and the mail and setting nodes pass true as their last argument, where the buttons
    // outside the folder pass false.
    AddNode<NavigationDailyCheckinNode>(NavigationIndex::DailyReward, _dailyCheckinTrans,
                                        bind(&NavigationUI::OnBtnDailyCheckinClick), Click(), true);
    AddNode<NavigationMailNode>(NavigationIndex::Mail, FindChild("Content/Folder/Content/Mail"),
                                bind(&NavigationUI::OnMailClick), Click(), true);
    AddNode<NavigationSettingNode>(NavigationIndex::Setting, FindChild("Content/Folder/Content/Setting"),
                                   bind(&NavigationUI::OnBtnSettingClick), Click(), true);
    AddNode<NavigationActivityNode>(NavigationIndex::Activity, FindChild("Content/Events/Activity"));

    auto* activityBundle = AddNode<NavigationActivityBundleNode>(
        NavigationIndex::ActivityBundle, FindChild("Content/EventBundles/ActivityBundle"),
        bind(&NavigationUI::OnActivityBundleClick), Click(), false);
    // Purchases and watched ads are listened for because the predicate hides the entry once the
    // last bundle is taken.
    activityBundle->VisibleChecker =
        std::make_unique<NavigationVisibleCheckerOn<IAPPurchasesDelayedEvent, WorldStateChangedEvent, WatchAdsEvent,
                                                    ActivityRequestedEvent, ActivityStatusChangeEvent>>(
            activityBundle->Master, &NavigationUI::IsActivityBundleShow);

    auto* richManBundle = AddNode<NavigationRichManBundleNode>(
        NavigationIndex::RichManBundle, FindChild("Content/EventBundles/RichManBundle"),
        bind(&NavigationUI::OnRichManBundleClick), Click(), false);
    richManBundle->VisibleChecker =
        std::make_unique<NavigationVisibleCheckerOn<IAPPurchasesDelayedEvent, WorldStateChangedEvent,
                                                    RichManStateChangedEvent, WatchAdsEvent>>(
            richManBundle->Master, &NavigationUI::IsRichManBundleShow);

    AddNode<NavigationEventFireDragonNode>(NavigationIndex::EventFireDragon, _eventFireDragonTrans);
    AddNode<NavigationPuzzleEventNode>(NavigationIndex::PuzzleEvent, FindChild("Content/Events/PuzzleEvent"));
    AddNode<NavigationEventRichManNode>(NavigationIndex::EventRichMan, FindChild("Content/Events/EventRichMan"));
    AddNode<NavigationBattlePassNode>(NavigationIndex::BattlePass, FindChild("Content/BattlePass"));

    auto* firstPurchase =
        normal(NavigationIndex::FirstPurchase, "Content/FirstPurchase", &NavigationUI::OnBtnFirstPurchaseClick);
    firstPurchase->VisibleChecker = std::make_unique<
        NavigationVisibleCheckerOn<FeatureOpenEvent, ContinuousBundleFinishedEvent, WorldStateChangedEvent>>(
        firstPurchase->Master, &NavigationUI::IsFirstPurchaseBundleShow);
    firstPurchase->RedDotChecker = std::make_unique<
        NavigationRedDotCheckerOn<WorldStateChangedEvent, ContinuousBundleClaimedRewardEvent, IAPPurchasesEvent>>(
        FindChild("Content/FirstPurchase/RedDot"),
        [] { return live_events::ContinuousChargeManager::Instance().IsBundleRedDotShow(); }, false);
}

void NavigationUI::OnClose() {
    core::EventManager::UnRegister(this, &NavigationUI::OnUserPowerChanged);
    core::EventManager::UnRegister(this, &NavigationUI::OnAttachNpc);
    core::EventManager::UnRegister(this, &NavigationUI::OnNpcSleep);
    core::EventManager::UnRegister(this, &NavigationUI::OnChainItemRecord);
    // Dispose before clearing: it ends the checkers' subscriptions and the folder's registration
    // while the nodes still exist, so no event can reach a destroyed one.
    for (auto& [key, node] : _nodeList) node->Dispose();
    _nodeList.clear();
    // Drops a pending arrow wait along with the bar.
    _guideWait.reset();
}

void NavigationUI::OnTick(float deltaTime) {
    // Worked out afresh on every tick from the counts the checkers last stored, so no event is
    // needed to clear it. If mail has 2 and the daily check-in 0, the badge is on.
    bool folderBadge = false;
    for (auto& [key, node] : _nodeList) {
        node->OnTick(deltaTime);
        // The list also holds nodes of other kinds, such as the folder, which have no red-dot
        // checker; the cast passes over them.
        if (const auto* normal = dynamic_cast<const NavigationNormalNode*>(node.get()))
            if (normal->IsInFolderAndHasRedDot && normal->RedDotChecker && normal->RedDotChecker->Num > 0)
                folderBadge = true;
    }
    const auto* folder = GetNode<NavigationFolderNode>(NavigationIndex::Folder);
    // Shown only while the folder is closed. Once it is open, the buttons inside show their own
    // dots.
    SetActive("Content/Folder/RedDot", folderBadge && folder && !folder->IsOpen());
    // The energy tag stands over the map button's upper edge: while a lesson's hole is on the
    // button the tag would cut into it, so it steps aside until the hole moves on.
    SetActive(kUserPowerPath, !IsMapButtonInGuideHole());
}

bool NavigationUI::IsMapButtonInGuideHole() const {
    const auto mask = UIManager::FindUI<tutorial::GuideMaskUI>();
    // A mask that is already closing no longer counts, so the tag returns without waiting for the
    // closing to end.
    if (!mask || mask->IsClosed() || mask->IsClosing() || !_levelTrans) return false;
    const glm::vec2 at = UIHelper::WorldPosToCanvasPos(Node::FindAnywhere("Canvas"), _levelTrans->GetWorldPosition());
    const glm::vec2 off = glm::abs(at - mask->HolePosition());
    const glm::vec2 half = mask->HoleSize() / 2.0f;
    // Treats the hole position as its centre and counts the edges as inside. For a hole at (100,
    // 200) sized (80, 60), a button at (130, 220) is off by (30, 20), within (40, 30), and so
    // inside; at (150, 220) the 50 exceeds 40 and it is outside.
    return off.x <= half.x && off.y <= half.y;
}

// --- Unlock animations and positions ------------------------------------------------------------

void NavigationUI::PlayUnlock(const Ref<Node>& button, const Ref<ClipPlayer>& anim, std::function<void()> onFinish) {
    UIAnimHelper::PlayUnlockAnim(button, anim, std::string(kUnlockClip), std::move(onFinish));
}

// This and the two unlock calls below use handles that `OnOpen` looks up, so the bar has to be
// open first.
void NavigationUI::PlayShopUnlockAnim(std::function<void()> onFinish) {
    PlayUnlock(_shopTrans, _shopAnim, std::move(onFinish));
}

void NavigationUI::PlayLevelUnlockAnim(std::function<void()> onFinish) {
    PlayUnlock(_levelTrans, _levelAnim, std::move(onFinish));
}

void NavigationUI::PlayDailyCheckInUnlockAnim(std::function<void()> onFinish) {
    PlayUnlock(_dailyCheckinTrans, _dailyCheckinAnim, std::move(onFinish));
}

glm::vec3 NavigationUI::NodePosition(std::string_view path) const {
    const Ref<Node> node = FindChild(path);
    // A missing node yields the origin, which a caller cannot tell from a real position there.
    if (!node) return glm::vec3(0);
    const bool hidden = !node->IsActiveSelf();
    if (hidden) {
        // A hidden node may not have been placed by its parent's layout. It is switched on, the
        // parent is laid out, the position is read and the node is hidden again before returning.
        // The flag is set directly, not through a checker, so no visibility event is sent for
        // this.
        node->SetActive(true);
        if (const Ref<Node> parent = node->GetParent()) LayoutRebuilder::Rebuild(*parent);
    }
    const glm::vec3 position = node->GetWorldPosition();
    if (hidden) node->SetActive(false);
    return position;
}

glm::vec3 NavigationUI::GetEventFireDragonNodePosition() const {
    return NodePosition("Content/Events/EventFireDragon");
}

glm::vec3 NavigationUI::GetPuzzleEventNodePosition() const {
    return NodePosition("Content/Events/PuzzleEvent");
}

glm::vec3 NavigationUI::GetEventRichManNodePosition() const {
    return NodePosition("Content/Events/EventRichMan");
}

// --- Visibility ---------------------------------------------------------------------------------

bool NavigationUI::IsLevelChestShow() {
    return FeatureOpenManager::IsLevelOpen() && !WorldHelper::IsLevelWorld() && !WorldHelper::IsActivityWorld();
}

bool NavigationUI::IsChainShow() {
    int chainId = 0, elementId = 0;
    // The ids filled in by the call are dropped, as only the answer matters here. The tap handler
    // asks again for the ids to open.
    return WorldHelper::IsWorld() && player::ChainDataHandler::HasUnReviewed(chainId, elementId) &&
           FeatureOpenManager::IsChainOpen();
}

bool NavigationUI::IsBookShow() {
    return WorldHelper::IsCampWorld() && FeatureOpenManager::IsBookOpen();
}

bool NavigationUI::IsShopShow() {
    if (!FeatureOpenManager::IsShopOpen()) return false;
    const player::ShopSystem* shops = player::PlayerManager::ShopSys();
    // In a level the shop system has a say as well, and a missing one hides the button. In the
    // camp and in an activity world the open feature is enough.
    return (WorldHelper::IsLevelWorld() && shops && shops->ShouldShopLevelShow()) || WorldHelper::IsCampWorld() ||
           WorldHelper::IsActivityWorld();
}

bool NavigationUI::IsLevelShow() {
    const bool show = WorldHelper::IsCampWorld() && FeatureOpenManager::IsLevelOpen();
    // The predicate has a side effect: the energy label is brought up to date whenever the check
    // finds that the button should show. Between checks, `OnUserPowerChanged` keeps it current.
    if (show) RefreshPowerLabel();
    return show;
}

bool NavigationUI::IsCampShow() {
    return WorldHelper::IsNotWorld() &&
           player::InstructionDataManager::GetCapacityState(player::InstructionActionType::OpenLevelToCamp);
}

bool NavigationUI::IsBackShow() {
    return WorldHelper::IsLevelWorld() || WorldHelper::IsActivityWorld();
}

bool NavigationUI::IsActivityBundleShow() {
    using live_events::ActivityDataHandler;
    // All four must be taken before the entry goes. With bundles 1 and 2 bought and 3 not, it
    // still shows, even if the ad bundle is claimed.
    const bool allTaken = ActivityDataHandler::IsBundleBought(1) && ActivityDataHandler::IsBundleBought(2) &&
                          ActivityDataHandler::IsBundleBought(3) && ActivityDataHandler::IsAdBundleClaimed();
    return WorldHelper::IsCampWorld() && live_events::ActivityManager::IsActivityBundleCanShow() && !allTaken;
}

bool NavigationUI::IsRichManBundleShow() {
    constexpr int kAllGifts = 7;
    if (!WorldHelper::IsCampWorld()) return false;
    // The event state is tested before the model is fetched, and a missing or inactive model hides
    // the entry too.
    if (live_events::EventRichManManager::Instance().GetRichManEventState() !=
        live_events::EventRichManState::InProgress)
        return false;
    const auto* model = live_events::ModelManager::Instance().GetMonopolyModel();
    if (!model || !model->IsGameActive()) return false;
    // Read as bits, 7 is the three lowest ones set. Flags of 5 leave one gift open, so the entry
    // shows; at 7 it shows only while the ad bundle is unclaimed.
    return !live_events::EventRichManDataHandler::IsAdBundleClaimed() ||
           live_events::EventRichManDataHandler::GetGiftFlags() < kAllGifts;
}

bool NavigationUI::IsFirstPurchaseBundleShow() {
    return WorldHelper::IsCampWorld() && live_events::ContinuousChargeManager::Instance().IsBundleEntryShow();
}

void NavigationUI::RefreshPowerLabel() {
    // Writes the present power and its limit as one text, such as 30/100.
    UIHelper::SetText(GetUITransform(), std::string(kUserPowerPath) + "/NumText",
                      std::to_string(player::HomeManager::GetUserPower()) + "/" +
                          std::to_string(world::TalentHelper::CalculateUserPowerLimit()));
}

// --- Taps ---------------------------------------------------------------------------------------

void NavigationUI::OnLevelChestClick() {
    UIManager::OpenUI("LevelChestUI");
}

void NavigationUI::OnBtnChainClick() {
    int chainId = 0, elementId = 0;
    // Looks the item up at the time of the tap, as the one that made the button show may have been
    // reviewed since. If none is left, the tap does nothing.
    if (player::ChainDataHandler::HasUnReviewed(chainId, elementId)) screens::ChainUi::OpenByEntry(chainId, elementId);
}

void NavigationUI::OnBtnBookClick() {
    UIManager::OpenUI("BookUi");
}

void NavigationUI::OnBtnQuestClick() {
    MessageBoxHelper::ShowBox(
        Lang::Get("Survey_Alert_Title"), Lang::Get("Survey_Alert_ContIntro"), Lang::Get("Survey_Alert_BtnAnswer"),
        [](MessageBoxButton button) {
            // The quest system is fetched when the answer comes, not captured when the box opens,
            // so one that has gone by then is simply skipped.
            if (player::QuestSystem* quests = player::PlayerManager::QuestSys())
                quests->OnMessageBtnClick(static_cast<int>(button));
        },
        kSurveyActorId);
}

void NavigationUI::OnBtnShopClick() {
    // The world picks the shop screen. The parameters go by position: the entrance mark comes
    // first, then the level or activity id where there is one.
    if (WorldHelper::IsLevelWorld())
        UIManager::OpenUI("ShopLevelUI",
                          UIParams{BoxParam("entrance"), BoxParam(player::LevelManager::GetCurrentPlayingLevelId())});
    else if (WorldHelper::IsActivityWorld())
        UIManager::OpenUI("ShopActivityUI",
                          UIParams{BoxParam("entrance"), BoxParam(live_events::ActivityManager::GetActivityId())});
    else
        UIManager::OpenUI("ShopUI", UIParams{BoxParam("entrance")});
}

void NavigationUI::OnBtnBackClick() {
    if (WorldHelper::IsLevelWorld()) {
        // Without a level controller the tap has no effect. The same holds in worlds that are
        // neither a level nor an activity, where `IsBackShow` hides the button anyway.
        if (player::LevelController* level = player::LevelManager::GetLevelController()) level->OnBackClick();
    } else if (WorldHelper::IsActivityWorld()) {
        live_events::ActivityManager::SwitchSceneExitActivity();
    }
}

void NavigationUI::OnBtnDailyCheckinClick() {
    const auto* model = live_events::ModelManager::Instance().GetDailyCheckinModel();
    // Until the server time is known the player gets a toast asking for a connection and no screen
    // is queued. A missing model does not stop the screen from being queued.
    if (model && model->GetCheckinAbleState() == live_events::DailyCheckinAbleState::ServerTimeNotGot) {
        ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_NeedInternet"));
        return;
    }
    UIQueueHelper::Enqueue("DailyCheckinUI");
}

void NavigationUI::OnMailClick() {
    UIManager::OpenUI("MailUI");
}

void NavigationUI::OnBtnSettingClick() {
    UIQueueHelper::Enqueue("SettingUi");
}

void NavigationUI::OnActivityBundleClick() {
    UIQueueHelper::Enqueue("Charge3BundleUIImplActivity");
}

void NavigationUI::OnRichManBundleClick() {
    UIQueueHelper::Enqueue("Charge3BundleUIImplMonopoly");
}

void NavigationUI::OnBtnFirstPurchaseClick() {
    UIQueueHelper::Enqueue("ContinuousBundleUI");
}

// --- Bus ----------------------------------------------------------------------------------------

void NavigationUI::OnUserPowerChanged(const core::UserPowerChangedEvent&) {
    RefreshPowerLabel();
}

void NavigationUI::OnChainItemRecord(const core::ChainItemRecordEvent&) {
    // One effect at a time: `_chainSfx` stays set until the finish callback clears it, so items
    // recorded in the meantime do not start another.
    if (!FeatureOpenManager::IsChainOpen() || _chainSfx) return;
    Ref<NavigationUI> self(this);
    _chainSfx = MiscHelper::PlayParticleSfxBack(
        FindChild("Content/Chain"), catalog::ResDefine::SfxCommon::EffUiCommonChain, false, 10, std::nullopt, [self] {
            if (self) self->_chainSfx.reset();
        });
}

void NavigationUI::OnNpcSleep(const core::NpcSleepEvent& e) {
    // An existing wait blocks a second one, so several creatures falling asleep together start a
    // single delay. The arrow also holds back until the given guide group is finished.
    if (!e.IsNew || _guideWait || !tutorial::GuideManager::IsGuideGroupFinished(kGuideGroupBeforeArrow)) return;
    // An empty object whose presence marks the wait and whose lifeline is handed to the routine.
    // Resetting it therefore ends the wait, and `FinishGuideWait` returns early without it.
    _guideWait = std::make_unique<Object>();
    Routines::Start(GuideWaitRoutine(Ref<NavigationUI>(this)), _guideWait->GetLifeline());
}

void NavigationUI::FinishGuideWait() {
    if (!_guideWait) return;
    // The wait stays set, so no new one starts until creatures wake.
    const world::GameWorld* world = world::WorldManager::GetWorld();
    const world::NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
    // Tested after the delay, not when it begins, because the world, the sleepers and the energy
    // may all have changed meanwhile. The energy floor keeps the arrow from pointing at levels
    // when there is too little to play with.
    if (WorldHelper::IsCampWorld() && _showGoLevelGuideTimes < kMaxGuideArrows && npcs && npcs->IsAllNpcSleep() &&
        player::HomeManager::GetUserPower() >= kMinUserPowerForArrow) {
        SetActive("Content/NavLevel/Arrow", true);
        // Counts arrows actually shown, so a wait that ends without one does not use up the limit.
        ++_showGoLevelGuideTimes;
    }
}

void NavigationUI::OnAttachNpc(const core::AttachNpcEvent&) {
    const world::GameWorld* world = world::WorldManager::GetWorld();
    const world::NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
    // With a total endurance below 1 the arrow and the wait are left as they are. From 1 up both
    // are cleared, so the next new sleeper can start a fresh wait.
    if (!npcs || npcs->GetTotalEndurance() < 1) return;
    _guideWait.reset();
    SetActive("Content/NavLevel/Arrow", false);
}

// --- Slides -------------------------------------------------------------------------------------

bool NavigationUI::IsInPlace() const {
    const auto folder = GetComponent<RectTransform>("Content/Folder");
    // Compares x alone, since the folder's row leaves its height free. The goal is -99 with half a
    // unit of tolerance: -98.7 counts as in place, -98 does not. A missing folder counts as not in
    // place.
    return folder && std::abs(folder->GetAnchoredPosition().x - kSlides[1].showTarget.x) < 0.5f;
}

float NavigationUI::FolderClearance() const {
    const auto root = GetComponent<RectTransform>("Content");
    const auto column = GetComponent<RectTransform>("Content/Folder/Content");
    const auto below = GetComponent<RectTransform>("Content/Chain");
    if (!root || !column || !below) return 0;
    // Both corners are brought into the local space of Content, so the result is in its units and
    // not the world's. A column ending at -300 above a chain button whose top is at -340 gives 40;
    // a negative result means they overlap. A missing part gives 0, the same as just touching.
    return root->WorldToLocal(column->GetWorldCorners()[0]).y - root->WorldToLocal(below->GetWorldCorners()[1]).y;
}

void NavigationUI::Slide(bool show, bool reset) {
    for (const SlideRow& row : kSlides) {
        const auto rect = GetComponent<RectTransform>(row.path);
        if (!rect) continue;
        // Stops a running slide before the position is read. Otherwise two tweens would move the
        // same element, and the older one could pull it back.
        Tweens::Kill(*rect);
        const SlidePoint& start = show ? row.showStart : row.hideStart;
        const SlidePoint& target = show ? row.showTarget : row.hideTarget;
        // Snaps to the row's start. Without a reset, a hide that interrupts a show carries on from
        // the point reached.
        if (reset) rect->SetAnchoredPosition(Resolve(start, rect->GetAnchoredPosition()));
        const glm::vec2 from = rect->GetAnchoredPosition();
        // Resolved against the actual start, so a row with only an x goal keeps its height
        // throughout. The folder at (0, 40) slides to (-99, 40).
        const glm::vec2 to = Resolve(target, from);
        // The tween holds its own copy of the handle and tests it on each step, as the element may
        // go before the slide ends.
        Tween::Value<glm::vec2>(*rect, from, to, kSlideSeconds, [handle = rect](const glm::vec2& p) {
            if (handle) handle->SetAnchoredPosition(p);
        });
    }
}

void NavigationUI::OnShow(bool reset) {
    Slide(true, reset);
}

void NavigationUI::OnHide(bool resetPosition) {
    // Hiding only moves the elements off. Their active flags are not touched, so the checkers go
    // on deciding which of them show when the bar slides back in.
    Slide(false, resetPosition);
}

}  // namespace torv::ui
