/*
 * Turns one-line text commands into changes on the loaded world and reads the board back as JSON,
 * so that a script can set up a scene and check it. Arrange splits a line into words, picks the
 * case by the first word and hands the rest of the stream to a helper; an empty string means
 * success and other text says why not. Describe writes what stands on the board into a JSON object
 * and changes nothing in the world. The screen-point lookups and the camera move go through the
 * main camera. No state is kept here: each call asks WorldManager for the world again and copes
 * with there being none.
 */
#include "world/query/world_situations.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/records/record_enums.h"
#include "world/blessing/unlock_blessing_entity.h"
#include "world/blessing/unlock_blessing_layer.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/hud_cover.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_entity.h"
#include "world/floating/floating_system.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/element_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

// Half-open on the far sides: x = 2 with w = 3 holds columns 2, 3 and 4, not 5. Unset, it is the
// single tile (0,0).
struct Rect {
    int x = 0, y = 0, w = 1, h = 1;
    bool Holds(core::Tile t) const { return t.x >= x && t.y >= y && t.x < x + w && t.y < y + h; }
};

// Fails on too few numbers as well as on a width or height below 1, so callers never walk an empty
// or reversed rectangle. The origin is not checked here and may be negative.
bool ReadRect(std::istream& in, Rect& rect) {
    return static_cast<bool>(in >> rect.x >> rect.y >> rect.w >> rect.h) && rect.w > 0 && rect.h > 0;
}

/// Every element whose anchor lies in the rectangle, taken off the board.
void Clear(ElementLayer& layer, const Rect& rect) {
    // The elements are gathered first and popped in a second pass, so the walk is over before the
    // layer starts to change. A large element that reaches into the rectangle from an anchor
    // outside it stays.
    std::vector<ElementPtr> doomed;
    for (const auto& entity : layer.SnapshotEntities())
        if (auto element = std::dynamic_pointer_cast<ElementMainEntity>(entity))
            if (element->IsAttachLayer && rect.Holds(element->GetLocation().GetPosition())) doomed.push_back(element);
    for (const auto& element : doomed) layer.PopElement(element);
}

/// A new element or box exactly on the tile, after what stood there is gone.
std::string Place(ElementLayer& layer, int id, core::Tile tile, bool isBox) {
    // Boxes and plain elements have separate tables, so the flag decides where the id is looked
    // up. The test comes before anything is popped: an unknown id leaves the board as it was.
    if (isBox ? !design_data::ConfElementBox::Get(id) : !design_data::ConfElement::Get(id))
        return fmt::format("no {} {}", isBox ? "box" : "element", id);
    if (!layer.IsValidPosition(tile)) return fmt::format("({},{}) is not open land", tile.x, tile.y);
    // Both checks are behind us here, so this is the first change to the board. If the push below
    // then fails, the old element is already gone and the tile stays empty.
    if (auto standing = layer.GetMainElement(tile)) layer.PopElement(standing);
    // A plain element stands on dead land too, locked, as the map would seed it.
    const bool placed =
        isBox ? BoxPush::Builder(layer, id, ItemFrom::None, {})
                        ->TargetPosition(tile, true, false)
                        .Push(ItemFrom::None, {}, true) != nullptr
              : layer.PushElementAbsolute(std::make_shared<ElementInfo>(id, ItemFrom::None, std::string(), true), tile,
                                          true, false, std::nullopt, true) != nullptr;
    if (!placed) return fmt::format("{} did not fit at ({},{})", id, tile.x, tile.y);
    return {};
}

std::string Fill(ElementLayer& layer, int id, const Rect& rect) {
    if (!design_data::ConfElement::Get(id)) return fmt::format("no element {}", id);
    // Each tile is tested just before its own push, not all of them up front, because an element
    // larger than one tile may already have covered the next ones. Occupied or closed tiles are
    // passed over without a word, so a fill that placed nothing still answers success.
    for (int x = rect.x; x < rect.x + rect.w; ++x)
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            if (layer.IsValidPosition(x, y) && layer.IsEmptyPosition(x, y))
                ElementPush::Builder(layer, id, ItemFrom::None, {})
                    ->TargetPosition({x, y}, true, false)
                    .Push(ItemFrom::None, {}, true);
    return {};
}

