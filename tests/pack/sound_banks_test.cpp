// The game's sound lists against the addresses the code plays, and the list and recipe forms the
// banks rely on.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "engine/audio/audio_bank_format.h"
#include "tools/pack/sounds/run_program.h"
#include "tools/pack/sounds/sound_render.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using core::AssetUri;
using core::EventAudioPlayer;
using design_data::Configure;

// Works byte by byte. The parameter is unsigned char because tolower is undefined for negative
// values, which a plain char may hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// content/sound of the checkout; this file's name is absolute or relative to the build folder.
fs::path SoundFolder() {
    // Two folders up from this file is the root of the checkout.
    const fs::path here = fs::path(__FILE__).parent_path();
    // The program is taken to lie one folder below the build folder, so its own name and that
    // folder are both cut off.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    // With an absolute name both candidates are the same, since appending an absolute path
    // replaces the left side. With "../tests/pack" and a build folder of /src/build, the second
    // becomes /src/build/../tests/pack/../.., which is /src.
    for (const fs::path& root : {here / "../..", build / here / "../.."})
        if (fs::is_directory(root / "content/sound")) return fs::canonical(root / "content/sound");
    // The empty path means that neither place has the folder, and the test that calls this stops
    // on it.
    return {};
}

/// Every sound address the code plays, by member name. The empty first combo slot plays nothing.
std::vector<std::pair<std::string, AssetUri>> CodeAddresses() {
    using A = Configure::Audio;
    // The rows are written by hand, so a new member of Configure::Audio is not checked until it
    // gets one here. The names are more than labels: the test treats those that begin with "Bg::"
    // as music.
    std::vector<std::pair<std::string, AssetUri>> out = {
        {"ClickUri", A::ClickUri},
        {"MapListLandingUri", A::MapListLandingUri},
        {"DialogOpenCommonUri", A::DialogOpenCommonUri},
        {"UIOpenChainUri", A::UIOpenChainUri},
        {"UIOpenBookUri", A::UIOpenBookUri},
        {"DialogCloseCommonUri", A::DialogCloseCommonUri},
        {"DialogOpenShopUri", A::DialogOpenShopUri},
        {"DialogOpenIapUri", A::DialogOpenIapUri},
        {"TabSwitchUri", A::TabSwitchUri},
        {"TalkUIShowUri", A::TalkUIShowUri},
        {"GuideHeadUpShowUri", A::GuideHeadUpShowUri},
        {"SwitchOpenButton", A::SwitchOpenButton},
        {"SwitchCloseButton", A::SwitchCloseButton},
        {"Merge", A::Merge},
        {"PointElement", A::PointElement},
        {"LevelFreeNormalReward", A::LevelFreeNormalReward},
        {"LevelFreeRareReward", A::LevelFreeRareReward},
        {"LevelBuyReward", A::LevelBuyReward},
        {"LevelFreeLevelChest", A::LevelFreeLevelChest},
        {"UnlockLevelChest", A::UnlockLevelChest},
        {"AllLandHealed", A::AllLandHealed},
        {"LevelNewHighScore", A::LevelNewHighScore},
        {"WarningToast", A::WarningToast},
        {"SuccessToast", A::SuccessToast},
        {"NormalToast", A::NormalToast},
        {"BlessingStuff", A::BlessingStuff},
        {"UpgradeBuilding", A::UpgradeBuilding},
        {"ShopUnlock", A::ShopUnlock},
        {"UnlockFogByMagicWand", A::UnlockFogByMagicWand},
        {"BlessingWellFire", A::BlessingWellFire},
        {"EventPointProgress", A::EventPointProgress},
        {"EventPointProgressFull", A::EventPointProgressFull},
        {"LevelClockFly", A::LevelClockFly},
        {"CountDown", A::CountDown},
        {"CountDownFinal", A::CountDownFinal},
        {"ActivitySpin", A::ActivitySpin},
        {"ActivitySpinEnd", A::ActivitySpinEnd},
        {"ActivitySpinBounce", A::ActivitySpinBounce},
        {"EggNest2Appear", A::EggNest2Appear},
        {"LevelCostUserPower", A::LevelCostUserPower},
        {"ChallengeLevelDoubleNpc", A::ChallengeLevelDoubleNpc},
        {"RainingCloud", A::RainingCloud},
        {"EnterCampAudio", A::EnterCampAudio},
        {"BuySuccessUri", A::BuySuccessUri},
        {"Bg::CampMusic1", A::Bg::CampMusic1},
        {"Bg::CampMusic2", A::Bg::CampMusic2},
        {"Bg::CampMusic3", A::Bg::CampMusic3},
        {"Bg::LevelListUri", A::Bg::LevelListUri},
        {"Home::DailyTradeCollectUri", A::Home::DailyTradeCollectUri},
        {"Home::MissionCompleteUri", A::Home::MissionCompleteUri},
        {"Home::MissionProgressUri", A::Home::MissionProgressUri},
        {"Home::MissionStarDropUri", A::Home::MissionStarDropUri},
        {"Home::NewNpcDialogUri", A::Home::NewNpcDialogUri},
        {"Home::TalkDialogSwitch", A::Home::TalkDialogSwitch},
        {"Home::UnlockChainItemQ12", A::Home::UnlockChainItemQ12},
        {"Home::UnlockChainItemQ34", A::Home::UnlockChainItemQ34},
        {"Home::UnlockChainItemQ56", A::Home::UnlockChainItemQ56},
        {"Level::SweepReward", A::Level::SweepReward},
        {"Level::GainLevelGoalObject", A::Level::GainLevelGoalObject},
        {"Level::LevelEntrance", A::Level::LevelEntrance},
        {"Level::LevelFinish", A::Level::LevelFinish},
        {"Level::LevelDefeat", A::Level::LevelDefeat},
        {"Level::ChallengeFail", A::Level::ChallengeFail},
        {"Level::TimeNotify", A::Level::TimeNotify},
        {"Level::BuyTime", A::Level::BuyTime},
        {"Level::GetlockLevelChest", A::Level::GetlockLevelChest},
        {"Monopoly::Dice", A::Monopoly::Dice},
        {"Pass::ClaimMission", A::Pass::ClaimMission},
        {"Npc::AppearNormal", A::Npc::AppearNormal},
        {"Npc::AppearHigh", A::Npc::AppearHigh},
        {"Npc::AppearEpic", A::Npc::AppearEpic},
        {"Npc::PutCarryDown", A::Npc::PutCarryDown},
        {"Npc::EnemyAppear", A::Npc::EnemyAppear},
        {"Npc::EnemyDie", A::Npc::EnemyDie},
        {"Npc::EnemyPolluteStone", A::Npc::EnemyPolluteStone},
        {"Npc::EnemyPolluteStoneDone", A::Npc::EnemyPolluteStoneDone},
        {"Npc::EnemyPolluteStoneDoneRandom", A::Npc::EnemyPolluteStoneDoneRandom},
        {"Npc::EnemyAttackElement", A::Npc::EnemyAttackElement},
        {"Npc::EnemyAttackElementHit", A::Npc::EnemyAttackElementHit},
        {"Npc::AttackFire", A::Npc::AttackFire},
        {"Npc::HitFire", A::Npc::HitFire},
        {"World::FocusUri", A::World::FocusUri},
        {"World::FloatingClickUri", A::World::FloatingClickUri},
        {"World::CallNpcUri", A::World::CallNpcUri},
        {"World::ElementSellUri", A::World::ElementSellUri},
        {"World::ElementDeleteUri", A::World::ElementDeleteUri},
        {"World::FissionUri", A::World::FissionUri},
        {"World::AutoFissionUri", A::World::AutoFissionUri},
        {"World::OrbCreateUri", A::World::OrbCreateUri},
        {"World::NpcCollectUri", A::World::NpcCollectUri},
        {"World::NpcBuildUri", A::World::NpcBuildUri},
        {"World::DeadUnlockUri", A::World::DeadUnlockUri},
        {"World::FogUnlockUri", A::World::FogUnlockUri},
        {"World::StoneUnlockUri", A::World::StoneUnlockUri},
        {"World::OrbClickUri", A::World::OrbClickUri},
        {"World::OpenChestUri", A::World::OpenChestUri},
        {"World::AllNpcSleepUri", A::World::AllNpcSleepUri},
        {"World::NpcHouseActUri", A::World::NpcHouseActUri},
        {"World::JarOpenUri", A::World::JarOpenUri},
        {"World::MissionKeyFlyUri", A::World::MissionKeyFlyUri},
        {"World::BlessingCreateSingleUri", A::World::BlessingCreateSingleUri},
        {"World::BlessingCreateManyUri", A::World::BlessingCreateManyUri},
        {"World::ElementUpUri", A::World::ElementUpUri},
        {"World::ElementClickMoveUri", A::World::ElementClickMoveUri},
    };
    // Adds a list of addresses with the index in the name, as in "ResCostUri[0]", so a failure
    // tells which slot is meant. Slots without an asset name are passed over.
    auto add = [&out](std::string_view name, const auto& uris) {
        for (std::size_t i = 0; i < uris.size(); ++i)
            if (!uris[i].AssetName().empty()) out.emplace_back(fmt::format("{}[{}]", name, i), uris[i]);
    };
    add("DialogOpenSlimUris", A::DialogOpenSlimUris);
    add("LevelEarnStars", A::LevelEarnStars);
    add("ResIncSmallUri", A::ResIncSmallUri);
    add("ResIncLargeUri", A::ResIncLargeUri);
    add("ResCostUri", A::ResCostUri);
    add("World::MergeProduceUri", A::World::MergeProduceUri);
    add("World::MergeComboUri", A::World::MergeComboUri);
    add("World::BlessingFillUri", A::World::BlessingFillUri);
    return out;
}

