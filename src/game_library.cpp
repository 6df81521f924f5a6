// The game library: the host that boots the game and drives it every frame.
#include "game_library.h"

#include <fmt/format.h>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/assets/asset_manager.h"
#include "core/assets/old_asset_manager.h"
#include "core/host/damaged_files.h"
#include "core/host/game_logic.h"
#include "core/host/game_state.h"
#include "core/host/launch_time_entity.h"
#include "core/host/loader_state.h"
#include "core/host/player_state.h"
#include "core/host/preloader.h"
#include "core/host/torv_configure.h"
#include "core/host/torv_manager.h"
#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "debug/hacker/hacker.h"
#include "debug/hacker/panel_debug_view.h"
#include "debug/logger/logger.h"
#include "debug/udebug/udebug_setup.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang_config.h"
#include "design_data/tables/table_enums.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/input/keys.h"
#include "engine/net/open_link.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "feature_screens/gem_shop/store_debug_view.h"
#include "feature_screens/shop/shop_debug_view.h"
#include "live_events/charge/continuous_charge_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/fire_dragon/fire_dragon_debug_view.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_debug_view.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/quest/quest_system.h"
#include "player/systems/pause_system.h"
#include "save/records/camp_records.h"
#include "save/records/level_records.h"
#include "save/records/record_enums.h"
#include "screens/activity/activity_debug_view.h"
#include "screens/battle_pass/battle_pass_debug_view.h"
#include "screens/checkin/checkin_debug_view.h"
#include "screens/house/world_house_ui.h"
#include "screens/level/level_hud_debug_view.h"
#include "screens/level_entry/level_dialogs_debug_view.h"
#include "screens/level_entry/user_power_dialogs.h"
#include "screens/level_map/level_map_debug_view.h"
#include "screens/level_result/level_result_debug_view.h"
#include "screens/login/sync_debug_view.h"
#include "screens/mail/mail_debug_view.h"
#include "screens/mission/mission_debug_view.h"
#include "screens/pass/pass_debug_view.h"
#include "screens/puzzle/puzzle_debug_view.h"
#include "screens/rich_man/rich_man_debug_view.h"
#include "screens/settings/settings_debug_view.h"
#include "screens/world/world_screens_setup.h"
#include "sdk/ads/ads_debug_view.h"
#include "tutorial/core/guide_debug_view.h"
#include "tutorial/ui/guide_overlays_debug_view.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_ui.h"
#include "ui/dialogs/screen_samples.h"
#include "ui/loading/loader_debug_view.h"
#include "ui/navigation/navigation_ui.h"
#include "ui/toast/toast_debug_view.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_house_entity.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_entity.h"
#include "world/floating/floating_system.h"
#include "world/fog/fog_layer.h"
#include "world/labels/label_helper.h"
#include "world/map/map_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_debug_view.h"
#include "world/npc/npc_layer.h"
#include "world/orb/loot_orb_data_handler.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_situations.h"
#include "world/records/element_records.h"
#include "world/records/item_from.h"
#include "world/records/world_info.h"
#include "world/unlock/unlock_system.h"