std::string Setting(std::istream& in) {
    std::string name;
    int on = 0;
    // The value is read as a number, so "true" is refused just as 2 is; only 0 and 1 get through
    // to the setters.
    if (!(in >> name >> on) || (on != 0 && on != 1)) return "use: setting combo|five|overlay 0|1";
    player::SettingSystem* settings = player::PlayerManager::SettingSys();
    if (!settings) return "the settings are not up yet";
    if (name == "combo")
        settings->SetMergeCombo(on);
    else if (name == "five")
        settings->SetMergeFive(on);
    else if (name == "overlay")
        settings->SetOverlayMerge(on);
    else
        return fmt::format("no setting \"{}\"", name);
    return {};
}

/// The amount held set outright, within the currency's limit; "full" fills it to the limit.
std::string Currency(std::istream& in) {
    std::string name, count;
    if (!(in >> name >> count)) return "use: currency coin|wood|gem N|full";
    static const std::map<std::string, core::CurrencyType> kNames{
        {"coin", core::CurrencyType::Coin}, {"wood", core::CurrencyType::Wood}, {"gem", core::CurrencyType::Gem}};
    const auto named = kNames.find(name);
    if (named == kNames.end()) return fmt::format("no currency \"{}\"", name);
    const core::CurrencyType type = named->second;
    int amount = 0;
    // The limit is asked for at the moment of the command, so "full" follows whatever the limit is
    // by then.
    if (count == "full")
        amount = player::PlayerManager::GetCurrencyLimit(type);
    else if (const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), amount);
             error != std::errc() || end != count.data() + count.size() || amount < 0)
        return "use: currency coin|wood|gem N|full";
    // PlayerManager is told a difference, not a total: with 30 held, "currency coin 100" adds 70,
    // and with 100 held, "currency coin 30" spends 70. When the two are equal neither call is
    // made.
    const int held = player::PlayerManager::GetCurrency(type);
    if (amount > held)
        player::PlayerManager::AddCurrency(player::CurrencySourceType::Total, type, amount - held, false);
    else if (amount < held)
        player::PlayerManager::CostCurrency(type, held - amount, false);
    return {};
}

std::string Orb(GameWorld& world, std::istream& in) {
    core::Tile tile;
    if (!(in >> tile.x >> tile.y)) return "use: orb X Y ID:COUNT... [scattered]";
    std::vector<int> items;
    // "scattered" throws it, named, to a random spot near the tile, as a mission's rewards land.
    bool scattered = false;
    // Reads to the end of the line, so "scattered" may stand before, between or after the pairs.
    for (std::string pair; in >> pair;) {
        if (pair == "scattered") {
            scattered = true;
            continue;
        }
        // The colon is read as a character between two numbers: "7:2" gives id 7 and count 2,
        // while "7-2" and "7:0" are refused. One bad pair ends the command before any orb is made.
        int id = 0, count = 0;
        char colon = 0;
        std::istringstream item(pair);
        if (!(item >> id >> colon >> count) || colon != ':' || count < 1)
            return fmt::format("\"{}\" is not ID:COUNT", pair);
        // Ids and counts lie flat, one after the other: "7:2 9:1" becomes {7, 2, 9, 1}. An id
        // given twice keeps two pairs.
        items.insert(items.end(), {id, count});
    }
    if (items.empty()) return "an orb needs at least one ID:COUNT";
    LootOrbLayer* orbs = world.GetLootOrbLayer();
    const std::string name = scattered ? "Element_LootOrb_EventReward" : "";
    // The tile is turned into a world point, since orbs are pushed by position. A world without an
    // orb layer gets the same answer as a push that was turned down.
    if (!orbs || !orbs->PushOrb(world.GetTileWorldPosWithIndex(tile), std::span<const int>(items), name, ItemFrom::None,
                                {}, scattered, false))
        return "no orb was made";
    return {};
}

}  // namespace

