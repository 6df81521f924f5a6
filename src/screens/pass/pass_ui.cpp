/*
 * Runs a screen of two pages that share one points bar. Opening builds both pages, shows the one
 * remembered in a static index, subscribes to the events and fills in the tab badges. Each tick
 * moves the displayed points toward the current ones, redraws the bar and hands the time to the
 * shown page. Closing unsubscribes before it exits and disposes the pages, so an event handler
 * does not run over pages being taken down.
 */
#include "screens/pass/pass_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "screens/battle_pass/pass_handlers.h"
#include "screens/pass/pass_pages.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(PassUI)

using ui::UIHelper;

PassUI::PassUI() {
    SetDepthMode(ui::UIDepthMode::Top);
    SetDepthIndex(1);
}

PassUI::~PassUI() = default;

PassUIPage* PassUI::GetPage(int index) const {
    // The range check also covers -1, the value of _currentPage before the first switch, so
    // callers only have to test for null.
    return index >= 0 && index < kPageCount ? _pages[static_cast<std::size_t>(index)].get() : nullptr;
}

void PassUI::OnOpen(const ui::UIParams&) {
    _pages[kRewardPage] = std::make_unique<PassUIMainPage>(*this, FindChild("Content/MainPage"));
    _pages[kTaskPage] = std::make_unique<PassUITaskPage>(*this, FindChild("Content/TaskPage"));
    SwitchToPage(_openUpPageIndex);
    RegisterAll(true);
    UpdateRedDots();
    // The shown number starts at the current points, so the bar does not count up from an older
    // value on opening.
    _motionPoint = _currentPoint;
    const int order = GetUICanvas() ? GetUICanvas()->GetSortingOrder() : 0;
    UIHelper::AddCanvasLayer(FindChild("Bottom"), order + kBottomLayer);
    const Ref<Node> top = FindChild("DatePositionTop"), bottom = FindChild("DatePositionBottom");
    // The date goes halfway between the two markers: heights of 200 and 100 put it at 150.
    if (const Ref<Node> date = FindChild("Bottom/Date"); date && top && bottom)
        date->SetWorldPosition((top->GetWorldPosition() + bottom->GetWorldPosition()) * 0.5f);
}

void PassUI::OnClose() {
    RegisterAll(false);
    if (PassUIPage* page = GetPage(_currentPage)) page->Exit();
    for (auto& page : _pages)
        if (page) page->Dispose();
}

void PassUI::RegisterAll(bool on) {
    ToggleHandlers(_subscriptions, on, this, &PassUI::OnActivatePassTicket, &PassUI::OnPointChange,
                   &PassUI::OnRewardClaim, &PassUI::OnMissionClaim, &PassUI::OnSubMission);
}

void PassUI::SwitchToPage(int index) {
    _openUpPageIndex = index;
    if (index == _currentPage || !GetPage(index)) return;
    // The old page exits before the new one enters. On the first switch there is no old page and
    // only Enter runs.
    if (PassUIPage* shown = GetPage(_currentPage)) shown->Exit();
    _currentPage = index;
    GetPage(index)->Enter();
    for (int k = 0; k < kPageCount; ++k) {
        SetActive(fmt::format("TabButtons/TabButton{}/GraphicOff", k), k != index);
        SetActive(fmt::format("TabButtons/TabButton{}/GraphicOn", k), k == index);
    }
}

void PassUI::UpdateRedDots() {
    for (int k = 0; k < kPageCount; ++k) {
        const PassUIPage* page = GetPage(k);
        // A page that has not been built counts as zero, which hides its dot.
        const int count = page ? page->RedDotCount() : 0;
        const std::string dot = fmt::format("TabButtons/TabButton{}/Dot", k);
        SetActive(dot, count >= 1);
        if (count >= 1) UIHelper::SetText(GetUITransform(), dot + "/Text", fmt::format("{}", count));
    }
}

void PassUI::SetPoints(int current, int target) {
    _currentPoint = current;
    _targetPoint = target;
}

glm::vec2 PassUI::SliderPos() const {
    const Ref<Node> slider = FindChild("Content/Progress/Slider");
    return slider ? glm::vec2(slider->GetWorldPosition()) : glm::vec2(0);
}

void PassUI::OnTick(float deltaTime) {
    _tickTime += deltaTime;
    if (_tickTime >= TimeCheckInterval) _tickTime -= TimeCheckInterval;
    // Rounding up keeps a rising count moving, because the value is stored as a whole number. From
    // 199 toward 200 at 0.016 s the blend is 199.016; plain truncation would stay at 199 for good,
    // while this reaches 200.
    _motionPoint = static_cast<int>(
        std::ceil(std::lerp(static_cast<float>(_motionPoint), static_cast<float>(_currentPoint), deltaTime)));
    UIHelper::SetText(GetUITransform(), "Content/Progress/Text",
                      ui::MiscHelper::FormatNumber(_motionPoint) + "/" + ui::MiscHelper::FormatNumber(_targetPoint));
    // Without a target the bar stays empty instead of dividing by nothing.
    if (const auto slider = GetComponent<Slider>("Content/Progress/Slider"))
        slider->SetValue(_targetPoint > 0 ? static_cast<float>(_motionPoint) / static_cast<float>(_targetPoint) : 0);
    if (PassUIPage* page = GetPage(_currentPage)) page->Tick(deltaTime);
}

}  // namespace torv::screens
