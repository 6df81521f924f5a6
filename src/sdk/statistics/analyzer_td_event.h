/*
 * Declares one typed row per statistics event, plus functions for events whose values take some
 * working out on the way. In a row the template types and the key list pair up by position, so the
 * first call argument goes out under the first key. The rows are compile-time constants; the one
 * mutable member is ShopBuyFrom, which has to be assigned before the ShopBuy call that should
 * report it. The text constants are the values to pass for keys such as the ad situation, the fog
 * type or the load node.
 */
#pragma once
/// The statistics events: what the player does in the camp, the economy, the levels, the shops,
/// ads, live events, the battle pass, announcements, cloud saves and loading. Each row names the
/// event and its property keys in sending order; calling the row sends one event at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/statistics/stat_event.h"

namespace torv::sdk::AnalyzerTD {

// Serves as a scope rather than an object: its data and methods are static, so a row is called as
// Event::EnterCamp(...) without an instance.
struct Event {
    using Int = stat::Int;
    using Float = stat::Float;
    using Bool = stat::Bool;
    using Text = stat::Text;
    using IdText = stat::IdText;
    using Ints = stat::Ints;
    using Texts = stat::Texts;
    using Origin = stat::Origin;
    using BoxKind = stat::BoxKind;
    using EnterFrom = stat::EnterFrom;

    // Values for "fog_type" in UnlockFog. That row takes plain Text, so the compiler does not
    // notice a constant taken from another group.
    static constexpr std::string_view FogTypeStringFree = "free_land";
    static constexpr std::string_view FogTypeStringPay = "pay_land";
    static constexpr std::string_view FogTypeStringElement = "element_land";
    // Wood is reported as "timber" and gems as "diamond", the same spellings as the super property
    // keys, so a rename here would split one currency over two names.
    static constexpr std::string_view PriceTypeCoin = "coin";
    static constexpr std::string_view PriceTypeWood = "timber";
    static constexpr std::string_view PriceTypeGem = "diamond";
    // Values for ShopBuyFrom below. The variable is one std::string shared by the whole program
    // and keeps its text until the next assignment: after "egg" is stored, each later purchase
    // reports "egg" until another source is stored.
    static constexpr std::string_view ShopBuyFromDailyTrade = "daily_trade";
    static constexpr std::string_view ShopBuyFromEgg = "egg";
    static constexpr std::string_view ShopBuyFromTreasure = "treasure";
    static constexpr std::string_view ShopBuyFromBuild = "build";
    /// The store type of "shop_buy": the shop screen sets it when a tab is chosen.
    static inline std::string ShopBuyFrom = "none";

    // Values for "ad_situation", the key that the four rewarded ad rows share. Pass the same
    // constant from the click to the result, or the steps of one ad can no longer be matched.
    static constexpr std::string_view AdClickFromUserPower = "elfin_chalices";
    static constexpr std::string_view AdClickFromAwakeNpc = "elfin_endurance";
    static constexpr std::string_view AdClickFromFloatingAdNormal = "floating_normal";
    static constexpr std::string_view AdClickFromFloatingAdAdvance = "floating_advanced";
    static constexpr std::string_view AdClickFromShopAd = "shop_resource";
    static constexpr std::string_view AdClickFromLevelChestTime = "level_box_time";
    static constexpr std::string_view AdClickFromEventAdReward = "event_reward";
    static constexpr std::string_view AdClickFromLevelTime = "level_time";
    // Values for "load_node" in DataUpload; the DataDownloadNode group below belongs to
    // "download_node" in DataDownload. Both keys take Text, so mixing the groups compiles and only
    // shows in the reports.
    static constexpr std::string_view DataUploadNodeStart = "load_start";
    static constexpr std::string_view DataUploadNodeSuccess = "load_success";
    static constexpr std::string_view DataUploadNodeFailed = "load_failed";
    static constexpr std::string_view DataDownloadNodeStart = "download_start";
    static constexpr std::string_view DataDownloadNodeSuccess = "download_success";
    static constexpr std::string_view DataDownloadNodeFailed = "download_failed";
    static constexpr std::string_view DataDownloadNodeRestart = "restart";

