/*
 * Keeps named copies of the save as ".ld" files in one folder and draws a row for each. A row's
 * buttons go through its callback to `Handle`, which turns the mode into a rename, load, delete or
 * report on the file that the row's name leads to. Work that changes the folder's contents sets
 * `bRefresh` instead of touching the rows, and the next `OnDraw` rebuilds them before drawing. The
 * report sets a file's decoded figures beside those of the running game.
 */
#include "debug/hacker/custom_archive_selector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "core/host/torv_manager.h"
#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "debug/hacker/display_info_plan.h"
#include "debug/hacker/hacker_entities.h"
#include "design_data/constants/configure.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/archive/archive_codec.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"

namespace torv::debug::hacker {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".ld";
constexpr std::int64_t kMillisPerSecond = 1000;

// Gives paths one separator, so that the listing can cut the file name off after the last '/'.
std::string Unified(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// False for a folder as well as for a missing file; with the error code passed in, a failed query
// gives false rather than throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// The local calendar time of an instant in milliseconds since 1970.
std::tm LocalTime(std::int64_t millis) {
    // The offset is added first, so `gmtime_r`, which applies no time zone, yields local fields.
    // With an offset of 3600, 1500 ms becomes 1 + 3600 = 3601 s, read as 01:00:01; the odd
    // milliseconds are dropped.
    const auto local = static_cast<std::time_t>(millis / kMillisPerSecond + Clock::LocalOffsetSeconds());
    std::tm tm{};
    gmtime_r(&local, &tm);
    return tm;
}

// The pattern's result must fit in 32 bytes with its terminator, as `strftime` leaves the buffer
// unspecified otherwise. The longest pattern used here gives 17 characters for a four-digit year.
std::string Format(std::int64_t millis, const char* pattern) {
    const std::tm tm = LocalTime(millis);
    char text[32];
    std::strftime(text, sizeof text, pattern, &tm);
    return text;
}

std::string_view OsName(save::VersionInfo::ApplicationOS os) {
    using OS = save::VersionInfo::ApplicationOS;
    switch (os) {
        case OS::Android:
            return "Android";
        case OS::IOS:
            return "IOS";
        case OS::Editor_Android:
            return "Editor_Android";
        case OS::Editor_IOS:
            return "Editor_IOS";
        // Leaves the switch to share the return below with values that match no enumerator.
        case OS::Unknown:
            break;
    }
    return "Unknown";
}

/// The six figures of the report, from a record or from the running game.
struct Figures {
    double gameTime;
    int coin, wood, gem, dragonPower, stars;
};

std::string FiguresText(const Figures& f) {
    // The cast drops the fraction of the game time: 59.9 is shown as 59.
    return fmt::format("\t游戏时间:{}\n", static_cast<std::int64_t>(f.gameTime)) + fmt::format("\t金币:{}\n", f.coin) +
           fmt::format("\t木材:{}\n", f.wood) + fmt::format("\t钻石:{}\n", f.gem) +
           fmt::format("\t巨龙之力:{}\n", f.dragonPower) + fmt::format("\t星星:{}\n", f.stars);
}

/// A name that stays inside the copies' folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

CustomArchiveSelector::~CustomArchiveSelector() = default;

std::string CustomArchiveSelector::_GetSavePath(bool create) {
    const std::string path = core::PathHelper::GetPersistentDataPath() + "/" + GetCustomArchiveDirName();
    if (create) {
        std::error_code error;
        fs::create_directories(path, error);
    }
    return path;
}

// Joins the name as it stands, without creating the folder or checking that the file exists.
std::string CustomArchiveSelector::GetFullPathFromName(const std::string& name) {
    return Unified(_GetSavePath(false)) + "/" + name + std::string(kExtension);
}

void CustomArchiveSelector::OnCreate() {
    InputBlockingWindow::OnCreate();
    LoadCustomArchiveInfos();
}

// Appends to `_entityList` without clearing it, so a second call needs the list emptied first, as
// `Refresh` does. A missing folder, as before the first save, adds no rows.
void CustomArchiveSelector::LoadCustomArchiveInfos() {
    const std::string folder = Unified(_GetSavePath(false));
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    struct Found {
        fs::file_time_type time;
        std::string path;
    };
    std::vector<Found> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        // The time is read once per file, so the sort compares fixed values; equal times fall back
        // to the path, which keeps the order the same from one listing to the next.
        files.push_back({entry.last_write_time(error), Unified(entry.path().string())});
    }
    // Oldest first; the platform keeps no creation time, so the last write stands in for it.
    std::sort(files.begin(), files.end(),
              [](const Found& a, const Found& b) { return a.time != b.time ? a.time < b.time : a.path < b.path; });
    for (const Found& file : files) {
        const std::string name = file.path.substr(file.path.rfind('/') + 1);
        if (name.find(".meta") != std::string::npos) continue;
        // Only copies that end in the archive extension: "x.ld.bak" and the like are not archives.
        if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) continue;
        // The row gets the name without its extension, "a" for "a.ld", and `GetFullPathFromName`
        // puts it back. The callback holds `this`, which is sound because the window owns the
        // rows.
        _entityList.push_back(std::make_unique<ArchiveEntity>(
            name.substr(0, name.size() - kExtension.size()),
            [this](int mode, const std::string& a, const std::string& b) { return Handle(mode, a, b); }));
    }
}

