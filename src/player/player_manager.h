#pragma once
/// The player's data: the archive loaded at start and saved on the way out.
namespace torv::core {
enum class CurrencyType : int;
}

namespace torv::save {
class PlayerInfo;
}

namespace torv::player {

class PlayerManager {
public:
    /// Loads the player's archive.
    static void LoadPlayerData();
    /// The data is loaded and the sign-in check is done.
    static bool IsReady();
    /// The player data is loaded.
    static bool IsInited();
    static int GetCurrency(core::CurrencyType type);
    static int GetCurrencyLimit(core::CurrencyType type);
    /// The player's total play time in seconds.
    static double GetGameTime();
    /// The loaded player record, or null before it is loaded.
    static save::PlayerInfo* GetPlayerInfo();
};

}  // namespace torv::player
