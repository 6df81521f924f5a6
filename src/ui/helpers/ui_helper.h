#pragma once
/// The toolbox with which screens, list items and world popups work on their own node trees:
/// children by path, visibility, taps and clicks (with the click sound and the press animation),
/// texts and their colour styles, sprites, grey and tinted graphics, own sorting layers, points
/// between world, screen and canvas, and UI actors placed in slots.
///
/// Callbacks name their owner. Click callbacks registered here are dropped, not delayed, once the
/// screen they sit on has closed, so a second quick tap on a closing dialog confirms nothing.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>

#include "core/assets/asset_uri.h"
#include "core/framework/entity/game_entity.h"
#include "core/input/event_system_listener.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace torv::design_data {
struct ConfElement;
struct ConfNpc;
}  // namespace torv::design_data

namespace torv {
class Graphic;
class Image;
class RectTransform;
class Skeleton;
class Text;
struct Rect;
}  // namespace torv

namespace torv::ui {

using core::DataCallback;
using core::EventSystemData;
using core::EventSystemType;
using core::PlainCallback;

/// The click sound that screens pass for nearly every button.
const core::IAssetUri* DefaultClickSound();

/// Clicks that the button path and the tap handlers run 0.1 s late, after the press feedback.
bool IsClickKind(EventSystemType kind);

class UIHelper {
public:
    /// Where a UI actor sits in its slot.
    enum class UIActorAnchorType { Normal = 0, Bottom = 1 };
    /// Which side of a picture actor is brought to 100 units.
    enum class SimpleSpriteActorRevealBenchmarkMode { ModeLangSide = 0, ModeShortSide = 1, ModeX = 2, ModeY = 3 };
    /// The name of the one actor a slot holds.
    static constexpr std::string_view kActorContentName = "actorContent";
    /// Slot size for which actor templates are authored.
    static constexpr float kActorAuthoredSize = 100;

    // --- Lookup and points ----------------------------------------------------------------------
    /// The child at a slash path. A path that finds nothing under a live parent is a fault of the
    /// template (reported, and an empty handle); an empty parent gives an empty handle.
    static Ref<Node> FindChild(const Ref<Node>& parent, std::string_view childPath);
    /// The same for a child that a template may leave out on purpose: empty, and no fault.
    static Ref<Node> FindOptionalChild(const Ref<Node>& parent, std::string_view childPath);
    template <class T>
    static Ref<T> GetComponent(const Ref<Node>& node) {
        T* found = node ? node->TryGet<T>() : nullptr;
        return found ? Ref<T>(found) : Ref<T>();
    }
    template <class T>
    static Ref<T> GetComponent(const Ref<Node>& parent, std::string_view childPath) {
        return GetComponent<T>(FindChild(parent, childPath));
    }
    /// A component given by its registered type name ("Image"), or empty.
    static Ref<Component> GetComponent(const Ref<Node>& parent, std::string_view childPath, std::string_view typeName);
    /// A screen point in the node's rectangle coordinates; (0, 0) without a rectangle.
    static glm::vec2 ScreenPosToCanvasPos(const Ref<Node>& rect, glm::vec2 screenPos);
    static glm::vec2 WorldPosToScreenPos(glm::vec3 worldPos);
    static glm::vec2 WorldPosToCanvasPos(const Ref<Node>& rect, glm::vec3 worldPos);
    /// The box round a part's rectangle as `space` sees it, in the space's own coordinates.
    static Rect RectIn(const Node& space, const RectTransform& part);

    // --- Touch and click ------------------------------------------------------------------------
    /// A callback with the pointer record, on the target's touch listener.
    static void AddEvent(const Ref<Node>& target, const Object* owner, DataCallback fn, EventSystemType kind);
    /// A plain callback. Clicks on a node with a button join the button's listeners and run 0.1 s
    /// later (`ClickAnim` also adds the press feedback); anything else joins the touch listener.
    static void AddEvent(const Ref<Node>& target, const Object* owner, PlainCallback fn, EventSystemType kind);
    template <class O>
    static void AddEvent(const Ref<Node>& target, O* owner, void (O::*fn)(), EventSystemType kind) {
        AddEvent(target, owner, PlainCallback([owner, fn] { (owner->*fn)(); }), kind);
    }
    template <class O>
    static void AddEvent(const Ref<Node>& target, O* owner, void (O::*fn)(const EventSystemData&),
                         EventSystemType kind) {
        AddEvent(target, owner, DataCallback([owner, fn](const EventSystemData& d) { (owner->*fn)(d); }), kind);
    }
    /// A plain callback that plays the sound first (none for no address).
    static void AddClickEvent(const Ref<Node>& target, const Object* owner, PlainCallback fn,
                              const core::IAssetUri* sound = DefaultClickSound(),
                              EventSystemType kind = EventSystemType::ClickAnim);

