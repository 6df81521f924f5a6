/*
 * Draws the debugger's settings in immediate mode: each draw reads the current values, lets the
 * rows change them and writes the results straight back to Debugger's static fields or to the
 * game's time scale. SliderRow and PresetRow only return a value; storing it is left to the draw
 * method. The page keeps nothing between draws, so a change made elsewhere shows up in the next
 * one.
 */
#include "debug/udebug/setting_page.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/host/torv_manager.h"
#include "debug/udebug/debugger.h"
#include "engine/gui/gui.h"

namespace torv::udebug::debug::debug_item {

namespace {

constexpr float kLabelWidth = 60;
constexpr float kStepButtonWidth = 30;
constexpr float kPresetHeight = 60;
constexpr float kResetHeight = 30;
constexpr float kTolerance = 1e-5f;

struct Preset {
    const char* text;
    float value;
};
constexpr Preset kScalePresets[] = {{"0.5x", 0.5f}, {"1.0x", 1},    {"1.5x", 1.5f},
                                    {"2.0x", 2},    {"2.5x", 2.5f}, {"3.0x", 3}};
constexpr Preset kTimeScalePresets[] = {{"0.25x", 0.25f}, {"0.5x", 0.5f}, {"1.0x", 1},
                                        {"2.0x", 2},      {"5.0x", 5},    {"10.0x", 10}};

/// A row of "-", a slider and "+"; returns the new value.
float SliderRow(const char* label, float value, float step, float min, float max) {
    gui::BeginHorizontal();
    gui::Label(label, nullptr, {gui::Width(kLabelWidth)});
    const bool minus = gui::RepeatButton("-", nullptr, {gui::Width(kStepButtonWidth)});
    if (minus) value -= step;
    value = gui::HorizontalSlider(value, min, max);
    const bool plus = gui::RepeatButton("+", nullptr, {gui::Width(kStepButtonWidth)});
    if (plus) value += step;
    gui::EndHorizontal();
    // The step of "+" comes after the slider and can leave the range, as from 630 to 631 at a
    // maximum of 630, so the clamp has to be last.
    return std::clamp(value, min, max);
}

/// A label and its preset buttons; the value of the one pressed.
std::optional<float> PresetRow(const char* label, std::span<const Preset> presets) {
    std::optional<float> chosen;
    gui::BeginHorizontal();
    gui::Label(label, nullptr, {gui::Height(kPresetHeight)});
    for (const auto& preset : presets)
        if (gui::Button(preset.text, nullptr, {gui::Height(kPresetHeight)})) chosen = preset.value;
    gui::EndHorizontal();
    return chosen;
}

}  // namespace

float SettingDebuggerItem::WidthLimit(glm::vec2 screen) {
    return screen.x < screen.y ? 350.f : 630.f;
}

// WidthLimit mirrored: on 1920x1080 the width may reach 630 and the height 350. A square screen
// fails both comparisons and gets 630 for both.
float SettingDebuggerItem::HeightLimit(glm::vec2 screen) {
    return screen.y < screen.x ? 350.f : 630.f;
}

void SettingDebuggerItem::OnDrawScrollable() {
    const glm::vec2 screen = gui::ScreenSize();
    gui::Label("<b>Window Settings</b>");
    gui::BeginVertical(&gui::GetSkin().box);

    gui::BeginHorizontal();
    gui::Label("Position:", nullptr, {gui::Width(kLabelWidth)});
    gui::Label("Drag window caption to move position.");
    gui::EndHorizontal();

    gui::Rect& bounds = Debugger::NormalBounds;
    const float width = SliderRow("Width:", bounds.width, 1, kMinSize, WidthLimit(screen));
    // This can store a new width with no control touched: 630 kept from a wide screen is clamped
    // to 350 on a tall one.
    if (std::abs(width - bounds.width) > kTolerance) bounds.width = width;
    const float height = SliderRow("Height:", bounds.height, 1, kMinSize, HeightLimit(screen));
    if (std::abs(height - bounds.height) > kTolerance) bounds.height = height;
    const float scale = SliderRow("Scale:", Debugger::Scale, kScaleStep, kMinScale, kMaxScale);
    if (std::abs(scale - Debugger::Scale) > kTolerance) Debugger::Scale = scale;

    // Comes after the slider row, so a pressed preset wins in this draw. The presets all lie
    // within kMinScale to kMaxScale, so the clamp of the next draw leaves them alone.
    if (const auto preset = PresetRow("Scale:", kScalePresets)) Debugger::Scale = *preset;
    if (const auto preset = PresetRow("TimeScale:", kTimeScalePresets)) core::TorvManager::SetTimeScale(*preset);

    if (gui::Button("Reset Layout", nullptr, {gui::Height(kResetHeight)})) Debugger::ResetLayout();
    gui::EndVertical();
}

}  // namespace torv::udebug::debug::debug_item
