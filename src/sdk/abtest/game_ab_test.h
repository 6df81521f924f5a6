#pragma once
/// The A/B client's front: its start, the player's group and the stained tag.
#include <string>

namespace torv::sdk {

class GameABTest {
public:
    static void Init(bool debug);
    static std::string GetGroupId();
    static std::string GetTag();
    static int GetPlayerId();
};

}  // namespace torv::sdk
