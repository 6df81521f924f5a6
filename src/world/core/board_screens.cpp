/*
 * Maps each board screen to the class that shows it, in one process-wide table indexed by the enum
 * value. Register fills the slots; Open and Enqueue look the class up through Known, which logs a
 * missing one, while Find stays silent. Registration has to come before the first Open or Enqueue,
 * or these return an empty result.
 */
#include "world/core/board_screens.h"

#include <array>
#include <bitset>

#include "engine/core/log.h"
#include "ui/core/scene_ui.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/scene/scene_helper.h"

namespace torv::world {

namespace {

// One more than the last enumerator, so 5 + 1 = 6 slots. A screen added after FogChunkNormal must
// take its place here, or it falls outside the table.
constexpr std::size_t kScreenCount = static_cast<std::size_t>(BoardScreen::FogChunkNormal) + 1;

struct Registrations {
    std::array<const ui::ScreenType*, kScreenCount> types{};
    /// The screens already reported as unregistered.
    std::bitset<kScreenCount> reported;
};

Registrations& State() {
    static Registrations state;
    return state;
}

std::size_t IndexOf(BoardScreen screen) {
    return static_cast<std::size_t>(screen);
}

/// The class for `screen`; null, reported once, when there is none.
const ui::ScreenType* Known(BoardScreen screen) {
    if (const ui::ScreenType* type = BoardScreens::Find(screen)) return type;
    // The range check comes first because bitset::test throws for an index past the end.
    if (IndexOf(screen) < kScreenCount && !State().reported.test(IndexOf(screen))) {
        State().reported.set(IndexOf(screen));
        Log::Warning("board screen {}: no screen class registered", EnumName(screen));
    }
    return nullptr;
}

}  // namespace

void BoardScreens::Register(BoardScreen screen, const ui::ScreenType& type) {
    // Only the address is kept, so the type must outlive its registration.
    if (IndexOf(screen) < kScreenCount) State().types[IndexOf(screen)] = &type;
}

void BoardScreens::Clear() {
    // Also resets the reported marks, so a missing screen is logged again.
    State() = {};
}

const ui::ScreenType* BoardScreens::Find(BoardScreen screen) {
    return IndexOf(screen) < kScreenCount ? State().types[IndexOf(screen)] : nullptr;
}

Ref<ui::SceneUI> BoardScreens::Open(BoardScreen screen, const Ref<Node>& parent, glm::vec3 localPosition,
                                    const ui::UIParams& params) {
    const ui::ScreenType* type = Known(screen);
    if (!type) return {};
    return ui::SceneHelper::OpenUI(*type, parent, localPosition, params).As<ui::SceneUI>();
}

bool BoardScreens::Enqueue(BoardScreen screen, ui::UIParams params) {
    const ui::ScreenType* type = Known(screen);
    if (!type) return false;
    return ui::UIQueueHelper::Enqueue(*type, std::move(params));
}

}  // namespace torv::world
