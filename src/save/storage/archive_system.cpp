#include "save/storage/archive_system.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "debug/hacker/custom_archive_selector.h"
#include "design_data/constants/configure.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/task/task.h"
#include "save/archive/archive_codec.h"
#include "save/records/level_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/storage/file_ops.h"
#include "sdk/events/analyzer.h"

namespace torv::save {
namespace fs = std::filesystem;
using design_data::Configure;

namespace {

/// The save steps, as an error report names them.
enum SaveStep : int {
    kWriteTemp = 0,
    kRemoveLast = 3,
    kMainToLast = 4,
    kTempToMain = 5,
    kLevel = 6,
};

/// The room kept for the next save of a kind: its last file and this part more, 1/8.
constexpr std::size_t kSpareRoomPart = 8;

bool Exists(const fs::path& p) {
    return FileOps::Current().Exists(p);
}

/// The two files hold the same bytes.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> one(1 << 16), two(1 << 16);
    while (x && y) {
        x.read(one.data(), static_cast<std::streamsize>(one.size()));
        y.read(two.data(), static_cast<std::streamsize>(two.size()));
        if (x.gcount() != y.gcount() || !std::equal(one.begin(), one.begin() + x.gcount(), two.begin())) return false;
    }
    return x.eof() && y.eof();
}

/// A file in `folder` holds the same bytes as `file`.
bool HoldsCopyOf(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && SameBytes(entry.path(), file)) return true;
    return false;
}

/// Something is at the path: a file, a folder, a link (even to nothing) or anything else.
bool Occupied(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

ArchiveSystem::ArchiveSystem(fs::path folder) : _folder(std::move(folder)) {
    _subscriptions.Add(this, &ArchiveSystem::OnCurrencyChanged);
    _subscriptions.Add(this, &ArchiveSystem::OnDragonPowerChanged);
    _subscriptions.Add(this, &ArchiveSystem::OnStarCountChanged);
    _subscriptions.Add(this, &ArchiveSystem::OnLoadWorld);
    _subscriptions.Add(this, &ArchiveSystem::OnUnloadWorld);
}

ArchiveSystem::ArchiveSystem() : ArchiveSystem(DefaultFolder()) {}

fs::path ArchiveSystem::DefaultFolder() {
    return _folderOverride.empty() ? fs::path(Configure::ArchiveDir()) : _folderOverride;
}

void ArchiveSystem::UseFolder(fs::path folder) {
    _folderOverride = std::move(folder);
}

ArchiveSystem::~ArchiveSystem() {
    Dispose();
}

void ArchiveSystem::Dispose() {
    _subscriptions.End();
}

void ArchiveSystem::SetRecords(std::shared_ptr<PlayerInfo> info, std::shared_ptr<LevelProgressInfo> level) {
    _info = std::move(info);
    _levelInfo = std::move(level);
}

// ---- loading ----------------------------------------------------------------------------------

ArchiveLoadResult ArchiveSystem::LoadFromPath(const fs::path& path, IArchiveInfo& record, std::string& report) {
    report.clear();
    if (!Occupied(path)) return ArchiveLoadResult::Missing;
    ArchiveCodec codec(path);
    std::string error;
    if (!Exists(path)) {
        report = "not a file that can be read";
    } else if (!codec.Load(error)) {
        report = error;
    } else if (!codec.Decode(record)) {
        report = "decode archive failed";
    } else {
        return ArchiveLoadResult::Loaded;
    }
    Log::Error("load Archive {} Error: {}", path.string(), report);
    return ArchiveLoadResult::Damaged;
}

void ArchiveSystem::KeepDamagedCopies(const fs::path& source) const {
    if (!Exists(source)) return;  // a folder or a broken link: nothing to copy
    // Each copy on its own: one that fails leaves no part of itself and does not stop the other.
    auto copy = [&source](const fs::path& to) {
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        try {
            FileOps::Current().Copy(source, to);
        } catch (const std::exception& e) {
            Log::Error("damaged archive not copied: {}", e.what());
            fs::remove(to, ec);
        }
    };
    copy(PathOf(kMailToDir) / kMainFile);
    // One copy for us of each damaged file: the same file found again after an update is not kept
    // once more under the new version.
    const fs::path exceptionDir = PathOf(kExceptionDir);
    const fs::path kept = exceptionDir / ("arc_" + core::UserTimeStamp::getLastLaunchVersion() + ".ld");
    if (!Exists(kept) && !HoldsCopyOf(exceptionDir, source)) copy(kept);
}

void ArchiveSystem::RemoveStaleTemporaries() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool mainTemp = name.starts_with(std::string(kTempFile) + ".");
        const bool levelTemp = name == std::string(kLevelFile) + ".tmp";
        if (mainTemp || levelTemp) fs::remove(entry.path(), ec);
    }
}

