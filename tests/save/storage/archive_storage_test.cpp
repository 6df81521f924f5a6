// The save files on disk: first start, backups, damaged archives and saves broken off part-way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/user_time_stamp.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "save/archive/archive_codec.h"
#include "save/archive/archive_encoder.h"
#include "save/archive/archive_stream.h"
#include "save/records/level_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"
#include "save/storage/file_ops.h"
#include "save/storage/preference_key.h"

namespace torv::save {
namespace {
namespace fs = std::filesystem;

ArchiveBytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return ArchiveBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteFile(const fs::path& p, const ArchiveBytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

/// The keys of an archive's root records in file order (the root holds a double, nested records
/// and one record array).
std::vector<std::string> RootKeys(const fs::path& p) {
    ArchiveBytes bytes = ReadFile(p);
    ArchiveReadStream in(std::move(bytes));
    in.Seek(ArchiveCodec::kHeaderSize);
    std::vector<std::string> keys;
    while (in.CanRead()) {
        keys.push_back(in.ReadString());
        switch (static_cast<ArchiveDataType>(in.ReadByte())) {
            case ArchiveDataType::Double:
                in.ReadDouble();
                break;
            case ArchiveDataType::Sub:
                in.ReadString();
                in.ReadStreamBytes();
                break;
            case ArchiveDataType::Array: {
                const int n = in.ReadShort();
                if (n < 0) break;
                in.ReadString();
                for (int i = 0; i < n; ++i)
                    if (in.ReadByte() == 1) in.ReadStreamBytes();
                break;
            }
            default:
                ADD_FAILURE() << "unexpected tag under " << keys.back();
                return keys;
        }
    }
    return keys;
}

class ArchiveStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Reset(1'800'000'000.0, 0);
        _dir = fs::temp_directory_path() / ("torv-storage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
    }
    void TearDown() override {
        FileOps::SetCurrent(nullptr);
        fs::remove_all(_dir);
    }

    /// A run: loads, lets `play` change the records, saves `saves` times.
    std::shared_ptr<PlayerInfo> Run(int saves, const std::function<void(PlayerInfo&)>& play = {}) {
        ArchiveSystem system(_dir);
        bool error = false;
        auto info = system.LoadArchive(error);
        EXPECT_FALSE(error);
        system.LoadLevelWorldInfoArchive();
        if (play) play(*info);
        for (int i = 0; i < saves; ++i) EXPECT_TRUE(system.InnerDoSave());
        return info;
    }
    fs::path At(std::string_view name) const { return _dir / name; }

    fs::path _dir;
};

/// A record of `count` texts, for files of any length.
struct TextsRecord final : IArchiveInfo {
    TORV_ARCHIVE_TYPE("Game.Test.TextsRecord")
    explicit TextsRecord(int count, char letter) : texts(static_cast<std::size_t>(count), std::string(40, letter)) {}
    std::vector<std::string> texts;
    void Encode(ArchiveEncoder& e) const override { e.WriteArray("Texts", texts); }
    void Decode(const ArchiveDecoder&) override {}
};

ArchiveBytes FreshlyEncoded(const IArchiveInfo& record) {
    ArchiveCodec codec("unused");
    EXPECT_TRUE(codec.Encode(record));
    return codec.Finish();
}

// Each save is encoded into the buffer the last file of its kind left: a shorter file after a
// longer one carries none of the longer one's tail, and a longer one grows past the buffer.
TEST_F(ArchiveStorageTest, AFileWrittenIntoAnEarlierFilesBufferHoldsOnlyItsOwnBytes) {
    const fs::path path = At("texts.ld");
    for (const auto& [count, letter] : {std::pair{2000, 'a'}, {10, 'b'}, {0, 'c'}, {4000, 'd'}, {1990, 'e'}}) {
        const TextsRecord record(count, letter);
        ASSERT_TRUE(ArchiveSystem::WriteArchiveFile(path, record));
        EXPECT_EQ(ReadFile(path), FreshlyEncoded(record)) << count << " texts";
    }
}

TEST_F(ArchiveStorageTest, FirstSaveWritesTheRootKeysInOrderAndTheSecondKeepsABackup) {
    Run(1);
    EXPECT_TRUE(fs::exists(At(ArchiveSystem::kMainFile)));
    EXPECT_TRUE(fs::exists(At(ArchiveSystem::kLevelFile)));
    EXPECT_FALSE(fs::exists(At(ArchiveSystem::kLastFile)));
    const std::vector<std::string> expected{"GameTime",
                                            "Version",
                                            "Talent",
                                            "Currency",
                                            "Home",
                                            "Level",
                                            "Shop",
                                            "ShopLevel",
                                            "ShopDaily",
                                            "ShopEvent",
                                            "Iap",
                                            "Activity",
                                            "FireDragon",
                                            "BattlePass",
                                            "Behavior",
                                            "Instruction",
                                            "Guide",
                                            "Offline",
                                            "FeatureOpen",
                                            "ConversionInfo",
                                            "DailyCheckinInfo",
                                            "PlayerRuntimeMissionInfo",
                                            "SilentMissionInfo",
                                            "EventRichManInfo",
                                            "MonopolyInfo",
                                            "ContinuousChargeInfo",
                                            "PuzzleInfos",
                                            "AnnouncementInfo",
                                            "MailInfo",
                                            "FloatingBundle",
                                            "FloatingAd"};
    EXPECT_EQ(RootKeys(At(ArchiveSystem::kMainFile)), expected);

    Run(1);
    EXPECT_TRUE(fs::exists(At(ArchiveSystem::kLastFile)));
    // No temporary file stays behind.
    for (const auto& entry : fs::directory_iterator(_dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(ArchiveStorageTest, ProgressLoadsFromTheBackupAlone) {
    Run(2, [](PlayerInfo& p) { p.GameTime = 123; });
    fs::remove(At(ArchiveSystem::kMainFile));
    EXPECT_EQ(Run(0)->GameTime, 123);
}

TEST_F(ArchiveStorageTest, NewPlayerWipesTheGamePreferencesOnlyWhenNoFileExists) {
    Preferences::Main().SetInt(PreferenceKey::KeyMusic, 0);
    Preferences::Main().SetInt("launch_kept", 7);
    Run(1);
    EXPECT_FALSE(Preferences::Main().HasKey(PreferenceKey::KeyMusic));
    EXPECT_EQ(Preferences::Main().GetInt("launch_kept"), 7);
}

/// Damage to the main file: the checksum fails (a flipped byte), or the checksum holds but a
/// nested record cannot be read (a key repeated inside it).
struct DamageCase {
    const char* name;
    ArchiveBytes (*damage)(ArchiveBytes);
};

ArchiveBytes FlipBodyByte(ArchiveBytes b) {
    b[b.size() / 2] ^= 0x40;
    return b;
}

/// A whole file with a right checksum over the records that `body` writes after "GameTime" = 55.
ArchiveBytes SealedFile(const std::function<void(ArchiveWriteStream&)>& body) {
    ArchiveWriteStream file;
    for (char c : ArchiveCodec::Header) file.WriteInt8(static_cast<std::uint8_t>(c));
    file.WriteInt32(1), file.WriteInt32(0), file.WriteUInt32(0);
    file.WriteString("GameTime"), file.WriteInt8(8), file.WriteDouble(55);
    body(file);
    ArchiveBytes out(file.Bytes().begin(), file.Bytes().end());
    ArchiveCodec::WriteArchiveCrcCode(out);
    return out;
}
/// A nested record of the stored class `type` under `key`.
void WriteSub(ArchiveWriteStream& file, std::string_view key, std::string_view type, const ArchiveWriteStream& inner) {
    file.WriteString(key), file.WriteInt8(23), file.WriteString(type);
    file.WriteStream(inner);
}

ArchiveBytes RepeatedKeyInside(ArchiveBytes) {
    return SealedFile([](ArchiveWriteStream& file) {
        ArchiveWriteStream inner;
        for (int i = 0; i < 2; ++i) inner.WriteString("Twice"), inner.WriteInt8(4), inner.WriteInt32(i);
        WriteSub(file, "Version", VersionInfo::kArchiveType, inner);
    });
}

/// Records that go on past a value of a kind this game has no reading for (a newer game's), at
/// the top or inside the version record: what follows it cannot be read.
void WriteUnknownKind(ArchiveWriteStream& stream) {
    stream.WriteString("Newer"), stream.WriteInt8(30), stream.WriteInt32(1);
}
ArchiveBytes UnknownKindOnTop(ArchiveBytes) {
    return SealedFile([](ArchiveWriteStream& file) {
        WriteUnknownKind(file);
        WriteSub(file, "Currency", "Game.Data.Info.Base.CurrencyInfo", ArchiveWriteStream());
    });
}
ArchiveBytes UnknownKindInside(ArchiveBytes) {
    return SealedFile([](ArchiveWriteStream& file) {
        ArchiveWriteStream inner;
        WriteUnknownKind(inner);
        inner.WriteString("ArchiveVersion"), inner.WriteInt8(9), inner.WriteString("9.0.0");
        WriteSub(file, "Version", VersionInfo::kArchiveType, inner);
    });
}

TEST_F(ArchiveStorageTest, DamagedMainArchiveIsKeptAsideAndNeverOverwritten) {
    const DamageCase cases[] = {{"flipped byte", FlipBodyByte},
                                {"undecodable record", RepeatedKeyInside},
                                {"unknown kind of value on top", UnknownKindOnTop},
                                {"unknown kind of value inside a record", UnknownKindInside}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Run(1, [](PlayerInfo& p) { p.GameTime = 77; });
        const ArchiveBytes damaged = c.damage(ReadFile(At(ArchiveSystem::kMainFile)));
        WriteFile(At(ArchiveSystem::kMainFile), damaged);
        Preferences::Main().SetInt(PreferenceKey::KeySound, 0);

        ArchiveSystem system(_dir);
        bool error = false;
        auto info = system.LoadArchive(error);
        EXPECT_TRUE(error);
        EXPECT_TRUE(system.IsSkipArchive());
        EXPECT_EQ(info->GameTime, 0);
        EXPECT_FALSE(system.InnerDoSave());
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kMainFile)), damaged);
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kMailToDir) / ArchiveSystem::kMainFile), damaged);
        int kept = 0;
        for (const auto& e : fs::directory_iterator(At(ArchiveSystem::kExceptionDir))) {
            EXPECT_EQ(ReadFile(e.path()), damaged);
            ++kept;
        }
        EXPECT_EQ(kept, 1);
        // The player's settings are not part of the damage.
        EXPECT_EQ(Preferences::Main().GetInt(PreferenceKey::KeySound, 1), 0);
    }
}