// The cases are tried in turn and each returns by itself. Arguments are read from the stream in
// the order the usage text gives, and words left over after them are ignored by most cases.
std::string WorldSituations::Arrange(std::string_view what) {
    GameWorld* world = WorldManager::GetWorld();
    if (!world || !world->GetElementLayer()) return "no world is loaded";
    ElementLayer& layer = *world->GetElementLayer();
    // The braces matter: with round ones this would declare a function instead of a stream. The
    // text is copied, so the view need not outlive the call.
    std::istringstream in{std::string(what)};
    std::string word;
    in >> word;
    Rect rect;
    int id = 0;
    core::Tile tile;
    if (word == "clear") {
        if (!ReadRect(in, rect)) return "use: clear X Y W H";
        Clear(layer, rect);
        return {};
    }
    if (word == "element" || word == "box") {
        // Both words take the same arguments; only the flag passed on differs, and the usage
        // answer repeats the word that was typed.
        if (!(in >> id >> tile.x >> tile.y)) return fmt::format("use: {} ID X Y", word);
        return Place(layer, id, tile, word == "box");
    }
    if (word == "fill") {
        if (!(in >> id) || !ReadRect(in, rect)) return "use: fill ID X Y W H";
        return Fill(layer, id, rect);
    }
    if (word == "blessing") {
        int value = 0;
        // A blessing must be worth at least 1. The tile is given to the unlock system both as a
        // tile and as its world point.
        if (!(in >> value >> tile.x >> tile.y) || value < 1) return "use: blessing VALUE X Y";
        UnlockSystem* unlock = world->GetUnlockSys();
        if (!unlock) return "the world has no dead land to heal";
        unlock->DeliverBlessing(tile, world->GetTileWorldPosWithIndex(tile), value, false);
        return {};
    }
    if (word == "heal") {
        UnlockSystem* unlock = world->GetUnlockSys();
        if (!unlock) return "the world has no dead land to heal";
        // The dead tiles are copied into a list of their own before the first is unlocked, so
        // unlocking cannot disturb the walk.
        const std::vector<core::Tile> dead = unlock->GetAllDeadList();
        for (const core::Tile t : dead) unlock->UnlockPosition(t.x, t.y);
        return {};
    }
    if (word == "pollute") {
        // Healthy land in the rectangle turns dead as an enemy would leave it, without the event of
        // a pollution: what a level makes of its last healthy tile is left to a real enemy.
        if (!ReadRect(in, rect)) return "use: pollute X Y W H";
        UnlockSystem* unlock = world->GetUnlockSys();
        if (!unlock) return "the world has no land to pollute";
        for (const core::Tile t : unlock->GetAllNormalList())
            if (rect.Holds(t)) unlock->SetStoneLock(t, 1);
        return {};
    }
    if (word == "upgrade") {
        if (!(in >> tile.x >> tile.y)) return "use: upgrade X Y";
        // The cast gives null for an empty tile as well as for an element of another kind, so one
        // answer serves both.
        auto* up = dynamic_cast<ElementUpgradeEntity*>(layer.GetMainElement(tile).get());
        if (!up) return fmt::format("nothing to upgrade at ({},{})", tile.x, tile.y);
        if (!up->IsOpenUpEntryUI()) return "its upgrade entry is not open: tap it first";
        up->PlayEffectThenUpgrade();
        return {};
    }
    if (word == "orb") return Orb(*world, in);
    if (word == "seed") {
        std::uint64_t seed = 0;
        if (!(in >> seed)) return "use: seed N";
        // ElementInfo rolls its intervals and click counts with Random, so a script that wants the
        // same rolls each time puts "seed" before the lines that place elements.
        Random::Seed(seed);
        return {};
    }
    if (word == "setting") return Setting(in);
    if (word == "currency") return Currency(in);
    if (word == "view") {
        // The camera turned so that the tile's centre stands at the screen point, as far as its
        // bounds let it.
        glm::vec2 at{0};
        if (!(in >> tile.x >> tile.y >> at.x >> at.y)) return "use: view X Y PX PY";
        return BringToScreenPoint(world->GetTileWorldPosWithIndex(tile), at) ? std::string() : "no camera";
    }
    // An empty line ends here too, since no word was read and none of the cases matched.
    return fmt::format("unknown situation \"{}\"; use {}", word, Usage);
}

