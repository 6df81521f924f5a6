/*
 * Sends the game's common events and checks the parameters they carry, among them ids that link
 * several events: a pay id for one visit to the shop page and a session id until the next reset.
 * The fixture does not start the whole SDK; it marks the analysis ready, starts the analytics
 * channel and reads the events back from its record. Where the player stands comes from callbacks
 * that the tests supply, and a callback left out counts as no answer.
 */
#include "sdk/events/common_event.h"

#include "sdk/sdk_fixture.h"

namespace torv::sdk::test {
namespace {

class CommonEvents : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        CommonEvent::MarkAnalyzeReady();
        GameAnalytics::Init({});
    }
    Json Params(std::string_view name) const { return Events("analytics.jsonl", name).back()["params"]; }
};

TEST_F(CommonEvents, EachShopPageShowStartsAPayIdThatItsTapsCarry) {
    using Page = CommonEvent::DiamondShopPage;
    Page::Show(0);
    const std::string first = Params("item_scr_show")["pay_id"];
    EXPECT_FALSE(first.empty());
    Page::Click(5, 0);
    EXPECT_EQ(Params("item_btn_click")["pay_id"], first);

    // Closes the page and files its pay id under the transaction, so GetPayID still finds it when
    // the page's own id is already empty.
    Page::Reset("order-1");
    Page::Click(5, 0);
    // A tap after the page closed belongs to no page: its empty pay id makes no parameter.
    EXPECT_FALSE(Params("item_btn_click").contains("pay_id"));
    EXPECT_EQ(Page::GetPayID("order-1"), first) << "the transaction keeps the page it came from";

    // Lets time pass, so the second page opens at a later moment than the first.
    Frame(2.0);
    Page::Show(1);
    EXPECT_NE(Params("item_scr_show")["pay_id"], first);
    EXPECT_EQ(Params("item_scr_show")["source"], "elf_shop_dlg");
}

TEST_F(CommonEvents, ASessionResetStartsANewSessionId) {
    CommonEvent::Scene::Show(CommonEvent::Scene::Type_Camp);
    // Time alone does not end a session: after five seconds the id is still the same, and only
    // ResetSessionID changes it.
    Frame(5.0);
    CommonEvent::Scene::Show(CommonEvent::Scene::Type_Camp);
    EXPECT_EQ(Events("analytics.jsonl", "scr_show")[1]["params"]["ses_id"],
              Events("analytics.jsonl", "scr_show")[0]["params"]["ses_id"]);
    CommonEvent::ResetSessionID();
    CommonEvent::Scene::Show(CommonEvent::Scene::Type_Camp);
    EXPECT_NE(Events("analytics.jsonl", "scr_show")[2]["params"]["ses_id"],
              Events("analytics.jsonl", "scr_show")[0]["params"]["ses_id"]);
}

TEST_F(CommonEvents, CurrencyGainsOfNothingAreNotReported) {
    CommonEvent::PropResource::Get(1001, 2, 1, 0, 10);
    CommonEvent::PropResource::Get(1001, 2, 1, -4, 10);
    EXPECT_TRUE(Events("analytics.jsonl", "prop_get").empty());
    CommonEvent::PropResource::Get(1001, 4, 1, 3, 13);
    // The session id is made at run time, so the event's own value is put into the expected
    // object, and only the other five members are really compared.
    EXPECT_EQ(Params("prop_get"), (Json{{"ses_id", Params("prop_get")["ses_id"]},
                                        {"prop_name", "coin"},
                                        {"source", "sell_element"},
                                        {"source_id", "1001"},
                                        {"prop_num", 3},
                                        {"prop_left", 13}}));
}

TEST_F(CommonEvents, ADialogNamesTheGameAndTheSourceWhereThePlayerStands) {
    using Place = CommonEvent::Whereabouts;
    // In the camp the level id 7 is ignored. In a level it wins over the activity id 3, which
    // names the game only when an activity is loaded; the source there is "level_scr", the same as
    // for nowhere.
    const struct {
        const char* where;
        Place place;
        std::string game, source;
    } cases[] = {
        {"nowhere yet", {}, "", "level_scr"},
        {"in the camp", {.isCampLoaded = [] { return true; }, .currentLevelId = [] { return 7; }}, "", "camp_scr"},
        {"in a level",
         {.isLevelLoaded = [] { return true; },
          .currentLevelId = [] { return 7; },
          .currentActivityId = [] { return 3; }},
         "7",
         "level_main_scr"},
        {"in an activity",
         {.isActivityLoaded = [] { return true; }, .currentActivityId = [] { return 3; }},
         "3",
         "level_scr"},
    };
    for (const auto& c : cases) {
        CommonEvent::SetWhereabouts(c.place);
        CommonEvent::Dialog::Show(CommonEvent::Dialog::Type_LevelInfo, true);
        const Json params = Params("dlg_show");
        // The fallback "" lets a parameter that was not sent compare equal to an expected empty
        // text.
        EXPECT_EQ(params.value("game_id", ""), c.game) << c.where;
        EXPECT_EQ(params.value("source", ""), c.source) << c.where;
    }
    // The last case's activity 3 is still in force here, so "12" shows that the explicit id comes
    // first.
    CommonEvent::Dialog::Show(CommonEvent::Dialog::Type_LevelInfo, true, 12);
    EXPECT_EQ(Params("dlg_show")["game_id"], "12") << "a dialog about a game names that game";
}

TEST_F(CommonEvents, ALevelStartCountsThePlayedLevelsThatTheGameGives) {
    CommonEvent::LevelStart::PlayNormal(4, CommonEvent::LevelStart::PlayType_New, 5, 1);
    EXPECT_EQ(Params("level_start")["layer"], 0) << "no answer counts none";
    CommonEvent::SetWhereabouts({.playedLevelCount = [] { return 3; }});
    CommonEvent::LevelStart::PlayNormal(4, CommonEvent::LevelStart::PlayType_New, 5, 1);
    EXPECT_EQ(Params("level_start")["layer"], 3);
}

}  // namespace
}  // namespace torv::sdk::test
