#pragma once

namespace torv::ui {

/// Small shared helpers of the screens.
class MiscHelper {
public:
    // TODO(ui): the shared materials.
    static void LoadMaterial() {}
};

}  // namespace torv::ui
