/*
 * Finds template children, attaches and drops handlers, changes looks and fills slots with actors
 * for screens. Click handlers are wrapped so that they do nothing once their screen is closed;
 * plain ones on a Button then go to the button's own signal with a short delay, the others to the
 * event listener. Filling a slot first removes its old content, then loads a screen template or,
 * for an element without one, builds a picture actor from its board template. The forms that take
 * a parent and a path find the child and hand over to the node form.
 */
#include "ui/helpers/ui_helper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <glm/common.hpp>
#include <optional>

#include "catalog/item_ids.h"
#include "catalog/res_define.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_visitor_helpers.h"
#include "core/audio/audio_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/input/event_system_click_anim.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/component_type.h"
#include "engine/scene/template.h"
#include "engine/task/task.h"
#include "engine/text/text_styles.h"
#include "ui/core/base_ui.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/touch_event_helper.h"
#include "ui/helpers/ui_actor_fit.h"
#include "world/element/actor/ui_actor_runtime_info.h"

namespace torv::ui {

using core::EventSystemListener;
using design_data::Configure;

namespace {

/// Board pictures are packed as "art/<folder>", and named "<folder>/<name>" on the board.
constexpr std::string_view kArtBundlePrefix = "art/";

// The casts keep bytes above 127 from reaching tolower as negative values, which is undefined
// behaviour. Strings of different lengths never match.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// The template is in the packed bundles (names are matched without regard to case).
bool IsPacked(const core::IAssetUri& uri) {
    // Bundles that are not initialised, or a bundle absent from the manifest, answer no before any
    // names are listed.
    if (!Bundles::IsInitialized() || !Bundles::GetManifest().Find(uri.AssetPackName())) return false;
    const auto names = core::AssetManager::GetInstance().ListAssetNames(uri.AssetPackName());
    return std::ranges::any_of(names, [&](const std::string& name) { return SameName(name, uri.AssetName()); });
}

/// The element id of an element's screen template address, or 0 for any other address.
int ElementIdOfUIActor(const core::IAssetUri& uri) {
    if (!SameName(uri.AssetPackName(), catalog::ItemIds::kElementUIActorBundle)) return 0;
    std::string_view name = uri.AssetName();
    const auto& prefix = catalog::ItemIds::kElementAssetPrefix;
    const auto& suffix = catalog::ItemIds::kUIActorSuffix;
    // With `<=` at least one character must be left between prefix and suffix, which also keeps
    // the length subtraction below from wrapping round.
    if (name.size() <= prefix.size() + suffix.size() || !SameName(name.substr(0, prefix.size()), prefix) ||
        !SameName(name.substr(name.size() - suffix.size()), suffix))
        return 0;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole middle part must parse: "12" gives 12, while "12b" stops early and gives 0, as
    // does a number too large for an int.
    return error == std::errc() && end == name.data() + name.size() ? id : 0;
}

/// The picture an element shows on the board: the sprite on its board template's root, or on
/// the first node below that has one.
std::string BoardSpriteOf(const TemplateNode& node) {
    // The node's own components come before its children, and children are searched depth first in
    // their order. An empty sprite value does not end the search.
    for (const auto& component : node.components)
        if (component.type == "SpriteRenderer")
            for (const auto& value : component.values)
                if (value.name == "sprite" && !value.text.empty()) return value.text;
    for (const auto& child : node.children)
        if (std::string sprite = BoardSpriteOf(child); !sprite.empty()) return sprite;
    return {};
}

/// The address of an element's board picture, when its board template is packed and shows one.
std::optional<core::AssetUri> ElementBoardPicture(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    if (!row || row->AssetPack.empty()) return std::nullopt;
    const core::AssetUri model = Configure::Map::GetMapElementModel(row->AssetPack);
    if (!IsPacked(model)) return std::nullopt;
    const auto visitor = core::AssetManager::GetInstance().LoadAsset<Template>(model, false);
    const auto& board = visitor->GetPrototype().GetAsset();
    const std::string sprite = board ? BoardSpriteOf(board->GetRoot()) : std::string();
    // The split is at the last slash: "a/b/c" gives the bundle "art/a/b" and the sprite "c". A
    // name without a slash has no folder to build a bundle from, so there is no picture.
    const std::size_t slash = sprite.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return core::AssetUri(std::string(kArtBundlePrefix) + sprite.substr(0, slash), sprite.substr(slash + 1));
}

/// Of a slot, what the shown part of a board picture fills.
constexpr float kShownPartFill = 0.9f;

/// A board picture leaves room round its item for the tile, the shadow and the glow, so that
/// fitted whole into a slot the item is small: the part of it that shows is brought to the slot's
/// size instead, and centred in it.
Ref<Node> FitShownPart(const Ref<Node>& actor) {
    const auto content = UIHelper::GetComponent<Image>(actor, "Content");
    const SpriteFrame* frame = content ? content->GetFrame() : nullptr;
    const auto* rect = content ? content->GetNode().TryGet<RectTransform>() : nullptr;
    // Fewer than three outline points enclose no area to measure, so the actor keeps the fit it
    // came with.
    if (!frame || !rect || frame->closeOutline.count < 3) return actor;
    // The bounds start reversed so that the first point replaces both. This relies on outline
    // points being fractions of the picture, from 0 to 1.
    glm::vec2 low(1), high(0);
    for (std::size_t i = 0; i < frame->closeOutline.count; ++i) {
        low = glm::min(low, frame->closeOutline.points[i]);
        high = glm::max(high, frame->closeOutline.points[i]);
    }
    // The fractions become lengths in the content's rect: an outline from 0.25 to 0.75 on both
    // axes of a 200 by 200 picture shows 100 by 100.
    const glm::vec2 shown = (high - low) * rect->GetSize();
    const float longer = std::max(shown.x, shown.y);
    if (!(longer > 0)) return actor;
    const float factor = kShownPartFill * UIHelper::kActorAuthoredSize / longer;
    Node& node = content->GetNode();
    // The scale is set, not multiplied, so the one SetSimpleSpriteActorUIElement chose for the
    // whole picture no longer counts.
    node.SetLocalScale(glm::vec3(factor));
    // Offset of the shown part's middle from the pivot, after scaling. With an outline from 0.2 to
    // 0.6, pivot 0.5, width 100 and factor 2 it is (0.4 - 0.5) * 100 * 2 = -20, so the node moves
    // 20 to the right.
    const glm::vec2 centre = ((low + high) * 0.5f - rect->GetPivot()) * rect->GetSize() * factor;
    node.SetLocalPosition(glm::vec3(-centre, 0));
    return actor;
}

/// The creature whose screen model stands in for one that is not packed.
constexpr std::string_view kStandInNpcModel = "Npc_1041";

/// A creature's screen model, or the stand-in's when its own is not packed.
core::AssetUri NpcScreenModel(const design_data::ConfNpc& npc) {
    core::AssetUri own = catalog::ItemIds::GetNpcUIActorUri(npc.AssetPack);
    if (IsPacked(own)) return own;
    core::AssetUri standIn = catalog::ItemIds::GetNpcUIActorUri(kStandInNpcModel);
    if (!IsPacked(standIn)) return own;
    Log::Warning("creature {} has no screen model {}; the stand-in shows", npc.ID, own.AssetName());
    return standIn;
}

/// The button path's delay: the press feedback shows before the action runs.
Task<> DelayedClick(PlainCallback fn) {
    // The coroutine takes `fn` by value, so the callback lives in its frame throughout the wait.
    co_await Seconds{core::kAnimatedTapDelay};
    if (fn) fn();
}

/// The screen that a handler on this node belongs to: the owner itself, or the nearest screen
/// above the node.
Ref<BaseUI> ScreenOf(const Ref<Node>& target, const Object* owner) {
    // An owner that is itself a screen wins over the node's place in the tree. The cast is needed
    // because owners are passed as const while the handle is not.
    if (auto* screen = dynamic_cast<const BaseUI*>(owner)) return Ref<BaseUI>(const_cast<BaseUI*>(screen));
    return target ? target->GetInParent<BaseUI>() : Ref<BaseUI>();
}

/// A click that runs only while its screen is open: a tap's delayed action arriving after the
/// screen closed (a second quick tap on a closing dialog) is dropped.
PlainCallback WhileOpen(const Ref<Node>& target, const Object* owner, PlainCallback fn) {
    // The screen is looked up once, when the handler is attached; moving the node under another
    // screen later does not change which one is checked.
    Ref<BaseUI> screen = ScreenOf(target, owner);
    // A handler that belongs to no screen is returned as it came and runs without a check.
    if (!screen) return fn;
    return [screen, fn = std::move(fn)] {
        // Both tests are made when the click runs, since the screen may have gone or closed after
        // the handler was attached.
        if (screen && !screen->IsClosed()) fn();
    };
}

DataCallback WhileOpen(const Ref<Node>& target, const Object* owner, DataCallback fn) {
    Ref<BaseUI> screen = ScreenOf(target, owner);
    if (!screen) return fn;
    return [screen, fn = std::move(fn)](const EventSystemData& data) {
        if (screen && !screen->IsClosed()) fn(data);
    };
}

void PlayClickSound(const core::IAssetUri* sound) {
    // A null pointer and an empty asset name both mean a silent click.
    if (sound && !sound->AssetName().empty()) core::AudioManager::PlaySound(sound, false, 1);
}

}  // namespace

const core::IAssetUri* DefaultClickSound() {
    // The address of a static entry, so click handlers can store the pointer and use it later.
    return &Configure::Audio::ClickUri;
}

// AddEvent wraps just these kinds with the closed-screen check; handlers of other kinds run
// whatever the state of their screen.
bool IsClickKind(EventSystemType kind) {
    return kind == EventSystemType::Click || kind == EventSystemType::ClickAnim || kind == EventSystemType::ClickTap;
}

// --- Lookup and points ------------------------------------------------------------------------------

Ref<Node> UIHelper::FindChild(const Ref<Node>& parent, std::string_view childPath) {
    return core::FindTemplateChild(parent, childPath);
}

Ref<Node> UIHelper::FindOptionalChild(const Ref<Node>& parent, std::string_view childPath) {
    return core::FindOptionalTemplateChild(parent, childPath);
}

Ref<Component> UIHelper::GetComponent(const Ref<Node>& parent, std::string_view childPath, std::string_view typeName) {
    const Ref<Node> node = FindChild(parent, childPath);
    const ComponentType* type = ComponentTypes::Find(typeName);
    // A missing child and an unknown type name both give an empty result.
    if (!node || !type) return {};
    for (const auto& c : node->Components()) {
        const Component& component = *c;
        // typeid compares the exact dynamic type, so a component of a derived class is not found
        // under its base's name.
        if (component.IsAlive() && typeid(component) == *type->type) return Ref<Component>(c.get());
    }
    return {};
}

glm::vec2 UIHelper::ScreenPosToCanvasPos(const Ref<Node>& rect, glm::vec2 screenPos) {
    auto* r = rect ? rect->TryGet<RectTransform>() : nullptr;
    // Without a node or a RectTransform the result is (0, 0), the same value as a real point at
    // the origin.
    return r ? CanvasPoints::ScreenToCanvas(*r, screenPos) : glm::vec2(0);
}

glm::vec2 UIHelper::WorldPosToScreenPos(glm::vec3 worldPos) {
    return CanvasPoints::WorldToScreen(worldPos);
}

glm::vec2 UIHelper::WorldPosToCanvasPos(const Ref<Node>& rect, glm::vec3 worldPos) {
    return ScreenPosToCanvasPos(rect, WorldPosToScreenPos(worldPos));
}

// The result is the upright box in `space` that encloses the part. All four corners are converted,
// because under rotation any of them can be the outermost: a square of side 1 turned by 45 degrees
// needs a box about 1.41 wide.
Rect UIHelper::RectIn(const Node& space, const RectTransform& part) {
    const Rect box = part.GetRect();
    glm::vec2 low{0}, high{0};
    bool first = true;
    for (const glm::vec2 corner :
         {box.min, glm::vec2(box.min.x, box.Max().y), box.Max(), glm::vec2(box.Max().x, box.min.y)}) {
        const glm::vec2 at(space.WorldToLocal(part.LocalToWorld(glm::vec3(corner, 0))));
        // The first corner seeds both bounds. Otherwise the zeros they start with would count as a
        // point, and a part from 50 to 80 would give a box from 0 to 80.
        low = first ? at : glm::min(low, at);
        high = first ? at : glm::max(high, at);
        first = false;
    }
    return Rect{low, high - low};
}

// --- Touch and click --------------------------------------------------------------------------------

void UIHelper::AddEvent(const Ref<Node>& target, const Object* owner, DataCallback fn, EventSystemType kind) {
    if (!target || !fn) return;
    // Wrapping follows the test for an empty `fn`, because a wrapped callback no longer looks
    // empty.
    if (IsClickKind(kind)) fn = WhileOpen(target, owner, std::move(fn));
    // Callbacks that take event data go to the listener even on a node with a Button, as the
    // button's signal is connected here with handlers that take none.
    EventSystemListener::AddCallback(target, kind, owner, std::move(fn));
}

// Click and ClickAnim on a node with a Button go to the button's signal; ClickTap, the other kinds
// and nodes without a Button go to the listener. The removal methods clear both places for this
// reason.
void UIHelper::AddEvent(const Ref<Node>& target, const Object* owner, PlainCallback fn, EventSystemType kind) {
    if (!target || !fn) return;
    // The check is wrapped inside the delayed action, so it is made after the wait, just before
    // `fn` would run.
    if (IsClickKind(kind)) fn = WhileOpen(target, owner, std::move(fn));
    if (kind == EventSystemType::Click || kind == EventSystemType::ClickAnim) {
        if (auto* button = target->TryGet<Button>()) {
            // The owner must not be null on this path, as its lifeline is taken at once. The
            // lifeline goes with the delayed routine, which ties the waiting action to the owner.
            button->onClick.Connect(owner,
                                    [fn, life = owner->GetLifeline()] { Routines::Start(DelayedClick(fn), life); });
            if (kind == EventSystemType::ClickAnim) {
                // One press feedback: the handler's shrink replaces the button's own.
                button->SetPressScale(1);
                // The handler is created without a callback, for its shrink alone. The action
                // already hangs on the button, and adding it here as well would run it twice for
                // one tap.
                EventSystemListener::GetOrCreateHandler(target, EventSystemType::ClickAnim);
            }
            return;
        }
    }
    EventSystemListener::AddCallback(target, kind, owner, std::move(fn));
}

void UIHelper::AddClickEvent(const Ref<Node>& target, const Object* owner, PlainCallback fn,
                             const core::IAssetUri* sound, EventSystemType kind) {
    // An empty callback has to be refused here: once wrapped together with the sound it would pass
    // AddEvent's own test.
    if (!fn) return;
    // The sound is part of the wrapped action, so a closed screen silences it too, and on a Button
    // it plays after the delay. Only the pointer is kept, so the address must outlive the handler.
    AddEvent(target, owner, PlainCallback([sound, fn = std::move(fn)] {
                 PlayClickSound(sound);
                 fn();
             }),
             kind);
}

void UIHelper::AddEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                               DataCallback fn, EventSystemType kind) {
    AddEvent(FindChild(parent, childPath), owner, std::move(fn), kind);
}