/// The bank an event belongs in: its folder's bank, or for music the bank named after the tune.
std::string HomeBank(const AssetUri& uri) {
    // A table is needed because the bank's name does not follow from the folder's: "monopoly" goes
    // to monopoly_dice.bank and "added2021" to ui_2021_added.bank.
    static const std::map<std::string, std::string, std::less<>> kByFolder = {
        {"ui_2021/ui_windows", "ui_2021_windows.bank"},
        {"ui_2021/ui_click", "ui_2021_click.bank"},
        {"ui_2021/ui_notif", "ui_2021_notif.bank"},
        {"added2021", "ui_2021_added.bank"},
        {"jingle", "jingle.bank"},
        {"event", "event.bank"},
        {"ui", "ui.bank"},
        {"monopoly", "monopoly_dice.bank"},
        {"battle", "battle.bank"},
    };
    // Each tune has a bank to itself, so the asset's name decides here and not the folder's.
    if (uri.AssetPackName() == "music" || uri.AssetPackName() == "music2021") return uri.AssetName() + ".bank";
    const auto it = kByFolder.find(uri.AssetPackName());
    // An unknown folder gives a text that no bank is called. The comparison in the test then fails
    // and shows that text as the reason.
    return it == kByFolder.end() ? std::string("no bank for its folder") : it->second;
}

