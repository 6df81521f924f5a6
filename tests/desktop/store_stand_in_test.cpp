// The desktop's test store: it prices every offer from its row, a purchase waits for the sheet's
// answer, and each transaction is answered once.
#include "desktop/store_stand_in.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/bridge/native_bridge.h"
#include "support/engine_test.h"

namespace torv::desktop {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr std::string_view kStore = "com.torv.services.Store";

// Plays both sides of the store: tests send requests as JSON text, read the purchase sheets from
// _sheets and the store's replies from _answers, and decide a sheet with Answer.
class StoreStandInTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
        _dir = fs::temp_directory_path() / ("torv-store-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        StoreStandIn::Install(_dir);
        NativeBridge::Listen(std::string(StoreStandIn::kSheetReceiver), Object::Forever(),
                             [this](std::string_view, std::string_view text) { _sheets.push_back(json::parse(text)); });
        NativeBridge::Listen("StoreListener", Object::Forever(),
                             [this](std::string_view method, std::string_view text) {
                                 _answers.emplace_back(std::string(method), json::parse(text));
                             });
        // The reply to this waits until a test delivers, so the first entry in _answers is the
        // price list in every test. Offer 6 has no product name and an original price of 0.
        Call("init", R"([{"id":5,"product":"torv.gems","price":4.99,"origin":7.99},{"id":6,"price":1,"origin":0}])");
    }
    void TearDown() override {
        NativeBridge::Clear();
        fs::remove_all(_dir);
        EngineTest::TearDown();
    }
    static void Call(std::string_view method, std::string text) {
        const BridgeValue args[] = {std::move(text)};
        NativeBridge::CallStatic(kStore, method, args);
    }
    // The transaction must be the one named in the sheet; it ties the decision to the purchase
    // that opened it.
    static void Answer(const std::string& transaction, bool buy) {
        const BridgeValue args[] = {transaction, buy};
        NativeBridge::CallStatic(StoreStandIn::kAnswerClass, "answer", args);
    }
    // Requests and decisions are only queued replies until this runs, so a check made before it
    // would see the old lists.
    static void Deliver() {
        test::RunFrame();
        NativeBridge::Update();
    }

    fs::path _dir;
    std::vector<json> _sheets;
    std::vector<std::pair<std::string, json>> _answers;
};

TEST_F(StoreStandInTest, PricesComeFromTheRows) {
    Deliver();
    ASSERT_EQ(_answers.size(), 1u);
    EXPECT_EQ(_answers[0].first, "OnInitFinish");
    // Prices are keyed by the offer id written as text, hence "5" and not 5.
    const json& prices = _answers[0].second["prices"];
    EXPECT_EQ(prices["5"]["price"], "$4.99");
    EXPECT_EQ(prices["5"]["origin"], "$7.99");
    // No undiscounted price above the real one: none is shown.
    EXPECT_EQ(prices["6"]["origin"], "");
}

TEST_F(StoreStandInTest, APurchaseWaitsForTheSheetAndIsAnsweredOnce) {
    Deliver();
    // Drops the price list, so that the counts below start at zero.
    _answers.clear();
    Call("purchase", R"({"id":5,"product":"torv.gems"})");
    Deliver();
    ASSERT_EQ(_sheets.size(), 1u);
    EXPECT_EQ(_sheets[0]["price"], "$4.99");
    // An open sheet alone gives the game no reply; that comes with the player's decision.
    EXPECT_TRUE(_answers.empty());

    // A second purchase while the sheet waits is refused at once.
    Call("purchase", R"({"id":6})");
    Deliver();
    ASSERT_EQ(_answers.size(), 1u);
    EXPECT_FALSE(_answers[0].second["success"]);
    EXPECT_EQ(_answers[0].second["reason"], "busy");

    const std::string transaction = _sheets[0]["transaction"];
    Answer(transaction, true);
    // The transaction is already settled by the line above, so this contrary decision changes
    // nothing: the total is 2, one refusal as busy and one purchase.
    Answer(transaction, false);
    Deliver();
    ASSERT_EQ(_answers.size(), 2u);
    EXPECT_EQ(_answers[1].first, "OnPurchase");
    EXPECT_TRUE(_answers[1].second["success"]);
    EXPECT_EQ(_answers[1].second["id"], 5);
    // The sheet shows the price as text, "$4.99", while the reply carries it as a number.
    EXPECT_DOUBLE_EQ(_answers[1].second["price"].get<double>(), 4.99);
    // A completed purchase also leaves a record on disk, in the folder given to Install.
    EXPECT_TRUE(fs::exists(_dir / "store.jsonl"));
}

TEST_F(StoreStandInTest, ACancelAndAnUnknownOfferFail) {
    Call("purchase", R"({"id":5})");
    Deliver();
    ASSERT_EQ(_sheets.size(), 1u);
    // Settles the first sheet before the next request, which would otherwise be refused as busy.
    Answer(_sheets[0]["transaction"], false);
    Call("purchase", R"({"id":77})");
    Deliver();
    _answers.erase(_answers.begin());  // the prices
    // Replies keep the order of the requests: first the cancelled offer 5, then the unknown 77.
    ASSERT_EQ(_answers.size(), 2u);
    EXPECT_FALSE(_answers[0].second["success"]);
    EXPECT_EQ(_answers[0].second["reason"], "cancelled");
    EXPECT_FALSE(_answers[1].second["success"]);
    EXPECT_EQ(_answers[1].second["reason"], "unknown product");
    // The cancelled sheet does not block the next purchase.
    Call("purchase", R"({"id":5})");
    Deliver();
    // Two sheets for three purchases: the unknown offer opened none.
    EXPECT_EQ(_sheets.size(), 2u);
}

}  // namespace
}  // namespace torv::desktop