    // Camp, economy and levels.
    static constexpr StatEvent<Int, Int, stat::Choice<"local", "server">, Bool> LoadingData{
        "loading_data", {"data_local_time", "data_server_time", "data_use", "cover_success"}};
    static constexpr StatEvent<IdText> GuideComplete{"guide_complete", {"guide_id"}};
    // The balance after comes ahead of the balance before. Gaining 50 diamonds on top of 100 is
    // DiamondGet(50, 150, 100, reason, objects); all three are Int, so swapping them still
    // compiles.
    static constexpr StatEvent<Int, Int, Int, Text, Texts> DiamondGet{
        "diamond_get", {"diamond_get", "diamond_after", "diamond_before", "reason", "reason_object"}};
    static constexpr StatEvent<Int, Int, Int, Text, Texts> DiamondCost{
        "diamond_cost", {"diamond_cost", "diamond_after", "diamond_before", "reason", "reason_object"}};
    // Reports a level and a count instead of balances, because these diamonds sit in elements;
    // UserProperty::GetResElementValues is what adds up their worth.
    static constexpr StatEvent<Int, Int, Origin, Texts> DiamondElementGet{
        "diamond_element_get", {"diamond_level", "diamond_count", "reason", "reason_object"}};
    /// Coins or wood gained or spent; `type` picks "coin" or "timber".
    static void ResourceGet(int resourceGet, int resourceAfter, int resourceBefore, std::string_view reason,
                            const std::vector<std::string>& reasonDetail, EnumCode type);
    // Takes its numbers in the same order as ResourceGet: the amount, the balance after, the
    // balance before.
    static void ResourceCost(int resourceCost, int resourceAfter, int resourceBefore, std::string_view reason,
                             const std::vector<std::string>& reasonDetail, EnumCode type);
    // Here the origin comes as an enum code, while ResourceGet and ResourceCost take a reason that
    // is already text.
    static void ResourceElementGet(int resourceLevel, int resourceCount, EnumCode from,
                                   const std::vector<std::string>& reasonDetail, EnumCode type);
    static constexpr StatEvent<Text> EnterCamp{"enter_camp", {"enter_from"}};
    // These three keys come back in the same order inside LevelQuit and EventProgress, so camp,
    // level and live event activity can be compared key by key.
    static constexpr StatEvent<Int, Int, Int> CampBehavior{"camp_behavior",
                                                           {"merge_count", "force_work_count", "healed_land"}};
    static constexpr StatEvent<Int, Int, Int> MergeElf{"merge_elf", {"chain_id", "merge_elf_level", "merge_elf_num"}};
    // The produced element goes out as Text although the other two ids are Int, so a caller
    // holding a number has to turn it into text first.
    static constexpr StatEvent<Int, Int, Text> ElfWork{"elf_work", {"elf_id", "work_element_id", "get_element_id"}};
    static constexpr StatEvent<Int, Int> FloatGet{"float_get", {"element_id", "element_count"}};
    static constexpr StatEvent<Int, Int, Origin, Texts> BoxGet{"box_get",
                                                               {"box_id", "box_count", "reason", "reason_object"}};
    // The C++ name and the event name differ in word order here: the service sees "open_box", next
    // to "box_get" above. Search by the string when tracing a report back to its row.
    static constexpr StatEvent<Int, BoxKind, Int, Ints> BoxOpen{"open_box",
                                                                {"box_id", "box_type", "price", "reward_list"}};
    // Five Int values in a row, so only the key list tells the required element and its number
    // from the reward. Check the order against it when adding or moving a key.
    static constexpr StatEvent<Int, Int, Int, Int, Int> DailyTrade{
        "daily_trade",
        {"daily_trade_id", "require_element_id", "require_element_num", "reward_element_id", "progress_num"}};
    static constexpr StatEvent<Int, Int, Int, Text> DailyTradeClaim{
        "daily_trade_claim", {"daily_trade_id", "reward_element_id", "reward_element_num", "bonus_reward_id"}};
    // Sends "elf_get", and FirstGetItem sends "item_get"; the word "first" is not part of either
    // event. Nothing in the row remembers earlier calls, so the caller decides what counts as a
    // first time.
    static constexpr StatEvent<Text, Int, Origin, Texts> FirstGetNpc{
        "elf_get", {"chain_id", "elf_level", "reason", "reason_object"}};
    static constexpr StatEvent<Text, Text, Int, Origin, Texts> FirstGetItem{
        "item_get", {"chain_id", "item_id", "item_level", "reason", "reason_object"}};
    static constexpr StatEvent<Text, Text, Int> LevelShowNotFoundItem{"item_show",
                                                                      {"chain_id", "item_id", "item_level"}};
    static constexpr StatEvent<Text, Text> UnlockFog{"fog_unlock", {"fog_id", "fog_type"}};
    static constexpr StatEvent<Text, Bool> QuestComplete{"quest_complete", {"quest_id", "is_skip"}};
    // The first four keys are repeated in LevelQuit in the same order, which lets a start and its
    // quit be paired. Keep the two Choice lists identical as well, so that a level has one type at
    // both ends.
    static constexpr StatEvent<Int, stat::Choice<"challenge", "common">, Int, Int, Text, Int> LevelStart{
        "level_start", {"level_id", "level_type", "play_count", "pass_count", "enter_type", "cost_elfin_chalices"}};
    // Twelve types for twelve keys. The last seven are all Int, from "level_score" to "star_new",
    // so the compiler cannot notice two of them changing places.
    static constexpr StatEvent<Int, stat::Choice<"challenge", "common">, Int, Int, Text, Int, Int, Int, Int, Int, Int,
                               Int>
        LevelQuit{"level_quit",
                  {"level_id", "level_type", "play_count", "pass_count", "quit_type", "level_score", "merge_count",
                   "force_work_count", "healed_land", "level_duration", "star_num", "star_new"}};
    // What was offered comes first, free then paid, followed by what was chosen in the same free
    // and paid order.
    static constexpr StatEvent<Int, Ints, Ints, Ints, Ints> LevelReward{
        "level_reward", {"level_id", "free_reward_list", "pay_reward_list", "choose_free_reward", "choose_pay_reward"}};

