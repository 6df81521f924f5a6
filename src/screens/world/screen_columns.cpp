#include "screens/world/screen_columns.h"

#include <array>
#include <string_view>

#include "screens/mission/mission_ui.h"
#include "screens/world/screen_room.h"
#include "ui/core/screen_type.h"
#include "ui/navigation/navigation_ui.h"

namespace torv::screens {

namespace {

/// The navigation bar's parts that stand down the screen's right: the folder of buttons and the
/// chains' button below it.
constexpr std::array<std::string_view, 2> kRightColumn{"Content/Folder/Content", "Content/Chain"};
/// The mission panel's parts down the screen's left: the three sub-mission slots and the star total.
constexpr std::array<std::string_view, 4> kLeftColumn{"Stars/Submission/Mission0", "Stars/Submission/Mission1",
                                                      "Stars/Submission/Mission2", "Stars/TotalStar"};

}  // namespace

void RegisterScreenColumns() {
    SetScreenColumns({&ui::ScreenTypeOf<ui::NavigationUI>(), kRightColumn},
                     {&ui::ScreenTypeOf<MissionUI>(), kLeftColumn});
}

}  // namespace torv::screens