// The result's type matters to the caller: a rename must yield a `std::string`, since
// `ArchiveEntity::Rename` casts to exactly that type. `second` is used by the rename alone.
std::any CustomArchiveSelector::Handle(int mode, const std::string& first, const std::string& second) {
    switch (mode) {
        case ArchiveEntity::Mode_Rename:
            return RenameArchive(first, second);
        case ArchiveEntity::Mode_Select:
            LoadArchive(first);
            break;
        case ArchiveEntity::Mode_Delete:
            DeleteArchive(first);
            break;
        case ArchiveEntity::Mode_ShowInfo:
            ShowArchInfo(GetFullPathFromName(first));
            break;
        default:
            break;
    }
    return true;
}

// Rows call back into the window while they are being drawn, so clearing the list there would
// destroy the row whose button is still running. The flag puts the rebuild off until no row is in
// use.
void CustomArchiveSelector::Refresh() {
    if (!bRefresh) return;
    bRefresh = false;
    _entityList.clear();
    LoadCustomArchiveInfos();
}

void CustomArchiveSelector::SaveArchive() {
    // The folder has to exist before the archive is written, and this is the one call that creates
    // it.
    _GetSavePath(true);
    const std::string name = NameForTime(core::UserTimeStamp::currentTimeMillis());
    if (save::ArchiveSystem* archive = player::PlayerManager::ArchiveSys())
        archive->SaveArchiveToPath(GetFullPathFromName(name));
    bRefresh = true;
}

std::string CustomArchiveSelector::RenameArchive(const std::string& oldName, std::string newName) {
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // A change of case alone counts as no change; on a file system that ignores case, the loop
    // below would find the file itself under the new name.
    if (lower(oldName) == lower(newName)) return oldName;
    // A separator would move the copy out of the folder, and an empty name leaves only ".ld".
    if (!IsPlainName(newName)) return oldName;
    std::string target = GetFullPathFromName(newName);
    // Each round adds another suffix: with "a" and "a(1)" both taken, the result is "a(1)(1)".
    while (FileExists(target)) {
        newName += "(1)";
        target = GetFullPathFromName(newName);
    }
    std::error_code error;
    fs::rename(GetFullPathFromName(oldName), target, error);
    // The loop ended with the target absent, so its presence now shows that the move worked. The
    // row then takes the new name itself and needs no rebuild; a failure asks for one, to bring
    // the list back in line with the folder.
    if (FileExists(target)) return newName;
    bRefresh = true;
    return oldName;
}

void CustomArchiveSelector::LoadArchive(const std::string& name) {
    const std::string path = GetFullPathFromName(name);
    if (!FileExists(path)) return;
    // The path must be stored and saved before the restart, because the choice reaches the next
    // start through the preferences alone.
    Preferences::Main().SetString(save::ArchiveSystem::CustomArchiveKey, path);
    Preferences::Main().Save();
    core::TorvManager::Detach<CustomArchiveSelector>();
    core::TorvManager::Restart();
}

void CustomArchiveSelector::DeleteArchive(const std::string& name) {
    const std::string path = GetFullPathFromName(name);
    std::error_code error;
    if (FileExists(path)) fs::remove(path, error);
    // Set even when the file was already gone, so that its stale row disappears too.
    bRefresh = true;
}

// Takes a path rather than a name because `OnDraw` also reports on the game's own archive, which
// is not in the copies' folder.
void CustomArchiveSelector::ShowArchInfo(const std::string& path) {
    DisplayInfoPlan::Show("存档信息", ArchInfoText(path), DisplayInfoPlan::kDefaultFontSize);
}

