/*
 * Drives the loading screen by events: while open, it listens for loader progress, which moves the
 * bar, and for the end of the table load, which fills the tips. OnOpen finds the widgets before
 * anything is set on them and registers both handlers, and OnClose removes the same two. Once tips
 * exist, OnTick counts time and moves to the next one. A missing bar or tip label is skipped, not
 * treated as an error.
 */
#include "ui/loading/loader_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/input/keys.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"

namespace torv::ui {

using core::EventManager;

TORV_REGISTER_UI(LoaderUI, UIRow::Top(catalog::ResDefine::Ui::LoaderUI, 0).Permanent())

void LoaderUI::HideSplashLogo() {
    NativeBridge::CallStatic(kSplashLogoClass, "removeLogo", {});
}

void LoaderUI::OnOpen(const UIParams&) {
    HideSplashLogo();
    _loadingBar = GetComponent<Slider>("LoadingSlider");
    _loadingTips = GetComponent<Text>("LoadingTips");
    SetProgress(MinProgress);
    UIHelper::SetText(GetUITransform(), "Version", "V" + std::string(core::UserTimeStamp::getCurVersionName()));
    EventManager::Register(this, &LoaderUI::OnLoaderEvent);
    EventManager::Register(this, &LoaderUI::OnLoadConfigFinished);
    sdk::CommonEvent::Scene::Show(sdk::CommonEvent::Scene::Type_Splash, "");
}

void LoaderUI::OnClose() {
    EventManager::UnRegister(this, &LoaderUI::OnLoaderEvent);
    EventManager::UnRegister(this, &LoaderUI::OnLoadConfigFinished);
}

float LoaderUI::GetProgress() const {
    return _loadingBar ? _loadingBar->GetValue() : 0.0f;
}

void LoaderUI::SetProgress(float value) {
    if (_loadingBar) _loadingBar->SetValue(std::max(MinProgress, value));
}

void LoaderUI::OnLoaderEvent(const core::LoaderEvent& e) {
    // Nothing to load is all loaded (and no division by zero reaches the bar).
    SetProgress(e.Max <= 0 ? 1.0f : static_cast<float>(e.Current) / static_cast<float>(e.Max));
}

// With texts A B C D and start 2 the picks are index 2 (C), 2 of A B D (D), 2 % 2 = 0 of A B (A),
// then B, giving C D A B. A negative start counts as 0. Since count never exceeds the size, the
// list is not empty when the modulo is taken.
std::vector<std::string> LoaderUI::ShuffleTips(std::vector<std::string> texts, int start) {
    const std::size_t count = std::min<std::size_t>(MaxTipsCount, texts.size());
    std::vector<std::string> tips;
    tips.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(std::max(start, 0)) % texts.size();
        tips.push_back(std::move(texts[at]));
        texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return tips;
}

void LoaderUI::OnLoadConfigFinished(const core::LoadConfigFinishedEvent&) {
    const auto rows = design_data::ConfRuleLoadingTips::Data.Rows();
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) texts.push_back(design_data::Lang::Get(row.Tips));
    // Taken before texts is moved from, because the order in which the call's arguments are
    // evaluated is not fixed.
    const int count = std::min<int>(MaxTipsCount, static_cast<int>(texts.size()));
    if (count == 0) return;
    _tips = ShuffleTips(std::move(texts), Random::Range(0, count));
    // ShowNextTip steps forward first, so -1 makes it begin at tip 0.
    _tipsIndex = -1;
    _lastTime = 0;
    ShowNextTip();
}

void LoaderUI::ShowNextTip() {
    if (_tips.empty()) return;
    _tipsIndex = (_tipsIndex + 1) % static_cast<int>(_tips.size());
    if (_loadingTips) _loadingTips->SetText(_tips[static_cast<std::size_t>(_tipsIndex)]);
}

void LoaderUI::OnTick(float deltaTime) {
    if (_tips.empty()) return;
    _lastTime += deltaTime;
    if (_lastTime > TipInterval) {
        // Starts from zero again and drops the overshoot, so a long frame moves on by one tip
        // only.
        _lastTime = 0;
        ShowNextTip();
    }
}

void LoaderUI::DebugReview() {
    Routines::Start(DebugReviewRoutine());
}

Task<> LoaderUI::DebugReviewRoutine() {
    const Ref<LoaderUI> loader = UIManager::OpenUI<LoaderUI>();
    // Sent after opening because the screen registers its tips handler in OnOpen.
    EventManager::Send(core::LoadConfigFinishedEvent());
    while (!Keys::WasPressed(Key::Escape)) co_await NextFrame{};
    UIManager::CloseUI(Ref<BaseUI>(loader));
}

}  // namespace torv::ui
