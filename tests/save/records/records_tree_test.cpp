// The player's record tree as one archive body: the root's keys and stored class names, the
// new-player state, missing keys, and a round trip of a tree changed in every record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records_support.h"
#include "save/records/player_info.h"

namespace torv::save::test {
namespace {

/// One top-level record of a body: its key, the stored class name (empty for a scalar) and its
/// bytes.
struct RootRecord {
    // An array's type is its element class name with "[]" appended. An array stored with a
    // negative count has no class name, so its type is empty like a scalar's.
    std::string key, type;
    // The full slice of the body, from the key's length prefix to the end of the payload, so
    // comparing two of these also compares key, tag and class name.
    ArchiveBytes bytes;
};

// Walks the layout with its own cursor instead of ArchiveDecoder, so the checks built on it do not
// depend on the decoder under test. Payloads are stepped over by their stored lengths and not
// looked into. A "GameTime" record, for example, spans 19 bytes: 2 for the key length, 8 for the
// key, 1 for the tag and 8 for the double.
std::vector<RootRecord> RootRecords(const ArchiveBytes& body) {
    std::size_t at = 0;
    // Claims the next n bytes and returns the offset where they start: with the cursor at 10,
    // take(4) returns 10 and leaves the cursor at 14. The bounds check comes before the cursor
    // moves, so a body cut short raises an exception here.
    auto take = [&](std::size_t n) {
        if (at + n > body.size()) throw std::out_of_range("body ends inside a record");
        const std::size_t from = at;
        at += n;
        return from;
    };
    // Copied with memcpy because a number can start at any offset in the body, and reading it
    // through a cast pointer would need alignment. The bytes are taken in the machine's own order.
    auto i16 = [&] {
        std::int16_t v;
        std::memcpy(&v, &body[take(2)], 2);
        return v;
    };
    auto i32 = [&] {
        std::int32_t v;
        std::memcpy(&v, &body[take(4)], 4);
        return v;
    };
    // The 16-bit prefix counts bytes, and no terminator is stored. The length has to be read in
    // its own statement first, since reading it moves the cursor to the first character.
    auto text = [&] {
        const auto n = static_cast<std::size_t>(i16());
        const std::size_t from = take(n);
        return std::string(reinterpret_cast<const char*>(&body[from]), n);
    };
    std::vector<RootRecord> records;
    // The body holds no count of root records; the walk ends when the cursor reaches the last
    // byte. Each pass consumes at least the key's length prefix and the tag, or throws.
    while (at < body.size()) {
        // Remembered before the key is read, because the slice cut at the end of the pass has to
        // include the key.
        const std::size_t start = at;
        std::string key = text();
        const auto tag = static_cast<ArchiveDataType>(body[take(1)]);
        std::string type;
        switch (tag) {
            // A double has neither a class name nor a length, so its eight bytes are skipped by
            // fixed width and the type stays empty.
            case ArchiveDataType::Double:
                take(8);
                break;
            // A nested record stores its class name, then a 32-bit byte length, then that many
            // bytes. The length lets the walk pass over the contents without knowing the class.
            case ArchiveDataType::Sub:
                type = text();
                take(static_cast<std::size_t>(i32()));
                break;
            case ArchiveDataType::Array: {
                const std::int16_t count = i16();
                // A negative count ends the record at once, with no class name or elements after
                // it. A count of zero still carries the name, which is why an empty PuzzleInfos
                // appears as "Game.PuzzleEvent.PuzzleInfo[]" in the new-player list.
                if (count < 0) break;
                type = text() + "[]";
                // Every element begins with a marker byte. A marker of 1 is followed by a 32-bit
                // length and that many bytes; with another value nothing follows, and the next
                // element starts right away.
                for (int i = 0; i < count; ++i)
                    if (body[take(1)] == 1) take(static_cast<std::size_t>(i32()));
                break;
            }
            // The width of an unknown tag cannot be worked out, and going on would read payload
            // bytes as the next key. A root key of another kind needs its own case here.
            default:
                throw std::logic_error("a root key of tag " + std::to_string(int(tag)));
        }
        // By now the cursor stands just past the payload, so the range from start to the cursor is
        // exactly one record, and the next one begins where it ends.
        records.push_back({std::move(key), std::move(type), ArchiveBytes(body.begin() + start, body.begin() + at)});
    }
    return records;
}

// Returns a vector of pairs, not a map, so that a comparison also notices a changed order or a key
// written twice.
std::vector<std::pair<std::string, std::string>> RootKeys(const ArchiveBytes& body) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (auto& r : RootRecords(body)) keys.emplace_back(r.key, r.type);
    return keys;
}

// Adds nothing to RecordTest; it gives these tests their own suite name while each still gets the
// fixed clock, the empty launch store and the rule row.
class PlayerTreeTest : public RecordTest {};

TEST_F(PlayerTreeTest, NewPlayerWritesTheRootKeysInOrderUnderTheirStoredNames) {
    // The order is the order of writing. Key and class name are separate strings and need not
    // resemble each other: "ShopEvent" is stored as EventShopInfo. A difference in spelling, order
    // or number of entries fails the test.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GameTime", ""},
        {"Version", "Game.Data.Info.Base.VersionInfo"},
        {"Talent", "Game.Data.Info.Base.TalentInfo"},
        {"Currency", "Game.Data.Info.Base.CurrencyInfo"},
        {"Home", "Game.Data.Info.Base.HomeInfo"},
        {"Level", "Game.Data.Info.Base.LevelInfo"},
        {"Shop", "Game.Data.Info.Shop.ShopInfo"},
        {"ShopLevel", "Game.Data.Info.Shop.ShopLevelInfo"},
        {"ShopDaily", "Game.Data.Info.Shop.ShopDailyInfo"},
        {"ShopEvent", "Game.Data.Info.Shop.EventShopInfo"},
        {"Iap", "Game.Data.Info.IAP.IapInfo"},
        {"Activity", "Game.Data.Info.Activity.ActivityInfo"},
        {"FireDragon", "Game.Data.Info.FireDragon.FireDragonInfo"},
        {"BattlePass", "Game.Data.Info.BattlePass.BattlePassInfo"},
        {"Behavior", "Game.Data.Info.Base.BehaviorInfo"},
        {"Instruction", "Game.Data.Info.Base.InstructionInfo"},
        {"Guide", "Game.Data.Info.Base.GuideInfo"},
        {"Offline", "Game.Data.Info.Base.OfflineInfo"},
        {"FeatureOpen", "Game.Data.Info.Base.FeatureOpenInfo"},
        {"ConversionInfo", "Game.Data.Info.Base.ConversionInfo"},
        {"DailyCheckinInfo", "Game.Data.Info.DailyCheckin.DailyCheckinArchiveInfo"},
        {"PlayerRuntimeMissionInfo", "Game.Mission.RuntimeMission.PlayerRuntimeMissionInfo"},
        {"SilentMissionInfo", "Game.Mission.RuntimeMission.SilentMissionInfo"},
        {"EventRichManInfo", "Game.EventRichMan.EventRichManInfo"},
        {"MonopolyInfo", "Game.Data.Info.Monopoly.MonopolyArchiveInfo"},
        {"ContinuousChargeInfo", "Game.Charge.ContinuousChargeInfo"},
        {"PuzzleInfos", "Game.PuzzleEvent.PuzzleInfo[]"},
        {"AnnouncementInfo", "Game.Data.Info.Home.AnnouncementInfo"},
        {"MailInfo", "Game.Data.Info.Mail.MailArchiveInfo"},
        {"FloatingBundle", "Game.Data.Info.FloatingBundle.FloatingBundleInfo"},
        {"FloatingAd", "Game.Data.Info.FloatingAd.FloatingAdInfo"},
    };
    // The tree is default-constructed and NewInfo is not called, so the constructor alone has to
    // provide every root key.
    EXPECT_EQ(RootKeys(Body(PlayerInfo())), expected);
}

