/*
 * Turns text lines that begin with "guide" into tutorial overlays being opened, finished or
 * closed, and reports the overlays that are open as JSON. Setup takes the first two words off a
 * stream and passes the same stream on to the helper for that overlay, which reads the rest, acts,
 * and answers with an empty string for success or a message for failure. Describe works the other
 * way: it looks the screens up through the UI manager and the map's element layer and turns their
 * places into screen points. The two halves keep no state between them, so Describe also sees
 * overlays that Setup did not open.
 */
#include "tutorial/ui/guide_overlays_debug_view.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "tutorial/merge_hint/merge_guide.h"
#include "tutorial/merge_hint/merge_guide_hand.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "tutorial/ui/guide_tip_ui.h"
#include "tutorial/ui/new_npc_show_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/talk_ui.h"
#include "ui/helpers/mission_helper.h"
#include "ui/scene/scene_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/floating_system.h"
#include "world/map/map_entity.h"
#include "world/records/mission_info.h"
#include "world_overlays/npc/npc_first_gain_manager.h"

namespace torv::tutorial {

namespace {

using Json = nlohmann::json;

/// The guide id a mask opened from a run reports.
constexpr int kRunGuideId = 1;
/// A tip over an element hangs this far above it, as the guide's own tips do.
constexpr glm::vec3 kTipOffset{0, 1.2f, 0};
/// The world hand hangs this far above its element.
constexpr glm::vec3 kSceneHandOffset{0, 0.3f, 0};

/// A control's centre and size in the canvas root's units, from its corners.
bool CanvasRectOf(std::string_view path, glm::vec2& centre, glm::vec2& size) {
    // Returns false, leaving both outputs as they were, when the path finds no node, the node has
    // no rectangle, or there is no canvas root.
    const Ref<Node> node = Node::FindAnywhere(path, true);
    const Ref<Node> root = design_data::Configure::CanvasRoot();
    auto* rect = node ? node->TryGet<RectTransform>() : nullptr;
    if (!rect || !root) return false;
    // The bounds start inside out, so the first corner replaces both. Corners spanning (-50, 20)
    // to (150, 80) end as centre (50, 50) and size (200, 60). Taking the extremes of the corners
    // keeps this right for a rotated control too, whose upright bounding box is what comes out.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        const glm::vec2 at = ui::UIHelper::WorldPosToCanvasPos(root, corner);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    centre = (lo + hi) / 2.0f;
    size = hi - lo;
    return true;
}

// The main element on a tile, or null when no world is loaded or the world has no element layer.
// Callers still have to test the element's transform before hanging anything on it.
world::ElementPtr ElementAt(int x, int y) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::ElementLayer* layer = loaded ? loaded->GetElementLayer() : nullptr;
    return layer ? layer->GetMainElement(x, y) : nullptr;
}

// Maps a shape word to its value. "rect" has no test of its own: it falls through to the last
// line, as any unknown word would.
GuideMaskShape ShapeOf(std::string_view word) {
    if (word == "circle") return GuideMaskShape::Circle;
    if (word == "ellipse") return GuideMaskShape::Ellipse;
    return GuideMaskShape::Rectangle;
}

// Maps an arrow word to its direction. "none" and any word not listed both give None, so a
// misspelt arrow opens a mask without one rather than failing.
GuideArrowDirection ArrowOf(std::string_view word) {
    if (word == "up") return GuideArrowDirection::Up;
    if (word == "down") return GuideArrowDirection::Down;
    if (word == "left") return GuideArrowDirection::Left;
    if (word == "right") return GuideArrowDirection::Right;
    return GuideArrowDirection::None;
}

/// "mask PATH [rect|ellipse|circle] [up|down|left|right|none] [center] [tip KEY]"; "mask dead" (the
/// dead-land mask); "mask close".
std::string SetupMask(std::istringstream& in) {
    // The first word is either a command, "close" or "dead", or the path of the control to leave
    // open in the mask. A control whose path is exactly one of those two words can't be reached
    // from here.
    std::string path;
    if (!(in >> path)) return "use: guide mask PATH [SHAPE] [ARROW] [center] [tip KEY] | guide mask close";
    if (path == "close") {
        // The ordinary mask is asked to close through its effect and so may still be found for a
        // while, which is why Describe reports "closing". The dead-land mask is closed directly.
        if (const auto mask = ui::UIManager::FindUI<GuideMaskUI>()) mask->CloseAfterEffect();
        ui::UIManager::CloseUI<GuideMaskUIDead>();
        return {};
    }
    if (path == "dead") return ui::UIManager::OpenUI<GuideMaskUIDead>() ? std::string() : "the mask did not open";
    GuideMaskShape shape = GuideMaskShape::Rectangle;
    GuideArrowDirection arrow = GuideArrowDirection::None;
    bool center = false;
    std::string tip;
    // The options may come in any order, and a repeated one overrides the earlier. "tip" takes the
    // next word as its key, so that word is never read as a shape or an arrow.
    for (std::string word; in >> word;) {
        if (word == "center") {
            center = true;
        } else if (word == "tip") {
            std::string key;
            in >> key;
            // The mask is handed finished text, so the key is looked up here. The element tip
            // differs: it is given the key and looks it up itself.
            tip = design_data::Lang::Get(key);
        } else if (word == "rect" || word == "ellipse" || word == "circle") {
            shape = ShapeOf(word);
        } else {
            // Whatever is no other option lands here, and an unknown word after a valid arrow
            // clears it: "up foo" ends with None.
            arrow = ArrowOf(word);
        }
    }
    glm::vec2 centre{0}, size{0};
    // The control is measured before the mask opens, so a wrong path gives an error without
    // leaving a mask over the screen.
    if (!CanvasRectOf(path, centre, size)) return "no control " + path;
    const auto mask = ui::UIManager::OpenUI<GuideMaskUI>(kRunGuideId);
    if (!mask) return "the mask did not open";
    mask->Set(centre, size, arrow, tip, {0.2f, 0.2f}, center, shape, true);
    return {};
}

/// "hand PATH [left] [block]"; "hand drag X Y DX DY" (from the element, along the offset);
/// "hand scene X Y [tap]" (the world hand over an element); "hand close".
std::string SetupHand(std::istringstream& in) {
    // "close", "drag" and "scene" are commands; any other first word is the path of a control to
    // tap.
    std::string first;
    if (!(in >> first)) return "use: guide hand PATH [left] [block] | hand drag X Y DX DY | hand scene X Y | close";
    if (first == "close") {
        // Both kinds of hand are closed, every open one of each, because this file opens them as
        // two separate screen types.
        ui::UIManager::CloseAllUI<GuideHandUI>();
        ui::UIManager::CloseAllUI<GuideHandSceneUI>();
        return {};
    }
    if (first == "drag" || first == "scene") {
        int x = 0, y = 0;
        if (!(in >> x >> y)) return "use: guide hand drag|scene X Y ...";
        // Drag and scene hands both start from an element, so the tile is read and checked once
        // for the two. The transform is tested as well, since the hand is attached to it or
        // follows it.
        const auto element = ElementAt(x, y);
        if (!element || !element->GetTransform()) return "no element at the tile";
        if (first == "scene") {
            std::string tap;
            in >> tap;
            // Double tap is the default here; only the exact word "tap" asks for a single one. A
            // missing or different word gives the double.
            const auto motion = tap == "tap" ? HandMotionType::ClickElement : HandMotionType::DoubleClickElement;
            // The result of this opening is not looked at, so the empty answer below means the
            // request was made for a valid element, not that the hand is showing.
            ui::SceneHelper::OpenUI<GuideHandSceneUI>(element->GetTransform(), kSceneHandOffset,
                                                      {ui::BoxParam(motion)});
            return {};
        }
        glm::vec2 offset{0};
        // Zero is a valid offset, but both numbers must be present: "hand drag 3 4 1" stops here,
        // before any hand is opened.
        if (!(in >> offset.x >> offset.y)) return "use: guide hand drag X Y DX DY";
        const auto hand = ui::UIManager::OpenUI<GuideHandUI>();
        if (!hand) return "the hand did not open";
        hand->ShowDrag(element->GetTransform(), offset);
        return {};
    }
    // The hand stands on the right and lets events through unless told otherwise. The two words
    // may come in either order, and other words are ignored.
    bool right = true, block = false;
    for (std::string word; in >> word;) {
        if (word == "left") right = false;
        if (word == "block") block = true;
    }
    glm::vec2 centre{0}, size{0};
    if (!CanvasRectOf(first, centre, size)) return "no control " + first;
    const auto hand = ui::UIManager::OpenUI<GuideHandUI>();
    if (!hand) return "the hand did not open";
    hand->ShowClickUI(centre, size, block, right);
    return {};
}

/// "banner MISSIONID [EFFECT] [praise KEY]"; "banner finish"; "banner covered" (opens a dialog over it).
std::string SetupBanner(std::istringstream& in) {
    std::string first;
    if (!(in >> first)) return "use: guide banner MISSIONID [EFFECT] | guide banner finish";
    if (first == "finish") {
        const auto banner = ui::UIManager::FindUI<GuideHeadUpUI>();
        if (!banner) return "no banner is open";
        banner->Finish({});
        return {};
    }
    // The mission id is parsed from the word already taken off the stream, so the options after it
    // are still there to read. Extraction stops at the first character that is no digit: "12x"
    // gives 12, while "x12" gives the usage line.
    int missionId = 0;
    std::istringstream number(first);
    if (!(number >> missionId)) return "use: guide banner MISSIONID [EFFECT]";
    // A word that is not "praise" becomes the effect, and the last such word wins. "12 glow praise
    // KEY" gives mission 12, effect "glow" and KEY for the praise; without "praise" the default
    // key stays.
    std::string effect, praise = "GuideUI_Praise";
    for (std::string word; in >> word;)
        if (word == "praise")
            in >> praise;
        else
            effect = word;
    const world::MissionInfo mission(missionId, true);
    std::string target = ui::MissionHelper::GetMissionDescription(mission);
    // The quest table's own description stands in only when the helper returned no text. The row
    // is tested too, so an id the table lacks opens the banner with an empty target instead of
    // reading through null.
    if (const auto* row = design_data::ConfQuest::Get(missionId); target.empty() && row)
        target = design_data::Lang::Get(row->Des);
    const auto banner = ui::UIManager::OpenUI<GuideHeadUpUI>(effect, target, design_data::Lang::Get(praise), missionId);
    return banner ? std::string() : "the banner did not open";
}

/// "tip X Y [KEY] [double] [loop]": a tip over the element at the tile.
std::string SetupTip(std::istringstream& in) {
    int x = 0, y = 0;
    if (!(in >> x >> y)) return "use: guide tip X Y [KEY] [double] [loop]";
    // Starts with the single-tap text. "double" swaps in the double-tap text only while the
    // default is still in place, so a key given by hand survives in either order: "tip 4 7 MyKey
    // double" and "tip 4 7 double MyKey" both show MyKey with double tap on.
    std::string key = "GuideText_TipTap";
    bool doubleClick = false, loop = false;
    for (std::string word; in >> word;) {
        if (word == "double") {
            doubleClick = true;
            if (key == "GuideText_TipTap") key = "GuideText_TipDoubleTap";
        } else if (word == "loop") {
            loop = true;
        } else {
            key = word;
        }
    }
    const auto element = ElementAt(x, y);
    if (!element || !element->GetTransform()) return "no element at the tile";
    // The element is shared as its base entity type, the first of the types the tip looks for in
    // its opening parameters.
    const std::shared_ptr<core::GameEntity> entity = element;
    // The order of the parameters is a contract with GuideElementTipTextUI::OnOpen, which reads
    // them by index: entity 0, key 1, loop 2, double tap 3. Swapping loop and double would still
    // compile, as both are bools.
    ui::SceneHelper::OpenUI<GuideElementTipTextUI>(
        element->GetTransform(), kTipOffset,
        {ui::BoxParam(entity), ui::BoxParam(key), ui::BoxParam(loop), ui::BoxParam(doubleClick)});
    // A second screen goes over the same element and is given only the element's number.
    ui::SceneHelper::OpenUI<GuideElementTipUI>(element->GetTransform(), kTipOffset, {ui::BoxParam(element->ElementID)});
    return {};
}

/// The screen point of a world point.
Json Point(glm::vec3 world) {
    // The world point is projected to two coordinates, with y growing upwards, as the "lift" and
    // "drop" sums in Describe rely on.
    const glm::vec2 at = CanvasPoints::WorldToScreen(world);
    return {{"x", at.x}, {"y", at.y}};
}

/// A rectangle's place on the screen: its centre and size in screen points.
Json ScreenRect(const RectTransform& rect) {
    // The same bounds as in CanvasRectOf, but in screen points. "x" and "y" are the centre, not a
    // corner, so code that wants an edge takes away or adds half of "w" or "h".
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec2 at = CanvasPoints::WorldToScreen(corner);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    const glm::vec2 centre = (lo + hi) / 2.0f;
    return {{"x", centre.x}, {"y", centre.y}, {"w", hi.x - lo.x}, {"h", hi.y - lo.y}};
}

}  // namespace

