#pragma once
/// The popup over a house while creatures sleep in it, as the house sees it: the house tells it
/// whether it offers the advert. The screens supply the class (`BoardScreen::House`).
#include "ui/core/scene_ui.h"

namespace torv::world {

class HousePopup : public ui::SceneUI {
public:
    /// Whether the house offers the advert instead of the speed-up for gems.
    virtual void SetAdShow(bool isShow) = 0;
};

}  // namespace torv::world
