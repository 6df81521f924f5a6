/*
 * Builds, for each row type of the activity tables, the list that ties a column header in the
 * design data to the struct field that holds it. The functions share one shape: a static array of
 * `Col` entries is built on the first call and handed out as a span, so later calls return the
 * same memory. An entry pairs a member pointer with the header text, and may mark the column as
 * holding a text key or as referring to another table by that table's key. No row data is read
 * here; the lists only describe it, and they keep no state beyond the arrays.
 */
#include "design_data/tables/activity_tables.h"

namespace torv::design_data {

// The compiler checks the member pointer but not the quoted header. Renaming a field without its
// entry fails to build, while a mistyped header builds and no longer names the intended column. A
// new column therefore needs both the field in the struct and an entry here, and a field without
// an entry is missing from the list.
std::span<const Column<ConfLevel>> ConfLevel::Columns() {
    using R = ConfLevel;
    // The array must stay static, because the returned span only points at it; a plain local array
    // would leave the caller with a dangling view. Initialisation happens once, on the first call,
    // and the language makes that step thread-safe.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::LevelType>("LevelType"),
        Col<&R::Map>("Map"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::ChallengeName>("ChallengeName", {.textKey = true}),
        Col<&R::Icon>("Icon"),
        Col<&R::IconActorId>("IconActorId"),
        Col<&R::IconScale>("IconScale"),
        Col<&R::IconPosition>("IconPosition"),
        Col<&R::TemplateUse>("TemplateUse"),
        Col<&R::TemplateInOrder>("TemplateInOrder"),
        Col<&R::Music>("Music"),
        Col<&R::IsExtraProduct>("IsExtraProduct"),
        Col<&R::CommonPower>("CommonPower"),
        Col<&R::Challenge>("Challenge"),
        Col<&R::ChallengePower>("ChallengePower"),
        Col<&R::RewardBoxShow>("RewardBoxShow"),
        Col<&R::RewardElementShow>("RewardElementShow"),
        Col<&R::Scale>("Scale"),
        Col<&R::Unlock>("Unlock"),
        Col<&R::NextID>("NextID"),
        Col<&R::FinishMission>("FinishMission"),
        Col<&R::CommonMission1>("CommonMission1"),
        Col<&R::CommonMission2>("CommonMission2"),
        Col<&R::CommonMission3>("CommonMission3"),
        Col<&R::CompleteElement>("CompleteElement"),
        Col<&R::CompleteElementCount>("CompleteElementCount"),
        Col<&R::CoreReward>("CoreReward"),
        Col<&R::FreeReward1>("FreeReward1"),
        Col<&R::FreeRewardNum1>("FreeRewardNum1"),
        Col<&R::FreeReward2>("FreeReward2"),
        Col<&R::FreeRewardNum2>("FreeRewardNum2"),
        Col<&R::CommonPayReward>("CommonPayReward"),
        Col<&R::CommonPayRewardNum>("CommonPayRewardNum"),
        Col<&R::LandPayRewardNum>("LandPayRewardNum"),
        Col<&R::CommonBoxRewardProb>("CommonBoxRewardProb"),
        Col<&R::CommonWinReward>("CommonWinReward"),
        Col<&R::ChallengeTime>("ChallengeTime"),
        Col<&R::ChallengeReward>("ChallengeReward"),
    };
    // The span takes its length from the array, here 39 entries, so adding or removing a column
    // needs no separate count.
    return columns;
}

// The two positions are lists of floats, not fixed pairs, so the number of coordinates is not
// guaranteed by the type.
std::span<const Column<ConfLevelMap>> ConfLevelMap::Columns() {
    using R = ConfLevelMap;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Template>("Template"),
        Col<&R::PositionPort>("PositionPort"),
        Col<&R::PositionLand>("PositionLand"),
    };
    return columns;
}

