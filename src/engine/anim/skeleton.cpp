/*
 * Reads rig and skin XML into shared rigs, then plays their clips on a tree of bones and draws the
 * result as textured quads. The readers work from top to bottom and turn names into indices, so
 * bones, slots and skins must stand above whatever refers to them. Finished rigs go into a library
 * keyed by name, from which a skeleton takes a shared pointer in Reinitialize. Each Update moves
 * the track times, sends signals, goes back to the setup pose, lays the tracks over it and
 * multiplies the bone matrices; drawing, bounds and bone queries read those matrices. A skeleton's
 * skin and tracks point into its rig.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "engine/anim/clip_reader.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/render/sprite.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

constexpr float kPixelsPerUnit = 100;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

/// Whether components of this one's type are sorting scopes, worked out once per type: every
/// skeleton asks it of its node's ancestors each frame.
bool IsSortingScope(const Component& component) {
    // Neighbouring components often share a type, so the last answer is tried before the hash map.
    // The dynamic_cast runs once for a type, which works because its result depends on the dynamic
    // type alone.
    static const std::type_info* lastType = nullptr;
    static bool lastAnswer = false;
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(component);
    if (type == lastType) return lastAnswer;
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<const SortingScope*>(&component) != nullptr).first;
    lastType = type;
    lastAnswer = it->second;
    return lastAnswer;
}

/// A live sorting scope on the node or above it, as `GetInParent<SortingScope>` finds one.
bool UnderSortingScope(const Node& node) {
    // The walk starts at the node itself. The cached type test comes first, so IsAlive is asked of
    // scopes only.
    for (Ref<Node> n(const_cast<Node*>(&node)); n; n = n->GetParent())
        for (const auto& c : n->Components())
            if (IsSortingScope(*c) && c->IsAlive()) return true;
    return false;
}

// Scales first, then rotates, then moves. With 90 degrees and scale (2, 1) the x axis column is
// (0, 2), so the point (1, 0) lands at position + (0, 2).
glm::mat3 Affine(glm::vec2 position, float degrees, glm::vec2 scale) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    // Columns: x axis, y axis, translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                     glm::vec3(position, 1));
}

glm::vec2 ReadScale(XmlSource& xml, const pugi::xml_node& node) {
    int count = 0;
    const auto v = xml.Floats(node, "scale", &count);
    if (!v) return glm::vec2(1);
    // One number scales both axes: "2" gives (2, 2). With no usable attribute the scale is (1, 1),
    // which leaves the size unchanged.
    return count == 1 ? glm::vec2(v->x) : glm::vec2(v->x, v->y);
}

// Both a missing and a malformed colour give the default Color; only the malformed one is
// reported.
Color ReadColor(XmlSource& xml, const pugi::xml_node& node) {
    const pugi::xml_attribute a = node.attribute("color");
    if (!a) return {};
    Color32 c;
    if (const std::string e = detail::ParseColor(a.value(), c); !e.empty()) {
        xml.Error(node, std::string("colour \"") + a.value() + "\": " + e);
        return {};
    }
    return ToColor(c);
}

using Check = std::function<bool(std::string_view)>;

// Appends one skin to `rig`, either from inside a rig file or from a skin file's root. Slots are
// looked up at once, so the rig must already hold them. Most errors are recorded and reading goes
// on, so one pass reports as many as it can.
void ReadSkin(XmlSource& xml, const pugi::xml_node& node, Rig& rig, const Check& spriteExists) {
    xml.CheckAttributes(node, {"name", "rig", "scale"});
    RigSkin skin;
    skin.name = node.attribute("name").as_string("default");
    skin.scale = xml.Float(node, "scale", 1);
    if (skin.scale <= 0) xml.Error(node, "a skin's scale must be above 0");
    for (const pugi::xml_node p : node.children()) {
        if (p.type() != pugi::node_element) continue;
        if (std::string_view(p.name()) != "piece") {
            xml.Error(p, std::string("unknown element <") + p.name() + "> in a skin; expected <piece>");
            continue;
        }
        xml.CheckAttributes(p, {"slot", "name", "sprite", "x", "y", "rotation", "scale"});
        // A piece without a slot or sprite is dropped, as is one whose slot is unknown, because
        // the lines below index rig.slots with the slot found.
        if (!xml.Require(p, "slot") || !xml.Require(p, "sprite")) continue;
        RigPiece piece;
        piece.slot = rig.FindSlot(p.attribute("slot").value());
        if (piece.slot < 0) {
            xml.Error(p,
                      std::string("no slot \"") + p.attribute("slot").value() + "\" in the rig \"" + rig.name + "\"");
            continue;
        }
        // A piece without a name takes the slot's setup attachment, so it shows in the setup pose.
        // For a slot "arm" that names no attachment, both the attachment and the piece are called
        // "arm".
        piece.name = p.attribute("name").as_string(rig.slots[piece.slot].attachment.c_str());
        piece.sprite = p.attribute("sprite").value();
        if (spriteExists && !spriteExists(piece.sprite)) xml.Error(p, "no picture \"" + piece.sprite + "\"");
        piece.offset = {xml.Float(p, "x", 0), xml.Float(p, "y", 0)};
        piece.rotation = xml.Float(p, "rotation", 0);
        piece.scale = ReadScale(xml, p);
        // Tested before the push, or the piece would find itself. A duplicate is still stored, but
        // Find returns the earlier one.
        if (skin.Find(piece.slot, piece.name))
            xml.Error(p, "the slot \"" + rig.slots[piece.slot].name + "\" already has a piece \"" + piece.name + "\"");
        skin.pieces.push_back(std::move(piece));
    }
    if (rig.FindSkin(skin.name)) xml.Error(node, "the skin \"" + skin.name + "\" is defined twice");
    rig.skins.push_back(std::move(skin));
}

// Reads one clip and resolves its bone and slot names to indices in this rig. Since the clip holds
// indices and not pointers, they stay valid when a skin file copies the whole rig.
void ReadRigClip(XmlSource& xml, const pugi::xml_node& node, Rig& rig) {
    xml.CheckAttributes(node, {"name", "length", "loop"});
    RigClip clip;
    if (xml.Require(node, "name")) clip.name = node.attribute("name").value();
    clip.loop = xml.Bool(node, "loop", false);
    // The latest key or event time, used as the length when the clip states none. With a rotate
    // track ending at 1.2 and an event at 0.4, the length is 1.2.
    float last = 0;
    for (const pugi::xml_node target : node.children()) {
        if (target.type() != pugi::node_element) continue;
        const std::string_view kind = target.name();
        if (kind == "event") {
            xml.CheckAttributes(target, {"t", "name"});
            if (!xml.Require(target, "t") || !xml.Require(target, "name")) continue;
            clip.events.push_back({xml.Float(target, "t", 0), target.attribute("name").value()});
            last = std::max(last, clip.events.back().time);
            continue;
        }
        if (kind != "bone" && kind != "slot") {
            xml.Error(target, std::string("unknown element <") + target.name() + "> in a clip");
            continue;
        }
        xml.CheckAttributes(target, {"name"});
        if (!xml.Require(target, "name")) continue;
        const std::string name = target.attribute("name").value();
        const int index = kind == "bone" ? rig.FindBone(name) : rig.FindSlot(name);
        if (index < 0) {
            xml.Error(target, "no " + std::string(kind) + " \"" + name + "\" in the rig \"" + rig.name + "\"");
            continue;
        }
        for (const pugi::xml_node timeline : target.children()) {
            if (timeline.type() != pugi::node_element) continue;
            const std::string_view what = timeline.name();
            ClipTrack track;
            track.path = name;
            if (kind == "bone" && (what == "translate" || what == "rotate" || what == "scale")) {
                track.property = what == "translate" ? ClipProperty::Position
                                 : what == "rotate"  ? ClipProperty::Rotation
                                                     : ClipProperty::Scale;
                const float end = ReadTrackKeys(xml, timeline, track);
                // A negative end means the keys gave no usable track, so nothing is stored for it.
                if (end < 0) continue;
                last = std::max(last, end);
                clip.boneTracks.push_back(std::move(track));
                // boneTracks and boneTargets run in parallel: entry i of one belongs to entry i of
                // the other, so both must grow together. The same holds for colorTracks and
                // colorTargets.
                clip.boneTargets.push_back(index);
            } else if (kind == "slot" && what == "color") {
                track.property = ClipProperty::Color;
                const float end = ReadTrackKeys(xml, timeline, track);
                if (end < 0) continue;
                last = std::max(last, end);
                clip.colorTracks.push_back(std::move(track));
                clip.colorTargets.push_back(index);
            } else if (kind == "slot" && what == "attachment") {
                std::vector<RigClip::AttachmentKey> keys;
                for (const pugi::xml_node k : timeline.children("key")) {
                    xml.CheckAttributes(k, {"t", "v"});
                    if (!xml.Require(k, "t")) continue;
                    // A key without "v" stores an empty name, which hides the slot from that time
                    // on, as ForEachPiece skips empty attachments.
                    keys.push_back({xml.Float(k, "t", 0), k.attribute("v").value()});
                    // Order matters because ApplyTrack takes the last key in the list whose time
                    // has been reached.
                    if (keys.size() > 1 && keys.back().time < keys[keys.size() - 2].time)
                        xml.Error(k, "keys must be in time order");
                    last = std::max(last, keys.back().time);
                }
                if (keys.empty())
                    xml.Error(timeline, "<attachment> needs at least one key");
                else
                    clip.attachmentTracks.emplace_back(index, std::move(keys));
            } else {
                xml.Error(timeline,
                          std::string("unknown timeline <") + timeline.name() + "> for a " + std::string(kind));
            }
        }
    }
    // Events may stand anywhere in the clip element. FireEvents emits in list order, so sorting by
    // time makes handlers hear them in the order they happen.
    std::sort(clip.events.begin(), clip.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    clip.length = xml.Float(node, "length", last);
    if (clip.length < 0) xml.Error(node, "a clip's length cannot be negative");
    if (rig.FindClip(clip.name)) xml.Error(node, "the clip \"" + clip.name + "\" is defined twice");
    rig.clips.push_back(std::move(clip));
}

// Goes through the children once, in document order. Each lookup sees only what has been read so
// far, so a slot must follow its bone, and skins and clips must follow the slots they name.
void ReadRigBody(XmlSource& xml, const pugi::xml_node& root, Rig& rig, const Check& spriteExists) {
    xml.CheckAttributes(root, {"name"});
    for (const pugi::xml_node n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view kind = n.name();
        if (kind == "bone") {
            xml.CheckAttributes(n, {"name", "parent", "x", "y", "rotation", "scale"});
            if (!xml.Require(n, "name")) continue;
            RigBone bone;
            bone.name = n.attribute("name").value();
            if (rig.FindBone(bone.name) >= 0) xml.Error(n, "the bone \"" + bone.name + "\" is defined twice");
            if (const pugi::xml_attribute parent = n.attribute("parent")) {
                // The bone itself is not in the list yet, so a parent's index is always lower than
                // its child's. This rules out cycles and lets Pose work in a single forward pass.
                bone.parent = rig.FindBone(parent.value());
                if (bone.parent < 0) {
                    xml.Error(n, std::string("the parent \"") + parent.value() + "\" must be a bone defined above");
                    // A bad parent falls back to the first bone, so that only the first bone can
                    // have the parent -1 and the rest of the file can still be checked.
                    bone.parent = rig.bones.empty() ? -1 : 0;
                }
            } else if (!rig.bones.empty()) {
                xml.Error(n, "only the first bone may be without a parent");
                bone.parent = 0;
            }
            bone.position = {xml.Float(n, "x", 0), xml.Float(n, "y", 0)};
            bone.rotation = xml.Float(n, "rotation", 0);
            bone.scale = ReadScale(xml, n);
            rig.bones.push_back(std::move(bone));
        } else if (kind == "slot") {
            xml.CheckAttributes(n, {"name", "bone", "attachment", "color"});
            if (!xml.Require(n, "name") || !xml.Require(n, "bone")) continue;
            RigSlot slot;
            slot.name = n.attribute("name").value();
            if (rig.FindSlot(slot.name) >= 0) xml.Error(n, "the slot \"" + slot.name + "\" is defined twice");
            slot.bone = rig.FindBone(n.attribute("bone").value());
            if (slot.bone < 0) {
                xml.Error(n, std::string("no bone \"") + n.attribute("bone").value() + "\" defined above");
                slot.bone = 0;
            }
            // Without the attribute the slot shows the attachment of its own name; an empty value
            // starts the slot hidden.
            slot.attachment = n.attribute("attachment").as_string(slot.name.c_str());
            slot.color = ReadColor(xml, n);
            rig.slots.push_back(std::move(slot));
        } else if (kind == "skin") {
            ReadSkin(xml, n, rig, spriteExists);
        } else if (kind == "clip") {
            ReadRigClip(xml, n, rig);
        } else {
            xml.Error(n, std::string("unknown element <") + n.name() + "> in a rig");
        }
    }
    if (rig.bones.empty()) xml.Error(root, "a rig needs at least one bone");
}

// The one store of rigs, made on first use. The transparent comparison lets a string_view be
// looked up without building a string.
struct Library {
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs;
    static Library& Get() {
        static Library l;
        return l;
    }
};

}  // namespace

// Returns the first match, or null when the skin has no picture for this attachment, in which case
// the slot draws nothing.
const RigPiece* RigSkin::Find(int slot, std::string_view attachment) const {
    for (const RigPiece& p : pieces)
        if (p.slot == slot && p.name == attachment) return &p;
    return nullptr;
}

// A linear search that gives the first bone of that name, or -1. Callers must test the sign before
// they use the result as an index.
int Rig::FindBone(std::string_view bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

int Rig::FindSlot(std::string_view slot) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

const RigClip* Rig::FindClip(std::string_view clip) const {
    for (const RigClip& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

const RigSkin* Rig::FindSkin(std::string_view skin) const {
    for (const RigSkin& s : skins)
        if (s.name == skin) return &s;
    return nullptr;
}

namespace {
/// A rig file, or a skin file over a rig found by `findRig`.
std::shared_ptr<Rig> ReadRigWith(std::string_view xmlText, std::string_view fileName, std::vector<ContentError>& errors,
                                 const Check& spriteExists,
                                 const std::function<std::shared_ptr<const Rig>(std::string_view)>& findRig,
                                 const Check& knownRig) {
    XmlSource xml(xmlText, std::string(fileName));
    // Stays null when the XML does not parse, the root is of another kind, or a skin's rig is not
    // at hand. Errors inside a rig do not make it null: what could be read is returned beside
    // them.
    std::shared_ptr<Rig> rig;
    if (xml.IsParsed()) {
        const pugi::xml_node root = xml.Root();
        const std::string_view kind = root.name();
        if (kind == "rig") {
            rig = std::make_shared<Rig>();
            if (xml.Require(root, "name")) rig->name = root.attribute("name").value();
            ReadRigBody(xml, root, *rig, spriteExists);
        } else if (kind == "skin") {
            if (xml.Require(root, "rig") && xml.Require(root, "name")) {
                const std::string_view rigName = root.attribute("rig").value();
                const auto base = findRig ? findRig(rigName) : nullptr;
                if (base) {
                    // Rigs in the library are shared and const, so the skin is added to a copy.
                    // Each skin file starts from the rig as loaded by then, and so keeps the skins
                    // added before it.
                    rig = std::make_shared<Rig>(*base);
                    ReadSkin(xml, root, *rig, spriteExists);
                } else if (knownRig && knownRig(rigName)) {
                    // Checked without the rig at hand: only what a skin says of itself, its pictures.
                    for (const pugi::xml_node p : root.children("piece")) {
                        const std::string_view sprite = p.attribute("sprite").value();
                        if (spriteExists && !sprite.empty() && !spriteExists(sprite))
                            xml.Error(p, "no picture \"" + std::string(sprite) + "\"");
                    }
                } else {
                    xml.Error(root, "no rig \"" + std::string(rigName) + "\"");
                }
            }
        } else {
            xml.Error(root, "the root must be <rig> or <skin>");
        }
    }
    auto found = xml.TakeErrors();
    errors.insert(errors.end(), found.begin(), found.end());
    return rig;
}
}  // namespace

std::shared_ptr<Rig> ReadRig(std::string_view xmlText, std::string_view fileName, std::vector<ContentError>& errors,
                             const std::function<bool(std::string_view)>& spriteExists) {
    // Without a `knownRig` check, a skin whose rig is not in the library is an error. The rig must
    // therefore be loaded first.
    return ReadRigWith(xmlText, fileName, errors, spriteExists, Rigs::Find, {});
}

std::vector<ContentError> CheckRig(std::string_view xmlText, std::string_view fileName,
                                   const std::function<bool(std::string_view)>& spriteExists,
                                   const std::function<bool(std::string_view)>& knownRig) {
    std::vector<ContentError> errors;
    // Runs the same reader and throws the rig away, so nothing enters the library. `knownRig` lets
    // a skin pass when its rig exists but is not loaded.
    ReadRigWith(xmlText, fileName, errors, spriteExists, Rigs::Find, knownRig);
    return errors;
}

std::vector<ContentError> Rigs::Load(std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    // A skin file yields a rig under its base's name, so adding it replaces that entry. Errors do
    // not keep a rig out; a missing name does, since there would be no key to find it by.
    if (auto rig = ReadRig(xmlText, fileName, errors); rig && !rig->name.empty()) Add(std::move(rig));
    return errors;
}

void Rigs::Add(std::shared_ptr<const Rig> rig) {
    // std::move is only a cast here: the name is read for the key before the assignment empties
    // `rig`. Skeletons that hold the replaced rig keep it until they next call Reinitialize.
    if (rig) Library::Get().rigs[rig->name] = std::move(rig);
}

// The caller shares ownership, so the rig outlives a later Clear or replacement.
std::shared_ptr<const Rig> Rigs::Find(std::string_view name) {
    auto& rigs = Library::Get().rigs;
    auto it = rigs.find(name);
    return it == rigs.end() ? nullptr : it->second;
}

std::vector<std::string> Rigs::Names() {
    std::vector<std::string> out;
    for (const auto& entry : Library::Get().rigs) out.push_back(entry.first);  // a sorted map
    return out;
}

void Rigs::Clear() {
    Library::Get().rigs.clear();
}

// --- Component ---------------------------------------------------------------------------------------

bool SkeletonPlayback::IsDone() const {
    const Skeleton* s = _skeleton.Get();
    if (!s || _track >= static_cast<int>(s->_tracks.size())) return true;
    const auto& t = s->_tracks[_track];
    // The serial tells this playback from a later Play on the same track, which counts as the end
    // of this one. A looping clip is done after its first full pass, when Advance sets `complete`.
    return t.serial != _serial || !t.clip || t.complete;
}

// The rig, skin, clip and loop fields take effect in Awake, the other two on each Update.
// `unscaled` picks the clock, and timeScale multiplies the step from either one.
void Skeleton::Describe(ComponentFields<Skeleton>& fields) {
    fields.Field("rig", &Skeleton::_rigName)
        .Field("skin", &Skeleton::_skinName)
        .Field("clip", &Skeleton::_startClip)
        .Field("loop", &Skeleton::_startLoop)
        .Field("timeScale", &Skeleton::_timeScale)
        .Field("unscaled", &Skeleton::_unscaled);
}

void Skeleton::OnEnable() {
    // Under a canvas a unit is a pixel. Checked on each activation: the node may have moved.
    _onCanvas = UnderSortingScope(GetNode());
}

// An empty rig name is no fault, as SetRig can supply the rig later. The start clip needs a rig,
// so it is skipped when none was found.
void Skeleton::Awake() {
    if (!_rigName.empty()) Reinitialize();
    if (_rig && !_startClip.empty()) Play(_startClip, _startLoop);
}

void Skeleton::SetRig(std::string_view rig, std::string_view skin) {
    _rigName = std::string(rig);
    _skinName = std::string(skin);
    Reinitialize();
}

// Leaves slots and tracks alone: pieces are looked up by slot and attachment name when drawn, so a
// running clip carries on in the new skin. An unknown skin is reported and leaves nothing to draw.
void Skeleton::SetSkin(std::string_view skin) {
    _skinName = std::string(skin);
    _skin = _rig ? _rig->FindSkin(_skinName) : nullptr;
    if (_rig && !_skin) Faults::Report("skeleton", fmt::format("rig \"{}\" has no skin \"{}\"", _rigName, _skinName));
}

void Skeleton::Reinitialize() {
    // Tracks hold raw pointers to clips inside the rig, so they go before the rig that owns those
    // clips is let go.
    _tracks.clear();
    ++_serial;
    _rig = Rigs::Find(_rigName);
    if (!_rig) {
        Faults::Report("skeleton", fmt::format("no rig \"{}\" for {}", _rigName, GetNode().GetPath()));
        _local.clear();
        _world.clear();
        _slots.clear();
        return;
    }
    SetSkin(_skinName);
    SetToSetupPose();
}

// Sizes the pose lists to the rig and fills them with its resting values. It must run before
// ApplyTrack, which indexes these lists and leaves alone whatever its clip does not animate.
void Skeleton::SetToSetupPose() {
    if (!_rig) return;
    _local.resize(_rig->bones.size());
    for (std::size_t i = 0; i < _local.size(); ++i) {
        const RigBone& b = _rig->bones[i];
        _local[i] = {b.position, b.rotation, b.scale};
    }
    _slots.resize(_rig->slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i] = {_rig->slots[i].attachment, _rig->slots[i].color};
    _world.resize(_local.size());
    Pose();
}

bool Skeleton::HasClip(std::string_view clip) const {
    return _rig && _rig->FindClip(clip);
}

float Skeleton::GetClipLength(std::string_view clip) const {
    const RigClip* c = _rig ? _rig->FindClip(clip) : nullptr;
    return c ? c->length : 0;
}

// Replaces whatever the track was playing and poses at once, so the clip's first frame shows
// without waiting for an Update. An unknown clip is reported, leaves the track empty and returns a
// playback that is already done.
SkeletonPlayback Skeleton::Play(std::string_view clip, bool loop, int track) {
    track = std::max(track, 0);
    // Playing on track 2 of an empty list makes three tracks; 0 and 1 have no clip and are passed
    // over.
    if (track >= static_cast<int>(_tracks.size())) _tracks.resize(track + 1);
    Track& t = _tracks[track];
    t.serial = ++_serial;
    t.clip = _rig ? _rig->FindClip(clip) : nullptr;
    t.time = 0;
    t.loop = loop;
    t.complete = false;
    if (!t.clip) {
        Faults::Report("skeleton", fmt::format("rig \"{}\" has no clip \"{}\"", _rigName, clip));
    } else {
        // FireEvents leaves out its lower bound, so -1 is what lets events at time 0 fire. The new
        // pose is not set yet at this point.
        FireEvents(*t.clip, -1, 0);
        SetToSetupPose();
        for (const Track& each : _tracks)
            if (each.clip) ApplyTrack(each);
        Pose();
    }
    return SkeletonPlayback(Ref<Skeleton>(this), track, t.serial);
}

// The slot in the list stays, so other tracks keep their numbers. The pose on show remains until
// the next one is built, whereas ClearTracks goes back to the setup pose at once.
void Skeleton::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    _tracks[track] = {};
}

void Skeleton::ClearTracks() {
    _tracks.clear();
    SetToSetupPose();
}

// The view points into the rig's clip, so copy it if it must outlast the rig.
std::string_view Skeleton::GetCurrentClip(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[track].clip) return {};
    return _tracks[track].clip->name;
}

bool Skeleton::IsLooping(int track) const {
    return track >= 0 && track < static_cast<int>(_tracks.size()) && _tracks[track].clip && _tracks[track].loop;
}

bool Skeleton::IsComplete(int track) const {
    // A track with nothing on it counts as complete, so code that waits for the end does not hang.
    if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[track].clip) return true;
    return _tracks[track].complete;
}

float Skeleton::GetTrackTime(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return 0;
    return _tracks[track].time;
}

// Jumps without firing the events passed over and leaves `complete` as it is. The time is clamped
// to the clip: 5 in a clip of 2 seconds becomes 2.
void Skeleton::SetTrackTime(float seconds, int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[track].clip) return;
    _tracks[track].time = std::clamp(seconds, 0.0f, _tracks[track].clip->length);
    SetToSetupPose();
    for (const Track& each : _tracks)
        if (each.clip) ApplyTrack(each);
    Pose();
}

// Takes events after `from` up to and including `to`, so steps that meet share none. An event at
// 0.5 fires in the step 0.4 to 0.5 and not again in 0.5 to 0.6.
void Skeleton::FireEvents(const RigClip& clip, float from, float to) {
    for (const auto& e : clip.events)
        if (e.time > from && e.time <= to) EventFired.Emit(e.name);
}

void Skeleton::Advance(float dt) {
    if (!_rig) return;
    dt *= _timeScale;
    // Handlers may play other clips: walk by index, and re-read the track after each signal.
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        // A zero or negative step moves no track, but the pose below is still rebuilt.
        if (!_tracks[i].clip || dt <= 0) continue;
        const RigClip* clip = _tracks[i].clip;
        const int serial = _tracks[i].serial;
        const float from = _tracks[i].time;
        float to = from + dt;
        const float length = clip->length;
        if (to < length) {
            // Stored before the events go out, so a handler that restarts the track does not have
            // its new time overwritten.
            _tracks[i].time = to;
            FireEvents(*clip, from, to);
            continue;
        }
        // A step from 0.9 to 1.2 in a clip of length 1 fires the events up to 1, sets the time to
        // 0.2, emits Completed, then fires those from 0 to 0.2. A clip of length 0 takes the path
        // below instead, as fmod by zero gives no number.
        if (_tracks[i].loop && length > 0) {
            FireEvents(*clip, from, length);
            to = std::fmod(to, length);
            _tracks[i].time = to;
            _tracks[i].complete = true;
            Completed.Emit(static_cast<int>(i), clip->name);
            // A Completed handler may have cleared the tracks or played another clip on this one.
            // The index or the serial then no longer fits, and the old clip's opening events are
            // dropped.
            if (i < _tracks.size() && _tracks[i].serial == serial) FireEvents(*clip, -1, to);
            continue;
        }
        // A clip that does not loop rests on its last frame. Later steps run from length to
        // length, a range that holds no events, and `complete` keeps Completed from being sent
        // again.
        _tracks[i].time = length;
        FireEvents(*clip, from, length);
        if (i < _tracks.size() && _tracks[i].serial == serial && !_tracks[i].complete) {
            _tracks[i].complete = true;
            Completed.Emit(static_cast<int>(i), clip->name);
        }
    }
    // The pose is built from scratch each time, so nothing lingers from a clip that has been
    // replaced. Tracks are applied in index order, so the higher one wins where two animate the
    // same property.
    SetToSetupPose();
    for (const Track& each : _tracks)
        if (each.clip) ApplyTrack(each);
    Pose();
}

// Writes one track's values into _local and _slots; Pose must follow for the bones to move. Bone
// keys are relative to the setup pose, while colours and attachments replace what was there.
void Skeleton::ApplyTrack(const Track& track) {
    const RigClip& clip = *track.clip;
    for (std::size_t i = 0; i < clip.boneTracks.size(); ++i) {
        const ClipTrack& t = clip.boneTracks[i];
        const RigBone& setup = _rig->bones[clip.boneTargets[i]];
        BonePose& pose = _local[clip.boneTargets[i]];
        const glm::vec4 v = t.Sample(track.time);
        switch (t.property) {
            case ClipProperty::Position:
                pose.position = setup.position + glm::vec2(v);
                break;
            case ClipProperty::Rotation:
                // Adds to the setup value, not to the current pose: a setup of 10 and a key of 30
                // give 40, whatever a lower track wrote. Position works alike, and scale
                // multiplies.
                pose.rotation = setup.rotation + v.x;
                break;
            case ClipProperty::Scale:
                pose.scale = setup.scale * glm::vec2(v);
                break;
            default:
                break;
        }
    }
    for (std::size_t i = 0; i < clip.colorTracks.size(); ++i) {
        const glm::vec4 v = clip.colorTracks[i].Sample(track.time);
        _slots[clip.colorTargets[i]].color = {v.x, v.y, v.z, v.w};
    }
    for (const auto& [slot, keys] : clip.attachmentTracks) {
        const RigClip::AttachmentKey* current = nullptr;
        for (const auto& k : keys)
            if (k.time <= track.time) current = &k;
        if (current) _slots[slot].attachment = current->attachment;
    }
}

void Skeleton::Pose() {
    for (std::size_t i = 0; i < _local.size(); ++i) {
        const BonePose& p = _local[i];
        const glm::mat3 local = Affine(p.position, p.rotation, p.scale);
        const int parent = _rig->bones[i].parent;
        // The parent's matrix is already up to date, because parents come before their children in
        // the list.
        _world[i] = parent >= 0 ? _world[parent] * local : local;
    }
}

// Takes the bone's matrix apart again. The result is in the rig's own units, before the skin's
// scale, the canvas factor and the node's transform.
std::optional<BonePose> Skeleton::GetBonePose(std::string_view bone) const {
    const int index = _rig ? _rig->FindBone(bone) : -1;
    if (index < 0 || index >= static_cast<int>(_world.size())) return std::nullopt;
    const glm::mat3& m = _world[index];
    BonePose pose;
    pose.position = glm::vec2(m[2]);
    pose.scale = {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
    // A mirrored bone (negative determinant) keeps its x axis and reports a negative y scale.
    if (m[0].x * m[1].y - m[0].y * m[1].x < 0) pose.scale.y = -pose.scale.y;
    // The angle comes from the x axis alone and lies between -180 and 180, so a bone turned by 270
    // degrees reports -90.
    pose.rotation = std::atan2(m[0].y, m[0].x) / kDegrees;
    return pose;
}

std::optional<glm::vec3> Skeleton::GetBoneWorldPosition(std::string_view bone) const {
    const auto pose = GetBonePose(bone);
    if (!pose) return std::nullopt;
    return GetNode().LocalToWorld(glm::vec3(pose->position * UnitScale(), 0));
}

// Rig units to node units. On a canvas with a skin scale of 0.5 this is 50, so a bone at (2, 0)
// stands at (100, 0) in the node's space.
float Skeleton::UnitScale() const {
    return (_onCanvas ? kPixelsPerUnit : 1.0f) * (_skin ? _skin->scale : 1.0f);
}

void Skeleton::Update(float dt) {
    // A skeleton made in the open and then hung under a screen (as loaded actors are) learns of
    // its canvas here, before it is first drawn.
    _onCanvas = UnderSortingScope(GetNode());
    Advance(_unscaled ? Clock::UnscaledDeltaTime() : dt);
}

template <class F>
void Skeleton::ForEachPiece(F&& visit) const {
    // Visits the visible pieces in slot order, which is therefore the drawing order: later slots
    // cover earlier ones. The corner array lives on the stack, so a visitor must copy what it
    // wants to keep.
    if (!_rig || !_skin) return;
    const glm::mat4& toWorld = GetNode().GetWorldMatrix();
    const float unit = UnitScale();
    for (std::size_t s = 0; s < _slots.size(); ++s) {
        const SlotState& slot = _slots[s];
        if (slot.attachment.empty()) continue;
        const RigPiece* piece = _skin->Find(static_cast<int>(s), slot.attachment);
        if (!piece) continue;
        const SpriteFrame* frame = &Sprites::Get(piece->sprite);  // a missing one shows, and is a fault
        const glm::mat3 m = _world[_rig->slots[s].bone] * Affine(piece->offset, piece->rotation, piece->scale);
        const glm::vec2 size = frame->size / kPixelsPerUnit;
        // Places the pivot at the origin. A frame of 200 by 100 pixels with its pivot at (0.5,
        // 0.5) runs from (-1, -0.5) to (1, 0.5).
        const glm::vec2 lo = -frame->pivot * size, hi = lo + size;
        // Starts at the bottom left and goes round by the bottom right; the texture corners in
        // BuildQuads follow the same order.
        const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        glm::vec2 world[4];
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 local = m * glm::vec3(corners[i], 1);
            // The unit factor comes after the bone matrix, so it stretches the distances between
            // bones along with the pictures.
            world[i] = glm::vec2(toWorld * glm::vec4(local.x * unit, local.y * unit, 0, 1));
        }
        visit(s, *frame, world);
    }
}

// Fills `out` with four world-space vertices for each visible piece and `frames` with one entry,
// so frame i owns the vertices from 4 * i. Emit relies on that match.
void Skeleton::BuildQuads(std::vector<Vertex>& out, std::vector<const SpriteFrame*>* frames) const {
    out.clear();
    if (frames) frames->clear();
    ForEachPiece([&](std::size_t s, const SpriteFrame& frame, const glm::vec2(&world)[4]) {
        // The frame's uvMin is its top left: the bottom corners take uvMax.y.
        const glm::vec2 uvs[4] = {{frame.uvMin.x, frame.uvMax.y},
                                  {frame.uvMax.x, frame.uvMax.y},
                                  {frame.uvMax.x, frame.uvMin.y},
                                  {frame.uvMin.x, frame.uvMin.y}};
        const Color& tint = _slots[s].color;
        // The slot's colour is multiplied by the skeleton's own, alpha included: 0.5 in both gives
        // 0.25.
        const Color32 color = ToColor32({tint.r * _color.r, tint.g * _color.g, tint.b * _color.b, tint.a * _color.a});
        for (int i = 0; i < 4; ++i) out.push_back(Vertex{world[i], uvs[i], color});
        if (frames) frames->push_back(&frame);
    });
}

void Skeleton::Emit(DrawList& list, const DrawKey& key) {
    BuildQuads(_quads, &_frames);
    // One run per texture: pieces of one creature usually share an atlas page.
    std::size_t begin = 0;
    // Runs one past the end so that the last run is sent too. For textures A, A, B it sends quads
    // 0 and 1 at i = 2 and quad 2 at i = 3. Only neighbours are joined, which keeps the slot
    // order.
    for (std::size_t i = 1; i <= _frames.size(); ++i) {
        if (i < _frames.size() && _frames[i]->texture == _frames[begin]->texture) continue;
        list.AddQuads(key, _frames[begin]->texture, Material::Default,
                      std::span<const Vertex>(_quads).subspan(begin * 4, (i - begin) * 4));
        begin = i;
    }
}

bool Skeleton::GetBounds(glm::vec2& min, glm::vec2& max) const {
    bool any = false;
    ForEachPiece([&](std::size_t, const SpriteFrame&, const glm::vec2(&world)[4]) {
        for (const glm::vec2& p : world) {
            // The first corner sets both limits, so the caller's values need no preparation. When
            // no piece is visible they stay untouched and the result is false.
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    });
    return any;
}

}  // namespace torv
