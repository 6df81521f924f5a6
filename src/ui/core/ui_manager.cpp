#include "ui/core/ui_manager.h"

namespace torv::ui {

// TODO(ui): the screen manager.
bool UIManager::Startup() {
    return true;
}
void UIManager::Tick(float) {}
void UIManager::Shutdown() {}

}  // namespace torv::ui