// Whatever is found where the main archive belongs, if it is not a file that can be read, is an
// unreadable archive: the backup is not loaded in its place, and nothing is written over either.
TEST_F(ArchiveStorageTest, AnythingButAReadableFileAtTheMainPathIsAnUnreadableArchive) {
    const struct {
        const char* name;
        void (*make)(const fs::path&);
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a folder with a file in it", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Run(2, [](PlayerInfo& p) { p.GameTime = 77; });
        const ArchiveBytes last = ReadFile(At(ArchiveSystem::kLastFile));
        fs::remove(At(ArchiveSystem::kMainFile));
        c.make(At(ArchiveSystem::kMainFile));

        ArchiveSystem system(_dir);
        bool error = false;
        const auto info = system.LoadArchive(error);
        EXPECT_TRUE(error);
        EXPECT_EQ(info->GameTime, 0);
        EXPECT_FALSE(system.InnerDoSave());
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kLastFile)), last);
        EXPECT_FALSE(fs::is_regular_file(At(ArchiveSystem::kMainFile)));
    }
}

TEST_F(ArchiveStorageTest, AnUnknownRecordTypeIsSkippedAndTheRestLoads) {
    WriteFile(At(ArchiveSystem::kMainFile), SealedFile([](ArchiveWriteStream& file) {
                  ArchiveWriteStream inner;
                  inner.WriteString("Sparkles"), inner.WriteInt8(4), inner.WriteInt32(3);
                  WriteSub(file, "Glitter", "Game.Data.Info.Base.GlitterInfo", inner);
                  ArchiveWriteStream version;
                  version.WriteString("ArchiveVersion"), version.WriteInt8(9), version.WriteString("1.2.3");
                  WriteSub(file, "Version", VersionInfo::kArchiveType, version);
              }));

    ArchiveSystem system(_dir);
    bool error = false;
    const auto info = system.LoadArchive(error);
    EXPECT_FALSE(error);
    EXPECT_EQ(info->GameTime, 55);
    EXPECT_EQ(info->Version.ArchiveVersion, "1.2.3");
    EXPECT_FALSE(system.IsSkipArchive());
}

