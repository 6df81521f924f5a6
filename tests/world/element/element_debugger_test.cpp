// The element overlay's text: one line per production kind the row enables, in a fixed order,
// with whole seconds and the change counts only where the row's kind changes.
#include <gtest/gtest.h>

#include "design_data/tables/element_tables.h"
#include "world/element/actor/element_debugger.h"
#include "world/records/element_records.h"

namespace torv::world {
namespace {

// Fixed timers are printed through rows that enable different production kinds, and each result is
// compared as a whole string. The timers are the same for every case, so a difference in text
// comes from the row alone. Fractions are cut rather than rounded: 3.9 of 10.2 seconds prints as
// 3/10.
ElementInfo Timers() {
    ElementInfo info;
    info.CollectProduceTimer = 3.9f;
    info.CollectProduceInterval = 10.2f;
    info.CollectProduceCount = 2;
    info.ClickProduceTimer = 1.5f;
    info.ClickProduceInterval = 60;
    info.ClickProduceRemainCount = 4;
    info.ClickProduceCount = 6;
    info.ClickProduceLimit = 9;
    info.AutoProduceTimer = 7.7f;
    info.AutoProduceInterval = 30;
    info.AutoProduceCount = 1;
    info.AutoChangeTimer = 12.1f;
    info.AutoChangeInterval = 100;
    return info;
}

TEST(ElementDebugger, EachEnabledKindGivesItsLine) {
    using design_data::AutoProductType;
    using design_data::ClickChangeType;
    // Starts from a default row and applies one edit, so a kind the case does not switch on stays
    // off and must print nothing.
    const auto row = [](auto edit) {
        design_data::ConfElement r;
        edit(r);
        return r;
    };
    const struct {
        design_data::ConfElement row;
        const char* text;
    } cases[] = {
        {row([](auto&) {}), ""},
        {row([](auto& r) { r.isCollect = true; }), "采集产出:3/10\n"},
        {row([](auto& r) {
             r.isCollect = true;
             r.CollectProductLimit = 5;
         }),
         "采集产出:3/10,转变:2/5\n"},
        {row([](auto& r) {
             r.isClick = true;
             r.ClickCountMax = 8;
             r.ClickChangeType = ClickChangeType::NumDec;
         }),
         "点击产出:1/60,恢复数量4/8,\n"},  // no change kind: a bare comma
        {row([](auto& r) {
             // The 8 in 4/8 is the row's ClickCountMax, while 6/9 comes wholly from the info's
             // ClickProduceCount and ClickProduceLimit.
             r.isClick = true;
             r.ClickCountMax = 8;
             r.ClickChangeType = ClickChangeType::ItemChange;
         }),
         "点击产出:1/60,恢复数量4/8,转变:6/9\n"},
        {row([](auto& r) {
             r.isAutoProduct = true;
             r.AutoProductLimit = 3;
             r.AutoProductType = AutoProductType::NumChange;
         }),
         "自动产出:7/30产出上限:3,转变:1/3\n"},
        {row([](auto& r) {
             // The flags are set in the opposite order to the output, and the collect line still
             // comes first.
             r.isAutoChange = true;
             r.isCollect = true;
         }),
         "采集产出:3/10\n自动变化:12/100\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(ElementDebugger::GetDebugString(c.row, Timers()), c.text);
}

}  // namespace
}  // namespace torv::world
