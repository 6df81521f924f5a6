/*
 * Puts world screens and the data behind them into chosen states by text command, and reports what
 * the screens show as JSON. SetupWorldScreens reads the first word and either handles it or passes
 * the stream on to the helper for that word. An empty string means the command was carried out,
 * other text is a usage or failure message, and nullopt means the word is not handled here.
 * DescribeWorldScreensJson works apart from the commands, reading open screens and player data;
 * most details of a screen are left out while that screen is absent.
 */
#include "screens/world/world_screens_setup.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/records/daily_records.h"
#include "save/records/record_enums.h"
#include "screens/book/book_ui.h"
#include "screens/chain/chain_item.h"
#include "screens/chain/chain_ui.h"
#include "screens/home/daily_chest_ui.h"
#include "screens/home/daily_trade_entry_ui.h"
#include "screens/home/daily_trade_ui.h"
#include "screens/home/func_director_ui.h"
#include "screens/mission/mission_ui.h"
#include "screens/world/screen_room.h"
#include "screens/world/world_bars_ui.h"
#include "screens/world/world_fog_chunk_ui.h"
#include "screens/world/world_hint_ui.h"
#include "screens/world/world_status_ui.h"
#include "screens/world/world_text_ui.h"
#include "screens/world/world_tips_ui.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/navigation_ui.h"
#include "ui/scene/scene_helper.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/core/world_tips_system.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/map_entity.h"
#include "world/query/world_situations.h"
#include "world/records/element_records.h"

namespace torv::screens {

namespace {

using world::LabelHelper;

// Null stands for no loaded world, no element layer or no element found at the tile. Callers don't
// tell these apart and report them with one message.
world::ElementPtr ElementAt(int x, int y) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    return layer ? layer->GetMainElement(x, y) : nullptr;
}

// Without a loaded world this gives the origin, so a label command still runs and places its label
// there.
glm::vec2 TileWorldPos(int x, int y) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    return loaded ? loaded->GetTileWorldPosWithIndex({x, y}) : glm::vec2(0);
}

// Prefers the actor's progress anchor and falls back to the element's own transform when there is
// no actor or the actor has no anchor, so a screen can be opened over either kind of element.
Ref<Node> AnchorOf(const world::ElementMainEntity& element) {
    if (const auto* actor = element.GetActor())
        if (Ref<Node> anchor = actor->GetProgressTransform()) return anchor;
    return element.GetTransform();
}

/// "label combo N X Y", "label bonus X Y", "label point VALUE X Y", "label currency coin|wood|gem
/// VALUE X Y", "label noplace X Y".
std::string SetupLabel(std::istringstream& in) {
    // The word "label" has already been taken from the stream. If nothing follows, kind stays
    // empty, matches no branch and ends at the general usage text.
    std::string kind;
    in >> kind;
    int value = 0, x = 0, y = 0;
    // Both kinds take a number before the tile, so "label combo 3 5 6" shows 3 at tile 5,6.
    if (kind == "combo" || kind == "point") {
        if (!(in >> value >> x >> y)) return fmt::format("use: label {} N X Y", kind);
        if (kind == "combo")
            LabelHelper::ShowComboFloatLabel(TileWorldPos(x, y), value);
        else
            LabelHelper::ShowWorldPointFloatLabel(TileWorldPos(x, y), value);
        return {};
    }
    if (kind == "bonus" || kind == "noplace") {
        if (!(in >> x >> y)) return fmt::format("use: label {} X Y", kind);
        if (kind == "bonus")
            LabelHelper::ShowWorldBonusLabel(TileWorldPos(x, y));
        else
            LabelHelper::ShowNoPlaceLabel(TileWorldPos(x, y));
        return {};
    }
    if (kind == "currency") {
        std::string name;
        if (!(in >> name >> value >> x >> y)) return "use: label currency coin|wood|gem N X Y";
        // Wood is the fallback: a name other than coin or gem gives wood and no error message.
        const auto type = name == "coin"  ? core::CurrencyType::Coin
                          : name == "gem" ? core::CurrencyType::Gem
                                          : core::CurrencyType::Wood;
        LabelHelper::ShowCurrencySceneLabel(TileWorldPos(x, y), type, value);
        return {};
    }
    return "use: label combo|bonus|point|currency|noplace ...";
}

