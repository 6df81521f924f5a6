/*
 * Reads presets and effects from XML into a shared library, then runs and draws them as a
 * component on scene nodes. An effect copies the preset it names and overrides parts of it, so
 * presets must be loaded before the effects that use them. Spawn or Awake looks up an effect and
 * hands it to SetEffect, which sets up one child system per child description. From then on Update
 * runs Simulate, which moves, drops and releases particles, and Emit turns the living ones into
 * quads. Local particles stay in node space until they are drawn; world particles are converted
 * once, on release.
 */
#include "engine/anim/particles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/anim/xml_source.h"
#include "engine/core/fault.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

// Settings are written in world units; under a canvas, lengths and speeds are multiplied by this,
// so a speed of 2 becomes 200 pixels a second.
constexpr float kPixelsPerUnit = 100;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The attributes that CheckNames accepts on a preset, effect or child. A setting added to
// ReadSettings must be added here too, or files that use it are reported for an unknown attribute.
const std::initializer_list<std::string_view> kSettingNames = {
    "duration", "loop",      "delay",    "lifetime", "rate",   "bursts",   "speed",      "direction",
    "spread",   "radius",    "gravity",  "drag",     "size",   "sizeEnd",  "colorStart", "colorMid",
    "colorEnd", "colorMode", "rotation", "spin",     "sprite", "material", "space",      "max"};

// A single number fills both ends: "3" gives (3, 3) and "1,3" gives (1, 3). More than two numbers
// are reported, and the first two are still returned so that reading goes on and can find further
// errors.
glm::vec2 Range(XmlSource& xml, const pugi::xml_node& node, const char* name, glm::vec2 fallback) {
    int count = 0;
    const auto v = xml.Floats(node, name, &count);
    if (!v) return fallback;
    if (count > 2) xml.Error(node, std::string(name) + " is one number or a range \"min,max\"");
    return count == 1 ? glm::vec2(v->x) : glm::vec2(v->x, v->y);
}

// A colour that cannot be parsed is reported and the fallback kept, so one bad attribute does not
// stop the rest from being read.
Color ReadColor(XmlSource& xml, const pugi::xml_node& node, const char* name, Color fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    Color32 c;
    if (const std::string e = detail::ParseColor(a.value(), c); !e.empty()) {
        xml.Error(node, std::string(name) + " \"" + a.value() + "\": " + e);
        return fallback;
    }
    return ToColor(c);
}

// Splits on spaces and skips the empty pieces that repeated spaces leave. A bad pair is reported
// and dropped while the others are still read.
std::vector<ParticleBurst> ReadBursts(XmlSource& xml, const pugi::xml_node& node) {
    std::vector<ParticleBurst> bursts;
    std::string_view text = node.attribute("bursts").value();
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view pair = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (pair.empty()) continue;
        const std::size_t colon = pair.find(':');
        ParticleBurst b;
        bool ok = colon != std::string_view::npos;
        if (ok) {
            const std::string_view t = pair.substr(0, colon), n = pair.substr(colon + 1);
            auto r1 = std::from_chars(t.data(), t.data() + t.size(), b.time);
            auto r2 = std::from_chars(n.data(), n.data() + n.size(), b.count);
            // Comparing the end pointers makes sure the whole text was a number: "0.3s:6" fails
            // because parsing stops at the "s". Negative times and counts are refused as well.
            ok = r1.ec == std::errc() && r1.ptr == t.data() + t.size() && r2.ec == std::errc() &&
                 r2.ptr == n.data() + n.size() && b.time >= 0 && b.count >= 0;
        }
        if (!ok) {
            xml.Error(node,
                      "bursts are \"time:count\" pairs, such as \"0:12 0.3:6\"; not \"" + std::string(pair) + "\"");
            continue;
        }
        bursts.push_back(b);
    }
    std::sort(bursts.begin(), bursts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return bursts;
}

