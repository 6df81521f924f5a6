/*
 * Hands the world layer the screen type for each kind of board screen and a source of boxes for
 * the HUD's cover, so the board can work with these screens through its own registries.
 */
#include "screens/world/board_screen_classes.h"

#include "screens/house/world_house_ui.h"
#include "screens/world/screen_room.h"
#include "screens/world/world_element_up_ui.h"
#include "screens/world/world_fog_chunk_ui.h"
#include "screens/world/world_jar_entry_ui.h"
#include "screens/world/world_quest_box_ui.h"
#include "world/core/board_screens.h"
#include "world/core/hud_cover.h"

namespace torv::screens {

void RegisterBoardScreens() {
    using world::BoardScreen;
    using world::BoardScreens;
    BoardScreens::Register(BoardScreen::House, ui::ScreenTypeOf<WorldHouseUi>());
    BoardScreens::Register(BoardScreen::JarEntry, ui::ScreenTypeOf<WorldJarEntryUi>());
    BoardScreens::Register(BoardScreen::UpgradeEntry, ui::ScreenTypeOf<WorldElementUpEntryUI>());
    BoardScreens::Register(BoardScreen::QuestBox, ui::ScreenTypeOf<WorldQuestBoxUI>());
    BoardScreens::Register(BoardScreen::FogChunkMask, ui::ScreenTypeOf<WorldFogChunkMaskUI>());
    BoardScreens::Register(BoardScreen::FogChunkNormal, ui::ScreenTypeOf<WorldFogChunkNormalUI>());
    // Only the function is handed over. It measures the columns at each call, and adds nothing for
    // a closed screen or without a main camera.
    world::HudCover::SetSource(&AddColumnBoxes);
}

}  // namespace torv::screens