/// "bar build|well|work|pollution X Y CUR MAX" over the element at the tile.
std::string SetupBar(std::istringstream& in) {
    std::string kind;
    int x = 0, y = 0;
    float cur = 0, max = 0;
    // The reads are chained, so one absent or non-numeric field fails the whole test and nothing
    // is opened.
    if (!(in >> kind >> x >> y >> cur >> max)) return "use: bar build|well|work|pollution X Y CUR MAX";
    const auto element = ElementAt(x, y);
    if (!element) return fmt::format("no element at {},{}", x, y);
    // The four bars share one parameter list, with the current value first and the maximum second.
    const ui::UIParams params{ui::BoxParam(cur), ui::BoxParam(max)};
    const Ref<Node> anchor = AnchorOf(*element);
    Ref<WorldProgressBarUI> bar;
    // The result is kept as the common base type so that the code after the chain need not know
    // which bar was opened. The well's bar is placed half a unit lower than the others.
    if (kind == "build")
        bar = ui::SceneHelper::OpenUI<WorldBuildUI>(anchor, glm::vec3(0), params);
    else if (kind == "well")
        bar = ui::SceneHelper::OpenUI<WorldBlessingWellUI>(anchor, glm::vec3(0, -0.5f, 0), params);
    else if (kind == "work")
        bar = ui::SceneHelper::OpenUI<WorldNpcWorkUI>(anchor, glm::vec3(0), params);
    else if (kind == "pollution")
        bar = ui::SceneHelper::OpenUI<WorldPollutionUi>(anchor, glm::vec3(0), params);
    else
        return fmt::format("no bar \"{}\"", kind);
    // The work bar is handed its values once more after opening; the other kinds rely on the
    // parameters alone.
    if (bar && kind == "work") bar->RefreshInfo(cur, max);
    return {};
}

/// The free or paid chunk's panel of that fog index, if one is open.
Ref<WorldFogChunkNormalUI> FogPanel(int id) {
    // Panels are told apart by node name, and the whole name is compared, so index 1 does not
    // match the panel of index 12. Closed screens still in the list are skipped.
    for (const auto& screen : ui::UIManager::OpenScreens())
        if (const auto panel = screen.As<WorldFogChunkNormalUI>(); panel && !panel->IsClosed())
            if (panel->GetUITransform()->GetName() == fmt::format("WorldFogChunkNormalUI_{}", id)) return panel;
    return {};
}

/// "fog need ID N" sets the power a chunk needs; "fog mask ID ELEMENT X Y" makes it a mask chunk
/// with its key tile; "fog look ID" turns the camera to its panel; "fog place ID PX PY" turns it
/// so that the panel's place over its chunk stands at the screen point, as far as the camera's
/// bounds let it.
std::string SetupFog(std::istringstream& in) {
    std::string verb;
    int id = 0;
    if (!(in >> verb >> id)) return "use: fog need ID N | fog look ID | fog place ID PX PY";
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // The chunk is looked up before the verb is judged, so even "fog need", which changes only a
    // table row, works just for a chunk the fog layer still returns.
    world::FogChunk* chunk = loaded && loaded->GetFogLayer() ? loaded->GetFogLayer()->GetChunk(id) : nullptr;
    if (!chunk) return fmt::format("no closed fog chunk {}", id);
    if (verb == "need") {
        int need = 0;
        if (!(in >> need)) return "use: fog need ID N";
        // The row is shared table data found by the chunk's id. Writing to it changes the
        // threshold for all code that reads this row, not for one panel.
        const auto* row = design_data::ConfFog::Get(id);
        if (!row) return fmt::format("no fog row {}", id);
        // A test's own threshold, for the run only.
        const_cast<design_data::ConfFog*>(row)->UnlockPower = need;
        return {};
    }
    if (verb == "mask") {
        int element = 0;
        core::Tile key;
        if (!(in >> element >> key.x >> key.y)) return "use: fog mask ID ELEMENT X Y";
        chunk->ArrangeAsMask(element, key);
        return {};
    }
    if (verb == "look") {
        // The world needs no second null test, because a chunk was found and that requires a
        // loaded world with a fog layer.
        world::CameraOperator* camera = loaded->GetMap() ? loaded->GetMap()->GetCameraOperator() : nullptr;
        if (!camera) return "no camera";
        camera->SetTo(loaded->GetTileWorldPosWithIndex(chunk->BasePosition));
        return {};
    }
    if (verb == "place") {
        glm::vec2 at{0};
        if (!(in >> at.x >> at.y)) return "use: fog place ID PX PY";
        // This verb needs an open panel as well as the chunk, since it is the panel's resting
        // position that is brought to the screen point.
        const Ref<WorldFogChunkNormalUI> panel = FogPanel(id);
        if (!panel) return fmt::format("no panel over fog chunk {}", id);
        return world::WorldSituations::BringToScreenPoint(panel->RestWorldPosition(), at) ? std::string() : "no camera";
    }
    return "use: fog need ID N | fog look ID | fog place ID PX PY";
}