std::string CustomArchiveSelector::ArchInfoText(const std::string& path) {
    std::string text = "路径: " + path + "\n";
    if (!FileExists(path)) return text + "文件不存在!";
    std::error_code error;
    text += "文件大小: " + LongSizeToString(static_cast<std::int64_t>(fs::file_size(path, error))) + "\n";
    save::ArchiveCodec codec{fs::path(path)};
    std::string loadError;
    save::PlayerInfo info;
    bool decoded = false;
    // Decoding is tried only after a successful load. Either failure adds its message, and the
    // report still gives the engine version before it ends.
    if (!codec.Load(loadError)) {
        text += loadError;
    } else {
        decoded = codec.Decode(info);
        if (!decoded) text += "解析PlayerInfo错误!";
    }
    text += "引擎版本: " + std::to_string(codec.EngineVersion());
    if (!decoded) return text;
    const save::VersionInfo& version = info.Version;
    text += "\n------------------存档版本信息----------------------\nApp安装时间:" + TimeToString(version.InstallTime);
    text += "\nApp应用版本:" + version.ArchiveVersion;
    text += "\nApp操作系统:" + std::string(OsName(version.AppOS));
    text += "\nFirebaseID:" + version.ArchiveAuthUserId;
    text += "\n保存时间:" + TimeToString(version.SaveTimeStamp);
    // The sync time is kept in seconds, the others in milliseconds.
    text += "\n上次同步时间:" + TimeToString(version.LastArchiveSyncTimeStamp * kMillisPerSecond);
    text += "\n";
    using core::CurrencyType;
    text += "\n------------------存档文件数据----------------------\n";
    text += FiguresText({info.GameTime, info.Currency.GetValue(CurrencyType::Coin),
                         info.Currency.GetValue(CurrencyType::Wood), info.Currency.GetValue(CurrencyType::Gem),
                         info.Home.DragonPower, info.Home.StarCount});
    text += "\n------------------游戏实时数据----------------------\n";
    // Without an initialised player there are no live values, and the last heading stays empty.
    if (player::PlayerManager::IsInited()) {
        using player::PlayerManager;
        text += FiguresText({PlayerManager::GetGameTime(), PlayerManager::GetCurrency(core::CurrencyType::Coin),
                             PlayerManager::GetCurrency(core::CurrencyType::Wood),
                             PlayerManager::GetCurrency(core::CurrencyType::Gem), player::HomeManager::GetDragonPower(),
                             player::HomeManager::GetStarCount()});
    }
    return text;
}

std::string CustomArchiveSelector::LongSizeToString(std::int64_t size) {
    const auto bytes = static_cast<float>(size);
    // Exactly 1048576 bytes is not above the limit and gives "1024.00K"; 1572864 gives "1.50M" and
    // 512 gives "0.50K".
    if (bytes > MB) return fmt::format("{:.2f}M", bytes / MB);
    return fmt::format("{:.2f}K", bytes / KB);
}

std::string CustomArchiveSelector::TimeToString(std::int64_t millis) {
    if (millis == 0) return {};
    return Format(millis, "%Y%m%d %H:%M:%S");
}

std::string CustomArchiveSelector::NameForTime(std::int64_t millis) {
    return Format(millis, "%Y%m%d_%H%M%S");
}

// ---- a row -------------------------------------------------------------------------------------

void CustomArchiveSelector::ArchiveEntity::SetName(std::string_view name) {
    _fileName = LimitChars(name, kNameMaxLength);
}

void CustomArchiveSelector::ArchiveEntity::Rename() {
    // `_oldName` still names the file on disk and `_fileName` holds the edit. Both then take the
    // name handed back, so a refused rename also resets the text field.
    const std::any kept = _callback(Mode_Rename, _oldName, _fileName);
    if (const auto* name = std::any_cast<std::string>(&kept)) _fileName = _oldName = *name;
}

bool CustomArchiveSelector::ArchiveEntity::Press(int mode) {
    // An unsaved edit names no file of this row, so the first press only restores the name. With
    // "a" edited to "b", pressing delete brings back "a" and deletes nothing; a second press
    // deletes "a".
    if (_fileName != _oldName) {
        _fileName = _oldName;
        return false;
    }
    _callback(mode, _fileName, {});
    return true;
}

void CustomArchiveSelector::ArchiveEntity::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    // Narrow enough that the four buttons stay beside it on a phone's width.
    constexpr float kNameWidth = 120;
    SetName(gui::TextArea(_fileName, &window.TextFieldStyle(), {gui::Width(kNameWidth)}));
    if (gui::Button("改名", &window.BtnStyle())) Rename();
    const struct {
        const char* text;
        int mode;
    } buttons[] = {{"选择", Mode_Select}, {"删除", Mode_Delete}, {"信息", Mode_ShowInfo}};
    for (const auto& button : buttons)
        if (gui::Button(button.text, &window.BtnStyle()) && !Press(button.mode)) break;
    // Reached after the early `break` as well, so the horizontal group is closed on either path.
    gui::EndHorizontal();
}

// ---- the window --------------------------------------------------------------------------------

void CustomArchiveSelector::OnDraw() {
    // Checked before any layout group is opened here, so the early return leaves none unclosed.
    if (!DrawListHead()) {
        core::TorvManager::Detach<CustomArchiveSelector>();
        return;
    }
    // Has to come before `DrawRows`, which walks the list this call may replace.
    Refresh();
    gui::BeginVertical(&gui::GetSkin().box);
    if (gui::Button("存档信息", &_btnStyle)) ShowArchInfo(design_data::Configure::ArchiveFilePath());
    if (gui::Button("存档", &_btnStyle)) SaveArchive();
    _scrollPos = gui::BeginScrollView(_scrollPos);
    DrawRows(_entityList);  // selecting a copy closes the window
    gui::EndScrollView();
    gui::EndVertical();
}

}  // namespace torv::debug::hacker
