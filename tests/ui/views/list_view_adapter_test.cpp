/*
 * Checks how a list adapter turns list indices into data indices through its base, and what it
 * does with data changes and views. WordAdapter supplies the smallest set of hooks, so the index
 * cases test the base class. No adapter here is bound to a list: index questions and
 * CreateItemView() work without one, while inserting and cleaning do not.
 */
#include "ui/views/list_view_adapter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace torv::ui {
namespace {

/// Words, one view type, views that are bare nodes.
class WordAdapter final : public ListViewAdapter<std::string> {
public:
    using ListViewAdapter::ListViewAdapter;
    int GetTypeCount() const override { return 1; }

protected:
    int InternalGetType(int) const override { return 0; }
    Ref<ListItemView> InternalCreateView(int) override { return Node::Create("Word")->Add<ListItemView>(); }
    void InternalUpdateItemView(ListItemView& view, int dataIndex) override {
        // The hook receives a data index, not a list index, so the word can be fetched without
        // adding the base.
        view.GetNode().SetName(GetDataItem(dataIndex));
    }
};

class ListViewAdapterTest : public test::EngineTest {};

TEST_F(ListViewAdapterTest, IndexQuestionsFollowTheBase) {
    const struct {
        std::vector<std::string> words;
        int base;
        int view;
        bool valid, first, last;
    } cases[] = {
        {{}, 0, 0, false, false, false},  // empty: nothing is valid, first or last
        {{}, 0, -1, false, false, false},
        {{"a"}, 0, 0, true, true, true},  // one item is both ends
        {{"a", "b", "c"}, 2, 0, true, false, true},
        {{"a", "b", "c"}, 2, -2, true, true, false},
        {{"a", "b", "c"}, 2, 1, false, false, false},
    };
    // The data index is the base plus the list index. With base 2, view -2 gives item 0, the
    // first, and view 1 gives 3, past the last of three.
    for (const auto& c : cases) {
        auto data = std::make_shared<std::vector<std::string>>(c.words);
        WordAdapter adapter(data);
        adapter.SetBaseIndex(c.base);
        const std::string what = fmt::format("{} words, base {}, view {}", c.words.size(), c.base, c.view);
        EXPECT_EQ(adapter.IsValidIndexInView(c.view), c.valid) << what;
        EXPECT_EQ(adapter.IsFirstIndex(c.view), c.first) << what;
        EXPECT_EQ(adapter.IsLastIndex(c.view), c.last) << what;
        EXPECT_EQ(static_cast<bool>(adapter.CreateItemView(c.view)), c.valid) << what;
        // The two conversions undo each other even outside the data: with base 2, view 1 gives 3,
        // and 3 gives 1 again.
        EXPECT_EQ(adapter.GetIndexInView(adapter.GetIndexInData(c.view)), c.view) << what;
    }
}

TEST_F(ListViewAdapterTest, ABaseOutsideTheDataIsRefused) {
    WordAdapter adapter(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"}));
    adapter.SetBaseIndex(1);
    // Two items allow the bases 0 and 1. The count itself and -1 both leave the earlier base in
    // place.
    adapter.SetBaseIndex(2);
    adapter.SetBaseIndex(-1);
    EXPECT_EQ(adapter.GetBaseIndex(), 1);
    WordAdapter none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_FALSE(none.IsValidIndexInData(0));
}

TEST_F(ListViewAdapterTest, DataChangesWaitForABoundList) {
    auto data = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a"});
    WordAdapter adapter(data);
    adapter.InsertBackward(std::vector<std::string>{"x", "y"});
    adapter.InsertForward(std::string("z"));
    adapter.Clean();
    EXPECT_EQ(*data, std::vector<std::string>{"a"}) << "not even the data list changes";
    EXPECT_EQ(adapter.GetBaseIndex(), 0);
}

TEST_F(ListViewAdapterTest, SimpleAdapterCopiesTheTemplateOfTheType) {
    auto prototype = Node::Create("Prototype");
    // The template is inactive, so the copy passes IsActiveSelf() below only if the adapter
    // switches it on.
    prototype->SetActive(false);
    auto view = prototype->Add<ListItemView>();
    struct Simple final : SimpleListViewAdapter<int> {
        using SimpleListViewAdapter::SimpleListViewAdapter;
        int InternalGetType(int) const override { return 0; }
        void InternalUpdateItemView(ListItemView&, int) override {}
    } adapter(std::make_shared<std::vector<int>>(std::vector<int>{7}), {view});
    EXPECT_EQ(adapter.GetTypeCount(), 1);
    const auto copy = adapter.CreateItemView(0);
    ASSERT_TRUE(copy);
    // Another node with the same name shows that the template was copied and not handed out
    // itself.
    EXPECT_NE(&copy->GetNode(), prototype.Get());
    EXPECT_EQ(copy->GetNode().GetName(), "Prototype");
    EXPECT_TRUE(copy->GetNode().IsActiveSelf());
    EXPECT_FALSE(adapter.CreateItemView(1)) << "past the data";
}

}  // namespace
}  // namespace torv::ui