// The field types, not the headers, decide what a cell holds: RewardGainProb is a list of
// `ConfigIdCount` in spite of its name, and Type and GuideType are enums. The header isStar starts
// with a small letter, as does its field.
std::span<const Column<ConfQuest>> ConfQuest::Columns() {
    using R = ConfQuest;
    // Name and Des are marked as text keys, so these fields hold keys into the language texts and
    // not the words a player sees. Icon is a string too, but carries no such mark.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::isStar>("isStar"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::Des>("Des", {.textKey = true}),
        Col<&R::Icon>("Icon"),
        Col<&R::Type>("Type"),
        Col<&R::CertainID>("CertainID"),
        Col<&R::ChainID>("ChainID"),
        Col<&R::RequireCount>("RequireCount"),
        Col<&R::Param>("Param"),
        Col<&R::RewardShow>("RewardShow"),
        Col<&R::RewardGainProb>("RewardGainProb"),
        Col<&R::Skip>("Skip"),
        Col<&R::NextID>("NextID"),
        Col<&R::GuideType>("GuideType"),
        Col<&R::GuideParam>("GuideParam"),
    };
    return columns;
}

// TalkName, PointText and QuestText are the text keys here; TalkIcon and QuestEffect are plain
// strings. Quest is a number, so it is easy to confuse with QuestText, which is a key.
std::span<const Column<ConfGuide>> ConfGuide::Columns() {
    using R = ConfGuide;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::GroupId>("GroupId"),
        Col<&R::StepId>("StepId"),
        Col<&R::TalkIcon>("TalkIcon"),
        Col<&R::TalkName>("TalkName", {.textKey = true}),
        Col<&R::TalkGroupId>("TalkGroupId"),
        Col<&R::PointText>("PointText", {.textKey = true}),
        Col<&R::PointTextPosition>("PointTextPosition"),
        Col<&R::FocusElementId>("FocusElementId"),
        Col<&R::FocusFogId>("FocusFogId"),
        Col<&R::Quest>("Quest"),
        Col<&R::QuestEffect>("QuestEffect"),
        Col<&R::QuestText>("QuestText", {.textKey = true}),
        Col<&R::RestoreGuide>("RestoreGuide"),
    };
    return columns;
}

// The group column is spelled GroupID here but GroupId in the guide table, so an entry copied from
// one list to the other needs its header adjusted. Order is a separate column, so a line's place
// within its group is given by data and not by its ID.
std::span<const Column<ConfTalk>> ConfTalk::Columns() {
    using R = ConfTalk;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::GroupID>("GroupID"),
        Col<&R::Order>("Order"),
        Col<&R::TalkText>("TalkText", {.textKey = true}),
    };
    return columns;
}

// The numbered columns are separate fields, not a list: a fifth chest would need two new fields,
// Chest5 as a number and ChestPossibleReward5 as a list, plus two entries here.
std::span<const Column<ConfEvent>> ConfEvent::Columns() {
    using R = ConfEvent;
    // Options are named in braces and the ones left out keep their defaults, so an entry states
    // only what differs from a plain column. The text in `refers` is a table key, not a C++ type
    // name.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::isOpen>("isOpen"),
        Col<&R::Map>("Map"),
        Col<&R::Scale>("Scale"),
        Col<&R::Name>("Name", {.textKey = true}),
        Col<&R::AdvertiseSkeleton>("AdvertiseSkeleton"),
        Col<&R::UIResource>("UIResource"),
        Col<&R::UITemplate>("UITemplate"),
        Col<&R::UIFont1>("UIFont1"),
        Col<&R::UIFont2>("UIFont2"),
        Col<&R::Quest1>("Quest1"),
        Col<&R::Quest2>("Quest2"),
        Col<&R::Quest3>("Quest3"),
        Col<&R::QuestReward>("QuestReward"),
        Col<&R::QuestNum>("QuestNum"),
        Col<&R::RewardPoint>("RewardPoint"),
        Col<&R::RewardElement>("RewardElement"),
        Col<&R::ChestPointReward>("ChestPointReward"),
        Col<&R::Chest1>("Chest1"),
        Col<&R::ChestPossibleReward1>("ChestPossibleReward1"),
        Col<&R::Chest2>("Chest2"),
        Col<&R::ChestPossibleReward2>("ChestPossibleReward2"),
        Col<&R::Chest3>("Chest3"),
        Col<&R::ChestPossibleReward3>("ChestPossibleReward3"),
        Col<&R::Chest4>("Chest4"),
        Col<&R::ChestPossibleReward4>("ChestPossibleReward4"),
        Col<&R::ChargeBundle1>("ChargeBundle1", {.refers = "shopcharge"}),
        Col<&R::ChargeBundle2>("ChargeBundle2"),
        Col<&R::ChargeBundle3>("ChargeBundle3"),
        Col<&R::AdBundle>("AdBundle"),
        Col<&R::AdBundleName>("AdBundleName", {.textKey = true}),
        Col<&R::AdBundleValue>("AdBundleValue"),
    };
    return columns;
}