TEST_F(PlayerTreeTest, NewPlayerStartsWithRowOneCurrenciesAndTheFirstLevel) {
    // Both launch entries are stored before NewInfo runs, because the install version and time
    // expected below are these values. The time is a string in milliseconds: 1,799,999,000,000 is
    // 1,000 seconds before the fixture's clock.
    launches.SetString(core::UserTimeStamp::APP_FIRST_ONCREATE_VERSION, "1.9.0");
    launches.SetString(core::UserTimeStamp::APP_FIRST_ONCREATE, "1799999000000");
    PlayerInfo player;
    // The tree is dirtied first, so the test shows that NewInfo replaces old state and does not
    // merely leave a fresh object alone. The extra gems and level 1001 must both be gone
    // afterwards.
    player.Currency.AddValue(player::CurrencySourceType::Get_IAP, core::CurrencyType::Gem, 5);
    player.Level.UnlockedLevelIds.push_back(1001);
    player.NewInfo();

    using core::CurrencyType;
    const auto& c = player.Currency;
    // Amounts and limits come from the rule row in the fixture, where each pair is start then
    // limit: InitialWood {50, 1000} gives 50 wood with a limit of 1000. Changing Rules() means
    // changing these numbers too.
    EXPECT_EQ(c.GetValue(CurrencyType::Wood), 50);
    EXPECT_EQ(c.GetLimit(CurrencyType::Wood), 1000);
    EXPECT_EQ(c.GetValue(CurrencyType::Coin), 20);
    EXPECT_EQ(c.GetLimit(CurrencyType::Coin), 500);
    EXPECT_EQ(c.GetValue(CurrencyType::Gem), 10);
    EXPECT_EQ(c.GetLimit(CurrencyType::Gem), 999);
    // Zero proves two things: the 5 gems credited above no longer count, and the 10 starting gems
    // are not booked as income.
    EXPECT_EQ(c.GetTotal(player::CurrencySourceType::Total, CurrencyType::Gem), 0);
    EXPECT_EQ(player.Level.UnlockedLevelIds, std::vector<int>{1000});
    EXPECT_EQ(player.Level.CurrentPlayingLevelId, 0);
    EXPECT_EQ(player.Level.LevelChestInfo.ChestItems.size(), 3u);
    EXPECT_EQ(player.Home.UserPower.Power, 30);
    EXPECT_EQ(player.Home.CurrentDay, -1);
    // A percent talent starts as the neutral factor 1, while a count talent, checked next, starts
    // at 0 because it is added.
    EXPECT_FLOAT_EQ(player.Talent.GetPercentValue(player::TalentType::CoinGetPercent), 1.0f);
    EXPECT_EQ(player.Talent.GetCountValue(player::TalentType::UserPowerMaxValueCount), 0);
    EXPECT_TRUE(player.Guide.OpenGuide);
    EXPECT_EQ(player.Guide.CurrentGuideId, -1);
    EXPECT_EQ(player.Version.InstallVersion, "1.9.0");
    EXPECT_EQ(player.Version.InstallTime, 1'799'999'000'000);
    EXPECT_EQ(player.Version.GameDay, -1);
    EXPECT_EQ(player.Version.ArchiveVersion, core::kAppVersion);
    EXPECT_TRUE(player.Version.NeedCheckAnonymousServerArchive);
    EXPECT_TRUE(player.Offline.IsCampTimeUsed);
    // Offline times count seconds from a different origin than the clock: 1,800,000,000 +
    // 62,135,596,800 = 63,935,596,800. The daily shop's stamp further down is compared with the
    // plain clock value, so the two must not be mixed.
    EXPECT_EQ(player.Offline.GlobalTime, static_cast<std::int64_t>(kNow) + 62'135'596'800);
    EXPECT_EQ(player.Offline.CampTime, player.Offline.GlobalTime);
    EXPECT_EQ(player.BattlePass.BattlePassId, -1);
    EXPECT_EQ(player.FloatingAd.CurrentID, -1);
    EXPECT_EQ(player.ShopDaily.NextUpdateTimeStamp, static_cast<std::int64_t>(kNow));
    EXPECT_FALSE(player.DailyCheckinInfo.MainCheckinEnabled);
    EXPECT_EQ(player.DailyCheckinInfo.CeaselessDailyBonusAcquiredIndex, -1);
    EXPECT_EQ(player.Behavior.CurrentSceneType, BehaviorInfo::SceneType::StartUp);
    EXPECT_TRUE(player.PuzzleInfos.empty());
}

TEST_F(PlayerTreeTest, MissingKeysReadAsTheNewPlayerValues) {
    // An archive written before any of the records existed.
    const PlayerInfo decoded = Decoded<PlayerInfo>(BodyOf([](ArchiveEncoder& e) { e.Write("GameTime", 12.5); }));
    // GameTime is the one key the old archive holds, so it is the one value set here; everything
    // else has to come from the defaults. Both trees are built under the same fixed clock, so
    // defaults taken from the time agree.
    PlayerInfo fresh;
    fresh.GameTime = 12.5;
    // Comparing encoded bodies covers every saved field at once, including those added to a record
    // later.
    EXPECT_EQ(Body(decoded), Body(fresh));
}

/// A world as it is after a load: the world's own records gain their absent parts when read.
world::WorldInfo Settled(world::WorldInfo world) {
    // One save and load fills in the absent parts up front. Without it the world would gain them
    // during the reload under test, and the saved bytes would differ before and after.
    return Decoded<world::WorldInfo>(Body(world));
}

/// A tree in which every record differs from its new-player state.
PlayerInfo Played() {
    using core::CurrencyType;
    using player::CurrencySourceType;
    // Starts from the constructor's state, and every group below must move at least one value that
    // its probe prints; otherwise the round-trip test reports that record as still new.
    PlayerInfo p;
    p.GameTime = 4321.25;

    p.Version.InstallVersion = "1.2.3";
    p.Version.PreVersion = "1.7.0";
    p.Version.InstallTime = 555;
    p.Version.GameDay = 12;
    p.Version.UpdateArchiveVersion("1.8.0");
    p.Version.SetArchiveAuthUserId("auth-1", "srv-9");
    // A new player has true here, so false is the value that shows a change. The same holds for
    // OpenGuide and IsCampTimeUsed further down.
    p.Version.SetNeedCheckAnonymousServerArchive(false);
    p.Version.UpdateArchiveSyncTimeStamp(77);

    p.Talent.MulValue(player::TalentType::CoinGetPercent, 15000);
    p.Talent.AddValue(player::TalentType::UserPowerMaxValueCount, 3);
    p.Currency.AddValue(CurrencySourceType::Get_IAP, CurrencyType::Gem, 5000);
    p.Currency.AddValue(CurrencySourceType::Get_ClickElement, CurrencyType::Wood, 100);
    // Checked on the spot because the Currency probe reads the coins spent; a refused payment
    // would otherwise surface later and be harder to place. ASSERT_TRUE could not be used, as it
    // needs a function returning void.
    EXPECT_TRUE(p.Currency.CostValue(CurrencyType::Coin, 5));

    auto& h = p.Home;
    h.DragonPower = 40;
    h.StarCount = 7;
    h.CurrentDay = 3;
    h.UserPower.Power = 12;
    h.UserPower.Time = 100;
    h.Key.Count = 2;
    h.Other.IsGetFaceBookReward = true;
    h.MainWorldInfo = Settled(world::WorldInfo("camp"));
    h.MainWorldMapHash = "map-hash";
    h.Chain.UnlockedList = {5, 6};
    h.Chain.ReviewedList = {5};
    h.Daily.ChestInfo.BoxIndex = 9;
    h.Daily.TradeInfo.CompleteTimes = 4;
    h.Daily.TradeInfo.IsRead = true;
    h.PiggyBank.Score = 30;
    h.Quest.Url = "https://survey.example/q";
    h.Quest.Days = 2;
    h.PaidFogChunks = {11, 12};

    LevelMapItemInfo level;
    level.SetLevelId(1000);
    level.SetElapseTime(75.5f);
    level.CompleteMission(2);
    level.OnCommonLevelPass();
    level.BestScore = 99;
    level.AddPlayCount();
    // The map key and the item's own id are set separately and have to agree: the Level probe
    // looks up 1000 and then prints the Id held inside.
    p.Level.LevelMapItemInfos[1000] = level;
    p.Level.UnlockedLevelIds = {1000, 1001};
    p.Level.CurrentPlayingLevelId = 1001;
    // Writes into a chest that already exists, with no resize: the record starts with its chest
    // items in place, three of them for a new player.
    p.Level.LevelChestInfo.ChestItems[1].TimeStamp = 123;

    p.Shop.ItemBuyCounts[3] = 2;
    p.Shop.UnlockedList = {4};
    p.ShopLevel.ItemBuyCounts[5] = 1;
    p.ShopDaily.ItemList.emplace_back(8);
    p.ShopDaily.ItemList.back().BuyCount = 1;
    p.ShopDaily.IsFinalItemUnlocked = true;
    // Moved relative to the starting stamp, so it differs from a new tree's value whatever the
    // clock says.
    p.ShopDaily.NextUpdateTimeStamp += 86'400;
    p.ShopEvent.ItemBuyCounts[6] = 3;

    p.Iap.AddTotalPrice(9.99f);
    // operator[] creates the offer on first use but does not fill in its Id, so that is assigned
    // by hand to match the key before the purchase is recorded.
    p.Iap.IapItemInfoList[101].Id = 101;
    p.Iap.IapItemInfoList[101].OnBuy();
    p.Iap.IapMonthItemInfoList[201].Id = 201;
    p.Iap.IapMonthItemInfoList[201].OnBuy();
    p.Iap.CurrentIapAdId = 4;
    p.Iap.AdRewardTimeStamp = 999;

    p.Activity.ID = "act-1";
    p.Activity.WorldInfo = Settled(world::WorldInfo("activity"));
    p.Activity.ActivityId = 3;
    p.Activity.Point = 50;
    p.Activity.IsPurchasedBundle2 = true;
    p.Activity.TimeSpend = 60;
    p.Activity.ShopItemBuyCounts[1] = 1;
    p.FireDragon.IsTriggered = true;
    p.FireDragon.EventOpenTimeStamp = 4242;
    p.BattlePass.ID = "bp-7";
    p.BattlePass.BattlePassId = 2;
    p.BattlePass.HasTicket = true;
    p.BattlePass.Points = 120;
    // Sets the top bit of the 64-bit flags, which makes the signed value the lowest possible,
    // -9,223,372,036,854,775,808. Narrowing to 32 bits anywhere on the way would bring it back as
    // 0. The shift is done on an unsigned value and then converted.
    p.BattlePass.ClaimedStateFree = std::int64_t(std::uint64_t{1} << 63);
    p.BattlePass.DailyMissions.resize(2);

    auto& b = p.Behavior;
    b.SetIsFirstStartUp(true);
    b.IncrementReleaseBlessTime(3);
    b.CollectData.IncrementTotalCollectTimeInLevel(1000, 2);
    b.MergeData.IncrementTotalMergeTimeInLevel(1000, 6);
    b.MergeData.IncrementItemMergeTime(30, 4);
    b.UiData.IncrementUiOpenTime("ShopUI", 2);
    b.LevelData.IncrementLevelEnterTime(1000, 1);
    b.ActiveElementData.IncClickTime(30);
    b.PurchaseData.IncrementPurchaseSuccessCount();
    b.PurchaseData.RecordCharge(101, 4.99);
    // Two changes in a row, because the Behavior probe prints the last scene as well as the
    // current one.
    b.SetCurrentSceneType(BehaviorInfo::SceneType::Camp);
    b.SetCurrentSceneType(BehaviorInfo::SceneType::Level);

    p.Instruction.SetMissionState(1, true);
    p.Instruction.SetShopState(3, true);
    p.Instruction.SetCapacityState(2, true);
    p.Instruction.SetNpcNormalPower(true);
    p.Guide.SetOpenGuide(false);
    p.Guide.SetCurrentGuideId(12, true);
    p.Guide.GuideMap[3] = true;
    // A default mission is enough: the Guidance probe checks that key 12 is present, and the byte
    // comparison covers the mission's contents.
    p.Guide.GuideMissions[12] = world::MissionInfo();
    p.Offline.GlobalTime = 100;
    p.Offline.CampTime = 200;
    p.Offline.IsCampTimeUsed = false;
    p.FeatureOpen.IsShopOpen = true;
    p.FeatureOpen.IsFloatingAdOpened = true;
    p.ConversionInfo.Value = 3;
    p.ConversionInfo.UnlockedMaxFogIndex = 8;

    p.DailyCheckinInfo.MainCheckinEnabled = true;
    p.DailyCheckinInfo.LastCheckinTime = 321;
    p.DailyCheckinInfo.AccumulateDayCount = 4;
    // Content is held through a pointer to a more general type, so the reload must rebuild this
    // exact class and not just its fields. The Check-in probe tests that with a dynamic_cast.
    auto sequence = std::make_shared<CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo>();
    sequence->CfgID = 2;
    sequence->CheckingIndex = 1;
    p.DailyCheckinInfo.AdditionModuleArchiveInfo.emplace_back().Content = sequence;
    // Games is optional: the first emplace creates the list, emplace_back adds the first game. The
    // reference stays valid as long as no further game is appended.
    auto& game = p.MonopolyInfo.Games.emplace().emplace_back();
    game.RuntimeId = "rm-1";
    game.Tiles.resize(2);
    // Just the second tile is marked, and the probe reads the last one, so losing a tile or
    // swapping their order shows up.
    game.Tiles[1].IsGot = true;
    game.GiftFlags = 5;
    p.MailInfo.LastValidTime = 50;
    auto& mail = p.MailInfo.Mails.emplace_back();
    mail.Id = {1, 2, 3};
    mail.From = "Torv team";
    mail.Attachment.emplace().emplace_back().Count = 2;
    mail.ReadFlag = true;
    using design_data::LocalizationText;
    // One map serves both the mail title and the announcement title. In each record the title is
    // dynamic text and the body is static text, so both forms go through the archive.
    auto texts = std::make_shared<LocalizationText::TextMap>(LocalizationText::TextMap{{"en", "Welcome back"}});
    mail.Title = LocalizationText::CreateDynamicText(texts).ToArchiveInfo();
    mail.Content = LocalizationText::CreateStaticText("Mail_Welcome").ToArchiveInfo();
    p.AnnouncementInfo.UpdateAnnouncement("ann-1", LocalizationText::CreateDynamicText(texts),
                                          LocalizationText::CreateStaticText("Announce_Body"), true, false, 1'009'000);
    p.FloatingBundle.GameTimeToday = 40;
    p.FloatingBundle.CurrentChargeID = 300;
    p.FloatingAd.CurrentID = 5;
    p.FloatingAd.LastDispatchTime = 77;
    p.PuzzleInfos.resize(2);
    return p;
}

// Writes a space after every value, so that 1, 23 and 12, 3 give different text. Streams print six
// significant digits by default, which 4321.25 just fits; longer fractions would be rounded and
// could hide a difference. Scoped enums must be cast to int by the caller, and one-byte integers
// would print as characters.
template <class... T>
std::string Join(const T&... values) {
    std::ostringstream out;
    ((out << values << ' '), ...);
    return out.str();
}

// Prints key:value pairs in the map's own iteration order, so {3: 2} becomes "3:2 ". An empty map
// gives an empty string.
template <class Map>
std::string Entries(const Map& map) {
    std::ostringstream out;
    for (const auto& [k, v] : map) out << k << ':' << v << ' ';
    return out.str();
}

std::string Items(const std::vector<int>& list) {
    std::ostringstream out;
    for (int v : list) out << v << ' ';
    return out.str();
}

TEST_F(PlayerTreeTest, EveryRecordSurvivesASaveAndAReload) {
    using core::CurrencyType;
    using player::CurrencySourceType;
    using Probe = std::function<std::string(const PlayerInfo&)>;
    // Each probe turns part of the tree into text, so a failure shows the values side by side
    // under the probe's name. The same function runs on the new, the played and the reloaded tree,
    // so it has to cope with lists and optionals that are empty in a new one. A record added to
    // the tree needs a change in Played and a probe here.
    const std::vector<std::pair<const char*, Probe>> probes = {
        {"GameTime", [](auto& p) { return Join(p.GameTime); }},
        {"Version",
         [](auto& p) {
             const auto& v = p.Version;
             return Join(v.InstallVersion, v.PreVersion, v.InstallTime, v.GameDay, v.ArchiveVersion,
                         v.ArchiveAuthUserId, v.ArchiveServerUserId, v.NeedCheckAnonymousServerArchive,
                         v.LastArchiveSyncTimeStamp);
         }},
        {"Talent",
         [](auto& p) {
             return Join(p.Talent.GetCountValue(player::TalentType::CoinGetPercent),
                         p.Talent.GetCountValue(player::TalentType::UserPowerMaxValueCount));
         }},
        {"Currency",
         [](auto& p) {
             const auto& c = p.Currency;
             return Join(c.GetValue(CurrencyType::Wood), c.GetValue(CurrencyType::Coin), c.GetValue(CurrencyType::Gem),
                         c.GetLimit(CurrencyType::Gem), c.GetTotal(CurrencySourceType::Get_IAP, CurrencyType::Gem),
                         c.GetTotal(CurrencySourceType::Total, CurrencyType::Wood),
                         c.GetTotal(CurrencySourceType::Cost, CurrencyType::Coin));
         }},
        {"Home",
         [](auto& p) {
             const auto& h = p.Home;
             return Join(h.MainWorldInfo.WorldName, h.DragonPower, h.StarCount, h.CurrentDay, h.UserPower.Power,
                         h.UserPower.Time, h.Key.Count, h.Other.IsGetFaceBookReward, h.MainWorldMapHash,
                         Items(h.Chain.UnlockedList), Items(h.Chain.ReviewedList), h.Daily.ChestInfo.BoxIndex,
                         h.Daily.TradeInfo.CompleteTimes, h.Daily.TradeInfo.IsRead, h.PiggyBank.Score,
                         h.Quest.Url.value_or("none"), h.Quest.Days, Items(h.PaidFogChunks));
         }},
        {"Level",
         [](auto& p) {
             const auto& l = p.Level;
             // Searched with find because a const map has no operator[] and a new tree has no
             // level 1000; "none" then stands in for the item.
             const auto it = l.LevelMapItemInfos.find(1000);
             const std::string item =
                 it == l.LevelMapItemInfos.end()
                     ? "none"
                     : Join(it->second.Id, int(it->second.PassCount), int(it->second.PlayCount), it->second.BestScore,
                            it->second.GetBestTime(0), it->second.MissionCompleteCount());
             return Join(item, Items(l.UnlockedLevelIds), l.CurrentPlayingLevelId, l.LevelChestInfo.ChestItems.size(),
                         l.LevelChestInfo.ChestItems[1].TimeStamp);
         }},
        {"Shops",
         [](auto& p) {
             const std::string daily = p.ShopDaily.ItemList.empty()
                                           ? "none"
                                           : Join(p.ShopDaily.ItemList[0].ID, p.ShopDaily.ItemList[0].BuyCount);
             return Join(Entries(p.Shop.ItemBuyCounts), Items(p.Shop.UnlockedList), Entries(p.ShopLevel.ItemBuyCounts),
                         daily, p.ShopDaily.IsFinalItemUnlocked, p.ShopDaily.NextUpdateTimeStamp,
                         Entries(p.ShopEvent.ItemBuyCounts));
         }},
        {"Iap",
         [](auto& p) {
             const auto& i = p.Iap;
             std::string offers;
             for (const auto& [id, item] : i.IapItemInfoList) offers += Join(id, item.Id, item.BuyCount, item.Balance);
             for (const auto& [id, card] : i.IapMonthItemInfoList)
                 offers += Join(id, card.BuyCount, card.ClaimCount, card.LastClaimDate.value_or(-1));
             return Join(i.TotalPrice, offers, i.CurrentIapAdId, i.AdRewardTimeStamp);
         }},
        {"Live events",
         [](auto& p) {
             const auto& a = p.Activity;
             const auto& bp = p.BattlePass;
             return Join(a.ID, a.WorldInfo.WorldName, a.ActivityId, a.Point, a.IsPurchasedBundle2, a.TimeSpend,
                         Entries(a.ShopItemBuyCounts), p.FireDragon.IsTriggered, p.FireDragon.EventOpenTimeStamp, bp.ID,
                         bp.BattlePassId, bp.HasTicket, bp.Points, bp.ClaimedStateFree, bp.DailyMissions.size());
         }},
        {"Behavior",
         [](auto& p) {
             const auto& b = p.Behavior;
             return Join(b.IsFirstStartUp, b.ReleaseBlessTime, Entries(b.CollectData.TotalCollectTimeInLevel),
                         Entries(b.MergeData.TotalMergeTimeInLevel), b.MergeData.GetItemMergeTime(30),
                         b.UiData.GetUiOpenTime("ShopUI"), b.LevelData.GetLevelEnterTime(1000),
                         b.ActiveElementData.GetClickTime(30), b.PurchaseData.GetPurchaseSuccessCount(),
                         b.PurchaseData.GetTotalCharge(), b.PurchaseData.GetCurrentChargeId(), int(b.LastSceneType),
                         int(b.CurrentSceneType));
         }},
        {"Guidance",
         [](auto& p) {
             const auto& i = p.Instruction;
             const auto& g = p.Guide;
             return Join(i.GetMissionState(1), i.GetShopState(3), i.GetCapacityState(2), i.IsNpcNormalPower,
                         g.OpenGuide, g.CurrentGuideId, g.CurrentGuideIsForce, Entries(g.GuideMap),
                         g.GuideMissions.count(12), p.FeatureOpen.IsShopOpen, p.FeatureOpen.IsFloatingAdOpened);
         }},
        {"Offline and conversion",
         [](auto& p) {
             return Join(p.Offline.GlobalTime, p.Offline.CampTime, p.Offline.IsCampTimeUsed, p.ConversionInfo.Value,
                         p.ConversionInfo.UnlockedMaxFogIndex);
         }},
        {"Check-in",
         [](auto& p) {
             const auto& c = p.DailyCheckinInfo;
             std::string modules;
             for (const auto& m : c.AdditionModuleArchiveInfo) {
                 // Yields null when the content is absent or was rebuilt as another class. Either
                 // way the text becomes "no content" and no longer matches the played tree.
                 const auto* s =
                     dynamic_cast<const CheckinAdditionArchiveInfo::SequenceAssignTimeAdditionInfo*>(m.Content.get());
                 modules += s ? Join(s->CfgID, s->CheckingIndex) : "no content";
             }
             return Join(c.MainCheckinEnabled, c.LastCheckinTime, c.AccumulateDayCount, modules);
         }},
        {"Board game",
         [](auto& p) {
             std::string games;
             if (p.MonopolyInfo.Games)
                 for (const auto& g : *p.MonopolyInfo.Games)
                     games += Join(g.RuntimeId, g.Tiles.size(), g.Tiles.back().IsGot, g.GiftFlags);
             return games;
         }},
        {"Mail",
         [](auto& p) {
             std::string mails;
             for (const auto& m : p.MailInfo.Mails)
                 mails += Join(Items(m.Id), m.From, m.Attachment->size(), (*m.Attachment)[0].Count, m.ReadFlag,
                               int(m.Title.Type), m.Title.DynamicTextKey.size(), m.Title.DynamicTextValue.at(0),
                               m.Content.StaticTextKey);
             return Join(p.MailInfo.LastValidTime, mails);
         }},
        {"Announcement",
         [](auto& p) {
             const auto& a = p.AnnouncementInfo;
             return Join(a.AnnouncementId.value_or("none"), int(a.AnnouncementType), a.LatestVersion, a.NeedShow,
                         a.AnnouncementTitle(), a.AnnouncementContent());
         }},
        {"Floating offers",
         [](auto& p) {
             return Join(p.FloatingBundle.GameTimeToday, p.FloatingBundle.CurrentChargeID, p.FloatingAd.CurrentID,
                         p.FloatingAd.LastDispatchTime);
         }},
        {"Puzzles", [](auto& p) { return Join(p.PuzzleInfos.size()); }},
    };

    const PlayerInfo fresh;
    const PlayerInfo played = Played();
    // Saved once and used twice: as the input of the reload and as the reference for the byte
    // comparison at the end.
    const ArchiveBytes body = Body(played);
    const PlayerInfo loaded = Decoded<PlayerInfo>(body);
    for (const auto& [name, probe] : probes) {
        SCOPED_TRACE(name);
        // Guards the next check: a record that Played never touched would match after the reload
        // even if it were not saved at all. The whole text is compared, so one differing field is
        // enough to pass.
        EXPECT_NE(probe(played), probe(fresh)) << "the tree leaves this record new";
        EXPECT_EQ(probe(loaded), probe(played));
    }
    // Every key of every record, not only those probed: the reloaded tree saves the same bytes.
    const auto before = RootRecords(body), after = RootRecords(Body(loaded));
    // Stops the test when the counts differ, because the loop below uses the index of one list to
    // read the other.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i].bytes == before[i].bytes) << "the record under " << before[i].key;
}

}  // namespace
}  // namespace torv::save::test