void UIHelper::AddEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                               PlainCallback fn, EventSystemType kind) {
    AddEvent(FindChild(parent, childPath), owner, std::move(fn), kind);
}

void UIHelper::AddClickEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                    PlainCallback fn, const core::IAssetUri* sound, EventSystemType kind) {
    AddClickEvent(FindChild(parent, childPath), owner, std::move(fn), sound, kind);
}

void UIHelper::AddClickEventToChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                    DataCallback fn, const core::IAssetUri* sound, EventSystemType kind) {
    const Ref<Node> child = FindChild(parent, childPath);
    // As in AddClickEvent, `fn` is tested before the wrapping hides that it is empty.
    if (!child || !fn) return;
    DataCallback wrapped = [sound, fn = std::move(fn)](const EventSystemData& data) {
        PlayClickSound(sound);
        fn(data);
    };
    // With event data this reaches the listener directly, so sound and action come without the
    // button path's delay.
    AddEvent(child, owner, std::move(wrapped), kind);
}

void UIHelper::RemoveEvent(const Ref<Node>& target, const Object* owner, EventSystemType kind) {
    if (!target || !owner) return;
    // ClickTap is absent because AddEvent never connects that kind to the button.
    if (kind == EventSystemType::Click || kind == EventSystemType::ClickAnim)
        if (auto* button = target->TryGet<Button>()) button->onClick.DisconnectAll(owner);
    // This runs even when there is a Button, since callbacks with event data sit in the listener
    // in either case.
    EventSystemListener::RemoveCallbacksOf(target, kind, owner);
}