// OriginalID carries no `refers`, so nothing in this list ties the id to one table; OriginalSheet,
// an enum, sits beside it in the same row.
std::span<const Column<ConfEventList>> ConfEventList::Columns() {
    using R = ConfEventList;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::OriginalID>("OriginalID"),
        Col<&R::OriginalSheet>("OriginalSheet"),
    };
    return columns;
}

// RewardSpinPrice is a single number, whereas RewardRespinPrice is a list, so the two prices
// cannot be read the same way.
std::span<const Column<ConfEventParameter>> ConfEventParameter::Columns() {
    using R = ConfEventParameter;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ChestUnlock>("ChestUnlock"),
        Col<&R::ChestResumeTime>("ChestResumeTime"),
        Col<&R::RewardSpinPrice>("RewardSpinPrice"),
        Col<&R::RewardRespinPrice>("RewardRespinPrice"),
    };
    return columns;
}

// FirstQuestGroup is the entry point into the quest groups: its reference text equals
// `ConfEventElementQuestGroup::kKey`, and the two must change together.
std::span<const Column<ConfEventElementQuestUp>> ConfEventElementQuestUp::Columns() {
    using R = ConfEventElementQuestUp;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::ElementChain>("ElementChain"),
        Col<&R::FirstQuestGroup>("FirstQuestGroup", {.refers = "eventelementquestgroup"}),
    };
    return columns;
}

// Groups form a chain through NextGroup, which starts from 0 in a new row. QuestGroup and
// QuestPoint are two independent lists, and nothing here makes their lengths agree.
std::span<const Column<ConfEventElementQuestGroup>> ConfEventElementQuestGroup::Columns() {
    using R = ConfEventElementQuestGroup;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::IsWait>("IsWait"),
        Col<&R::QuestGroup>("QuestGroup"),
        Col<&R::QuestPoint>("QuestPoint"),
        Col<&R::NextGroup>("NextGroup"),
    };
    return columns;
}

// FragmentID is a list, so its reference mark covers several ids in one cell. The spelling
// "eventpuzzlefragement" is deliberate in the sense that it equals the key of the fragment table;
// changing it in one place only would break the match.
std::span<const Column<ConfEventPuzzlePic>> ConfEventPuzzlePic::Columns() {
    using R = ConfEventPuzzlePic;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::FragmentID>("FragmentID", {.refers = "eventpuzzlefragement"}),
        Col<&R::PicSplitRow>("PicSplitRow"),
        Col<&R::PicSplitCol>("PicSplitCol"),
        Col<&R::PicResource>("PicResource"),
        Col<&R::PicShowResource>("PicShowResource"),
        Col<&R::RewardFinish>("RewardFinish"),
        Col<&R::RewardRow>("RewardRow"),
        Col<&R::RewardCol>("RewardCol"),
    };
    return columns;
}

// WaitTime is a list like PicID, not one time for the whole group.
std::span<const Column<ConfEventPuzzleGroup>> ConfEventPuzzleGroup::Columns() {
    using R = ConfEventPuzzleGroup;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::PicID>("PicID"),
        Col<&R::Resource>("Resource"),
        Col<&R::WaitTime>("WaitTime"),
        Col<&R::Reward>("Reward"),
    };
    return columns;
}

// The unusual spelling of the type is shared by its key and by the reference in the picture table.
std::span<const Column<ConfEventPuzzleFragement>> ConfEventPuzzleFragement::Columns() {
    using R = ConfEventPuzzleFragement;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Quest>("Quest"),
    };
    return columns;
}

