#pragma once
/// The player's save files on the device. Loads the main archive (or its previous copy) into the
/// record tree, keeps a damaged archive aside instead of overwriting it, and writes every save
/// through synced temporary files that are renamed into place, the previous main file becoming
/// the backup copy, so that a save broken off at any step leaves the old state or the new one.
/// Decides when to save: on request at the end of the frame, at once on shutdown and on going to
/// the background, and automatically after a few game events and every few minutes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/framework/events/subscriptions.h"
#include "engine/core/signal.h"
#include "engine/scene/ref.h"

namespace torv::core {
class PlayerCurrencyChangedEvent;
class DragonPowerChangedEvent;
class StarCountChangedEvent;
class LoadWorldEvent;
class UnloadWorldEvent;
}  // namespace torv::core

namespace torv::save {

class IArchiveInfo;
class PlayerInfo;
class LevelProgressInfo;

/// What the path loader found.
enum class ArchiveLoadResult {
    Loaded,
    /// No file: nothing loaded and nothing reported.
    Missing,
    /// The file exists but failed its checks or could not be decoded.
    Damaged,
};

class ArchiveSystem final : public Object {
public:
    static constexpr std::string_view CustomArchiveKey = "CustomArchiveKey";

    static constexpr std::string_view kMainFile = "arc.ld";
    static constexpr std::string_view kLastFile = "arc.ld.last";
    static constexpr std::string_view kTempFile = "arc.ld.tmp";
    static constexpr std::string_view kLevelFile = "arcLevel.ld";
    static constexpr std::string_view kMailToDir = "arcToMail";
    static constexpr std::string_view kExceptionDir = "exception";
    static constexpr std::string_view kStatusDir = "server_analyze";
    static constexpr std::string_view kStatusBackupDir = "server_analyze_debug";

    /// Over the files of `folder` (the persistent-data folder by default). Registers the
    /// automatic-save trigger; `Dispose` removes it.
    explicit ArchiveSystem(std::filesystem::path folder);
    ArchiveSystem();
    /// The folder a default-made system uses; `UseFolder` changes it (an empty path restores the
    /// persistent-data folder).
    static std::filesystem::path DefaultFolder();
    static void UseFolder(std::filesystem::path folder);
    ~ArchiveSystem() override;
    void Dispose();

    /// The automatic-save step; every frame.
    void Tick(float dt);

    /// The main archive, or a new player when there is none or it is damaged. `error` is set for
    /// a damaged archive: it then stays untouched on disk, two copies of it are made for the
    /// player's report, and saving is off for the rest of the run.
    std::shared_ptr<PlayerInfo> LoadArchive(bool& error);
    /// The level-progress archive, or an empty record.
    std::shared_ptr<LevelProgressInfo> LoadLevelWorldInfoArchive();

    /// A save at the end of the current frame.
    void SaveArchive();
    /// A save now.
    void SaveArchiveForceSync() { InnerDoSave(); }
    /// The save itself. False when saving is off or a step failed; the files on disk are then
    /// those of the last good save, and the records stay in memory for the next save to try again.
    bool InnerDoSave();
    /// Whether the last save failed (saving being off is no failure).
    bool IsSaveFailing() const { return _saveFailing; }
    /// True at the first save that fails, false at the first that succeeds after it: what the
    /// player is told about saving.
    Signal<bool> SaveFailingChanged;
    /// Lets live state reach the records and writes the player record to `path` (synced).
    bool SaveArchiveToPath(const std::filesystem::path& path);

    /// The areas above the save whose live state reaches the records before each save, in the
    /// order they do.
    enum class Fold : std::uint8_t { EventModels, World };
    /// Registers how `part` brings its live state into the records; the events' models and the
    /// open world register themselves when the game is linked.
    static void AddFold(Fold part, std::function<void()> fold);
    /// Registers whether the game is quiet enough for a save it starts on its own (the open world
    /// registers its idleness); without one, it always is.
    static void SetQuietCheck(std::function<bool()> quiet);
    /// The developer panel's delete: the main files and the status folders go, saving stops.
    void DeleteArchive();
    /// Empties the data folder for a clean start: every file directly in it and every folder but
    /// the developer's archive copies.
    static void ClearEditorPersistentDir(const std::filesystem::path& folder = DefaultFolder());
    /// The copy the developer picked (under `CustomArchiveKey`) becomes the main archive, when it
    /// loads; the main archive it replaces is kept beside the copies. The key is used once.
    void TakeCustomArchive();

    /// The records a save writes: those loaded, or others put in their place.
    void SetRecords(std::shared_ptr<PlayerInfo> info, std::shared_ptr<LevelProgressInfo> level);
    const std::shared_ptr<PlayerInfo>& Info() const { return _info; }
    const std::shared_ptr<LevelProgressInfo>& LevelInfo() const { return _levelInfo; }
    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path PathOf(std::string_view name) const { return _folder / name; }

    void SetSkipArchive() { _skipArchive = true; }
    bool IsSkipArchive() const { return _skipArchive; }
    bool IsAutoArchivePending() const { return _autoArchive; }

    /// Reads one archive file into `record`. Anything at `path` that is not a readable file, and a
    /// file that fails its checks or holds records that cannot be decoded, is `Damaged`, with the
    /// reason in `report` and one error logged.
    static ArchiveLoadResult LoadFromPath(const std::filesystem::path& path, IArchiveInfo& record, std::string& report);
    /// Encodes `record` and writes it to `path` through a synced temporary file and a rename.
    /// False, and the old file untouched, on any failure.
    static bool WriteArchiveFile(const std::filesystem::path& path, const IArchiveInfo& record);

private:
    void OnCurrencyChanged(const core::PlayerCurrencyChangedEvent& e);
    void OnDragonPowerChanged(const core::DragonPowerChangedEvent& e);
    void OnStarCountChanged(const core::StarCountChangedEvent& e);
    void OnLoadWorld(const core::LoadWorldEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    /// The common rule of the four events other than currencies.
    void TriggerIfDue();
    /// Keeps copies of a damaged main archive for the player's report and for us.
    void KeepDamagedCopies(const std::filesystem::path& source) const;
    /// The steps of a save; false, with the error logged, at the first that fails.
    bool WriteFiles();
    /// Removes temporary files that a save broken off by a crash left behind.
    void RemoveStaleTemporaries() const;

    static inline std::filesystem::path _folderOverride;
    std::filesystem::path _folder;
    std::shared_ptr<PlayerInfo> _info;
    std::shared_ptr<LevelProgressInfo> _levelInfo;
    float _time = 0;
    float _lastArchiveTime = 10;
    bool _autoArchive = false;
    bool _skipArchive = false;
    bool _saveFailing = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::save