namespace torv {

namespace {

/// Orbs set apart by the placing rule stand exactly its spacing apart; a float's error is no overlap.
constexpr float kApartSlack = 0.01f;

/// Which feature gates are open, by gate name.
nlohmann::json DescribeFeatures() {
    using F = live_events::FeatureOpenManager;
    using R = design_data::RuleFeatureName;
    // Each gate's enum value is paired with the function that answers for it, so a new gate needs
    // one more row and no other code. EnumName turns the value into the JSON key, and "features
    // close" in SetupWorld parses its words against the same enum.
    static constexpr std::pair<R, bool (*)()> kQueries[] = {
        {R::DailyTrade, &F::IsDailyTradeOpen},
        {R::DailyChest, &F::IsDailyChestOpen},
        {R::Shop, &F::IsShopOpen},
        {R::ShopTrade, &F::IsShopTradeOpen},
        {R::ShopBuild, &F::IsShopBuildOpen},
        {R::ShopNpc, &F::IsShopNpcOpen},
        {R::ShopResource, &F::IsShopResourceOpen},
        {R::NPCPower, &F::IsNpcEnduranceCost},
        {R::Level, &F::IsLevelOpen},
        {R::Chain, &F::IsChainOpen},
        {R::Book, &F::IsBookOpen},
        {R::CampQuest, &F::IsCampQuestOpen},
        {R::Floating, &F::IsFloatingOpen},
        {R::SaleButton, &F::IsSaleButtonOpen},
        {R::AutoCollect, &F::IsAutoCollectOpen},
        {R::EventEntrance, &F::IsActivityEntryOpen},
        {R::EventAttend, &F::CanAttendActivity},
        {R::ElementGuide, &F::IsElementGuideOpen},
        {R::ContinuousBundle, &F::IsContinuousBundleOpen},
        {R::ParachuteBundle, &F::IsParachuteBundleOpen},
        {R::BattlePass, &F::IsBattlePassOpen},
        {R::DailyBonus, &F::IsDailyCheckinOpened},
        {R::FloatingAd, &F::IsFloatingAdOpened},
    };
    nlohmann::json features = nlohmann::json::object();
    // The queries run anew on each call, so the object shows the gates as they stand at that
    // moment, including after "features open" or "features close".
    for (const auto& [name, query] : kQueries) features[std::string(EnumName(name))] = query();
    return features;
}

/// The loaded world's dead land, orbs, bubbles and floaters, for the driver.
void DescribeOrbsState(nlohmann::json& state) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    // Without a loaded world the "orbs" key is left out altogether, which a reader can tell from
    // an empty object.
    if (!loaded) return;
    nlohmann::json& orbs = state["orbs"] = nlohmann::json::object();
    orbs["points"] = loaded->GetPoint();
    // The systems are checked one by one, since a world may lack some of them. A missing one
    // leaves out its own keys and the rest are still described.
    if (const world::UnlockSystem* unlock = loaded->GetUnlockSys()) {
        auto& dead = orbs["dead"] = nlohmann::json::array();
        for (const core::Tile& tile : unlock->GetAllDeadList()) dead.push_back({tile.x, tile.y});
        orbs["healed"] = unlock->GetUnlockCount();
    }
    if (const world::LootOrbLayer* layer = loaded->GetLootOrbLayer()) {
        auto& list = orbs["lootOrbs"] = nlohmann::json::array();
        for (const auto& orb : layer->GetLootOrbList()) {
            auto ids = nlohmann::json::array();
            for (const auto& item : orb->GetInfo()->ItemList)
                if (item) ids.push_back(item->Id);
            // "items" is the full length of the orb's list, while "ids" skips empty entries, so
            // for a list of three with one empty the two read 3 and two ids.
            list.push_back({{"items", orb->GetInfo()->ItemList.size()},
                            {"ids", std::move(ids)},
                            {"effects", orb->GetInfo()->SfxEnums.size()},
                            {"x", orb->GetPosition().x},
                            {"y", orb->GetPosition().y}});
            // The name's columns on the screen, in pixels, while it shows.
            const Ref<Node> name = orb->GetNameCanvas();
            // A missing canvas and a canvas without a RectTransform both end as null here, and the
            // orb is then listed without a "name".
            const RectTransform* rect = name ? name->TryGet<RectTransform>() : nullptr;
            if (const Camera* camera = Camera::Main(); rect && camera && name->IsActiveInHierarchy()) {
                const Rect box = rect->GetRect();
                // The two opposite corners of the rectangle go from the node's own space to the
                // world and then to the screen. Which one ends up on the left depends on the
                // node's transform, so the smaller x is taken as "left" and the larger as "right".
                const float a = camera->WorldToScreen(name->LocalToWorld(glm::vec3(box.min, 0))).x;
                const float b = camera->WorldToScreen(name->LocalToWorld(glm::vec3(box.Max(), 0))).x;
                // The orb's entry was pushed just above, so back() is that entry. This has to stay
                // inside the same pass of the loop.
                list.back()["name"] = {{"left", std::min(a, b)}, {"right", std::max(a, b)}};
            }
        }
        // Whether every two orbs stand far enough apart for their names not to overlap.
        bool apart = true;
        const auto all = layer->GetLootOrbList();
        // Each pair is looked at once, as j starts after i. With no orbs or a single one there is
        // no pair, and "apart" stays true.
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const glm::vec2 d = glm::abs(all[i]->GetPosition() - all[j]->GetPosition());
                // Two orbs are too close only when both distances fall short; enough room on one
                // axis is enough. If kApartX were 2, a distance of 1.995 would still pass, being
                // above 1.99, while 1.98 would count as close if y fell short too.
                if (d.x < world::WorldLootOrbDataHandler::kApartX - kApartSlack &&
                    d.y < world::WorldLootOrbDataHandler::kApartY - kApartSlack)
                    apart = false;
            }
        orbs["apart"] = apart;
    }
    if (const world::FloatingSystem* floating = loaded->GetFloatingSys()) {
        auto& list = orbs["bubbles"] = nlohmann::json::array();
        for (const auto& bubble : floating->GetBubbles())
            list.push_back({{"element", bubble->GetElementId()}, {"count", bubble->GetElementCount()}});
    }
    if (const world::ElementFloatingLayer* layer = loaded->GetElementFloatingLayer())
        orbs["floating"] = layer->GetCount();
}

/// The board: merges under way, whether it is quiet, and the held and the focused element.
void DescribeBoard(nlohmann::json& state) {
    auto* world = world::WorldManager::GetWorld();
    // The board needs both a world and its element layer. If either is absent, "board" is not
    // written at all.
    if (!world || !world->GetElementLayer()) return;
    const auto& layer = *world->GetElementLayer();
    // An empty pointer becomes JSON null, so "held" and "focus" are present whenever the board is
    // described and read null when there is no such element.
    const auto describe = [](const world::ElementPtr& element) {
        if (!element) return nlohmann::json();
        const core::Tile at = element->GetLocation().GetPosition();
        return nlohmann::json{{"id", element->ElementID}, {"tile", {at.x, at.y}}};
    };
    auto& board = state["board"] = nlohmann::json::object();
    board["merging"] = world::WorldMergingState::GetMergingCount();
    board["idle"] = layer.IsIdle();
    board["held"] = describe(layer.TouchController().GetOperateEntity());
    board["dragging"] = layer.TouchController().IsDragging();
    board["focus"] = describe(layer.GetFocusElement());
}

