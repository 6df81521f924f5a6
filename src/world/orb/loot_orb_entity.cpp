#include "world/orb/loot_orb_entity.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "core/input/touch_system.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/input/collider.h"
#include "engine/scene/node.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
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

int QualityOf(int id) {
    if (const auto* element = design_data::ConfElement::Get(id)) return element->QualityID;
    if (const auto* npc = design_data::ConfNpc::Get(id)) return npc->QualityID;
    return 0;
}

}  // namespace

LootOrbEntity::LootOrbEntity(Ref<Node> trans, world::LootOrbLayer* layer, std::shared_ptr<world::LootOrbInfo> info)
    : WorldBaseEntity("LootOrb", std::move(trans)), Info(std::move(info)), _layer(layer) {
    IsAttachLayer = true;
    if (const Ref<Node> root = GetTransform()) _ball = root->Find("ball");
    // The surround of the orb's quality, for its whole life.
    const auto& loops = design_data::Configure::Effect::World::OrbLevelUri;
    const auto quality = std::min<std::size_t>(static_cast<std::size_t>(Info->Quality), loops.size() - 1);
    if (_ball && world::WorldHelper::IsEffectPacked(loops[quality]))
        _loopSfx = core::SfxManager::PlayParticleSfx(_ball, &loops[quality], true);
    RefreshDisplayList();
    ShowNextItem();
}

LootOrbEntity::~LootOrbEntity() {
    UnRegisterTouch();
}

void LootOrbEntity::Dispose() {
    UnRegisterTouch();
    StopMoving();
    if (auto sfx = std::exchange(_loopSfx, nullptr)) core::SfxManager::StopSfx(sfx, true);
    WorldBaseEntity::Dispose();
}

std::shared_ptr<core::TouchEntity> LootOrbEntity::RegisterTouch() {
    if (_touch || !GetTransform()) return _touch;
    const Ref<Node> area = _ball ? _ball : GetTransform();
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
    if (!self) return;
    if (_inertia) _inertia->Apply(glm::vec2(0));
    if (!_mover) _mover = std::make_unique<world::NoneLinearMoveController>(self, kDefaultEase);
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
            limit = {r.x, r.y, r.x + r.z, r.y + r.w};
        }
        std::weak_ptr<LootOrbEntity> weak = self;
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

void LootOrbEntity::OnMoved() {
    if (Info && GetTransform()) Info->SetPosition(GetPosition());
}

void LootOrbEntity::RefreshDisplayList() {
    _sortItemList.clear();
    for (const auto& item : Info->ItemList)
        if (item) _sortItemList.push_back(item->Id);
    // Highest quality first; equal qualities keep their item order.
    for (std::size_t i = 1; i < _sortItemList.size(); ++i)
        for (std::size_t j = i; j > 0 && QualityOf(_sortItemList[j]) > QualityOf(_sortItemList[j - 1]); --j)
            std::swap(_sortItemList[j], _sortItemList[j - 1]);
    _itemIndex = -1;
}

void LootOrbEntity::ShowNextItem() {
    _itemChangeTime = 0;
    if (_sortItemList.empty()) {
        _currentDisplayId = -1;
        return;
    }
    _itemIndex = (_itemIndex + 1) % static_cast<int>(_sortItemList.size());
    // An orb of equal items keeps showing the same one: nothing to redraw.
    _currentDisplayId = _sortItemList[static_cast<std::size_t>(_itemIndex)];
}

void LootOrbEntity::Tick(float deltaTime) {
    if (_dead) return;
    if (Info->ItemList.empty()) {
        _dead = true;
        return;
    }
    _itemChangeTime += deltaTime;
    if (_itemChangeTime >= kItemChangeInterval) ShowNextItem();
    if (_inertia) _inertia->OnTick(deltaTime);
}

int LootOrbEntity::OpenItems(const Dispatcher& dispatch) {
    int released = 0;
    auto& items = Info->ItemList;
    for (auto index = static_cast<std::ptrdiff_t>(items.size()) - 1; index >= 0; --index) {
        const auto item = items[static_cast<std::size_t>(index)];
        const world::DispatchResult result = item ? dispatch(*item) : world::DispatchResult::Dropped;
        if (result == world::DispatchResult::NoRoom) {
            world::LabelHelper::ShowNoPlaceLabel(GetPosition() + kAboveOrb);
            break;
        }
        if (result == world::DispatchResult::Released) ++released;
        items.erase(items.begin() + index);
    }
    if (released > 0) {
        if (items.empty()) {
            _dead = true;
        } else {
            RefreshDisplayList();
            ShowNextItem();
        }
    }
    return released;
}

void LootOrbEntity::OnClick() {
    core::AudioManager::PlaySound(&design_data::Configure::Audio::World::OrbClickUri);
    const auto self = _layer->Find(this);
    core::EventManager::Send(core::PreOpenLootOrbEvent(self));
    world::GameWorld* world = _layer->GetWorld();
    const core::Tile base = _layer->GetTileIndexWithWorldPos(GetPosition().x, GetPosition().y);
    const glm::vec2 flyFrom = GetPosition();
    const int released = OpenItems([&](const world::LootOrbItemInfo& item) {
        return world::WorldLootOrbDataHandler::DispatchItem(*world, base, item, flyFrom);
    });
    if (released > 0) core::EventManager::Send(core::OpenLootOrbEvent(self));
}

void LootOrbEntity::PopSelf() {
    _layer->PopLootOrb(_layer->Find(this));
}

}  // namespace torv::world_overlays