void ArchiveSystem::TakeCustomArchive() {
    Preferences& prefs = Preferences::Main();
    if (!prefs.HasKey(CustomArchiveKey)) return;
    const fs::path chosen = prefs.GetString(CustomArchiveKey);
    prefs.DeleteKey(CustomArchiveKey);
    prefs.Save();
    PlayerInfo probe;
    std::string report;
    if (LoadFromPath(chosen, probe, report) != ArchiveLoadResult::Loaded) {
        Log::Error("the chosen archive {} is not loaded: {}", chosen.string(), report.empty() ? "missing" : report);
        return;
    }
    try {
        const fs::path main = PathOf(kMainFile);
        if (Exists(main)) {
            const fs::path copies = PathOf(debug::hacker::CustomArchiveSelector::GetCustomArchiveDirName());
            std::error_code ec;
            fs::create_directories(copies, ec);
            const std::string name =
                debug::hacker::CustomArchiveSelector::NameForTime(core::UserTimeStamp::currentTimeMillis()) + "_before";
            fs::path kept = copies / (name + ".ld");
            for (int n = 1; Exists(kept); ++n) kept = copies / (name + "(" + std::to_string(n) + ").ld");
            FileOps::Current().Copy(main, kept);
        }
        FileOps::Current().Copy(chosen, main);
        Log::Warning("the archive {} takes the place of {}", chosen.string(), main.string());
    } catch (const std::exception& e) {
        Log::Error("the chosen archive {} is not taken: {}", chosen.string(), e.what());
    }
}

void ArchiveSystem::ClearEditorPersistentDir(const fs::path& folder) {
    const std::string keep = debug::hacker::CustomArchiveSelector::GetCustomArchiveDirName();
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec)) {
            if (entry.path().string().find(keep) == std::string::npos) doomed.push_back(entry.path());
        } else {
            doomed.push_back(entry.path());
        }
    }
    for (const fs::path& path : doomed) fs::remove_all(path, ec);
}

std::shared_ptr<PlayerInfo> ArchiveSystem::LoadArchive(bool& error) {
    error = false;
    RemoveStaleTemporaries();
    TakeCustomArchive();
    // Whatever occupies the main path is the main archive: a folder there is unreadable, not
    // missing, so the backup is not loaded in its place only to fail every save after.
    const fs::path main = PathOf(kMainFile);
    const fs::path source = Occupied(main) ? main : PathOf(kLastFile);
    auto info = std::make_shared<PlayerInfo>();
    std::string report;
    switch (LoadFromPath(source, *info, report)) {
        case ArchiveLoadResult::Loaded:
            break;
        case ArchiveLoadResult::Missing:
            // A first start: a new player, with the game's preferences wiped.
            info = std::make_shared<PlayerInfo>();
            info->NewInfo();
            break;
        case ArchiveLoadResult::Damaged:
            // The damaged file stays as it is and is never overwritten in this run; the player
            // keeps the preferences and plays a new record only until the file is looked at.
            error = true;
            _skipArchive = true;
            KeepDamagedCopies(source);
            info = std::make_shared<PlayerInfo>();
            info->InitInfo();
            info->Version.RecordInstallInfo();
            break;
    }
    _info = info;
    return info;
}

std::shared_ptr<LevelProgressInfo> ArchiveSystem::LoadLevelWorldInfoArchive() {
    auto level = std::make_shared<LevelProgressInfo>();
    std::string report;
    if (LoadFromPath(PathOf(kLevelFile), *level, report) != ArchiveLoadResult::Loaded)
        level = std::make_shared<LevelProgressInfo>();
    _levelInfo = level;
    return level;
}

// ---- saving -----------------------------------------------------------------------------------

bool ArchiveSystem::WriteArchiveFile(const fs::path& path, const IArchiveInfo& record) {
    // The buffer of the last file of each kind of record is kept, with some room to spare, and
    // the next one is encoded into it: a save then takes no new memory, nor the pages' first touch.
    thread_local std::map<std::string, ArchiveBytes, std::less<>> rooms;
    ArchiveCodec codec(path);
    if (const auto room = rooms.find(record.ArchiveType()); room != rooms.end()) codec.UseRoom(std::move(room->second));
    if (!codec.Encode(record)) return false;
    ArchiveBytes bytes = codec.Finish();
    if (bytes.empty()) {
        Log::Error("ArchiveSaveError path: {}, size: 0, err: ", path.string());
        return false;
    }
    FileOps::Current().WriteSynced(path, bytes);
    bytes.reserve(bytes.size() + bytes.size() / kSpareRoomPart);
    rooms.insert_or_assign(std::string(record.ArchiveType()), std::move(bytes));
    return true;
}

namespace {
/// Filled by static initialisers of the areas above the save; function-local to avoid their order.
std::map<ArchiveSystem::Fold, std::function<void()>>& Folds() {
    static std::map<ArchiveSystem::Fold, std::function<void()>> folds;
    return folds;
}
std::function<bool()>& QuietCheck() {
    static std::function<bool()> quiet;
    return quiet;
}
}  // namespace

