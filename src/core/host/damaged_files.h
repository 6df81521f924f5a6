#pragma once
/// The notice that the game's own files are damaged or missing: which file, and what to do. It is
/// drawn in code, with the game's face as the system installs it, since the screens, pictures,
/// text styles and texts all come from the bundles that failed. It stays until the game closes.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace torv {
class AppDelegate;
}  // namespace torv

namespace torv::core {

class DamagedFilesNotice {
public:
    /// Drawn above every screen of the game.
    static constexpr int kSortingOrder = 32000;

    struct Words {
        std::string title;
        std::string body;
        std::string fileLabel;
        std::string advice;
    };
    /// The words in a language: French for "fr", English for any other. `inDataFolder` when the
    /// file is the data folder's copy, which removing mends.
    static Words WordsFor(std::string_view language, bool inDataFolder);

    /// Shows the notice, naming `file` (none when no one file is to blame). `dataFolder` tells a
    /// copy there from a packed file. The first notice stays; later calls change nothing.
    static void Show(const std::filesystem::path& file, const std::filesystem::path& dataFolder);
    static bool IsShown();
    /// The file the notice names.
    static const std::filesystem::path& GetFile();
    /// Forgets the notice (its nodes go with the scene); for tests.
    static void Reset();
};

/// What runs in place of the game when it cannot start because its files are unreadable: the
/// notice alone, over the sky.
std::unique_ptr<AppDelegate> CreateDamagedFilesApp(std::filesystem::path file, std::filesystem::path dataFolder);

}  // namespace torv::core
