#pragma once
/// The player's data: the archive loaded at start and saved on the way out.
namespace torv::player {

class PlayerManager {
public:
    /// Loads the player's archive.
    static void LoadPlayerData();
    /// The data is loaded and the sign-in check is done.
    static bool IsReady();
};

}  // namespace torv::player
