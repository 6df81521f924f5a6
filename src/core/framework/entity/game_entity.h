#pragma once
/// An entity bound to one engine node: the base of every visible game object (elements, NPCs,
/// fog, stones, loot orbs, effects, item widgets). Position setting takes its depth from
/// `GetZOrder`, so subclasses choose their own layering.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "core/framework/entity/base_entity.h"
#include "engine/scene/node.h"

namespace torv::core {

class BaseMotion;

class GameEntity : public BaseEntity {
public:
    static constexpr std::string_view kDefaultName = "GameEntity";

    /// Unless `keepName`, the node is renamed to `name`; its local rotation is reset.
    GameEntity(std::string name, Ref<Node> trans, bool notDeleteAsset = false, bool keepName = false);
    explicit GameEntity(Ref<Node> trans, bool notDeleteAsset = false, bool keepName = false)
        : GameEntity(std::string(kDefaultName), std::move(trans), notDeleteAsset, keepName) {}

    /// Ends the motions started through this entity and, unless told not to, destroys the node;
    /// the node is dropped either way. A second call only clears the alive flag again.
    void Dispose() override;
    /// The depth for a local position: 1 - clamp(y / screen height, -1, 1).
    virtual float GetZOrder(float x, float y) const;

    glm::vec2 GetPosition() const;
    void SetPosition(glm::vec2 position);
    glm::vec2 GetScale() const;
    /// The local scale becomes (x, y, 0).
    void SetScale(glm::vec2 scale);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& rotation);

    const Ref<Node>& GetTransform() const { return _transform; }
    Ref<Node> GetParent() const;
    void SetParent(const Ref<Node>& parent, bool worldPositionStays = true);
    /// The descendant at a slash path. A missing one is a fault of the template (reported, and an
    /// empty handle).
    Ref<Node> FindChild(std::string_view path) const;
    /// The same for a descendant that a template may leave out on purpose: empty, and no fault.
    Ref<Node> FindOptionalChild(std::string_view path) const;

    void SetName(std::string newName) override;

    void SetActive(bool active);
    /// A missing child is a fault, as for `FindChild`.
    void SetActive(std::string_view childPath, bool active);
    /// The node's own flag, not its parents'.
    bool IsActive() const;
    bool IsActive(std::string_view childPath) const;

    /// Whether a canvas graphic on the node (or child) receives pointer hits; nothing without one.
    void EnableTouched(bool enable);
    void EnableTouched(std::string_view childPath, bool enable);

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        return _transform->Add<T>(std::forward<Args>(args)...);
    }
    template <class T>
    Ref<T> GetComponent() const {
        return _transform->Get<T>();
    }
    /// The component on the template child at `path` (`FindChild`: a missing child is a fault); empty
    /// when the entity has no node, the child is missing or it has no such component.
    template <class T>
    Ref<T> GetComponent(std::string_view path) const {
        const Ref<Node> child = FindChild(path);
        return child ? Ref<T>(child->TryGet<T>()) : Ref<T>();
    }

    /// Runs the motion on this entity's node, remembering to end it on `Dispose`.
    void ExecuteMotion(std::shared_ptr<BaseMotion> motion);
    /// Ends the node's running motions, but only when one was started through this entity.
    void AbandonMotion();

protected:
    Ref<Node> _transform;
    bool _notDeleteAsset = false;
    bool _keepName = false;
    bool _hasMotion = false;
};

}  // namespace torv::core
