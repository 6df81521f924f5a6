// When the device's and the server's copies of the save count as the same.
#include <gtest/gtest.h>

#include "screens/login/sync_main_ui.h"

namespace torv::screens {
namespace {

TEST(SyncSummary, SameWhenOnlyPlayTimeDiffersByLessThanAMinute) {
    save::UserDataPost device;
    device.GameTime = 1000;
    device.CoinCount = 5;
    device.WoodCount = 6;
    device.GemCount = 7;
    device.DragonPower = 8;
    device.StarCount = 9;
    save::UserDataGet server = SyncSummary::FromPost(device);
    server.GameDataPath = "elsewhere";  // the address plays no part
    const struct {
        std::int64_t serverTime;
        bool same;
    } times[] = {{1000, true}, {1059, true}, {941, true}, {1060, false}, {940, false}};
    for (const auto& [time, same] : times) {
        server.GameTime = time;
        EXPECT_EQ(SyncSummary::IsTheSame(server, device), same) << time;
    }
    server.GameTime = 1000;
    for (int* count :
         {&server.CoinCount, &server.WoodCount, &server.GemCount, &server.DragonPower, &server.StarCount}) {
        ++*count;
        EXPECT_FALSE(SyncSummary::IsTheSame(server, device));
        --*count;
    }
}

}  // namespace
}  // namespace torv::screens
