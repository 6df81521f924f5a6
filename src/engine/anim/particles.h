#pragma once
/// Particle systems. An effect is a few lines over a preset:
///
///   <effect preset="sparkle_burst" sprite="fx/star" colorStart="#ffe27a" bursts="0:24">
///     <child preset="glow" size="1.4"/>
///   </effect>
///
/// Presets live in content/effects/presets/ as `<preset name="sparkle_burst" .../>` with the same
/// attributes. An effect takes every value of its preset and overrides those it names; each
/// `<child>` is one more system on a child node, itself a preset with overrides. Attributes (a
/// range is "min,max" or one number):
///   duration  seconds of one emission cycle    loop       true: emits again after each cycle
///   delay     seconds before the first cycle   lifetime   seconds, range
///   rate      particles a second               bursts     "time:count" pairs separated by spaces
///   speed     units a second, range            direction  degrees, 90 is up
///   spread    degrees of the cone, 360 all around   radius   of the circle particles start in
///   gravity   "x,y" in units a second squared  drag       share of the speed lost a second
///   size      units, range                     sizeEnd    factor of the start size at death
///   colorStart, colorMid, colorEnd  "#rrggbbaa"; the colour over a life (the middle one optional)
///   colorMode OverLife, or Pick: each particle keeps one of the colours, drawn at birth, and
///             fades out over the last quarter of its life (confetti)
///   rotation  degrees at birth, range          spin       degrees a second, range
///   sprite    picture name                     material   Normal or Additive
///   space     World (particles stay where born) or Local (they follow the emitter)
///   max       the most particles alive at once
/// Emission is drawn from the one random generator, so a seed replays it.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/enum.h"
#include "engine/render/drawable.h"
#include "engine/scene/component_type.h"

namespace torv {

struct SpriteFrame;

TORV_ENUM(ParticleMaterial, int, Normal, Additive)
TORV_ENUM(ParticleSpace, int, World, Local)
TORV_ENUM(ParticleColorMode, int, OverLife, Pick)

struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct ParticleSettings {
    float duration = 1;
    bool loop = false;
    float delay = 0;
    glm::vec2 lifetime{1, 1};
    float rate = 10;
    std::vector<ParticleBurst> bursts;
    glm::vec2 speed{1, 1};
    float direction = 90;
    float spread = 30;
    float radius = 0;
    glm::vec2 gravity{0, 0};
    float drag = 0;
    glm::vec2 size{0.2f, 0.2f};
    float sizeEnd = 1;
    Color colorStart;
    std::optional<Color> colorMid;
    Color colorEnd;
    ParticleColorMode colorMode = ParticleColorMode::OverLife;
    glm::vec2 rotation{0, 0};
    glm::vec2 spin{0, 0};
    std::string sprite;
    ParticleMaterial material = ParticleMaterial::Normal;
    ParticleSpace space = ParticleSpace::World;
    int max = 200;
};

/// An effect as read: the root system and its children.
struct EffectDesc {
    ParticleSettings settings;
    std::vector<EffectDesc> children;
};

/// Presets and effects by name. Presets load first: an effect is read over them.
class Effects {
public:
    static std::vector<ContentError> LoadPreset(std::string_view xmlText, std::string_view fileName);
    static std::vector<ContentError> Load(std::string name, std::string_view xmlText, std::string_view fileName);
    static const ParticleSettings* FindPreset(std::string_view name);
    static std::shared_ptr<const EffectDesc> Find(std::string_view name);
    /// Every effect name, sorted (tools, galleries).
    static std::vector<std::string> Names();
    static void Clear();
};

/// The packer's checks. `hasPreset` answers for presets that are not loaded (the packer's list).
std::vector<ContentError> CheckEffectPreset(std::string_view xmlText, std::string_view fileName);
std::vector<ContentError> CheckEffect(std::string_view xmlText, std::string_view fileName,
                                      const std::function<bool(std::string_view)>& hasPreset = {});

/// Emits, moves and draws particles. Child systems on child nodes follow Play, Pause and Clear.
/// On a canvas (below a sorting scope) a unit is a pixel, so sizes and speeds count 100 times.
class ParticleSystem : public Drawable {
public:
    static void Describe(ComponentFields<ParticleSystem>& fields);

    /// A new node under `parent` that plays the named effect, with a node per child system.
    static Ref<ParticleSystem> Spawn(std::string_view effect, const Ref<Node>& parent, bool play = true);

    const ParticleSettings& GetSettings() const { return _settings; }
    /// Replaces the settings; the particles alive stay.
    void SetSettings(ParticleSettings settings);
    /// The effect's settings and child systems (made as child nodes).
    void SetEffect(const EffectDesc& effect);

    /// Starts a cycle from its beginning (or resumes after a pause).
    void Play(bool withChildren = true);
    /// Freezes emission and motion; the particles stay on screen.
    void Pause(bool withChildren = true);
    /// Stops emitting; living particles run out.
    void Stop(bool withChildren = true);
    /// Removes every particle and stops.
    void Clear(bool withChildren = true);

    /// Destroys the node once the system and its children have run out.
    void SetDestroyOnEnd(bool destroy) { _destroyOnEnd = destroy; }

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    /// Still emitting, or particles left (in its children too, when asked).
    bool IsRunning(bool withChildren = true) const;
    int GetParticleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds of one cycle.
    float GetDuration() const { return _settings.duration; }
    /// Seconds since Play, delay included.
    float GetTime() const { return _time; }

    /// One step of the simulation; Update calls it with the frame's game time.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;
    void Emit(DrawList& list, const DrawKey& key) override;
    bool GetBounds(glm::vec2& min, glm::vec2& max) const override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age = 0;
        float life = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
        std::uint8_t pick = 0;  // the colour it keeps, in Pick mode
    };

    static Color ColorAt(const ParticleSettings& s, const Particle& p, float lifeFraction);
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    /// Gives birth to up to `count` particles (fewer at the cap).
    void Release(int count);
    float UnitScale() const;

    // Declared fields.
    std::string _effect;
    bool _playOnAwake = true;
    bool _destroyOnEnd = false;

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::vector<Vertex> _quads;
    float _time = 0;
    float _cycleTime = 0;  // seconds into the emission cycle under way
    float _emitDebt = 0;   // fractions of a particle carried to the next step
    bool _playing = false;
    bool _paused = false;
    bool _onCanvas = false;
    bool _effectApplied = false;
};

}  // namespace torv