void UIHelper::RemoveEventFromChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                    EventSystemType kind) {
    RemoveEvent(FindChild(parent, childPath), owner, kind);
}

void UIHelper::RemoveAllEvent(const Ref<Node>& target, bool recursively) {
    if (!target) return;
    // Clear drops the handlers of every owner, where RemoveEvent disconnects those of one.
    if (auto* button = target->TryGet<Button>()) button->onClick.Clear();
    EventSystemListener::ClearCallback(target);
    if (!recursively) return;
    for (const auto& child : target->Children())
        if (child->IsAlive()) RemoveAllEvent(child->Self(), true);
}

// --- Visibility, children and touch -----------------------------------------------------------------

void UIHelper::SetActive(const Ref<Node>& node, bool value) {
    if (node) node->SetActive(value);
}

void UIHelper::SetActive(const Ref<Node>& parent, std::string_view childPath, bool value) {
    SetActive(FindChild(parent, childPath), value);
}

bool UIHelper::IsActive(const Ref<Node>& parent, std::string_view childPath) {
    const Ref<Node> child = FindChild(parent, childPath);
    // A missing child counts as inactive.
    return child && child->IsActiveSelf();
}

void UIHelper::EnableTouched(const Ref<Node>& node, bool value) {
    // Changes the node's own graphic only; graphics on its children keep their setting, and a node
    // without one is left as it is.
    if (auto* graphic = node ? node->TryGet<Graphic>() : nullptr) graphic->SetRaycastTarget(value);
}