/// "chain record ID", "chain review ID", "chain open CHAIN ITEM".
std::string SetupChain(std::istringstream& in) {
    std::string verb;
    int id = 0;
    // The number means an element for "record" and "review" but a chain for "open", which then
    // takes the item as a second number.
    if (!(in >> verb >> id)) return "use: chain record|review ID | chain open CHAIN ITEM";
    if (verb == "record") {
        player::ChainDataHandler::RecordElement(id);
        return {};
    }
    if (verb == "review") {
        player::ChainDataHandler::ReviewElement(id);
        return {};
    }
    if (verb == "open") {
        // The item is optional: if it is absent or not a number, it is 0, so "chain open 3" opens
        // chain 3 with item 0.
        int item = 0;
        in >> item;
        ChainUi::OpenByDetail(id, item);
        return {};
    }
    return "use: chain record|review ID | chain open CHAIN ITEM";
}

// A label that is not found and a label with no text both give an empty string, so the report
// cannot tell them apart.
std::string TextOf(const Ref<Node>& root, std::string_view path) {
    const auto label = ui::UIHelper::GetComponent<Text>(root, path);
    return label ? label->GetText() : std::string();
}

}  // namespace

/// "daily chest look" turns the camera to the daily chest; "daily chest wait N" makes it ready in N
/// seconds; "daily chest step N" moves its cycle to step N.
std::string SetupDailyChest(std::istringstream& in) {
    std::string what, verb;
    // The word "chest" is read here although the dispatcher has already looked at it; the
    // dispatcher moves the stream back for this purpose.
    if (!(in >> what >> verb) || what != "chest") return "use: daily chest look | wait N | step N";
    if (verb == "look") {
        world::GameWorld* loaded = world::WorldManager::GetWorld();
        world::CameraOperator* camera = loaded && loaded->GetMap() ? loaded->GetMap()->GetCameraOperator() : nullptr;
        if (!camera) return "no camera";
        // The place comes from the configuration and not from the chest's screen, so this works
        // even when that screen is not open.
        const glm::vec3& at = design_data::Configure::Home::DailyChestWorldPos;
        camera->SetTo(glm::vec2(at.x, at.y));
        return {};
    }
    // Both remaining verbs take one number, so it is read before they are told apart. An unknown
    // verb ends in the usage text with or without a number.
    int n = 0;
    if (!(in >> n)) return "use: daily chest look | wait N | step N";
    // A reference into the player's daily record, so the changes below act on the live state and
    // not on a copy.
    save::DailyChestInfo& chest = player::HomeManager::GetDailyInfo().ChestInfo;
    if (verb == "wait") {
        chest.SetCountDownTime(n);
        return {};
    }
    if (verb == "step") {
        // Steps count from 1 and the upper bound comes from the configuration. The range in the
        // message is fixed text, so a new bound needs a new message too.
        if (n < 1 || n > design_data::Configure::Home::DailyChestEndIndex) return "a step is 1 to 49";
        chest.BoxIndex = n;
        return {};
    }
    return "use: daily chest look | wait N | step N";
}

/// "daily trade look" turns the camera to the trader; "daily trade wait N" ends the offer's period
/// in N seconds; "daily trade hide" ends its visible part now; "daily trade ask ID COUNT" makes row
/// ID the offer, asking COUNT copies; "daily trade open" opens the trade dialog as a tap on the
/// trader does.
std::string SetupDailyTrade(std::istringstream& in) {
    constexpr const char* kUse = "use: daily trade look | open | wait N | hide | ask ID COUNT";
    std::string verb;
    if (!(in >> verb)) return kUse;
    save::DailyTradeInfo& trade = player::DailyTradeDataHandler::GetDailyTradeInfo();
    if (verb == "look") {
        world::GameWorld* loaded = world::WorldManager::GetWorld();
        world::CameraOperator* camera = loaded && loaded->GetMap() ? loaded->GetMap()->GetCameraOperator() : nullptr;
        if (!camera) return "no camera";
        const glm::vec3& at = design_data::Configure::Home::DailyTradeWorldPos;
        camera->SetTo(glm::vec2(at.x, at.y));
        return {};
    }
    if (verb == "open") {
        // Opening is refused while the trader is hidden. Otherwise the dialog goes through the
        // queue and may have to wait behind other popups.
        if (player::DailyTradeDataHandler::TradeIsHide()) return "the trader is hidden";
        ui::UIQueueHelper::Enqueue<DailyTradeUi>();
        return {};
    }
    if (verb == "hide") {
        // The countdown is set to the difference of the first two times in rule row 1. With times
        // 100 and 130, 30 seconds remain, which is the part after the visible one. Without the row
        // or a second time it becomes 0.
        const auto* rule = design_data::ConfRuleParameter::Get(1);
        const int hidden =
            rule && rule->DailyTradeTime.size() > 1 ? rule->DailyTradeTime[1] - rule->DailyTradeTime[0] : 0;
        trade.SetCountDownTime(hidden);
        return {};
    }
    // The number is seconds for "wait" and a trade row for "ask", so it is read before the verb is
    // judged.
    int n = 0;
    if (!(in >> n)) return kUse;
    if (verb == "wait") {
        trade.SetCountDownTime(n);
        return {};
    }
    int count = 0;
    if (verb == "ask" && (in >> count)) {
        // The row is checked first, so an unknown id leaves the current offer as it was.
        if (!design_data::ConfDailyTrade::Get(n)) return "no such trade row";
        player::DailyTradeDataHandler::SetDebugTradeId(n);
        player::DailyTradeDataHandler::SetDebugTradeId(0);
        // Written after both debug calls, so that nothing they do to the offer can replace the
        // count asked for.
        trade.CollectMaxCount = count;
        return {};
    }
    return kUse;
}

