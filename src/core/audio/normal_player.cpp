/*
 * Turns a request for a clip into a map entry at once and into sound later, when the clip arrives.
 * Start lists an AudioEntity under a fresh id and asks for the clip; the answer loads the entity,
 * and Tick drops it once its source has stopped. Stopping leaves the map entry to Tick, so an id
 * can still be found until then. Late answers and timers check a shared alive flag before they
 * touch the player.
 */
#include "core/audio/normal_player.h"

#include <fmt/format.h>

#include "core/assets/asset_kinds.h"
#include "core/assets/old_asset_manager.h"
#include "engine/audio/audio_bank_format.h"
#include "engine/task/task.h"

namespace torv::core {

namespace {

/// 0 answers "nothing started", so the counter's 0 is passed over.
std::uint32_t NextId() {
    std::uint32_t id = IDGenerator::Get();
    while (id == 0) id = IDGenerator::Get();
    return id;
}

// The coroutine holds its own share of the flag, so the flag can be read after the player is gone;
// `player` is used only if it is still true. The id may have been dropped by then, and StopAudio
// ignores an id it does not find.
Task<> StopAfter(std::shared_ptr<bool> alive, NormalPlayer* player, std::uint32_t id, double seconds) {
    co_await Seconds(seconds);
    if (*alive) player->StopAudio(id);
}

}  // namespace

// --- AudioEntity --------------------------------------------------------------------------------

bool AudioEntity::Load(const AudioClip& clip, const Ref<Node>& root, std::uint32_t id, bool muted) {
    _carrier = Node::Create(fmt::format("{}_{}", clip.GetName(), id), root);
    _carrier->SetLocalPosition(glm::vec3(0));
    _carrier->SetLocalScale(1);
    _source = Audio::PlayClip(clip, ClipPlay{.bus = _type == AudioType::Music ? kMusicBus : kSfxBus,
                                             .volume = _volume,
                                             .looping = _isLoop,
                                             .muted = muted});
    // Set even when no source came, so that HasEnded turns true and Tick drops the entity.
    _isLoaded = true;
    return static_cast<bool>(_source);
}

bool AudioEntity::Play() {
    return HasLiveSource();  // a source plays from the moment it is made
}

bool AudioEntity::Mute(bool isMute) {
    if (!HasLiveSource()) return false;
    _source.SetMuted(isMute);
    return true;
}

bool AudioEntity::Stop() {
    if (!HasLiveSource()) return false;
    _source.Stop(StopMode::Immediate);
    return true;
}

bool AudioEntity::SetVolume(float volume) {
    if (!HasLiveSource()) return false;
    _volume = volume;
    _source.SetVolume(volume);
    return true;
}

bool AudioEntity::HasEnded() const {
    // Without the loaded flag, an entity still waiting for its clip would count as ended and be
    // dropped.
    return _isLoaded && !HasLiveSource();
}

void AudioEntity::Dispose() {
    // May run twice, as Tick disposes an entity that StopAudio already disposed; the emptied
    // carrier is then skipped.
    if (_source) _source.Stop(StopMode::Immediate);
    if (_carrier) _carrier->Destroy();
    _carrier = {};
    BaseEntity::Dispose();
}

// --- NormalPlayer -------------------------------------------------------------------------------

NormalPlayer::~NormalPlayer() {
    *_alive = false;
}

std::uint32_t NormalPlayer::Start(const IAssetUri* uri, AudioType type, bool isLoop, float volume) {
    if (!uri) return 0;
    if (!_root) {
        _root = Node::Create("Audio");
        _root->SetLocalPosition(glm::vec3(0));
        _root->SetLocalRotation(glm::quat(1, 0, 0, 0));
        _root->SetLocalScale(1);
    }
    const std::uint32_t id = NextId();
    auto entity = std::make_shared<AudioEntity>(type, volume, isLoop);
    _entities.emplace(id, entity);
    OldAssetManager::CreateAssetAsync<AudioClip>(AssetUri(uri->AssetPackName(), uri->AssetName(), false),
                                                 [this, alive = _alive, weak = std::weak_ptr<AudioEntity>(entity),
                                                  id](const std::shared_ptr<const AudioClip>& clip) {
                                                     const auto entity = weak.lock();
                                                     // The flag comes first since IsMuted below reads the
                                                     // player's members. IsAlive turns away an entity
                                                     // that was stopped while loading but that Tick has
                                                     // not removed yet.
                                                     if (!*alive || !entity || !entity->IsAlive()) return;
                                                     // A clip that does not arrive leaves the entity to the next tick's
                                                     // removal.
                                                     if (!clip || !_root) {
                                                         entity->Dispose();
                                                         return;
                                                     }
                                                     // The mute is read now, not at the request, so one
                                                     // set while the clip was loading still counts.
                                                     entity->Load(*clip, _root, id, IsMuted(entity->Type()));
                                                 });
    return id;
}

std::uint32_t NormalPlayer::PlaySound(const IAssetUri* uri, bool isLoop, float volume) {
    return Start(uri, AudioType::Sound, isLoop, volume);
}

std::uint32_t NormalPlayer::PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume) {
    const std::uint32_t id = Start(uri, AudioType::Sound, true, volume);
    // Time runs from the request, not from the first sound: with a duration of 2 and a clip that
    // takes 0.5 seconds to arrive, about 1.5 seconds are heard.
    if (id != 0) Routines::Start(StopAfter(_alive, this, id, duration));
    return id;
}