namespace {

/// The screen point of the entity at a decimal index of a list; none for a bad index or none there.
template <class List>
std::optional<glm::vec2> OnScreenAt(std::string_view index, const List& list) {
    // The index is unsigned, so "-1" fails to parse, as do an empty text and "2x", which stops
    // before its end. In a list of three, 2 is the last good index. The bound is tested before the
    // slot is touched, and the order of the conditions must keep it so.
    std::size_t at = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), at);
    const Camera* camera = Camera::Main();
    if (ec != std::errc() || end != index.data() + index.size() || at >= list.size() || !list[at] || !camera)
        return std::nullopt;
    return camera->WorldToScreen(glm::vec3(list[at]->GetPosition(), 0));
}

}  // namespace

std::optional<glm::vec2> WorldSituations::BubbleOnScreen(std::string_view index) {
    const GameWorld* world = WorldManager::GetWorld();
    if (!world || !world->GetFloatingSys()) return std::nullopt;
    return OnScreenAt(index, world->GetFloatingSys()->GetBubbles());
}

std::optional<glm::vec2> WorldSituations::OrbOnScreen(std::string_view index) {
    const GameWorld* world = WorldManager::GetWorld();
    if (!world || !world->GetLootOrbLayer()) return std::nullopt;
    return OnScreenAt(index, world->GetLootOrbLayer()->GetLootOrbList());
}

std::optional<glm::vec2> WorldSituations::FloaterOnScreen(std::string_view index) {
    const GameWorld* world = WorldManager::GetWorld();
    if (!world || !world->GetElementFloatingLayer()) return std::nullopt;
    return OnScreenAt(index, world->GetElementFloatingLayer()->Entities());
}

// True says that there was a camera to move, not that the point arrived.
bool WorldSituations::BringToScreenPoint(glm::vec2 worldPoint, glm::vec2 screenPoint) {
    const GameWorld* world = WorldManager::GetWorld();
    const Camera* camera = Camera::Main();
    CameraOperator* rig = world && world->GetMap() ? world->GetMap()->GetCameraOperator() : nullptr;
    if (!camera || !rig) return false;
    const glm::vec2 now = camera->WorldToScreen(glm::vec3(worldPoint, 0));
    // The centre moves by the opposite of the gap between the two points. If the world point has x
    // = 10 and the wanted screen point now shows x = 12, the centre goes 2 to the left, and that
    // spot then shows 10. Both ends pass through ScreenToWorld, so they are measured alike.
    rig->SetTo(rig->Center() - (glm::vec2(camera->ScreenToWorld(screenPoint)) - glm::vec2(camera->ScreenToWorld(now))));
    return true;
}