/// Overrides the settings with the attributes that `node` names.
void ReadSettings(XmlSource& xml, const pugi::xml_node& node, ParticleSettings& s) {
    // The current value is the fallback throughout, so an attribute that is absent keeps what the
    // preset or the default supplied.
    s.duration = xml.Float(node, "duration", s.duration);
    s.loop = xml.Bool(node, "loop", s.loop);
    s.delay = xml.Float(node, "delay", s.delay);
    s.lifetime = Range(xml, node, "lifetime", s.lifetime);
    s.rate = xml.Float(node, "rate", s.rate);
    // Bursts replace the inherited list as a whole; they are not added to it. An empty attribute
    // therefore removes the preset's bursts.
    if (node.attribute("bursts")) s.bursts = ReadBursts(xml, node);
    s.speed = Range(xml, node, "speed", s.speed);
    s.direction = xml.Float(node, "direction", s.direction);
    s.spread = xml.Float(node, "spread", s.spread);
    s.radius = xml.Float(node, "radius", s.radius);
    if (node.attribute("gravity")) s.gravity = Range(xml, node, "gravity", s.gravity);
    s.drag = xml.Float(node, "drag", s.drag);
    s.size = Range(xml, node, "size", s.size);
    s.sizeEnd = xml.Float(node, "sizeEnd", s.sizeEnd);
    s.colorStart = ReadColor(xml, node, "colorStart", s.colorStart);
    if (node.attribute("colorMid")) s.colorMid = ReadColor(xml, node, "colorMid", Color{});
    s.colorEnd = ReadColor(xml, node, "colorEnd", s.colorEnd);
    s.colorMode = xml.Enum(node, "colorMode", s.colorMode);
    s.rotation = Range(xml, node, "rotation", s.rotation);
    s.spin = Range(xml, node, "spin", s.spin);
    if (const auto a = node.attribute("sprite")) s.sprite = a.value();
    s.material = xml.Enum(node, "material", s.material);
    s.space = xml.Enum(node, "space", s.space);
    s.max = xml.Int(node, "max", s.max);
    // The limits are tested on the merged result, so they cover inherited values as well as the
    // ones named on this node. Simulate needs the positive duration: with 0, a looping system
    // would never use up its time step.
    if (s.duration <= 0) xml.Error(node, "duration must be above 0");
    if (s.rate < 0) xml.Error(node, "rate cannot be negative");
    if (s.lifetime.x <= 0 || s.lifetime.y <= 0) xml.Error(node, "lifetime must be above 0");
    if (s.max < 1) xml.Error(node, "max must be at least 1");
}

void CheckNames(XmlSource& xml, const pugi::xml_node& node, std::initializer_list<std::string_view> extra) {
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view n = a.name();
        if (std::find(kSettingNames.begin(), kSettingNames.end(), n) != kSettingNames.end()) continue;
        if (std::find(extra.begin(), extra.end(), n) != extra.end()) continue;
        xml.Error(node, "unknown attribute \"" + std::string(n) + "\" on <" + node.name() + ">");
    }
}

// The one store behind the static Effects functions, created on first use. The transparent
// comparison lets a string_view be looked up without building a string. Effects are held by shared
// pointer, so a holder keeps its description after the entry is replaced or cleared.
struct Library {
    std::map<std::string, ParticleSettings, std::less<>> presets;
    std::map<std::string, std::shared_ptr<const EffectDesc>, std::less<>> effects;
    static Library& Get() {
        static Library l;
        return l;
    }
};

// Returns true only if the text parsed, the root was right and no error was found. `name` and
// `settings` may be partly filled even on false, so callers must go by the result. New errors are
// appended to those already in `errors`.
bool ReadPreset(std::string_view text, std::string_view fileName, std::vector<ContentError>& errors, std::string& name,
                ParticleSettings& settings) {
    XmlSource xml(text, std::string(fileName));
    bool ok = false;
    if (xml.IsParsed()) {
        const pugi::xml_node root = xml.Root();
        if (std::string_view(root.name()) != "preset") {
            xml.Error(root, "the root must be <preset>");
        } else if (xml.Require(root, "name")) {
            CheckNames(xml, root, {"name"});
            name = root.attribute("name").value();
            ReadSettings(xml, root, settings);
            for (const pugi::xml_node child : root.children())
                if (child.type() == pugi::node_element) xml.Error(child, "a preset holds no elements");
            ok = true;
        }
    }
    auto found = xml.TakeErrors();
    ok = ok && found.empty();
    errors.insert(errors.end(), found.begin(), found.end());
    return ok;
}

