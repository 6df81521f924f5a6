/*
 * Drives message boxes through MessageBoxHelper and real presses, and checks which answer comes
 * back, what the box shows and when a new box is refused. Answers arrive through a callback that
 * appends to the fixture's list, so an empty list means that no answer was given. Frames are run
 * after opening and after closing, because a box needs time to pop in and to go away. A derived
 * fixture adds one element with a picture to test the description's picture slot.
 */
#include "design_data/tables/element_tables.h"
#include "ui/helpers/ui_helper.h"
#include "ui/loading/loader_ui.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/shared_screens_fixture.h"

namespace torv::ui::test {

namespace {

using Answers = std::vector<MessageBoxButton>;

class MessageBoxTest : public ScreensFixture {
protected:
    // The callback keeps a pointer to the fixture and adds one entry per answer, so a repeated
    // answer shows up as a longer list.
    Ref<MessageBoxUI> ChooseBox() {
        return MessageBoxHelper::ShowChooseBox("Sell it?", "For 12 coins", "Sell", "Keep",
                                               [this](MessageBoxButton b) { answers.push_back(b); });
    }
    Answers answers;
};

TEST_F(MessageBoxTest, EachButtonClosesTheBoxAndGivesItsAnswer) {
    // The close button's row expects an empty list: closing the box that way is not an answer.
    const struct {
        glm::vec2 at;
        Answers expected;
    } cases[] = {
        {kFirstButton, {MessageBoxButton::First}}, {kSecondButton, {MessageBoxButton::Second}}, {kCloseButton, {}}};
    for (const auto& [at, expected] : cases) {
        answers.clear();
        const Ref<MessageBoxUI> box = ChooseBox();
        FrameFor(0.5);  // the pop ends
        Press(at);
        EXPECT_EQ(answers, expected);
        EXPECT_TRUE(!box || box->IsClosed());
        // The box is already closed here, but IsOpened is asked only after its closing has had
        // time to finish.
        FrameFor(0.5);
        EXPECT_FALSE(UIManager::IsOpened<MessageBoxUI>());
    }
}

TEST_F(MessageBoxTest, OneButtonBoxHidesTheSecondButton) {
    const Ref<MessageBoxUI> box = MessageBoxHelper::ShowStringBox("Done", "All yours", "OK");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->FindChild("Dialog/Button/Button2")->IsActiveSelf());
    EXPECT_EQ(box->FindChild("Dialog/Button/Button1/TitleText")->Get<Text>()->GetText(), "OK");
    EXPECT_EQ(box->FindChild("Dialog/Name/NameText")->Get<Text>()->GetText(), "Done");
}

TEST_F(MessageBoxTest, QuickSecondTapConfirmsOnlyOnce) {
    ChooseBox();
    FrameFor(0.5);
    Tap(kFirstButton.x, kFirstButton.y);
    // One frame lets the first tap be handled by itself. The second then lands on a box that has
    // been told to close but has not had its half second to go.
    Frame();
    Tap(kFirstButton.x, kFirstButton.y);
    FrameFor(0.5);
    EXPECT_EQ(answers, Answers{MessageBoxButton::First});
}

TEST_F(MessageBoxTest, ASecondBoxWhileOneIsOpenIsDropped) {
    const Ref<MessageBoxUI> first = ChooseBox();
    // The call hands back the box already open and ignores the new texts, so a caller cannot take
    // a returned box as proof that its message is shown.
    const Ref<MessageBoxUI> second = MessageBoxHelper::ShowStringBox("Other", "Other", "OK");
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first->GetDescriptor()->Title(), "Sell it?");
}

TEST_F(MessageBoxTest, ConfirmBoxLabelsItsButtonsWithTheNumberedKeys) {
    const Ref<MessageBoxUI> box = MessageBoxHelper::ShowConfirmBox("Sure?", "Really", {});
    ASSERT_TRUE(box);
    // No language table is loaded here, so a key shows as itself.
    EXPECT_EQ(box->FindChild("Dialog/Button/Button1/TitleText")->Get<Text>()->GetText(), "571");
    EXPECT_EQ(box->FindChild("Dialog/Button/Button2/TitleText")->Get<Text>()->GetText(), "572");
}

TEST_F(MessageBoxTest, QueuedBoxWaitsForThePopupInFront) {
    MessageBoxHelper::ShowOkBoxQueue("First", "first", "OK");
    ASSERT_TRUE(UIManager::IsOpened<MessageBoxUI>());
    // The loader is queued behind the first box, so pressing that box's button must bring it up.
    UIQueueHelper::Enqueue<LoaderUI>();
    MessageBoxHelper::ShowOkBoxQueue("Second", "second", "OK");  // the same class is open: dropped
    FrameFor(0.5);
    Press(kFirstButton);
    FrameFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<MessageBoxUI>());
    EXPECT_TRUE(UIManager::IsOpened<LoaderUI>());
}

/// Element 301 has a screen picture.
class MessageBoxPictureTest : public MessageBoxTest {
protected:
    // The same id stands in the picture's asset name, element_301ui, and in the table row; change
    // all of them together.
    static constexpr int kElement = 301;
    void SetUp() override {
        BundleWriter pictures;
        pictures.Add("element_301ui", AssetKind::Template, R"(<Template><Node name="element_301ui"/></Template>)");
        // Added ahead of the base SetUp, so the bundle is already in the list when the screens are
        // set up.
        _extraBundles.emplace_back("map/element_ui", std::move(pictures));
        MessageBoxTest::SetUp();
        design_data::ConfElement row;
        row.ID = kElement;
        design_data::ConfElement::Data.Reset(1);
        design_data::ConfElement::Data.Add(row);
    }
    void TearDown() override {
        design_data::ConfElement::Data.Reset(0);
        MessageBoxTest::TearDown();
    }
};

TEST_F(MessageBoxPictureTest, TheDescriptionShowsThePictureOfItsIdOrClosesUp) {
    // 301 has both a row and a picture, 5 has neither, and -1 is no element id. In the last two
    // cases the slot is switched off and gets no content.
    const struct {
        int id;
        bool shown;
    } cases[] = {{kElement, true}, {5, false}, {-1, false}};
    for (const auto& [id, shown] : cases) {
        const Ref<MessageBoxUI> box = MessageBoxHelper::ShowBox("Take it?", "A gift", "OK", {}, id);
        ASSERT_TRUE(box) << id;
        const Ref<Node> slot = box->FindChild("Dialog/Desc/UIActor");
        EXPECT_EQ(slot->IsActiveSelf(), shown) << id;
        EXPECT_EQ(static_cast<bool>(slot->TryFind(UIHelper::kActorContentName)), shown) << id;
        // A box requested while another is open is dropped, so without this close and the wait the
        // case for id 5 would get the box of 301 and find its picture.
        UIManager::CloseUI<MessageBoxUI>();
        FrameFor(0.5);
    }
}

}  // namespace

}  // namespace torv::ui::test
