// The save files on disk: first start, backups, damaged archives and saves broken off part-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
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

// A file that can't be opened gives no bytes instead of an error, so the comparison that follows
// reports it.
ArchiveBytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return ArchiveBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Writes past FileOps, so planting a damaged file is neither counted nor made to fail by a
// FailingOps.
void WriteFile(const fs::path& p, const ArchiveBytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

/// The keys of an archive's root records in file order (the root holds a double, nested records
/// and one record array).
std::vector<std::string> RootKeys(const fs::path& p) {
    ArchiveBytes bytes = ReadFile(p);
    ArchiveReadStream in(std::move(bytes));
    // Records start right after the header; its length and checksum aren't looked at here.
    in.Seek(ArchiveCodec::kHeaderSize);
    std::vector<std::string> keys;
    while (in.CanRead()) {
        keys.push_back(in.ReadString());
        // Every record is a key, one tag byte and a value whose layout depends on the tag. Values
        // are read just to move on to the next key.
        switch (static_cast<ArchiveDataType>(in.ReadByte())) {
            case ArchiveDataType::Double:
                in.ReadDouble();
                break;
            case ArchiveDataType::Sub:
                // A nested record carries its type name before its length-prefixed bytes.
                in.ReadString();
                in.ReadStreamBytes();
                break;
            case ArchiveDataType::Array: {
                const int n = in.ReadShort();
                // A negative count stands for an absent array and has no element type after it.
                // This `break` leaves the switch, and the walk goes on with the next key.
                if (n < 0) break;
                in.ReadString();
                // Each element opens with a marker byte, and bytes follow only when it is 1.
                for (int i = 0; i < n; ++i)
                    if (in.ReadByte() == 1) in.ReadStreamBytes();
                break;
            }
            default:
                // The length of an unknown value can't be known, so the walk can't find the next
                // key and ends with those read so far.
                ADD_FAILURE() << "unexpected tag under " << keys.back();
                return keys;
        }
    }
    return keys;
}

class ArchiveStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed start time keeps the results independent of the machine's clock.
        Clock::Reset(1'800'000'000.0, 0);
        // Process id and test name together keep tests that run side by side out of each other's
        // folders.
        _dir = fs::temp_directory_path() / ("torv-storage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // The preferences live in the test's folder too, so the wiping tested below can't reach
        // other settings.
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave its own FileOps installed, and that
        // object is gone by now. The default must be back before anything else writes.
        FileOps::SetCurrent(nullptr);
        fs::remove_all(_dir);
    }

    /// A run: loads, lets `play` change the records, saves `saves` times.
    std::shared_ptr<PlayerInfo> Run(int saves, const std::function<void(PlayerInfo&)>& play = {}) {
        // A new system for each call stands for a new start of the game: what a later run sees has
        // come through the files.
        ArchiveSystem system(_dir);
        bool error = false;
        auto info = system.LoadArchive(error);
        EXPECT_FALSE(error);
        // The level file is loaded by its own call and has to be in memory before a save writes it
        // again.
        system.LoadLevelWorldInfoArchive();
        if (play) play(*info);
        for (int i = 0; i < saves; ++i) EXPECT_TRUE(system.InnerDoSave());
        // The shared pointer keeps the records alive after the system that loaded them is
        // destroyed.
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
    // The record is compared as bytes and never read back.
    void Decode(const ArchiveDecoder&) override {}
};

ArchiveBytes FreshlyEncoded(const IArchiveInfo& record) {
    // A codec of its own has no earlier buffer to reuse, which makes its bytes the reference for
    // the files written below.
    ArchiveCodec codec("unused");
    EXPECT_TRUE(codec.Encode(record));
    return codec.Finish();
}

// Each save is encoded into the buffer the last file of its kind left: a shorter file after a
// longer one carries none of the longer one's tail, and a longer one grows past the buffer.
TEST_F(ArchiveStorageTest, AFileWrittenIntoAnEarlierFilesBufferHoldsOnlyItsOwnBytes) {
    const fs::path path = At("texts.ld");
    // The sizes fall, reach an empty array, rise past the largest so far and then fall to about
    // half. Each record has its own letter, so bytes left from an earlier one would show. Even
    // with no texts the key is written, so the body isn't empty and the file can be saved.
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
    // The backup is made from an existing main file, and before the first save there was none.
    EXPECT_FALSE(fs::exists(At(ArchiveSystem::kLastFile)));
    // The order is part of what is tested: a record added, dropped or moved in the player's
    // encoding has to change this list too.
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
    // Both saves hold 123: the first writes the main file, and the second turns that file into the
    // backup. One save would leave no backup to load.
    Run(2, [](PlayerInfo& p) { p.GameTime = 123; });
    fs::remove(At(ArchiveSystem::kMainFile));
    EXPECT_EQ(Run(0)->GameTime, 123);
}

TEST_F(ArchiveStorageTest, NewPlayerWipesTheGamePreferencesOnlyWhenNoFileExists) {
    Preferences::Main().SetInt(PreferenceKey::KeyMusic, 0);
    // A key outside the game's own preferences, to show that a new player's start doesn't clear
    // the whole store.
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
    // In a file of 32 bytes or more the middle lies past the 16-byte header, so the header still
    // reads correctly and the body no longer matches its checksum.
    b[b.size() / 2] ^= 0x40;
    return b;
}

// The file passed in is ignored; a small one is built by hand, as an encoder isn't expected to
// write one key twice.
ArchiveBytes RepeatedKeyInside(ArchiveBytes) {
    ArchiveWriteStream inner;
    // Two 32-bit fields with the same key, values 0 and 1, inside what will be the "Version"
    // record.
    for (int i = 0; i < 2; ++i) inner.WriteString("Twice"), inner.WriteInt8(4), inner.WriteInt32(i);
    ArchiveWriteStream file;
    for (char c : ArchiveCodec::Header) file.WriteInt8(static_cast<std::uint8_t>(c));
    // Version 1, then zeros in the places of the length and the checksum; WriteArchiveCrcCode
    // works on the finished bytes below.
    file.WriteInt32(1), file.WriteInt32(0), file.WriteUInt32(0);
    // A readable value ahead of the bad record: if a half-decoded player were kept, its GameTime
    // would be 55 and not 0.
    file.WriteString("GameTime"), file.WriteInt8(8), file.WriteDouble(55);
    file.WriteString("Version"), file.WriteInt8(23), file.WriteString(VersionInfo::kArchiveType);
    file.WriteStream(inner);
    ArchiveBytes out(file.Bytes().begin(), file.Bytes().end());
    ArchiveCodec::WriteArchiveCrcCode(out);
    return out;
}

TEST_F(ArchiveStorageTest, DamagedMainArchiveIsKeptAsideAndNeverOverwritten) {
    const DamageCase cases[] = {{"flipped byte", FlipBodyByte}, {"undecodable record", RepeatedKeyInside}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a copy in the exception folder, and the count of kept files must
        // begin at none for the second.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // A single save, so no backup lies beside the file that is about to be damaged.
        Run(1, [](PlayerInfo& p) { p.GameTime = 77; });
        const ArchiveBytes damaged = c.damage(ReadFile(At(ArchiveSystem::kMainFile)));
        WriteFile(At(ArchiveSystem::kMainFile), damaged);
        // Set after the run, since that run began without files and so cleared the game's
        // preferences.
        Preferences::Main().SetInt(PreferenceKey::KeySound, 0);

        ArchiveSystem system(_dir);
        bool error = false;
        auto info = system.LoadArchive(error);
        EXPECT_TRUE(error);
        EXPECT_TRUE(system.IsSkipArchive());
        // The caller still gets usable records, those of a new player: neither the saved 77 nor
        // the 55 of the hand-made file.
        EXPECT_EQ(info->GameTime, 0);
        // Saving is off from here on. Otherwise the new player's empty progress would replace the
        // file that may still be repaired.
        EXPECT_FALSE(system.InnerDoSave());
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kMainFile)), damaged);
        EXPECT_EQ(ReadFile(At(ArchiveSystem::kMailToDir) / ArchiveSystem::kMainFile), damaged);
        int kept = 0;
        // Besides the copy under the main file's name, exactly one more is kept in the exception
        // folder, byte for byte.
        for (const auto& e : fs::directory_iterator(At(ArchiveSystem::kExceptionDir))) {
            EXPECT_EQ(ReadFile(e.path()), damaged);
            ++kept;
        }
        EXPECT_EQ(kept, 1);
        // The player's settings are not part of the damage.
        EXPECT_EQ(Preferences::Main().GetInt(PreferenceKey::KeySound, 1), 0);
    }
}

