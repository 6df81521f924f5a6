/*
 * Tests three containers by how they behave when they are changed while in use. CopyOnWriteList
 * lets a loop run over a snapshot, DictionaryEx queues its changes until a flush, and DictionaryD
 * acts at once and reports missing keys in detail. Most cases change a container in the middle of
 * a walk or between flushes and then check what is seen before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/framework/container/copy_on_write_list.h"
#include "core/framework/container/dictionary_d.h"
#include "core/framework/container/dictionary_ex.h"

namespace torv::core {
namespace {

TEST(CopyOnWriteList, ALoopSeesItsSnapshotWhileTheBodyChangesTheList) {
    CopyOnWriteList<std::string> list;
    for (const char* item : {"a", "b", "c"}) list.Add(item);

    std::vector<std::string> visited;
    for (const std::string& item : list.GetCurrent()) {
        visited.push_back(item);
        // "b" is removed before the loop reaches it and is still visited, while the added "d" is
        // not; both changes show only in the next snapshot.
        if (item == "a") list.Remove("b");
        if (item == "c") list.Add("d");
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.GetRaw(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(list.GetCurrent(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST(CopyOnWriteList, ASteadyListKeepsItsSnapshot) {
    CopyOnWriteList<int> list;
    list.Add(1);
    // Comparing the data pointers shows that the second call hands back the same storage.
    const int* first = list.GetCurrent().data();
    EXPECT_EQ(list.GetCurrent().data(), first);  // no refill without a change
}

TEST(DictionaryEx, ChangesWaitForTheNextFlush) {
    DictionaryEx<int, int> dict;
    dict.Add(1, 10);
    EXPECT_EQ(dict[1], 10);  // pending additions are read
    EXPECT_EQ(dict.Count(), 1);
    dict.Flush();

    dict.Remove(1);
    EXPECT_TRUE(dict.ContainsKey(1));  // pending removals are not consulted
    // The count follows the requests, not the keys found: from 1, removing key 1 gives 0 and
    // removing the absent 99 gives -1. The flush sets it right.
    dict.Remove(99);                   // an absent key still lowers the count until the flush
    EXPECT_EQ(dict.Count(), -1);
    dict.Flush();
    EXPECT_FALSE(dict.ContainsKey(1));
    EXPECT_EQ(dict.Count(), 0);
    // Reading an absent key yields the default value and does not throw, unlike DictionaryD.
    EXPECT_EQ(dict[1], 0);

    // Removals go before additions, in either request order.
    dict.Add(2, 1);
    dict.Flush();
    // For key 2 the old value goes and the new one comes in. For key 3 the removal was asked for
    // last but is applied first, finds nothing, and the addition stays.
    dict.Remove(2);
    dict.Add(2, 2);
    dict.Add(3, 3);
    dict.Remove(3);
    dict.Flush();
    EXPECT_EQ(dict[2], 2);
    EXPECT_EQ(dict[3], 3);

    EXPECT_THROW((dict.Add(4, 1), dict.Add(4, 2)), std::invalid_argument);
}

TEST(DictionaryEx, AWalkHoldsBackItsOwnChangesInInsertionOrder) {
    DictionaryEx<int, std::string> dict;
    for (int key : {5, 1, 3}) dict.Add(key, std::to_string(key));
    std::vector<int> visited;
    // No flush was called, so the walk itself has to apply the three pending additions before it
    // starts.
    dict.Foreach([&](int key, const std::string&) {
        visited.push_back(key);
        if (key == 5) {
            dict.Add(7, "7");
            dict.Remove(1);
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{5, 1, 3}));

    visited.clear();
    // Arguments after the function are passed on to each call. Key 1 is now gone and 7 stands
    // last, so adding 100 gives 105, 103, 107.
    dict.Foreach([&](int key, const std::string&, int offset) { visited.push_back(key + offset); }, 100);
    EXPECT_EQ(visited, (std::vector<int>{105, 103, 107}));
}

TEST(DictionaryEx, AFailingWalkStillLetsLaterFlushesApply) {
    DictionaryEx<int, int> dict;
    dict.Add(1, 1);
    // Changes are held back during a walk, and that hold must be released even when the body
    // throws; otherwise the flush below would leave key 2 pending.
    EXPECT_THROW(dict.Foreach([&](int, int) {
        dict.Add(2, 2);
        throw std::runtime_error("walk failed");
    }),
                 std::runtime_error);
    dict.Flush();
    EXPECT_TRUE(dict.ContainsKey(2));
    EXPECT_EQ(dict.Count(), 2);
}

TEST(DictionaryD, AMissingKeyNamesBothTypesAndTheKey) {
    DictionaryD<int, std::string> dict;
    dict.Add(1, "one");
    EXPECT_EQ(dict[1], "one");
    try {
        (void)dict[5];
        FAIL() << "no error for a missing key";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Dictionary<int,std::string> does not contain key <5>!");
    }
}

TEST(DictionaryD, AWrapperSharesItsInnerDictionary) {
    // The wrapper does not copy: a write to the inner map is read through it, and a removal
    // through it empties the inner map.
    auto inner = std::make_shared<DictionaryD<int, int>::Inner>();
    auto wrapper = DictionaryD<int, int>::Wrapper(inner);
    (*inner)[3] = 4;
    EXPECT_EQ(wrapper[3], 4);
    wrapper.Remove(3);
    EXPECT_TRUE(inner->empty());
}

}  // namespace
}  // namespace torv::core
