#include "ui/helpers/ui_queue_helper.h"

namespace torv::ui {

// TODO(ui): the popup queue and its loading screen.
void UIQueueHelper::EnqueueLoader() {}
void UIQueueHelper::EnqueueQuitDialog() {}
void UIQueueHelper::Clear() {}

}  // namespace torv::ui
