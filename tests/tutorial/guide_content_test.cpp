// The tutorial's rows, lines and missions against the steps that read them and the camp they run on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/source_file.h"

namespace torv {
namespace {

/// The groups the catalogue builds and how many steps each holds.
constexpr std::pair<int, int> kGroups[] = {
    {1000, 4}, {1001, 4}, {1002, 5}, {1003, 7}, {1004, 4},  {1005, 6},  {1006, 10}, {1007, 8}, {2000, 3}, {2001, 3},
    {2002, 4}, {2003, 5}, {2005, 3}, {2006, 3}, {2007, 3},  {2008, 3},  {3000, 5},  {3001, 6}, {3002, 4}, {3003, 3},
    {3004, 1}, {3005, 5}, {3006, 4}, {3007, 2}, {3008, 3},  {3009, 5},  {3010, 2},  {3011, 2}, {4000, 3}, {4001, 2},
    {4002, 2}, {4003, 1}, {4005, 8}, {4006, 3}, {4007, 1},  {4008, 1},  {4009, 3},  {4010, 3}, {4011, 7}, {4012, 3},
    {5000, 8}, {5001, 3}, {5002, 2}, {5003, 9}, {5004, 11}, {5005, 12},
};
/// The first visit's chain: a restart inside it must find its way back.
constexpr int kFirstChainFrom = 1000, kFirstChainTo = 1007;
// The mission ids run from 900000 up to and including 900009.
constexpr int kFirstMission = 900000, kMissionCount = 10;

// The id is the group times 100 plus the position counted from 0: group 1004, position 3 gives
// 100403. Group 3000, position 2 gives 30002, where the rule would give 300002.
int GuideId(int group, int position) {
    return group == 3000 && position == 2 ? 30002 : group * 100 + position;  // the one id off the rule
}

// In the focus, talk, quest and restore fields 0 means the step has none, and an empty string
// means no text. GuideRows fills this by position, so the order of the fields matters.
struct GuideRow {
    int group = 0, step = 0, talkGroup = 0, focusElement = 0, focusFog = 0, quest = 0, restore = 0;
    std::string talkName, pointText, questText;
};

// A parse failure is noted with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The document is returned either way, and the checks of the caller run on whatever it
// holds.
pugi::xml_document Table(const std::string& name) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(test::ReadSourceFile("content/tables/" + name + ".xml").c_str())) << name;
    return doc;
}

// Keyed by row ID, so the tests walk the steps in ascending id order. A missing number reads as 0
// and a missing text as empty, the same as a field that is not used.
std::map<int, GuideRow> GuideRows() {
    std::map<int, GuideRow> rows;
    const auto doc = Table("guide");
    for (const auto& found : doc.select_nodes("//row")) {
        const pugi::xml_node r = found.node();
        const int id = r.attribute("ID").as_int();
        // Checked before the assignment, which would otherwise let the second row silently replace
        // the first.
        EXPECT_FALSE(rows.contains(id)) << "guide row " << id << " twice";
        // The values follow the declaration order of GuideRow: seven numbers, then three strings.
        // Two numbers swapped here would still compile.
        rows[id] = {r.attribute("GroupId").as_int(),      r.attribute("StepId").as_int(),
                    r.attribute("TalkGroupId").as_int(),  r.attribute("FocusElementId").as_int(),
                    r.attribute("FocusFogId").as_int(),   r.attribute("Quest").as_int(),
                    r.attribute("RestoreGuide").as_int(), r.attribute("TalkName").value(),
                    r.attribute("PointText").value(),     r.attribute("QuestText").value()};
    }
    return rows;
}

/// The keys of the guide's own text file in one language.
std::set<std::string> TextKeys(const std::string& language) {
    std::set<std::string> keys;
    // A key is whatever stands before the first '=', so "a=b=c" gives "a". Empty lines, lines
    // starting with '#' and lines without '=' are skipped. Nothing is trimmed, so a space before
    // the '=' becomes part of the key.
    std::istringstream in(test::ReadSourceFile("content/texts/" + language + "/guide.txt"));
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); !line.empty() && line[0] != '#' && eq != std::string::npos)
            keys.insert(line.substr(0, eq));
    return keys;
}

std::set<int> Ids(const pugi::xml_document& doc) {
    std::set<int> ids;
    for (const auto& row : doc.select_nodes("//row")) ids.insert(row.node().attribute("ID").as_int());
    return ids;
}

