#pragma once
/// Sound effects and music: one static front over one player. The game's player plays events of
/// the engine's audio from banks that it loads, one at a time on a worker, once preloading ends.
/// Until then every sound answers 0 and the last music asked for is remembered.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/assets/asset_uri.h"
#include "engine/audio/audio.h"

namespace torv::core {

class IAssetVisitor;

enum class AudioType : std::uint8_t { Music = 0, Sound = 1 };

/// What `AudioManager` forwards to.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual void StartInit() = 0;
    virtual std::uint32_t PlaySound(const IAssetUri* uri, bool isLoop, float volume) = 0;
    virtual std::uint32_t PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume) = 0;
    virtual std::uint32_t PlayMusic(const IAssetUri* uri, bool isLoop, float volume, bool isOnly) = 0;
    virtual void StopAudio(std::uint32_t id) = 0;
    virtual void StopAllSound() = 0;
    virtual void StopAllMusic() = 0;
    virtual void MuteAllAudio(bool isMute) = 0;
    virtual void MuteAllSound(bool isMute) = 0;
    virtual void MuteAllMusic(bool isMute) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void Dispose() = 0;
};

/// The bundle the banks are packed in, and the banks in load order.
inline constexpr std::string_view kBankBundle = "bank";
inline constexpr std::array<std::string_view, 20> kEventBanks = {
    "battle.bank",
    "event.bank",
    "jingle.bank",
    "Master Bank.bank",
    "Master Bank.strings.bank",
    "MusicCamp_Background2.bank",
    "MusicCamp_Background3.bank",
    "MusicLevel_Background.bank",
    "MusicLevel_LevelMusic2.bank",
    "MusicLevel_LevelMusic3.bank",
    "MusicLevel_LevelMusic4.bank",
    "m_chapter_1.bank",
    "m_chapter_2.bank",
    "m_yingdi.bank",
    "ui.bank",
    "ui_2021_added.bank",
    "ui_2021_click.bank",
    "ui_2021_notif.bank",
    "ui_2021_windows.bank",
    "monopoly_dice.bank",
};

/// Plays sounds and music as events of the engine's audio.
class EventAudioPlayer final : public IAudioPlayer {
public:
    /// The same sound event starts at most once in this many seconds of real time.
    static constexpr double SFX_PLAY_INTERVAL = 0.1;

    /// Silent output times sounds without a device (the headless driver, tests).
    explicit EventAudioPlayer(AudioOutput output = AudioOutput::Device);
    ~EventAudioPlayer() override;

    /// Opens the audio and starts loading the banks over frames.
    void StartInit() override;
    std::uint32_t PlaySound(const IAssetUri* uri, bool isLoop, float volume) override;
    std::uint32_t PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume) override;
    std::uint32_t PlayMusic(const IAssetUri* uri, bool isLoop, float volume, bool isOnly) override;
    void StopAudio(std::uint32_t id) override;
    void StopAllSound() override;
    void StopAllMusic() override;
    void MuteAllAudio(bool isMute) override;
    void MuteAllSound(bool isMute) override;
    void MuteAllMusic(bool isMute) override;
    void Tick(float deltaTime) override;
    void Dispose() override;

    bool IsInited() const { return _inited; }
    bool IsSoundMuted() const { return _soundMute; }
    bool IsMusicMuted() const { return _musicMute; }
    /// The banks that loaded, in load order.
    const std::vector<std::string>& LoadedBanks() const { return _loadedBanks; }
    std::size_t PlayingCount() const { return _audioList.size(); }
    /// "event:/<bundle path>/<asset name>".
    static std::string EventPath(const IAssetUri& uri);

private:
    struct BankLoader;
    void FinishInit();

    std::uint32_t _musicId = 0;
    std::unordered_map<std::uint32_t, SoundInstance> _audioList;
    std::vector<std::uint32_t> _removeList;
    std::unordered_map<std::string, double> _timeHistory;
    bool _inited = false;
    std::optional<AssetUri> _playingMusic;
    bool _playingMusicLoop = true;
    float _playingMusicVolume = 1;
    bool _soundMute = false;
    bool _musicMute = false;
    AudioOutput _output;
    std::vector<std::string> _loadedBanks;
    /// The bank bundle's handles: a bundle's banks are unloaded with it, so they are held for
    /// the player's life.
    std::vector<std::shared_ptr<IAssetVisitor>> _bankHandles;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // the bank routine stops with the player
};

class AudioManager {
public:
    /// Builds the player.
    static bool Startup(AudioOutput output = AudioOutput::Device);
    static void StartInit();
    static void Shutdown();
    static void Tick(float deltaTime);

    /// The id of the started sound, 0 when nothing started.
    static std::uint32_t PlaySound(const IAssetUri* uri, bool isLoop = false, float volume = 1.0f);
    /// The same by a written address, "ui_2021/ui_click/soundcommon_tapscore" (an "event:/" in
    /// front is allowed); an empty one plays nothing.
    static std::uint32_t PlaySound(std::string_view address, bool isLoop = false, float volume = 1.0f);
    static std::uint32_t PlaySoundForSeconds(const IAssetUri* uri, float duration, float volume = 1.0f);
    static std::uint32_t PlayMusic(const IAssetUri* uri, bool isLoop = true, float volume = 1.0f, bool isOnly = true);
    static void StopAudio(std::uint32_t id);
    static void StopAllSound();
    static void StopAllMusic();
    static void MuteAllAudio(bool isMute);
    static void MuteAllSound(bool isMute);
    static void MuteAllMusic(bool isMute);

    /// The player, or null before `Startup` and after `Shutdown`.
    static IAudioPlayer* GetPlayer() { return _player.get(); }

private:
    static inline std::unique_ptr<IAudioPlayer> _player;
};

}  // namespace torv::core
