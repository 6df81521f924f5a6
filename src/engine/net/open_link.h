#pragma once
/// Opens a link with the desktop's viewer: http, https and mailto addresses, and files inside the
/// game's own folders. Never through a shell: the viewer gets the link as one argument.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

class Links {
public:
    /// Starts a program with these arguments (argv[0] is looked up on PATH); false when it failed.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// Folders whose files may be opened (the data folder, the bundles).
    static void SetGameFolders(std::vector<std::filesystem::path> folders);
    /// Replaces the launcher (tests); an empty one restores fork and exec of the viewer.
    static void SetLauncher(Launcher launcher);

    /// Opens the link, or returns false with the reason in `error`. Anything else is refused.
    static bool Open(std::string_view link, std::string& error);
    /// What Open would hand to the viewer, or empty with the reason when refused.
    static std::string Check(std::string_view link, std::string& error);
};

}  // namespace torv
