#pragma once
/// A jar: an element shown inside a breakable jar for a limited time. It may be bought with gems
/// while its time runs; when the time runs out it vanishes with its element.
#include "world/element/entities/element_main_entity.h"

namespace torv {
class Skeleton;
}

namespace torv::ui {
class SceneUI;
}

namespace torv::world {

class ElementJarEntity : public ElementMainEntity {
public:  /// The jar's room for its element is its outline less this height.
    static constexpr float kInsideHeightMargin = 1.0f / 1.2f;

    ElementJarEntity(std::string name, Ref<Node> trans, ElementLayer* layer, std::shared_ptr<ElementInfo> info,
                     const core::WorldLocation& location);

    void Tick(float deltaTime) override;
    bool RestsBetweenTicks() const override { return false; }
    void Dispose() override;
    void OnOffline(std::int64_t seconds) override;
    void OnPushLayer(bool isNew, bool fromMerge) override;
    void OnMergePopLayer() override;

    void SetJarEntityProperty(int jarId, int containId);
    /// The popup with the time left, at the progress anchor; nothing when it shows already.
    void OpenJarUi();
    void CloseJarUi();
    bool IsJarUiOpen() const { return static_cast<bool>(_jarUi); }
    /// Plays the breaking; `callback` runs once when it ends.
    void PlayBrokenAnimation(std::function<void()> callback);
    /// The scale that fits an element of `inner` outline into a jar of `jar` outline.
    static float GetElementInsideScale(glm::vec2 jar, glm::vec2 inner);
    /// The width and height of the polygon collider on `object` (or on its "base"); zero without one.
    static glm::vec2 GetElementColliderDelta(const Ref<Node>& object);

    static constexpr const char* kIdleAnimation = "idle";
    static constexpr const char* kBrokenAnimation = "broken";

    int JarId = 0;
    int ContainElementId = 0;
    /// Set while the jar breaks open; it stops the countdown.
    bool IsUnlocking = false;

private:
    /// The contained element's picture inside the jar, fitted to its room.
    void BuildInside();

    float _time = 0;
    Ref<ui::SceneUI> _jarUi;
    Ref<Skeleton> _animation;
    Ref<Node> _inside;
};

}  // namespace torv::world
