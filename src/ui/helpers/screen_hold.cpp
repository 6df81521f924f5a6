/*
 * Tells whether something already occupies the screen by asking the UI manager, the tutorial and
 * the popup queue afresh on each call; nothing is cached.
 */
#include "ui/helpers/screen_hold.h"

#include <string_view>

#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::ui {

namespace {

constexpr std::string_view kCards[] = {"NewNpcShowUI", "NewResourceChestUI"};

// An empty reference or a closed screen both count as not showing.
bool IsShowing(const Ref<BaseUI>& screen) {
    return screen && !screen->IsClosed();
}

}  // namespace

bool ScreenHold::IsCardShowing() {
    for (const std::string_view card : kCards)
        if (IsShowing(UIManager::FindUI(card))) return true;
    return false;
}

bool ScreenHold::IsLessonRunning() {
    return tutorial::GuideManager::IsGuiding();
}

bool ScreenHold::IsScreenTaken() {
    return IsCardShowing() || IsLessonRunning() || IsShowing(UIQueueHelper::GetCurrentUI());
}

}  // namespace torv::ui