    static void AddEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                DataCallback fn, EventSystemType kind);
    static void AddEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                PlainCallback fn, EventSystemType kind);
    /// The sound, then the plain callback, through the child form of `AddEvent`.
    static void AddClickEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                     PlainCallback fn, const core::IAssetUri* sound = DefaultClickSound(),
                                     EventSystemType kind = EventSystemType::ClickAnim);
    /// The sound, then the callback with the pointer record, always on the touch listener.
    static void AddClickEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                     DataCallback fn, const core::IAssetUri* sound = DefaultClickSound(),
                                     EventSystemType kind = EventSystemType::ClickAnim);

    /// Removes what `owner` registered on the target for the kind: its button listeners too for
    /// clicks. (Wrapped callbacks are known by their owner, so all of the owner's go.)
    static void RemoveEvent(const Ref<Node>& target, const Object* owner, EventSystemType kind);
    static void RemoveEventFromChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                     EventSystemType kind);
    /// Every button listener and every touch callback of the target, and of its descendants.
    static void RemoveAllEvent(const Ref<Node>& target, bool recursively);

    // --- Visibility, children and touch ---------------------------------------------------------
    static void SetActive(const Ref<Node>& node, bool value);
    static void SetActive(const Ref<Node>& parent, std::string_view childPath, bool value);
    /// The child's own active flag; false when it is not found.
    static bool IsActive(const Ref<Node>& parent, std::string_view childPath);
    /// Sets whether the graphic on the node takes pointers.
    static void EnableTouched(const Ref<Node>& node, bool value);
    static void EnableTouched(const Ref<Node>& parent, std::string_view childPath, bool value);
    static void HideAllChildren(const Ref<Node>& parent);
    /// Destroys every direct child (with `recursively`, each child's own children first).
    static void RemoveAllChildren(const Ref<Node>& parent, bool recursively);

    // --- Materials, colour and layers -----------------------------------------------------------
    static void EnableGray(Graphic& graphic, bool enabled);
    static void EnableGray(const Ref<Node>& node, bool enabled, bool recursively);
    /// Colours the node's graphic; the descent stops at a node without one.
    static void ChangeColor(const Ref<Node>& node, const Color& color, bool recursively);
    /// Gives the node its own canvas at `order`, still touchable.
    static void AddCanvasLayer(const Ref<Node>& node, int order);

    // --- Text -----------------------------------------------------------------------------------
    static void SetText(const Ref<Node>& node, std::string_view value);
    /// With a font style address, also replaces the label's colour style.
    static void SetText(const Ref<Node>& parent, std::string_view childPath, std::string_view value,
                        const core::IAssetUri* fontMaterial = nullptr);
    /// Makes the font style at the address the label's style; nothing for no label or address.
    static void ReplaceRichTextColor(const Ref<Text>& label, const core::IAssetUri* fontMaterial);
    /// The quality's colour style (qualities clamped to 0..6; 0 and 1 share one).
    static void SetTextColorByQuality(const Ref<Text>& label, int quality, bool needUnderlay);
    /// The text without any "<...>" tag.
    static std::string RemoveRichTextTag(std::string_view text);
    /// Gives the labels one size, the largest within [minSize, maxSize] at which every one of
    /// them fits its box: rows of a list read alike instead of each shrinking on its own.
    static void FitTextsAlike(std::span<const Ref<Text>> labels, float minSize, float maxSize);

    // --- Shortcuts to shared dialogs ------------------------------------------------------------
    /// Queues the dialog that a camp feature needs more creature power: the need, then the text
    /// keys of its title, requirement, explanation, progress and shop button.
    static void OpenDragonPowerNotEnoughUiDialog(std::int32_t needValue, std::string_view title, std::string_view tip,
                                                 std::string_view des, std::string_view progress, std::string_view btn);

    // --- Sprites and actors ---------------------------------------------------------------------
    /// Puts the sprite into the image: at once and at native size, or over frames (hidden until
    /// it arrives). An address without an asset name clears the image. Load failures are swallowed.
    static void ReplaceSprite(const Ref<Image>& image, bool isNativeSize, const core::IAssetUri* sprite);
    /// Places an actor template under `slot/path`, replacing whatever the slot held, scaled to the
    /// slot; `Bottom` stands it on the offset its template gives. An element without a screen
    /// template of its own shows its board picture. Returns the actor's root, or empty when the
    /// slot is not found or there is nothing to show.
    static Ref<Node> SetActorUIElement(const core::AssetUri& actor, const Ref<Node>& slot, std::string_view path,
                                       float customScale = 1, UIActorAnchorType anchor = UIActorAnchorType::Normal);
    static Ref<Node> SetElementUIElement(const design_data::ConfElement& element, const Ref<Node>& slot,
                                         std::string_view path);
    static Ref<Node> SetNpcActorUIElement(const design_data::ConfNpc& npc, const Ref<Node>& slot,
                                          std::string_view path);
    /// The picture of an element, creature or box id, tried in that order; any other id only
    /// empties the slot.
    static Ref<Node> SetAnyActorUIElement(int id, const Ref<Node>& slot, std::string_view path, float customScale = 1,
                                          UIActorAnchorType anchor = UIActorAnchorType::Normal);
    static Ref<Node> SetAnyActorUIElement(const core::AssetUri& actor, const Ref<Node>& slot, std::string_view path,
                                          float customScale = 1, UIActorAnchorType anchor = UIActorAnchorType::Normal) {
        return SetActorUIElement(actor, slot, path, customScale, anchor);
    }
    /// The picture actor showing a sprite, its chosen side brought to the slot's size.
    static Ref<Node> SetSimpleSpriteActorUIElement(
        const core::IAssetUri& sprite, const Ref<Node>& slot, std::string_view path, float customScale = 1,
        SimpleSpriteActorRevealBenchmarkMode mode = SimpleSpriteActorRevealBenchmarkMode::ModeLangSide);
    /// A mission icon: "IconQuest_..." shows the quest picture of that name; element and NPC icons
    /// ("IconElement_<id>", "Npc_<id>") show their actors, or empty the slot for an unknown id;
    /// anything else leaves the slot as it is.
    static void SetMissionUIActor(std::string_view icon, const Ref<Node>& slot);
    /// Swaps the model of a skeleton in a screen: the rig `name` + "_SkeletonData" of the bundle
    /// `path` (lower-cased), playing `animationName` on track 0, looping.
    static void ReplaceSkeletonModel(const Ref<Skeleton>& skeleton, std::string_view path, std::string_view name,
                                     std::string_view animationName);

    // --- Entity forms: the entity's node ---------------------------------------------------------
    static void SetActive(const core::GameEntity& entity, std::string_view childPath, bool value) {
        SetActive(entity.GetTransform(), childPath, value);
    }
    static bool IsActive(const core::GameEntity& entity, std::string_view childPath) {
        return IsActive(entity.GetTransform(), childPath);
    }
    static void RemoveAllChildren(const core::GameEntity& entity, bool recursively) {
        RemoveAllChildren(entity.GetTransform(), recursively);
    }
    static void RemoveAllEvent(const core::GameEntity& entity, bool recursively) {
        RemoveAllEvent(entity.GetTransform(), recursively);
    }
    template <class Fn>
    static void AddEvent(const core::GameEntity& entity, const Object* owner, Fn fn, EventSystemType kind) {
        AddEvent(entity.GetTransform(), owner, std::move(fn), kind);
    }
    static void RemoveEvent(const core::GameEntity& entity, const Object* owner, EventSystemType kind) {
        RemoveEvent(entity.GetTransform(), owner, kind);
    }
    static void AddClickEventToChild(const core::GameEntity& entity, std::string_view childPath, const Object* owner,
                                     PlainCallback fn, const core::IAssetUri* sound = DefaultClickSound(),
                                     EventSystemType kind = EventSystemType::ClickAnim) {
        AddClickEventToChild(entity.GetTransform(), childPath, owner, std::move(fn), sound, kind);
    }
};

}  // namespace torv::ui
