#include "sdk/abtest/game_ab_test.h"

namespace torv::sdk {

// TODO(sdk): the A/B client; until it lands every player is in no group.
void GameABTest::Init(bool) {}
std::string GameABTest::GetGroupId() {
    return {};
}
std::string GameABTest::GetTag() {
    return {};
}
int GameABTest::GetPlayerId() {
    return 0;
}

}  // namespace torv::sdk
