#pragma once
/// Sound events by path, from banks loaded from bytes, mixed on two buses: "bus:/Sfx" and
/// "bus:/Music". Looping and base volume belong to the event. Clips, single sounds of their own,
/// play without a bank, looping or not as their player asks. With no audio device every call
/// still works and instances end when their length has passed, so the game runs silent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torv {

enum class PlaybackState { Playing, Stopping, Stopped };
enum class StopMode { FadeOut, Immediate };
/// Silent output times every sound without a device: for the headless driver and for tests.
enum class AudioOutput { Device, Silent };

/// A loaded event's identity: two instances of one event answer the same id.
using AudioEventId = std::uint32_t;

namespace audio_detail {
struct LoadedEvent;
}

/// A started event. The handle stays safe to use after the sound has ended: it then answers
/// `Stopped` and ignores changes.
class SoundInstance {
public:
    SoundInstance() = default;
    explicit operator bool() const { return _id != 0; }
    std::uint32_t Id() const { return _id; }

    void SetVolume(float volume) const;
    float GetVolume() const;
    void Stop(StopMode mode = StopMode::FadeOut) const;
    /// A muted instance plays on unheard; its bus and the global mute apply as well.
    void SetMuted(bool muted) const;
    bool IsMuted() const;
    PlaybackState GetState() const;
    /// The event (or clip) it plays; nothing once the instance is gone.
    std::optional<AudioEventId> GetEvent() const;

    friend bool operator==(SoundInstance, SoundInstance) = default;

private:
    friend class Audio;
    explicit SoundInstance(std::uint32_t id) : _id(id) {}
    std::uint32_t _id = 0;
};

/// One sound of its own (Ogg Vorbis bytes), played without a bank. Its samples are decoded on
/// its first play and shared by every instance.
class AudioClip {
public:
    /// Null when the bytes are not Ogg Vorbis. With an `owner` that keeps `ogg` alive and
    /// unchanged, the clip reads them in place; without, it keeps a copy.
    static std::shared_ptr<const AudioClip> FromOgg(std::string name, std::span<const std::byte> ogg,
                                                    std::shared_ptr<const void> owner = nullptr);

    const std::string& GetName() const { return _name; }
    /// Seconds of one pass.
    double GetLength() const;

private:
    friend class Audio;
    AudioClip() = default;
    std::string _name;
    std::shared_ptr<const audio_detail::LoadedEvent> _event;
};

/// How a clip plays: on which bus, how loud, whether it loops and starts muted.
struct ClipPlay {
    std::string_view bus = "bus:/Sfx";
    float volume = 1;
    bool looping = false;
    bool muted = false;
};

/// A mixing bus found by path.
class AudioBus {
public:
    static std::optional<AudioBus> Find(std::string_view path);

    void SetVolume(float volume) const;
    float GetVolume() const;
    void SetMuted(bool muted) const;
    bool IsMuted() const;
    std::string_view Path() const;

private:
    explicit AudioBus(std::size_t index) : _index(index) {}
    std::size_t _index;
};

/// Banks of events, each loaded from bytes under a name. Sample data is decoded on an event's
/// first play, not when its bank loads. Safe to call from a worker thread.
class AudioBanks {
public:
    /// Loads or replaces the bank `name`. Returns an error text, empty when loaded; a failed load
    /// leaves the banks as they were. With an `owner` that keeps `bytes` alive and unchanged, the
    /// samples are read in place rather than copied, and loading the same bytes again under the
    /// same name leaves the bank as it is.
    static std::string Load(std::string_view name, std::span<const std::byte> bytes,
                            const std::shared_ptr<const void>& owner = nullptr);
    /// Stops the bank's instances at once and forgets its events.
    static void Unload(std::string_view name);
    static bool IsLoaded(std::string_view name);
    static std::optional<AudioEventId> FindEvent(std::string_view path);
    /// Length of one pass of the event in seconds.
    static std::optional<double> GetLength(std::string_view path);
};

class Audio {
public:
    /// Opens the output device; when there is none, or `Silent` is asked for, the game runs silent.
    /// Calling it again while open does nothing.
    static void Init(AudioOutput output = AudioOutput::Device);
    /// Stops everything at once, unloads the banks and closes the device.
    static void Shutdown();
    /// True while no device is open: sounds are timed but not heard.
    static bool IsSilent();

    /// Starts an instance of the event at `path`; an empty handle when no loaded event has that path.
    static SoundInstance Play(std::string_view path, float volume = 1);
    /// Starts an instance of a clip; an empty handle when the bus is unknown or it cannot be decoded.
    static SoundInstance PlayClip(const AudioClip& clip, const ClipPlay& how);
    /// Mutes or unmutes every event, on every bus.
    static void SetAllMuted(bool muted);
    static bool IsAllMuted();
    /// Instances that are playing or fading out.
    static int CountActive();

    /// Advances fades and ends finished instances; once a frame, by real time.
    static void Update();

    /// Seconds a stop with fade-out takes.
    static constexpr float kFadeOutSeconds = 0.35f;

private:
    friend class SoundInstance;
};

/// SDL_mixer's loader keeps process-wide state (the decoders it opens on first use, and their
/// list), so samples decode one at a time under this lock, on whichever thread; the device opens
/// and closes under it too.
std::mutex& AudioDecoderLock();

}  // namespace torv