// The same damaged file met again after an update is not copied aside once more; another one is.
TEST_F(ArchiveStorageTest, EachDamagedFileIsKeptAsideOnceWhateverTheVersion) {
    Run(1, [](PlayerInfo& p) { p.GameTime = 77; });
    const ArchiveBytes good = ReadFile(At(ArchiveSystem::kMainFile));
    const struct {
        const char* version;
        ArchiveBytes file;
        int kept;
    } starts[] = {
        {"1.0.0", FlipBodyByte(good), 1}, {"1.1.0", FlipBodyByte(good), 1}, {"1.2.0", UnknownKindOnTop({}), 2}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.version);
        Preferences::Main().SetString(core::UserTimeStamp::APP_LAST_VERSION, start.version);
        WriteFile(At(ArchiveSystem::kMainFile), start.file);
        ArchiveSystem system(_dir);
        bool error = false;
        system.LoadArchive(error);
        EXPECT_TRUE(error);
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kMailToDir) / ArchiveSystem::kMainFile), start.file);
        const auto kept =
            std::distance(fs::directory_iterator(At(ArchiveSystem::kExceptionDir)), fs::directory_iterator());
        EXPECT_EQ(kept, start.kept);
    }
}

/// How an injected fault breaks off a file operation.
enum class Fault {
    /// An error: a write stops half-way (a full disk), a sync, rename, removal or copy is refused.
    Error,
    /// The bytes are all written and only their sync to the disk fails.
    Sync,
    /// The process is killed: in the middle of a write, or before any other operation.
    Kill,
};

