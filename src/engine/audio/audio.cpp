/*
 * Plays sounds through SDL_mixer and keeps track of them when there is no device. Loading a bank
 * or a clip yields events that point at encoded samples; playing one makes an instance, which has
 * its sample decoded on first use and takes a mixer channel once that is ready. Handles carry an
 * id and look the instance up under the state mutex. Audio::Update has to run regularly: it starts
 * sounds whose decoding has finished, advances fades, ends finished sounds and drops stopped
 * instances.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_bank_format.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace torv {

// Lock order here is the state mutex first, then this one. Workers take only this one, so code
// holding the state mutex may wait for a worker, as the destructor of a sample does, without a
// deadlock.
std::mutex& AudioDecoderLock() {
    static std::mutex lock;
    return lock;
}

namespace {

constexpr int kSampleRate = 48000;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixChannels = 32;
/// Channels kept for music, so a full mix of effects never silences it: the current tune and
/// the one fading out.
constexpr int kMusicChannels = 2;
constexpr std::string_view kEventPrefix = "event:/";
/// Sounds longer than this decode on a worker.
constexpr double kInlineDecodeSeconds = 1.5;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

/// Decodes with the decoder lock held by the caller.
Mix_Chunk* DecodeOgg(const OggBytes& ogg) {
    // The stream reads the bytes where they are, so they must stay alive until the decode returns.
    // The 1 passed to Mix_LoadWAV_RW closes the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(ogg.Bytes().data(), static_cast<int>(ogg.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

std::future<Mix_Chunk*> DecodeOnWorker(std::shared_ptr<const OggBytes> ogg) {
    return std::async(std::launch::async, [ogg = std::move(ogg)] {
        const std::lock_guard decoder(AudioDecoderLock());
        return DecodeOgg(*ogg);
    });
}

/// One sound's bytes, shared by the events that play it, and its samples once decoded.
struct Sample {
    std::shared_ptr<const OggBytes> ogg;
    double length = 0;
    /// Decoded on first play while a device is open.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    /// A long sound decodes on a worker, so that starting a tune does not stall a frame.
    std::future<Mix_Chunk*> decoding;
    bool failed = false;

    // A decode under way cannot be cancelled: get waits for it, and the chunk it made is freed
    // here because the unique pointer never took it. Dropping the last reference to such a sample
    // can therefore block.
    ~Sample() {
        if (decoding.valid())
            if (Mix_Chunk* late = decoding.get()) Mix_FreeChunk(late);
    }
};

enum class SampleState { Ready, Decoding, Failed };

}  // namespace

/// A bank's event, or a clip's (with no bank; its player picks the bus and the looping).
struct audio_detail::LoadedEvent {
    AudioEventId id = 0;
    std::string path, bank;
    std::size_t bus = 0;
    float volume = 1;
    bool looping = false;
    std::shared_ptr<Sample> sample;
};

namespace {

using audio_detail::LoadedEvent;

// One playing of an event. It shares the event, so unloading the bank cannot free the samples
// under it, and it has its own bus and looping, since a clip's event carries neither choice.
struct Instance {
    std::uint32_t id = 0;
    std::shared_ptr<const LoadedEvent> event;
    std::size_t bus = 0;
    bool looping = false;
    bool muted = false;
    float volume = 1;
    PlaybackState state = PlaybackState::Playing;
    double elapsed = 0;
    float fade = 1;
    int channel = -1;      ///< -1 while silent
    bool waiting = false;  ///< its sample is still decoding
};

struct Bus {
    std::string path;
    float volume = 1;
    bool muted = false;
};

struct AudioState {
    // Guards the rest of the state. Helpers here that take an AudioState expect it to be held
    // already; it is not recursive, so they must not call the public functions that lock it.
    std::mutex mutex;
    bool device = false;
    /// The audio subsystem is up without a device: it is closed at shutdown, not when the device
    /// fails, as closing it waits out a tenth of a second of its device watcher.
    bool subsystemWithoutDevice = false;
    bool allMuted = false;
    // An AudioBus and an event's bus are indexes into this list, so its order and length must not
    // change.
    std::vector<Bus> buses{Bus{std::string(kSfxBus)}, Bus{std::string(kMusicBus)}};
    std::map<std::string, std::shared_ptr<LoadedEvent>, std::less<>> events;
    struct Bank {
        std::vector<std::string> paths;
        /// The bytes it was read from in place, if it was, and what keeps them: loading them
        /// again changes nothing.
        std::span<const std::byte> source;
        std::shared_ptr<const void> owner;
    };
    std::map<std::string, Bank, std::less<>> banks;
    std::vector<Instance> instances;
    std::uint32_t nextInstance = 1;
    AudioEventId nextEvent = 1;

    /// The buses are fixed for the whole run; a shutdown only resets their settings.
    void ResetBuses() {
        for (Bus& bus : buses) {
            bus.volume = 1;
            bus.muted = false;
        }
    }
};

AudioState& State() {
    // Never destroyed: a bundle released by a handle in another static unloads its banks at exit.
    static auto* state = new AudioState;
    return *state;
}

std::optional<std::size_t> BusIndex(const AudioState& s, std::string_view path) {
    for (std::size_t i = 0; i < s.buses.size(); ++i)
        if (s.buses[i].path == path) return i;
    return std::nullopt;
}

Instance* FindInstance(AudioState& s, std::uint32_t id) {
    if (id == 0) return nullptr;
    auto it = std::find_if(s.instances.begin(), s.instances.end(), [id](const Instance& i) { return i.id == id; });
    return it == s.instances.end() ? nullptr : &*it;
}

float EffectiveVolume(const AudioState& s, const Instance& i) {
    const Bus& bus = s.buses[i.bus];
    if (s.allMuted || bus.muted || i.muted) return 0;
    return std::clamp(i.event->volume * i.volume * bus.volume * i.fade, 0.0f, 1.0f);
}

void ApplyVolume(const AudioState& s, const Instance& i) {
    if (i.channel < 0) return;
    // SDL_mixer volumes run from 0 to 128, so 0.25 becomes 32.
    Mix_Volume(i.channel, static_cast<int>(std::lround(EffectiveVolume(s, i) * MIX_MAX_VOLUME)));
}

// Leaves the instance in the list, so callers can end instances while walking it; Audio::Update
// erases it later. Clearing the channel keeps later volume changes off a channel that may by then
// belong to another sound.
void End(Instance& i) {
    if (i.channel >= 0) Mix_HaltChannel(i.channel);
    i.channel = -1;
    i.state = PlaybackState::Stopped;
}

void UnloadLocked(AudioState& s, std::string_view name) {
    auto bank = s.banks.find(name);
    if (bank == s.banks.end()) return;
    for (const std::string& path : bank->second.paths) {
        auto event = s.events.find(path);
        if (event == s.events.end()) continue;
        // The instances hold the event themselves, so they are ended here: without this a looping
        // tune would go on after its bank is gone.
        for (Instance& i : s.instances)
            if (i.event == event->second) End(i);
        s.events.erase(event);
    }
    s.banks.erase(bank);
}

/// Where the event's sample stands, starting its decoding on the first ask.
SampleState Prepare(const LoadedEvent& e) {
    Sample& sample = *e.sample;
    if (sample.chunk) return SampleState::Ready;
    if (sample.failed) return SampleState::Failed;
    if (sample.decoding.valid()) {
        // A zero wait only polls, so the caller's frame does not stop for a decode.
        if (sample.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return SampleState::Decoding;
        sample.chunk.reset(sample.decoding.get());
    } else {
        // A short sound decodes at once, unless another decode holds the decoder: then it waits
        // its turn on a worker, as a long one does, and the frame goes on.
        std::unique_lock decoder(AudioDecoderLock(), std::defer_lock);
        // Two reasons lead to a worker: a 2 s sound goes there without trying the lock, a 0.4 s
        // one only when the lock is taken. When try_lock succeeds, the lock is held to the end of
        // this block, which covers the decode below.
        if (sample.length > kInlineDecodeSeconds || !decoder.try_lock()) {
            sample.decoding = DecodeOnWorker(sample.ogg);
            return SampleState::Decoding;
        }
        sample.chunk.reset(DecodeOgg(*sample.ogg));
    }
    if (sample.chunk) return SampleState::Ready;
    Log::Warning("Sound {} cannot be decoded: {}", e.path, Mix_GetError());
    // Remembered, so that later plays fail at once without decoding and warning again.
    sample.failed = true;
    return SampleState::Failed;
}

/// Effects take any free channel (-1). Music takes a free reserved channel, or the one whose
/// tune has played longest, which then ends.
int ChooseChannel(AudioState& s, const Instance& instance) {
    // Given -1, SDL_mixer skips the reserved channels, so effects cannot land on the music ones.
    if (s.buses[instance.bus].path != kMusicBus) return -1;
    for (int channel = 0; channel < kMusicChannels; ++channel)
        if (!Mix_Playing(channel)) return channel;
    Instance* oldest = nullptr;
    // With tunes at 40 s and 3 s, the one at 40 s gives way. Only instances holding a reserved
    // channel count, so one still decoding is passed over.
    for (Instance& i : s.instances)
        if (i.channel >= 0 && i.channel < kMusicChannels && (!oldest || i.elapsed > oldest->elapsed)) oldest = &i;
    if (!oldest) return 0;
    const int channel = oldest->channel;
    End(*oldest);
    return channel;
}

/// Starts the instance's sample on a channel; false when none is free.
bool StartChannel(AudioState& s, Instance& instance) {
    const LoadedEvent& event = *instance.event;
    // A loop count of -1 repeats without end and 0 plays once. The sample must be Ready by now,
    // and as the mixer reads the chunk in place, the instance's event must outlive the playing.
    instance.channel =
        Mix_PlayChannel(ChooseChannel(s, instance), event.sample->chunk.get(), instance.looping ? -1 : 0);
    if (instance.channel < 0) {
        Log::Warning("Sound {} not played: {}", event.path, Mix_GetError());
        return false;
    }
    // A channel is handed out again only once it is free, so its last owner has ended.
    for (Instance& other : s.instances)
        if (&other != &instance && other.channel == instance.channel) {
            other.channel = -1;
            other.state = PlaybackState::Stopped;
        }
    ApplyVolume(s, instance);
    return true;
}

/// A loaded event; its id, length and settings never change once it is loaded.
std::shared_ptr<const LoadedEvent> FindLoaded(std::string_view path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.events.find(path);
    return it == s.events.end() ? nullptr : it->second;
}

}  // namespace

// ---- SoundInstance

void SoundInstance::SetVolume(float volume) const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (Instance* i = FindInstance(s, _id)) {
        i->volume = std::max(volume, 0.0f);
        ApplyVolume(s, *i);
    }
}

float SoundInstance::GetVolume() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const Instance* i = FindInstance(s, _id);
    return i ? i->volume : 0;
}

void SoundInstance::Stop(StopMode mode) const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Instance* i = FindInstance(s, _id);
    if (!i || i->state == PlaybackState::Stopped) return;
    // A fading stop only marks the instance: Audio::Update lowers it and ends it. Asked again, the
    // fade goes on from where it is, and an Immediate stop cuts it short.
    if (mode == StopMode::Immediate)
        End(*i);
    else
        i->state = PlaybackState::Stopping;
}

void SoundInstance::SetMuted(bool muted) const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (Instance* i = FindInstance(s, _id)) {
        i->muted = muted;
        ApplyVolume(s, *i);
    }
}

bool SoundInstance::IsMuted() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const Instance* i = FindInstance(s, _id);
    return i && i->muted;
}

PlaybackState SoundInstance::GetState() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const Instance* i = FindInstance(s, _id);
    // An id whose instance has been erased reads as Stopped, so a handle may outlive its sound.
    return i ? i->state : PlaybackState::Stopped;
}

std::optional<AudioEventId> SoundInstance::GetEvent() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const Instance* i = FindInstance(s, _id);
    if (!i) return std::nullopt;
    return i->event->id;
}

// ---- AudioBus

std::optional<AudioBus> AudioBus::Find(std::string_view path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (auto index = BusIndex(s, path)) return AudioBus(*index);
    return std::nullopt;
}

void AudioBus::SetVolume(float volume) const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.buses[_index].volume = std::clamp(volume, 0.0f, 1.0f);
    for (const Instance& i : s.instances) ApplyVolume(s, i);
}

float AudioBus::GetVolume() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.buses[_index].volume;
}

void AudioBus::SetMuted(bool muted) const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.buses[_index].muted = muted;
    for (const Instance& i : s.instances) ApplyVolume(s, i);
}

bool AudioBus::IsMuted() const {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.buses[_index].muted;
}

std::string_view AudioBus::Path() const {
    // Bus paths never change, so the view outlives the lock.
    return State().buses[_index].path;
}

// ---- AudioBanks

std::string AudioBanks::Load(std::string_view name, std::span<const std::byte> bytes,
                             const std::shared_ptr<const void>& owner) {
    auto& s = State();
    if (owner) {
        std::lock_guard lock(s.mutex);
        const auto loaded = s.banks.find(name);
        // The same address and size mean the same bytes, because the bank keeps the owner and so
        // the memory cannot be reused. A bank loaded without an owner has an empty source and is
        // decoded again.
        if (loaded != s.banks.end() && loaded->second.source.data() == bytes.data() &&
            loaded->second.source.size() == bytes.size())
            return {};
    }
    // Decoded before the lock is taken again, so that other callers are not held up by it.
    std::string error;
    auto bank = DecodeAudioBank(bytes, error, owner);
    if (!bank) return fmt::format("bank {}: {}", name, error);

    std::vector<std::shared_ptr<LoadedEvent>> loaded;
    // Keyed by the address of the sound's bytes: two events naming the same sound get one Sample,
    // which is then measured once and decoded once.
    std::map<const void*, std::shared_ptr<Sample>> samples;
    {
        std::lock_guard lock(s.mutex);
        for (AudioEventData& data : bank->events) {
            auto fail = [&](std::string_view why) {
                return fmt::format("bank {}, event {}: {}", name, data.path, why);
            };
            if (!data.path.starts_with(kEventPrefix))
                return fail(fmt::format("a path starts with \"{}\"", kEventPrefix));
            auto bus = BusIndex(s, data.bus);
            if (!bus) return fail(fmt::format("no bus \"{}\"; use \"{}\" or \"{}\"", data.bus, kSfxBus, kMusicBus));
            if (!std::isfinite(data.volume) || data.volume < 0) return fail("the volume is not a number of 0 or more");
            auto& sample = samples[data.ogg.get()];
            if (!sample) {
                auto length = data.ogg ? OggVorbisDuration(data.ogg->Bytes()) : std::nullopt;
                if (!length) return fail("the sound is not Ogg Vorbis");
                sample = std::make_shared<Sample>();
                sample->ogg = data.ogg;
                sample->length = *length;
            }
            // A path held by this same bank is no clash: its old events are about to be replaced.
            auto clash = s.events.find(data.path);
            if (clash != s.events.end() && clash->second->bank != name)
                return fail(fmt::format("already loaded from bank {}", clash->second->bank));
            if (std::any_of(loaded.begin(), loaded.end(), [&](const auto& e) { return e->path == data.path; }))
                return fail("appears twice");

            auto event = std::make_shared<LoadedEvent>();
            event->path = data.path;
            event->bank = std::string(name);
            event->bus = *bus;
            event->volume = data.volume;
            event->looping = data.looping;
            event->sample = sample;
            loaded.push_back(std::move(event));
        }
        // Nothing shared has changed up to here, so a bank that fails a check leaves the loaded
        // version playing. Past this line the old events go, and sounds playing them end.
        UnloadLocked(s, name);
        auto& entry = s.banks[std::string(name)];
        if (owner) {
            entry.source = bytes;
            entry.owner = owner;
        }
        for (auto& event : loaded) {
            event->id = s.nextEvent++;
            entry.paths.push_back(event->path);
            s.events[event->path] = std::move(event);
        }
    }
    return {};
}

void AudioBanks::Unload(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    UnloadLocked(s, name);
}

bool AudioBanks::IsLoaded(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.banks.contains(name);
}

std::optional<AudioEventId> AudioBanks::FindEvent(std::string_view path) {
    auto event = FindLoaded(path);
    return event ? std::optional(event->id) : std::nullopt;
}

std::optional<double> AudioBanks::GetLength(std::string_view path) {
    auto event = FindLoaded(path);
    return event ? std::optional(event->sample->length) : std::nullopt;
}

// ---- Audio

void Audio::Init(AudioOutput output) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A device that failed is not asked for again in this run.
    if (s.device || s.subsystemWithoutDevice || output == AudioOutput::Silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No audio: {}. The game runs silent.", SDL_GetError());
        return;
    }
    // Decoding converts to the mixer's output format, so it must not overlap with the opening.
    const std::lock_guard decoder(AudioDecoderLock());
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        Log::Info("No audio device: {}. The game runs silent.", Mix_GetError());
        s.subsystemWithoutDevice = true;
        return;
    }
    // Channels 0 and 1 are reserved for music, which leaves 2 to 31, thirty in number, for
    // effects.
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(kMusicChannels);
    s.device = true;
}

void Audio::Shutdown() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Halted before the chunks are freed below. The instances and the event list both hold events,
    // so both are cleared to let the banks' samples go.
    for (Instance& i : s.instances) End(i);
    s.instances.clear();
    s.events.clear();  // frees the decoded chunks while the mixer is still open
    s.banks.clear();
    s.allMuted = false;
    s.ResetBuses();
    if (s.device) {
        // A clip's sample, which outlives the banks, may still be decoding.
        const std::lock_guard decoder(AudioDecoderLock());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.device = false;
    }
    if (s.subsystemWithoutDevice) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.subsystemWithoutDevice = false;
    }
}

bool Audio::IsSilent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return !s.device;
}

namespace {

/// Starts an instance under the lock: its id, or 0 when its sample cannot be played.
std::uint32_t StartLocked(AudioState& s, Instance instance) {
    instance.id = s.nextInstance;
    // Without a device no sample is decoded; the instance still goes on the list, and
    // Audio::Update times it by the sample's length.
    if (s.device) {
        switch (Prepare(*instance.event)) {
            case SampleState::Failed:
                return 0;
            case SampleState::Decoding:
                instance.waiting = true;
                break;
            case SampleState::Ready:
                if (!StartChannel(s, instance)) return 0;
                break;
        }
    }
    ++s.nextInstance;
    // After 4294967295 the counter wraps to 0, which means no instance, so it is moved on to 1.
    if (s.nextInstance == 0) s.nextInstance = 1;
    s.instances.push_back(std::move(instance));
    return s.instances.back().id;
}

}  // namespace

SoundInstance Audio::Play(std::string_view path, float volume) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.events.find(path);
    if (it == s.events.end()) return {};
    const LoadedEvent& event = *it->second;
    return SoundInstance(StartLocked(
        s,
        Instance{.event = it->second, .bus = event.bus, .looping = event.looping, .volume = std::max(volume, 0.0f)}));
}

SoundInstance Audio::PlayClip(const AudioClip& clip, const ClipPlay& how) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const auto bus = BusIndex(s, how.bus);
    if (!bus || !clip._event) return {};
    return SoundInstance(StartLocked(s, Instance{.event = clip._event,
                                                 .bus = *bus,
                                                 .looping = how.looping,
                                                 .muted = how.muted,
                                                 .volume = std::max(how.volume, 0.0f)}));
}

// ---- AudioClip

std::shared_ptr<const AudioClip> AudioClip::FromOgg(std::string name, std::span<const std::byte> ogg,
                                                    std::shared_ptr<const void> owner) {
    auto bytes =
        owner ? OggBytes::View(ogg, std::move(owner)) : OggBytes::Own(std::vector<std::byte>(ogg.begin(), ogg.end()));
    const auto length = OggVorbisDuration(bytes->Bytes());
    if (!length) return nullptr;
    auto sample = std::make_shared<Sample>();
    sample->ogg = std::move(bytes);
    sample->length = *length;
    auto event = std::make_shared<LoadedEvent>();
    // The event is not put in the shared list, so Play cannot find it by this path, and two clips
    // with one name do not clash.
    event->path = "clip:/" + name;
    event->sample = std::move(sample);
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The counter is shared with bank events, so the ids of clips and of bank events do not
        // collide.
        event->id = s.nextEvent++;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = std::move(name);
    clip->_event = std::move(event);
    return clip;
}

double AudioClip::GetLength() const {
    return _event ? _event->sample->length : 0;
}

void Audio::SetAllMuted(bool muted) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.allMuted = muted;
    for (const Instance& i : s.instances) ApplyVolume(s, i);
}

bool Audio::IsAllMuted() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.allMuted;
}

int Audio::CountActive() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(std::count_if(s.instances.begin(), s.instances.end(),
                                          [](const Instance& i) { return i.state != PlaybackState::Stopped; }));
}

void Audio::Update() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const double dt = Clock::UnscaledDeltaTime();
    for (Instance& i : s.instances) {
        if (i.state == PlaybackState::Stopped) continue;
        // A sound told to stop while it waits is not prepared any more: it goes through its fade
        // silently and ends.
        if (i.waiting && i.state == PlaybackState::Playing) {
            const SampleState sample = Prepare(*i.event);
            // Skipped before its time is counted, so a tune's elapsed time starts with its sound.
            if (sample == SampleState::Decoding) continue;
            i.waiting = false;
            if (sample == SampleState::Failed || !StartChannel(s, i)) {
                End(i);
                continue;
            }
        }
        i.elapsed += dt;
        if (i.state == PlaybackState::Stopping) {
            // With dt at a tenth of kFadeOutSeconds, the fade goes 1, 0.9, 0.8 and so on, and the
            // sound ends after about ten updates.
            i.fade -= static_cast<float>(dt / kFadeOutSeconds);
            if (i.fade <= 0) End(i);
        } else if (!i.looping) {
            // The mixer says when a sound is over; with no device the length does. A 2 s sound
            // with updates of 0.5 s then ends at the fourth.
            const bool finished = s.device ? !i.waiting && (i.channel < 0 || !Mix_Playing(i.channel))
                                           : i.elapsed >= i.event->sample->length;
            if (finished) End(i);
        }
        ApplyVolume(s, i);
    }
    // Erased only after the loop, because the loop holds references into the list, and starting a
    // tune can end an instance already passed.
    std::erase_if(s.instances, [](const Instance& i) { return i.state == PlaybackState::Stopped; });
}

}  // namespace torv
