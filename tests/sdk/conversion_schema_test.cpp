/*
 * Checks the conversion value, a single number made from the amount paid and the fog index, and
 * the rules for raising it. The update compares against the record passed in, and the reports are
 * read back from the statistics lines. The clock and the stored first version decide whether an
 * update still counts.
 */
#include "sdk/events/conversion_schema.h"

#include "core/host/user_time_stamp.h"
#include "save/records/home_records.h"
#include "sdk/sdk_fixture.h"

namespace torv::sdk::test {
namespace {

class Conversion : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        core::UserTimeStamp::markAppOnCreate();
        GameSDKManager::Startup();
        Frames(2);
    }
    std::vector<int> Reported() const {
        std::vector<int> values;
        for (const auto& line : Lines("statistics.jsonl", "userSet"))
            if (line["properties"].contains("fb_conversion_value"))
                values.push_back(line["properties"]["fb_conversion_value"]);
        return values;
    }
};

TEST_F(Conversion, TheValueCombinesTheFogTierAndThePaymentTier) {
    // The results run from 1 to 63: nothing paid and no fog still give 1, a fog index of 99 gives
    // the same 7 as 15, and -3 the same 1 as 0.
    const struct {
        double paid;
        int fog, value;
    } cases[] = {{0, 0, 1},  {0, 1, 2},    {0, 4, 3},     {0, 15, 7},   {0, 99, 7},
                 {0, -3, 1}, {1.99, 0, 8}, {4.99, 7, 19}, {250, 15, 63}};
    for (const auto& c : cases)
        EXPECT_EQ(ConversionSchema::EvaluateConversionValue(c.paid, c.fog), c.value) << c.paid << " $, fog " << c.fog;
}

TEST_F(Conversion, TheValueOnlyRisesAndOnlyOnTheFirstDayOfANewInstall) {
    save::ConversionInfo info;
    // The first call sets 3 and reports it; the lower indexes 2 and 1 neither change the record
    // nor send another report.
    ConversionSchema::UpdateConversionValue(info, 0, 3);
    ConversionSchema::UpdateConversionValue(info, 0, 2);
    ConversionSchema::UpdateConversionValue(info, 0, 1);
    EXPECT_EQ(info.Value, 3);
    EXPECT_EQ(info.UnlockedMaxFogIndex, 3);
    EXPECT_EQ(Reported(), std::vector<int>{3});

    Clock::Reset(kStart + 86400 + 60, 0);
    ConversionSchema::UpdateConversionValue(info, 0, 10);
    EXPECT_EQ(info.Value, 3) << "the second day changes nothing";

    // The clock goes back to the first day, so only the older first version can block this update.
    Clock::Reset(kStart + 60, 0);
    Preferences::Main().SetString(core::UserTimeStamp::APP_FROM_VERSION, "1.8.0");
    ConversionSchema::UpdateConversionValue(info, 0, 10);
    EXPECT_EQ(info.Value, 3) << "an update from an older version is no new install";
}

}  // namespace
}  // namespace torv::sdk::test