/// Breaks off the n-th file operation with a fault; counts the operations.
class FailingOps final : public FileOps {
public:
    explicit FailingOps(int failAt, Fault fault = Fault::Error) : _failAt(failAt), _fault(fault) {}
    int Count() const { return _count; }

    void WriteSynced(const fs::path& path, std::span<const std::uint8_t> bytes) override {
        if (Fails()) {
            if (_fault == Fault::Sync) {
                FileOps::WriteSynced(path, bytes);
                throw std::runtime_error("cannot sync: input/output error");
            }
            FileOps::WriteSynced(path, bytes.first(bytes.size() / 2));
            if (_fault == Fault::Kill) ::raise(SIGKILL);
            throw std::runtime_error("no space left on the device");
        }
        FileOps::WriteSynced(path, bytes);
    }
    void Rename(const fs::path& from, const fs::path& to) override {
        if (Fails()) Refuse("rename refused");
        FileOps::Rename(from, to);
    }
    void Remove(const fs::path& path) override {
        if (Fails()) Refuse("remove refused");
        FileOps::Remove(path);
    }
    void Copy(const fs::path& from, const fs::path& to) override {
        if (Fails()) Refuse("copy refused");
        FileOps::Copy(from, to);
    }

private:
    bool Fails() { return _count++ == _failAt; }
    void Refuse(const char* what) const {
        if (_fault == Fault::Kill) ::raise(SIGKILL);
        throw std::runtime_error(what);
    }
    int _failAt;
    Fault _fault;
    int _count = 0;
};

/// Records what the player is told about saving.
struct Notices final : Object {
    std::vector<bool> told;
    void Follow(ArchiveSystem& system) {
        system.SaveFailingChanged.Connect(this,
                                          std::function<void(bool)>([this](bool failing) { told.push_back(failing); }));
    }
};