using Presets = std::function<const ParticleSettings*(std::string_view)>;

/// Reads <effect> or <child>: its preset, then its overrides, then its children.
void ReadEffectNode(XmlSource& xml, const pugi::xml_node& node, EffectDesc& out, const Presets& presets,
                    const std::function<bool(std::string_view)>& hasPreset) {
    // Overrides must come after the preset is copied, or the copy would wipe them out. The copy
    // also means that reloading a preset later does not change effects already read.
    CheckNames(xml, node, {"preset"});
    if (const pugi::xml_attribute p = node.attribute("preset")) {
        // A preset that is not loaded but that `hasPreset` knows is no error; the settings then
        // start from their defaults. Without that callback, a preset missing from the library is
        // reported.
        if (const ParticleSettings* base = presets(p.value()))
            out.settings = *base;
        else if (!hasPreset || !hasPreset(p.value()))
            xml.Error(node, std::string("no preset \"") + p.value() + "\" in content/effects/presets");
    }
    ReadSettings(xml, node, out.settings);
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "child") {
            xml.Error(child, std::string("unknown element <") + child.name() + ">; expected <child>");
            continue;
        }
        // A child starts from default settings and its own preset, not from its parent's values.
        // The new element's reference stays valid during the call, because the recursion adds to
        // the child's own list and not to this one.
        ReadEffectNode(xml, child, out.children.emplace_back(), presets, hasPreset);
    }
}

// The result is null only if parsing failed or the root was wrong. An effect with errors in its
// attributes is still returned, so callers have to look at `errors` too.
std::shared_ptr<EffectDesc> ReadEffect(std::string_view text, std::string_view fileName,
                                       std::vector<ContentError>& errors,
                                       const std::function<bool(std::string_view)>& hasPreset) {
    XmlSource xml(text, std::string(fileName));
    std::shared_ptr<EffectDesc> effect;
    if (xml.IsParsed()) {
        const pugi::xml_node root = xml.Root();
        if (std::string_view(root.name()) != "effect") {
            xml.Error(root, "the root must be <effect>");
        } else {
            effect = std::make_shared<EffectDesc>();
            ReadEffectNode(xml, root, *effect, Effects::FindPreset, hasPreset);
        }
    }
    auto found = xml.TakeErrors();
    errors.insert(errors.end(), found.begin(), found.end());
    return effect;
}

// `k` is not clamped here; Emit limits it to 0 to 1 before ColorAt passes it on.
Color Mix(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

constexpr float kBoundsSlack = 1.5f;    // covers sprites up to twice as wide as tall, turned
constexpr float kPickFadeFrom = 0.75f;  // picked colours fade out over the last quarter of a life

}  // namespace

// --- Library -----------------------------------------------------------------------------------------

std::vector<ContentError> Effects::LoadPreset(std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    std::string name;
    ParticleSettings settings;
    // Stored only when free of errors, so a failed reload leaves the earlier preset of that name
    // in place.
    if (ReadPreset(xmlText, fileName, errors, name, settings)) Library::Get().presets[name] = std::move(settings);
    return errors;
}

std::vector<ContentError> Effects::Load(std::string name, std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    auto effect = ReadEffect(xmlText, fileName, errors, {});
    if (effect && errors.empty()) Library::Get().effects[std::move(name)] = std::move(effect);
    return errors;
}

// The pointer leads into the library: Clear makes it dangle, and loading a preset of the same name
// changes what it shows. Copy the settings to keep them.
const ParticleSettings* Effects::FindPreset(std::string_view name) {
    auto& presets = Library::Get().presets;
    auto it = presets.find(name);
    return it == presets.end() ? nullptr : &it->second;
}