/// The loaded world, its camera, the elements of its board by tile and its closed fog.
void DescribeWorld(nlohmann::json& state) {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    if (!current) {
        // The key is written as null and not left out, so "no world" is stated outright. The
        // camera, the elements and the fog are then absent from the answer.
        state["world"] = nullptr;
        return;
    }
    state["world"] = current->WorldName;
    if (const world::MapEntity* map = current->GetMap())
        if (const world::CameraOperator* camera = map->GetCameraOperator())
            state["camera"] = {{"x", camera->Center().x}, {"y", camera->Center().y}, {"size", camera->Size()}};
    auto& elements = state["elements"] = nlohmann::json::array();
    // The elements come from the world's records and not from the entities on the layer. The board
    // is keyed by tile, and a key may hold an empty record, which the loop skips.
    world::ElementLayerInfo& board = current->GetElementLayerInfo();
    for (const auto& [key, info] : board.GetElementInfoList())
        if (info) {
            // The record is listed without its own position; the tile is unpacked from the map's
            // key.
            const glm::ivec2 tile = world::TileOfKey(key);
            elements.push_back({{"id", info->ElementId}, {"x", tile.x}, {"y", tile.y}});
        }
    if (const world::FogLayer* fog = current->GetFogLayer()) {
        auto& chunks = state["fog"] = nlohmann::json::array();
        for (const world::FogChunk* chunk : fog->GetChunkList()) {
            const auto& tiles = chunk->GetPositions();
            // Counts the chunk's tiles for which the layer still reports fog. Set against "tiles"
            // it shows how far a chunk has cleared: of 9 tiles with 4 cleared, "covered" reads 5.
            const auto covered =
                std::count_if(tiles.begin(), tiles.end(), [fog](core::Tile t) { return fog->GetFog(t); });
            chunks.push_back({{"id", chunk->GetFogIndex()},
                              {"tiles", static_cast<int>(tiles.size())},
                              {"covered", static_cast<int>(covered)},
                              {"opening", chunk->IsUnlocking()}});
        }
    }
}

/// The houses of the loaded world with their sleepers and the build sites with their builders.
void DescribeBuilds(nlohmann::json& state) {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    if (!current || !current->GetBuildSys()) return;
    auto& houses = state["houses"] = nlohmann::json::array();
    for (const auto& house : current->GetBuildSys()->HouseContainer.GetBuildList()) {
        const core::Tile tile = house->GetLocation().GetPosition();
        houses.push_back({{"x", tile.x},
                          {"y", tile.y},
                          {"sleeping", house->GetSleepCount()},
                          {"resting", house->GetRestCount()},
                          {"slept", house->GetCurrentTime()},
                          {"remain", house->GetRemainTime()},
                          {"popup", house->IsHouseUiOpen()}});
    }
    auto& sites = state["sites"] = nlohmann::json::array();
    for (const auto& element : current->GetBuildSys()->SiteContainer.GetBuildList()) {
        // The container hands out a more general element type, so the cast picks out the build
        // sites, and an entry of another kind is passed over.
        const auto site = std::dynamic_pointer_cast<world::BuildSiteEntity>(element);
        if (!site) continue;
        const core::Tile tile = site->GetLocation().GetPosition();
        sites.push_back({{"x", tile.x},
                         {"y", tile.y},
                         {"progress", site->CurrentValue},
                         {"need", site->NeedValue},
                         {"speed", site->BuildProduceValue},
                         {"workers", static_cast<int>(site->WorkerList.size())}});
    }
    // Adds up PileValue over the whole board, not per tile: records with 0, 3 and 2 give 5. An
    // empty board gives 0.
    int piled = 0;
    for (const auto& [key, info] : current->GetElementLayerInfo().GetElementInfoList())
        if (info) piled += info->PileValue;
    state["piled"] = piled;
}

/// The buildings' situations: "sell X Y" takes the element there off the board as a sale does,
/// "sleep X Y COUNT NPCID" puts that many new creatures to sleep in the house there; none for
/// another word.
std::optional<std::string> SetupBuilds(std::string_view word, std::istringstream& in) {
    // The world may be null here. Each word below folds that case into its "nothing at" or "no
    // house at" answer, so no separate check is needed.
    world::GameWorld* current = world::WorldManager::GetWorld();
    if (word == "sell") {
        int x = 0, y = 0;
        // Extraction fails on a missing or non-numeric coordinate, and the usage line is returned
        // before the board is touched.
        if (!(in >> x >> y)) return "use: sell X Y";
        const auto element = current ? current->GetElementLayer()->GetMainElement(core::Tile{x, y}) : nullptr;
        if (!element) return fmt::format("nothing at {},{}", x, y);
        element->PopSelf();
        // An empty string means the word was handled without error. That differs from the nullopt
        // at the end, which tells SetupWorld to go on to the next handler.
        return std::string();
    }
    if (word == "sleep") {
        int x = 0, y = 0, count = 0, npcId = 0;
        if (!(in >> x >> y >> count >> npcId)) return "use: sleep X Y COUNT NPCID";
        // The cast yields null for an empty tile and for an element that is not a house, so both
        // cases give the same message. Once a house is found, the world is known to exist, and the
        // loop below uses it without asking again.
        const auto house = current ? std::dynamic_pointer_cast<world::BuildHouseEntity>(
                                         current->GetElementLayer()->GetMainElement(core::Tile{x, y}))
                                   : nullptr;
        if (!house) return fmt::format("no house at {},{}", x, y);
        // All arrive first, then lie down, as tired creatures come home one after another.
        std::vector<std::shared_ptr<world::BaseNpc>> sleepers;
        // A count of zero or less makes no creature and still ends as a success with an empty
        // answer.
        for (int i = 0; i < count; ++i) {
            auto npc = current->GetNpcLayer()->PushNpc(npcId, house->GetPosition(), true, world::ItemFrom::None, "");
            // A refused creature ends the command here, before the second loop, so none of those
            // made so far has been told to sleep.
            if (!npc) return fmt::format("no creature {} could be made", npcId);
            sleepers.push_back(std::move(npc));
        }
        for (const auto& npc : sleepers) house->ApplySleep(npc, true);
        return std::string();
    }
    return std::nullopt;
}