// Gives three kinds of answer: no value when the line is not for this view, an empty string when
// it was carried out, and any other text when it was understood but could not be done.
std::optional<std::string> GuideOverlaysDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, kind;
    in >> word >> kind;
    // Extraction into the strings leaves them empty when words run out, so an empty line ends here
    // and a bare "guide" matches no kind and falls to the last return.
    if (word != "guide") return std::nullopt;
    if (kind == "mask") return SetupMask(in);
    if (kind == "hand") return SetupHand(in);
    if (kind == "banner") return SetupBanner(in);
    if (kind == "tip") return SetupTip(in);
    if (kind == "newnpc") {
        int npcId = 0;
        if (!(in >> npcId)) return "use: guide newnpc NPCID";
        auto* gains = world_overlays::NpcFirstGainManager::Instance();
        if (!gains) return "the creature presentations are not running";
        // Only the call is reported, so success here says the manager was running, not that a
        // presentation appeared.
        gains->OnFindNewNpc(npcId);
        // The empty string is spelled out because this function returns an optional: a bare {}
        // would mean "no value" and pass the line on as not handled. The helpers above return a
        // plain string, where {} does mean success.
        return std::string();
    }
    if (kind == "bubbles") {
        // What the mist's lesson sends: a bubble from each spawner at the screen's left edge, each
        // with its tip.
        world::GameWorld* loaded = world::WorldManager::GetWorld();
        // Both the world and its floating system are tested before use, since the line may arrive
        // when no map is loaded.
        if (!loaded || !loaded->GetFloatingSys()) return "no world with bubbles";
        loaded->GetFloatingSys()->DeliverAtScreenLeftForGuide();
        return std::string();
    }
    if (kind == "chest") {
        int elementId = 0;
        if (!(in >> elementId)) return "use: guide chest ELEMENTID";
        return ui::UIManager::OpenUI<NewResourceChestUI>(elementId) ? std::string() : "the box screen did not open";
    }
    if (kind == "merge") {
        int elementId = 0, distance = 0;
        // The two numbers are required and the variant is optional. Any third word other than
        // "superdead" is treated as if it were absent.
        if (!(in >> elementId >> distance)) return "use: guide merge ELEMENTID DISTANCE [superdead]";
        std::string variant;
        in >> variant;
        const auto hand = variant == "superdead" ? MergeGuideManager::GuideInSuperDead(elementId, distance)
                                                 : MergeGuideManager::GuideAny(elementId, distance);
        return hand ? std::string() : "no merge to hint at";
    }
    // Other "guide ..." lines belong to the guide engine's own situations.
    return std::nullopt;
}

