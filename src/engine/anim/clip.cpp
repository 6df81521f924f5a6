/*
 * Reads keyframe clips from XML, keeps them in a library shared by the whole program, and plays
 * them on nodes. Reading collects mistakes in a list and carries on, so one pass reports many.
 * Play resolves a clip by name, binds each track to a node and applies time 0; after that Update
 * advances the time, and Apply samples every bound track and writes the values to the nodes. A
 * ClipPlayback recognises its own play by a serial number that each Play raises.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <map>

#include "engine/anim/clip_reader.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/render/drawable.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

/// Cubic between two keys by their tangents (slopes per second).
float Hermite(float a, float b, float outA, float inB, float s, float span) {
    // `s` runs from 0 to 1 between the keys, while the tangents are per second, so `span` scales
    // them to match. With a = 0, b = 1, outA = 3, inB = 0, span = 0.6 and s = 0.5 the result is
    // 0.225 + 0.5 = 0.725, against 0.5 on a straight line.
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a + (s3 - 2 * s2 + s) * outA * span + (-2 * s3 + 3 * s2) * b +
           (s3 - s2) * inB * span;
}

int ComponentsOf(ClipProperty p) {
    switch (p) {
        case ClipProperty::Position:
        case ClipProperty::Scale:
            return 3;
        case ClipProperty::Color:
            return 4;
        default:
            return 1;
    }
}

/// Reads a key's value for the property; reports what is wrong.
std::optional<glm::vec4> ReadValue(XmlSource& xml, const pugi::xml_node& key, ClipProperty property, int& count) {
    const pugi::xml_attribute v = key.attribute("v");
    if (!v) {
        xml.Error(key, "<key> needs a value \"v\"");
        return std::nullopt;
    }
    if (property == ClipProperty::Active) {
        const std::string_view s = v.value();
        if (s != "true" && s != "false") {
            xml.Error(key, "an active key is true or false");
            return std::nullopt;
        }
        count = 1;
        return glm::vec4(s == "true" ? 1.0f : 0.0f);
    }
    if (property == ClipProperty::Color) {
        Color32 c;
        if (const std::string error = detail::ParseColor(v.value(), c); !error.empty()) {
            xml.Error(key, std::string("colour \"") + v.value() + "\": " + error);
            return std::nullopt;
        }
        count = 4;
        const Color f = ToColor(c);
        return glm::vec4(f.r, f.g, f.b, f.a);
    }
    auto value = xml.Floats(key, "v", &count);
    if (!value) return std::nullopt;
    if (count > ComponentsOf(property)) {
        xml.Error(key, std::string("too many numbers for ") + std::string(EnumName(property)));
        return std::nullopt;
    }
    // `count` stays 1, so such a key does not by itself make Apply write the z scale.
    if (property == ClipProperty::Scale && count == 1) value->y = value->x;  // one number scales x and y
    return value;
}

}  // namespace

// Returns the latest key time, or -1 when there are no keys, which makes ReadClip drop the track.
// A key without a time or a usable value is left out; one with a negative time or out of order is
// reported but kept.
float ReadTrackKeys(XmlSource& xml, const pugi::xml_node& t, ClipTrack& track) {
    int components = 0;
    float lastKey = -1;
    for (const pugi::xml_node k : t.children()) {
        if (k.type() != pugi::node_element) continue;
        if (std::string_view(k.name()) != "key") {
            xml.Error(k, std::string("unknown element <") + k.name() + "> in a track; expected <key>");
            continue;
        }
        xml.CheckAttributes(k, {"t", "v", "ease", "in", "out"});
        ClipKey key;
        if (!xml.Require(k, "t")) continue;
        key.time = xml.Float(k, "t", 0);
        if (key.time < 0) xml.Error(k, "a key's time cannot be negative");
        if (!track.keys.empty() && key.time < track.keys.back().time) xml.Error(k, "keys must be in time order");
        int count = 0;
        auto value = ReadValue(xml, k, track.property, count);
        if (!value) continue;
        key.value = *value;
        // The widest key decides: one x,y,z key among x,y keys makes Apply write z for the whole
        // track.
        components = std::max(components, count);
        key.ease = xml.Enum(k, "ease", Ease::Linear);
        key.inTangent = xml.Floats(k, "in");
        key.outTangent = xml.Floats(k, "out");
        lastKey = std::max(lastKey, key.time);
        track.keys.push_back(key);
    }
    if (track.keys.empty()) xml.Error(t, std::string("<") + t.name() + "> needs at least one key");
    track.components = components;
    return track.keys.empty() ? -1 : lastKey;
}

namespace {

std::shared_ptr<Clip> ReadClip(XmlSource& xml, const pugi::xml_node& node) {
    xml.CheckAttributes(node, {"name", "length", "loop"});
    auto clip = std::make_shared<Clip>();
    if (xml.Require(node, "name")) clip->name = node.attribute("name").value();
    clip->loop = xml.Bool(node, "loop", false);
    float lastKey = 0;
    for (const pugi::xml_node t : node.children()) {
        if (t.type() != pugi::node_element) continue;
        if (std::string_view(t.name()) != "track") {
            xml.Error(t, std::string("unknown element <") + t.name() + "> in a clip; expected <track>");
            continue;
        }
        xml.CheckAttributes(t, {"path", "property"});
        ClipTrack track;
        track.path = t.attribute("path").value();
        if (!xml.Require(t, "property")) continue;
        track.property = xml.Enum(t, "property", ClipProperty::Position);
        // The Position given as the default looks like a real choice, so the text is checked
        // again; otherwise a misspelt property would move the node.
        if (!ParseEnum<ClipProperty>(t.attribute("property").value())) continue;
        const float last = ReadTrackKeys(xml, t, track);
        if (last < 0) continue;
        lastKey = std::max(lastKey, last);
        clip->tracks.push_back(std::move(track));
    }
    // Without a length the clip ends at its latest key: tracks ending at 0.4 and 0.6 give 0.6. A
    // greater length holds the last values, and a smaller one cuts off the later keys.
    clip->length = xml.Float(node, "length", lastKey);
    if (clip->length < 0) xml.Error(node, "a clip's length cannot be negative");
    return clip;
}

// Made on first use. Names relies on the map's order, and std::less<> lets Find search by
// string_view without building a string.
struct Library {
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips;
    static Library& Get() {
        static Library l;
        return l;
    }
};

}  // namespace

// Before the first key and after the last, that key's value holds.
glm::vec4 ClipTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`, which needs keys in time order; the key before it
    // starts the span. Keys at 0 and 0.4 with time 0.1 give s = 0.25. The checks above keep `next`
    // off both ends of the list.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    if (property == ClipProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float s = span > 0 ? (time - a.time) / span : 1;
    // One tangent is enough to leave the ease unused; the side without one gets slope 0 and is
    // flat there.
    if (a.outTangent || b.inTangent) {
        const glm::vec4 out = a.outTangent ? *a.outTangent : glm::vec4(0);
        const glm::vec4 in = b.inTangent ? *b.inTangent : glm::vec4(0);
        glm::vec4 r;
        for (int i = 0; i < 4; ++i) {
            // A single tangent number serves every component.
            const float o = a.outTangent && i > 0 && out[i] == 0 ? out[0] : out[i];
            const float n = b.inTangent && i > 0 && in[i] == 0 ? in[0] : in[i];
            r[i] = Hermite(a.value[i], b.value[i], o, n, s, span);
        }
        return r;
    }
    const float k = ApplyEase(a.ease, s);
    // `k` is not clamped here, so an ease that overshoots, such as OutBack, carries the value past
    // b before it settles.
    return a.value + (b.value - a.value) * k;
}

// Appends to `errors` without clearing it. Names are compared within this one text only; a clip
// loaded earlier under the same name is simply replaced by Clips::Add.
std::vector<std::shared_ptr<const Clip>> ReadClips(std::string_view xmlText, std::string_view fileName,
                                                   std::vector<ContentError>& errors) {
    XmlSource xml(xmlText, std::string(fileName));
    std::vector<std::shared_ptr<const Clip>> out;
    if (xml.IsParsed()) {
        const pugi::xml_node root = xml.Root();
        const std::string_view rootName = root.name();
        std::vector<std::string> names;
        auto read = [&](const pugi::xml_node& node) {
            auto clip = ReadClip(xml, node);
            if (std::find(names.begin(), names.end(), clip->name) != names.end())
                xml.Error(node, "the clip \"" + clip->name + "\" is defined twice");
            names.push_back(clip->name);
            out.push_back(std::move(clip));
        };
        if (rootName == "clip") {
            read(root);
        } else if (rootName == "clips") {
            for (const pugi::xml_node c : root.children()) {
                if (c.type() != pugi::node_element) continue;
                if (std::string_view(c.name()) == "clip")
                    read(c);
                else
                    xml.Error(c, std::string("unknown element <") + c.name() + ">; expected <clip>");
            }
        } else {
            xml.Error(root, "the root must be <clips> or <clip>");
        }
    }
    auto found = xml.TakeErrors();
    errors.insert(errors.end(), found.begin(), found.end());
    return out;
}

// Runs the same reader as Clips::Load, so both report the same mistakes, but leaves the library
// untouched.
std::vector<ContentError> CheckClip(std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    ReadClips(xmlText, fileName, errors);
    return errors;
}

std::vector<ContentError> Clips::Load(std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    for (auto& clip : ReadClips(xmlText, fileName, errors)) Add(std::move(clip));
    return errors;
}

// A clip without a name could not be looked up and is dropped. When a name is replaced, a player
// in the middle of the old clip keeps it alive through its own pointer.
void Clips::Add(std::shared_ptr<const Clip> clip) {
    if (!clip || clip->name.empty()) return;
    Library::Get().clips[clip->name] = std::move(clip);
}

std::shared_ptr<const Clip> Clips::Find(std::string_view name) {
    auto& clips = Library::Get().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::vector<std::string> Clips::Names() {
    std::vector<std::string> out;
    for (const auto& entry : Library::Get().clips) out.push_back(entry.first);  // a sorted map
    return out;
}

void Clips::Clear() {
    Library::Get().clips.clear();
}

// --- Player ------------------------------------------------------------------------------------------

bool ClipPlayback::IsDone() const {
    // Done when the player is gone, a later Play has raised the serial, or the clip has ended or
    // been stopped. If the first Play has serial 1 and the second 2, the first handle is done even
    // when the same clip runs again.
    const ClipPlayer* p = _player.Get();
    return !p || p->_serial != _serial || !p->_clip;
}

void ClipPlayer::Describe(ComponentFields<ClipPlayer>& fields) {
    fields.Field("clip", &ClipPlayer::_defaultClip)
        .Field("playOnStart", &ClipPlayer::_playOnStart)
        .Field("unscaled", &ClipPlayer::_unscaled);
}

void ClipPlayer::AddClip(std::shared_ptr<const Clip> clip) {
    if (!clip) return;
    std::erase_if(_own, [&](const auto& c) { return c->name == clip->name; });
    _own.push_back(std::move(clip));
}

// Own clips come before the library, so a player can override a shared clip by name.
std::shared_ptr<const Clip> ClipPlayer::Resolve(std::string_view name) const {
    if (name.empty()) name = _defaultClip;
    for (const auto& c : _own)
        if (c->name == name) return c;
    return Clips::Find(name);
}

bool ClipPlayer::HasClip(std::string_view name) const {
    return Resolve(name) != nullptr;
}

float ClipPlayer::GetLength(std::string_view name) const {
    const auto clip = Resolve(name);
    return clip ? clip->length : 0;
}

const std::string& ClipPlayer::GetCurrentName() const {
    // Gives the returned reference something lasting to point to when nothing plays.
    static const std::string none;
    return _clip ? _clip->name : none;
}

ClipPlayback ClipPlayer::Play(std::string_view name, std::optional<bool> loop) {
    // Raised even when the clip turns out to be missing, so an earlier playback ends either way.
    ++_serial;
    _clip = Resolve(name);
    if (!_clip) {
        Faults::Report("clip", fmt::format("no clip \"{}\" for {}", name.empty() ? _defaultClip : std::string(name),
                                           GetNode().GetPath()));
        // `_clip` is empty here, so the returned playback is already done and awaiting it does not
        // hang.
        return ClipPlayback(Ref<ClipPlayer>(this), _serial);
    }
    _loop = loop.value_or(_clip->loop);
    _time = 0;
    Bind();
    // Shows the first pose now instead of at the next Update.
    Apply(0);
    return ClipPlayback(Ref<ClipPlayer>(this), _serial);
}

// The nodes keep the values last applied, and Completed is not emitted.
void ClipPlayer::Stop() {
    _clip.reset();
    _bindings.clear();
}

// Emits no Completed itself; after a jump to the end, the next Update finishes the clip or wraps
// it.
void ClipPlayer::SetTime(float seconds) {
    if (!_clip) return;
    _time = std::clamp(seconds, 0.0f, _clip->length);
    Apply(_time);
}

// Nodes are looked up once per Play, so a child added later is not picked up until the next one.
void ClipPlayer::Bind() {
    _bindings.clear();
    _bindings.reserve(_clip->tracks.size());
    for (const ClipTrack& track : _clip->tracks) {
        Binding b;
        Node* node = track.path.empty() || track.path == "." ? &GetNode() : GetNode().TryFind(track.path);
        if (!node) {
            Faults::Report("clip", fmt::format("clip \"{}\" animates \"{}\", which {} lacks", _clip->name, track.path,
                                               GetNode().GetPath()));
        } else {
            b.node = node->Self();
            if (track.property == ClipProperty::Color || track.property == ClipProperty::Alpha) {
                // The first living Colorable component takes the colour. The Ref to its owner lets
                // Apply notice when the raw pointer is no longer valid.
                for (const auto& c : node->Components())
                    if (auto* colorable = dynamic_cast<Colorable*>(c.get()); colorable && c->IsAlive()) {
                        b.colorable = colorable;
                        b.colorOwner = Ref<Component>(c.get());
                        break;
                    }
            }
        }
        // Pushed even when the node is missing: Apply pairs binding i with track i, and a gap
        // would shift the later tracks to the wrong nodes.
        _bindings.push_back(std::move(b));
    }
}

// Tracks write in file order, so when two set the same value the later one wins. X, Y and Alpha
// read the current value and change only their own part, which lets them work beside other tracks.
void ClipPlayer::Apply(float time) {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Node* node = _bindings[i].node.Get();
        if (!node) continue;
        const ClipTrack& track = _clip->tracks[i];
        const glm::vec4 v = track.Sample(time);
        switch (track.property) {
            case ClipProperty::Position: {
                glm::vec3 p = node->GetLocalPosition();
                p.x = v.x;
                p.y = v.y;
                if (track.components >= 3) p.z = v.z;
                node->SetLocalPosition(p);
                break;
            }
            case ClipProperty::X:
            case ClipProperty::Y: {
                glm::vec3 p = node->GetLocalPosition();
                p[track.property == ClipProperty::X ? 0 : 1] = v.x;
                node->SetLocalPosition(p);
                break;
            }
            case ClipProperty::Scale: {
                glm::vec3 s = node->GetLocalScale();
                s.x = v.x;
                s.y = v.y;
                if (track.components >= 3) s.z = v.z;
                node->SetLocalScale(s);
                break;
            }
            case ClipProperty::Rotation:
                node->SetLocalAngle(v.x);
                break;
            case ClipProperty::Color:
            case ClipProperty::Alpha: {
                if (!_bindings[i].colorOwner) break;
                Colorable* c = _bindings[i].colorable;
                Color color = c->GetColor();
                if (track.property == ClipProperty::Color)
                    color = {v.x, v.y, v.z, v.w};
                else
                    color.a = v.x;
                c->SetColor(color);
                break;
            }
            case ClipProperty::Active:
                node->SetActive(v.x > 0.5f);
                break;
        }
    }
}

// The clips are const, so the copy shares them. What the source was playing is not carried over
// here.
void ClipPlayer::OnCloned(const Component& source) {
    _own = static_cast<const ClipPlayer&>(source)._own;
}

void ClipPlayer::Start() {
    // A clip that code started before Start is left running.
    if (_playOnStart && !_defaultClip.empty() && !_clip) Play();
}

void ClipPlayer::Update(float dt) {
    if (!_clip) return;
    const auto clip = _clip;  // completion handlers may play another clip
    _time += _unscaled ? Clock::UnscaledDeltaTime() : dt;
    if (_time < clip->length) {
        Apply(_time);
        return;
    }
    if (_loop && clip->length > 0) {
        // Keeping the remainder stops a loop from drifting: time 0.65 in a clip of 0.6 goes on
        // from 0.05.
        _time = std::fmod(_time, clip->length);
        Apply(_time);
        Completed.Emit(clip->name);
        return;
    }
    // The last step usually overshoots, so the end pose is applied exactly. A looping clip of
    // length 0 also ends here, since fmod by 0 gives no usable time.
    Apply(clip->length);
    // Cleared before the signal, so a handler finds the player idle and a clip it starts is not
    // wiped.
    _clip.reset();
    _bindings.clear();
    Completed.Emit(clip->name);
}

}  // namespace torv
