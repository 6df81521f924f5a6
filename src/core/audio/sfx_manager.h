#pragma once
/// Visual effects: instances of effect templates (particle systems or skeletons) placed under a
/// parent, played once or looping, kept in a list that is ticked every frame, and disposed once
/// they end or are stopped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/assets/asset_uri.h"
#include "core/framework/container/copy_on_write_list.h"
#include "core/framework/entity/game_entity.h"

namespace torv {
class ParticleSystem;
class Skeleton;
}  // namespace torv

namespace torv::core {

/// An effect over its instance; disposing it destroys the instance.
class BaseSfx : public GameEntity {
public:
    using Finished = std::function<void()>;

    BaseSfx(std::string name, Ref<Node> trans) : GameEntity(std::move(name), std::move(trans)) {}

    virtual bool IsEnd() const = 0;
    virtual void Play(std::string_view animation, bool isLoop = false, Finished finished = {}) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Ends the effect: only the alive flag is cleared here, and the manager disposes the effect
    /// (its instance and motion) at its next tick.
    void Stop() { BaseEntity::Dispose(); }  // NOLINT(bugprone-parent-virtual-call)

    /// Effects all draw at depth 0.
    float GetZOrder(float, float) const override { return 0; }
};

/// A particle system; a non-looping one ends once it has played longer than its duration.
class ParticleSfx final : public BaseSfx {
public:
    ParticleSfx(std::string name, const Ref<Node>& trans);

    bool IsEnd() const override;
    void Play(std::string_view animation, bool isLoop = false, Finished finished = {}) override;
    void Pause() override;
    void Resume() override;
    void Tick(float deltaTime) override;

private:
    Ref<ParticleSystem> _particle;
    bool _isLoop = false;
    float _time = 0;
    Finished _finished;
};

/// A skeleton playing one clip on track 0.
class SkeletonSfx final : public BaseSfx {
public:
    SkeletonSfx(std::string name, const Ref<Node>& trans);

    bool IsEnd() const override;
    void Play(std::string_view animation, bool isLoop = false, Finished finished = {}) override;
    void Pause() override;
    void Resume() override;
    void Tick(float deltaTime) override;
    void Dispose() override;

private:
    Ref<Skeleton> _animation;
    Finished _finished;  // once, at the end of the first pass
};

class SfxManager {
public:
    using ParticleCallback = std::function<void(std::shared_ptr<ParticleSfx>)>;
    using SkeletonCallback = std::function<void(std::shared_ptr<SkeletonSfx>)>;

    static bool Startup();
    static void Shutdown();
    static void Tick(float deltaTime);

    /// None without an address, a live parent or a template.
    static std::shared_ptr<ParticleSfx> PlayParticleSfx(const Ref<Node>& parent, const AssetUri* uri,
                                                        bool isLoop = false,
                                                        std::optional<glm::vec2> position = std::nullopt,
                                                        BaseSfx::Finished finished = {});
    /// The callback gets the effect once its template has loaded, if the parent still lives.
    static void PlayParticleSfxAsync(const Ref<Node>& parent, const AssetUri* uri, ParticleCallback callback,
                                     bool isLoop = false, std::optional<glm::vec2> position = std::nullopt,
                                     BaseSfx::Finished finished = {});
    /// An empty or blank animation name plays the clip named like the asset.
    static std::shared_ptr<SkeletonSfx> PlaySkeletonSfx(const Ref<Node>& parent, const AssetUri* uri,
                                                        bool isLoop = false,
                                                        std::optional<glm::vec2> position = std::nullopt,
                                                        std::string animation = {}, BaseSfx::Finished finished = {});
    static void PlaySkeletonSfxAsync(const Ref<Node>& parent, const AssetUri* uri, SkeletonCallback callback,
                                     bool isLoop = false, std::optional<glm::vec2> position = std::nullopt,
                                     std::string animation = {}, BaseSfx::Finished finished = {});

    /// Ends the effect; with `immediately` its instance is destroyed now.
    static void StopSfx(const std::shared_ptr<BaseSfx>& sfx, bool immediately = false);

    static int Count() { return _SfxList.Count(); }

private:
    template <class Sfx>
    static std::shared_ptr<Sfx> Place(const Ref<Node>& parent, const Ref<Node>& instance, const AssetUri& uri,
                                      bool isLoop, std::optional<glm::vec2> position, std::string_view animation,
                                      BaseSfx::Finished finished);

    static inline CopyOnWriteList<std::shared_ptr<BaseSfx>> _SfxList;
    /// The list as a tick found it, kept between ticks for its room.
    static inline std::vector<std::shared_ptr<BaseSfx>> _tickSnapshot;
};

/// The sorting helpers effects use to draw above their parent.
class EngineHelper {
public:
    /// The order of the nearest canvas on or above `node` that overrides sorting, else that of the
    /// nearest drawable on or above it, else 0.
    static int GetSortingOrderUpper(const Ref<Node>& node);
    /// Raises every drawable and canvas in the subtree by `order`.
    static void AddSortingOrder(const Ref<Node>& node, int order);
};

}  // namespace torv::core
