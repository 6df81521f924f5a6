// Each board screen opens the screen class that the game's screen registry has a row for.
#include "screens/world/board_screen_classes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "world/core/board_screens.h"

namespace torv::screens {
namespace {

using world::BoardScreen;
using world::BoardScreens;

// The registry is shared state, so it is cleared before RegisterBoardScreens fills it and again at
// the end; rows left by another test can neither satisfy these lookups nor pass on from here.
TEST(BoardScreenClasses, EveryBoardScreenHasItsOwnClass) {
    BoardScreens::Clear();
    RegisterBoardScreens();
    const struct {
        BoardScreen screen;
        std::string_view name;
    } cases[] = {{BoardScreen::House, "WorldHouseUi"},
                 {BoardScreen::JarEntry, "WorldJarEntryUi"},
                 {BoardScreen::UpgradeEntry, "WorldElementUpEntryUI"},
                 {BoardScreen::QuestBox, "WorldQuestBoxUI"},
                 {BoardScreen::FogChunkMask, "WorldFogChunkMaskUI"},
                 {BoardScreen::FogChunkNormal, "WorldFogChunkNormalUI"}};
    // The table has to grow with the enum: a new BoardScreen value without a row stops the test
    // here instead of going unchecked.
    ASSERT_EQ(EnumEntries<BoardScreen>().size(), std::size(cases));
    for (const auto& c : cases) {
        const ui::ScreenType* type = BoardScreens::Find(c.screen);
        // Fatal, because the next line dereferences the type.
        ASSERT_NE(type, nullptr) << EnumName(c.screen);
        EXPECT_EQ(type->name, c.name) << EnumName(c.screen);
    }
    BoardScreens::Clear();
}

}  // namespace
}  // namespace torv::screens