void ArchiveSystem::AddFold(Fold part, std::function<void()> fold) {
    Folds().insert_or_assign(part, std::move(fold));
}

void ArchiveSystem::SetQuietCheck(std::function<bool()> quiet) {
    QuietCheck() = std::move(quiet);
}

bool ArchiveSystem::SaveArchiveToPath(const fs::path& path) {
    if (!_info) return false;
    for (const auto& [part, fold] : Folds()) fold();
    return WriteArchiveFile(path, *_info);
}

bool ArchiveSystem::InnerDoSave() {
    if (_skipArchive) return false;
    const bool failing = !WriteFiles();
    // The player hears of it once, at the first failure, and again only once a save succeeds.
    if (failing != _saveFailing) {
        _saveFailing = failing;
        SaveFailingChanged.Emit(failing);
    }
    return !failing;
}

bool ArchiveSystem::WriteFiles() {
    FileOps& files = FileOps::Current();
    int step = kWriteTemp;
    bool ok = true;
    fs::path temp;
    try {
        temp = PathOf(std::string(kTempFile) + "." + std::to_string(core::UserTimeStamp::currentTimeSeconds()));
        bool written = false;
        try {
            written = SaveArchiveToPath(temp);
        } catch (...) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw;
        }
        if (written) {
            const fs::path main = PathOf(kMainFile), last = PathOf(kLastFile);
            if (files.Exists(main)) {
                step = kRemoveLast;
                files.Remove(last);
                step = kMainToLast;
                files.Rename(main, last);
            }
            step = kTempToMain;
            files.Rename(temp, main);
        } else {
            ok = false;
        }
        step = kLevel;
        if (_levelInfo) {
            const fs::path level = PathOf(kLevelFile);
            const fs::path levelTemp = PathOf(std::string(kLevelFile) + ".tmp");
            if (WriteArchiveFile(levelTemp, *_levelInfo))
                files.Rename(levelTemp, level);
            else
                ok = false;
        }
    } catch (const std::exception& e) {
        Log::Error("ArchiveSaveError in step:{}, err:{}", step, e.what());
        ok = false;
        // A temporary file that did not take the main file's place is of no more use: the next
        // save writes its own.
        std::error_code ec;
        if (step > kWriteTemp && step <= kTempToMain) fs::remove(temp, ec);
        if (step == kLevel) fs::remove(PathOf(std::string(kLevelFile) + ".tmp"), ec);
    }
    Log::Warning("SaveArchive Done");
    return ok;
}

void ArchiveSystem::SaveArchive() {
    Routines::Start(
        [](ArchiveSystem* self) -> Task<> {
            co_await EndOfFrame{};
            self->InnerDoSave();
        }(this),
        GetLifeline());
}

void ArchiveSystem::DeleteArchive() {
    _skipArchive = true;
    std::error_code ec;
    fs::remove(PathOf(kMainFile), ec);
    fs::remove(PathOf(kLastFile), ec);
    for (std::string_view dir : {kStatusDir, kStatusBackupDir}) {
        const fs::path folder = PathOf(dir);
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
        fs::remove(folder, ec);
    }
    sdk::Analyzer::Debug::Report("del_archive", "user");
}

// ---- automatic saving -------------------------------------------------------------------------

void ArchiveSystem::Tick(float dt) {
    if (const auto& quiet = QuietCheck(); _autoArchive && (!quiet || quiet())) {
        _autoArchive = false;
        SaveArchive();
        return;
    }
    _time += dt;
    _lastArchiveTime -= dt;
    if (_time >= Configure::AutoArchiveTime) {
        _time = 0;
        if (_lastArchiveTime <= 0) {
            _autoArchive = true;
            _lastArchiveTime = Configure::MinArchiveTime;
        }
    }
}

void ArchiveSystem::TriggerIfDue() {
    if (_lastArchiveTime > 0) return;
    _autoArchive = true;
    _lastArchiveTime = Configure::MinArchiveTime;
}

void ArchiveSystem::OnCurrencyChanged(const core::PlayerCurrencyChangedEvent& e) {
    if (e.CurType == core::CurrencyType::Gem && e.Origin != e.Current) return;
    _autoArchive = true;
    _lastArchiveTime = Configure::MinArchiveTime;
}
void ArchiveSystem::OnDragonPowerChanged(const core::DragonPowerChangedEvent&) {
    TriggerIfDue();
}
void ArchiveSystem::OnStarCountChanged(const core::StarCountChangedEvent&) {
    TriggerIfDue();
}
void ArchiveSystem::OnLoadWorld(const core::LoadWorldEvent&) {
    TriggerIfDue();
}
void ArchiveSystem::OnUnloadWorld(const core::UnloadWorldEvent&) {
    TriggerIfDue();
}

}  // namespace torv::save