TEST(GuideContent, EveryStepOfTheCatalogueHasItsRowAndNoRowIsLeftOver) {
    const auto rows = GuideRows();
    std::size_t steps = 0;
    for (const auto& [group, count] : kGroups) {
        for (int position = 0; position < count; ++position, ++steps) {
            const int id = GuideId(group, position);
            SCOPED_TRACE(id);
            const auto row = rows.find(id);
            // Fatal, because the next lines read through the iterator.
            ASSERT_NE(row, rows.end());
            EXPECT_EQ(row->second.group, group);
            EXPECT_EQ(row->second.step, position);
        }
    }
    // The sum of the step counts in kGroups; adding or removing a step there means changing this
    // number too.
    EXPECT_EQ(steps, 199u);
    // Each step has found a row under its own id by now, so equal sizes leave no room for an extra
    // row.
    EXPECT_EQ(rows.size(), steps) << "rows for steps no group builds";
}

TEST(GuideContent, EveryLineNameAndTipIsWrittenInBothLanguages) {
    const auto rows = GuideRows();
    const auto talk = Table("talk");
    // Talk group to the text keys of its lines; TalkText holds a key into guide.txt, not the words
    // themselves.
    std::map<int, std::vector<std::string>> lines;
    for (const auto& found : talk.select_nodes("//row"))
        lines[found.node().attribute("GroupID").as_int()].push_back(found.node().attribute("TalkText").value());
    for (const std::string language : {"en", "fr"}) {
        const auto keys = TextKeys(language);
        SCOPED_TRACE(language);
        for (const auto& [id, row] : rows) {
            SCOPED_TRACE(id);
            if (row.talkGroup != 0) {
                // Fatal, because lines.at below would throw for a group that is not there.
                ASSERT_TRUE(lines.contains(row.talkGroup)) << "a talk with no lines";
                for (const auto& key : lines.at(row.talkGroup)) EXPECT_TRUE(keys.contains(key)) << key;
                EXPECT_TRUE(keys.contains(row.talkName)) << "the speaker's name";
            }
            // Both texts are optional, so an empty one is passed over; one that is named must
            // exist in each language.
            for (const auto& key : {row.pointText, row.questText})
                if (!key.empty()) EXPECT_TRUE(keys.contains(key)) << key;
        }
    }
    // Lines that no step shows are lines lost.
    for (const auto& [group, keys] : lines)
        EXPECT_TRUE(std::ranges::any_of(rows, [&](const auto& r) { return r.second.talkGroup == group; }))
            << "talk group " << group << " is shown by no step";
}

TEST(GuideContent, TheMissionStepsShareOutTheTenTutorialMissions) {
    const auto rows = GuideRows();
    const auto quests = Table("quest");
    // The nodes are handles into the quests document, which has to stay alive as long as this map
    // is used.
    std::map<int, pugi::xml_node> byId;
    for (const auto& found : quests.select_nodes("//row")) byId[found.node().attribute("ID").as_int()] = found.node();
    const auto en = TextKeys("en"), fr = TextKeys("fr");
    std::set<int> used;
    for (const auto& [id, row] : rows) {
        if (row.quest == 0) continue;
        SCOPED_TRACE(id);
        // insert reports false in second when another step already holds this mission.
        EXPECT_TRUE(used.insert(row.quest).second) << "mission " << row.quest << " twice";
        EXPECT_GE(row.quest, kFirstMission);
        EXPECT_LT(row.quest, kFirstMission + kMissionCount);
        ASSERT_TRUE(byId.contains(row.quest));
        EXPECT_FALSE(row.questText.empty()) << "no praise when it is done";
        for (const char* column : {"Name", "Des"}) {
            const std::string key = byId.at(row.quest).attribute(column).value();
            EXPECT_TRUE(en.contains(key) && fr.contains(key)) << key;
        }
    }
    // Ten different missions, all inside a range of ten ids, mean that none is left without a
    // step.
    EXPECT_EQ(used.size(), static_cast<std::size_t>(kMissionCount));
}

