#pragma once
/// The player over single clips instead of bank events: each sound or tune is a clip read from
/// its bundle over frames and played from a carrier object of its own under one "Audio" root.
/// The game builds the event player; this one stands ready for a build that ships clips.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/framework/entity/base_entity.h"
#include "engine/scene/node.h"

namespace torv::core {

/// One sound or tune of the clip player, from its request until its clip has stopped.
class AudioEntity : public BaseEntity {
public:
    AudioEntity(AudioType type, float volume, bool isLoop) : _type(type), _volume(volume), _isLoop(isLoop) {}

    AudioType Type() const { return _type; }
    bool IsLoaded() const { return _isLoaded; }
    const SoundInstance& Source() const { return _source; }
    const Ref<Node>& Carrier() const { return _carrier; }
    bool IsLoop() const { return _isLoop; }
    float GetVolume() const { return _volume; }

    /// Makes the carrier under `root` and starts the clip; false when it cannot play.
    bool Load(const AudioClip& clip, const Ref<Node>& root, std::uint32_t id, bool muted);
    /// Each answers false when there is no live source.
    bool Play();
    bool Mute(bool isMute);
    bool Stop();
    bool SetVolume(float volume);

    /// True once the clip has been started and its source has ended (or never came).
    bool HasEnded() const;
    void Tick(float) override {}
    /// Stops the source at once and destroys the carrier.
    void Dispose() override;

private:
    bool HasLiveSource() const { return _source && _source.GetState() != PlaybackState::Stopped; }

    AudioType _type;
    float _volume;
    bool _isLoop;
    bool _isLoaded = false;
    std::shared_ptr<const AudioClip> _clip;
    SoundInstance _source;
    Ref<Node> _carrier;
};

class NormalPlayer final : public IAudioPlayer {
public:
    NormalPlayer() = default;
    ~NormalPlayer() override;

    /// Nothing to load: clips are read as they are asked for.
    void StartInit() override {}
    std::uint32_t PlaySound(const IAssetUri* uri, bool isLoop, float volume) override;
    /// A looping sound, stopped once `duration` seconds of game time have passed.
    std::uint32_t PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume) override;
    /// With `isOnly`, every tune playing is stopped first.
    std::uint32_t PlayMusic(const IAssetUri* uri, bool isLoop, float volume, bool isOnly) override;
    void StopAudio(std::uint32_t id) override;
    /// Stop the entities of one kind.
    void StopAllSound() override;
    void StopAllMusic() override;
    /// A mute holds for the playing entities of its kind and for later ones.
    void MuteAllAudio(bool isMute) override;
    void MuteAllSound(bool isMute) override;
    void MuteAllMusic(bool isMute) override;
    /// Drops the entities whose clip has stopped (or never came) and destroys their carriers.
    void Tick(float deltaTime) override;
    /// Stops and unloads everything and destroys the root.
    void Dispose() override;

    std::size_t EntityCount() const { return _entities.size(); }
    std::shared_ptr<const AudioEntity> Find(std::uint32_t id) const;
    /// The root the carriers hang under; empty before the first play and after `Dispose`.
    static const Ref<Node>& Root() { return _root; }

private:
    std::uint32_t Start(const IAssetUri* uri, AudioType type, bool isLoop, float volume);
    void StopKind(AudioType type);
    bool IsMuted(AudioType type) const { return type == AudioType::Music ? _musicMute : _soundMute; }

    std::map<std::uint32_t, std::shared_ptr<AudioEntity>> _entities;
    bool _soundMute = false;
    bool _musicMute = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    static inline Ref<Node> _root;
};

}  // namespace torv::core