namespace {

/// Whether the description at the bar's foot shows whole: its words fit their box, and the box
/// ends before the button beside it.
bool DescriptionFits(const Ref<Node>& root) {
    const Ref<Node> desc = ui::UIHelper::FindChild(root, WorldStatusUI::kDescPath);
    auto* text = desc ? desc->TryGet<Text>() : nullptr;
    auto* rect = desc ? desc->TryGet<RectTransform>() : nullptr;
    // A description without a text or a box counts as not fitting, so a broken layout shows up as
    // a failure. PictureInsideFrame takes the other way and accepts what it cannot find.
    if (!text || !rect) return false;
    const glm::vec2 words = text->GetTextSize(), room = rect->GetSize();
    // Half a unit is allowed for rounding: in a box 100 wide, words 100.4 wide pass and words
    // 100.6 wide do not.
    if (words.x > room.x + 0.5f || words.y > room.y + 0.5f) return false;
    for (const std::string_view button : {WorldStatusUI::kSalePath, WorldStatusUI::kDestroyPath}) {
        const Ref<Node> node = ui::UIHelper::FindChild(root, button);
        const auto* face = node && node->IsActiveInHierarchy() ? node->TryGet<RectTransform>() : nullptr;
        // Corner 2 gives the right edge of the description and corner 0 the left edge of the
        // button, so this catches an overlap with a button standing to the right. Hidden buttons
        // are left out, since they cover nothing.
        if (face && rect->GetWorldCorners()[2].x > face->GetWorldCorners()[0].x) return false;
    }
    return true;
}

/// Whether a chain step's picture stays inside its frame: the shown actor's box, as placed and
/// scaled, within the frame's box (a step without a picture counts as inside).
bool PictureInsideFrame(const Node& step) {
    const Node* actor =
        step.TryFind(std::string(ChainItem::kActorPath) + "/" + std::string(ui::UIHelper::kActorContentName));
    const Node* frame = step.TryFind("Frame");
    // A picture that exists but is hidden is treated like no picture at all and passes.
    const auto* picture = actor && actor->IsActiveInHierarchy() ? actor->TryGet<RectTransform>() : nullptr;
    const auto* room = frame ? frame->TryGet<RectTransform>() : nullptr;
    if (!picture || !room) return true;
    constexpr float kSlack = 0.5f;
    const auto p = picture->GetWorldCorners(), r = room->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so these two points decide the test
    // for boxes that are not rotated. Half a world unit of overhang is accepted on each side.
    return p[0].x >= r[0].x - kSlack && p[0].y >= r[0].y - kSlack && p[2].x <= r[2].x + kSlack &&
           p[2].y <= r[2].y + kSlack;
}

/// A world screen's rectangle (or another box in its coordinates) in screen pixels from the bottom
/// left.
nlohmann::json ScreenBox(const Node& root, const std::optional<Rect>& within = {}) {
    // The argument of value_or is evaluated even when a box is given, so the node needs a
    // RectTransform in both cases.
    const Rect box = within.value_or(root.Get<RectTransform>()->GetRect());
    // The main camera is dereferenced at once, so one must exist when this is called.
    const Camera& camera = *Camera::Main();
    const glm::vec2 a = camera.WorldToScreen(root.LocalToWorld(glm::vec3(box.min, 0)));
    const glm::vec2 b = camera.WorldToScreen(root.LocalToWorld(glm::vec3(box.Max(), 0)));
    // The two corners are sorted after projection, because nothing here ensures that the box's
    // minimum lands on the left or at the bottom. Corners at x 300 and 120 give left 120 and right
    // 300.
    return {{"left", std::min(a.x, b.x)},
            {"right", std::max(a.x, b.x)},
            {"bottom", std::min(a.y, b.y)},
            {"top", std::max(a.y, b.y)}};
}

}  // namespace

