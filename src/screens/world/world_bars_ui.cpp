/*
 * Fills the bars and counters that hang over board objects. Opening a progress bar finds its
 * slider node, then asks two virtual methods whether to start from the parameters and which
 * caption to show; the bar classes differ only in those answers. Later values reach it through
 * `RefreshInfo`, while the countdown refreshes itself from its tick. `OnOpen` has to run first,
 * since it sets the nodes and times that the refreshes read.
 */
#include "screens/world/world_bars_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/host/user_time_stamp.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/slider.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"

namespace torv::screens {

using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(WorldBuildUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldBuildUI, 0).OpenMore())
TORV_REGISTER_UI(WorldBlessingWellUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldBlessingWellUI, 0).OpenMore())
TORV_REGISTER_UI(WorldNpcWorkUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldNpcWorkUI, 0).OpenMore())
TORV_REGISTER_UI(WorldPollutionUi, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldPollutionUi, 0).OpenMore())
TORV_REGISTER_UI(WorldElementPileUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldElementPileUI, 0).OpenMore())
TORV_REGISTER_UI(WorldCountDownUi, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldCountDownUI, 0).OpenMore())

namespace {

/// clamp01(cur / max); an empty bar for a target of 0.
float Fraction(double cur, double max) {
    // The test comes before the division, so a negative `max` gives an empty bar too. 30 of 120
    // gives 0.25, and 150 of 120 is held at 1.
    return max > 0 ? static_cast<float>(std::clamp(cur / max, 0.0, 1.0)) : 0.0f;
}

void SetBar(const Ref<Node>& node, float value) {
    if (const Ref<Slider> slider = UIHelper::GetComponent<Slider>(node)) slider->SetValue(value, false);
}

}  // namespace

// --- Progress bars ---------------------------------------------------------------------------------

void WorldProgressBarUI::OnOpen(const ui::UIParams& paramsList) {
    _slider = FindChild("Slider");
    if (StartsFromParams())
        RefreshInfo(ui::params::Number<float>(paramsList, 0, 0), ui::params::Number<float>(paramsList, 1, 0));
    if (const std::string_view key = CaptionKey(); !key.empty())
        UIHelper::SetText(GetUITransform(), "TipsText", Lang::Get(key));
}

void WorldProgressBarUI::RefreshInfo(float curTime, float maxTime) {
    SetBar(_slider, Fraction(curTime, maxTime));
}

float WorldProgressBarUI::GetValue() const {
    const Ref<Slider> slider = UIHelper::GetComponent<Slider>(_slider);
    return slider ? slider->GetValue() : 0.0f;
}

// --- Pile ------------------------------------------------------------------------------------------

void WorldElementPileUI::OnOpen(const ui::UIParams&) {
    _numText = FindChild("NumText");
}

void WorldElementPileUI::RefreshInfo(int value) {
    UIHelper::SetText(_numText, fmt::format("+{}", value));
}

// --- Countdown -------------------------------------------------------------------------------------

void WorldCountDownUi::OnOpen(const ui::UIParams& paramsList) {
    _endTime = ui::params::Number<std::int64_t>(paramsList, 0, 0);
    _totalTime = ui::params::Number<int>(paramsList, 1, 0);
    _nameText = ui::params::Text(paramsList, 2);
    _time = 0;
    RefreshInfo();
}

void WorldCountDownUi::RefreshInfo() {
    // An end already past counts as 0 left, so neither the bar nor the text goes negative. The bar
    // drains: 90 seconds left of 120 stands at 0.75.
    const std::int64_t left = std::max<std::int64_t>(_endTime - core::UserTimeStamp::currentTimeSeconds(), 0);
    SetBar(FindChild("Slider"), Fraction(static_cast<double>(left), _totalTime));
    UIHelper::SetText(GetUITransform(), "Slider/TimeText", ui::MiscHelper::FormatDate(left));
    UIHelper::SetText(GetUITransform(), "NameText", _nameText.empty() ? std::string() : Lang::Get(_nameText));
}

void WorldCountDownUi::OnTick(float deltaTime) {
    _time += deltaTime;
    if (_time <= CountdownUpdateDelay) return;
    // Taking off the delay instead of zeroing keeps the overshoot: at 1.25 the refresh runs and
    // 0.25 carries over. The time left comes from the clock, so a late tick delays the display but
    // adds no error to it.
    _time -= CountdownUpdateDelay;
    RefreshInfo();
}

}  // namespace torv::screens