    // Shops and offers.
    static void OpenPack(std::string_view chargeId);
    // Overload for charge ids held as numbers; an int argument selects it by exact match.
    static void OpenPack(int chargeId);
    static void OpenStore();
    static constexpr StatEvent<Ints, Ints> DailyShopShow{"trade_shop_show", {"show_item", "element_id"}};
    static constexpr StatEvent<Text, Text> DailyShopUnlockItem{"trade_shop_unlock", {"show_unlock_item", "element_id"}};
    /// A purchase; the store type is `ShopBuyFrom` at this moment.
    static void ShopBuy(std::string_view shopId, std::string_view itemId, std::string_view costType, int costNum);
    static constexpr StatEvent<IdText, Int> ContinuousBundle{"bundle_continuous", {"pack_id", "click_claim"}};
    static constexpr StatEvent<IdText> FloatingBundle{"bundle_floating_show", {"pack_id"}};
    static constexpr StatEvent<IdText> FloatingAd{"ad_floating_show", {"pack_id"}};

    // Rewarded ads.
    static constexpr StatEvent<Text> AdClick{"ad_click", {"ad_situation"}};
    static constexpr StatEvent<Text, Text> AdShow{"ad_show", {"ad_situation", "ad_source"}};
    static constexpr StatEvent<Text> AdShowFailed{"ad_show_failed", {"ad_situation"}};
    // Being shown and being rewarded are separate facts: "is_rewarded" can be false on an ad that
    // was shown.
    static constexpr StatEvent<Text, Text, Bool> AdShowSuccess{"ad_show_successed",
                                                               {"ad_situation", "ad_source", "is_rewarded"}};

    // Activity, check-in and puzzle.
    static constexpr StatEvent<IdText, Int, EnterFrom> EventStart{"event_start",
                                                                  {"event_id", "play_count", "enter_type"}};
    // Seven Int values follow the id. The middle run matches LevelQuit, but here "reward_num"
    // comes before "star_num", so an argument list copied from there does not fit.
    static constexpr StatEvent<IdText, Int, Int, Int, Int, Int, Int, Int> EventProgress{
        "event_progress",
        {"event_id", "event_score", "merge_count", "force_work_count", "healed_land", "level_duration", "reward_num",
         "star_num"}};
    static constexpr StatEvent<IdText, Ints, Ints, Int> EventReward{
        "event_reward", {"event_id", "event_reward", "event_spin_reward", "event_spin_count"}};
    /// After a check-in; "weekly_count" is the continuous track's position counted from 1.
    static void EventDailyCheckin(int accumulateDayCount, int accumulateRound, int ceaselessIndex, int ceaselessRound,
                                  int ceaselessGroupId);
    // The track of the check-in goes out under "reason", and Choice limits it to the two texts
    // given here.
    static constexpr StatEvent<stat::Choice<"weekly", "monthly">, Text, Int> EventDailyCheckinReward{
        "daily_bonus_reward", {"reason", "daily_element_id", "daily_element_num"}};
    static constexpr StatEvent<IdText, IdText, Bool> EventElementQuest{"event_element_quest",
                                                                       {"event_id", "quest_id", "is_skip"}};
    static constexpr StatEvent<IdText, IdText, IdText, IdText> EventPuzzleCollect{
        "event_puzzle_collect", {"event_id", "whole_id", "pic_id", "fragment_id"}};
    // The picture comes before the quest, whereas EventElementQuest has the quest straight after
    // the event. All of these are IdText, so the wrong order compiles.
    static constexpr StatEvent<IdText, IdText, IdText> EventPuzzleQuest{"event_puzzle_quest",
                                                                        {"event_id", "pic_id", "quest_id"}};
    static constexpr StatEvent<IdText, IdText, Text, Ints> EventPuzzleReward{
        "event_puzzle_reward", {"event_id", "pic_id", "reward_type", "reward_id"}};