// Without a world or an element layer `state` is left untouched, so the absence of "tiles" tells a
// reader that there was no board.
void WorldSituations::Describe(nlohmann::json& state) {
    const GameWorld* world = WorldManager::GetWorld();
    if (!world || !world->GetElementLayer()) return;
    const ElementLayer& layer = *world->GetElementLayer();
    // This reference is still used after more keys are added to `state`. That works because
    // nlohmann::json keeps an object in a std::map, whose entries stay put; an ordered_json would
    // not promise it.
    auto& tiles = state["tiles"] = nlohmann::json::object();
    // The ids of the elements that the HUD covers part of, as the screen shows them now.
    auto& underHud = state["underHud"] = nlohmann::json::array();
    const HudSight sight;
    std::map<int, int> counts;
    for (const auto& entity : layer.SnapshotEntities()) {
        const auto element = std::dynamic_pointer_cast<ElementMainEntity>(entity);
        if (!element || !element->IsAttachLayer || !element->Info) continue;
        // An element is listed once, under its anchor tile as "x,y", however many tiles it covers.
        const core::Tile at = element->GetLocation().GetPosition();
        if (sight.Covers(at, element->GetLocation().GetSize())) underHud.push_back(element->ElementID);
        const ElementInfo& info = *element->Info;
        nlohmann::json tile = {{"id", element->ElementID}, {"locked", !element->IsUnlocked}};
        tile["cache"] = info.ClickProduceCache ? info.ClickProduceCache->size() : 0;
        // "cache" is written for each listed element, but the taps, pile, box and jar keys appear
        // only above zero, so a reader takes an absent one as none.
        if (info.ClickProduceRemainCount > 0) tile["taps"] = info.ClickProduceRemainCount;
        if (info.PileValue > 0) tile["pile"] = info.PileValue;
        if (info.BoxId > 0) {
            tile["box"] = info.BoxId;
            tile["open"] = info.BoxIsUnlock;
        }
        if (info.JarInfo.JarId > 0) tile["jarTime"] = info.JarInfo.Time;
        tiles[fmt::format("{},{}", at.x, at.y)] = std::move(tile);
        ++counts[element->ElementID];
    }
    auto& byId = state["counts"] = nlohmann::json::object();
    // JSON object keys are strings, hence the id is turned into text.
    for (const auto& [id, count] : counts) byId[std::to_string(id)] = count;
    // The saved board by element id: an element that lost its record to another is missing here.
    std::map<int, int> saved;
    for (const auto& [key, info] : world->GetElementLayerInfo().GetElementInfoList())
        if (info) ++saved[info->ElementId];
    auto& savedById = state["saved"] = nlohmann::json::object();
    for (const auto& [id, count] : saved) savedById[std::to_string(id)] = count;
    if (const UnlockSystem* unlock = world->GetUnlockSys())
        if (const UnlockBlessingLayer* blessings = unlock->GetBlessingLayer()) {
            // The key exists only when there is a blessing layer, so an empty list means a layer
            // with nothing in flight. Particles no longer alive are left out.
            auto& values = state["blessings"] = nlohmann::json::array();
            for (const auto& entity : blessings->SnapshotEntities())
                if (auto particle = std::dynamic_pointer_cast<UnlockBlessingEntity>(entity);
                    particle && particle->IsAlive())
                    values.push_back(particle->GetValue());
        }
    if (const FloatingSystem* floating = world->GetFloatingSys()) {
        // These are world positions; BubbleOnScreen gives a bubble's place on the screen.
        auto& bubbles = state["bubbleAt"] = nlohmann::json::array();
        for (const auto& bubble : floating->GetBubbles())
            if (bubble)
                bubbles.push_back(
                    {{"x", bubble->GetPosition().x}, {"y", bubble->GetPosition().y}, {"done", bubble->IsDone()}});
    }
    state["limits"] = {{"coin", player::PlayerManager::GetCurrencyLimit(core::CurrencyType::Coin)},
                       {"wood", player::PlayerManager::GetCurrencyLimit(core::CurrencyType::Wood)}};
    if (const player::SettingSystem* settings = player::PlayerManager::SettingSys())
        state["settings"] = {{"combo", settings->IsMergeCombo()},
                             {"five", settings->IsMergeFive()},
                             {"overlay", settings->IsOverlayMerge()}};
}

}  // namespace torv::world
