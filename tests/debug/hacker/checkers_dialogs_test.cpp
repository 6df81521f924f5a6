// The element configuration check, the resource and language windows, the footprint table and
// the dialog window's rows.
#include <gtest/gtest.h>

#include "core/host/torv_manager.h"
#include "debug/hacker/config_checkers.h"
#include "debug/hacker/dialog_debug.h"
#include "design_data/localisation/lang_config.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "panel_fixture.h"
#include "world/records/records_archive.h"

namespace torv::debug::hacker::test {
namespace {

namespace dd = design_data;
using core::TorvManager;
using dd::ElementType;

dd::ConfElement Row(std::int32_t id, ElementType type = ElementType::Normal) {
    dd::ConfElement row;
    row.ID = id;
    row.Type = type;
    return row;
}

class ElementCheckTest : public PanelTest {
protected:
    static std::vector<dd::ConfElement> Elements() {
        auto autoEmpty = Row(100);
        autoEmpty.isAutoProduct = true;
        auto well = Row(101, ElementType::BlessingWell);
        well.isAutoProduct = true;
        auto site = Row(102, ElementType::BuildSite);
        site.isCollect = true;
        auto loopA = Row(103);
        loopA.isClick = true;
        loopA.ClickChangeType = dd::ClickChangeType::ItemChange;
        loopA.ClickChangeID = 104;
        auto loopB = Row(104);
        loopB.isClick = true;
        loopB.ClickChangeType = dd::ClickChangeType::NumChange;
        loopB.ClickChangeID = 103;
        auto toMissing = Row(105);
        toMissing.isAutoChange = true;
        toMissing.AutoChangeNextProbID = {dd::ConfigIdCount{999, 1}};
        return {autoEmpty, well, site, loopA, loopB, toMissing, Row(106, ElementType::Floating)};
    }
    records_test::ScopedRows<dd::ConfElement> elements{Elements()};
    records_test::ScopedRows<dd::ConfNpc> npcs{std::vector<dd::ConfNpc>{}};
};

TEST_F(ElementCheckTest, TheFirstBrokenLinkIsReported) {
    const struct {
        std::int32_t id;
        bool ok;
        std::string text;
    } cases[] = {
        {0, true, ""},
        {100, false, "------------100--------------\n自动产出校验失败! \nAutoProduct为空\n"},
        {101, true, ""},
        {102, true, ""},
        {103, true, ""},
        {106, true, ""},
        {7, false, "7在Element表中不存在!"},
        {105, false,
         "------------105--------------\n点击转换校验失败!\nClickResumeBoxProb: 999;1\n999在Element表中不存在!"},
    };
    for (const auto& c : cases) {
        std::string text = "stale";
        EXPECT_EQ(ElementCfgChecker::CheckElementCfg(c.id, text), c.ok) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
    EXPECT_EQ(ElementCfgChecker::Text(true, 2, "x"), "\n      x");
    EXPECT_TRUE(ResourceCfgChecker::_FloatEqual(1.0f, 1.00005f));
    EXPECT_FALSE(ResourceCfgChecker::_FloatEqual(1.0f, 1.0002f));
}

TEST_F(ElementCheckTest, TheResourceWindowRunsTheChosenCheck) {
    auto& window = TorvManager::Attach<ResourceCfgChecker>();
    const struct {
        const char *kind, *info;
    } cases[] = {
        {"多语言", "OK"},
        {"element", "OK!"},
        {"npc", "OK!"},
        {"template", "This function is Only for Editor Mode!"},
        {"物品特效", "Run In Editor"},
        {"unknown", "Run In Editor"},  // an unknown kind keeps the last result
    };
    for (const auto& c : cases) {
        window._Check(c.kind);
        EXPECT_EQ(window.GetInfo(), c.info) << c.kind;
    }
    TorvManager::Detach<ResourceCfgChecker>();
}

TEST_F(PanelTest, TheLanguageWindowShowsTheSavedChoiceOrTheAutomaticOne) {
    const struct {
        const char* saved;
        const char* selected;
        bool automatic;
    } cases[] = {{"fr", "法语", false}, {"de", "Auto", true}, {"", "Auto", true}};
    for (const auto& c : cases) {
        Preferences::Main().SetString(dd::LangConfig::kPreferenceKey, c.saved);
        TorvManager::Detach<LangDebugCfg>();
        auto& window = TorvManager::Attach<LangDebugCfg>();
        EXPECT_EQ(window.GetComboBox().SelectDisplayText(), c.selected) << c.saved;
        if (!c.automatic) {
            EXPECT_EQ(window.GetInfo(), std::string("当前设置: ") + c.selected);
            continue;
        }
        // The automatic choice names the language in use, or its code.
        const std::string& code = dd::LangConfig::GetCurrentLanguageCode();
        EXPECT_TRUE(window.GetInfo() == "当前设置: " + code || window.GetInfo().ends_with("(Auto)"))
            << window.GetInfo();
    }
    TorvManager::Detach<LangDebugCfg>();
}

TEST(TemplateInfo, FootprintsAndTheirOffsets) {
    const TemplateInfo info;
    EXPECT_EQ(info.GetTemplateCenterOffset(6, 1), glm::vec2(0, 0));
    EXPECT_EQ(info.GetTemplateCenterOffset(1, 1), glm::vec2(0, 0));
    const auto two = TemplateInfo::Rect2MapRect(2, 2);
    const auto one = TemplateInfo::Rect2MapRect(1, 1);
    EXPECT_FLOAT_EQ(two.Size().x, 2 * one.Size().x);
    EXPECT_EQ(info.GetTemplateCenterOffset(2, 2), two.Center() - one.Center());
}

// ---- dialogs -----------------------------------------------------------------------------------

TEST_F(PanelTest, TheDialogWindowListsItsRowsAndEachClosesIt) {
    auto& window = TorvManager::Attach<DialogDebug>();
    const auto& rows = window.Entities();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0]->GetTitle(), "体力不足(每日交易)");
    EXPECT_EQ(rows[3]->GetTitle(), "关卡目标");
    EXPECT_EQ(rows[11]->GetTitle(), "加载UI");
    EXPECT_EQ(rows[14]->GetTitle(), "活动结算");
    rows[3]->Press();  // only closes
    EXPECT_FALSE(TorvManager::GetHost().TryGet<DialogDebug>());
    EXPECT_FALSE(BasePanelWindow::IsDisableGameInput());
}

TEST_F(PanelTest, TheLevelWinWalkShowsEachRewardOnceInTableOrder) {
    dd::ConfLevel a, b;
    a.ID = 1000;
    a.CommonWinReward = {dd::ConfigIdCount{150000, 1}, dd::ConfigIdCount{10001, 2}};
    b.ID = 1001;
    b.CommonWinReward = {dd::ConfigIdCount{10001, 1}, std::nullopt, dd::ConfigIdCount{10002, 1}};
    records_test::ScopedRows<dd::ConfLevel> levels{{a, b}};
    EXPECT_EQ(DialogDebug::SweepRewardIds(), (std::vector<std::int32_t>{150000, 10001, 10002}));
}

}  // namespace
}  // namespace torv::debug::hacker::test