// Remembers which bank an event was listed in, so that both a second listing and a wrong home can
// be reported by name.
struct ListedEvent {
    pack::SoundEntry entry;
    std::string bank;  ///< lower-cased, as the bundle finds it
};

// Reads all sound lists into one map by event path, compares the set of lists with the banks the
// game loads, and then looks up each address of the code in that map. Most checks do not end the
// test, so one run shows all mismatches.
TEST(SoundBanksTest, EverySoundTheCodePlaysIsAnEventOfItsBank) {
    const fs::path folder = SoundFolder();
    ASSERT_FALSE(folder.empty()) << "no content/sound beside the tests";

    std::set<std::string> lists;
    std::map<std::string, ListedEvent> events;
    // Looks at the sound folder itself and not below it, so a list in a subfolder would not be
    // seen.
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".sounds") continue;
        // The stem drops the extension, so ui.sounds stands for ui.bank.
        const std::string bank = file.path().stem().string() + ".bank";
        lists.insert(Lower(bank));
        std::vector<pack::SoundEntry> entries;
        ASSERT_EQ(pack::ReadSoundList(file.path(), entries), "");
        for (const pack::SoundEntry& e : entries) {
            EXPECT_EQ(e.path, Lower(e.path)) << bank << ":" << e.line << ": addresses are looked up in lower case";
            // On a path that is already there, emplace leaves the map alone and returns the
            // earlier entry, which lets the message name both banks.
            const auto [it, added] = events.emplace(e.path, ListedEvent{e, Lower(bank)});
            EXPECT_TRUE(added) << e.path << " is in " << it->second.bank << " and " << bank
                               << "; the audio refuses the second";
        }
    }
    // Both sides are lower-cased, so a difference in capitals between a list's file name and the
    // bank's name in the code does not count.
    std::set<std::string> loaded;
    for (std::string_view bank : core::kEventBanks) loaded.insert(Lower(std::string(bank)));
    EXPECT_EQ(lists, loaded) << "one sound list per bank the game loads, and no other";

    const auto addresses = CodeAddresses();
    for (const auto& [member, uri] : addresses) {
        // Uses the player's own conversion, so the path looked up is the one the game would ask
        // for.
        const std::string path = EventAudioPlayer::EventPath(uri);
        const auto it = events.find(path);
        if (it == events.end()) {
            // Reports the address and goes on, because there is no entry to check further and the
            // remaining addresses should still be tested.
            ADD_FAILURE() << "Configure::Audio::" << member << " plays " << path << ", which no sound list names";
            continue;
        }
        const pack::SoundEntry& e = it->second.entry;
        // HomeBank is lower-cased to match the stored name, as a tune's asset name may contain
        // capitals.
        EXPECT_EQ(it->second.bank, Lower(HomeBank(uri))) << member << ": " << path;
        const bool music = member.starts_with("Bg::");
        EXPECT_EQ(e.looping, music) << member << ": music loops and effects do not";
        EXPECT_EQ(e.bus, music ? kMusicBus : kSfxBus) << member;
    }
    // Several members may play one address, so the set counts addresses and not rows.
    std::set<std::string> distinct;
    for (const auto& [member, uri] : addresses) distinct.insert(EventAudioPlayer::EventPath(uri));
    // Notices when the table above loses a row whose address no other row has. The number has to
    // change whenever an address is added or dropped.
    EXPECT_EQ(distinct.size(), 114u) << "the code's sounds and tunes, each once";
}