/// The world's situations: "fog open ID" opens a closed chunk as its panel would (the panels'
/// own "fog" lines are the world screens'), "power N" sets
/// the camp's dragon power, "stars N" its stars, "features open [announced] [popups]" opens every feature gate (with
/// the offer dialog that an opened feature brings only when announced, and the battle pass and check-in that come up by
/// themselves, then and for the rest of the run, only with popups), "features close NAME..." closes those gates again,
/// "camp leave|enter" leaves the camp world or comes back to it, "orb ID COUNT [scattered]" sends the camp a reward
/// orb, scattered round the view as rewards from elsewhere are (with ID:COUNT pairs, "orb X Y ID:COUNT..." puts one on
/// the loaded board), "npc ..." arranges the creatures, "restart" starts the game anew from its saved files, "panel
/// TITLE [= TEXT ...]" presses a row of the developer panel with those texts typed in; the buildings' and the board's
/// own situations follow.
std::string SetupWorld(std::string_view what) {
    // The stream is used for words handled in this function and for SetupBuilds, which carries on
    // after the first word. The other handlers mostly get the whole text in what and parse it
    // themselves.
    std::istringstream in{std::string(what)};
    std::string word;
    in >> word;
    // The loader's view is asked before any word is matched here, so a text it recognises never
    // reaches the branches below.
    if (auto loader = ui::LoaderDebugView::Setup(what)) return *loader;
    if (word == "power") {
        int power = 0;
        if (!(in >> power)) return "power takes a number";
        // AddDragonPower takes a change and not a target, so the difference is passed: with 80 in
        // hand, "power 50" adds -30.
        player::HomeManager::AddDragonPower(power - player::HomeManager::GetDragonPower());
        return {};
    }
    if (word == "stars") {
        int stars = 0;
        if (!(in >> stars)) return "stars takes a number";
        // Works by difference as "power" does: with 3 stars, "stars 10" adds 7, and asking for the
        // present number adds 0.
        player::HomeManager::AddStarCount(stars - player::HomeManager::GetStarCount());
        return {};
    }
    if (word == "restart") {
        core::TorvManager::Restart();
        return {};
    }
    if (word == "features") {
        constexpr std::string_view kUse = "use: features open [announced] [popups] | features close NAME...";
        std::string verb, option;
        if (!(in >> verb) || (verb != "open" && verb != "close")) return std::string(kUse);
        if (verb == "close") {
            int closed = 0;
            // The names are closed one at a time as they are read, and the first unknown one ends
            // the command. In "features close Shop Nonsense" the Shop gate is already closed when
            // Nonsense is reported.
            for (; in >> option; ++closed) {
                // An unparsed name has no value, and the test below checks that first, so Close is
                // not reached with an empty optional.
                const auto name = ParseEnum<design_data::RuleFeatureName>(option);
                if (!name || !live_events::FeatureOpenManager::Close(*name))
                    return fmt::format("no feature gate called {}", option);
            }
            // With no names after "close" the loop body never runs, the count stays 0 and the
            // usage line comes back.
            return closed > 0 ? std::string() : std::string(kUse);
        }
        // Both options are off by default, may come in either order and may be repeated. They are
        // read to the end before anything changes, so a misspelt option leaves the gates as they
        // were.
        bool announced = false, popups = false;
        while (in >> option) {
            if (option == "announced") {
                announced = true;
            } else if (option == "popups") {
                popups = true;
            } else {
                return std::string(kUse);
            }
        }
        // Held before the gates open, since opening them is what brings the battle pass up.
        live_events::FeatureOpenManager::HoldSelfOpeningScreens(!popups);
        // The hold above must already be set, and CancelOpeningDialog must come after this call,
        // because the dialog it cancels is the one that opening the gates brings.
        live_events::FeatureOpenManager::OpenAll();
        // The offer that a newly opened feature shows comes only when asked for.
        if (!announced) live_events::ContinuousChargeManager::Instance().CancelOpeningDialog();
        return {};
    }
    if (word == "camp") {
        std::string verb;
        in >> verb;
        if (verb == "leave") {
            player::HomeManager::LeaveHome();
        } else if (verb == "enter") {
            // As the bar's camp button does: the level map closes behind the camp.
            player::LevelManager::LeaveLevelMap();
            player::HomeManager::EnterHome("level");
        } else {
            return "use: camp leave|enter";
        }
        return {};
    }
    // The colon tells the two forms of "orb" apart. "orb 12 3" is taken here, while "orb 4 5 12:3"
    // carries a pair and falls through to the handlers further down.
    if (word == "orb" && what.find(':') == std::string_view::npos) {
        int id = 0, count = 0;
        if (!(in >> id >> count)) return "use: orb ID COUNT [scattered]";
        // "scattered" lands it round the camp's view as rewards from elsewhere do.
        std::string scattered;
        in >> scattered;
        // The last argument is true only for the exact word "scattered"; a missing or different
        // third word gives an orb that is not scattered.
        player::HomeManager::PushOrb(id, count, "Element_LootOrb_EventReward", world::ItemFrom::EventReward, "setup",
                                     scattered == "scattered");
        return {};
    }
    if (word == "panel") {
        // "panel VERB ...": the developer windows (open, close, query, set, archive, level, dialog ...).
        if (auto window = debug::hacker::PanelDebugView::Setup(what)) return *window;
        // "panel TITLE [= TEXT ...]": a row of the developer panel, as if typed and pressed.
        std::string rest;
        // Takes the rest of the line with its leading space, since a title may consist of several
        // words.
        std::getline(in, rest);
        std::vector<std::string> texts;
        // The separator includes its spaces, so a title containing a bare "=" stays in one piece.
        // "panel Add Wood = 5 7" gives the title "Add Wood" and the texts "5" and "7".
        const std::size_t equals = rest.find(" = ");
        // Without a separator the position is npos, and substr then returns the whole rest as the
        // title.
        std::string title = rest.substr(0, equals);
        if (equals != std::string::npos) {
            // Skips the three characters of the separator. The texts are split at white space, so
            // a single text cannot itself contain a space.
            std::istringstream values(rest.substr(equals + 3));
            for (std::string text; values >> text;) texts.push_back(text);
        }
        // Trims spaces at both ends. A blank title works too: the first erase removes everything,
        // and in the second npos + 1 wraps to 0, which erases nothing from an empty string.
        title.erase(0, title.find_first_not_of(' '));
        title.erase(title.find_last_not_of(' ') + 1);
        return debug::hacker::Hacker::SubmitRow(title, texts);
    }
    if (word == "npc") {
        std::string rest;
        std::getline(in, rest);
        return world::NpcDebugView::Setup(rest);
    }
    // Only a text with " open " in it is taken; the other "fog" lines go on to SetupWorldScreens
    // below.
    if (word == "fog" && what.find(" open ") != std::string_view::npos) {
        std::string verb;
        int id = 0;
        if (!(in >> verb >> id) || verb != "open") return "use: fog open ID";
        const world::GameWorld* current = world::WorldManager::GetWorld();
        // No world, no fog layer and no chunk with that id all end as null and share the message
        // that follows.
        world::FogChunk* chunk = current && current->GetFogLayer() ? current->GetFogLayer()->GetChunk(id) : nullptr;
        if (!chunk) return fmt::format("no closed fog chunk {}", id);
        chunk->Unlock(false);
        return {};
    }
    // From here each handler gets the full text and returns nothing when the text is not its own.
    // The first that answers wins, even with an empty string, so the order decides between two
    // that accept the same word.
    if (auto tools = debug::DeveloperToolsSetup(what)) return *tools;
    if (auto screens = screens::SetupWorldScreens(what)) return *screens;
    if (auto overlays = tutorial::GuideOverlaysDebugView::Setup(what)) return *overlays;
    if (auto shop = feature_screens::ShopDebugView::Setup(what)) return *shop;
    if (auto store = feature_screens::StoreDebugView::Setup(what)) return *store;
    if (auto activity = screens::ActivityDebugView::Setup(what)) return *activity;
    if (auto level = player::LevelDebugView::Setup(what)) return *level;
    if (auto guide = tutorial::GuideDebugView::Setup(what)) return *guide;
    if (auto missions = screens::MissionDebugView::Setup(what)) return *missions;
    if (auto board = screens::RichManDebugView::Setup(what)) return *board;
    if (auto puzzle = screens::PuzzleDebugView::Setup(what)) return *puzzle;
    if (auto pass = screens::BattlePassDebugView::Setup(what)) return *pass;
    if (auto showcase = screens::PassDebugView::Setup(what)) return *showcase;
    if (auto mail = screens::MailDebugView::Setup(what)) return *mail;
    if (auto sync = screens::SyncDebugView::Setup(what)) return *sync;
    if (auto dragon = live_events::FireDragonDebugView::Setup(what)) return *dragon;
    if (auto levelMap = screens::LevelMapDebugView::Setup(what)) return *levelMap;
    if (auto results = screens::LevelResultDebugView::Setup(what)) return *results;
    if (auto hud = screens::LevelHudDebugView::Setup(what)) return *hud;
    if (auto dialogs = screens::LevelDialogsDebugView::Setup(what)) return *dialogs;
    if (auto settings = screens::SettingsDebugView::Setup(what)) return *settings;
    if (auto ads = sdk::AdsDebugView::Setup(what)) return *ads;
    // Unlike its neighbours this one continues on the stream, which must still stand right after
    // the first word. That holds because a branch above that reads further from the stream also
    // returns.
    if (auto built = SetupBuilds(word, in)) return *built;
    // The last handler has no way to pass, so its answer is final for a text that nobody else
    // took.
    return world::WorldSituations::Arrange(what);
}