class SaveFaultTest : public ArchiveStorageTest {
protected:
    /// Two saves of game time 1, so that the main file, its backup and the level file all exist;
    /// gives the number of file operations a save is made of.
    int Prepare() {
        Run(2, [](PlayerInfo& p) { p.GameTime = 1; });
        FailingOps counter(-1);
        FileOps::SetCurrent(&counter);
        Run(1, [](PlayerInfo& p) { p.GameTime = 1; });
        FileOps::SetCurrent(nullptr);
        return counter.Count();
    }
    /// What the next start loads: the main progress, with the level file whole as well.
    double NextStartsTime() {
        ArchiveSystem next(_dir);
        bool error = false;
        const double time = next.LoadArchive(error)->GameTime;
        EXPECT_FALSE(error);
        std::string report;
        LevelProgressInfo level;
        EXPECT_EQ(ArchiveSystem::LoadFromPath(At(ArchiveSystem::kLevelFile), level, report), ArchiveLoadResult::Loaded)
            << report;
        for (const auto& entry : fs::directory_iterator(_dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        return time;
    }
};

// Each file operation of a save fails in turn (a short write, a failed sync, a refused rename or
// removal): the files on disk stay those of the last good save or become the new one, the player
// is told once, the records stay in memory, and the next save writes them and takes the notice away.
TEST_F(SaveFaultTest, AnErrorAtAnyStepLeavesTheLastSaveLoadableAndThePlayerTold) {
    const int operations = Prepare();
    ASSERT_GE(operations, 5);
    for (Fault fault : {Fault::Error, Fault::Sync}) {
        for (int failAt = 0; failAt < operations; ++failAt) {
            SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + " at operation " +
                         std::to_string(failAt));
            Notices notices;
            {
                ArchiveSystem system(_dir);
                notices.Follow(system);
                bool error = false;
                system.LoadArchive(error)->GameTime = 2;
                system.LoadLevelWorldInfoArchive();
                FailingOps failing(failAt, fault);
                FileOps::SetCurrent(&failing);
                EXPECT_FALSE(system.InnerDoSave());
                EXPECT_TRUE(system.IsSaveFailing());
                FileOps::SetCurrent(nullptr);
                EXPECT_EQ(notices.told, std::vector<bool>{true});
                const double kept = NextStartsTime();
                EXPECT_TRUE(kept == 1 || kept == 2) << kept;

                // The next request tries again, with what is in memory now.
                system.Info()->GameTime = 3;
                EXPECT_TRUE(system.InnerDoSave());
                EXPECT_FALSE(system.IsSaveFailing());
                EXPECT_EQ(notices.told, (std::vector<bool>{true, false}));
            }
            EXPECT_EQ(NextStartsTime(), 3);
            // Put the old state back for the next round.
            Run(1, [](PlayerInfo& p) { p.GameTime = 1; });
        }
    }
}

// A data folder that turns read-only during play: every save fails, the player is told once, and
// the first save once the folder can be written again keeps all that was played meanwhile.
TEST_F(SaveFaultTest, SavesThatKeepFailingTellThePlayerOnceAndTheNextGoodOneKeepsEverything) {
    Prepare();
    struct ReadOnly final : FileOps {
        void WriteSynced(const fs::path& p, std::span<const std::uint8_t>) override {
            throw std::runtime_error("cannot open " + p.string() + ": Read-only file system");
        }
    } readOnly;
    Notices notices;
    ArchiveSystem system(_dir);
    notices.Follow(system);
    bool error = false;
    auto info = system.LoadArchive(error);
    system.LoadLevelWorldInfoArchive();
    FileOps::SetCurrent(&readOnly);
    for (int i = 0; i < 3; ++i) {
        info->GameTime = 10 + i;
        EXPECT_FALSE(system.InnerDoSave());
    }
    FileOps::SetCurrent(nullptr);
    EXPECT_EQ(notices.told, std::vector<bool>{true});
    EXPECT_EQ(NextStartsTime(), 1);
    EXPECT_TRUE(system.InnerDoSave());
    EXPECT_EQ(notices.told, (std::vector<bool>{true, false}));
    EXPECT_EQ(NextStartsTime(), 12);
}

// The process is killed at each file operation of a save in turn (in the middle of a write, or
// just before a sync-less step): the next start loads the last finished save or the new one.
TEST_F(SaveFaultTest, AKillAtAnyStepLosesAtMostTheSaveItBrokeOff) {
    const int operations = Prepare();
    for (int killAt = 0; killAt <= operations; ++killAt) {
        SCOPED_TRACE("killed at operation " + std::to_string(killAt));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FailingOps killing(killAt, Fault::Kill);
            {
                ArchiveSystem system(_dir);
                bool error = false;
                system.LoadArchive(error)->GameTime = 2;
                system.LoadLevelWorldInfoArchive();
                FileOps::SetCurrent(&killing);
                system.InnerDoSave();
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (killAt < operations)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const double kept = NextStartsTime();
        EXPECT_TRUE(kept == 1 || kept == 2) << kept;
        if (killAt == operations) EXPECT_EQ(kept, 2);
        Run(1, [](PlayerInfo& p) { p.GameTime = 1; });
    }
}

// Copying a damaged archive aside may fail too: it is still left as it was, and the run plays
// without saving over it.
TEST_F(ArchiveStorageTest, ADamagedArchiveWhoseCopiesFailIsStillLeftAlone) {
    Run(1, [](PlayerInfo& p) { p.GameTime = 77; });
    const ArchiveBytes damaged = FlipBodyByte(ReadFile(At(ArchiveSystem::kMainFile)));
    WriteFile(At(ArchiveSystem::kMainFile), damaged);
    for (int failAt : {0, 1}) {
        SCOPED_TRACE(failAt);
        fs::remove_all(At(ArchiveSystem::kMailToDir));
        fs::remove_all(At(ArchiveSystem::kExceptionDir));
        FailingOps failing(failAt);
        FileOps::SetCurrent(&failing);
        ArchiveSystem system(_dir);
        bool error = false;
        system.LoadArchive(error);
        EXPECT_TRUE(error);
        EXPECT_FALSE(system.InnerDoSave());
        FileOps::SetCurrent(nullptr);
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kMainFile)), damaged);
        // The other copy is still made, and the one that failed leaves nothing behind.
        EXPECT_EQ(fs::exists(At(ArchiveSystem::kMailToDir) / ArchiveSystem::kMainFile), failAt == 1);
        EXPECT_EQ(fs::is_empty(At(ArchiveSystem::kExceptionDir)), failAt == 1);
    }
}

}  // namespace
}  // namespace torv::save

