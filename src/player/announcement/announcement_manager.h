#pragma once
/// The game server's announcement: fetched once per start of the game, kept in the player's
/// record when it is new, and shown when the player data are ready and on every camp entry. One
/// with a close button is shown once; one without stops the game at start-up until the server
/// withdraws it or the game is updated past its latest version.
#include <memory>
#include <optional>
#include <string>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"
#include "save/net/server_messages.h"

namespace torv::core {
class EnterHomeEvent;
}
namespace torv::save {
class AnnouncementInfo;
}

namespace torv::player {

class AnnouncementManager final : public Object {
public:
    /// Makes the manager and sends its request, once per start of the game.
    static void Create();
    /// The manager; made without a request when `Create` has not run.
    static AnnouncementManager& Instance();

    bool RequestIsSuccess() const { return _requestIsSuccess; }

    void OnPlayerManagerInit(save::AnnouncementInfo* info);
    /// With `fromRestart` the manager is kept across a reload of the player data; otherwise it goes.
    void Shutdown(bool fromRestart);
    /// Applies the server's answer to the record, at most once per manager.
    void SaveAnnouncementData();
    /// Opens a due announcement; true when it blocks the game.
    bool TryToOpenAnnouncement();
    /// The announcement applies to this game's version or a later one.
    bool IsCurrentVersionLessThan(int latestVersion) const;
    /// One line on the stored announcement: id, title and latest version as a.b.c.
    std::string GetAnnouncementLogText() const;

    void RequestAnnounce();

private:
    void OnEnterHome(const core::EnterHomeEvent& e);
    void UnInit();

    save::AnnouncementInfo* _announcementInfo = nullptr;
    std::optional<save::AnnouncementResponseData> _announcementResponse;
    bool _announcementHasSaved = false;
    bool _requestIsSuccess = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::player