std::shared_ptr<const EffectDesc> Effects::Find(std::string_view name) {
    auto& effects = Library::Get().effects;
    if (auto it = effects.find(name); it != effects.end()) return it->second;
    // Asset addresses come lower-cased, as bundle entries are looked up; effect files keep their case.
    const auto same = [name](const std::string& key) {
        // The sizes are compared first because std::equal reads as many characters of `name` as
        // the key has.
        return key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // Reached only when the exact spelling is not found. The scan runs in sorted order, so of two
    // keys that differ only in case the first one wins.
    for (const auto& [key, effect] : effects)
        if (same(key)) return effect;
    return nullptr;
}

std::vector<std::string> Effects::Names() {
    std::vector<std::string> out;
    for (const auto& entry : Library::Get().effects) out.push_back(entry.first);  // a sorted map
    return out;
}

void Effects::Clear() {
    Library::Get().presets.clear();
    Library::Get().effects.clear();
}

std::vector<ContentError> CheckEffectPreset(std::string_view xmlText, std::string_view fileName) {
    std::vector<ContentError> errors;
    std::string name;
    ParticleSettings settings;
    ReadPreset(xmlText, fileName, errors, name, settings);
    return errors;
}

// Reads the effect as Load does but stores nothing. `hasPreset` lets a caller vouch for presets
// that are not in the library.
std::vector<ContentError> CheckEffect(std::string_view xmlText, std::string_view fileName,
                                      const std::function<bool(std::string_view)>& hasPreset) {
    std::vector<ContentError> errors;
    ReadEffect(xmlText, fileName, errors, hasPreset);
    return errors;
}

// --- Component ---------------------------------------------------------------------------------------

void ParticleSystem::Describe(ComponentFields<ParticleSystem>& fields) {
    fields.Field("effect", &ParticleSystem::_effect)
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("destroyOnEnd", &ParticleSystem::_destroyOnEnd);
}

// Returns a system even when the effect is unknown; that one has no effect and is not played, and
// the fault is reported. The node is named after the part behind the last slash, so "fire/big"
// makes a node "big".
Ref<ParticleSystem> ParticleSystem::Spawn(std::string_view effect, const Ref<Node>& parent, bool play) {
    const auto desc = Effects::Find(effect);
    const std::size_t slash = effect.rfind('/');
    auto node = Node::Create(std::string(slash == std::string_view::npos ? effect : effect.substr(slash + 1)), parent);
    auto system = node->Add<ParticleSystem>();
    if (!desc) {
        Faults::Report("particles", fmt::format("no effect \"{}\"", effect));
        return system;
    }
    system->_effect = std::string(effect);
    // SetEffect marks the effect as applied, so an Awake that runs later does not look it up and
    // apply it again.
    system->SetEffect(*desc);
    if (play) system->Play();
    return system;
}

void ParticleSystem::SetSettings(ParticleSettings settings) {
    _settings = std::move(settings);
    // Raised to at least 1, and room is reserved for that many particles and their four corners
    // each. Release stops at the same limit, so neither list has to grow while the system runs.
    // Lowering the limit does not remove living particles.
    _settings.max = std::max(_settings.max, 1);
    _particles.reserve(static_cast<std::size_t>(_settings.max));
    _quads.reserve(static_cast<std::size_t>(_settings.max) * 4);
}

void ParticleSystem::SetEffect(const EffectDesc& effect) {
    _effectApplied = true;
    SetSettings(effect.settings);
    for (std::size_t i = 0; i < effect.children.size(); ++i) {
        // A copy of a spawned effect already has its child nodes: they are reused, not doubled.
        const std::string name = fmt::format("{}-{}", GetNode().GetName(), i + 1);
        Node* existing = GetNode().TryFind(name);
        ParticleSystem* system = existing ? existing->TryGet<ParticleSystem>() : nullptr;
        // The name encodes the position: the second child of "big" is "big-2", and its own first
        // child "big-2-1". Renaming such a node or reordering the children breaks the match, and a
        // new node is made.
        if (!system) system = Node::Create(name, GetNodeRef())->Add<ParticleSystem>().Get();
        system->_playOnAwake = false;  // the parent's Play starts it
        system->SetSortingOrder(GetSortingOrder());
        system->SetEffect(effect.children[i]);
    }
}

void ParticleSystem::OnEnable() {
    // Under a canvas a unit is a pixel. Checked on each activation: the node may have moved.
    _onCanvas = GetNode().GetInParent<SortingScope>().IsValid();
}

void ParticleSystem::Awake() {
    if (!_effect.empty() && !_effectApplied) {
        if (const auto desc = Effects::Find(_effect))
            SetEffect(*desc);
        else
            Faults::Report("particles", fmt::format("no effect \"{}\" for {}", _effect, GetNode().GetPath()));
    }
    // The child systems of an effect start with it; others start on their own.
    if (_playOnAwake && !_playing) Play(_effectApplied);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    GetNode().CollectInChildren(systems, true);
    for (ParticleSystem* s : systems) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A paused system just resumes, keeping its clock and particles; the return leaves this
        // system's turn and the loop goes on to the next. Otherwise the emission clock restarts,
        // while particles still alive stay.
        if (s._paused) {
            s._paused = false;
            return;
        }
        s._playing = true;
        // A system made in the open and then hung under a screen learns of its canvas here.
        s._onCanvas = s.GetNode().GetInParent<SortingScope>().IsValid();
        s._time = 0;
        s._cycleTime = 0;
        s._emitDebt = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s._paused = true; });
}

