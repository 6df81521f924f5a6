// The screen registry's table.
#include "ui/core/ui_configure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalog/res_define.h"

namespace torv::ui {
namespace {

const UIDescriptor& Row(std::string_view name) {
    const auto list = UIConfigure::UIList();
    const auto it = std::find_if(list.begin(), list.end(), [&](const UIConfigEntry& e) { return e.className == name; });
    if (it == list.end()) throw std::runtime_error("no row " + std::string(name));
    return it->desc;
}

TEST(UIConfigureTest, TheTableHoldsEveryScreenOnceWithItsFlags) {
    const auto list = UIConfigure::UIList();
    ASSERT_EQ(list.size(), 156u);
    std::set<std::string_view> names;
    int openMore = 0, permanent = 0;
    for (const auto& entry : list) {
        names.insert(entry.className);
        openMore += entry.desc.OpenMore();
        permanent += entry.desc.IsPermanent();
        EXPECT_FALSE(entry.desc.Cached()) << entry.className << ": every screen is destroyed when it closes";
    }
    EXPECT_EQ(names.size(), 156u);
    EXPECT_EQ(openMore, 41);
    EXPECT_EQ(permanent, 51);
    for (std::string_view name : UIConfigure::UnregisteredOnPurpose()) EXPECT_FALSE(names.contains(name)) << name;
}

TEST(UIConfigureTest, RowsNameTheirTemplateLayerAndDepth) {
    using catalog::ResDefine;
    const struct {
        std::string_view name;
        const catalog::CatalogUri& uri;
        UIDepthMode mode;
        int depth;
        bool permanent;
    } cases[] = {
        {"ShopLevelUI", ResDefine::UiShop::ShopUI, UIDepthMode::Top, 10, false},
        {"ArchiveSelectUI", ResDefine::UiLogin::SyncMainUI, UIDepthMode::Top, 10, true},
        {"SyncMainUI", ResDefine::UiLogin::SyncMainUI, UIDepthMode::Top, 10, false},
        {"WorldBgUI", ResDefine::UiWorld::WorldBgUI, UIDepthMode::Bottom, -10, true},
        {"WorldComboTextUI3", ResDefine::UiWorldText::WorldComboTextU3, UIDepthMode::Bottom, 0, true},
        {"MessageBoxUI", ResDefine::UiCommon::MessageBoxUI, UIDepthMode::Top, 30, false},
        {"NavigationUI", ResDefine::UiCommon::NavigationUI, UIDepthMode::Normal, 5, true},
        {"RewardOrbOverlayUI", ResDefine::UiCommon::RewardOrbOverlayUI, UIDepthMode::Top, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDescriptor& row = Row(c.name);
        EXPECT_EQ(row.Uri(), c.uri.Uri());
        EXPECT_EQ(row.DepthMode(), c.mode);
        EXPECT_EQ(row.DepthIndex(), c.depth);
        EXPECT_EQ(row.IsPermanent(), c.permanent);
    }
}

TEST(UIConfigureTest, EveryBuiltScreenClassHasARowAndARestartRegistersNoDuplicates) {
    const auto unregistered = UIConfigure::UnregisteredOnPurpose();
    for (const ScreenType* type : ScreenTypes::All())
        if (std::find(unregistered.begin(), unregistered.end(), type->name) == unregistered.end())
            EXPECT_NO_THROW(Row(type->name)) << type->name;
    for (int start = 0; start < 2; ++start) {
        UIRegistry::Clear();
        UIRegistry::Register(UIConfigure::UIList());
    }
    EXPECT_EQ(UIRegistry::Count(), 156);
    EXPECT_THROW(UIRegistry::Register(UIConfigure::UIList()), std::logic_error);
    EXPECT_TRUE(UIRegistry::IsInMaskedList("ShopUI"));
    EXPECT_FALSE(UIRegistry::IsInMaskedList("ShopLevelUI")) << "membership is by exact class";
    UIRegistry::Clear();
}

}  // namespace
}  // namespace torv::ui
