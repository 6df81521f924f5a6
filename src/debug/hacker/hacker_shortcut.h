#pragma once
/// The developer's single keys, polled once per frame while the panel exists: time scale, pause
/// and restart, missions and levels, the tutorial, the selected element or creature, dead land
/// and blessing, currencies and power, and the board game's screens. At most one key acts per
/// frame, the first of the table whose key went down.
#include <string_view>

namespace torv::debug::hacker {

class ShortcutHandle {
public:
    /// The help text, shown exactly so, tabs and line breaks included.
    static constexpr std::string_view kKeyHelp =
        "快捷键\t说明\nC\t复制所选中的物品或NPC\nD(或Delete)"
        "\t删除所选中的物品或NPC\nI\t查看所选中的物品或NPC配置表信息\nL\t将鼠标所在位"
        "置的地块变成死地\nM\t完成关卡所有子任务\nO\t将所选中的物品变成战利品球\nP\t暂停/继续游戏V\t通关当前关卡\nF1/"
        "F2/F3\t时间加速g\n";
    static constexpr int kRichManEventGroup = 5001;
    static constexpr int kStoneLockValue = 400;
    static constexpr int kBlessingValue = 29;
    static constexpr int kCurrencyStep = 100;

    static void ProcessKey();
    static void ShowKeyHelp();
};

}  // namespace torv::debug::hacker
