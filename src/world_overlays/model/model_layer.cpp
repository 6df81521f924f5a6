/*
 * Keeps a pool of live models on a stage far from the map and films them into one texture.
 * SetImage finds or fills a cell and returns its index, which the caller passes to Draw and
 * finally to UnsetImage. The index fixes both where the model stands and which part of the texture
 * shows it, so GetCellPoint and GetRect must agree. Cells are counted by users, and the first Draw
 * of a frame triggers the filming for the others.
 */
#include "world_overlays/model/model_layer.h"

#include <algorithm>
#include <string>

#include "catalog/npc_uri.h"
#include "core/framework/entity/template_child.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/skeleton.h"
#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "world/element/actor/element_actor.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/world_factory.h"
#include "world/npc/entity/base_npc.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/records/npc_records.h"

namespace torv::world_overlays {

namespace {

/// Half the texture, in pixels: the stage's origin is the texture's centre.
constexpr float kHalfW = ModelLayer::kTextureW / 2.0f;
constexpr float kHalfH = ModelLayer::kTextureH / 2.0f;
/// An element stands half a unit above its cell's bottom edge.
constexpr float kElementRise = 0.5f;
constexpr float kModelDepth = -2.0f;
/// The film clears to transparent white, so soft edges stay light.
constexpr Color kClear{1, 1, 1, 0};
constexpr std::string_view kIdleClip = "idle";

// Holds null until Instance fills it, so Reset can look for a stage without making one.
std::unique_ptr<ModelLayer>& TheInstance() {
    static std::unique_ptr<ModelLayer> instance;
    return instance;
}

// This helper and the next differ only in the lookup they use; both do nothing when it finds no
// child.
void Hide(const Ref<Node>& root, std::string_view path) {
    if (const Ref<Node> child = core::FindTemplateChild(root, path)) child->SetActive(false);
}

void HideIfPresent(const Ref<Node>& root, std::string_view path) {
    if (const Ref<Node> child = core::FindOptionalTemplateChild(root, path)) child->SetActive(false);
}

}  // namespace

ModelLayer& ModelLayer::Instance() {
    auto& instance = TheInstance();
    if (!instance) instance = std::make_unique<ModelLayer>();
    return *instance;
}

// Cell indices handed out before this mean nothing to the next instance.
void ModelLayer::Reset() {
    auto& instance = TheInstance();
    if (!instance) return;
    for (PosItem& cell : instance->_posItems)
        if (cell.entity) cell.entity->Dispose();
    if (instance->_transform) instance->_transform->Destroy();
    instance.reset();
}

void ModelLayer::Create() {
    if (_transform) return;
    // A stage lost with its scene (a restart) takes its models with it.
    for (PosItem& cell : _posItems)
        if (cell.entity) cell.entity->Dispose();
    _posItems.clear();
    _transform = Node::Create("ModelLayer");
    _transform->SetWorldPosition(glm::vec3(kStageOrigin, 0));
    // Lets a rebuilt stage be filmed even in a frame in which the old one already was.
    _renderedFrame = -1;
}

// Cells run left to right, then down. Index 8 is column 2, row 1, which gives (400, 216, 200,
// 216).
glm::vec4 ModelLayer::GetRect(int index) {
    const int column = index % CountW;
    const int row = index / CountW;
    return {static_cast<float>(ElementW * column), static_cast<float>(ElementH * row), static_cast<float>(ElementW),
            static_cast<float>(ElementH)};
}

// Bottom centre of the cell relative to the stage's origin, with y turned from downward pixels to
// upward units. Cell 8 has its centre at x 500 and its bottom at 432, so the point is ((500 - 600)
// / 100, (648 - 432) / 100) = (-1, 2.16).
glm::vec2 ModelLayer::GetCellPoint(int index) {
    const glm::vec4 rect = GetRect(index);
    const float centreX = rect.x + rect.z / 2;
    const float bottomFromTop = rect.y + rect.w;
    return {(centreX - kHalfW) / kPixelsPerUnit, (kHalfH - bottomFromTop) / kPixelsPerUnit};
}

// Prefers a cell already showing the id, then the first emptied one, then a new one at the end. A
// result equal to the size of the list means the caller has to append the cell.
int ModelLayer::FindValidPos(int elementID) const {
    for (std::size_t i = 0; i < _posItems.size(); ++i)
        if (_posItems[i].entity && _posItems[i].id == elementID) return static_cast<int>(i);
    for (std::size_t i = 0; i < _posItems.size(); ++i)
        if (!_posItems[i].entity) return static_cast<int>(i);
    if (_posItems.size() >= static_cast<std::size_t>(kCellCount)) return InvalidID;
    return static_cast<int>(_posItems.size());
}

int ModelLayer::SetImage(int elementID) {
    Create();
    const int mid = FindValidPos(elementID);
    if (mid == InvalidID) return InvalidID;
    if (mid == static_cast<int>(_posItems.size())) _posItems.emplace_back();
    // Another image already shows this id, so its model is shared and none is created.
    if (_posItems[mid].refCount > 0) {
        ++_posItems[mid].refCount;
        return mid;
    }
    const glm::vec2 point = GetCellPoint(mid);
    auto entity =
        world::WorldHelper::IsElement(elementID) ? CreateElement(elementID, point) : CreateNPC(elementID, point);
    // A cell appended above stays in the list, empty and with no users, and a later search picks
    // it up.
    if (!entity) return InvalidID;
    return AllocPos(mid, std::move(entity));
}

int ModelLayer::AllocPos(int mid, std::shared_ptr<world::WorldBaseEntity> entity) {
    PosItem& cell = _posItems[mid];
    // A cell never swaps its model for another while it holds one.
    if (cell.entity && cell.entity != entity) return InvalidID;
    // The id is read from the model itself and is what FindValidPos later compares; it stays 0 for
    // an entity of neither kind.
    int id = 0;
    if (auto element = std::dynamic_pointer_cast<world::ElementMainEntity>(entity))
        id = element->ElementID;
    else if (auto npc = std::dynamic_pointer_cast<world::BaseNpc>(entity))
        id = npc->NpcID();
    cell.entity = std::move(entity);
    cell.id = id;
    ++cell.refCount;
    return mid;
}

void ModelLayer::UnsetImage(int mid) {
    ReleasePos(mid);
}

void ModelLayer::ReleasePos(int mid) {
    if (mid < 0 || mid >= static_cast<int>(_posItems.size())) return;
    PosItem& cell = _posItems[mid];
    // Extra releases end here, so the count cannot drop below zero.
    if (cell.refCount <= 0) return;
    if (--cell.refCount > 0) return;
    if (cell.entity) {
        if (const Ref<Node>& node = cell.entity->GetTransform()) node->Destroy();
        cell.entity->Dispose();
    }
    // The cell is emptied, not erased: erasing would shift the later cells and break the indices
    // other images hold.
    cell = PosItem{};
}

// Returns null when the tables have no row or the row names no asset pack. The model gets a record
// created here for display and is not placed on any map.
std::shared_ptr<world::WorldBaseEntity> ModelLayer::CreateElement(int elementID, glm::vec2 localPosition) {
    const auto* row = design_data::ConfElement::Get(elementID);
    if (!row || row->AssetPack.empty()) return nullptr;
    const core::AssetUri uri = design_data::Configure::Map::GetMapElementModel(row->AssetPack);
    const std::string name = "Element<" + std::to_string(elementID) + ">";
    Ref<Node> node = world::WorldFactory::CreateObject(uri.AssetPackName(), uri.AssetName(), name, _transform);
    // The parts an element's view adds to its template, the outline among them.
    world::ElementActor::EnsureParts(node);
    auto info = std::make_shared<world::ElementInfo>(elementID, world::ItemFrom::None, "", false);
    auto element = std::make_shared<world::ElementMainEntity>(name, node, nullptr, info, core::WorldLocation({0, 0}));
    node->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Shrunk to the cell's width by its outline, never enlarged.
    float scale = 1;
    if (const Ref<Node> highlight = core::FindTemplateChild(node, "highlight"))
        if (auto* sprite = highlight->TryGet<SpriteRenderer>(); sprite && !sprite->GetSprite().empty()) {
            // An outline 2.5 units wide is 250 pixels and gives 200 / 250 = 0.8; one of 1.5 units
            // would give more than 1 and stays at 1.
            const float width = sprite->GetSize().x * kPixelsPerUnit;
            if (width > 0) scale = std::min(ElementW / width, 1.0f);
        }
    node->SetLocalScale(glm::vec3(scale));
    node->SetLocalPosition(glm::vec3(localPosition + glm::vec2(0, kElementRise), kModelDepth));
    if (const Ref<Node> base = core::FindTemplateChild(node, "base")) {
        const glm::vec3 p = base->GetLocalPosition();
        // Drops the template's sideways offset so that the body stands over the middle of the
        // cell.
        base->SetLocalPosition({0, p.y, p.z});
    }
    // Hidden only now, after its sprite has served to measure the scale.
    Hide(node, "highlight");
    HideIfPresent(node, "base/renderer1");
    return element;
}

// Unlike an element, a creature is not shrunk to the cell and stands right on its bottom edge.
// Without a skeleton on its base it is still shown, just not animated.
std::shared_ptr<world::WorldBaseEntity> ModelLayer::CreateNPC(int npcID, glm::vec2 localPosition) {
    const auto* row = design_data::ConfNpc::Get(npcID);
    if (!row) return nullptr;
    const core::AssetUri uri = catalog::NpcTemplateUri(row->AssetPack);
    const std::string name = "Npc" + std::to_string(npcID);
    Ref<Node> node = world::WorldFactory::CreateObject(uri.AssetPackName(), uri.AssetName(), name, _transform);
    auto info = std::make_shared<world::BaseNpcInfo>(0, npcID, "", localPosition, world::ItemFrom::None, "");
    auto npc = std::make_shared<world::BaseNpc>(name, node, nullptr, info, std::span<const float>{});
    node->SetLocalRotation(glm::quat(1, 0, 0, 0));
    node->SetLocalScale(glm::vec3(1));
    node->SetLocalPosition(glm::vec3(localPosition, kModelDepth));
    HideIfPresent(node, "Canvas");
    Hide(node, "highlight");
    if (const Ref<Node> base = core::FindTemplateChild(node, "base"))
        if (auto* skeleton = base->TryGet<Skeleton>()) skeleton->Play(kIdleClip, true);
    return npc;
}

void ModelLayer::Render() {
    if (!_transform || _renderedFrame == Clock::FrameCount()) return;
    Renderer* renderer = Renderer::Get();
    if (!renderer) return;  // no window: nothing is drawn
    // Marked only once a renderer exists, so a call without one does not use up the frame.
    _renderedFrame = Clock::FrameCount();
    if (!_texture) _texture = std::make_unique<RenderTexture>(kLayerName, glm::ivec2(kTextureW, kTextureH));
    const glm::vec2 origin = glm::vec2(_transform->GetWorldPosition());
    // 6 by 6.48 units, half the texture at 100 pixels to the unit, so one texture pixel covers one
    // stage pixel and the cell rectangles fit.
    const glm::vec2 half(kHalfW / kPixelsPerUnit, kHalfH / kPixelsPerUnit);
    renderer->RenderSubtree(*_transform, ViewRect{origin - half, origin + half}, *_texture, kClear);
}

void ModelLayer::Draw(RawImage& rawimage, int mid) {
    if (mid < 0 || mid >= static_cast<int>(_posItems.size()) || !_posItems[mid].entity) return;
    Render();
    // Still null if no renderer has been there so far; the image is then left as it was.
    if (!_texture) return;
    // For cell 8 the corners below come to u 400 / 1200 = 0.333 and v 1 - 216 / 1296 = 0.833, then
    // u 0.5 and v 0.667.
    const glm::vec4 rect = GetRect(mid);
    const glm::vec2 size(kTextureW, kTextureH);
    rawimage.SetTexture(&_texture->GetTexture());
    // The target's rows run bottom up: a row counted from the top is at v = 1 - row / height.
    rawimage.SetUvRect({rect.x / size.x, 1.0f - rect.y / size.y},
                       {(rect.x + rect.z) / size.x, 1.0f - (rect.y + rect.w) / size.y});
}

}  // namespace torv::world_overlays