TEST(GuideContent, ARestartInTheFirstVisitResumesInsideItsOwnGroupAndNeverAtAnOpenedFog) {
    const auto rows = GuideRows();
    for (const auto& [id, row] : rows) {
        // Groups outside 1000 to 1007 are free to have no restore step.
        if (row.group < kFirstChainFrom || row.group > kFirstChainTo) continue;
        SCOPED_TRACE(id);
        ASSERT_NE(row.restore, 0) << "a restart here would end the tutorial";
        const auto target = rows.find(row.restore);
        ASSERT_NE(target, rows.end());
        EXPECT_EQ(target->second.group, row.group);
        // A fog focus replayed after the group's mission has opened its chunk finds nothing and ends
        // the whole chain.
        const auto mission = std::ranges::find_if(
            rows, [&](const auto& r) { return r.second.group == row.group && r.second.quest != 0; });
        // Before the mission step the chunk is still closed, so replaying a fog focus does no
        // harm. The mission step itself is checked.
        if (mission == rows.end() || row.step < mission->second.step) continue;
        // Covers each step a restart would replay, both ends included: a row at step 5 that
        // restores to step 2 has steps 2, 3, 4 and 5 checked.
        for (int position = target->second.step; position <= row.step; ++position)
            EXPECT_EQ(rows.at(GuideId(row.group, position)).focusFog, 0)
                << "resumes through the fog focus " << GuideId(row.group, position);
    }
}

TEST(GuideContent, EveryChunkTheFirstVisitOpensWaitsForItsLesson) {
    // The first visit opens the first three chunks, each with a lesson; a chunk that the power
    // reaches early and the player opens leaves its lesson waiting for a chunk out of reach.
    const auto rows = GuideRows();
    for (const int chunk : {1, 2, 3}) {
        // One step anywhere in the first visit's groups that focuses this chunk is enough.
        const bool named = std::ranges::any_of(rows, [&](const auto& r) {
            return r.second.group >= kFirstChainFrom && r.second.group <= kFirstChainTo && r.second.focusFog == chunk;
        });
        EXPECT_TRUE(named) << "chunk " << chunk << " may open before its lesson";
    }
}

TEST(GuideContent, TheRewardsTheGuidePointsAtAfterTheFirstLevelsAreFree) {
    // The hand goes to the first rewards offered after the chest: a core reward always has a gem
    // price and comes first, so a new player would be led to spend.
    const auto levels = Table("level");
    // Each level is paired with the number of free rewards the guide's hand needs there: two after
    // 1000, one after 1001.
    for (const auto [level, hands] : {std::pair{1000, 2}, std::pair{1001, 1}}) {
        SCOPED_TRACE(level);
        const pugi::xml_node row = levels.select_node(("//row[@ID='" + std::to_string(level) + "']").c_str()).node();
        // Fatal, because a row that was not found would read as an empty CoreReward and pass the
        // next check.
        ASSERT_TRUE(row);
        EXPECT_STREQ(row.attribute("CoreReward").value(), "");
        const std::string free = row.attribute("FreeReward1").value();
        // Rewards are separated by '|', so a list with one bar holds two.
        EXPECT_GE(std::ranges::count(free, '|') + 1, hands);
        // The number of free picks stands on the element around the row, not on the row itself.
        EXPECT_GE(row.parent().attribute("FreeRewardNum1").as_int(), hands) << "a first win offers as many free";
    }
}

TEST(GuideContent, FocusTargetsStandInTheTablesAndTheFirstChunksPanelShows) {
    const auto rows = GuideRows();
    const auto elements = Ids(Table("element"));
    const auto fogDoc = Table("fog");
    const auto fogs = Ids(fogDoc);
    for (const auto& [id, row] : rows) {
        SCOPED_TRACE(id);
        if (row.focusElement != 0) EXPECT_TRUE(elements.contains(row.focusElement));
        if (row.focusFog != 0) EXPECT_TRUE(fogs.contains(row.focusFog));
    }
    // Before any chunk has opened only row 0 names the panels that show.
    const int firstFog = rows.at(GuideId(1001, 1)).focusFog;
    const std::string shown = fogDoc.select_node("//row[@ID='0']").node().attribute("ShowNext").value();
    std::vector<int> next;
    std::stringstream list(shown);
    // ShowNext is a list separated by commas: "1,2" becomes 1 and 2.
    for (std::string item; std::getline(list, item, ',');) next.push_back(std::stoi(item));
    EXPECT_NE(std::ranges::find(next, firstFog), next.end()) << "fog " << firstFog << " shows no panel to point at";
}

}  // namespace
}  // namespace torv
