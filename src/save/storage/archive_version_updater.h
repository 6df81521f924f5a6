#pragma once
/// Brings an archive written by an older version of the game up to date, right after loading:
/// compares the version stored in the version record with the running game's and runs the steps
/// of every later version.
#include <string_view>

namespace torv::save {

class VersionInfo;

class ArchiveVersionUpdater {
public:
    /// The first version whose archives the game no longer opens with the tutorial.
    static constexpr std::string_view kGuideFreeVersion = "1.6.6";

    /// Over the loaded player record; true when the stored version changed.
    static bool CheckArchiveUpgrade();
    /// The same over a version record and the running version.
    static bool CheckArchiveUpgrade(VersionInfo& version, std::string_view appVersion);
};

}  // namespace torv::save