/// Fails the n-th file operation: a write stops half-way as on a full disk, a rename or removal
/// is refused.
class FailingOps final : public FileOps {
public:
    // Operations are numbered from 0. With -1 none ever matches, and the object just counts.
    explicit FailingOps(int failAt) : _failAt(failAt) {}
    int Count() const { return _count; }

    void WriteSynced(const fs::path& path, std::span<const std::uint8_t> bytes) override {
        if (Fails()) {
            // Half of the bytes really reach the disk before the throw, so the next load meets a
            // truncated file and not a missing one.
            FileOps::WriteSynced(path, bytes.first(bytes.size() / 2));
            throw std::runtime_error("no space left on the device");
        }
        FileOps::WriteSynced(path, bytes);
    }
    void Rename(const fs::path& from, const fs::path& to) override {
        if (Fails()) throw std::runtime_error("rename refused");
        FileOps::Rename(from, to);
    }
    void Remove(const fs::path& path) override {
        if (Fails()) throw std::runtime_error("remove refused");
        FileOps::Remove(path);
    }

private:
    // Compares the count before raising it, so exactly one operation fails and later ones, such as
    // cleaning up, go through.
    bool Fails() { return _count++ == _failAt; }
    int _failAt;
    int _count = 0;
};

TEST_F(ArchiveStorageTest, ASaveBrokenOffAtAnyStepLeavesTheOldStateOrTheNew) {
    // Two saves first, so that the main file, its backup and the level file all exist.
    Run(2, [](PlayerInfo& p) { p.GameTime = 1; });
    FailingOps counter(-1);
    FileOps::SetCurrent(&counter);
    // A trial run with the steps of the failing rounds, load included, so that its count covers
    // every operation a round can break.
    Run(1, [](PlayerInfo& p) { p.GameTime = 1; });
    FileOps::SetCurrent(nullptr);
    const int operations = counter.Count();
    // Guards the loop below: if saves went round FileOps the count would be near 0 and hardly
    // anything would be tested.
    ASSERT_GE(operations, 5);

    for (int failAt = 0; failAt < operations; ++failAt) {
        SCOPED_TRACE("failing operation " + std::to_string(failAt));
        FailingOps failing(failAt);
        FileOps::SetCurrent(&failing);
        {
            ArchiveSystem system(_dir);
            bool error = false;
            auto info = system.LoadArchive(error);
            system.LoadLevelWorldInfoArchive();
            info->GameTime = 2;
            // Whichever operation fails, the save has to report it; no exception may leave
            // InnerDoSave.
            EXPECT_FALSE(system.InnerDoSave());
        }
        // The system is already destroyed by the closing brace above, so none of its work can slip
        // through to the real operations.
        FileOps::SetCurrent(nullptr);

        ArchiveSystem next(_dir);
        bool error = false;
        const double time = next.LoadArchive(error)->GameTime;
        EXPECT_FALSE(error);
        // Either side of the switch to the new file is correct: 1 when the failure came before it,
        // 2 when after. What may not happen is an error, or the 0 of a new player.
        EXPECT_TRUE(time == 1 || time == 2) << time;
        std::string report;
        LevelProgressInfo level;
        // The level file is read directly, to show that it was not left half-written while the
        // main file was.
        EXPECT_EQ(ArchiveSystem::LoadFromPath(At(ArchiveSystem::kLevelFile), level, report), ArchiveLoadResult::Loaded)
            << report;
        // Put the old state back for the next round.
        next.LoadLevelWorldInfoArchive();
        next.Info()->GameTime = 1;
        // A complete save rewrites the files for the next round, and shows that what the broken
        // save left behind doesn't block later ones.
        EXPECT_TRUE(next.InnerDoSave());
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
    // The system needs no loaded records here: the test looks at its event handling and timers
    // through the pending flag alone.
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
    // With the 10 s above, 31 s have now passed since the save, which is over the 30 s these
    // events wait for.
    system.Tick(21);
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_TRUE(system.IsAutoArchivePending());
    system.Tick(0.1f);

    ArchiveSystem quiet(_dir);
    // Whole seconds add up without rounding, so the flag must still be down after 299 ticks and
    // rise on the 300th.
    for (int i = 0; i < 299; ++i) quiet.Tick(1);
    EXPECT_FALSE(quiet.IsAutoArchivePending());
    quiet.Tick(1);
    EXPECT_TRUE(quiet.IsAutoArchivePending());
}

}  // namespace
}  // namespace torv::save
