#pragma once
/// The dressing every activity dialog takes from its activity's design row: the theme's own
/// object under the dialog's background, and the theme's pictures and text colours over the
/// template's.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::ui {
class BaseUI;
}

namespace torv::screens {

struct ActivityTheme {
    /// The parts of the dressing a dialog has besides its background and close button.
    enum Part : std::uint32_t {
        ContentBg = 1,
        Ribbon = 2,
        UnderGround = 4,
        ComingSoon = 8,
        /// The title is "Dialog/TitleText" rather than the ribbon's text.
        TitleAtRoot = 16,
    };
    static void Apply(ui::BaseUI& screen, std::uint32_t parts);
};

/// Pictures a reward in a slot, creatures a little smaller than the board's items.
void ShowRewardActor(int id, const Ref<Node>& slot, std::string_view path);

/// The level text and the quality of an element or creature id; empty and 0 for any other id.
std::string RewardLevelText(int id);
int RewardQuality(int id);

}  // namespace torv::screens
