#pragma once
namespace torv::save {
class AnnouncementInfo;
}

namespace torv::player {

/// The announcements of the game server: kept, shown, and some of them blocking play.
class AnnouncementManager {
public:
    static AnnouncementManager& Instance() {
        static AnnouncementManager instance;
        return instance;
    }
    // TODO(player): the announcements.
    void OnPlayerManagerInit(save::AnnouncementInfo*) {}
    /// With `fromRestart` the instance is kept across a reload of the player data.
    void Shutdown(bool fromRestart) {}
    /// The answer of the request made while loading succeeded: keep its data.
    void SaveAnnouncementData() {}
    /// Opens a due announcement; true when it blocks the game.
    bool TryOpenAnnouncement() { return false; }
};

}  // namespace torv::player
