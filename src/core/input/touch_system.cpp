#include "core/input/touch_system.h"

#include <algorithm>

namespace torv::core {

TouchSystem& TouchSystem::Instance() {
    if (!_instance) _instance = std::make_shared<TouchSystem>();
    return *_instance;
}

void TouchSystem::Cleanup() {
    // Handed out first: entities that are mid-event keep the old system alive until they return.
    if (auto old = std::exchange(_instance, nullptr)) old->Dispose();
}

std::shared_ptr<TouchEntity> TouchSystem::RegisterToucher(Ref<Node> master, bool isPointer, bool isMultiTouch) {
    std::weak_ptr<TouchSystem> self = _instance.get() == this ? _instance : std::shared_ptr<TouchSystem>();
    auto entity = std::make_shared<TouchEntity>(std::move(self), std::move(master), isPointer, isMultiTouch);
    entity->Subscribe();
    _entityList.push_back(entity);
    return entity;
}

void TouchSystem::UnregisterToucher(const std::shared_ptr<TouchEntity>& entity) {
    if (!entity) return;
    entity->Dispose();
    std::erase(_entityList, entity);
    auto it = std::find_if(_touchDataList.begin(), _touchDataList.end(),
                           [&](const TouchData& d) { return d.Entity->GetID() == entity->GetID(); });
    if (it != _touchDataList.end()) _touchDataList.erase(it);
}

void TouchSystem::Dispose() {
    const auto entities = std::move(_entityList);
    _entityList.clear();
    for (const auto& entity : entities) entity->Dispose();
    _mapTouchEntity = nullptr;
    _touchDataList.clear();
}

TouchData* TouchSystem::Find(int id) {
    auto it =
        std::find_if(_touchDataList.begin(), _touchDataList.end(), [id](const TouchData& d) { return d.ID == id; });
    return it != _touchDataList.end() ? &*it : nullptr;
}

void TouchSystem::Forget(int id) {
    std::erase_if(_touchDataList, [id](const TouchData& d) { return d.ID == id; });
}

void TouchSystem::Press(const TouchData& data) {
    if (!_enabled || CountTracked() >= kMaxFingers || Find(data.ID)) return;
    std::shared_ptr<TouchEntity> target = data.Entity;
    if (!_touchDataList.empty()) {
        // A second finger: both fingers drive the map from now on. Without a map there is no
        // two-finger gesture, and the second finger is not followed.
        target = _mapTouchEntity;
        if (!target) return;
        const auto tracked = _touchDataList;
        for (const TouchData& finger : tracked) target->OnPointerDown(finger.Event);
    }
    _touchDataList.push_back(data);
    target->OnPointerDown(data.Event);
    GlobalPointerDown.Emit(data.Event);
}

void TouchSystem::DragTo(const TouchData& data) {
    TouchData* tracked = Find(data.ID);
    if (!tracked) return;
    *tracked = data;
    GlobalDrag.Emit(data.Event);
    auto target = CountTracked() == 1 ? data.Entity : _mapTouchEntity;
    if (target) target->OnDrag(data.Event);
}

void TouchSystem::Release(const TouchData& data) {
    // A tracked finger is released even while the system is off: ignoring it would keep it
    // tracked for ever, and every later press of that pointer would be dropped.
    const TouchData* found = Find(data.ID);
    if (!found) return;
    if (CountTracked() == kMaxFingers) {
        const TouchData lifted = *found;
        const auto both = _touchDataList;
        lifted.Entity->OnPointerUp(lifted.Event);
        if (_mapTouchEntity)
            for (const TouchData& finger : both) _mapTouchEntity->OnPointerUp(finger.Event);
        Forget(data.ID);
        for (const TouchData& finger : both)
            if (finger.ID != data.ID && Find(finger.ID)) finger.Entity->OnPointerDown(finger.Event);
    } else {
        Forget(data.ID);
        data.Entity->OnPointerUp(data.Event);
    }
    if (_touchDataList.empty() && _mapTouchEntity && _mapTouchEntity->IsEnabled()) _mapTouchEntity->OnCancel();
    GlobalPointerUp.Emit(data.Event);
}

void TouchSystem::Tap(const TouchData& data) {
    data.Entity->OnClick(data.Event);
    GlobalClick.Emit(data.Event);
}

void TouchSystem::Cancelled(const TouchData& data) {
    if (Find(data.ID)) Release(data);
}

}  // namespace torv::core
