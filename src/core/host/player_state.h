#pragma once
/// The second state: the player's data loads, announcements that may block play are settled and
/// the sign-in is checked; then play begins. A damaged archive stops here with the error screen,
/// which offers a mail to support with the archive attached.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "core/host/game_state.h"
#include "engine/scene/ref.h"

namespace torv::core {

class PlayerState final : public BaseGameState {
public:
    /// The zipped report folder, in the data folder.
    static constexpr const char* kReportFile = "arc.report";
    static constexpr int kReportZipLevel = 5;
    /// The most bytes of the report folder's files that the report takes: a damaged archive may be
    /// of any size, and the report must still go by mail.
    static constexpr std::size_t kReportMostBytes = std::size_t{8} << 20;

    /// Zips the report folder of the data folder into the report, each file cut to what is left
    /// of `mostBytes`; the report's path, or empty when there is no folder or it cannot be zipped.
    static std::string ZipReport(const std::filesystem::path& dataFolder, std::size_t mostBytes = kReportMostBytes);

    PlayerState() : BaseGameState(GameStateType::PlayerData) {}
    void Tick(float dt) override;
    bool PlayerInitError() const { return _playerInitError; }
    /// The attachment of the support mail: the zipped report, or empty.
    const std::string& ReportAttachment() const { return _attachment; }

protected:
    bool OnCreated() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDispose() override;

private:
    /// Loads the player's data; on a damaged archive prepares the report and the error screen.
    void InitManagers();
    /// The sign-in check; `done` gets whether the server's archive replaced the local one.
    void CheckLogin(std::function<void(bool)> done);

    bool _playerInitError = false;
    bool _announcementNeedBlockGame = false;
    bool _isFinished = false;
    bool _isNeedRestart = false;
    std::string _attachment;
    /// Ends the sign-in check's routine with the state.
    Object _life;
};

}  // namespace torv::core
