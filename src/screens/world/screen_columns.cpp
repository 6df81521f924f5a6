#include "screens/world/screen_columns.h"

#include <array>
#include <string_view>

#include "screens/home/func_director_ui.h"
#include "screens/mission/mission_ui.h"
#include "screens/world/screen_room.h"
#include "ui/core/screen_type.h"
#include "ui/navigation/navigation_ui.h"

namespace torv::screens {

namespace {

/// The navigation bar's parts that stand down the screen's right: the folder of buttons and the
/// chains' button below it.
constexpr std::array<std::string_view, 2> kRightColumn{"Content/Folder/Content", "Content/Chain"};
/// The mission panel's parts down the screen's left: the three sub-mission slots, the "New!" over
/// each (which reaches past its slot) and the star total.
constexpr std::array<std::string_view, 7> kLeftColumn{"Stars/Submission/Mission0",
                                                      "Stars/Submission/Mission1",
                                                      "Stars/Submission/Mission2",
                                                      "Stars/Submission/Mission0/Text",
                                                      "Stars/Submission/Mission1/Text",
                                                      "Stars/Submission/Mission2/Text",
                                                      "Stars/TotalStar"};
/// The camp's edge arrows that lead to the daily chest, the trader and the fire dragon's nest when
/// those lie out of sight: buttons at the screen's left or right side, each of the side it stands on.
constexpr std::array<std::string_view, 3> kEdgeArrows{"Area/DailyChest", "Area/DailyTrade", "Area/FireDragon"};

}  // namespace

void RegisterScreenColumns() {
    SetScreenColumns({{&ui::ScreenTypeOf<ui::NavigationUI>(), kRightColumn},
                      {&ui::ScreenTypeOf<MissionUI>(), kLeftColumn},
                      {&ui::ScreenTypeOf<FuncDirectorUI>(), kEdgeArrows}});
}

}  // namespace torv::screens