void UIHelper::EnableTouched(const Ref<Node>& parent, std::string_view childPath, bool value) {
    EnableTouched(FindChild(parent, childPath), value);
}

void UIHelper::HideAllChildren(const Ref<Node>& parent) {
    if (!parent) return;
    for (const auto& child : parent->Children()) child->SetActive(false);
}

void UIHelper::RemoveAllChildren(const Ref<Node>& parent, bool recursively) {
    if (!parent) return;
    for (const auto& child : parent->Children()) {
        if (!child->IsAlive()) continue;
        // Works from the bottom up: a child's descendants are destroyed before the child itself.
        // `parent` stays.
        if (recursively) RemoveAllChildren(child->Self(), true);
        child->Destroy();
    }
}

// --- Materials, colour and layers -------------------------------------------------------------------

void UIHelper::EnableGray(Graphic& graphic, bool enabled) {
    // Turning grey off sets the default material, whatever the graphic used before it was greyed.
    graphic.SetMaterial(enabled ? Material::Grey : Material::Default);
}

void UIHelper::EnableGray(const Ref<Node>& node, bool enabled, bool recursively) {
    if (!node) return;
    // A node without a graphic is passed over, but the walk still goes on to its children.
    if (auto* graphic = node->TryGet<Graphic>()) EnableGray(*graphic, enabled);
    if (!recursively) return;
    for (const auto& child : node->Children())
        if (child->IsAlive()) EnableGray(child->Self(), enabled, true);
}

