#pragma once
/// Keyframe clips: curves on nodes below a player, authored as XML in content/clips/.
///
///   <clips>
///     <clip name="chest_open" length="0.6" loop="false">
///       <track path="Lid" property="Rotation">
///         <key t="0" v="0" ease="OutBack"/>
///         <key t="0.4" v="-35"/>
///       </track>
///       <track path="Lid/Glow" property="Alpha">
///         <key t="0" v="0" out="3"/>
///         <key t="0.6" v="1" in="0"/>
///       </track>
///       <track path="." property="Active"><key t="0.6" v="false"/></track>
///     </clip>
///   </clips>
///
/// The root is `<clips>` holding clips, or a single `<clip>`. A clip has a `name`, an optional
/// `length` in seconds (the last key's time when left out) and `loop` (false by default).
/// A track names a node by a slash path relative to the player's node ("." or nothing for the node
/// itself) and one property:
///   Position  local x,y or x,y,z        X, Y    one axis of the local position
///   Scale     one number for x and y, or x,y or x,y,z
///   Rotation  degrees about z           Color   "#rrggbb" or "#rrggbbaa" of the node's colour
///   Alpha     0..1 of the node's colour Active  true or false, held until the next key
/// Keys have a time `t` and a value `v`. Between two keys the value follows the first key's `ease`
/// (Linear when none is named), or, when either key gives tangents (`in`, `out`: slopes per
/// second, one number or as many as the value has), a cubic curve through both.
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/content_error.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/task/task.h"

namespace torv {

class Colorable;

TORV_ENUM(ClipProperty, int, Position, X, Y, Scale, Rotation, Color, Alpha, Active)

struct ClipKey {
    float time = 0;
    glm::vec4 value{0};
    Ease ease = Ease::Linear;
    std::optional<glm::vec4> inTangent, outTangent;
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    int components = 1;  // how many numbers the values carry
    std::vector<ClipKey> keys;

    glm::vec4 Sample(float time) const;
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

/// Reads clips from XML text; the mistakes found go to `errors`.
std::vector<std::shared_ptr<const Clip>> ReadClips(std::string_view xmlText, std::string_view fileName,
                                                   std::vector<ContentError>& errors);
/// The packer's check of a clip file.
std::vector<ContentError> CheckClip(std::string_view xmlText, std::string_view fileName);

/// The clips of the open bundles, by name.
class Clips {
public:
    /// Reads and adds the clips of a file; returns the mistakes (clips without them are added).
    static std::vector<ContentError> Load(std::string_view xmlText, std::string_view fileName);
    static void Add(std::shared_ptr<const Clip> clip);
    static std::shared_ptr<const Clip> Find(std::string_view name);
    /// Every name, sorted (tools, galleries).
    static std::vector<std::string> Names();
    static void Clear();
};

class ClipPlayer;

/// One play of a clip: done when it ends, is stopped, or another clip replaces it. Awaitable.
class ClipPlayback {
public:
    ClipPlayback() = default;
    ClipPlayback(Ref<ClipPlayer> player, int serial) : _player(std::move(player)), _serial(serial) {}
    bool IsDone() const;
    Until operator co_await() const {
        return Until([p = *this] { return p.IsDone(); });
    }

private:
    Ref<ClipPlayer> _player;
    int _serial = 0;
};

/// Plays clips on its node and the nodes below, by name or its default, once or looping.
class ClipPlayer : public Component {
public:
    static void Describe(ComponentFields<ClipPlayer>& fields);

    /// Plays a clip by name (the default one when empty): from the player's own clips, then the
    /// open bundles'. `loop` overrides the clip's own setting. A missing clip is a fault.
    ClipPlayback Play(std::string_view name = {}, std::optional<bool> loop = {});
    /// Stops where it is; the playback counts as done.
    void Stop();
    /// Jumps to a time of the current clip and applies it.
    void SetTime(float seconds);
    float GetTime() const { return _time; }
    bool IsPlaying() const { return _clip != nullptr; }
    const std::string& GetCurrentName() const;
    /// The length of a clip by name (the default one when empty), 0 when there is none.
    float GetLength(std::string_view name = {}) const;
    bool HasClip(std::string_view name) const;

    void AddClip(std::shared_ptr<const Clip> clip);
    const std::string& GetDefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }

    /// At the end of a clip played once, and at the end of every pass of a looping one.
    Signal<const std::string&> Completed;

    void Start() override;
    void Update(float dt) override;
    void OnCloned(const Component& source) override;

private:
    friend class ClipPlayback;
    struct Binding {
        Ref<Node> node;
        Colorable* colorable = nullptr;  // valid while `colorOwner` lives
        Ref<Component> colorOwner;
    };

    std::shared_ptr<const Clip> Resolve(std::string_view name) const;
    void Bind();
    void Apply(float time);

    std::string _defaultClip;
    bool _playOnStart = true;
    bool _unscaled = false;

    std::vector<std::shared_ptr<const Clip>> _own;
    std::shared_ptr<const Clip> _clip;
    std::vector<Binding> _bindings;
    float _time = 0;
    bool _loop = false;
    int _serial = 0;
};

}  // namespace torv