/// "tile:X,Y" as the screen point of the tile's centre, "bubble:N" as that of the N-th bubble,
/// "orb:N" as that of the N-th loot orb and "floater:N" as that of the N-th floating element.
std::optional<glm::vec2> ResolveTile(std::string_view target) {
    constexpr std::string_view kPrefix = "tile:";
    // The number handed to substr is the length of the prefix, 7 for "bubble:", 4 for "orb:" and 8
    // for "floater:". Prefix and number have to change together.
    if (target.starts_with("bubble:")) return world::WorldSituations::BubbleOnScreen(target.substr(7));
    if (target.starts_with("orb:")) return world::WorldSituations::OrbOnScreen(target.substr(4));
    if (target.starts_with("floater:")) return world::WorldSituations::FloaterOnScreen(target.substr(8));
    if (!target.starts_with(kPrefix)) return std::nullopt;
    const std::string rest(target.substr(kPrefix.size()));
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream in(rest);
    // For "tile:12,-3" this reads 12, the comma and -3. Another separator or a missing number
    // gives nullopt, while text after the second number is not looked at.
    if (!(in >> x >> comma >> y) || comma != ',') return std::nullopt;
    const world::MapEntity* map = world::WorldManager::GetMap();
    // Before a world is loaded a tile has no place on the screen, so the target stays unresolved.
    if (!map || !world::WorldManager::GetWorld()) return std::nullopt;
    return map->GetScreenPosOfTile({x, y});
}