void UIHelper::ChangeColor(const Ref<Node>& node, const Color& color, bool recursively) {
    if (!node) return;
    auto* graphic = node->TryGet<Graphic>();
    // A node without a graphic ends the walk, so nothing below it is coloured, unlike in
    // EnableGray.
    if (!graphic) return;
    graphic->SetColor(color);
    if (!recursively) return;
    for (const auto& child : node->Children())
        if (child->IsAlive()) ChangeColor(child->Self(), color, true);
}

void UIHelper::AddCanvasLayer(const Ref<Node>& node, int order) {
    if (!node) return;
    // GetOrAdd lets a repeated call update the order on the same canvas instead of adding a second
    // one.
    auto canvas = node->GetOrAdd<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    node->GetOrAdd<GraphicRaycaster>();
}

// --- Text -------------------------------------------------------------------------------------------

void UIHelper::SetText(const Ref<Node>& node, std::string_view value) {
    // The node must exist and carry a Text; the path form below returns early when its child is
    // missing.
    node->Get<Text>()->SetText(std::string(value));
}

void UIHelper::SetText(const Ref<Node>& parent, std::string_view childPath, std::string_view value,
                       const core::IAssetUri* fontMaterial) {
    const Ref<Node> node = FindChild(parent, childPath);
    if (!node) return;
    auto label = node->Get<Text>();
    label->SetText(std::string(value));
    // The style comes after the text and is optional: a null `fontMaterial` leaves the label's
    // present one.
    if (fontMaterial) ReplaceRichTextColor(label, fontMaterial);
}

void UIHelper::ReplaceRichTextColor(const Ref<Text>& label, const core::IAssetUri* fontMaterial) {
    if (!label || !fontMaterial || fontMaterial->AssetName().empty()) return;
    // A colour style changes the look, not the size the label has now.
    const float size = label->GetFontSize();
    label->SetStyle(fontMaterial->AssetName());
    label->SetFontSize(size);
}

// Gives all labels the size of the one that has to shrink most. With limits 20 and 40 and labels
// that fit at 32 and 26, both end at 26. Empty entries are skipped in both passes.
void UIHelper::FitTextsAlike(std::span<const Ref<Text>> labels, float minSize, float maxSize) {
    float size = maxSize;
    for (const Ref<Text>& label : labels) {
        if (!label) continue;
        label->SetShrinkToFit(true, minSize, maxSize);
        // The layout is read after shrinking is switched on, so its font size is the one at which
        // this label fits.
        size = std::min(size, label->GetLayout().fontSize);
    }
    size = std::max(size, minSize);
    // Equal limits pin the size, so a label with room to spare does not grow back.
    for (const Ref<Text>& label : labels)
        if (label) label->SetShrinkToFit(true, size, size);
}

void UIHelper::SetTextColorByQuality(const Ref<Text>& label, int quality, bool needUnderlay) {
    const auto& table = needUnderlay ? Configure::Common::Font::QualityFontColorWithUnderlayMaterial
                                     : Configure::Common::Font::QualityFontColorMaterial;
    // Out-of-range qualities take the nearest end: in a table of 5, quality 7 uses index 4 and -1
    // uses index 0. The table must have at least one entry.
    const int index = std::clamp(quality, 0, static_cast<int>(table.size()) - 1);
    ReplaceRichTextColor(label, &table[static_cast<std::size_t>(index)]);
}