// Gives each test an empty folder for lists, recipes and rendered files.
class SoundRecipeFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place and creates the folder, so it needs a writable
        // string; afterwards the same string holds the real name.
        std::string pattern = (fs::temp_directory_path() / "torv-sound-form-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }
    // Returns the path so that the call can stand directly in an argument. The unnamed stream has
    // closed by then, so the reader finds the whole text.
    fs::path Write(std::string_view name, std::string_view text) const {
        std::ofstream(_dir / name) << text;
        return _dir / name;
    }
    fs::path _dir;
};

TEST_F(SoundRecipeFormTest, AQuotedEventPathMayHoldASpace) {
    Write("pop.sox", "synth 0.1 sine 440\n");
    std::vector<pack::SoundEntry> entries;
    // The first line has leading spaces, a quoted path, an option and a trailing comment, and the
    // entry has to come out without quotes and with the volume read. The second shows that a path
    // without spaces needs no quotes.
    ASSERT_EQ(pack::ReadSoundList(Write("a.sounds",
                                        "  \"event:/added2021/moon well\"  pop.sox  volume 0.5  # lit\n"
                                        "event:/ui/pop pop.sox\n"),
                                  entries),
              "");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "event:/added2021/moon well");
    // 0.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(entries[0].volume, 0.5f);
    EXPECT_EQ(entries[1].path, "event:/ui/pop");

    // In order: a quote that is never closed, a path with no recipe after it, and a quoted text
    // that does not begin with "event:".
    const struct {
        const char* line;
        const char* says;
    } bad[] = {{"\"event:/ui/moon well pop.sox", "no closing"},
               {"\"event:/ui/moon well\"", "event path and its recipe"},
               {"\"ui/moon well\" pop.sox", "not an event path"}};
    for (const auto& c : bad) {
        entries.clear();
        const std::string error = pack::ReadSoundList(Write("b.sounds", std::string(c.line) + "\n"), entries);
        EXPECT_NE(error.find("b.sounds:1:"), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    }
}

