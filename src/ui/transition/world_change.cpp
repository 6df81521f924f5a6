/*
 * Leads the player out of one world behind a cover screen, and gathers small helpers for warnings,
 * background fit and talks. ReadyForChangeWorld starts a routine that runs on by itself over
 * several frames and ends in the caller's callback; the other helpers do their work within the
 * call.
 */
#include "ui/helpers/misc_helper.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/talk_ui.h"
#include "ui/loading/loading_screens.h"
#include "ui/toast/toast_helper.h"

namespace torv::ui {

using design_data::Lang;

namespace {

/// The transition's block names no one: it is the one with the empty context.
constexpr std::string_view kTransitionContext = "";

// Indexed by the numeric value of CurrencyType, so the order here must follow the enum: 0 wood, 1
// coin, 2 gem.
constexpr std::string_view kLackedKeys[] = {"CommonToast_SmallNotify_WoodLacked", "CommonToast_SmallNotify_CoinLacked",
                                            "CommonToast_SmallNotify_GemLacked"};

Task<> ChangeWorldRoutine(std::function<void()> finished) {
    core::AudioManager::StopAllMusic();
    core::InputManager::DisableAll(kTransitionContext);
    co_await NextFrame{};
    UIAnimController::HideCurrentUI(false);
    co_await Seconds{MiscHelper::kTransitionStep};
    UIManager::OpenUI<ReadyUI>();
    co_await Seconds{MiscHelper::kTransitionStep};
    // Lifted under the same context that set the block. Input is back and ReadyUI closed before
    // `finished` runs, about 0.6 seconds after the start.
    core::InputManager::EnableAll(kTransitionContext);
    UIManager::CloseUI<ReadyUI>();
    if (finished) finished();
}

}  // namespace

void MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType type) {
    const auto index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kLackedKeys))) return;
    ToastHelper::ShowWarning(Lang::Get(kLackedKeys[index]));
}

void MiscHelper::ShowCurrentLimitActionPower() {
    ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_CapacityFull"));
}

void MiscHelper::ReadyForChangeWorld(std::function<void()> finished) {
    // Unbound: the world that started it is about to go.
    Routines::Start(ChangeWorldRoutine(std::move(finished)));
}

void MiscHelper::FixedBackgroundScale(const Ref<Node>& background, float ratioBg) {
    if (!background || ratioBg <= 0) return;
    const glm::vec2 screen = Screen::GetSize();
    if (screen.x <= 0) return;
    const float ratio = screen.y / screen.x;
    // Compares the screen's height over width: 1080 by 2400 gives 2.22, so with a `ratioBg` of 2
    // the scale becomes 1.11. A screen that isn't taller leaves the scale as it was.
    if (ratio > ratioBg) background->SetLocalScale(glm::vec3(ratio / ratioBg));
}

glm::vec2 MiscHelper::GetOffset(design_data::IntSize size) {
    if (size.x == 2 && size.y == 1) return {1.0f, 0.5f};
    if (size.x == 2 && size.y == 2) return {1.4f, 0.0f};
    return {0.0f, 0.0f};
}

std::vector<std::string> MiscHelper::GetTalkTexts(int talkGroupId) {
    // By their order, ties in the table's order.
    std::vector<std::pair<std::int32_t, std::size_t>> lines;
    const auto rows = design_data::ConfTalk::Data.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].GroupID == talkGroupId) lines.emplace_back(rows[i].Order, i);
    // Pairs compare by order, then by row index, so equal orders need no stable sort: orders 2, 1,
    // 1 in rows 4, 7, 9 come out as rows 7, 9, 4.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const auto& [order, index] : lines) keys.push_back(rows[index].TalkText);
    return keys;
}

void MiscHelper::DisplayTalk(int talkId, std::function<void()> finished) {
    if (UIManager::IsOpened<TalkUI>()) return;
    const auto* guide = design_data::ConfGuide::Get(talkId);
    // An unknown id drops `finished` uncalled as well.
    if (!guide) return;
    UIManager::OpenUI<TalkUI>(GetTalkTexts(guide->TalkGroupId), guide->TalkIcon, guide->TalkName, std::move(finished));
}

}  // namespace torv::ui
