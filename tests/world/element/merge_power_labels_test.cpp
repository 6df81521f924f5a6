// The dragon-power label of a merge in the camp: the power that the products brought, shown once,
// over the first new element or the last new creature; the merged elements that leave take their
// own power with them, and that is not netted against the gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "player/camp/home_manager.h"
#include "screens/world/world_text_ui.h"
#include "ui/player_screens_fixture.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_merge_controller.h"
#include "world/element/element_push.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_fixture.h"
#include "world/records/records_archive.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

namespace dd = design_data;

/// Seeds merge into a sprout that feeds no power; small shrines (power 2) into a great one
/// (power 5); eggs hatch a worker of power 4.
constexpr int kSeed = 51001, kSprout = 51002, kShrine = 51011, kGreatShrine = 51012, kEgg = 51021;
constexpr int kWorker = 51101;
constexpr int kShrinePower = 2, kGreatShrinePower = 5, kWorkerPower = 4;

struct Case {
    const char* name;
    int id, count;
    std::vector<std::string> labels;
    int netChange;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const core::AssetUri kTextUri("ui/merge_power_test", "text");
constexpr std::string_view kTextXml = R"(<Template><Node name="text"><RectTransform sizeDelta="300,100"/>
    <Node name="Scale"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Node name="Text"><Text/></Node></Node>
    </Node></Template>)";

dd::ConfElement ElementRow(int id, dd::ElementType type, int product = 0, int power = 0) {
    dd::ConfElement row;
    row.ID = id;
    row.Type = type;
    row.Param = power;
    row.Width = row.Height = 1;
    row.isMerge = true;
    row.isMove = true;
    if (product) row.MergeProduct = {dd::ConfigIdCount{product, 1}};
    return row;
}

dd::ConfNpc Worker() {
    dd::ConfNpc row;
    row.ID = kWorker;
    row.Type = dd::NpcType::Earth;
    row.LevelID = 1;
    row.Endurance = 10;
    row.BaseSpeed = 2;
    row.MoveSpeed = 4;
    row.Power = kWorkerPower;
    return row;
}

class MergePowerLabels : public ui::test::PlayerScreensFixture, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        BundleWriter screens;
        screens.Add("text", AssetKind::Template, kTextXml);
        _extraBundles.emplace_back("ui/merge_power_test", std::move(screens));
        PlayerScreensFixture::SetUp();
        Register("WorldDragonTextUI", kTextUri, ui::UIDepthMode::Bottom, 0, true, true);
        WorldManager::Startup();
        test::LoadOpenLand(std::string(dd::Configure::Map::CampMapName), kSize, _info, WorldType::Camp);
        ASSERT_TRUE(WorldManager::GetWorld());
    }
    void TearDown() override {
        WorldManager::Shutdown();
        WorldMergingState::ForceIdle();
        Faults::Reset();  // the board's elements and creatures have no pictures in this fixture
        PlayerScreensFixture::TearDown();
    }

    static ElementLayer& Board() { return *WorldManager::GetWorld()->GetElementLayer(); }
    /// `count` of `id` in a row from (0, 0), each new to the board.
    static ElementPtrList Row(int id, int count) {
        ElementPtrList group;
        for (int x = 0; x < count; ++x)
            group.push_back(ElementPush::Builder(Board(), id, ItemFrom::None, "")
                                ->TargetPosition({x, 0}, true, false)
                                .Push(ItemFrom::None, "", true));
        return group;
    }
    /// Merges the group onto (0, 1); the texts of the power labels that open over the next
    /// seconds, in the order they open.
    static std::vector<std::string> MergeAndWatch(const ElementPtrList& group) {
        EXPECT_TRUE(Board().MergeController().MergeEntity(group, {0, 1}, 1));
        std::vector<Ref<ui::BaseUI>> seen;
        std::vector<std::string> texts;
        for (double t = 0; t < kWatchSeconds; t += Clock::kFrameStep) {
            WorldManager::Tick(static_cast<float>(Clock::kFrameStep));
            Frame();
            for (const auto& label : ui::UIManager::FindAllUI<screens::WorldDragonTextUI>()) {
                if (std::ranges::find(seen, label) != seen.end()) continue;
                seen.push_back(label);
                texts.push_back(label->GetComponent<Text>("Scale/Text")->GetText());
            }
        }
        return texts;
    }

    /// Past the creature's label, which waits three seconds after the flights.
    static constexpr double kWatchSeconds = 4;
    static constexpr int kSize = 8;
    records_test::ScopedRows<dd::ConfElement> _elements{{
        ElementRow(kSeed, dd::ElementType::Normal, kSprout),
        ElementRow(kSprout, dd::ElementType::Normal),
        ElementRow(kShrine, dd::ElementType::Power, kGreatShrine, kShrinePower),
        ElementRow(kGreatShrine, dd::ElementType::Power, 0, kGreatShrinePower),
        ElementRow(kEgg, dd::ElementType::Egg, kWorker),
    }};
    records_test::ScopedRows<dd::ConfNpc> _npcs{{Worker()}};
    std::unique_ptr<WorldInfo> _info;
};

TEST_P(MergePowerLabels, ShowWhatTheProductsBroughtOnceAndNothingForProductsWithoutPower) {
    const Case& c = GetParam();
    const ElementPtrList group = Row(c.id, c.count);
    const int before = player::HomeManager::GetDragonPower();
    EXPECT_EQ(MergeAndWatch(group), c.labels);
    EXPECT_TRUE(WorldMergingState::IsIdle());
    // The camp's power moves by the net change: the gain less what the merged elements held.
    EXPECT_EQ(player::HomeManager::GetDragonPower() - before, c.netChange);
}

INSTANTIATE_TEST_SUITE_P(Merges, MergePowerLabels,
                         testing::Values(Case{"SeedsGiveASproutOfNoPower", kSeed, 3, {}, 0},
                                         Case{"TheShrinesThatLeaveAreNotNetted", kShrine, 3, {"+5"}, 5 - 3 * 2},
                                         Case{"AShrineGivenBackCountsWithTheNewOne", kShrine, 4, {"+7"}, 7 - 4 * 2},
                                         Case{"TwoProductsOneLabel", kShrine, 5, {"+10"}, 10 - 5 * 2},
                                         Case{"AnEggHatch", kEgg, 3, {"+4"}, 4},
                                         Case{"TwoWorkersOneLabel", kEgg, 5, {"+8"}, 8}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torv::world
