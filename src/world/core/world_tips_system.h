#pragma once
/// The short-lived tip bubbles that hang over world entities (health, dead land, super-dead land):
/// at most one per entity, renewed by every request and closed when its life runs out or its
/// entity goes. Of the healing panels over dead land one shows at a time: a new one ends the
/// others.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "ui/core/screen_type.h"
#include "world/core/world_base.h"

namespace torv::ui {
class BaseUI;
}

namespace torv::world {

class WorldTipsSystem : public WorldBaseSystem {
public:
    /// The life of a tip after each request, in seconds.
    static constexpr float kTipsLifeTime = 2.0f;
    /// The depth at which a tip hangs in front of its entity.
    static constexpr float kTipsDepth = -80.0f;

    explicit WorldTipsSystem(GameWorld* world) : WorldBaseSystem(world) {}

    /// The master's tip of kind T, opened over it at `offset` when it has none; empty when the
    /// master has a tip of another kind or nothing could open. A dead-land tip opened anew ends
    /// those of other tiles at the next tick.
    template <class T>
    Ref<T> OpenTips(const std::shared_ptr<WorldBaseEntity>& master, glm::vec2 offset, const ui::UIParams& params = {}) {
        return OpenTips(ui::ScreenTypeOf<T>(), master, offset, params).template As<T>();
    }
    Ref<ui::BaseUI> OpenTips(const ui::ScreenType& type, const std::shared_ptr<WorldBaseEntity>& master,
                             glm::vec2 offset, const ui::UIParams& params = {});
    /// Ends the master's tip at the next tick.
    void CloseTips(const WorldBaseEntity* master);
    /// The master's tip, or empty.
    Ref<ui::BaseUI> GetTips(const WorldBaseEntity* master) const;
    int Count() const { return static_cast<int>(_tipsList.size()); }

    void Tick(float deltaTime) override;
    void Dispose() override;

private:
    struct Entry {
        const WorldBaseEntity* key;
        std::weak_ptr<WorldBaseEntity> master;
        Ref<ui::BaseUI> tip;
    };
    Entry* Find(const WorldBaseEntity* master);

    std::vector<Entry> _tipsList;
};

}  // namespace torv::world
