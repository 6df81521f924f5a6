#pragma once
/// Skeletons: cut-out picture pieces on a tree of bones, moved by named clips. Rigs are XML in
/// content/rigs/; several creatures share a rig and differ by their skin (the pieces).
///
///   <rig name="biped">
///     <bone name="root"/>
///     <bone name="body" parent="root" y="0.35"/>
///     <bone name="head" parent="body" x="0.05" y="0.42" rotation="-4" scale="1"/>
///     <slot name="tail" bone="body" attachment="tail"/>          <!-- drawn first: back to front -->
///     <slot name="body" bone="body" attachment="body" color="#ffffff"/>
///     <slot name="head" bone="head" attachment="head"/>
///     <skin name="default">
///       <piece slot="body" name="body" sprite="creatures/fox/body" x="0" y="0.1" rotation="0" scale="1"/>
///     </skin>
///     <clip name="idle" length="1.8" loop="true">
///       <bone name="body">
///         <translate><key t="0" v="0,0" ease="InOutSine"/><key t="0.9" v="0,0.04"/></translate>
///         <rotate><key t="0" v="0"/><key t="0.9" v="3"/></rotate>
///         <scale><key t="0" v="1"/><key t="0.9" v="1.05,0.95"/></scale>
///       </bone>
///       <slot name="head">
///         <color><key t="0" v="#ffffff"/></color>
///         <attachment><key t="0" v="head"/><key t="1.2" v="head_blink"/></attachment>
///       </slot>
///       <event t="0.4" name="step"/>
///     </clip>
///   </rig>
///
/// Bones: a name, a parent (none for the root), a setup position in units, a rotation in degrees
/// and a scale (one number, or x,y). Slots hold one piece at a time on a bone; their order is the
/// draw order. A piece is a sprite with an offset from its bone; a slot shows the piece whose name
/// is its attachment. A skin may also stand alone in a file: `<skin rig="biped" name="fox">`, and
/// may scale the whole skeleton: `<skin name="fox_elder" scale="1.4">`.
/// Clip keys are those of keyframe clips (see clip.h): translate adds to the setup position,
/// rotate to the setup rotation, scale multiplies the setup scale.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/content_error.h"
#include "engine/core/signal.h"
#include "engine/render/drawable.h"
#include "engine/scene/component_type.h"
#include "engine/task/task.h"

namespace torv {

struct SpriteFrame;

struct RigBone {
    std::string name;
    int parent = -1;
    glm::vec2 position{0};
    float rotation = 0;
    glm::vec2 scale{1};
};

struct RigSlot {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: shows nothing
    Color color;
};

struct RigPiece {
    int slot = 0;
    std::string name;
    std::string sprite;
    glm::vec2 offset{0};
    float rotation = 0;
    glm::vec2 scale{1};
};

struct RigSkin {
    std::string name;
    /// The whole creature's size: bones and pieces alike. Grown stages of one rig differ by it.
    float scale = 1;
    std::vector<RigPiece> pieces;
    const RigPiece* Find(int slot, std::string_view attachment) const;
};

struct RigClip {
    struct AttachmentKey {
        float time = 0;
        std::string attachment;
    };
    struct Event {
        float time = 0;
        std::string name;
    };
    std::string name;
    float length = 0;
    bool loop = false;
    /// `path` names the bone or slot; `target` is its index.
    std::vector<ClipTrack> boneTracks;
    std::vector<int> boneTargets;
    std::vector<ClipTrack> colorTracks;
    std::vector<int> colorTargets;
    std::vector<std::pair<int, std::vector<AttachmentKey>>> attachmentTracks;
    std::vector<Event> events;  // in time order
};

struct Rig {
    std::string name;
    std::vector<RigBone> bones;  // parents before children
    std::vector<RigSlot> slots;  // in draw order
    std::vector<RigSkin> skins;
    std::vector<RigClip> clips;

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    const RigClip* FindClip(std::string_view clip) const;
    const RigSkin* FindSkin(std::string_view skin) const;
};

/// Reads a rig file (or a file that adds a skin to a rig: `rigs` finds the rig by name).
/// `spriteExists`, when given, checks the pictures that pieces name.
std::shared_ptr<Rig> ReadRig(std::string_view xmlText, std::string_view fileName, std::vector<ContentError>& errors,
                             const std::function<bool(std::string_view)>& spriteExists = {});
/// The packer's check of a rig or skin file. Load the rig files first (`Rigs::Load`) so that a skin
/// file's pieces are checked against its rig's slots; `knownRig` only vouches for a rig's name.
std::vector<ContentError> CheckRig(std::string_view xmlText, std::string_view fileName,
                                   const std::function<bool(std::string_view)>& spriteExists = {},
                                   const std::function<bool(std::string_view)>& knownRig = {});

/// The rigs of the open bundles, by name, with the skins added to them.
class Rigs {
public:
    /// Adds a rig, or a skin to a rig already loaded. Returns the mistakes.
    static std::vector<ContentError> Load(std::string_view xmlText, std::string_view fileName);
    static void Add(std::shared_ptr<const Rig> rig);
    static std::shared_ptr<const Rig> Find(std::string_view name);
    /// Every name, sorted (tools, galleries).
    static std::vector<std::string> Names();
    static void Clear();
};

class Skeleton;

/// One clip set on a track: done when it completed (a looping one after its first pass), was
/// replaced or cleared. Awaitable.
class SkeletonPlayback {
public:
    SkeletonPlayback() = default;
    SkeletonPlayback(Ref<Skeleton> skeleton, int track, int serial)
        : _skeleton(std::move(skeleton)), _track(track), _serial(serial) {}
    bool IsDone() const;
    Until operator co_await() const {
        return Until([p = *this] { return p.IsDone(); });
    }

private:
    Ref<Skeleton> _skeleton;
    int _track = 0;
    int _serial = 0;
};

/// A bone's placement in the skeleton's own space.
struct BonePose {
    glm::vec2 position{0};
    float rotation = 0;  // degrees
    glm::vec2 scale{1};
};

/// Draws a rig with a skin and plays its clips on tracks; a later track overrides the bones and
/// slots that it animates. On a canvas (below a sorting scope) a unit is a pixel, so the pieces
/// are drawn at 100 times the size.
class Skeleton : public Drawable, public Colorable {
public:
    static void Describe(ComponentFields<Skeleton>& fields);