/// The host: boots over a few frames, then runs the application manager every frame.
class Game final : public AppDelegate {
public:
    explicit Game(bool seeded) : _seeded(seeded) {}

    // Sets up what the rest relies on, the launch time, the log and the camera node, and then
    // leaves the slower part of the boot to StartGame, which spreads over later frames.
    void Start() override {
        core::LaunchTimeEntity::Time = static_cast<float>(Clock::RealTime());
        _gameIsInited = false;
        debug::ULog::Init(false);
        auto camera = Node::Create("Main Camera");
        camera->Add<Camera>();
        // The gallery's samples are given SetupWorld itself, so they can arrange a screen with the
        // same words that Setup accepts.
        ui::ScreenSamples::SetArranger(&SetupWorld);
        // The routine uses this object after each wait, so it is tied to the lifeline of _owner
        // and ends when the object goes.
        Routines::Start(StartGame(), _owner.GetLifeline());
    }

    // Runs in two stages: the asset managers are updated from the first frame, and the game itself
    // only once StartGame has finished.
    void Tick(float dt) override {
        Faults::Guard("asset update", [] {
            core::AssetManager::GetInstance().Update();
            core::OldAssetManager::Update();
        });
        // Until the boot is over TorvManager has not been started, so neither its tick nor the
        // back action may run.
        if (!_gameIsInited) return;
        Faults::Guard("game tick", [this, dt] {
            // The manager's tick comes before the back key, so OnQuit acts on the state that this
            // frame has already reached.
            core::TorvManager::Tick(dt);
            // Escape is the back action.
            if (_logic && Keys::WasPressed(Key::Escape)) _logic->OnQuit();
        });
    }

    void OnFocus(bool focused) override {
        // The host reports focus and the manager expects pause, hence the negation: losing focus,
        // false, arrives as a pause, true.
        Faults::Guard("focus", [focused] { core::TorvManager::OnApplicationPause(!focused); });
    }

    // Takes things down in the reverse order of StartGame, which readies the asset manager before
    // the game. The manager therefore still has its assets while it shuts down.
    void Quit() override {
        Faults::Guard("quit", [] {
            core::TorvManager::Shutdown();
            core::AssetManager::GetInstance().Shutdown();
        });
    }