    // Groups the battle pass rows with their values: the GainPointReason texts are for "reason" in
    // GainPoint, the GainRewardType texts for "reward_type" in GainReward.
    struct BattlePass {
        static constexpr std::string_view GainPointReasonDailyQuest = "dailyquest";
        static constexpr std::string_view GainPointReasonWeekQuest = "weeklyquest";
        static constexpr std::string_view GainPointReasonSeasonQuest = "seasonquest";
        static constexpr std::string_view GainPointReasonSkipLevel = "skiplevel";
        static constexpr std::string_view GainRewardTypeFree = "free";
        static constexpr std::string_view GainRewardTypePay = "pay";
        static constexpr std::string_view GainRewardTypeBonus = "bonus";
        static constexpr std::string_view GainRewardTypeAll = "all";

        static constexpr StatEvent<IdText, Text, Text> GainPoint{"battlepass_point_gain",
                                                                 {"battlepass_id", "reason", "reason_object"}};
        // "battlepass_level" is a single number but "reward_level" is a list, so one claim
        // covering several levels fits in one event.
        static constexpr StatEvent<IdText, Int, Text, Int, Ints> GainReward{
            "battlepass_reward", {"battlepass_id", "battlepass_level", "reward_type", "reward_count", "reward_level"}};
        // Before comes ahead of after, the reverse of the diamond rows: buying from level 4 to
        // level 7 passes 4, then 7, then the price.
        static constexpr StatEvent<IdText, Int, Int, Int> SkipLevel{
            "battlepass_level_purchase", {"battlepass_id", "level_before", "level_after", "pay_num"}};
        // The three quest counts run daily, weekly, season, and all are Int, so their order has to
        // follow the keys.
        static constexpr StatEvent<IdText, Int, Int, Int, Int, Bool> UserStatus{
            "battlepass_user_status",
            {"battlepass_id", "battlepass_level", "daily_quest_count", "weekly_quest_count", "season_quest_count",
             "is_buy"}};
    };

    // Announcements, cloud save and loading.
    static constexpr StatEvent<Texts> MailRequestSuccess{"mail_gain_success", {"mail_id"}};
    static constexpr StatEvent<Text> MailRequestFail{"mail_gain_failed", {"failed_reason"}};
    static constexpr StatEvent<Text> AnnouncementRequestSuccess{"announce_gain_success", {"announce_id"}};
    static constexpr StatEvent<Text> AnnouncementRequestFail{"announce_gain_failed", {"failed_reason"}};
    /// `type` is the announcement kind; it gives "is_close" and "is_jump".
    static void AnnouncementShow(std::string_view announceId, EnumCode type);
    static constexpr StatEvent<Text> AnnouncementJumpUrl{"announce_click_jump", {"announce_id"}};
    // The event is called "data_load" although the row is the upload side. Its sibling below has
    // the same shape, but its own names for the type and node keys.
    static constexpr StatEvent<Int, stat::Choice<"auto", "manual">, Int, Text> DataUpload{
        "data_load", {"total_time", "load_type", "data_size", "load_node"}};
    static constexpr StatEvent<Int, stat::Choice<"auto", "manual">, Int, Text> DataDownload{
        "data_download", {"total_time", "download_type", "data_size", "download_node"}};
    /// The counts of every tracked chain's members in the camp, one list per chain.
    static void UserSnapshot();
    /// One step of the start-up timing; without a time, the seconds since the application started.
    static void EventLoadingTime(std::string_view loadingNode, std::optional<float> customTime = std::nullopt);
};

}  // namespace torv::sdk::AnalyzerTD
