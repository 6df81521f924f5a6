/*
 * Runs groups of steps and calls one callback when enough steps have reported done. A group is
 * created through the manager, filled with steps and then started with Execute; a step's Done
 * leads to the group's ItemDone, which counts the report and, in a sequence, starts the next step.
 * The manager's list keeps groups alive while steps refer to them weakly, so a report to a group
 * that is gone does nothing.
 */
#include "core/framework/group/group_manager.h"

#include "engine/task/task.h"

namespace torv::core {

namespace {

Task<> ReportAfter(std::weak_ptr<GroupItem> step, float seconds) {
    co_await Seconds{seconds};
    if (auto item = step.lock()) item->Done();
}

}  // namespace

void GroupItem::Execute() {
    // An empty function reports nothing, so a sequence waits at such a step.
    if (_func) _func(shared_from_this());
}

void GroupItem::Done() {
    if (auto group = _master.lock()) group->ItemDone();
}

void GroupWaitTime::Execute() {
    // Bound to the step, so the wait ends with it; the host's pause does not stop it.
    Routines::Start(ReportAfter(weak_from_this(), _waitTime), GetLifeline());
}

std::shared_ptr<GroupItem> GroupEntity::Append(std::shared_ptr<GroupItem> item) {
    _itemList.push_back(item);
    return item;
}

std::shared_ptr<GroupItem> GroupEntity::CreateItem(GroupItem::Func func) {
    return Append(std::make_shared<GroupItem>(weak_from_this(), std::move(func)));
}

std::shared_ptr<GroupItem> GroupEntity::CreateWaitItem(float waitTime) {
    return Append(std::make_shared<GroupWaitTime>(weak_from_this(), waitTime));
}

void GroupEntity::Execute() {
    _isEnd = false;
    _doneCount = 0;
    if (_itemList.empty()) {
        // One report is enough here: the count becomes 1, which is not below the size 0, so the
        // group ends and the callback runs.
        ItemDone();
        return;
    }
    if (!_isParallel) {
        _itemList.front()->Execute();
        return;
    }
    // A step may complete the group and so clear the list: walk a copy.
    const auto items = _itemList;
    for (const auto& item : items) item->Execute();
}

void GroupEntity::ItemDone() {
    if (_isEnd) return;
    ++_doneCount;
    if (_doneCount >= static_cast<int>(_itemList.size())) {
        // Set before the callback, so reports made from inside it are ignored. The callback is
        // called through a copy, because Dispose may clear the member while it runs.
        _isEnd = true;
        if (auto callback = _callback) callback();
        return;
    }
    if (!_isParallel) {
        // With three steps, the first report starts index 1 and the second index 2. The local
        // pointer keeps the step alive should it clear the list while it executes.
        const auto next = _itemList[static_cast<std::size_t>(_doneCount)];
        next->Execute();
    }
}

void GroupEntity::Dispose() {
    _callback = {};
    _itemList.clear();
}

GroupManager::GroupPtr GroupManager::CreateSequenceGroup(GroupEntity::Callback callback) {
    auto group = std::make_shared<GroupEntity>(false, std::move(callback));
    _GroupList.Add(group);
    return group;
}

GroupManager::GroupPtr GroupManager::CreateParallelGroup(GroupEntity::Callback callback) {
    auto group = std::make_shared<GroupEntity>(true, std::move(callback));
    _GroupList.Add(group);
    return group;
}

void GroupManager::Tick(float deltaTime) {
    for (const GroupPtr& group : _GroupList.GetCurrent()) {
        if (!group->IsEnd()) continue;
        group->Dispose();
        _GroupList.Remove(group);
    }
}

bool GroupManager::Startup() {
    _GroupList.Clear();
    return true;
}

void GroupManager::Shutdown() {
    for (const GroupPtr& group : _GroupList.GetCurrent()) group->Dispose();
    _GroupList.Clear();
}

}  // namespace torv::core