    // Builds one JSON object out of what exists at the moment of the call. It can be asked during
    // the boot, so parts that need a player, a world or an open screen are checked first and
    // otherwise left out.
    std::string DescribeState() const override {
        nlohmann::json state = nlohmann::json::object();
        const auto* current = core::GameStateManager::GetCurrentState();
        // With no current state yet, the name of GameStateType::None is reported.
        state["state"] = core::GameStateName(current ? current->StateType() : core::GameStateType::None);
        state["paused"] = core::TorvManager::IsPause();
        // Whether the world stands still, for open dialogs and listed screens or for a feature, and
        // how many such screens are open.
        if (const player::PauseSystem* pause = player::PlayerManager::PauseSys())
            state["pause"] = {{"world", pause->IsPausing()}, {"screens", pause->RegisterUiCount()}};
        state["restarts"] = core::TorvManager::RestartCount();
        auto& screens = state["screens"] = nlohmann::json::array();
        for (const auto& screen : ui::UIManager::OpenScreens())
            if (screen) screens.push_back(std::string(screen->GetName()));
        ui::LoaderDebugView::Describe(state);
        // The static_cast below is valid only because the state's type is compared first. The
        // PlayerData case further down follows the same rule.
        if (current && current->StateType() == core::GameStateType::Loader) {
            const auto* loader = static_cast<const core::LoaderState*>(current);
            state["loader"] = {
                {"loaded", loader->GetLoaded()}, {"total", loader->GetTotal()}, {"error", loader->GetError()}};
        }
        if (core::DamagedFilesNotice::IsShown())
            state["damagedFile"] = core::DamagedFilesNotice::GetFile().generic_string();
        if (current && current->StateType() == core::GameStateType::PlayerData)
            state["archiveError"] = static_cast<const core::PlayerState*>(current)->PlayerInitError();
        // Balances, levels, game time, power and gates belong to a loaded player, so these keys
        // appear only after the player manager is ready. The same condition guards several views
        // below.
        if (player::PlayerManager::IsInited()) {
            using core::CurrencyType;
            state["currency"] = {{"wood", player::PlayerManager::GetCurrency(CurrencyType::Wood)},
                                 {"coin", player::PlayerManager::GetCurrency(CurrencyType::Coin)},
                                 {"gem", player::PlayerManager::GetCurrency(CurrencyType::Gem)}};
            state["levelsUnlocked"] = player::PlayerManager::GetLevelInfo().UnlockedLevelIds;
            state["gameTime"] = player::PlayerManager::GetGameTime();
            state["power"] = player::HomeManager::GetDragonPower();
            state["features"] = DescribeFeatures();
        }
        // The views with DescribeJson return text, which is parsed back so that it nests as an
        // object and not as a quoted string.
        state["shop"] = nlohmann::json::parse(feature_screens::ShopDebugView::DescribeJson());
        state["store"] = nlohmann::json::parse(feature_screens::StoreDebugView::DescribeJson());
        if (player::PlayerManager::IsInited())
            state["activity"] = nlohmann::json::parse(screens::ActivityDebugView::DescribeJson());
        // merge_patch puts the view's keys at the top level and not under a name of their own.
        // Nested objects are merged, other values replace those already there, and a null in the
        // patch removes the key.
        state.merge_patch(nlohmann::json::parse(player::LevelDebugView::DescribeJson()));
        state.merge_patch(nlohmann::json::parse(tutorial::GuideDebugView::DescribeJson()));
        if (const auto bar = ui::UIManager::FindUI<ui::CurrencyUI>()) {
            using core::CurrencyType;
            // These are the amounts the bar shows, while "currency" above holds what the player
            // manager reports, so the two can be compared.
            state["hud"] = {{"coin", bar->ShownAmount(CurrencyType::Coin)},
                            {"wood", bar->ShownAmount(CurrencyType::Wood)},
                            {"gem", bar->ShownAmount(CurrencyType::Gem)},
                            {"barIn", bar->IsInPlace()},
                            {"gemPlus", bar->IsGemPlusShown()}};
            // The navigation keys are added after "hud" has been assigned, since the assignment
            // replaces the whole object. They appear only when both the currency bar and the
            // navigation are found.
            if (const auto nav = ui::UIManager::FindUI<ui::NavigationUI>()) {
                state["hud"]["navIn"] = nav->IsInPlace();
                state["hud"]["folderClearance"] = nav->FolderClearance();
            }
        }
        DescribeOrbsState(state);
        DescribeWorld(state);
        DescribeBoard(state);
        world::WorldSituations::Describe(state);
        DescribeBuilds(state);
        screens::MissionDebugView::Describe(state);
        if (player::PlayerManager::IsInited()) screens::RichManDebugView::Describe(state);
        if (player::PlayerManager::IsInited()) screens::PuzzleDebugView::Describe(state);
        if (player::PlayerManager::IsInited()) {
            screens::BattlePassDebugView::Describe(state);
            screens::CheckinDebugView::Describe(state);
        }
        if (player::PlayerManager::IsInited()) screens::MailDebugView::Describe(state);
        screens::SyncDebugView::Describe(state);
        live_events::FireDragonDebugView::Describe(state);
        tutorial::GuideOverlaysDebugView::Describe(state);
        screens::LevelMapDebugView::Describe(state);
        screens::LevelHudDebugView::Describe(state);
        ui::ToastDebugView::Describe(state);
        if (player::PlayerManager::IsInited()) screens::LevelDialogsDebugView::Describe(state);
        screens::SettingsDebugView::Describe(state);
        debug::hacker::PanelDebugView::Describe(state);
        // This assignment replaces all of "ads", so it must come before "offers" is placed inside
        // it.
        state["ads"] = nlohmann::json::parse(sdk::AdsDebugView::DescribeJson());
        // The advert offers that the open screens show.
        auto& offers = state["ads"]["offers"] = nlohmann::json::object();
        // The key exists only while the dialog is found. A missing "energy" therefore means no
        // such dialog, and false means a dialog without the offer showing.
        if (const auto power = ui::UIManager::FindUI<screens::GetUserPowerUi>())
            offers["energy"] = power->IsActive("Dialog/Content/RecoverEnergyByAd");
        if (const auto house = ui::UIManager::FindUI<screens::WorldHouseUi>())
            offers["house"] = house->IsActive("ButtonAdReward");
        if (player::PlayerManager::IsInited())
            if (const player::QuestSystem* quest = player::PlayerManager::QuestSys()) {
                // The survey's address is optional, and a missing one is written as an empty
                // string, so "url" is always text.
                const save::QuestInfo& info = player::HomeManager::GetQuestInfo();
                state["survey"] = {{"url", info.Url.value_or("")},
                                   {"canShow", quest->IsCanShow()},
                                   {"answered", info.IsAnswered},
                                   {"delay", info.QuestDelay},
                                   {"duration", info.QuestDuration}};
            }
        if (world::WorldManager::GetWorld()) {
            state["npcs"] = nlohmann::json::parse(world::NpcDebugView::DescribeJson());
            // Creatures that stand still off the open land: in the sky or under closed mist.
            int astray = 0;
            // Works on the JSON just parsed. A missing "onLand" counts as on land, and a missing
            // "state" counts as not walking. A creature off the land is counted when its state is
            // anything but "walking", so one crossing the fog on foot is left out.
            for (const auto& npc : state["npcs"])
                if (!npc.value("onLand", true) && npc.value("state", "") != "walking") ++astray;
            state["npcsAstray"] = astray;
            state["sceneText"] = world::LabelHelper::GetLastSceneText();
            state["worldScreens"] = nlohmann::json::parse(screens::DescribeWorldScreensJson());
        }
        // Called without an indent, dump gives the whole state as a single line of text.
        return state.dump();
    }

