// The board's screen opener: a board screen opens as the class registered for it, under the board
// object, or waits in the popup queue; one that no class is registered for opens nothing and is
// reported once.
#include "world/core/board_screens.h"

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/log.h"
#include "ui/core/dialog_ui.h"
#include "ui/core/scene_ui.h"
#include "ui/screen_fixture.h"

namespace torv::world {
namespace {

using ui::UIDepthMode;
using ui::UIManager;
using ui::UIQueueHelper;

/// Keeps what its opener handed over.
class TagPopupUI : public ui::SceneUI {
public:
    // Held by value, so the test can read the parameters after the opening call has returned.
    ui::UIParams received;

protected:
    void OnOpen(const ui::UIParams& params) override { received = params; }
};
// The two dialogs need no body: the queue test only has to tell one class from the other.
class BoxDialogUI : public ui::DialogUI {};
class ShowingDialogUI : public ui::DialogUI {};

class BoardScreensTest : public ui::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The registry is static, so it is emptied before and after each test; a class left by one
        // test would otherwise answer for a screen that another expects to have none.
        BoardScreens::Clear();
        // These calls register the classes with the UI. Which board screen opens as which class is
        // a separate mapping, and each test sets that up through BoardScreens.
        Register("TagPopupUI", ui::test::kPanelUri, UIDepthMode::Bottom, 0, true, true);
        Register("BoxDialogUI", ui::test::kDialogUri, UIDepthMode::Top, 5);
        Register("ShowingDialogUI", ui::test::kDialogUri, UIDepthMode::Top, 5);
    }
    void TearDown() override {
        BoardScreens::Clear();
        ScreenFixture::TearDown();
    }
};

TEST_F(BoardScreensTest, AScreenOpensAsItsClassUnderTheBoardObjectWithTheBoardsValues) {
    BoardScreens::Register(BoardScreen::JarEntry, ui::ScreenTypeOf<TagPopupUI>());
    const Ref<Node> jar = Node::Create("Jar");
    const auto popup = BoardScreens::Open(BoardScreen::JarEntry, jar, glm::vec3(0, 1, 0), {ui::BoxParam(30)});
    // The cast succeeds only if the opened screen really is the registered class; the assert
    // guards the uses of tagged below.
    const auto tagged = popup.As<TagPopupUI>();
    ASSERT_TRUE(tagged);
    EXPECT_EQ(popup->GetUITransform()->GetParent(), jar);
    EXPECT_EQ(popup->GetUITransform()->GetLocalPosition(), glm::vec3(0, 1, 0));
    ASSERT_NE(ui::GetParam<int>(tagged->received, 0), nullptr);
    EXPECT_EQ(*ui::GetParam<int>(tagged->received, 0), 30);
}

TEST_F(BoardScreensTest, AQueuedScreenWaitsBehindThePopupThatShows) {
    BoardScreens::Register(BoardScreen::QuestBox, ui::ScreenTypeOf<BoxDialogUI>());
    // Nothing is queued before this dialog, so it shows at once and is absent from the Waiting
    // list checked below.
    UIQueueHelper::Enqueue<ShowingDialogUI>();
    // True means the screen was accepted, not that it opened; the next test gets false for a
    // screen without a class.
    EXPECT_TRUE(BoardScreens::Enqueue(BoardScreen::QuestBox, {ui::BoxParam(std::string("box"))}));
    EXPECT_FALSE(UIManager::IsOpened<BoxDialogUI>());
    EXPECT_EQ(UIQueueHelper::Waiting(), std::vector<const ui::ScreenType*>{&ui::ScreenTypeOf<BoxDialogUI>()});
}

TEST_F(BoardScreensTest, AScreenWithoutAClassOpensNothingAndIsReportedOnce) {
    // Another screen does have a class here, so the lookup has to fail for the one missing entry
    // and not because the registry is empty.
    BoardScreens::Register(BoardScreen::FogChunkNormal, ui::ScreenTypeOf<TagPopupUI>());
    int warnings = 0;
    // Counts only warnings that name the screen, so unrelated log lines cannot change the result.
    // The lambda refers to a local, which is why the listener is removed before the test ends.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning && line.find("FogChunkMask") != std::string_view::npos) ++warnings;
    });
    const Ref<Node> stone = Node::Create("Stone");
    EXPECT_FALSE(BoardScreens::Open(BoardScreen::FogChunkMask, stone, glm::vec3(0)));
    EXPECT_FALSE(BoardScreens::Open(BoardScreen::FogChunkMask, stone, glm::vec3(0)));
    // The third request comes in through the queue and still adds no warning: Open and Enqueue
    // share the one report.
    EXPECT_FALSE(BoardScreens::Enqueue(BoardScreen::FogChunkMask, {}));
    Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(UIManager::OpenScreens().empty());
    EXPECT_TRUE(UIQueueHelper::Waiting().empty());
}

}  // namespace
}  // namespace torv::world