// Ends emission but keeps the particles: Simulate goes on ageing them until they die. The pause is
// lifted too, since a paused system would hold them forever.
void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s._playing = false;
        s._paused = false;
    });
}

// Unlike Stop, this removes the living particles at once.
void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s._particles.clear();
        s._playing = false;
        s._paused = false;
        s._time = 0;
        s._cycleTime = 0;
    });
}

// A system counts as running while it emits or still has particles, so one that waits out its
// delay or is paused in mid-play counts too.
bool ParticleSystem::IsRunning(bool withChildren) const {
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> systems;
    GetNode().CollectInChildren(systems, true);
    for (const ParticleSystem* s : systems)
        if (s != this && (s->_playing || !s->_particles.empty())) return true;
    return false;
}

float ParticleSystem::UnitScale() const {
    return _onCanvas ? kPixelsPerUnit : 1.0f;
}

void ParticleSystem::Release(int count) {
    const ParticleSettings& s = _settings;
    const glm::mat4& m = GetNode().GetWorldMatrix();
    const float unit = UnitScale();
    // Particles beyond the limit are dropped, not queued: with max 10 and 8 alive, a burst of 5
    // releases 2.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < s.max; ++i) {
        Particle p;
        const float angle = (s.direction + EffectRandom::Range(-s.spread / 2, s.spread / 2)) * kDegrees;
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        // The square root spreads evenly distributed draws over the disc's area. Without it they
        // would crowd the centre: the inner half of the radius covers a quarter of the area but
        // would get half the particles.
        const float r = s.radius > 0 ? s.radius * std::sqrt(EffectRandom::Value()) : 0;
        const float a = EffectRandom::Range(0.0f, 2 * 3.14159265f);
        glm::vec2 offset = glm::vec2(std::cos(a), std::sin(a)) * r * unit;
        glm::vec2 velocity = dir * EffectRandom::Range(s.speed.x, s.speed.y) * unit;
        if (s.space == ParticleSpace::World) {
            // The fourth component decides whether the node's position counts: 1 moves the offset
            // to where the emitter is, 0 turns and scales the velocity without shifting it. From
            // here on the particle no longer follows the node.
            offset = glm::vec2(m * glm::vec4(offset, 0, 1));
            velocity = glm::vec2(m * glm::vec4(velocity, 0, 0));
        }
        p.position = offset;
        p.velocity = velocity;
        p.life = EffectRandom::Range(s.lifetime.x, s.lifetime.y);
        p.size = EffectRandom::Range(s.size.x, s.size.y);
        p.rotation = EffectRandom::Range(s.rotation.x, s.rotation.y);
        p.spin = EffectRandom::Range(s.spin.x, s.spin.y);
        if (s.colorMode == ParticleColorMode::Pick)
            p.pick = static_cast<std::uint8_t>(EffectRandom::Range(0, s.colorMid ? 3 : 2));
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0) return;
    const ParticleSettings& s = _settings;
    // Age and move what lives.
    glm::vec2 gravity = s.gravity * UnitScale();
    // Gravity is turned and scaled by the node like the velocities, so a rotated emitter also
    // rotates the direction of its fall.
    if (s.space == ParticleSpace::World) gravity = glm::vec2(GetNode().GetWorldMatrix() * glm::vec4(gravity, 0, 0));
    // The share of speed that survives the step: drag 2 over 0.1 seconds keeps 0.8. The floor of 0
    // stops a long step from reversing the motion.
    const float keep = std::max(0.0f, 1 - s.drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Dead particles go before new ones are released, which frees their places under the limit in
    // the same step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
    // Ageing comes before this return so that a stopped system can play out its last particles.
    if (!_playing) return;

    // Emit for the part of the step that lies inside emission cycles.
    float remaining = dt;
    if (_time < s.delay) {
        // The part of the step beyond the delay still emits: with 0.01 seconds left to wait, a
        // step of 0.03 leaves 0.02 for emission.
        const float wait = std::min(remaining, s.delay - _time);
        _time += wait;
        remaining -= wait;
    }
    while (remaining > 0 && _playing) {
        const float a = _cycleTime;
        // Cuts the step at the end of the cycle. With duration 1, a cycle time of 0.9 and 0.3
        // seconds to go, the loop runs 0.1, wraps to 0 and runs 0.2, so bursts early in the next
        // cycle are not missed.
        const float step = std::min(remaining, s.duration - a);
        const float b = a + step;
        // The interval leaves out its start, except at the start of a cycle, so a burst on the
        // border of two steps fires once: time 0.3 fires in the step from 0.2 to 0.3, not in the
        // one from 0.3 on. A burst at or beyond the duration does not fire.
        for (const ParticleBurst& burst : s.bursts)
            if ((a == 0 ? burst.time >= a : burst.time > a) && burst.time <= b && burst.time < s.duration)
                Release(burst.count);
        // The fraction of a particle is carried over, or low rates would release nothing. At rate
        // 10 and steps of 0.016 the debt grows by 0.16; the seventh step brings it to 1.12,
        // releases one and keeps 0.12.
        _emitDebt += s.rate * step;
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Release(whole);
        _time += step;
        remaining -= step;
        _cycleTime = b;
        if (_cycleTime >= s.duration) {
            _cycleTime = 0;
            // Ends the loop as well, so a one-shot system leaves the rest of the step unused.
            if (!s.loop) _playing = false;
        }
    }
}

