#pragma once
/// The level manager.
#include <cstdint>
#include <string_view>

namespace torv::player {

/// The controller of the level being played.
class LevelController {
public:
    virtual ~LevelController() = default;
    /// The navigation bar's way out of the level.
    virtual void OnBackClick() {}
};

/// The level map and the levels: entering, playing and leaving them.
class LevelManager {
public:
    enum class LevelType : std::uint8_t { None = 0, Common = 1, Challenge = 2 };

    // TODO(player): the levels.
    static void Startup() {}
    static void Tick(float) {}
    static void Shutdown() {}
    static void EnterLevelMap(std::string_view origin, bool fromLevel) {}
    /// Closes the level map screen.
    static void LeaveLevelMap() {}
    /// The running level's controller, or null.
    static LevelController* GetLevelController() { return nullptr; }
    static void EnterLevel(int levelId, int cost, bool isLaunch) {}
    static int GetCurrentPlayingLevelId() { return 0; }
    /// Challenge while the level's challenge passes are not finished; every other level is Common.
    static LevelType GetLevelType(int levelId) { return LevelType::Common; }
    /// The level is a common one (not a challenge).
    static bool IsCommon(int levelId) { return false; }
    /// The level being played gives extra merge products.
    static bool IsCurrentLevelExtraProduct() { return false; }
};

}  // namespace torv::player