void GuideOverlaysDebugView::Describe(nlohmann::json& state) {
    // The key may be missing, hold a plain number or already be an object. Indexing a missing key
    // creates null, which the next test turns into an object; a number is kept under "current", so
    // 7 becomes {"current": 7}; an object keeps its other fields.
    Json& guide = state["guide"];
    if (!guide.is_object()) {
        const Json current = guide;
        guide = Json::object();
        if (current.is_number()) guide["current"] = current;
    }
    // Set to null first, so that a mask closed since the last call leaves no old entry behind. The
    // other fields below are reset the same way, with null or an empty array.
    guide["mask"] = nullptr;
    if (const auto mask = ui::UIManager::FindUI<GuideMaskUI>(); mask && !mask->IsClosed()) {
        Json hole = nullptr;
        // The hole stays null when the mask has no hole rectangle to give, so a reader must test
        // it even while "mask" itself is an object.
        if (const auto rect = mask->HoleRect()) hole = ScreenRect(*rect);
        guide["mask"] = {{"guideId", mask->GuideId()},
                         {"hole", hole},
                         {"centerClick", mask->IsCenterClickOn()},
                         {"closing", mask->IsClosing()}};
    }
    guide["hand"] = nullptr;
    // Only the first open hand is described: closed ones are passed over, and the loop ends after
    // the first open one even if its motion is neither a drag nor a tap, in which case "hand"
    // stays null.
    for (const auto& hand : ui::UIManager::FindAllUI<GuideHandUI>()) {
        if (!hand || hand->IsClosed()) continue;
        if (hand->Motion() == HandMotionType::DragElement && hand->DragTarget()) {
            const glm::vec3 from = hand->DragTarget()->GetWorldPosition();
            const glm::vec3 scale = hand->DragTarget()->GetLossyScale();
            // The drag offset is in the target's own units, so its world scale is applied before
            // adding it to a world position. An offset of (2, 1) on a target scaled by 0.5 ends
            // (1, 0.5) away.
            const glm::vec2 offset = hand->DragOffset() * glm::vec2(scale.x, scale.y);
            guide["hand"] = {{"kind", "drag"}, {"from", Point(from)}, {"to", Point(from + glm::vec3(offset, 0))}};
        } else if (hand->Motion() == HandMotionType::ClickUI) {
            const Ref<Node> root = design_data::Configure::CanvasRoot();
            auto* rootRect = root ? root->TryGet<RectTransform>() : nullptr;
            Json at = nullptr;
            // The hole's position is in the canvas root's space and must go through the world to
            // reach the screen. Without a root rectangle "at" stays null.
            if (rootRect) at = Point(rootRect->LocalToWorld(hand->HolePosition()));
            guide["hand"] = {{"kind", "tap"}, {"at", at}, {"block", hand->BlocksEvents()}};
        }
        break;
    }
    // The merge hints over the board: the element to drag and the tile to drop it on.
    Json& hints = guide["mergeHints"] = Json::array();
    if (const Ref<Node> layer = world::WorldManager::GetMapLayer(world::WorldLayerType::Element))
        for (int i = 0; i < layer->GetChildCount(); ++i) {
            const Ref<Node> child = layer->GetChild(i);
            const auto* hint = child ? child->TryGet<MergeGuideHand>() : nullptr;
            // A hint counts only with a target element and while it shows; a hint switched off,
            // itself or through a parent, stays in the layer but is left out.
            if (!hint || !hint->TargetElement() || !child->IsActiveInHierarchy()) continue;
            const core::Tile from = hint->TargetElement()->GetLocation().GetPosition();
            Json entry = {{"element", hint->TargetElement()->ElementID},
                          {"from", {from.x, from.y}},
                          {"to", {hint->MergePos().x, hint->MergePos().y}}};
            // Tile coordinates are reported even without a map; the screen places need one, so
            // "fromAt", "toAt" and "pairAt" may be missing.
            if (const world::MapEntity* map = world::WorldManager::GetMap()) {
                const glm::vec2 fromAt = map->GetScreenPosOfTile({from.x, from.y});
                const glm::vec2 toAt = map->GetScreenPosOfTile({hint->MergePos().x, hint->MergePos().y});
                entry["fromAt"] = {{"x", fromAt.x}, {"y", fromAt.y}};
                entry["toAt"] = {{"x", toAt.x}, {"y", toAt.y}};
                Json& pairAt = entry["pairAt"] = Json::array();
                for (const auto& element : hint->MatchedElements())
                    if (element) {
                        const core::Tile at = element->GetLocation().GetPosition();
                        const glm::vec2 seen = map->GetScreenPosOfTile({at.x, at.y});
                        pairAt.push_back({{"x", seen.x}, {"y", seen.y}});
                    }
            }
            hints.push_back(std::move(entry));
        }
    // What the mission banner asks to merge, as a player reads it.
    guide["mergeWanted"] = nullptr;
    for (const auto& banner : ui::UIManager::FindAllUI<GuideHeadUpUI>()) {
        // A missing or closed banner gives no quest, so the two cases and an unknown mission id
        // all end at the same null test.
        const auto* quest = banner && !banner->IsClosed() ? design_data::ConfQuest::Get(banner->MissionId()) : nullptr;
        // The list is tested for emptiness because front() on an empty one is undefined. With
        // several banners open, the last that asks for a merge is the one reported.
        if (quest && quest->Type == design_data::QuestType::MergeElement && !quest->CertainID.empty())
            guide["mergeWanted"] = quest->CertainID.front();
    }
    Json& scene = guide["sceneHands"] = Json::array();
    for (const auto& hand : ui::UIManager::FindAllUI<GuideHandSceneUI>()) {
        if (!hand || hand->IsClosed()) continue;
        // The element the hand hangs over is what to touch.
        const Ref<Node> over = hand->GetUITransform()->GetParent();
        // The parent's position is used so that a touch lands on the element and not on the raised
        // spot where the hand is drawn. The hand's own place serves only when it has no parent.
        Json at = Point(over ? over->GetWorldPosition() : hand->GetUITransform()->GetWorldPosition());
        at["doubleTap"] = hand->Motion() == HandMotionType::DoubleClickElement;
        scene.push_back(at);
    }
    // The mission banner's word of praise, once shown: where it stands on the screen.
    guide["praise"] = nullptr;
    for (const auto& banner : ui::UIManager::FindAllUI<GuideHeadUpUI>()) {
        const Ref<Node> praise = banner && !banner->IsClosed() ? banner->FindChild("PraiseText") : Ref<Node>();
        auto* text = praise && praise->IsActiveInHierarchy() ? praise->TryGet<Text>() : nullptr;
        if (!text) continue;
        const auto* rect = praise->TryGet<RectTransform>();
        // The width is a divisor below, so a rectangle without width is skipped.
        if (!rect || rect->GetSize().x <= 0) continue;
        Json at = ScreenRect(*rect);
        // The words' own width, which a box too narrow for them leaves sticking out at its sides.
        at["words"] = text->GetTextSize().x * at["w"].get<float>() / rect->GetSize().x;
        guide["praise"] = at;
    }
    // A character speaking: where its name's ribbon stands on the screen, and the line it speaks.
    guide["talk"] = nullptr;
    if (const auto talk = ui::UIManager::FindUI<ui::TalkUI>(); talk && !talk->IsClosed())
        if (const Ref<Node> name = talk->FindChild("Dialog/LeftName"); name && name->IsActiveInHierarchy())
            if (const auto* rect = name->TryGet<RectTransform>())
                guide["talk"] = {{"name", ScreenRect(*rect)}, {"text", talk->GetShownText()}};
    // The tips in the world: the box's place, the point it hangs at, and how far the box's foot
    // stands above that point (negative when the box covers the thing it speaks of).
    Json& tips = guide["tips"] = Json::array();
    for (const auto& tip : ui::UIManager::FindAllUI<GuideElementTipTextUI>()) {
        if (!tip || tip->IsClosed()) continue;
        const Ref<Node> root = tip->GetUITransform();
        const Ref<Node> box = tip->FindChild("Arrow/Box");
        const auto* rect = box ? box->TryGet<RectTransform>() : nullptr;
        // A tip put away behind a mask has its "Arrow" switched off, so its box is inactive and
        // the tip is left out of this list altogether. The floating tips below are listed with
        // "shown" false instead.
        if (!root || !rect || !box->IsActiveInHierarchy()) continue;
        Json entry = {{"box", ScreenRect(*rect)}, {"at", Point(root->GetWorldPosition())}};
        // "y" is the box's centre, so half its height is taken off to get the foot. A box at 500,
        // 80 high, over a point at 440 gives 500 - 40 - 440 = 20.
        entry["lift"] =
            entry["box"]["y"].get<float>() - entry["box"]["h"].get<float>() / 2 - entry["at"]["y"].get<float>();
        // Standing under its thing, pointing up: the box's top stays below the thing's foot.
        entry["under"] = tip->IsUnder();
        // The mirror of "lift": the gap from the point down to the box's top. A point at 440 over
        // a box at 380, 80 high, gives 440 - (380 + 40) = 20. The key exists only for tips that
        // stand under.
        if (tip->IsUnder())
            entry["drop"] =
                entry["at"]["y"].get<float>() - (entry["box"]["y"].get<float>() + entry["box"]["h"].get<float>() / 2);
        tips.push_back(std::move(entry));
    }
    // The tips over drifting bubbles: the box's place and the point it hangs at; a tip put away
    // for another shows no box.
    Json& floating = guide["floatingTips"] = Json::array();
    for (const auto& tip : ui::UIManager::FindAllUI<GuideFloatingTipTextUI>()) {
        if (!tip || tip->IsClosed()) continue;
        const Ref<Node> root = tip->GetUITransform();
        const Ref<Node> box = tip->FindChild("Arrow/Box");
        const Ref<Node> point = tip->FindChild("Arrow/Point");
        const auto* rect = box ? box->TryGet<RectTransform>() : nullptr;
        // The parent is the thing the tip hangs on and gives "at", so a tip without one can't be
        // described.
        if (!root || !rect || !root->GetParent()) continue;
        Json entry = {{"shown", box->IsActiveInHierarchy()},
                      {"box", ScreenRect(*rect)},
                      {"at", Point(root->GetParent()->GetWorldPosition())}};
        const Json& at = entry["box"];
        entry["left"] = at["x"].get<float>() - at["w"].get<float>() / 2;
        entry["right"] = at["x"].get<float>() + at["w"].get<float>() / 2;
        if (const auto* tipPoint = point ? point->TryGet<RectTransform>() : nullptr)
            entry["point"] = ScreenRect(*tipPoint);
        floating.push_back(std::move(entry));
    }
    // How many pairs of the tips that show lie one on the other.
    int meeting = 0;
    // Each pair is looked at once, since j starts after i: three tips that all overlap count as
    // three. With fewer than two tips the count stays 0.
    for (std::size_t i = 0; i < floating.size(); ++i)
        for (std::size_t j = i + 1; j < floating.size(); ++j) {
            const Json &a = floating[i], &b = floating[j];
            if (!a["shown"].get<bool>() || !b["shown"].get<bool>()) continue;
            // Gives one edge of a box from its centre: sign -1 is the left or lower edge, 1 the
            // right or upper one.
            const auto span = [](const Json& box, const char* axis, const char* size, float sign) {
                return box[axis].get<float>() + sign * box[size].get<float>() / 2;
            };
            const Json &p = a["box"], &q = b["box"];
            // Two boxes meet when their spans cross on both axes. The comparisons are strict, so
            // boxes that merely touch don't count: 60 to 140 and 140 to 220 fail at 140 < 140.
            if (span(p, "x", "w", -1) < span(q, "x", "w", 1) && span(q, "x", "w", -1) < span(p, "x", "w", 1) &&
                span(p, "y", "h", -1) < span(q, "y", "h", 1) && span(q, "y", "h", -1) < span(p, "y", "h", 1))
                ++meeting;
        }
    guide["floatingTipsMeeting"] = meeting;
}

}  // namespace torv::tutorial
