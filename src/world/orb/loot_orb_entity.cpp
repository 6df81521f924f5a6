/*
 * Runs one loot orb in the world: its bubble shows the held items in turn, it can be moved or
 * thrown, and a click releases what it holds. The item list in Info is the source of truth; a
 * sorted list of ids is derived from it and must be rebuilt when items leave. Tick drives the
 * display and the inertia, and movement ends by writing the position back to the record. The orb
 * does not remove itself when emptied but sets _dead. Moves and clicks get the orb's shared
 * pointer from its layer.
 */
#include "world/orb/loot_orb_entity.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/input/touch_system.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/anim/tween.h"
#include "engine/canvas/text.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "screens/world/screen_room.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/actor_helper.h"
#include "world/element/anim/element_anim_helper.h"
#include "world/labels/label_helper.h"
#include "world/map/map_entity.h"
#include "world/motion/inertial_move_controller.h"
#include "world/motion/none_linear_move_controller.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"

namespace torv::world_overlays {

namespace {

/// Where the missing-space notice and the open burst stand above the orb.
constexpr glm::vec2 kAboveOrb{0, 1};

/// Every picture of a shown item sorts with the bubble, in the bubble's own tree order.
void SetSorting(const Ref<Node>& node, int order) {
    if (!node) return;
    std::vector<Drawable*> drawables;
    node->CollectInChildren(drawables, true);
    for (Drawable* d : drawables) d->SetSortingOrder(order);
}

// An id in neither table ranks as 0.
int QualityOf(int id) {
    if (const auto* element = design_data::ConfElement::Get(id)) return element->QualityID;
    if (const auto* npc = design_data::ConfNpc::Get(id)) return npc->QualityID;
    return 0;
}

}  // namespace

// Info must not be null, as it is read without a check. Child nodes may be missing, so later uses
// test them first.
LootOrbEntity::LootOrbEntity(Ref<Node> trans, world::LootOrbLayer* layer, std::shared_ptr<world::LootOrbInfo> info)
    : WorldBaseEntity("LootOrb", std::move(trans)), Info(std::move(info)), _layer(layer) {
    IsAttachLayer = true;
    if (GetTransform()) {
        _ball = FindChild("ball");
        _highlightObj = FindChild("highlight");
        _shadowObj = FindChild("shadow");
        _canvas = FindChild("Canvas");
        // Tick shifts the canvas sideways, so its resting place is taken here, before the first
        // shift, and handed back to every later one.
        if (_canvas) _canvasRest = _canvas->GetLocalPosition();
        _elementActorTrans = FindChild("ball/element");
        _npcActorTrans = FindChild("ball/npc");
    }
    if (_ball) {
        // The ball's offset from the orb's root; OnClick adds it so that items fly out of the
        // ball.
        _ballPosition = glm::vec2(_ball->GetLocalPosition());
        if (const auto* sprite = _ball->TryGet<SpriteRenderer>()) _orbDefaultOrder = sprite->GetSortingOrder();
    }
    // Taken before any bounce runs, so that it is the scale at rest.
    if (_elementActorTrans) _elementScale = _elementActorTrans->GetLocalScale();
    RefreshDisplayList();
    if (Info->OrbNameKey.empty()) {
        if (_canvas) _canvas->SetActive(false);
    } else {
        SetNameID(Info->OrbNameKey);
    }
    // The surround of the orb's quality, for its whole life.
    const auto& loops = design_data::Configure::Effect::World::OrbLevelUri;
    // A quality beyond the list of effects uses the last one.
    const auto quality = std::min<std::size_t>(static_cast<std::size_t>(Info->Quality), loops.size() - 1);
    if (_ball && world::WorldHelper::IsEffectPacked(loops[quality]))
        _loopSfx = core::SfxManager::PlayParticleSfx(_ball, &loops[quality], true);
    // Behind what the bubble holds: the glow would wash the item out.
    if (_loopSfx && _loopSfx->GetTransform()) _loopSfx->GetTransform()->SetAsFirstSibling();
    ChangeElementDisplay();
    Highlight(false);
}

// The key goes into the record even when there is no canvas to show it. An empty key changes
// nothing and does not hide an existing name.
void LootOrbEntity::SetNameID(const std::string& key) {
    if (key.empty()) return;
    Info->OrbNameKey = key;
    if (!_canvas) return;
    _canvas->SetActive(true);
    if (const Ref<Node> name = core::FindTemplateChild(_canvas, "Name"))
        if (auto* text = name->TryGet<Text>()) text->SetText(design_data::Lang::Get(key));
}

// Highlight and shadow replace each other, so exactly one of the two is switched on.
void LootOrbEntity::Highlight(bool enabled) {
    if (_highlightObj) _highlightObj->SetActive(enabled);
    if (_shadowObj) _shadowObj->SetActive(!enabled);
}

void LootOrbEntity::PlayAppearAnim() {
    if (!_ball) return;
    // Ends a running tween first, so that two do not drive the ball at once.
    Tweens::Kill(*_ball);
    world::ElementAnimHelper::AppearAnim(_ball, glm::vec3(1));
}

LootOrbEntity::~LootOrbEntity() {
    UnRegisterTouch();
}

// Can run more than once: the touch pointer is reset and the effect pointer is exchanged for null,
// so neither is released twice.
void LootOrbEntity::Dispose() {
    if (_ball) Tweens::Kill(*_ball);
    UnRegisterTouch();
    StopMoving();
    if (auto sfx = std::exchange(_loopSfx, nullptr)) core::SfxManager::StopSfx(sfx, true);
    WorldBaseEntity::Dispose();
}

// A repeated call returns the toucher already registered. Without a transform the result is null.
std::shared_ptr<core::TouchEntity> LootOrbEntity::RegisterTouch() {
    if (_touch || !GetTransform()) return _touch;
    const Ref<Node> area = _ball ? _ball : GetTransform();
    // A collider already on the node is kept; a box is added only when there is none.
    if (!area->TryGet<Collider2D>()) area->Add<BoxCollider2D>()->SetSize(glm::vec2(kTouchSize));
    _touch = core::TouchSystem::Instance().RegisterToucher(area, true, true);
    return _touch;
}

void LootOrbEntity::UnRegisterTouch() {
    if (!_touch) return;
    core::TouchSystem::Instance().UnregisterToucher(_touch);
    _touch.reset();
}

void LootOrbEntity::MoveTo(glm::vec2 position) {
    const auto self = _layer->Find(this);
    // The orb must already be held by its layer; otherwise no shared pointer exists for the
    // controller and the move is skipped.
    if (!self) return;
    // Stops a throw in progress, which would otherwise pull against the move.
    if (_inertia) _inertia->Apply(glm::vec2(0));
    if (!_mover) _mover = std::make_unique<world::NoneLinearMoveController>(self, kDefaultEase);
    // The callback sits in a controller the orb owns, so a strong pointer here could keep the orb
    // alive through itself.
    std::weak_ptr<LootOrbEntity> weak = self;
    _mover->MoveTo(position, kMoveTime, [weak](bool) {
        if (auto orb = weak.lock()) orb->OnMoved();
    });
}

void LootOrbEntity::ApplyInertial(glm::vec2 velocity) {
    const auto self = _layer->Find(this);
    if (!self) return;
    if (!_inertia) {
        glm::vec4 limit{-1e6f, -1e6f, 1e6f, 1e6f};
        const world::MapEntity* map = world::WorldManager::GetMap();
        if (const world::CameraOperator* camera = map ? map->GetCameraOperator() : nullptr) {
            const glm::vec4 r = camera->ElementPositionLimit();
            // The camera gives a corner and a size, the controller takes two corners: (-10, -5,
            // 20, 10) becomes (-10, -5, 10, 5). With no camera the limit stays so wide that it
            // hardly binds.
            limit = {r.x, r.y, r.x + r.z, r.y + r.w};
        }
        std::weak_ptr<LootOrbEntity> weak = self;
        // Built on the first throw and then reused, so the limit of that moment stays in force.
        _inertia = std::make_unique<world::InertialMoveController>(self, limit, [weak] {
            if (auto orb = weak.lock()) orb->OnMoved();
        });
    }
    _inertia->Apply(velocity);
}

void LootOrbEntity::StopMoving() {
    if (_mover) _mover->Stop();
    if (_inertia && _inertia->IsMoving()) _inertia->Apply(glm::vec2(0));
}

// Both controllers report here, which keeps the record's position in step with where the orb came
// to rest.
void LootOrbEntity::OnMoved() {
    if (Info && GetTransform()) Info->SetPosition(GetPosition());
}

// An insertion sort on ids; the strict comparison keeps ties in order. Qualities 1, 3, 2 become 3,
// 2, 1. Info->ItemList itself is not reordered.
void LootOrbEntity::RefreshDisplayList() {
    _sortItemList.clear();
    for (const auto& item : Info->ItemList)
        if (item) _sortItemList.push_back(item->Id);
    // Highest quality first; equal qualities keep their item order.
    for (std::size_t i = 1; i < _sortItemList.size(); ++i)
        for (std::size_t j = i; j > 0 && QualityOf(_sortItemList[j]) > QualityOf(_sortItemList[j - 1]); --j)
            std::swap(_sortItemList[j], _sortItemList[j - 1]);
    // ChangeElementDisplay steps forward before it reads, so -1 makes the first item come up next.
    _itemIndex = -1;
}

void LootOrbEntity::ChangeElementDisplay() {
    if (_sortItemList.empty()) {
        _currentDisplayId = -1;
        return;
    }
    // Wraps round: with three items, index 2 is followed by 0.
    _itemIndex = (_itemIndex + 1) % static_cast<int>(_sortItemList.size());
    const int id = _sortItemList[static_cast<std::size_t>(_itemIndex)];
    // An orb of equal items keeps showing the same one: nothing to redraw.
    if (id == _currentDisplayId) {
        // A full timer makes the next Tick step on at once, so repeats cost no waiting: in 7, 7, 9
        // the second 7 is passed over in one tick.
        _itemChangeTime = kItemChangeInterval;
        return;
    }
    _currentDisplayId = id;
    // Both slots are emptied, since the last item may have been of the other kind.
    world::ActorHelper::TryDismissSubActor(_elementActorTrans);
    world::ActorHelper::TryDismissSubActor(_npcActorTrans);
    const auto showIn = [this, id](const Ref<Node>& slot) {
        world::ActorHelper::SetSubActor(slot, id,
                                        [this](const Ref<Node>& model) { SetSorting(model, _orbDefaultOrder); });
    };
    if (world::WorldHelper::IsElement(id)) {
        if (_npcActorTrans) _npcActorTrans->SetActive(false);
        const auto* row = design_data::ConfElement::Get(id);
        // A blessing has no picture in the bubble, so its slot is hidden.
        if (row->Type == design_data::ElementType::BlessingValue) {
            if (_elementActorTrans) _elementActorTrans->SetActive(false);
            return;
        }
        showIn(_elementActorTrans);
        if (!_elementActorTrans) return;
        const glm::vec3 s = _elementScale;
        // Starts each bounce from the resting scale, so one cut short does not distort the next.
        _elementActorTrans->SetLocalScale(s);
        // Swells to 1.15, dips to 0.96, rises to 1.02 and settles at the resting scale, 0.57
        // seconds in all.
        Sequence::Create(_elementActorTrans->GetLifeline())
            .Append(Tween::Scale(_elementActorTrans, s * glm::vec3(1.15f, 1.15f, 1), 0.1f))
            .Append(Tween::Scale(_elementActorTrans, s * glm::vec3(0.96f, 0.96f, 1), 0.13f))
            .Append(Tween::Scale(_elementActorTrans, s * glm::vec3(1.02f, 1.02f, 1), 0.17f))
            .Append(Tween::Scale(_elementActorTrans, s, 0.17f));
    } else if (world::WorldHelper::IsNpc(id)) {
        if (_elementActorTrans) _elementActorTrans->SetActive(false);
        showIn(_npcActorTrans);
    }
}

void LootOrbEntity::Tick(float deltaTime) {
    if (_dead) return;
    // This also catches an orb whose items were all dropped, for which OpenItems does not set
    // _dead.
    if (Info->ItemList.empty()) {
        _dead = true;
        return;
    }
    _itemChangeTime += deltaTime;
    if (_itemChangeTime >= kItemChangeInterval) {
        // Must come before the call, which may set the timer to full to skip a repeated item;
        // cleared afterwards, that would be lost.
        _itemChangeTime = 0;
        ChangeElementDisplay();
    }
    if (_inertia) _inertia->OnTick(deltaTime);
    // The name slides along over the ball to stay clear of the buttons down the screen's sides
    // and inside the screen, as the other labels over the world do.
    if (_canvas && _canvas->IsActiveInHierarchy())
        screens::KeepClearOfButtons(*_canvas, _canvasRest, screens::SideRoom::ButtonsOrMargin);
}

// Returns how many items were released; dropped ones leave the list without being counted.
int LootOrbEntity::OpenItems(const Dispatcher& dispatch) {
    int released = 0;
    auto& items = Info->ItemList;
    // Runs from the back, so an erase never shifts the items still to come.
    for (auto index = static_cast<std::ptrdiff_t>(items.size()) - 1; index >= 0; --index) {
        // Copies the pointer, which keeps the item alive throughout its dispatch.
        const auto item = items[static_cast<std::size_t>(index)];
        const world::DispatchResult result = item ? dispatch(*item) : world::DispatchResult::Dropped;
        if (result == world::DispatchResult::NoRoom) {
            world::LabelHelper::ShowNoPlaceLabel(GetPosition() + kAboveOrb);
            // The item that found no room stays, with all those before it. Of a, b, c with c
            // released and b refused, a and b remain for the next click.
            break;
        }
        if (result == world::DispatchResult::Released) ++released;
        items.erase(items.begin() + index);
    }
    if (released > 0) {
        if (items.empty()) {
            _dead = true;
        } else {
            // The item on show may just have left, so the list is rebuilt and the picture changed
            // now rather than at the next interval.
            RefreshDisplayList();
            ChangeElementDisplay();
        }
    }
    return released;
}

void LootOrbEntity::OnClick() {
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::OrbClickUri);
    const auto self = _layer->Find(this);
    // Sent before anything is released, and even when nothing turns out to fit; OpenLootOrbEvent
    // follows only if at least one item got out.
    core::EventManager::Send(core::PreOpenLootOrbEvent(self));
    world::GameWorld* world = _layer->GetWorld();
    // Worked out once, so every item of this click looks for room around the same tile.
    const core::Tile base = _layer->GetTileIndexWithWorldPos(GetPosition().x, GetPosition().y);
    const glm::vec2 flyFrom = GetPosition() + _ballPosition;
    const int released = OpenItems([&](const world::LootOrbItemInfo& item) {
        return world::WorldLootOrbDataHandler::DispatchItem(*world, base, item, flyFrom);
    });
    if (released == 0) return;
    world::WorldHelper::PlayOpenOrbAnimation(GetPosition() + kAboveOrb);
    core::EventManager::Send(core::OpenLootOrbEvent(self));
}

void LootOrbEntity::PopSelf() {
    _layer->PopLootOrb(_layer->Find(this));
}

}  // namespace torv::world_overlays
