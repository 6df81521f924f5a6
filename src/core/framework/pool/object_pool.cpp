/*
 * Makes named pools of scene nodes and keeps them in one static table searched by name. A name
 * belongs to the first pool added under it, so later requests find that pool. The hooks switch a
 * node on when it is spawned and off when it is recycled. Shutdown disposes the pools before it
 * destroys the holder node.
 */
#include "core/framework/pool/object_pool.h"

#include <algorithm>

#include "core/assets/old_asset_manager.h"

namespace torv::core {

namespace {

constexpr std::string_view kNodeTypeName = "Node";
constexpr std::string_view kHolderName = "ObjectPool";

void ResetPlacement(Node& node) {
    node.SetLocalPosition(glm::vec3(0.0f));
    node.SetLocalRotation(glm::quat(1, 0, 0, 0));
    node.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

// The create hook captures `this` and reads `_template` only when a node is made, by which time
// the member is set; the pool must therefore stay at one address. An absent or destroyed template
// gives empty nodes named after the pool.
SceneObjectPool::SceneObjectPool(std::string poolName, Ref<Node> templateNode)
    : ObjectPoolEntity<Node>(
          std::move(poolName), kNodeTypeName,
          [this] {
              Ref<Node> made = _template ? _template->Clone() : Node::Create(GetPoolName());
              ResetPlacement(*made);
              return made;
          },
          [](const Ref<Node>& node) {
              if (node) node->SetActive(true);
          },
          [](const Ref<Node>& node) {
              if (node) node->SetActive(false);
          },
          [](const Ref<Node>& node) { OldAssetManager::DeleteAsset(node); }),
      _template(std::move(templateNode)) {
    if (_template) _template->SetActive(false);
}

void SceneObjectPool::Dispose() {
    // The idle nodes go first, through the delete hook. The base then drops its hooks, so a later
    // spawn yields an empty handle.
    ObjectPoolEntity<Node>::Dispose();
    OldAssetManager::DeleteAsset(_template);
    _template = {};
}

std::vector<ObjectPoolManager::Entry>::iterator ObjectPoolManager::Find(std::string_view poolName) {
    return std::ranges::find_if(_poolList, [&](const Entry& e) { return e.name == poolName; });
}

std::shared_ptr<SceneObjectPool> ObjectPoolManager::CreateSceneObjectPool(const std::string& poolName,
                                                                          Ref<Node> templateNode) {
    if (auto it = Find(poolName); it != _poolList.end()) return std::dynamic_pointer_cast<SceneObjectPool>(it->pool);
    if (templateNode) templateNode->SetParent(_root, false);
    auto pool = std::make_shared<SceneObjectPool>(poolName, std::move(templateNode));
    _poolList.push_back({poolName, pool});
    return pool;
}

ObjectPoolManager::PoolPtr ObjectPoolManager::AddPool(PoolPtr pool) {
    if (!pool) return nullptr;
    if (auto it = Find(pool->GetPoolName()); it != _poolList.end()) return it->pool;
    _poolList.push_back({pool->GetPoolName(), pool});
    return pool;
}

ObjectPoolManager::PoolPtr ObjectPoolManager::FindPool(std::string_view poolName) {
    auto it = Find(poolName);
    return it == _poolList.end() ? nullptr : it->pool;
}

void ObjectPoolManager::DeletePool(std::string_view poolName) {
    auto it = Find(poolName);
    if (it == _poolList.end()) return;
    // The pool leaves the table before it is disposed, so a lookup made during disposal cannot
    // find it. This pointer keeps it alive past the erase.
    PoolPtr pool = std::move(it->pool);
    _poolList.erase(it);
    pool->Dispose();
}

void ObjectPoolManager::DeletePool(const PoolPtr& pool) {
    if (pool) DeletePool(pool->GetPoolName());
}

std::vector<ObjectPoolManager::PoolPtr> ObjectPoolManager::GetObjectPoolList() {
    std::vector<PoolPtr> pools;
    pools.reserve(_poolList.size());
    for (const Entry& e : _poolList) pools.push_back(e.pool);
    return pools;
}

bool ObjectPoolManager::Startup() {
    if (!_root) {
        _root = Node::Create(std::string(kHolderName));
        ResetPlacement(*_root);
    }
    _poolList.clear();
    return true;
}

void ObjectPoolManager::Shutdown() {
    // The exchange empties the table before the first pool is disposed.
    for (const Entry& e : std::exchange(_poolList, {})) e.pool->Dispose();
    if (_root) _root->DestroyImmediate();
    _root = {};
}

}  // namespace torv::core