// The rewards come as three numbered sets followed by a fourth whose headers are RewardTurn,
// RewardPaid and Scale4, so only its scale carries a digit. Each turn reward is one optional
// `ConfigIdCount`, while the daily and cumulative missions are lists of them.
std::span<const Column<ConfBoardGameGroup>> ConfBoardGameGroup::Columns() {
    using R = ConfBoardGameGroup;
    // The text "boardgamemap" equals `ConfBoardGameMap::kKey`. ShopId is a list of ids that share
    // one target table.
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::MapId>("MapId", {.refers = "boardgamemap"}),
        Col<&R::RewardTurn1>("RewardTurn1"),
        Col<&R::RewardPaid1>("RewardPaid1"),
        Col<&R::Scale1>("Scale1"),
        Col<&R::RewardTurn2>("RewardTurn2"),
        Col<&R::RewardPaid2>("RewardPaid2"),
        Col<&R::Scale2>("Scale2"),
        Col<&R::RewardTurn3>("RewardTurn3"),
        Col<&R::RewardPaid3>("RewardPaid3"),
        Col<&R::Scale3>("Scale3"),
        Col<&R::RewardTurn>("RewardTurn"),
        Col<&R::RewardPaid>("RewardPaid"),
        Col<&R::Scale4>("Scale4"),
        Col<&R::DailyMission1>("DailyMission1"),
        Col<&R::DailyMission2>("DailyMission2"),
        Col<&R::DailyMission3>("DailyMission3"),
        Col<&R::CumulMission>("CumulMission"),
        Col<&R::ShopId>("ShopId", {.refers = "shopevent"}),
        Col<&R::ChargeId1>("ChargeId1", {.refers = "shopcharge"}),
        Col<&R::Charge1RewardC1>("Charge1RewardC1"),
        Col<&R::Charge1RewardC2>("Charge1RewardC2"),
        Col<&R::Charge1RewardS1>("Charge1RewardS1"),
        Col<&R::Charge1RewardS2>("Charge1RewardS2"),
        Col<&R::ChargeId2>("ChargeId2"),
        Col<&R::Charge2RewardC1>("Charge2RewardC1"),
        Col<&R::Charge2RewardC2>("Charge2RewardC2"),
        Col<&R::Charge2RewardS1>("Charge2RewardS1"),
        Col<&R::Charge2RewardS2>("Charge2RewardS2"),
        Col<&R::ChargeId3>("ChargeId3"),
        Col<&R::Charge3RewardC1>("Charge3RewardC1"),
        Col<&R::Charge3RewardC2>("Charge3RewardC2"),
        Col<&R::Charge3RewardS1>("Charge3RewardS1"),
        Col<&R::Charge3RewardS2>("Charge3RewardS2"),
        Col<&R::AdBundle>("AdBundle"),
        Col<&R::AdBundleName>("AdBundleName", {.textKey = true}),
        Col<&R::AdBundleValue>("AdBundleValue"),
    };
    return columns;
}

// GridType and RewardType are plain strings, unlike the enum fields of the level and quest rows,
// so the type does not limit their values. Reward uses `ConfigProbCount` entries.
std::span<const Column<ConfBoardGameGrid>> ConfBoardGameGrid::Columns() {
    using R = ConfBoardGameGrid;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::GridType>("GridType"),
        Col<&R::RewardType>("RewardType"),
        Col<&R::Reward>("Reward"),
    };
    return columns;
}

// This is the one list where a header differs from its field: the column is "template" in small
// letters, while the field is Template. MapGirdId is spelled the same way in both places, so
// correcting the field alone would not change the column.
std::span<const Column<ConfBoardGameMap>> ConfBoardGameMap::Columns() {
    using R = ConfBoardGameMap;
    static const Column<R> columns[] = {
        Col<&R::ID>("ID"),
        Col<&R::Template>("template"),
        Col<&R::MapGirdId>("MapGirdId"),
    };
    return columns;
}

}  // namespace torv::design_data
