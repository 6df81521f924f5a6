#include "ui/helpers/ui_helper.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalog/res_define.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_visitor_helpers.h"
#include "core/audio/audio_manager.h"
#include "core/input/event_system_click_anim.h"
#include "design_data/constants/configure.h"
#include "engine/anim/skeleton.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/task/task.h"
#include "engine/text/text_styles.h"
#include "ui/core/base_ui.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/touch_event_helper.h"
#include "world/query/world_helper.h"

namespace torv::ui {

using core::EventSystemListener;
using design_data::Configure;

namespace {

/// The button path's delay: the press feedback shows before the action runs.
Task<> DelayedClick(PlainCallback fn) {
    co_await Seconds{core::kAnimatedTapDelay};
    if (fn) fn();
}

/// The screen that a handler on this node belongs to: the owner itself, or the nearest screen
/// above the node.
Ref<BaseUI> ScreenOf(const Ref<Node>& target, const Object* owner) {
    if (auto* screen = dynamic_cast<const BaseUI*>(owner)) return Ref<BaseUI>(const_cast<BaseUI*>(screen));
    return target ? target->GetInParent<BaseUI>() : Ref<BaseUI>();
}

/// A click that runs only while its screen is open: a tap's delayed action arriving after the
/// screen closed (a second quick tap on a closing dialog) is dropped.
PlainCallback WhileOpen(const Ref<Node>& target, const Object* owner, PlainCallback fn) {
    Ref<BaseUI> screen = ScreenOf(target, owner);
    if (!screen) return fn;
    return [screen, fn = std::move(fn)] {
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
    if (sound && !sound->AssetName().empty()) core::AudioManager::PlaySound(sound, false, 1);
}

}  // namespace

const core::IAssetUri* DefaultClickSound() {
    return &Configure::Audio::ClickUri;
}

bool IsClickKind(EventSystemType kind) {
    return kind == EventSystemType::Click || kind == EventSystemType::ClickAnim || kind == EventSystemType::ClickTap;
}

// --- Lookup and points ------------------------------------------------------------------------------

Ref<Node> UIHelper::FindChild(const Ref<Node>& parent, std::string_view childPath) {
    if (!parent) return {};
    Node* child = parent->TryFind(childPath);
    return child ? child->Self() : Ref<Node>();
}

Ref<Component> UIHelper::GetComponent(const Ref<Node>& parent, std::string_view childPath, std::string_view typeName) {
    const Ref<Node> node = FindChild(parent, childPath);
    const ComponentType* type = ComponentTypes::Find(typeName);
    if (!node || !type) return {};
    for (const auto& c : node->Components()) {
        const Component& component = *c;
        if (component.IsAlive() && typeid(component) == *type->type) return Ref<Component>(c.get());
    }
    return {};
}

glm::vec2 UIHelper::ScreenPosToCanvasPos(const Ref<Node>& rect, glm::vec2 screenPos) {
    auto* r = rect ? rect->TryGet<RectTransform>() : nullptr;
    return r ? CanvasPoints::ScreenToCanvas(*r, screenPos) : glm::vec2(0);
}

glm::vec2 UIHelper::WorldPosToScreenPos(glm::vec3 worldPos) {
    return CanvasPoints::WorldToScreen(worldPos);
}

glm::vec2 UIHelper::WorldPosToCanvasPos(const Ref<Node>& rect, glm::vec3 worldPos) {
    return ScreenPosToCanvasPos(rect, WorldPosToScreenPos(worldPos));
}

// --- Touch and click --------------------------------------------------------------------------------

void UIHelper::AddEvent(const Ref<Node>& target, const Object* owner, DataCallback fn, EventSystemType kind) {
    if (!target || !fn) return;
    if (IsClickKind(kind)) fn = WhileOpen(target, owner, std::move(fn));
    EventSystemListener::AddCallback(target, kind, owner, std::move(fn));
}

void UIHelper::AddEvent(const Ref<Node>& target, const Object* owner, PlainCallback fn, EventSystemType kind) {
    if (!target || !fn) return;
    if (IsClickKind(kind)) fn = WhileOpen(target, owner, std::move(fn));
    if (kind == EventSystemType::Click || kind == EventSystemType::ClickAnim) {
        if (auto* button = target->TryGet<Button>()) {
            button->onClick.Connect(owner,
                                    [fn, life = owner->GetLifeline()] { Routines::Start(DelayedClick(fn), life); });
            if (kind == EventSystemType::ClickAnim) {
                // One press feedback: the handler's shrink replaces the button's own.
                button->SetPressScale(1);
                EventSystemListener::GetOrCreateHandler(target, EventSystemType::ClickAnim);
            }
            return;
        }
    }
    EventSystemListener::AddCallback(target, kind, owner, std::move(fn));
}

void UIHelper::AddClickEvent(const Ref<Node>& target, const Object* owner, PlainCallback fn,
                             const core::IAssetUri* sound, EventSystemType kind) {
    if (!fn) return;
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
    if (!child || !fn) return;
    DataCallback wrapped = [sound, fn = std::move(fn)](const EventSystemData& data) {
        PlayClickSound(sound);
        fn(data);
    };
    AddEvent(child, owner, std::move(wrapped), kind);
}

void UIHelper::RemoveEvent(const Ref<Node>& target, const Object* owner, EventSystemType kind) {
    if (!target || !owner) return;
    if (kind == EventSystemType::Click || kind == EventSystemType::ClickAnim)
        if (auto* button = target->TryGet<Button>()) button->onClick.DisconnectAll(owner);
    EventSystemListener::RemoveCallbacksOf(target, kind, owner);
}

void UIHelper::RemoveEventFromChild(const Ref<Node>& parent, std::string_view childPath, const Object* owner,
                                    EventSystemType kind) {
    RemoveEvent(FindChild(parent, childPath), owner, kind);
}

void UIHelper::RemoveAllEvent(const Ref<Node>& target, bool recursively) {
    if (!target) return;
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
    return child && child->IsActiveSelf();
}

void UIHelper::EnableTouched(const Ref<Node>& node, bool value) {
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
        if (recursively) RemoveAllChildren(child->Self(), true);
        child->Destroy();
    }
}

// --- Materials, colour and layers -------------------------------------------------------------------

void UIHelper::EnableGray(Graphic& graphic, bool enabled) {
    graphic.SetMaterial(enabled ? Material::Grey : Material::Default);
}

void UIHelper::EnableGray(const Ref<Node>& node, bool enabled, bool recursively) {
    if (!node) return;
    if (auto* graphic = node->TryGet<Graphic>()) EnableGray(*graphic, enabled);
    if (!recursively) return;
    for (const auto& child : node->Children())
        if (child->IsAlive()) EnableGray(child->Self(), enabled, true);
}

void UIHelper::ChangeColor(const Ref<Node>& node, const Color& color, bool recursively) {
    if (!node) return;
    auto* graphic = node->TryGet<Graphic>();
    if (!graphic) return;
    graphic->SetColor(color);
    if (!recursively) return;
    for (const auto& child : node->Children())
        if (child->IsAlive()) ChangeColor(child->Self(), color, true);
}

void UIHelper::AddCanvasLayer(const Ref<Node>& node, int order) {
    if (!node) return;
    auto canvas = node->GetOrAdd<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    node->GetOrAdd<GraphicRaycaster>();
}

// --- Text -------------------------------------------------------------------------------------------

void UIHelper::SetText(const Ref<Node>& node, std::string_view value) {
    node->Get<Text>()->SetText(std::string(value));
}

void UIHelper::SetText(const Ref<Node>& parent, std::string_view childPath, std::string_view value,
                       const core::IAssetUri* fontMaterial) {
    auto label = parent->Find(childPath)->Get<Text>();
    label->SetText(std::string(value));
    if (fontMaterial) ReplaceRichTextColor(label, fontMaterial);
}

void UIHelper::ReplaceRichTextColor(const Ref<Text>& label, const core::IAssetUri* fontMaterial) {
    if (!label || !fontMaterial || fontMaterial->AssetName().empty()) return;
    // A colour style changes the look, not the size the label has now.
    const float size = label->GetFontSize();
    label->SetStyle(fontMaterial->AssetName());
    label->SetFontSize(size);
}

void UIHelper::SetTextColorByQuality(const Ref<Text>& label, int quality, bool needUnderlay) {
    const auto& table = needUnderlay ? Configure::Common::Font::QualityFontColorWithUnderlayMaterial
                                     : Configure::Common::Font::QualityFontColorMaterial;
    const int index = std::clamp(quality, 0, static_cast<int>(table.size()) - 1);
    ReplaceRichTextColor(label, &table[static_cast<std::size_t>(index)]);
}

std::string UIHelper::RemoveRichTextTag(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('>', open + 1);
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
    if (sprite->AssetName().empty()) {
        image->SetSprite("");
        return;
    }
    try {
        auto visitor = core::AssetManager::GetInstance().LoadAsset<SpriteFrame>(*sprite, !isNativeSize);
        core::ImageAssetHelper::SetSpriteAssetVisitor(image, std::move(visitor));
        if (isNativeSize) image->SetNativeSize();
    } catch (const std::exception& e) {
        Log::Warning("sprite {}/{} not shown: {}", sprite->AssetPackName(), sprite->AssetName(), e.what());
    }
}

Ref<Node> UIHelper::SetActorUIElement(const core::AssetUri& actor, const Ref<Node>& slot, std::string_view path,
                                      float customScale, UIActorAnchorType anchor) {
    const Ref<Node> target = path.empty() ? slot : FindChild(slot, path);
    if (!target) return {};
    RemoveAllChildren(target, true);

    Ref<Node> instance = core::AssetManager::GetInstance().LoadSceneObjectAsset(actor, target);
    if (!instance) return {};
    instance->SetLocalPosition(glm::vec3(0));
    instance->SetLocalRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 base(1);
    if (auto* rect = target->TryGet<RectTransform>()) {
        const glm::vec2 size = rect->GetSize();
        base = glm::vec3(size.x / kActorAuthoredSize, size.y / kActorAuthoredSize, 1);
    }
    instance->SetLocalScale(glm::vec3(base.x * customScale, base.y * customScale, base.z));
    instance->SetName(std::string(kActorContentName));
    // TODO(world): the bottom anchor reads the actor's runtime info (its bottom offset).
    static_cast<void>(anchor);
    return instance;
}

Ref<Node> UIHelper::SetSimpleSpriteActorUIElement(const core::IAssetUri& sprite, const Ref<Node>& slot,
                                                  std::string_view path, float customScale,
                                                  SimpleSpriteActorRevealBenchmarkMode mode) {
    const Ref<Node> actor = SetActorUIElement(catalog::ResDefine::Common::SimpleSpriteUIActor, slot, path, customScale);
    if (!actor) return {};
    auto content = GetComponent<Image>(actor, "Content");
    if (!content) return actor;
    ReplaceSprite(content, true, &sprite);
    const glm::vec2 size = content->GetNode().Get<RectTransform>()->GetSize();
    float factor = 1;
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
    if (std::isfinite(factor)) content->GetNode().SetLocalScale(content->GetNode().GetLocalScale() * factor);
    return actor;
}

void UIHelper::SetMissionUIActor(std::string_view icon, const Ref<Node>& slot) {
    constexpr std::string_view kElementMark = "IconElement_", kQuestMark = "IconQuest_", kNpcMark = "Npc_";
    constexpr std::string_view kQuestBundle = "atlas/icon/quest";
    if (icon.find(kElementMark) != std::string_view::npos) {
        // TODO(world): the element's actor, as the world helper names it for the id after the mark.
        return;
    }
    if (icon.find(kQuestMark) != std::string_view::npos) {
        SetSimpleSpriteActorUIElement(core::AssetUri(kQuestBundle, icon), slot, {});
        return;
    }
    if (const auto at = icon.find(kNpcMark); at != std::string_view::npos) {
        int npcId = 0;
        const std::string_view digits = icon.substr(at + kNpcMark.size());
        std::from_chars(digits.data(), digits.data() + digits.size(), npcId);
        if (core::AssetUri uri; world::WorldHelper::GetNpcUiActorUri(npcId, uri)) SetActorUIElement(uri, slot, {});
        return;
    }
}

void UIHelper::ReplaceSkeletonModel(const Ref<Skeleton>& skeleton, std::string_view path, std::string_view name,
                                    std::string_view animationName) {
    if (!skeleton) return;
    const core::AssetUri rig(path, std::string(name) + "_SkeletonData");
    auto data = core::AssetManager::GetInstance().LoadAsset<Rig>(rig, false);
    core::SkeletonAnimationAssetHelper::SetSkeletonDataAsset(skeleton, std::move(data));
    skeleton->Reinitialize();
    skeleton->Play(animationName, true, 0);
}

}  // namespace torv::ui