namespace torv::save {
namespace {

/// When an automatic save becomes due: currency changes at once (gems aside), other events only
/// 30 s after the last one, and every 300 s of play without any.
TEST_F(ArchiveStorageTest, AutomaticSavesFollowTheirEventsAndTheClock) {
    using core::CurrencyType;
    ArchiveSystem system(_dir);
    core::EventManager::Send(core::PlayerCurrencyChangedEvent(CurrencyType::Gem, 1, 2));
    EXPECT_FALSE(system.IsAutoArchivePending());
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_FALSE(system.IsAutoArchivePending());  // within the first 10 s
    core::EventManager::Send(core::PlayerCurrencyChangedEvent(CurrencyType::Coin, 1, 2));
    EXPECT_TRUE(system.IsAutoArchivePending());

    system.Tick(0.1f);  // the world is idle: the save is asked for and the flag cleared
    EXPECT_FALSE(system.IsAutoArchivePending());
    system.Tick(10);
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_FALSE(system.IsAutoArchivePending());  // 10 s after the last: dropped
    system.Tick(21);
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_TRUE(system.IsAutoArchivePending());
    system.Tick(0.1f);

    ArchiveSystem quiet(_dir);
    for (int i = 0; i < 299; ++i) quiet.Tick(1);
    EXPECT_FALSE(quiet.IsAutoArchivePending());
    quiet.Tick(1);
    EXPECT_TRUE(quiet.IsAutoArchivePending());
}

}  // namespace
}  // namespace torv::save
