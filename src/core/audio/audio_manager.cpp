/*
 * Plays sounds and music by id, through a static front that forwards to one player when there is
 * one. `StartInit` opens the audio and starts a routine that loads the banks; when it finishes,
 * the remembered mutes and music are applied and playing becomes possible. Sounds and music share
 * one table from id to instance, and `Tick` has to run for stopped instances to leave it. A shared
 * flag tells the bank routine, after each wait, whether the player is still there.
 */
#include "core/audio/audio_manager.h"

#include <future>

#include "core/assets/asset_manager.h"
#include "core/audio/normal_player.h"
#include "core/framework/object/base_object.h"
#include "core/host/torv_configure.h"
#include "engine/audio/audio_bank_format.h"
#include "engine/core/clock.h"
#include "engine/core/emissions.h"
#include "engine/core/log.h"
#include "engine/task/task.h"

namespace torv::core {

namespace {

// Room reserved up front, not a limit: the tables grow past 50 when needed.
constexpr std::size_t kTableCapacity = 50;

// A wait of zero seconds only polls, so the frame is not held up while the worker runs.
bool IsReady(const std::future<std::string>& work) {
    return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

/// 0 answers "nothing started", so the counter's 0 (its first value, and each wrap) is passed over.
std::uint32_t NextId() {
    std::uint32_t id = IDGenerator::Get();
    while (id == 0) id = IDGenerator::Get();
    return id;
}

// Goes through the static front rather than a player pointer, so if the player is gone when the
// time is up, nothing happens.
Task<> StopAfter(std::uint32_t id, double seconds) {
    co_await Seconds(seconds);
    AudioManager::StopAudio(id);
}

/// A sound asked for, as a watcher of the game's emissions hears it: by its asset's name.
void NoteSound(const IAssetUri* uri) {
    if (uri && Emissions::IsWatched()) Emissions::Note(EmissionKind::Sound, uri->AssetName());
}

}  // namespace

/// Loads the banks in table order: the bank's bytes are read over frames, handed to the audio
/// on a worker, and awaited frame by frame. The bank's handle is kept, since closing the bundle
/// would unload its banks. A bank that is missing, or whose bytes do not load,
/// is skipped with a log line, so that one absent bank does not silence the rest.
struct EventAudioPlayer::BankLoader {
    // The routine holds its own share of `alive`, so the flag can be read after the player is
    // destroyed. `player` may be touched after a wait only once the flag has been checked.
    static Task<> Run(EventAudioPlayer* player, std::shared_ptr<bool> alive) {
        for (const std::string_view bank : kEventBanks) {
            std::shared_ptr<AssetVisitor<TextAsset>> handle;
            try {
                handle = AssetManager::GetInstance().LoadAsset<TextAsset>(AssetUri(kBankBundle, bank));
            } catch (const std::exception& e) {
                Log::Error("Sound bank {} skipped: {}", bank, e.what());
                continue;
            }
            // A failed read has to end the wait too, since its handle would never count as loaded.
            co_await Until([handle] { return handle->IsLoaded() || !handle->GetError().empty(); });
            if (!*alive) co_return;
            // The asset is taken before the handle is moved into the player's list on the next
            // line.
            const std::shared_ptr<const TextAsset> asset = handle->IsLoaded() ? handle->CreateAssetInstance() : nullptr;
            player->_bankHandles.push_back(std::move(handle));
            if (!asset) {
                Log::Warning("Sound bank {} is not in the bundle {}; skipped", bank, kBankBundle);
                continue;
            }
            // The lambda's copy of `asset` keeps the bytes alive while the worker reads them. The
            // future sits in a shared pointer because it cannot be copied, and both the wait
            // condition and this routine need it.
            auto work = std::make_shared<std::future<std::string>>(std::async(std::launch::async, [asset] {
                return AudioBanks::Load(asset->name, std::as_bytes(asset->bytes), asset->owner);
            }));
            co_await Until([work] { return IsReady(*work); });
            if (!*alive) co_return;
            if (const std::string error = work->get(); !error.empty()) {
                Log::Warning("Sound bank {} did not load: {}; skipped", bank, error);
                continue;
            }
            player->_loadedBanks.emplace_back(bank);
        }
        // Reached even when banks were skipped, so the player always leaves its waiting state if
        // it lives long enough.
        player->FinishInit();
    }
};

EventAudioPlayer::EventAudioPlayer(AudioOutput output) : _output(output) {
    _audioList.reserve(kTableCapacity);
    _removeList.reserve(kTableCapacity);
    _timeHistory.reserve(kTableCapacity);
}

EventAudioPlayer::~EventAudioPlayer() {
    *_alive = false;
}

std::string EventAudioPlayer::EventPath(const IAssetUri& uri) {
    return "event:/" + uri.AssetPackName() + "/" + uri.AssetName();
}

void EventAudioPlayer::StartInit() {
    Audio::Init(_output);
    Routines::Start(BankLoader::Run(this, _alive));
}

void EventAudioPlayer::FinishInit() {
    // Must be set before the remembered music is played, or `PlayMusic` would only store the
    // request again and return 0.
    _inited = true;
    // The mute calls are repeated because a bus that could not be found before the banks loaded
    // kept only its flag.
    MuteAllMusic(_musicMute);
    MuteAllSound(_soundMute);
    if (_playingMusic) PlayMusic(&*_playingMusic, _playingMusicLoop, _playingMusicVolume, true);
}

std::uint32_t EventAudioPlayer::PlaySound(const IAssetUri* uri, bool isLoop, float volume) {
    if (!uri || !_inited) return 0;
    const std::string path = EventPath(*uri);
    const double now = Clock::RealTime();
    // Limits repeats per event path: after a start at 10.00 s, the same event asked for at 10.05 s
    // answers 0, and at 10.20 s it plays. The time is noted only after a successful start, so a
    // failed one does not delay the next try.
    if (const auto it = _timeHistory.find(path); it != _timeHistory.end() && now - it->second < SFX_PLAY_INTERVAL)
        return 0;
    const SoundInstance instance = Audio::Play(path, volume);
    if (!instance) return 0;
    const std::uint32_t id = NextId();
    _audioList[id] = instance;
    _timeHistory[path] = now;
    return id;
}

std::uint32_t EventAudioPlayer::PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume) {
    if (!_inited) return 0;
    const std::uint32_t id = PlaySound(uri, false, volume);
    // When nothing started, the id is 0; the later stop then finds no entry, because `NextId`
    // never gives out 0.
    Routines::Start(StopAfter(id, duration));
    return id;
}

std::uint32_t EventAudioPlayer::PlayMusic(const IAssetUri* uri, bool isLoop, float volume, bool isOnly) {
    if (!_inited) {
        if (isOnly) {
            // Only the last request is kept, and a null address forgets it. Lower-casing is turned
            // off so that the replayed event path matches the one asked for.
            _playingMusic = uri ? std::optional(AssetUri(uri->AssetPackName(), uri->AssetName(), false)) : std::nullopt;
            _playingMusicLoop = isLoop;
            _playingMusicVolume = volume;
        }
        return 0;
    }
    if (!uri) return 0;
    const std::string path = EventPath(*uri);
    // Looked up before the current music is touched, so an unknown event leaves it playing.
    const auto wanted = AudioBanks::FindEvent(path);
    if (!wanted) return 0;
    if (const auto it = _audioList.find(_musicId); it != _audioList.end()) {
        // Asking for the event already listed keeps its instance and id, so the music does not
        // start over.
        if (it->second.GetEvent() == wanted) return _musicId;
        // The fading instance stays in the table under its old id until `Tick` sees it stopped,
        // while the new music gets an id of its own.
        it->second.Stop(StopMode::FadeOut);
    }
    const SoundInstance instance = Audio::Play(path, volume);
    if (!instance) return 0;
    _musicId = NextId();
    _audioList[_musicId] = instance;
    return _musicId;
}

void EventAudioPlayer::StopAudio(std::uint32_t id) {
    // The entry is not erased here, since the sound is still fading; `Tick` removes it. An unknown
    // id is ignored.
    if (const auto it = _audioList.find(id); it != _audioList.end()) it->second.Stop(StopMode::FadeOut);
}

void EventAudioPlayer::StopAllSound() {
    for (auto& [id, instance] : _audioList) instance.Stop(StopMode::FadeOut);
    // The ids are forgotten at once, so a later `StopAudio` with one of them does nothing.
    _audioList.clear();
}

void EventAudioPlayer::StopAllMusic() {
    StopAudio(_musicId);
}

void EventAudioPlayer::MuteAllAudio(bool isMute) {
    Audio::SetAllMuted(isMute);
}

void EventAudioPlayer::MuteAllSound(bool isMute) {
    // The flag is stored whether or not the bus exists yet, so that `FinishInit` can apply it.
    _soundMute = isMute;
    if (const auto bus = AudioBus::Find(kSfxBus)) bus->SetMuted(isMute);
}

void EventAudioPlayer::MuteAllMusic(bool isMute) {
    _musicMute = isMute;
    if (const auto bus = AudioBus::Find(kMusicBus)) bus->SetMuted(isMute);
}

void EventAudioPlayer::Tick(float) {
    for (const auto& [id, instance] : _audioList)
        if (instance.GetState() == PlaybackState::Stopped) _removeList.push_back(id);
    // Ids are collected first and erased afterwards, because erasing inside the loop over the map
    // would invalidate its iterator.
    for (const std::uint32_t id : _removeList) _audioList.erase(id);
    _removeList.clear();
}

void EventAudioPlayer::Dispose() {
    *_alive = false;
    // Stops without a fade, as no further `Tick` is expected to follow the sounds to their end.
    for (auto& [id, instance] : _audioList) instance.Stop(StopMode::Immediate);
}

// --- The front ----------------------------------------------------------------------------------

bool AudioManager::Startup(AudioOutput output) {
    // This is not a template, so both branches must compile whichever player is chosen.
    if constexpr (TorvConfigure::EnableEventAudio)
        _player = std::make_unique<EventAudioPlayer>(output);
    else
        _player = std::make_unique<NormalPlayer>();
    return true;
}

void AudioManager::StartInit() {
    if (_player) _player->StartInit();
}

void AudioManager::Shutdown() {
    if (_player) _player->Dispose();
    _player.reset();
}

void AudioManager::Tick(float deltaTime) {
    if (_player) _player->Tick(deltaTime);
}

std::uint32_t AudioManager::PlaySound(const IAssetUri* uri, bool isLoop, float volume) {
    // Noted before the player is asked, so watchers also hear of requests that start nothing.
    NoteSound(uri);
    return _player ? _player->PlaySound(uri, isLoop, volume) : 0;
}

std::uint32_t AudioManager::PlaySound(std::string_view address, bool isLoop, float volume) {
    constexpr std::string_view kEventPrefix = "event:/";
    // `EventPath` puts the prefix back: "event:/ui/click" becomes bundle path "ui" and name
    // "click", then "event:/ui/click" again.
    if (address.starts_with(kEventPrefix)) address.remove_prefix(kEventPrefix.size());
    if (address.empty()) return 0;
    const AssetUri uri(address);
    return PlaySound(&uri, isLoop, volume);
}

std::uint32_t AudioManager::PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume) {
    NoteSound(uri);
    return _player ? _player->PlaySoundForSeconds(uri, duration, volume) : 0;
}

std::uint32_t AudioManager::PlayMusic(const IAssetUri* uri, bool isLoop, float volume, bool isOnly) {
    NoteSound(uri);
    return _player ? _player->PlayMusic(uri, isLoop, volume, isOnly) : 0;
}

void AudioManager::StopAudio(std::uint32_t id) {
    if (_player) _player->StopAudio(id);
}

void AudioManager::StopAllSound() {
    if (_player) _player->StopAllSound();
}

void AudioManager::StopAllMusic() {
    if (_player) _player->StopAllMusic();
}

void AudioManager::MuteAllAudio(bool isMute) {
    if (_player) _player->MuteAllAudio(isMute);
}

void AudioManager::MuteAllSound(bool isMute) {
    if (_player) _player->MuteAllSound(isMute);
}

void AudioManager::MuteAllMusic(bool isMute) {
    if (_player) _player->MuteAllMusic(isMute);
}

}  // namespace torv::core
