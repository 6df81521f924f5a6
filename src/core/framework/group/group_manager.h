#pragma once
/// Async groups: a set of steps run one after another or all at once, and one callback when the
/// number of done reports reaches the number of steps. The manager drops ended groups each frame.
#include <functional>
#include <memory>
#include <vector>

#include "core/framework/container/copy_on_write_list.h"
#include "core/framework/object/base_object.h"

namespace torv::core {

class GroupEntity;

/// One step. Its function receives the step and must call `Done` on it, now or later; it gets
/// the step as a shared pointer, so that a late report cannot reach a step that is gone.
class GroupItem : public BaseObject, public std::enable_shared_from_this<GroupItem> {
public:
    using Func = std::function<void(std::shared_ptr<GroupItem> step)>;

    GroupItem(std::weak_ptr<GroupEntity> master, Func func) : _master(std::move(master)), _func(std::move(func)) {}

    /// The step's own flag; the group does not read it.
    bool IsEnd() const { return _isEnd; }
    void SetEnd(bool end) { _isEnd = end; }

    virtual void Dispose() { _func = {}; }
    virtual void Execute();
    /// Reports the step done to its group.
    void Done();

protected:
    std::weak_ptr<GroupEntity> _master;
    Func _func;
    bool _isEnd = false;
};

/// A step whose function also receives a parameter.
template <class P>
class GroupParamItem final : public GroupItem {
public:
    using ParamFunc = std::function<void(std::shared_ptr<GroupItem> step, const P& param)>;
    GroupParamItem(std::weak_ptr<GroupEntity> master, ParamFunc func, P param)
        : GroupItem(std::move(master), {}), _newFunc(std::move(func)), _param(std::move(param)) {}

    void Dispose() override {
        GroupItem::Dispose();
        _newFunc = {};
    }
    void Execute() override {
        if (_newFunc) _newFunc(shared_from_this(), _param);
    }

private:
    ParamFunc _newFunc;
    P _param;
};

/// A step that reports done after seconds of game time, also while the host is paused.
class GroupWaitTime final : public GroupItem {
public:
    GroupWaitTime(std::weak_ptr<GroupEntity> master, float waitTime)
        : GroupItem(std::move(master), {}), _waitTime(waitTime) {}
    void Execute() override;

private:
    float _waitTime;
};

class GroupEntity : public BaseObject, public std::enable_shared_from_this<GroupEntity> {
public:
    using Callback = std::function<void()>;

    GroupEntity(bool isParallel, Callback callback) : _isParallel(isParallel), _callback(std::move(callback)) {}

    bool IsEnd() const { return _isEnd; }
    bool IsParallel() const { return _isParallel; }

    std::shared_ptr<GroupItem> CreateItem(GroupItem::Func func);
    template <class P>
    std::shared_ptr<GroupItem> CreateParamItem(typename GroupParamItem<P>::ParamFunc func, P param) {
        return Append(std::make_shared<GroupParamItem<P>>(weak_from_this(), std::move(func), std::move(param)));
    }
    std::shared_ptr<GroupItem> CreateWaitItem(float waitTime);

    /// Starts the steps: all of them, or the first. A group without steps completes at once.
    void Execute();
    /// Ends the group; the callback is not called.
    void Stop() { _isEnd = true; }
    /// Drops the callback and the steps (the steps themselves are not disposed).
    virtual void Dispose();

private:
    friend class GroupItem;
    std::shared_ptr<GroupItem> Append(std::shared_ptr<GroupItem> item);
    /// Counts reports, not steps: a step that reports twice counts twice.
    void ItemDone();

    bool _isEnd = false;
    std::vector<std::shared_ptr<GroupItem>> _itemList;
    bool _isParallel;
    int _doneCount = 0;
    Callback _callback;
};

class GroupManager {
public:
    using GroupPtr = std::shared_ptr<GroupEntity>;

    static GroupPtr CreateSequenceGroup(GroupEntity::Callback callback);
    static GroupPtr CreateParallelGroup(GroupEntity::Callback callback);
    /// Disposes and drops the groups that have ended.
    static void Tick(float deltaTime);
    static bool Startup();
    static void Shutdown();
    static int Count() { return _GroupList.Count(); }

private:
    static inline CopyOnWriteList<GroupPtr> _GroupList;
};

}  // namespace torv::core