    std::optional<glm::vec2> ResolveTarget(std::string_view target) const override {
        // Creatures are tried first; what they don't recognise goes to ResolveTile, and nullopt
        // from both means the target has no point on the screen.
        if (auto npc = world::NpcDebugView::ScreenPoint(target)) return npc;
        return ResolveTile(target);
    }
    std::string Setup(std::string_view what) override { return SetupWorld(what); }
    std::vector<std::string> GalleryScreens() const override { return ui::ScreenSamples::Names(); }
    bool ShowInGallery(std::string_view screen) override {
        // Stays false unless Show runs to its end and says otherwise, so a call cut short inside
        // the guard counts as not shown.
        bool shown = false;
        Faults::Guard("gallery", [&] { shown = ui::ScreenSamples::Show(screen); });
        return shown;
    }

private:
    // The boot in order: the storage folder's answer, the assets, the time stamps, then the game
    // logic and its manager. The waits between them let frames pass, during which Tick updates
    // only the assets.
    Task<> StartGame() {
        // Done before the first wait, so the bridge can name the folder by the time the asset
        // manager and the game start.
        AnswerStorageFolder();
        co_await core::AssetManager::GetInstance().Initialize(std::string(core::TorvConfigure::AssetPackManifestName));
        co_await NextFrame{};
        core::UserTimeStamp::markAppOnCreate();
        core::UserTimeStamp::onStart();
        co_await NextFrame{};
        Faults::Guard("game start-up", [this] {
            // Without a running App there is no window to ask, and a portrait size of 720 by 1280
            // stands in.
            const glm::ivec2 screen = App::Current() ? App::Current()->GetOptions().windowSize : glm::ivec2{720, 1280};
            // The logic must exist before Startup, which receives a plain pointer to it; ownership
            // stays with this object.
            _logic = std::make_unique<core::GameLogic>(screen, _seeded);
            core::TorvManager::Startup(_logic.get());
            // The developer panel is reached only in a development run, and there from the start.
            if (core::TorvConfigure::IsDebugMode()) debug::hacker::Hacker::Show();
        });
        // Set outside the guard, so it doesn't depend on how far the guarded block came. This is
        // why Tick still checks _logic before using it.
        _gameIsInited = true;
    }

    /// The phone's storage helper names the persistent-data folder; unless a program answers it
    /// already, the answer is the data folder.
    static void AnswerStorageFolder() {
        // With no App or no data folder there is nothing to answer with, and the bridge is left as
        // it is.
        if (!App::Current() || App::Current()->GetOptions().dataDir.empty()) return;
        const BridgeValue args[] = {std::string()};
        // Asks the bridge first, under the same class and method names used for registering below,
        // so that an answer already in place is not replaced.
        const BridgeValue answer =
            NativeBridge::CallStatic(core::PathHelper::kStorageClass, core::PathHelper::kStorageMethod, args);
        // A string means that somebody already names the folder. An answer of any other type is
        // taken as none.
        if (std::holds_alternative<std::string>(answer)) return;
        const std::string folder = App::Current()->GetOptions().dataDir.string();
        // The callback holds its own copy of the folder, since it outlives this function. It
        // ignores its arguments and gives the same folder on each call.
        NativeBridge::Register(std::string(core::PathHelper::kStorageClass),
                               std::string(core::PathHelper::kStorageMethod),
                               [folder](std::span<const BridgeValue>) { return BridgeValue{folder}; });
    }

    // Kept from construction until StartGame passes it to GameLogic; nothing else in this class
    // reads it.
    bool _seeded;
    // False from Start until the end of StartGame. Tick uses it to hold back the game's own frame.
    bool _gameIsInited = false;
    // Owned here while TorvManager works with the plain pointer. Members are destroyed in reverse
    // order, so _owner, declared below, goes first and ends the routines before the logic is
    // freed.
    std::unique_ptr<core::GameLogic> _logic;
    /// Ends the routines that use this object when it goes.
    Object _owner;
};

}  // namespace

// Prepares what must be known before the game is created and returns an error text, or an empty
// string on success. A failure in the settings returns before the preloader begins reading.
std::string PrepareGame(const AppOptions& options) {
    // The mode is stored for later as well: StartGame asks for it when it decides whether to show
    // the developer panel.
    core::TorvConfigure::SetDebugMode(options.dev);
    // The game's own pages (the diagnose console's) lie in the data folder.
    if (!options.dataDir.empty()) Links::SetGameFolders({options.dataDir});
    // Follows the usual order of locale variables, LC_ALL, then LC_MESSAGES, then LANG, and treats
    // an empty one as unset. With LC_ALL empty, LC_MESSAGES missing and LANG set to de_DE.UTF-8,
    // the last is used.
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LC_MESSAGES");
    if (!locale || !*locale) locale = std::getenv("LANG");
    // getenv may have returned null for all three, and an empty text is passed in that case, as
    // LanguageFromLocale is not given a null pointer.
    design_data::LangConfig::SetPlatform(design_data::LangConfig::LanguageFromLocale(locale ? locale : ""),
                                         options.dev);
    // The defaults come first and the override from the data folder second, and Load receives them
    // in that order. With an empty dataDir the second path is the bare file name, relative to the
    // working directory.
    const std::filesystem::path settings[] = {design_data::Configure::ID::DefaultsFile(),
                                              options.dataDir / design_data::Configure::ID::kOverrideFileName};
    if (std::string error = design_data::Configure::ID::Load(settings); !error.empty())
        return "the service settings are unusable: " + error;
    // Starts only once the settings have loaded, so a run that is about to stop with an error
    // doesn't begin reading.
    core::Preloader::BeginReading();
    return {};
}

// Only constructs the delegate and hands its ownership to the caller. No boot work happens until
// Start is called on it.
std::unique_ptr<AppDelegate> CreateGame(bool seeded) {
    return std::make_unique<Game>(seeded);
}

}  // namespace torv