std::string DescribeWorldScreensJson() {
    nlohmann::json out = nlohmann::json::object();
    if (const auto status = ui::UIManager::FindUI<WorldStatusUI>()) {
        const Ref<Node> root = status->GetUITransform();
        // The focus is reported as 0 when the bar has none, so a reader need not ask for the focus
        // state separately.
        out["status"] = {{"focus", status->HasFocus() ? status->GetFocusId() : 0},
                         {"opened", status->IsOpened()},
                         {"name", TextOf(root, WorldStatusUI::kNamePath)},
                         {"level", TextOf(root, WorldStatusUI::kLevelTextPath)},
                         {"price", status->GetSalePrice()},
                         {"sale", ui::UIHelper::IsActive(root, WorldStatusUI::kSalePath)},
                         {"destroy", ui::UIHelper::IsActive(root, WorldStatusUI::kDestroyPath)},
                         {"chain", ui::UIHelper::IsActive(root, WorldStatusUI::kChainPath)},
                         {"content", ui::UIHelper::IsActive(root, WorldStatusUI::kContentPath)},
                         {"descFits", DescriptionFits(root)}};
        // Created as an array up front, so that no visible hint gives an empty list and not null.
        // Hints are numbered from 1: if the first and third show, the list is 1, 3.
        auto& hints = out["status"]["hints"] = nlohmann::json::array();
        for (int i = 1; i <= WorldStatusUI::kHintCount; ++i)
            if (ui::UIHelper::IsActive(root, fmt::format("Content/HintGroup/Hint{}", i))) hints.push_back(i);
    }
    // Keeping references into the report while adding keys is sound because the library's default
    // object is a std::map, whose entries stay in place on insertion.
    auto& open = out["open"] = nlohmann::json::object();
    for (const auto& screen : ui::UIManager::OpenScreens())
        if (screen && !screen->IsClosed()) {
            // Looking up a new name inserts null, which marks the first screen of that name. Two
            // open screens called the same are reported as 2.
            auto& count = open[std::string(screen->GetName())];
            count = count.is_null() ? 1 : count.get<int>() + 1;
        }
    // This assigns the whole object, so it must come before the chest's screen and the director
    // add their own keys to it; done later, it would wipe them.
    out["dailyChest"] = {{"index", player::DailyChestDataHandler::GetDailyChestBoxIndex()},
                         {"ready", player::DailyChestDataHandler::IsDailyChestReady()},
                         {"seconds", player::DailyChestDataHandler::GetDailyChestCountSeconds()}};
    // The keys below exist only while the chest's screen does, whereas the three above come from
    // player data and are present regardless.
    if (const auto chest = ui::UIManager::FindUI<DailyChestUi>()) {
        out["dailyChest"]["shownReady"] = chest->IsReadyShown();
        out["dailyChest"]["bar"] = chest->GetBarValue();
        out["dailyChest"]["locked"] = ui::UIHelper::IsActive(chest->GetUITransform(), "Content/LockBar");
        // The time bar's ready text reaches past the bar; the lock bar's words stand inside it.
        if (const Ref<Node> bar = chest->FindChild(DailyChestUi::kTimeBarPath); bar && bar->IsActiveInHierarchy())
            out["dailyChest"]["timeBar"] = ScreenBox(*bar, ShownExtent(*bar, DailyChestUi::kTimeBarWords));
        if (const Ref<Node> bar = chest->FindChild(DailyChestUi::kLockBarPath); bar && bar->IsActiveInHierarchy())
            out["dailyChest"]["lockBar"] = ScreenBox(*bar, ShownExtent(*bar, {}));
    }
    const save::DailyTradeInfo& trade = player::DailyTradeDataHandler::GetDailyTradeInfo();
    // As with the chest, the whole object is set first and the trader's screen adds to it
    // afterwards.
    out["dailyTrade"] = {{"id", trade.TradeId},
                         {"cur", trade.CollectCurCount},
                         {"max", trade.CollectMaxCount},
                         {"read", trade.IsRead},
                         {"done", trade.CompleteTimes},
                         {"hide", player::DailyTradeDataHandler::TradeIsHide()},
                         {"giving", player::DailyTradeDataHandler::IsGiving()},
                         {"onBoard", player::DailyTradeDataHandler::GetCollectTradeElementCount()}};
    if (const auto trader = ui::UIManager::FindUI<DailyTradeEntryUi>()) {
        const Ref<Node> root = trader->GetUITransform();
        out["dailyTrade"]["cloud"] = trader->IsCloud();
        out["dailyTrade"]["clip"] = std::string(trader->CurrentAnimation());
        out["dailyTrade"]["bar"] = trader->GetBarValue();
        out["dailyTrade"]["collect"] = ui::UIHelper::IsActive(root, "Collect");
        out["dailyTrade"]["give"] = ui::UIHelper::IsActive(root, "Collect/GiveButton");
        out["dailyTrade"]["mark"] = ui::UIHelper::IsActive(root, "Content/Mark");
        out["dailyTrade"]["locked"] = ui::UIHelper::IsActive(root, "Content/LockBar");
    }
    if (const auto director = ui::UIManager::FindUI<FuncDirectorUI>()) {
        const Ref<Node> root = director->GetUITransform();
        // The director's arrow is filed under the daily chest, next to the state of the chest it
        // belongs to.
        out["dailyChest"]["arrow"] = ui::UIHelper::IsActive(root, "Area/DailyChest");
        // How far the indicator stands from the nearer side of the screen, in canvas units.
        const auto indicator = director->GetComponent<RectTransform>("Area/DailyChest");
        const auto* area = root ? root->TryGet<RectTransform>() : nullptr;
        if (indicator && area && indicator->GetNode().IsActiveInHierarchy()) {
            const Rect box = ui::UIHelper::RectIn(*root, *indicator), screen = area->GetRect();
            // Both boxes are in the root's coordinates. On a screen from -540 to 540, an indicator
            // from -530 to -450 is 10 from the left and 990 from the right, so 10 is reported. A
            // negative value means it reaches past an edge.
            out["dailyChest"]["arrowFromEdge"] = std::min(box.min.x - screen.min.x, screen.Max().x - box.Max().x);
        }
    }
    if (const auto book = ui::UIManager::FindUI<BookUi>(); book && !book->IsClosed()) {
        auto& shown = out["book"] = {{"tab", book->CurrentBookId()}, {"items", book->Items().size()}};
        if (const auto list = book->GetComponent<RectTransform>("Content/Content/Viewport/Content"))
            shown["listHeight"] = list->GetSize().y, shown["listY"] = list->GetAnchoredPosition().y;
        // Only tabs with a visible red dot get a key, so a chain that is absent here has no badge.
        auto& badges = shown["badges"] = nlohmann::json::object();
        for (const auto& [chain, tab] : book->Tabs())
            if (tab->IsRedDotShown()) badges[std::to_string(chain)] = true;
        // This list runs parallel to the book's items: one number per item in the same order, with
        // 0 where the merge button is hidden.
        auto& merge = shown["merge"] = nlohmann::json::array();
        for (const BookItem* item : book->Items())
            merge.push_back(item->ShowMergeButton() ? BookItem::MergeSize(item->TotalCount()) : 0);
    }
    // The withered land's tip and the buttons down the right, in screen pixels.
    if (const auto tip = ui::UIManager::FindUI<WorldDeadTipsUI>(); tip && !tip->IsClosed() && Camera::Main()) {
        const Ref<Node> root = tip->GetUITransform();
        const Rect box = root->Get<RectTransform>()->GetRect();
        const Camera& camera = *Camera::Main();
        // Only the horizontal extent is needed, to compare the tip with the button column. The
        // block's condition has already made sure of a main camera.
        const float a = camera.WorldToScreen(root->LocalToWorld(glm::vec3(box.min, 0))).x;
        const float b = camera.WorldToScreen(root->LocalToWorld(glm::vec3(box.Max(), 0))).x;
        auto& shown = out["healTip"] = {{"left", std::min(a, b)}, {"right", std::max(a, b)}};
        if (const auto nav = ui::UIManager::FindUI<ui::NavigationUI>())
            for (const std::string_view path : {"Content/Folder/Content", "Content/Chain"})
                if (const auto part = nav->GetComponent<RectTransform>(path);
                    part && part->GetNode().IsActiveInHierarchy()) {
                    // The default passed to value() makes the first visible part set the key, and
                    // later parts can only lower it. Left edges at 900 and then 860 leave 860.
                    const float left = camera.WorldToScreen(part->GetWorldCorners()[0]).x;
                    shown["columnLeft"] = std::min(shown.value("columnLeft", left), left);
                }
    }
    // The goals column down the left: how far its slots and the "New!" over them reach, in screen
    // pixels, and how many of those labels show.
    if (const auto missions = ui::UIManager::FindUI<MissionUI>(); missions && !missions->IsClosed()) {
        static constexpr std::array<std::string_view, 1> kLabel{"Text"};
        // The count of labels starts at 0, while "right" is added by the first visible slot, so a
        // column without visible slots has no "right" key.
        auto& goals = out["goals"] = {{"new", 0}};
        for (int i = 0; i < 3; ++i) {
            const Ref<Node> slot = missions->FindChild(fmt::format("Stars/Submission/Mission{}", i));
            if (!slot || !slot->IsActiveInHierarchy()) continue;
            const float right = ScreenBox(*slot, ShownExtent(*slot, kLabel))["right"].get<float>();
            // Keeps the largest right edge among the slots, using the slot's own value as the
            // start when the key does not exist yet.
            goals["right"] = std::max(goals.value("right", right), right);
            if (ui::UIHelper::IsActive(slot, "Text")) goals["new"] = goals["new"].get<int>() + 1;
        }
    }
    auto& panels = out["fogPanels"] = nlohmann::json::object();
    for (const auto& screen : ui::UIManager::OpenScreens()) {
        const auto panel = screen.As<WorldFogChunkNormalUI>();
        if (!panel || panel->IsClosed()) continue;
        const Ref<Node> root = panel->GetUITransform();
        const std::string name = root->GetName();
        const CanvasGroup* group = root->TryGet<CanvasGroup>();
        // The resting point is reported beside the box as it stands now, so a reader can tell
        // where a moving panel will settle. It is the same point that "fog place" aims with.
        const glm::vec2 rest = Camera::Main()->WorldToScreen(panel->RestWorldPosition());
        // The key is the part of the node name after the last underscore, so
        // "WorldFogChunkNormalUI_12" becomes "12". For a name without one, npos + 1 wraps to 0 and
        // the full name is used.
        panels[name.substr(name.rfind('_') + 1)] = {
            {"rest", {{"x", rest.x}, {"y", rest.y}}},
            {"text", TextOf(root, WorldFogChunkNormalUI::kProgressTextPath)},
            {"ready", ui::UIHelper::IsActive(root, WorldFogChunkNormalUI::kTapPath)},
            {"caption", TextOf(root, "Tap/TipsText")},
            {"moving", panel->IsBarMoving()},
            {"alpha", group ? group->GetAlpha() : 1.0f},
            {"box", ScreenBox(*root)},
            {"shown", ScreenBox(*root, ShownExtent(*root, WorldFogChunkNormalUI::kShownParts))}};
    }
    // An array and not an object, because several of these names can be open at once and have no
    // key of their own. It is written even when empty.
    auto& names = out["newItems"] = nlohmann::json::array();
    for (const auto& screen : ui::UIManager::OpenScreens())
        if (const auto name = screen.As<WorldNewItemTextUI>(); name && !name->IsClosed())
            names.push_back(
                {{"text", TextOf(name->GetUITransform(), "Scale/Text")}, {"box", ScreenBox(*name->GetUITransform())}});
    // "shown" is separate from being listed: a talk screen can be open while its Scale node is
    // switched off.
    auto& talks = out["npcTalks"] = nlohmann::json::array();
    for (const auto& screen : ui::UIManager::OpenScreens())
        if (const auto talk = screen.As<WorldNpcTalkTextUI>(); talk && !talk->IsClosed())
            talks.push_back({{"text", TextOf(talk->GetUITransform(), "Scale/Text")},
                             {"shown", ui::UIHelper::IsActive(talk->GetUITransform(), "Scale")},
                             {"box", ScreenBox(*talk->GetUITransform())}});
    if (const auto chain = ui::UIManager::FindUI<ChainUi>()) {
        // The state goes out as the enum's number, so reordering that enum changes what readers of
        // the report see.
        auto& steps = out["chain"]["steps"] = nlohmann::json::array();
        for (const ChainItem* item : chain->GetItems())
            steps.push_back({{"id", item->ID()},
                             {"state", static_cast<int>(item->GetState())},
                             {"pictureInside", PictureInsideFrame(item->GetNode())}});
    }
    // Gives the report on one line. By default dump() throws if a string is not valid UTF-8, and
    // that includes the label texts collected above.
    return out.dump();
}

