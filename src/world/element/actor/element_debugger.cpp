/*
 * Builds a text from an element's production timers and counters and draws it as a GUI label above
 * the element. A GUI pass locks the weak master, checks that record, node, config row and camera
 * are there, and only then formats and places the label. The formatter is static and reads nothing
 * but its two arguments: the switches come from the config row, the running values from the
 * record.
 */
#include "world/element/actor/element_debugger.h"

#include <fmt/format.h>

#include "design_data/tables/element_tables.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

// The cast cuts towards zero, so a timer at 4.9 reads 4 until the fifth second is complete.
int Seconds(float value) {
    return static_cast<int>(value);
}

bool IsChange(int type) {
    constexpr int kItemChange = 2, kNumChange = 3;
    return type == kItemChange || type == kNumChange;
}

}  // namespace

std::string ElementDebugger::GetDebugString(const design_data::ConfElement& row, const ElementInfo& info) {
    std::string text;
    if (row.isCollect) {
        // A limit below 1 drops the change part: timer 12.7 and interval 30 then show just 12/30.
        const std::string change = row.CollectProductLimit >= 1
                                       ? fmt::format(",转变:{}/{}", info.CollectProduceCount, row.CollectProductLimit)
                                       : "";
        text += fmt::format("采集产出:{}/{}{}\n", Seconds(info.CollectProduceTimer),
                            Seconds(info.CollectProduceInterval), change);
    }
    if (row.isClick) {
        // Here the change type decides, not the limit, and the limit shown is the record's; for
        // other types the line ends with its comma.
        const std::string change = IsChange(static_cast<int>(row.ClickChangeType))
                                       ? fmt::format("转变:{}/{}", info.ClickProduceCount, info.ClickProduceLimit)
                                       : "";
        text +=
            fmt::format("点击产出:{}/{},恢复数量{}/{},{}\n", Seconds(info.ClickProduceTimer),
                        Seconds(info.ClickProduceInterval), info.ClickProduceRemainCount, row.ClickCountMax, change);
    }
    if (row.isAutoProduct) {
        const std::string limit = row.AutoProductLimit >= 1 ? fmt::format("产出上限:{}", row.AutoProductLimit) : "";
        const std::string change = IsChange(static_cast<int>(row.AutoProductType))
                                       ? fmt::format(",转变:{}/{}", info.AutoProduceCount, row.AutoProductLimit)
                                       : "";
        text += fmt::format("自动产出:{}/{}{}{}\n", Seconds(info.AutoProduceTimer), Seconds(info.AutoProduceInterval),
                            limit, change);
    }
    if (row.isAutoChange)
        text += fmt::format("自动变化:{}/{}\n", Seconds(info.AutoChangeTimer), Seconds(info.AutoChangeInterval));
    return text;
}

void ElementDebugger::OnGUI() {
    const auto master = _master.lock();
    if (!master || !master->Info || !master->GetTransform()) return;
    const design_data::ConfElement* row = master->GetConfig();
    const Camera* camera = Camera::Main();
    if (!row || !camera) return;
    const std::string text = GetDebugString(*row, *master->Info);
    if (text.empty()) return;

    // Initialised once, when the first label is drawn, and shared by all debuggers from then on.
    static const gui::Style style = [] {
        gui::Style s;
        s.fontSize = kFontSize;
        s.textColor = Color{0, 0, 0, 1};
        s.alignment = gui::TextAnchor::UpperCenter;
        return s;
    }();
    const glm::vec2 screen = camera->WorldToScreen(master->GetTransform()->GetWorldPosition());
    // The label's y counts from the opposite edge: on a screen 1080 high, a projected y of 300
    // becomes 780.
    const glm::vec2 point{screen.x, gui::ScreenSize().y - screen.y};
    // Anchored at its lower centre: the text grows upwards from the element's origin.
    const glm::vec2 size = style.CalcSize(text);
    const float height = style.CalcHeight(text, size.x);
    gui::LabelAt({point.x - size.x / 2, point.y - height, size.x, height}, text, &style);
}

}  // namespace torv::world
