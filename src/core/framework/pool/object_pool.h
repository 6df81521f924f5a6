#pragma once
/// Pools of idle objects kept for reuse, so that things that come and go often (fog tiles and
/// stones) are not made and destroyed each time. `ObjectPoolManager` holds them by name.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/node.h"

namespace torv::core {

class BaseObjectPool {
public:
    virtual ~BaseObjectPool() = default;

    /// The pooled type's simple name, "_", the pool name.
    const std::string& GetFullName() const { return _fullName; }
    const std::string& GetPoolName() const { return _poolName; }
    std::type_index GetObjectType() const { return _objectType; }
    int GetUsedCount() const { return _usedCount; }
    int GetIdleCount() const { return _idleCount; }

    virtual void Dispose() = 0;

protected:
    BaseObjectPool(std::string poolName, std::type_index type, std::string_view typeName)
        : _fullName(std::string(typeName) + "_" + poolName), _poolName(std::move(poolName)), _objectType(type) {}

    std::string _fullName;
    std::string _poolName;
    std::type_index _objectType;
    int _usedCount = 0;
    int _idleCount = 0;
};

/// A pool of engine objects handed out as handles. Nothing checks that a recycled object came
/// from this pool or is not idle already.
template <class T>
class ObjectPoolEntity : public BaseObjectPool {
public:
    using CreateFunc = std::function<Ref<T>()>;
    using Hook = std::function<void(const Ref<T>&)>;

    ObjectPoolEntity(std::string poolName, std::string_view typeName, CreateFunc create, Hook spawn, Hook recycle,
                     Hook dispose)
        : BaseObjectPool(std::move(poolName), typeid(T), typeName),
          _createFunc(std::move(create)),
          _spawnFunc(std::move(spawn)),
          _recycleFunc(std::move(recycle)),
          _disposeFunc(std::move(dispose)) {}

    /// The oldest idle object, or a new one.
    Ref<T> Spawn() {
        Ref<T> object;
        if (!_objectCacheList.empty()) {
            object = std::move(_objectCacheList.front());
            _objectCacheList.pop_front();
            --_idleCount;
        } else if (_createFunc) {
            object = _createFunc();
        }
        ++_usedCount;
        if (_spawnFunc) _spawnFunc(object);
        return object;
    }
    /// An absent or destroyed object is ignored.
    void Recycle(const Ref<T>& object) {
        if (!object) return;
        _objectCacheList.push_back(object);
        --_usedCount;
        ++_idleCount;
        if (_recycleFunc) _recycleFunc(object);
    }
    /// Disposes the idle objects, in queue order; objects still handed out are left alone.
    void Dispose() override {
        for (const Ref<T>& object : _objectCacheList)
            if (_disposeFunc) _disposeFunc(object);
        _objectCacheList.clear();
        _usedCount = _idleCount = 0;
        _createFunc = {};
        _spawnFunc = _recycleFunc = _disposeFunc = {};
    }

private:
    std::deque<Ref<T>> _objectCacheList;
    CreateFunc _createFunc;
    Hook _spawnFunc, _recycleFunc, _disposeFunc;
};

/// Clones of a template (or empty nodes without one) at the top level of the scene, handed out
/// active at the origin and recycled inactive. The template itself is never handed out.
class SceneObjectPool final : public ObjectPoolEntity<Node> {
public:
    SceneObjectPool(std::string poolName, Ref<Node> templateNode);
    /// The pool's disposal, then the template's destruction.
    void Dispose() override;
    const Ref<Node>& GetTemplate() const { return _template; }

private:
    Ref<Node> _template;
};

class ObjectPoolManager {
public:
    using PoolPtr = std::shared_ptr<BaseObjectPool>;

    /// The scene pool of that name, made on first use over the template. Null when another kind
    /// of pool holds the name; the template is then left where it is.
    static std::shared_ptr<SceneObjectPool> CreateSceneObjectPool(const std::string& poolName, Ref<Node> templateNode);
    /// A pool already under the name wins and is returned.
    static PoolPtr AddPool(PoolPtr pool);
    static PoolPtr FindPool(std::string_view poolName);
    template <class P>
    static std::shared_ptr<P> FindPool(std::string_view poolName) {
        return std::dynamic_pointer_cast<P>(FindPool(poolName));
    }
    static void DeletePool(std::string_view poolName);
    static void DeletePool(const PoolPtr& pool);
    static std::vector<PoolPtr> GetObjectPoolList();

    static void Tick(float deltaTime) {}
    /// Makes the holder node when absent and empties the table. The host does not call it.
    static bool Startup();
    static void Shutdown();

private:
    struct Entry {
        std::string name;
        PoolPtr pool;
    };
    static std::vector<Entry>::iterator Find(std::string_view poolName);

    static inline std::vector<Entry> _poolList;  // in the order the pools were added
    static inline Ref<Node> _root;
};

}  // namespace torv::core