void ParticleSystem::Update(float dt) {
    Simulate(dt);
    // Waits for the children too, since destroying the node would cut off their last particles. A
    // system that was never started also counts as ended, so one with this flag must be playing,
    // or have a running child, by its first Update.
    if (_destroyOnEnd && !_playing && !IsRunning(true)) GetNode().Destroy();
}

bool ParticleSystem::GetBounds(glm::vec2& min, glm::vec2& max) const {
    if (_particles.empty()) {
        // Nothing to draw: an empty box where the emitter is.
        min = max = glm::vec2(GetNode().GetWorldPosition());
        return true;
    }
    const glm::mat4& m = GetNode().GetWorldMatrix();
    const bool local = _settings.space == ParticleSpace::Local;
    float reach = 0;  // the largest half diagonal of a quad, in world units
    // Size changes evenly from 1 to sizeEnd times the start, so the larger of the two bounds it
    // over the whole life.
    const float grow = std::max(1.0f, _settings.sizeEnd);
    const float worldScale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        // World particles already hold world positions; putting them through the matrix again
        // would apply the node's transform twice.
        const glm::vec2 at = local ? glm::vec2(m * glm::vec4(p.position, 0, 1)) : p.position;
        min = i == 0 ? at : glm::min(min, at);
        max = i == 0 ? at : glm::max(max, at);
        reach = std::max(reach, p.size * grow);
    }
    // Generous for wide sprites and rotation: a quad never pokes out of its box.
    reach *= UnitScale() * worldScale * kBoundsSlack;
    min -= glm::vec2(reach);
    max += glm::vec2(reach);
    return true;
}