std::optional<std::string> SetupWorldScreens(std::string_view what) {
    std::istringstream in{std::string(what)};
    // Blank input leaves the word empty, which matches no command and ends in nullopt.
    std::string word;
    in >> word;
    if (word == "label") return SetupLabel(in);
    if (word == "bar") return SetupBar(in);
    if (word == "fog") {
        // "fog open" belongs to the world's own situations.
        std::string rest;
        // The rest of the line is taken out whole so it can be searched for "open" before any of
        // it is parsed. The search finds "open" anywhere in the line, not just as the verb.
        std::getline(in, rest);
        if (rest.find("open") != std::string::npos) return std::nullopt;
        // A fresh stream is needed because getline has emptied the first one. For "fog" alone the
        // rest is empty, and SetupFog answers with its usage text.
        std::istringstream line(rest);
        return SetupFog(line);
    }
    if (word == "chain") return SetupChain(in);
    if (word == "daily") {
        // With "daily" alone the stream is already at its end, so the look ahead is skipped and
        // SetupDailyChest returns its usage text.
        if (in.peek() != EOF) {
            std::string kind;
            const auto at = in.tellg();
            in >> kind;
            if (kind == "trade") return SetupDailyTrade(in);
            // Moves back before the word just read, because SetupDailyChest reads "chest" itself.
            // seekg also clears the end flag, so a bare "daily chest" is read again and fails only
            // at the verb.
            in.seekg(at);
        }
        return SetupDailyChest(in);
    }
    if (word == "dialog") {
        std::string kind;
        int need = 0;
        if (!(in >> kind >> need) || kind != "power") return "use: dialog power NEED";
        ui::UIHelper::OpenDragonPowerNotEnoughUiDialog(
            need, "CommonFogFree_Alert_Title", "CommonFogFree_Alert_ContRequire", "CommonFogFree_Alert_ContIntro",
            "CommonFogFree_Alert_Progress", "CommonFogFree_Alert_BtnShop");
        return std::string();
    }
    if (word == "hit") {
        int x = 0, y = 0, damage = 0, hp = 0;
        // HP is optional. "hit 3 4 10 50" sets both the current and the maximum hit points to 50
        // and then deals 10; "hit 3 4 10" deals 10 to whatever the element has.
        if (!(in >> x >> y >> damage)) return "use: hit X Y DAMAGE [HP]";
        const auto element = ElementAt(x, y);
        if (!element) return fmt::format("no element at {},{}", x, y);
        // An element that nothing can attack yet is given hit points first.
        if (in >> hp) element->Info->Hp = element->MaxHp = hp;
        element->OnDamage(world::WorldDamageData(nullptr, damage));
        return std::string();
    }
    if (word == "tip") {
        std::string kind;
        int x = 0, y = 0;
        if (!(in >> kind >> x >> y) || kind != "superdead") return "use: tip superdead X Y";
        const auto element = ElementAt(x, y);
        world::GameWorld* loaded = world::WorldManager::GetWorld();
        // An absent element, world or tips system all give this one message, so it does not prove
        // that the tile is empty.
        if (!element || !loaded || !loaded->GetTipsSys()) return fmt::format("no element at {},{}", x, y);
        loaded->GetTipsSys()->OpenTips<WorldSuperDeadTipsUI>(element, {-0.5f, 1.4f});
        return std::string();
    }
    if (word == "confirm") {
        int x = 0, y = 0;
        if (!(in >> x >> y)) return "use: confirm X Y";
        const auto element = ElementAt(x, y);
        if (!element) return fmt::format("no element at {},{}", x, y);
        // ConfirmAction() is called now and its result is boxed first, where
        // WorldTapConfirmUI::OnOpen expects the action. That action runs later, when the popup is
        // clicked.
        ui::SceneHelper::OpenUI<WorldTapConfirmUI>(
            AnchorOf(*element), glm::vec3(0),
            {ui::BoxParam(element->ConfirmAction()), ui::BoxParam(element->ElementID)});
        return std::string();
    }
    if (word == "pile") {
        int x = 0, y = 0, value = 0;
        if (!(in >> x >> y >> value)) return "use: pile X Y VALUE";
        // dynamic_cast of null gives null, so an empty tile and an element of another kind end in
        // the same message.
        auto* pile = dynamic_cast<world::ElementPileEntity*>(ElementAt(x, y).get());
        if (!pile) return fmt::format("no pile at {},{}", x, y);
        pile->SetRemainValue(value);
        return std::string();
    }
    if (word == "countdown") {
        int x = 0, y = 0, seconds = 0;
        if (!(in >> x >> y >> seconds)) return "use: countdown X Y SECONDS";
        const auto element = ElementAt(x, y);
        if (!element) return fmt::format("no element at {},{}", x, y);
        // The first value is the end as an absolute time and the second the full length. If the
        // clock reads 1000 and 30 seconds are asked for, the screen gets 1030 and 30.
        ui::SceneHelper::OpenUI<WorldCountDownUi>(AnchorOf(*element), glm::vec3(0),
                                                  {ui::BoxParam(core::UserTimeStamp::currentTimeSeconds() + seconds),
                                                   ui::BoxParam(seconds), ui::BoxParam(std::string())});
        return std::string();
    }
    if (word == "tapconfirm") {
        std::string on;
        in >> on;
        player::SettingSystem* settings = player::PlayerManager::SettingSys();
        if (!settings) return "no settings yet";
        // Only the exact word "on" enables the setting; other words, or none, turn it off.
        settings->SetTapConfirm(on == "on");
        return std::string();
    }
    if (word == "arrow") {
        int x = 0, y = 0;
        std::string key;
        if (!(in >> x >> y >> key)) return "use: arrow X Y TEXTKEY";
        const auto element = ElementAt(x, y);
        if (!element) return fmt::format("no element at {},{}", x, y);
        // The key is translated here, because WorldWorkArrowUI::OnOpen writes its first parameter
        // as it comes.
        ui::SceneHelper::OpenUI<WorldWorkArrowUI>(AnchorOf(*element), glm::vec3(0),
                                                  {ui::BoxParam(design_data::Lang::Get(key))});
        return std::string();
    }
    // An unknown first word is no error at this point: nullopt leaves the caller free to try it
    // elsewhere, as with "fog open".
    return std::nullopt;
}

}  // namespace torv::screens