std::uint32_t NormalPlayer::PlayMusic(const IAssetUri* uri, bool isLoop, float volume, bool isOnly) {
    // Done before Start, or the new tune would be in the map and be stopped with the rest. It
    // happens even when `uri` is null and nothing new starts.
    if (isOnly) StopAllMusic();
    return Start(uri, AudioType::Music, isLoop, volume);
}

void NormalPlayer::StopAudio(std::uint32_t id) {
    const auto it = _entities.find(id);
    if (it == _entities.end()) return;
    // One not loaded yet never starts: its clip finds it disposed.
    if (!it->second->Stop() && !it->second->IsLoaded()) it->second->Dispose();
}

void NormalPlayer::StopKind(AudioType type) {
    // StopAudio does not erase from the map, which keeps this walk valid.
    for (const auto& [id, entity] : _entities)
        if (entity->Type() == type) StopAudio(id);
}

void NormalPlayer::StopAllSound() {
    StopKind(AudioType::Sound);
}

void NormalPlayer::StopAllMusic() {
    StopKind(AudioType::Music);
}

void NormalPlayer::MuteAllAudio(bool isMute) {
    MuteAllSound(isMute);
    MuteAllMusic(isMute);
}

void NormalPlayer::MuteAllSound(bool isMute) {
    // Kept for clips that load later; the loop reaches only entities with a live source.
    _soundMute = isMute;
    for (const auto& [id, entity] : _entities)
        if (entity->Type() == AudioType::Sound) entity->Mute(isMute);
}

void NormalPlayer::MuteAllMusic(bool isMute) {
    _musicMute = isMute;
    for (const auto& [id, entity] : _entities)
        if (entity->Type() == AudioType::Music) entity->Mute(isMute);
}

void NormalPlayer::Tick(float) {
    for (auto it = _entities.begin(); it != _entities.end();) {
        AudioEntity& entity = *it->second;
        if (entity.IsAlive() && !entity.HasEnded()) {
            ++it;
            continue;
        }
        entity.Dispose();
        it = _entities.erase(it);
    }
}

void NormalPlayer::Dispose() {
    *_alive = false;
    // The flag is already false here, so pending clips and timers do nothing when they come.
    for (const auto& [id, entity] : _entities) entity->Dispose();
    _entities.clear();
    if (_root) _root->Destroy();
    _root = {};
}

std::shared_ptr<const AudioEntity> NormalPlayer::Find(std::uint32_t id) const {
    const auto it = _entities.find(id);
    return it == _entities.end() ? nullptr : it->second;
}

}  // namespace torv::core