Color ParticleSystem::ColorAt(const ParticleSettings& s, const Particle& p, float k) {
    if (s.colorMode == ParticleColorMode::Pick) {
        // Pick 0 is the start colour and 2 the end colour; 1 is the middle colour, or the end
        // colour when there is none.
        Color c = p.pick == 0 ? s.colorStart : p.pick == 2 || !s.colorMid ? s.colorEnd : *s.colorMid;
        // At k = 0.875 the alpha is multiplied by 0.125 / 0.25 = 0.5, and it reaches 0 at the end
        // of the life.
        if (k > kPickFadeFrom) c.a *= (1 - k) / (1 - kPickFadeFrom);
        return c;
    }
    if (!s.colorMid) return Mix(s.colorStart, s.colorEnd, k);
    // Each half of the life runs through a full mix: k = 0.25 is midway from start to middle, k =
    // 0.75 midway from middle to end.
    return k < 0.5f ? Mix(s.colorStart, *s.colorMid, 2 * k) : Mix(*s.colorMid, s.colorEnd, 2 * k - 1);
}

void ParticleSystem::Emit(DrawList& list, const DrawKey& key) {
    if (_particles.empty()) return;
    if (_settings.sprite.empty()) return;
    const SpriteFrame* frame = &Sprites::Get(_settings.sprite);  // a missing one shows, and is a fault
    const ParticleSettings& s = _settings;
    const glm::mat4& m = GetNode().GetWorldMatrix();
    const bool local = s.space == ParticleSpace::Local;
    // World-space particles keep the emitter's scale at the moment they are drawn.
    const float worldScale = local ? 1.0f : glm::length(glm::vec2(m[0]));
    const float unit = UnitScale();
    // In the same order as `corners` below, and the two must stay matched. The corners with y = -1
    // take uvMax.y, so the image's v coordinate runs against y.
    const glm::vec2 uvs[4] = {{frame->uvMin.x, frame->uvMax.y},
                              {frame->uvMax.x, frame->uvMax.y},
                              {frame->uvMax.x, frame->uvMin.y},
                              {frame->uvMin.x, frame->uvMin.y}};
    // The size setting is the height and the width follows from the frame: 64 by 32 gives (2, 1).
    // A frame without height is drawn square.
    const glm::vec2 aspect = frame->size.y > 0 ? glm::vec2(frame->size.x / frame->size.y, 1) : glm::vec2(1);
    _quads.clear();
    for (const Particle& p : _particles) {
        const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // With size 2 and sizeEnd 0.5, halfway through life the factor is 0.75, so the sprite is
        // 1.5 high and `half` is 0.75 before scaling.
        const float half = 0.5f * p.size * (1 + (s.sizeEnd - 1) * k) * unit * worldScale;
        const Color32 color = ToColor32(ColorAt(s, p, k));
        const float c = std::cos(p.rotation * kDegrees), sn = std::sin(p.rotation * kDegrees);
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 q = corners[i] * aspect * half;
            // The corner is stretched to the frame's shape first and rotated after, so a wide
            // sprite turns without being skewed.
            glm::vec2 at = p.position + glm::vec2(q.x * c - q.y * sn, q.x * sn + q.y * c);
            if (local) at = glm::vec2(m * glm::vec4(at, 0, 1));
            _quads.push_back(Vertex{at, uvs[i], color});
        }
    }
    list.AddQuads(key, frame->texture,
                  s.material == ParticleMaterial::Additive ? Material::Additive : Material::Default, _quads);
}

}  // namespace torv