    /// Sets the rig and skin; resets every bone and slot and clears the tracks.
    void SetRig(std::string_view rig, std::string_view skin = "default");
    void SetSkin(std::string_view skin);
    const std::string& GetRigName() const { return _rigName; }
    const std::string& GetSkinName() const { return _skinName; }
    bool HasRig() const { return _rig != nullptr; }
    /// Reloads the rig and clears the tracks (after a bundle changed).
    void Reinitialize();

    bool HasClip(std::string_view clip) const;
    /// Sets a clip on a track from its start. A missing clip is a fault and plays nothing.
    SkeletonPlayback Play(std::string_view clip, bool loop, int track = 0);
    void ClearTrack(int track);
    void ClearTracks();
    /// Bones and slots back to the rig's setup.
    void SetToSetupPose();

    /// The clip on a track, empty when none.
    std::string_view GetCurrentClip(int track = 0) const;
    bool IsLooping(int track = 0) const;
    /// Completed once (a looping clip after its first pass); true for an empty track.
    bool IsComplete(int track = 0) const;
    float GetTrackTime(int track = 0) const;
    void SetTrackTime(float seconds, int track = 0);
    float GetClipLength(std::string_view clip) const;

    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    /// A bone in skeleton space, and its position in the world.
    std::optional<BonePose> GetBonePose(std::string_view bone) const;
    std::optional<glm::vec3> GetBoneWorldPosition(std::string_view bone) const;

    /// The track and clip, at the end of every pass.
    Signal<int, const std::string&> Completed;
    /// Events keyed in a clip, when their time is passed.
    Signal<const std::string&> EventFired;

    // Colorable: a tint over every piece.
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }

    /// Advances the tracks by game time (scaled by the time scale). Called by Update; public for
    /// tools that step a skeleton by hand.
    void Advance(float dt);
    /// The quads of the pieces, four vertices each, in draw order (empty pieces skipped).
    void BuildQuads(std::vector<Vertex>& out, std::vector<const SpriteFrame*>* frames = nullptr) const;

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;
    void Emit(DrawList& list, const DrawKey& key) override;
    bool GetBounds(glm::vec2& min, glm::vec2& max) const override;

private:
    friend class SkeletonPlayback;
    struct Track {
        const RigClip* clip = nullptr;
        float time = 0;
        bool loop = false;
        bool complete = false;
        int serial = 0;
    };
    struct SlotState {
        std::string_view attachment;
        Color color;
    };

    void Pose();
    void ApplyTrack(const Track& track);
    /// Calls `visit(slot, frame, corners)` for each piece shown, corners in world space.
    template <class F>
    void ForEachPiece(F&& visit) const;
    void FireEvents(const RigClip& clip, float from, float to);
    glm::mat3 WorldOf(int bone) const { return _world[bone]; }
    float UnitScale() const;

    // Declared fields.
    std::string _rigName;
    std::string _skinName = "default";
    std::string _startClip;
    bool _startLoop = true;
    float _timeScale = 1;
    bool _unscaled = false;

    std::shared_ptr<const Rig> _rig;
    const RigSkin* _skin = nullptr;
    std::vector<Track> _tracks;
    std::vector<BonePose> _local;  // this frame's local pose per bone
    std::vector<glm::mat3> _world;
    std::vector<SlotState> _slots;
    std::vector<Vertex> _quads;  // reused every frame
    std::vector<const SpriteFrame*> _frames;
    Color _color;
    int _serial = 0;
    bool _onCanvas = false;
};

}  // namespace torv