TEST_F(SoundRecipeFormTest, ALengthCutsTheRingingTailAndFadesIt) {
    // A glockenspiel note rings for most of a second.
    constexpr std::string_view kNotes = "X:1\nT:bell\nM:4/4\nL:1/16\nQ:1/4=120\nK:C\n%%MIDI program 9\n!f!c''4 |]\n";
    // Writes the notes with an optional first line and renders them; "cut.abc" gives
    // "cut.abc.ogg". A line that begins with a single % is a comment in ABC, so the directive
    // leaves the music as it is.
    auto render = [&](std::string_view name, std::string_view directive) {
        const fs::path ogg = _dir / (std::string(name) + ".ogg");
        // ASSERT cannot be used here, because it returns without a value and this lambda returns
        // the path.
        EXPECT_EQ(pack::RenderSound(Write(name, std::string(directive) + std::string(kNotes)), ogg), "");
        return ogg;
    };
    // soxi -D prints just the length in seconds. If the output is no number, stod throws and the
    // test fails.
    auto seconds = [](const fs::path& file) {
        return std::stod(pack::RunProgram(std::vector<std::string>{"soxi", "-D", file.string()}).output);
    };
    // At 120 quarter notes a minute, c''4 with a unit of 1/16 is one quarter and lasts 0.5
    // seconds. A full file of more than 0.6 seconds therefore keeps some of the ringing, while the
    // cut at 0.3 falls inside the note itself.
    const fs::path full = render("full.abc", ""), cut = render("cut.abc", "% render: length 0.3\n");
    EXPECT_GT(seconds(full), 0.6);
    EXPECT_NEAR(seconds(cut), 0.3, 0.01);
    // The last few milliseconds are faded to near silence rather than chopped.
    const auto tail = pack::RunProgram(std::vector<std::string>{"sox", cut.string(), "-n", "trim", "0.29", "stat"});
    // The trim starts at 0.29, so stat measures only about the last 10 milliseconds of the cut
    // file. sox prints these figures to standard error, so the captured output has to include that
    // stream.
    const auto at = tail.output.find("Maximum amplitude:");
    ASSERT_NE(at, std::string::npos) << tail.output;
    // The label is 18 characters long, and stod skips the blanks after it and stops at the end of
    // the number. Full scale is 1, so 0.02 is two percent of it.
    EXPECT_LT(std::stod(tail.output.substr(at + 18)), 0.02);

    // A length that is not a number has to be refused with a message that shows the expected form,
    // not ignored.
    const std::string error =
        pack::RenderSound(Write("bad.abc", "% render: length soon\n" + std::string(kNotes)), _dir / "bad.ogg");
    EXPECT_NE(error.find("length SECONDS"), std::string::npos) << error;
}

}  // namespace
}  // namespace torv