// Everything from a '<' to the next '>' counts as a tag, whatever it holds: "1<2 and 3>2" becomes
// "12".
std::string UIHelper::RemoveRichTextTag(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('>', open + 1);
        // A '<' that is never closed is plain text and is kept with the rest: "<b>Hi</b> 5<6"
        // becomes "Hi 5<6".
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

// --- Sprites and actors -----------------------------------------------------------------------------

void UIHelper::ReplaceSprite(const Ref<Image>& image, bool isNativeSize, const core::IAssetUri* sprite) {
    if (!image || !sprite) return;
    // An empty name is a request to clear the picture, whereas a null pointer above leaves the
    // image as it is.
    if (sprite->AssetName().empty()) {
        image->SetSprite("");
        return;
    }
    // A load that throws is logged and goes no further, so a single bad address does not break off
    // the caller's work on the screen.
    try {
        auto visitor = core::AssetManager::GetInstance().LoadAsset<SpriteFrame>(*sprite, !isNativeSize);
        core::ImageAssetHelper::SetSpriteAssetVisitor(image, std::move(visitor));
        if (isNativeSize) image->SetNativeSize();
    } catch (const std::exception& e) {
        Log::Warning("sprite {}/{} not shown: {}", sprite->AssetPackName(), sprite->AssetName(), e.what());
    }
}

// Replaces whatever the slot holds with one actor and returns it, or an empty handle when the
// target, the picture or the loaded instance is missing. The old content is gone by then in the
// last two cases, so a failed call leaves an empty slot.
Ref<Node> UIHelper::SetActorUIElement(const core::AssetUri& actor, const Ref<Node>& slot, std::string_view path,
                                      float customScale, UIActorAnchorType anchor) {
    const Ref<Node> target = path.empty() ? slot : FindChild(slot, path);
    if (!target) return {};
    // A slot filled for the first time holds no actor yet.
    if (const Ref<Node> old = FindOptionalChild(target, kActorContentName)) old->DestroyImmediate();
    RemoveAllChildren(target, true);

    // Elements whose screen look is their board picture have no screen template of their own.
    if (const int elementId = ElementIdOfUIActor(actor); elementId > 0 && !IsPacked(actor)) {
        const auto picture = ElementBoardPicture(elementId);
        if (!picture) {
            Log::Warning("element {} has no picture to show in a screen", elementId);
            return {};
        }
        // The target is already resolved, hence the empty path. The call may come back into this
        // method with the picture template, but only when that is packed, so this branch is not
        // entered a second time. The anchor has no part in this case.
        return FitShownPart(SetSimpleSpriteActorUIElement(*picture, target, {}, customScale));
    }

    Ref<Node> instance = core::AssetManager::GetInstance().LoadSceneObjectAsset(actor, target);
    if (!instance) return {};
    instance->SetLocalPosition(glm::vec3(0));
    instance->SetLocalRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 base(1);
    // Templates are drawn for a square of kActorAuthoredSize, and each axis is scaled on its own:
    // a slot twice that wide and just that high gives (2, 1). A slot without a RectTransform keeps
    // scale 1.
    if (auto* rect = target->TryGet<RectTransform>()) {
        const glm::vec2 size = rect->GetSize();
        base = glm::vec3(size.x / kActorAuthoredSize, size.y / kActorAuthoredSize, 1);
    }
    const glm::vec2 scale(base.x * customScale, base.y * customScale);
    instance->SetLocalScale(glm::vec3(scale, base.z));
    // The next call finds the actor to replace by this name.
    instance->SetName(std::string(kActorContentName));
    // The offset is in the template's own units, so it is multiplied by the scale to match the
    // actor's size in the slot. An actor without the info stays at the origin.
    if (anchor == UIActorAnchorType::Bottom)
        if (const auto* info = instance->TryGet<world::UIActorRuntimeInfo>())
            instance->SetLocalPosition(glm::vec3(info->BottomAnchorOffset * scale, 0));
    return instance;
}

Ref<Node> UIHelper::SetElementUIElement(const design_data::ConfElement& element, const Ref<Node>& slot,
                                        std::string_view path) {
    return SetActorUIElement(catalog::ItemIds::GetElementUIActorUri(element), slot, path);
}

Ref<Node> UIHelper::SetNpcActorUIElement(const design_data::ConfNpc& npc, const Ref<Node>& slot,
                                         std::string_view path) {
    return SetActorUIElement(NpcScreenModel(npc), slot, path);
}

Ref<Node> UIHelper::SetAnyActorUIElement(int id, const Ref<Node>& slot, std::string_view path, float customScale,
                                         UIActorAnchorType anchor) {
    std::optional<core::AssetUri> actor;
    // The id's kind picks the table, tried as element, creature, then box. An element or creature
    // id without a row yields no address from its table and falls through to the next test.
    if (const auto* element = catalog::ItemIds::IsElement(id) ? design_data::ConfElement::Get(id) : nullptr)
        actor = catalog::ItemIds::GetElementUIActorUri(*element);
    else if (const auto* npc = catalog::ItemIds::IsNpc(id) ? design_data::ConfNpc::Get(id) : nullptr)
        actor = NpcScreenModel(*npc);
    else if (catalog::ItemIds::IsBox(id))
        actor = catalog::ItemIds::GetBoxUIActorUri(id);
    if (actor) return SetActorUIElement(*actor, slot, path, customScale, anchor);
    // An id with nothing to show empties the slot, so the previous actor does not stay on view.
    RemoveAllChildren(path.empty() ? slot : FindChild(slot, path), true);
    return {};
}

Ref<Node> FitActorInSlot(const Ref<Node>& actor) {
    const auto* box = actor ? actor->TryGet<RectTransform>() : nullptr;
    if (!box) return actor;
    const glm::vec2 size = box->GetSize();
    const float longer = std::max(size.x, size.y);
    if (!(longer > 0)) return actor;
    // Capped at 1, so an actor is shrunk but never enlarged. If the authored size were 100, a box
    // of 50 by 200 would get 0.5 and one of 50 by 80 would stay as it is.
    const float fit = std::min(1.0f, UIHelper::kActorAuthoredSize / longer);
    // The fit multiplies the scale that placing the actor in the slot gave it, so this has to run
    // after the actor is placed.
    const glm::vec3 scale = actor->GetLocalScale() * glm::vec3(fit, fit, 1);
    actor->SetLocalScale(scale);
    // Distance from the pivot to the middle of the box. With the pivot at the feet (0.5, 0),
    // height 200 and scale 0.5 the middle lies 50 above, so the actor moves down by 50. The
    // position it had, a bottom anchor's offset included, is replaced.
    const glm::vec2 centre = (glm::vec2(0.5f) - box->GetPivot()) * size * glm::vec2(scale);
    actor->SetLocalPosition(glm::vec3(-centre, 0));
    return actor;
}

namespace {

/// The picture actor's own shape when no template of it is packed: a frame of the authored size
/// around one "Content" image, at the slot's origin, scaled as any actor.
Ref<Node> PlacePictureFrame(const Ref<Node>& slot, std::string_view path, float customScale) {
    // The clearing, the actor's name and the scaling match SetActorUIElement and have to stay in
    // step with it, as callers treat both results alike.
    const Ref<Node> target = path.empty() ? slot : UIHelper::FindChild(slot, path);
    if (!target) return {};
    // A slot filled for the first time holds no actor yet.
    if (const Ref<Node> old = UIHelper::FindOptionalChild(target, UIHelper::kActorContentName)) old->DestroyImmediate();
    UIHelper::RemoveAllChildren(target, true);
    Ref<Node> frame = Node::Create(std::string(UIHelper::kActorContentName), target);
    frame->Add<RectTransform>()->SetSizeDelta({UIHelper::kActorAuthoredSize, UIHelper::kActorAuthoredSize});
    // SetSimpleSpriteActorUIElement and FitShownPart look the image up under this name.
    Ref<Node> content = Node::Create("Content", frame);
    content->Add<RectTransform>();
    content->Add<Image>()->SetRaycastTarget(false);
    glm::vec2 base(1);
    if (auto* rect = target->TryGet<RectTransform>()) base = rect->GetSize() / UIHelper::kActorAuthoredSize;
    frame->SetLocalScale(glm::vec3(base * customScale, 1));
    return frame;
}

}  // namespace

Ref<Node> UIHelper::SetSimpleSpriteActorUIElement(const core::IAssetUri& sprite, const Ref<Node>& slot,
                                                  std::string_view path, float customScale,
                                                  SimpleSpriteActorRevealBenchmarkMode mode) {
    const core::AssetUri& frame = catalog::ResDefine::Common::SimpleSpriteUIActor;
    Ref<Node> actor = IsPacked(frame) ? SetActorUIElement(frame, slot, path, customScale)
                                      : PlacePictureFrame(slot, path, customScale);
    if (!actor) return {};
    auto content = GetComponent<Image>(actor, "Content");
    // An actor without a "Content" image is still returned, just without the picture.
    if (!content) return actor;
    // Native size is asked for because the factor below is worked out from the picture's own
    // measurements.
    ReplaceSprite(content, true, &sprite);
    const glm::vec2 size = content->GetNode().Get<RectTransform>()->GetSize();
    float factor = 1;
    // For a 200 by 100 picture and an authored size of 100, ModeLangSide gives 0.5 and the whole
    // picture fits, while ModeShortSide gives 1 and it overhangs at the sides. ModeX and ModeY
    // match that one side whatever the other is. Other modes keep factor 1.
    switch (mode) {
        case SimpleSpriteActorRevealBenchmarkMode::ModeLangSide:
            factor = kActorAuthoredSize / std::max(size.x, size.y);
            break;
        case SimpleSpriteActorRevealBenchmarkMode::ModeShortSide:
            factor = kActorAuthoredSize / std::min(size.x, size.y);
            break;
        case SimpleSpriteActorRevealBenchmarkMode::ModeX:
            factor = kActorAuthoredSize / size.x;
            break;
        case SimpleSpriteActorRevealBenchmarkMode::ModeY:
            factor = kActorAuthoredSize / size.y;
            break;
    }
    // A side of zero makes the division infinite; the content then keeps its scale. The factor
    // goes on the content, so the actor's own scale still reflects the slot.
    if (std::isfinite(factor)) content->GetNode().SetLocalScale(content->GetNode().GetLocalScale() * factor);
    return actor;
}

namespace {

/// The decimal id left when the mark is taken out of the icon; 0 when it is no number.
int IdAfterMark(std::string_view icon, std::string_view mark) {
    std::string rest(icon);
    // The mark must be present, since erasing from npos throws; callers test for it first.
    // "IconElement_1203" leaves "1203" and gives 1203, while "x_IconElement_5" leaves "x_5" and
    // gives 0.
    rest.erase(rest.find(mark), mark.size());
    int id = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    return error == std::errc() && end == rest.data() + rest.size() ? id : 0;
}

/// A marked icon whose id names nothing: the slot shows no stale picture of an earlier mission.
void NoMissionPicture(std::string_view icon, const Ref<Node>& slot) {
    Log::Warning("mission icon {} names nothing to show", icon);
    UIHelper::RemoveAllChildren(slot, true);
}

}  // namespace

// The mark inside the icon's name decides the kind of picture, tested as element, quest, then
// creature, and the first match ends the search. An icon with none of the marks leaves the slot
// untouched.
void UIHelper::SetMissionUIActor(std::string_view icon, const Ref<Node>& slot) {
    constexpr std::string_view kElementMark = "IconElement_", kQuestMark = "IconQuest_", kNpcMark = "Npc_";
    constexpr std::string_view kQuestBundle = "atlas/icon/quest";
    if (icon.find(kElementMark) != std::string_view::npos) {
        // An id that does not parse arrives as 0 and is looked up like any other, so it ends as
        // "nothing to show" when the table has no such row.
        if (const auto* element = design_data::ConfElement::Get(IdAfterMark(icon, kElementMark)))
            SetElementUIElement(*element, slot, {});
        else
            NoMissionPicture(icon, slot);
        return;
    }
    if (icon.find(kQuestMark) != std::string_view::npos) {
        // Quest pictures are addressed by the whole icon name, mark included, so no id is taken
        // out of it.
        const core::AssetUri picture(kQuestBundle, icon);
        if (IsPacked(picture))
            SetSimpleSpriteActorUIElement(picture, slot, {});
        else
            NoMissionPicture(icon, slot);
        return;
    }
    if (icon.find(kNpcMark) != std::string_view::npos) {
        // Of the three kinds only creatures go through FitActorInSlot, because their models can
        // rise out of the slot.
        if (const auto* npc = design_data::ConfNpc::Get(IdAfterMark(icon, kNpcMark)))
            FitActorInSlot(SetNpcActorUIElement(*npc, slot, {}));
        else
            NoMissionPicture(icon, slot);
        return;
    }
}

void UIHelper::ReplaceSkeletonModel(const Ref<Skeleton>& skeleton, std::string_view path, std::string_view name,
                                    std::string_view animationName) {
    if (!skeleton) return;
    // The rig's name is built from `name`: "hero" loads "hero_SkeletonData" from the bundle
    // `path`.
    const core::AssetUri rig(path, std::string(name) + "_SkeletonData");
    auto data = core::AssetManager::GetInstance().LoadAsset<Rig>(rig, false);
    core::SkeletonAnimationAssetHelper::SetSkeletonDataAsset(skeleton, std::move(data));
    // The order matters: the new data is set, the skeleton is rebuilt from it, and only then is
    // the animation started, so that its name is looked up in the new rig.
    skeleton->Reinitialize();
    skeleton->Play(animationName, true, 0);
}

}  // namespace torv::ui
